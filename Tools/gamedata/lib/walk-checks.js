'use strict';
// Holds the gates of Generations II to IV (Diamond, Pearl, Platinum) against the walk of the games' maps (lib/mapwalk.js
// over facts/gen{2,3,4}_walk_cells.csv and gen{2,3,4}_walk_edges.csv, written by extract/map_walk_gen2.js,
// map_walk_gen3.js and map_walk_gen4.js): each wild table's encounter tiles (its map's land, water, fishing or Rock
// Smash tiles; the map found by the table's species and levels in facts/gen3_walk_wild.csv, in Generation II by its
// area's map or its place's maps in facts/gen2_walk_maps.csv, in Generation IV by the headers of the area's table in
// facts/gen4_encounter_maps.csv) must be reached with the field moves its gate asks, and not
// with one of them less. What the walk cannot decide (a script, a person in the way, the day) the gate's rows carry beside
// the moves, each naming its script; a move the walk finds no need for is kept only by a row whose source names
// the script that asks it (`scriptMove`).
const { reach, reachedKinds, MOVES } = require('./mapwalk');

const FAMILIES = { ruby: 'rs', sapphire: 'rs', emerald: 'e', fireRed: 'frlg', leafGreen: 'frlg', gold: 'gs', silver: 'gs', crystal: 'c', diamond: 'dp', pearl: 'dp', platinum: 'pt' };
const VERSION_TOKENS = { ruby: 'Ruby', sapphire: 'Sapphire', emerald: 'Emerald', fireRed: 'FireRed', leafGreen: 'LeafGreen' };
// HM numbers of the field moves the walk knows, per family, and the bikes' key items (Ruby/Sapphire/Emerald).
// Gold/Silver/Crystal's Rock Smash is TM08, asked by its encounter method alone.
const GEN3_HMS = { 1: 'cut', 3: 'surf', 4: 'strength', 6: 'rock_smash', 7: 'waterfall', 8: 'dive' };
const HM_MOVES = { rs: GEN3_HMS, e: GEN3_HMS, frlg: GEN3_HMS, gs: { 1: 'cut', 3: 'surf', 4: 'strength', 6: 'whirlpool', 7: 'waterfall' } };
HM_MOVES.c = HM_MOVES.gs;
HM_MOVES.pt = { 1: 'cut', 3: 'surf', 4: 'strength', 6: 'rock_smash', 7: 'waterfall', 8: 'rock_climb' };
HM_MOVES.dp = HM_MOVES.pt;
// Generation IV's Bicycle is item 450.
const ITEM_MOVES = { 259: 'mach_bike', 272: 'acro_bike', 450: 'bicycle' };
// The moves an encounter method is itself the use of.
const METHOD_MOVES = { rock_smash: 'rock_smash', surf: 'surf' };
// The badge each move is used with (src/pokemon_menu.c, pokefirered src/party_menu.c, pokecrystal
// engine/events/overworld.asm); the bikes come from Mauville City after the third badge, and Gold/Silver/Crystal's
// TM08 Rock Smash from Route 36 past the Sudowoodo, after the third. A save holds a move only once it holds every
// move of a lower badge, since the gyms are won in one order, so a gate's move is tested against the moves of
// lower badges alone.
const MOVE_BADGES = {
  rs: { cut: 1, rock_smash: 3, mach_bike: 3, acro_bike: 3, strength: 4, surf: 5, dive: 7, waterfall: 8 },
  frlg: { cut: 2, strength: 4, surf: 5, rock_smash: 6, waterfall: 7 },
  gs: { cut: 2, strength: 3, rock_smash: 3, surf: 4, whirlpool: 7, waterfall: 8 },
  // Platinum (src/field_move_tasks.c); the Bicycle comes from Eterna City after the Forest Badge.
  pt: { rock_smash: 1, cut: 2, bicycle: 2, surf: 4, strength: 6, rock_climb: 7, waterfall: 8 },
  // Diamond/Pearl (pokediamond arm9/src/field_move.c): Surf with the Relic Badge.
  dp: { rock_smash: 1, cut: 2, bicycle: 2, surf: 5, strength: 6, rock_climb: 7, waterfall: 8 },
};
MOVE_BADGES.e = MOVE_BADGES.rs;
MOVE_BADGES.c = MOVE_BADGES.gs;
// Gold/Silver/Crystal: the moves a badge shows were used, since the story wins it only past their obstacles
// (the gates' own reading of a Generation II save, which records no items): the Plain Badge lies past Ilex
// Forest's tree (Cut), the Storm Badge across Olivine's sea (Surf), the Rising Badge past the Ice Path's boulders
// (Strength), and the Hall of Fame, which every Kanto badge follows, up Tohjo Falls (Waterfall).
const BADGE_MOVES = { gs: [[3, 'cut'], [5, 'surf'], [8, 'strength'], [9, 'waterfall']] };
BADGE_MOVES.c = BADGE_MOVES.gs;
// Platinum, whose badge bits are its gyms' order: the Forest Badge lies past the Ravaged Path's rocks (Rock Smash),
// the Cobble Badge past the Cycling Road (the Bicycle), the Mine Badge across Route 218's water (Surf), the Icicle
// Badge past Mt. Coronet's boulders to Route 216 (Strength), the Beacon Badge past the climb to Spear Pillar (Rock
// Climb), and the Hall of Fame up Sea Route 223's falls (Waterfall).
BADGE_MOVES.pt = [[2, 'rock_smash'], [3, 'bicycle'], [6, 'surf'], [7, 'strength'], [8, 'rock_climb'], [9, 'waterfall']];
// Diamond/Pearl's gyms come in another order (Cobble third, Fen fourth, Relic fifth), behind the same obstacles.
BADGE_MOVES.dp = BADGE_MOVES.pt;
const shownMoves = (family, r) => {
  const order = r.kind === 'postgame' ? 9 : r.kind === 'badge' ? r.param_int : 0;
  return (BADGE_MOVES[family] || []).filter(([b]) => b <= order).map(([, m]) => m);
};

