'use strict';
// Region maps: every place's cell on its region's grid (map_x, map_y) from the town-map fact tables, the
// region_map/region_map_image rows, and the drawing description the region map painter turns into PNGs.
//
// A place the games' town maps do not list (an interior, a building, a later addition) takes the cell of
// the place the project's placement table names for it: the place that contains it or leads to it.

// Grids and pixel sizes of the maps the project draws, and the image names the rows give.
const MAPS = {
  kanto_gen1: { image: 'region_kanto_rby', cols: 16, rows: 16, cell: 24, points: true, reach: 3.2 },
  johto_gen2: { image: 'region_johto_gsc', cols: 40, rows: 36, cell: 10, points: true, reach: 8 },
  kanto_gen2: { image: 'region_kanto_gsc', cols: 40, rows: 36, cell: 10, points: true, reach: 8 },
  hoenn: { image: 'region_hoenn', cols: 28, rows: 15, cell: 16 },
  kanto: { image: 'region_kanto_frlg', cols: 22, rows: 15, cell: 16 },
  sevii: { image: 'region_sevii', cols: 22, rows: 45, cell: 16 },
  sinnoh: { image: 'region_sinnoh', cols: 30, rows: 30, cell: 14 },
  johto_hgss: { image: 'region_johto_hgss', cols: 40, rows: 36, cell: 10, points: true, reach: 8, cellsOf: 'johto_gen2', kind: 'johto' },
  kanto_hgss: { image: 'region_kanto_hgss', cols: 40, rows: 36, cell: 10, points: true, reach: 8, cellsOf: 'kanto_gen2', kind: 'kanto' },
  // One Unova grid; the Black/White map leaves out what only Black 2/White 2 show.
  unova_bw: { image: 'region_unova_bw', cols: 32, rows: 21, cell: 12, cellsOf: 'unova', kind: 'unova', without: 'b2w2' },
  unova_b2w2: { image: 'region_unova_b2w2', cols: 32, rows: 21, cell: 12, cellsOf: 'unova', kind: 'unova' },
};

// The maps of each version; the first is the version's main map (its region_map row).
const VERSION_MAPS = {
  red: ['kanto_gen1'], blue: ['kanto_gen1'], yellow: ['kanto_gen1'],
  gold: ['johto_gen2', 'kanto_gen2'], silver: ['johto_gen2', 'kanto_gen2'], crystal: ['johto_gen2', 'kanto_gen2'],
  ruby: ['hoenn'], sapphire: ['hoenn'], emerald: ['hoenn'],
  fireRed: ['kanto', 'sevii'], leafGreen: ['kanto', 'sevii'],
  diamond: ['sinnoh'], pearl: ['sinnoh'], platinum: ['sinnoh'],
  heartGold: ['johto_hgss', 'kanto_hgss'], soulSilver: ['johto_hgss', 'kanto_hgss'],
  black: ['unova_bw'], white: ['unova_bw'], black2: ['unova_b2w2'], white2: ['unova_b2w2'],
};

const LOCATION_TABLES = { 1: 'gen1_location', 2: 'gen2_location', 3: 'location', 4: 'gen4_location', 5: 'gen5_location' };

// Name key: accents, punctuation and spacing dropped; "Mount" read as "Mt", "Sea Route" as "Route",
// a north/south half of a route as the route.
function placeKey(text) {
  return String(text).normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
    .replace(/_(north|south)$/, '').replace(/[^a-z0-9]/g, '')
    .replace(/^mount/, 'mt').replace(/^searoute/, 'route');
}

// Cells of every place per cell set: kind -> key -> [{x, y, layer}].
function readCells(src) {
  const cells = new Map();
  for (const c of src.fact('town_map_cells')) {
    if (!cells.has(c.map_kind)) cells.set(c.map_kind, new Map());
    const byPlace = cells.get(c.map_kind);
    const key = placeKey(c.place);
    if (!byPlace.has(key)) byPlace.set(key, []);
    byPlace.get(key).push({ x: c.x, y: c.y, layer: c.layer, place: String(c.place), form: c.form || '' });
  }
  return cells;
}

// The cell a place is pinned on: among its outdoor cells (else all), the one nearest their centre.
function pinCell(list) {
  const outdoor = list.filter((c) => c.layer === 'map');
  const pool = outdoor.length ? outdoor : list;
  const cx = pool.reduce((s, c) => s + c.x, 0) / pool.length;
  const cy = pool.reduce((s, c) => s + c.y, 0) / pool.length;
  let best = pool[0];
  let bestD = Infinity;
  for (const c of pool) {
    const d = (c.x - cx) ** 2 + (c.y - cy) ** 2;
    if (d < bestD - 1e-9) { best = c; bestD = d; }
  }
  return best;
}

// The cell sets a version's places are looked up in, with the map kind each set is shown under.
function cellSetsOf(version) {
  return (VERSION_MAPS[version] || []).map((m) => ({ set: MAPS[m].cellsOf || m, kind: MAPS[m].kind || m, map: m }));
}

function applyTownMap(src, data) {
  const cells = readCells(src);
  const placement = new Map();
  for (const p of src.fact('town_map_places')) placement.set(`${p.map_kind}|${placeKey(p.place)}`, placeKey(p.inside));
  const notes = [];
  const missing = new Set();
  let pinned = 0;
  let total = 0;

  const find = (sets, key, seen = new Set()) => {
    for (const s of sets) {
      const list = cells.get(s.set)?.get(key);
      if (list) return { cell: pinCell(list), kind: s.kind };
    }
    for (const s of sets) {
      const inside = placement.get(`${s.set}|${key}`);
      if (inside && !seen.has(inside)) {
        seen.add(inside);
        return find(sets, inside, seen);
      }
    }
    return null;
  };

  // HeartGold/SoulSilver places whose region the game's map headers give are looked up on that region's map only.
  const headerRegion = new Map(src.fact('gen4_map_regions').map((r) => [r.location_id, r.region]));
  const HEADER_VERSIONS = new Set(['heartGold', 'soulSilver']);
  for (const [gen, table] of Object.entries(LOCATION_TABLES)) {
    for (const row of data[table] || []) {
      let sets = cellSetsOf(row.version);
      if (HEADER_VERSIONS.has(row.version) && headerRegion.has(row.location_id)) {
        sets = sets.filter((s) => s.kind === headerRegion.get(row.location_id));
      }
      if (!sets.length) continue;
      total++;
      const key = placeKey(gen === '3' ? row.map_section : row.name);
      const hit = find(sets, key);
      if (!hit) { missing.add(`${row.version}:${gen === '3' ? row.map_section : row.name}`); continue; }
      row.map_x = hit.cell.x;
      row.map_y = hit.cell.y;
      if (gen !== '1') row.map_kind = hit.kind;
      pinned++;
    }
  }
  notes.push(`town map: ${pinned} of ${total} places have a cell`);
  if (missing.size) notes.push(`town map: places without a cell: ${[...missing].sort().join(', ')}`);

  const regionMap = [];
  const regionMapImage = [];
  for (const [version, maps] of Object.entries(VERSION_MAPS)) {
    maps.forEach((m, i) => {
      const spec = MAPS[m];
      const width = spec.cols * spec.cell;
      const height = spec.rows * spec.cell;
      if (i === 0) regionMap.push({ version, image_ref: spec.image, width, height });
      regionMapImage.push({
        version, map_kind: spec.kind || m, image_ref: spec.image, width_px: width, height_px: height,
        grid_cols: spec.cols, grid_rows: spec.rows,
      });
    });
  }
  return { tables: { region_map: regionMap, region_map_image: regionMapImage }, notes, drawing: drawing(cells) };
}

// What a cell shows: a town, a route (land or water) or a cave/building. A building named after its
// town or route (a gate, a house) is drawn as that place.
function cellStyle(cell) {
  const p = placeKey(cell.place);
  if (/^underwater/.test(p)) return 'water';
  if (/(town|city|island$|plateau|frontier|area$)/.test(p) && !/route/.test(p)) return 'town';
  if (/^route\d+$/.test(p) || /(bridge|resort|bay)$/.test(p)) return 'route';
  if (cell.layer !== 'map') return 'cave';
  // Outdoor places that are not caves, forests or buildings read as paths.
  const enclosed = /(cave|cavern|tunnel|^mt|mountain|forest|woods|tower|ruins|falls|well|den|hole|chamber|pillar|mansion)/
    .test(p) || /(plant|ship|slab|tomb|canyon|windworks|ironworks|mine|chateau|castle|shrine|house|lab|road)/.test(p);
  return enclosed ? 'cave' : 'route';
}