// Places the walk cannot reach at all for want of what it does not model, each with the reason; their gates are
// held by the other checks alone.
const WALK_GAPS = new Map([
  ['SkyPillar_1F', 'the walk finds no water way between the rocks of Route 130 and Route 131 to the pillar\'s island'],
  ['SkyPillar_3F', 'the walk finds no water way between the rocks of Route 130 and Route 131 to the pillar\'s island'],
  ['SkyPillar_5F', 'the walk finds no water way between the rocks of Route 130 and Route 131 to the pillar\'s island'],
]);
const METHOD_KINDS = { grass: 'land', surf: 'water', old_rod: 'fish', good_rod: 'fish', super_rod: 'fish', rock_smash: 'rock' };

// The walk graph of each family from its fact rows.
function loadGraphs(cells, edges) {
  const graphs = new Map();
  const graph = (family) => {
    if (!graphs.has(family)) graphs.set(family, { start: 0, cells: new Map(), edges: [] });
    return graphs.get(family);
  };
  for (const r of cells) {
    const g = graph(r.family);
    if (!g.cells.has(r.cell)) g.cells.set(r.cell, new Map());
    g.cells.get(r.cell).set(r.map, new Set(String(r.kinds || '').split(/\s+/).filter(Boolean)));
  }
  for (const r of edges) graph(r.family).edges.push({ from: r.from, to: r.to, needs: r.needs ? String(r.needs) : '' });
  return graphs;
}