// Water routes of each cell set: their cells are shaded as sea.
const KANTO_SEA = ['route19', 'route20', 'route21'];
const WATER = {
  kanto_gen1: KANTO_SEA, kanto_gen2: KANTO_SEA, kanto: KANTO_SEA,
  johto_gen2: ['route40', 'route41'],
  hoenn: ['route105', 'route106', 'route107', 'route108', 'route109', 'route122', 'route124', 'route125', 'route126',
    'route127', 'route128', 'route129', 'route130', 'route131', 'route132', 'route133', 'route134'],
  sevii: ['bondbridge', 'waterlabyrinth', 'waterpath', 'resortgorgeous', 'treasurebeach', 'outcastisland'],
  sinnoh: ['route220', 'route223', 'route226', 'route230'],
  unova: ['undellabay'],
};

// The drawing of every map: cells with their style and the path links between neighbouring places.
function drawing(cells) {
  const out = [];
  for (const [name, spec] of Object.entries(MAPS)) {
    const byPlace = cells.get(spec.cellsOf || name);
    if (!byPlace) continue;
    const water = new Set(WATER[spec.cellsOf || name] || []);
    const drawn = new Map();
    for (const list of byPlace.values()) {
      for (const c of list) {
        if (spec.without && c.form === spec.without) continue;
        let style = cellStyle(c);
        if (style !== 'town' && c.layer === 'map' && water.has(placeKey(c.place))) style = 'water';
        const k = `${c.x},${c.y}`;
        const rank = { town: 4, route: 2, water: 1, cave: 3 };
        const prior = drawn.get(k);
        // A town outranks what shares its cell; a cave drawn over open land keeps the land under it.
        if (!prior || rank[style] > rank[prior.style]) drawn.set(k, { x: c.x, y: c.y, style, place: placeKey(c.place) });
      }
    }
    const list = [...drawn.values()].sort((a, b) => a.y - b.y || a.x - b.x);
    const links = [];
    const seen = new Set();
    const link = (a, b) => {
      const k = [a.x, a.y, b.x, b.y].join(',');
      const r = [b.x, b.y, a.x, a.y].join(',');
      if (seen.has(k) || seen.has(r)) return;
      seen.add(k);
      links.push([a.x, a.y, b.x, b.y]);
    };
    // Paths join neighbouring land cells; the sea is only shaded.
    const open = list.filter((c) => c.style === 'route' || c.style === 'town');
    const at = new Set(open.map((c) => `${c.x},${c.y}`));
    for (const a of open) {
      for (const b of open) {
        const dx = Math.abs(a.x - b.x);
        const dy = Math.abs(a.y - b.y);
        if (a === b || Math.max(dx, dy) !== 1) continue;
        // A diagonal step only where no open cell already joins the two round the corner.
        if (dx === 1 && dy === 1 && (at.has(`${a.x},${b.y}`) || at.has(`${b.x},${a.y}`))) continue;
        link(a, b);
      }
    }
    // Maps with one cell per place (Generations I and II) join each route to the nearest other place and
    // to the nearest one on its far side, so a route reads as a path between two places.
    if (spec.points) {
      const reach = spec.reach;
      for (const a of open.filter((c) => c.style === 'route')) {
        const near = open.filter((b) => b.place !== a.place)
          .map((b) => ({ b, dx: b.x - a.x, dy: b.y - a.y, d: Math.hypot(a.x - b.x, a.y - b.y) }))
          .filter((e) => e.d <= reach)
          .sort((p, q) => p.d - q.d || p.b.y - q.b.y || p.b.x - q.b.x);
        if (!near.length) continue;
        const first = near[0];
        link(a, first.b);
        const across = near.find((e) => e.dx * first.dx + e.dy * first.dy < 0);
        if (across) link(a, across.b);
      }
    }
    out.push({ image: spec.image, cols: spec.cols, rows: spec.rows, cell: spec.cell, cells: list, links });
  }
  return out;
}

module.exports = { applyTownMap, TOWN_MAP_TABLES: ['region_map', 'region_map_image'], placeKey, MAPS, VERSION_MAPS };