// The moves a requirement list asks: those standing alone in their group must all be had (`must`); every move
// named anywhere may be used (`may`).
function movesOf(requirements, hms = GEN3_HMS, family = null) {
  const groups = new Map();
  for (const r of requirements) {
    if (!groups.has(r.or_group)) groups.set(r.or_group, []);
    groups.get(r.or_group).push(r);
  }
  const must = new Set();
  const may = new Set();
  for (const alts of groups.values()) {
    const moves = alts.map((r) => (r.kind === 'hm' ? hms[r.param_int] : r.kind === 'key_item' ? ITEM_MOVES[r.param_int] : null));
    const named = moves.filter(Boolean);
    named.forEach((m) => may.add(m));
    // Moves every alternative of the group shows were used.
    const shown = alts.map((r, i) => new Set(moves[i] ? [moves[i]] : shownMoves(family, r)));
    [...shown[0]].filter((m) => shown.every((x) => x.has(m))).forEach((m) => may.add(m));
    // A move alone, or beside badges (or the Hall of Fame) only a player holding the move can have won
    // (Generation II's "hm:3|badge:5").
    if (named.length === 1 && alts.every((r, i) => moves[i] || r.kind === 'badge' || r.kind === 'postgame')) must.add(named[0]);
  }
  return { must, may };
}

// The encounter groups of the Generation III versions with the maps that hold each: [{ version, location_id,
// area, method, kind, maps }], and the groups no map of their place holds.
function tableMaps(world, mapLocations, wild) {
  const groups = new Map();
  for (const e of world.encounter) {
    const kind = METHOD_KINDS[e.method];
    if (!FAMILIES[e.version] || !kind) continue;
    const k = `${e.version}|${e.location_id}|${e.area ?? ''}|${e.method}`;
    const g = groups.get(k) || { version: e.version, location_id: e.location_id, area: e.area ?? null, method: e.method, kind, species: new Set(), lo: Infinity, hi: 0 };
    g.species.add(e.species_key);
    g.lo = Math.min(g.lo, e.min_level);
    g.hi = Math.max(g.hi, e.max_level);
    groups.set(k, g);
  }
  const mapsOf = new Map();
  for (const m of mapLocations) {
    const k = `${m.family}|${m.location_id}`;
    if (!mapsOf.has(k)) mapsOf.set(k, new Set());
    mapsOf.get(k).add(m.map);
  }
  const out = [];
  const lost = [];
  for (const g of groups.values()) {
    const family = FAMILIES[g.version];
    const places = mapsOf.get(`${family}|${g.location_id}`) || new Set();
    const rows = wild.filter((w) => w.family === family && (!w.version || w.version === VERSION_TOKENS[g.version])
      && w.kind === g.kind && places.has(w.map));
    const species = (w) => String(w.species).split(' ').map(Number);
    const bySpecies = rows.filter((w) => (g.kind === 'fish' ? [...g.species].every((s) => species(w).includes(s))
      : species(w).length === g.species.size && species(w).every((s) => g.species.has(s))));
    const byLevels = bySpecies.filter((w) => g.kind === 'fish' || w.levels === `${g.lo}-${g.hi}`);
    const found = byLevels.length ? byLevels : bySpecies;
    if (!found.length) { lost.push(g); continue; }
    out.push({ ...g, maps: [...new Set(found.map((w) => w.map))].sort() });
  }
  // An area's fishing table, which often repeats on every map of the place, keeps the maps the area's land or
  // water tables name.
  const areaMaps = new Map();
  for (const t of out) {
    if (t.kind === 'fish') continue;
    const k = `${t.version}|${t.location_id}|${t.area ?? ''}`;
    areaMaps.set(k, [...new Set([...(areaMaps.get(k) || []), ...t.maps])]);
  }
  for (const t of out) {
    if (t.kind !== 'fish') continue;
    const narrow = (areaMaps.get(`${t.version}|${t.location_id}|${t.area ?? ''}`) || []).filter((m) => t.maps.includes(m));
    if (narrow.length) t.maps = narrow;
  }
  return { tables: out, lost };
}

// The encounter groups of Gold, Silver and Crystal with the maps that hold each: an area's table the maps
// facts/encounter_areas.csv names for it, a place's the maps of its landmark (facts/gen2_walk_maps.csv).
function tableMapsGen2(ctx, world) {
  const placeMaps = new Map();
  for (const r of ctx.factOrEmpty('gen2_walk_maps')) {
    const k = `${r.family}|${r.place}`;
    if (!placeMaps.has(k)) placeMaps.set(k, []);
    placeMaps.get(k).push(r.map);
  }
  const places = new Set(ctx.factOrEmpty('gen2_walk_maps').map((r) => r.place));
  const placeOf = new Map();
  for (const version of ['gold', 'silver', 'crystal']) {
    for (const p of places) {
      const id = ctx.placeId(version, p);
      if (id !== null) placeOf.set(`${version}|${id}`, p);
    }
  }
  const areaMaps = new Map();
  for (const r of ctx.factOrEmpty('encounter_areas')) {
    if (!/^[A-Z0-9_]+$/.test(String(r.area))) continue;
    const k = `${r.location}|${r.label}`;
    areaMaps.set(k, [...(areaMaps.get(k) || []), r.area]);
  }
  const groups = new Map();
  for (const e of world.gen2_encounter) {
    const kind = METHOD_KINDS[e.method];
    if (!kind) continue;
    groups.set(`${e.version}|${e.location_id}|${e.area ?? ''}|${e.method}`, { version: e.version, location_id: e.location_id, area: e.area ?? null, method: e.method, kind });
  }
  const tables = [];
  const lost = [];
  for (const g of groups.values()) {
    const family = FAMILIES[g.version];
    const place = placeOf.get(`${g.version}|${g.location_id}`);
    const ofPlace = placeMaps.get(`${family}|${place}`) || [];
    const maps = g.area ? (areaMaps.get(`${place}|${g.area}`) || []).filter((m) => ofPlace.includes(m)) : ofPlace;
    if (!maps.length) { lost.push(g); continue; }
    tables.push({ ...g, maps: [...maps].sort() });
  }
  return { tables, lost };
}

// The encounter groups of the walked Generation IV families (Diamond/Pearl, Platinum) with the headers of their
// area's table (world.gen4_area_tables), and the groups whose table no header of the walk names.
function tableMapsGen4(ctx, world, families) {
  const headersOf = new Map();
  for (const r of ctx.factOrEmpty('gen4_encounter_maps')) {
    if (!families.includes(r.versions)) continue;
    headersOf.set(`${r.versions}|${r.table}`, String(r.maps || '').split(/\s+/).filter(Boolean).map((m) => m.replace(/^MAP_(HEADER_)?/, '')));
  }
  const groups = new Map();
  for (const e of world.gen4_encounter || []) {
    const kind = METHOD_KINDS[e.method];
    if (!families.includes(FAMILIES[e.version]) || !kind) continue;
    groups.set(`${e.version}|${e.location_id}|${e.area ?? ''}|${e.method}`, { version: e.version, location_id: e.location_id, area: e.area ?? null, method: e.method, kind });
  }
  const tables = [];
  const lost = [];
  for (const g of groups.values()) {
    const family = FAMILIES[g.version];
    const numbers = (world.gen4_area_tables && world.gen4_area_tables.get(`${g.version}|${g.location_id}|${g.area ?? ''}`)) || new Set();
    const maps = [...new Set([...numbers].flatMap((n) => headersOf.get(`${family}|${n}`) || []))]
      .filter((m) => !WALK_GAPS_GEN4[family].has(m));
    if (!maps.length) { lost.push(g); continue; }
    tables.push({ ...g, maps: maps.sort() });
  }
  return { tables, lost };
}
// The headers whose tables the walk cannot hold, with the script that decides them, per family.
const WALK_GAPS_GEN4 = {};
WALK_GAPS_GEN4.pt = new Map([
  ...['GREAT_MARSH_1', 'GREAT_MARSH_2'].map((h) => [h, "the marsh's northern areas are reached by the quick trams of scripts_safari_game.s (CheckGreatMarshTramLocation), which the walk does not ride; it finds them only across water"]),
  ['ROUTE_211_EAST', "the walk reaches it down the Cycling Road without the Bicycle that scripts_route_206_cycling_road_north_gate.s asks, and past the Psyduck of scripts_route_210_south.s"],
  ['MT_CORONET_1F_TUNNEL_ROOM', "a Galactic grunt (events_mt_coronet_1f_tunnel_room.json, 16,14) stands before the door from the north room off Route 211 until scripts_sendoff_spring.s sets FLAG_HIDE_MT_CORONET_GALACTIC_GRUNTS after the Distortion World; the walk, which does not see him, passes the door with Strength alone"],
]);
// Diamond/Pearl (pret/pokediamond files/fielddata/: the compiled scripts scr_seq_release, the events zone_event_release).
WALK_GAPS_GEN4.dp = new Map([
  ['ROUTE_211_EAST', "the walk reaches it down the Cycling Road without the Bicycle that the gatehouses' scripts ask (scr_seq_release narc_0085.bin, narc_0401.bin: HasItem ITEM_BICYCLE), and past the Psyduck of Route 210 South's (narc_0412.bin: HasItem ITEM_SECRETPOTION)"],
  ['MOUNT_CORONET_TUNNEL_ROOM', "a Galactic grunt (SPRITE_GINGAM at 16,14 of zone_event_release narc_0213.bin, flag 685) stands before the door from the north room off Route 211 until Spear Pillar's script (scr_seq_release narc_0230.bin) sets his flag; the walk, which does not see him, passes the door with Strength alone"],
]);

// The walked maps and each generation's wild tables on them, read once for the check and the verdicts: null
// without walked maps.
const walkInputsOf = new WeakMap();
function walkInputs(ctx, world) {
  if (walkInputsOf.has(world)) return walkInputsOf.get(world);
  const graphs = loadGraphs(['gen2', 'gen3', 'gen4'].flatMap((g) => ctx.factOrEmpty(`${g}_walk_cells`)),
    ['gen2', 'gen3', 'gen4'].flatMap((g) => ctx.factOrEmpty(`${g}_walk_edges`)));
  const inputs = !graphs.size ? null : {
    graphs,
    gen2: ctx.placeId ? tableMapsGen2(ctx, world) : { tables: [], lost: [] },
    gen3: tableMaps(world, ctx.factOrEmpty('gen3_map_locations'), ctx.factOrEmpty('gen3_walk_wild')),
    gen4: tableMapsGen4(ctx, world, ['dp', 'pt'].filter((f) => graphs.has(f))),
  };
  walkInputsOf.set(world, inputs);
  return inputs;
}

function checkWalk(ctx, world, gates, names) {
  const inputs = walkInputs(ctx, world);
  if (!inputs) return [];
  const { graphs, gen2, gen3, gen4 } = inputs;
  const tables = [...gen2.tables, ...gen3.tables, ...gen4.tables];
  const lost = [...gen2.lost, ...gen3.lost, ...gen4.lost];
  if (ctx.notes) ctx.notes.push(`walk of the maps: ${tables.length} wild tables of Generations II to IV held against their maps, ${lost.length} matched to no map`);
  const placeReq = new Map();
  for (const r of gates.location_access_requirement) {
    const k = `${r.version}|${r.location_id}`;
    if (!placeReq.has(k)) placeReq.set(k, []);
    placeReq.get(k).push(r);
  }
  const rules = new Map();
  for (const r of gates.encounter_access_requirement) {
    const k = `${r.version}|${r.rule}`;
    if (!rules.has(k)) rules.set(k, []);
    rules.get(k).push(r);
  }
  // Rows whose source names a script keep the moves they ask as the script's.
  const scriptMoves = scriptMove(gates);
  const cache = new Map();
  const reached = (family, moves) => {
    const k = `${family}|${[...moves].sort().join('+')}`;
    if (!cache.has(k)) cache.set(k, reachedKinds(graphs.get(family), reach(graphs.get(family), moves)));
    return cache.get(k);
  };
  const failures = [];
  for (const t of tables) {
    const family = FAMILIES[t.version];
    if (!graphs.has(family)) continue;
    const requirements = [...(placeReq.get(`${t.version}|${t.location_id}`) || [])];
    let group = 1000;
    for (const list of rules.values()) {
      const r0 = list[0];
      if (r0.version !== t.version || (r0.location_id !== null && r0.location_id !== t.location_id)) continue;
      if ((r0.area !== null && r0.area !== t.area) || (r0.method !== null && r0.method !== t.method)) continue;
      for (const r of list) requirements.push({ ...r, or_group: group + r.or_group });
      group += 1000;
    }
    const { must, may } = movesOf(requirements, HM_MOVES[family], family);
    if (METHOD_MOVES[t.method]) may.add(METHOD_MOVES[t.method]);
    const held = (moves) => t.maps.some((m) => reached(family, moves).has(`${m}|${t.kind}`));
    const where = `${t.version} ${names(t.version, t.location_id)}${t.area ? ` (${t.area})` : ''} by ${t.method} [${t.maps.join(' ')}]`;
    // No move reaching the tiles at all, the way is a script's (a door it opens, a tide, an island it shows): a
    // row over the table names that script.
    if (!held(new Set(MOVES))) {
      if (t.maps.every((m) => WALK_GAPS.has(m))) continue;
      if (!scriptRows(gates, t).length) failures.push(`${where}: no move reaches its tiles, and no gate row over it names the script of its maps that opens them`);
      continue;
    }
    if (!held(may)) {
      // The smallest sets of further moves that reach them.
      const rest = MOVES.filter((m) => !may.has(m));
      const sets = [];
      for (let mask = 1; mask < (1 << rest.length); mask++) sets.push(rest.filter((m, i) => mask & (1 << i)));
      sets.sort((a, b) => a.length - b.length);
      const more = [];
      for (const extra of sets) {
        if (more.some((m) => m.every((x) => extra.includes(x)))) continue;
        if (held(new Set([...may, ...extra]))) more.push(extra);
      }
      failures.push(`${where}: its tiles are not reached with ${[...may].join('+') || 'no move'}`
        + `${more.length ? `; ${more.map((m) => m.join('+')).join(' or ')} more reaches them` : '; no move reaches them'}`);
      continue;
    }
    for (const m of must) {
      const badges = MOVE_BADGES[family];
      const less = new Set([...may].filter((x) => x !== m && badges[x] < badges[m]));
      if (held(less) && !scriptMoves.has(`${t.version}|${t.location_id}|${m}`)) {
        failures.push(`${where}: its tiles are reached without ${m}, which its gate asks`);
      }
    }
  }
  return failures;
}

// The gate rows over a table whose source names a script file and, in Generations II and III, one of the table's
// maps (a script of another map, such as the road's, does not open tiles no move reaches). Map names are compared
// without case or separators: SLOWPOKE_WELL_B1F is maps/SlowpokeWellB1F.asm. Generation IV's sources name their
// scripts' files (scripts_celestic_town.s), not the headers of the walk.
function scriptRows(gates, t) {
  const bare = (text) => String(text).toLowerCase().replace(/[^a-z0-9]/g, '');
  const ownMap = (g) => ['dp', 'pt'].includes(FAMILIES[t.version]) || t.maps.some((m) => bare(g.source).includes(bare(m)));
  return gates.location_gate.filter((g) => g.version === t.version && (g.location_id === null || g.location_id === t.location_id)
    && (g.area === null || g.area === t.area) && (g.method === null || g.method === t.method) && SCRIPT_FILE.test(g.source)
    && ownMap(g));
}
const SCRIPT_FILE = /\.inc\b|\.s\b|\.c\b|\.asm\b/;
// A Generation II map file holds its blocks' events and its scripts alike: its script shows in the event or scene
// constant the source names.
const scriptSource = (source) => /\.inc\b|\.s\b|\.c\b/.test(source) || (/\.asm\b/.test(source) && /\b(EVENT|SCENE)_[A-Z0-9_]+/.test(source));

// "version|location|move" for the moves of place rows whose source names a script file (scripts.inc), which a
// walk of the maps cannot see.
function scriptMove(gates) {
  const out = new Set();
  for (const g of gates.location_gate) {
    if (g.area !== null || g.method !== null || !scriptSource(String(g.source))) continue;
    for (const group of String(g.requirements).split(';')) {
      const alts = group.split('|').map((a) => a.split(':'));
      const moves = alts.map(([kind, p]) => (kind === 'hm' ? (HM_MOVES[FAMILIES[g.version]] || GEN3_HMS)[Number(p)]
        : kind === 'key_item' ? ITEM_MOVES[Number(p)] : null));
      const named = moves.filter(Boolean);
      if (named.length === 1 && alts.every(([kind], i) => moves[i] || kind === 'badge' || kind === 'postgame')) {
        out.add(`${g.version}|${g.location_id}|${named[0]}`);
      }
    }
  }
  return out;
}

// The walk's verdict on each wild table of Generations II to IV (Diamond, Pearl and Platinum), and on each place of
// Generations II and III: every smallest set of field moves with which a walk from the start reaches the table's encounter tiles
// (a place: any of its maps), as rows { version, location_id, area, method, moves } (moves joined by "+", "" for
// none; one row with moves null where no set of moves reaches them, a script's door or a tide being the way). A
// place's row has area and method null. The walk knows moves alone: a person in the way, a story scene or a door a
// script opens is not in its verdict.
function walkVerdicts(ctx, world) {
  const inputs = walkInputs(ctx, world);
  if (!inputs) return [];
  const { graphs, gen2, gen3, gen4 } = inputs;
  const entries = [...gen2.tables, ...gen3.tables, ...gen4.tables];
  // The places: every map of a Generation III place's section, a Generation II place's landmark maps (Generation IV's
  // places are not told by their headers here).
  const placeMaps = new Map();
  const addPlace = (version, locationId, map) => {
    const k = `${version}|${locationId}`;
    if (!placeMaps.has(k)) placeMaps.set(k, { version, location_id: locationId, area: null, method: null, kind: '', maps: new Set() });
    placeMaps.get(k).maps.add(map);
  };
  for (const [version, family] of Object.entries(FAMILIES)) {
    if (['dp', 'pt'].includes(family)) continue;
    if (['gs', 'c'].includes(family)) {
      if (!ctx.placeId) continue;
      for (const r of ctx.factOrEmpty('gen2_walk_maps')) {
        if (r.family !== family) continue;
        const id = ctx.placeId(version, r.place);
        if (id !== null) addPlace(version, id, r.map);
      }
    } else {
      for (const r of ctx.factOrEmpty('gen3_map_locations')) if (r.family === family) addPlace(version, r.location_id, r.map);
    }
  }
  for (const p of placeMaps.values()) entries.push({ ...p, maps: [...p.maps].sort() });

  const out = [];
  const cache = new Map();
  for (const t of entries) {
    const family = FAMILIES[t.version];
    const graph = graphs.get(family);
    if (!graph) continue;
    // The moves of the family's walk, and every set of them from the smallest up.
    const moves = MOVES.filter((m) => graph.edges.some((e) => e.needs.split('+').includes(m)));
    if (!cache.has(family)) {
      const sets = [];
      for (let mask = 0; mask < (1 << moves.length); mask++) sets.push(moves.filter((m, i) => mask & (1 << i)));
      sets.sort((a, b) => a.length - b.length);
      cache.set(family, sets.map((set) => ({ set, kinds: reachedKinds(graph, reach(graph, new Set(set))) })));
    }
    const smallest = [];
    for (const { set, kinds } of cache.get(family)) {
      if (smallest.some((s) => s.every((m) => set.includes(m)))) continue;
      if (t.maps.some((m) => kinds.has(`${m}|${t.kind}`))) smallest.push(set);
    }
    const base = { version: t.version, location_id: t.location_id, area: t.area, method: t.method };
    if (!smallest.length) out.push({ ...base, moves: null });
    for (const set of smallest) out.push({ ...base, moves: [...set].sort().join('+') });
  }
  return out;
}

module.exports = { checkWalk, walkVerdicts, loadGraphs, tableMaps, movesOf };
