#!/usr/bin/env node
'use strict';
// Writes the walk of one Generation III family's maps (lib/mapwalk.js): every map's blocks read over its
// tilesets' metatile attributes (behaviour, and FireRed/LeafGreen's terrain and encounter type), the Cut trees,
// boulders and Rock Smash rocks of its object events, its warps and connections, condensed into cells and edges,
// and each map's wild tables (species and levels by kind) so the generator can tell which map holds a table.
//
//   node map_walk_gen3.js <pokeruby|pokeemerald|pokefirered checkout> <rs|e|frlg> <facts folder>
//
// The rows of the family in facts/gen3_walk_cells.csv, gen3_walk_edges.csv and gen3_walk_wild.csv are replaced.
// WALK_SHOW=<map> draws that map with the blocks the walk stands on instead (WALK_ELEV=1 shows water's elevation).
const path = require('path');
const { Repo, nationalNumbers, replaceFamilyRows } = require('./repo');
const { condense, factRows, printWalkedMap } = require('../lib/mapwalk');

// Moves between maps that scripts make, not warps: each row names its script. Both ends are the map's first
// warp, which lies in the part of the map the script serves. The S.S. Tidal between Slateport and Lilycove sails
// only with the ticket given after the League, by which time the sea is open, so it is left out, and Emerald's
// Battle Frontier is linked to Slateport alone.
const LINKS = {
  rs: [
    ['Route104_MrBrineysHouse', 'DewfordTown', "data/maps/Route104_MrBrineysHouse/scripts.inc: Mr. Briney's boat"],
    ['DewfordTown', 'Route104', 'data/maps/DewfordTown/scripts.inc: Mr. Briney sails back to Route 104'],
    ['DewfordTown', 'Route109', 'data/maps/DewfordTown/scripts.inc: Mr. Briney sails to Slateport'],
    ['Route109', 'DewfordTown', "data/maps/Route109/scripts.inc: Mr. Briney's boat back to Dewford"],
    ['Route112_CableCarStation', 'MtChimney_CableCarStation', 'data/maps/Route112_CableCarStation/scripts.inc: the cable car'],
    ['MtChimney_CableCarStation', 'Route112_CableCarStation', 'data/maps/MtChimney_CableCarStation/scripts.inc: the cable car'],
  ],
  frlg: [
    ['CinnabarIsland_PokemonCenter_1F', 'OneIsland_Harbor', "data/maps/CinnabarIsland_PokemonCenter_1F/scripts.inc: Bill's boat to One Island"],
    ['OneIsland_Harbor', 'VermilionCity', 'data/scripts/seagallop.inc: the Seagallop'],
    ['VermilionCity', 'OneIsland_Harbor', 'data/scripts/seagallop.inc: the Seagallop'],
    ...['TwoIsland_Harbor', 'ThreeIsland_Harbor', 'FourIsland_Harbor', 'FiveIsland_Harbor', 'SixIsland_Harbor', 'SevenIsland_Harbor']
      .flatMap((h) => [['OneIsland_Harbor', h, 'data/scripts/seagallop.inc: the Seagallop'], [h, 'OneIsland_Harbor', 'data/scripts/seagallop.inc: the Seagallop']]),
  ],
};
LINKS.e = [...LINKS.rs,
  ['SlateportCity_Harbor', 'BattleFrontier_OutsideWest', 'pokeemerald data/maps/SlateportCity_Harbor/scripts.inc: the S.S. Tidal to the Battle Frontier'],
  ['BattleFrontier_OutsideWest', 'SlateportCity_Harbor', 'pokeemerald data/maps/BattleFrontier_OutsideWest/scripts.inc: the S.S. Tidal'],
];
const STARTS = { rs: 'LittlerootTown', e: 'LittlerootTown', frlg: 'PalletTown' };
const OBSTACLES = {
  OBJ_EVENT_GFX_CUTTABLE_TREE: 'cut', OBJ_EVENT_GFX_CUT_TREE: 'cut',
  OBJ_EVENT_GFX_BREAKABLE_ROCK: 'rock_smash', OBJ_EVENT_GFX_ROCK_SMASH_ROCK: 'rock_smash',
  OBJ_EVENT_GFX_PUSHABLE_BOULDER: 'strength',
};

function behaviours(repo) {
  const out = new Map();
  for (const m of repo.read('include/constants/metatile_behaviors.h').matchAll(/#define\s+(MB_\w+)\s+(0x[0-9A-Fa-f]+|\d+)/g)) out.set(Number(m[2]), m[1]);
  return out;
}

// Ruby/Sapphire/Emerald: the encounter and surfable bits of each behaviour (src/metatile_behavior.c).
function tileBits(repo, names) {
  const text = repo.read('src/metatile_behavior.c');
  const bits = new Map();
  const table = /sTileBitAttributes\[[^\]]*\]\s*=\s*\{([\s\S]*?)\n\};/.exec(text)[1];
  if (/TILE_ATTRIBUTES\(/.test(table)) {
    let i = 0;
    for (const m of table.matchAll(/TILE_ATTRIBUTES\((\w+),\s*(\w+),\s*(\w+)\)/g)) {
      bits.set(i++, { surf: m[2] === 'TRUE', enc: m[3] === 'TRUE' });
    }
  } else {
    const byName = new Map([...names].map(([n, s]) => [s, n]));
    for (const m of table.matchAll(/\[(MB_\w+)\]\s*=\s*([^,\n]*)/g)) {
      bits.set(byName.get(m[1]), { surf: /SURFABLE/.test(m[2]), enc: /HAS_ENCOUNTERS/.test(m[2]) });
    }
  }
  return bits;
}

function attributePaths(repo) {
  const out = new Map();
  for (const file of ['src/data/tilesets/metatiles.h', 'data/tilesets/metatiles.inc']) {
    let text;
    try { text = repo.read(file); } catch (err) { continue; }
    text = text.replace(/\r/g, '');
    for (const m of text.matchAll(/gMetatileAttributes_(\w+)\[\]\s*=\s*INCBIN_U(16|32)\("([^"]+)"\)/g)) out.set(m[1], m[3]);
    for (const m of text.matchAll(/gMetatileAttributes_(\w+)::[^\n]*\n\s*\.incbin\s+"([^"]+)"/g)) out.set(m[1], m[2]);
  }
  return out;
}

// The attributes table of each tileset (src/data/tilesets/headers.h, or data/tilesets/headers.inc).
function tilesetAttributes(repo) {
  const out = new Map();
  for (const file of ['src/data/tilesets/headers.h', 'data/tilesets/headers.inc']) {
    let text;
    try { text = repo.read(file); } catch (err) { continue; }
    for (const m of text.matchAll(/(gTileset_\w+)\s*=\s*\{[^}]*?metatileAttributes\s*=\s*gMetatileAttributes_(\w+)/g)) out.set(m[1], m[2]);
    for (const m of text.matchAll(/(gTileset_\w+)::[^:]*?\.4byte\s+gMetatileAttributes_(\w+)/g)) out.set(m[1], m[2]);
  }
  return out;
}

function tilesOf(repo, family, layout, ctx) {
  const blocks = repo.readBuffer(layout.blockdata_filepath);
  const attrs = (label) => {
    const name = ctx.tilesetAttrs.get(label) || label.replace(/^gTileset_/, '');
    if (!ctx.attrPaths.has(name)) throw new Error(`${label}: no metatile attributes`);
    if (!ctx.attrCache.has(name)) ctx.attrCache.set(name, repo.readBuffer(ctx.attrPaths.get(name)));
    return ctx.attrCache.get(name);
  };
  const primary = attrs(layout.primary_tileset);
  const secondary = attrs(layout.secondary_tileset);
  const frlg = family === 'frlg';
  const size = frlg ? 4 : 2;
  const split = frlg ? 640 : 512;
  const tiles = [];
  for (let i = 0; i < layout.width * layout.height; i++) {
    const block = blocks.readUInt16LE(i * 2);
    const metatile = block & 0x3ff;
    const buf = metatile < split ? primary : secondary;
    const at = (metatile < split ? metatile : metatile - split) * size;
    const raw = at + size <= buf.length ? (frlg ? buf.readUInt32LE(at) : buf.readUInt16LE(at)) : 0;
    const behaviour = frlg ? raw & 0x1ff : raw & 0xff;
    const name = ctx.names.get(behaviour) || '';
    const t = { c: (block >> 10) & 3 ? 1 : 0, e: block >> 12, walls: '', jump: null, force: null };
    const jump = /^MB_JUMP_(NORTH|SOUTH|EAST|WEST)$/.exec(name);
    if (jump) t.jump = jump[1][0].toLowerCase();
    const walled = /^MB_IMPASSABLE_(\w+)$/.exec(name);
    if (walled) {
      const w = walled[1];
      t.walls = w === 'SOUTH_AND_NORTH' ? 'sn' : w === 'WEST_AND_EAST' ? 'we' : w.replace('NORTH', 'n').replace('SOUTH', 's').replace('EAST', 'e').replace('WEST', 'w');
    }
    const forced = /^MB_(?:WALK|SLIDE)_(NORTH|SOUTH|EAST|WEST)$|^MB_(NORTH|SOUTH|EAST|WEST)WARD_CURRENT$/.exec(name);
    if (forced) t.force = (forced[1] || forced[2])[0].toLowerCase();
    if (name === 'MB_WATERFALL') t.waterfall = true;
    if (frlg) {
      const terrain = (raw >> 9) & 0x1f;
      const encounter = (raw >> 24) & 7;
      t.swim = ['MB_POND_WATER', 'MB_FAST_WATER', 'MB_DEEP_WATER', 'MB_WATERFALL', 'MB_OCEAN_WATER', 'MB_UNUSED_WATER',
        'MB_CYCLING_ROAD_WATER', 'MB_EASTWARD_CURRENT', 'MB_WESTWARD_CURRENT', 'MB_NORTHWARD_CURRENT', 'MB_SOUTHWARD_CURRENT'].includes(name);
      t.surf = terrain === 2;
      t.land = encounter === 1;
      t.water = encounter === 2;
    } else {
      const bits = ctx.bits.get(behaviour) || { surf: false, enc: false };
      t.swim = bits.surf;
      t.surf = ['MB_POND_WATER', 'MB_OCEAN_WATER', 'MB_INTERIOR_DEEP_WATER', 'MB_DEEP_WATER', 'MB_SEMI_DEEP_WATER', 'MB_UNUSED_DEEP_WATER',
        'MB_SOOTOPOLIS_DEEP_WATER', 'MB_EASTWARD_CURRENT', 'MB_WESTWARD_CURRENT', 'MB_NORTHWARD_CURRENT', 'MB_SOUTHWARD_CURRENT',
        'MB_UNUSED_EASTWARD_CURRENT', 'MB_UNUSED_WESTWARD_CURRENT', 'MB_UNUSED_NORTHWARD_CURRENT', 'MB_UNUSED_SOUTHWARD_CURRENT'].includes(name);
      t.land = bits.enc && !bits.surf;
      t.water = bits.enc && bits.surf;
      t.dive = ['MB_INTERIOR_DEEP_WATER', 'MB_DEEP_WATER', 'MB_SOOTOPOLIS_DEEP_WATER', 'MB_SEMI_DEEP_WATER', 'MB_UNUSED_DEEP_WATER'].includes(name);
      t.noEmerge = ['MB_NO_SURFACING', 'MB_SEAWEED_NO_SURFACING'].includes(name);
      t.slope = name === 'MB_MUDDY_SLOPE';
      t.rails = /RAIL$|^MB_BUMPY_SLOPE$/.test(name);
    }
    tiles.push(t);
  }
  return tiles;
}

function byIdOf(jsons, id) {
  for (const [name, j] of jsons) if (j.id === id) return name;
  return null;
}

function main() {
  const [root, family, factsDir] = process.argv.slice(2);
  if (!root || !['rs', 'e', 'frlg'].includes(family) || !factsDir) throw new Error('usage: map_walk_gen3.js <checkout> <rs|e|frlg> <facts folder>');
  const repo = new Repo(root);
  const names = behaviours(repo);
  const ctx = { names, bits: family === 'frlg' ? new Map() : tileBits(repo, names), attrPaths: attributePaths(repo), tilesetAttrs: tilesetAttributes(repo), attrCache: new Map() };
  const layouts = new Map(JSON.parse(repo.read('data/layouts/layouts.json')).layouts.filter((l) => l.id).map((l) => [l.id, l]));
  const groups = JSON.parse(repo.read('data/maps/map_groups.json'));
  const jsons = new Map();
  for (const g of groups.group_order) for (const name of groups[g]) jsons.set(name, JSON.parse(repo.read(`data/maps/${name}/map.json`)));
  const byId = new Map([...jsons].map(([name, j]) => [j.id, name]));
  const maps = [];
  for (const [name, j] of jsons) {
    const layout = layouts.get(j.layout);
    if (!layout || !layout.blockdata_filepath) continue;
    const tiles = tilesOf(repo, family, layout, ctx);
    for (const o of j.object_events || []) {
      const needs = OBSTACLES[o.graphics_id];
      const t = tiles[o.y * layout.width + o.x];
      if (needs && t) tiles[o.y * layout.width + o.x] = { ...t, c: 0, needs };
    }
    const map = { name, width: layout.width, height: layout.height, tiles, underwater: j.map_type === 'MAP_TYPE_UNDERWATER', warps: [], exits: {} };
    for (const c of j.connections || []) {
      const to = byId.get(c.map);
      if (!to) continue;
      const d = { up: 'n', down: 's', left: 'w', right: 'e' }[c.direction];
      if (d) map.exits[d] = (map.exits[d] || []).concat([{ map: to, offset: Number(c.offset) }]);
      if (c.direction === 'dive') map.dive = to;
      if (c.direction === 'emerge') map.emerge = to;
    }
    // A dive or an emergence without a connection lands where the map's script puts it (setdivewarp).
    try {
      const set = /setdivewarp\s+(MAP_\w+),\s*(?:255,\s*)?(\d+),\s*(\d+)/.exec(repo.read(`data/maps/${name}/scripts.inc`));
      if (set && byIdOf(jsons, set[1])) map.scriptDive = [byIdOf(jsons, set[1]), Number(set[2]), Number(set[3])];
    } catch (err) { /* no scripts */ }
    maps.push(map);
  }
  const byName = new Map(maps.map((m) => [m.name, m]));
  for (const m of maps) {
    for (const w of jsons.get(m.name).warp_events || []) {
      const to = byId.get(w.dest_map);
      const dest = to && jsons.get(to).warp_events && jsons.get(to).warp_events[Number(w.dest_warp_id)];
      if (!dest || !byName.has(to)) continue;
      m.warps.push({ x: w.x, y: w.y, elevation: w.elevation, to: [to, dest.x, dest.y, dest.elevation] });
    }
  }
  const firstWarp = (name) => {
    const w = (jsons.get(name).warp_events || [])[0];
    if (!w) throw new Error(`${name}: no warp to anchor a link`);
    return [w.x, w.y, w.elevation];
  };
  for (const [from, to, source] of LINKS[family]) {
    if (!byName.has(from) || !byName.has(to)) throw new Error(`link ${from} -> ${to} (${source}): no such map`);
    const [fx, fy] = firstWarp(from);
    const [tx, ty, te] = firstWarp(to);
    const m = byName.get(from);
    m.links = (m.links || []).concat([{ from: [fx, fy], to: [to, tx, ty, te], needs: '' }]);
  }
  const [sx, sy, se] = firstWarp(STARTS[family]);
  const graph = condense(maps, [STARTS[family], sx, sy, se]);
  if (process.env.WALK_SHOW) {
    // A map drawn, the blocks the walk stands on as . (on foot) and s (surfing); otherwise one character a block: # wall, ~ water, = waterfall, ledges ^v<>, " grass, digits elevation.
    const m = byName.get(process.env.WALK_SHOW);
    printWalkedMap(m, graph.visited(m.name), (t) =>
      t.needs ? t.needs[0].toUpperCase() : t.c ? '#' : t.waterfall ? '=' : t.jump ? { n: '^', s: 'v', e: '>', w: '<' }[t.jump]
        : t.swim ? (process.env.WALK_ELEV ? t.e.toString(16) : '~') : t.land ? '"' : t.e.toString(16));
    return;
  }


  const { cellRows, edgeRows } = factRows(family, graph);

  // Each map's wild tables: the species (national numbers) and levels of each kind.
  const national = nationalNumbers(repo);
  const wild = JSON.parse(repo.read('src/data/wild_encounters.json')).wild_encounter_groups.find((g) => g.for_maps);
  const wildRows = [];
  const kinds = { land_mons: 'land', water_mons: 'water', rock_smash_mons: 'rock', fishing_mons: 'fish' };
  for (const enc of wild.encounters) {
    const map = byId.get(enc.map);
    if (!map) continue;
    const version = (/_(Ruby|Sapphire|Emerald|FireRed|LeafGreen)$/.exec(enc.base_label) || [])[1] || '';
    for (const [field, kind] of Object.entries(kinds)) {
      if (!enc[field]) continue;
      const species = [...new Set(enc[field].mons.map((m) => national.get(m.species.replace(/^SPECIES_/, ''))))].sort((a, b) => a - b);
      if (species.some((s) => s === undefined)) throw new Error(`${map}: a species without a national number`);
      const lo = Math.min(...enc[field].mons.map((m) => m.min_level));
      const hi = Math.max(...enc[field].mons.map((m) => m.max_level));
      wildRows.push([family, version, map, kind, species.join(' '), `${lo}-${hi}`]);
    }
  }

  const replace = (file, header, rows) => replaceFamilyRows(path.join(factsDir, file), header, family, rows, ['rs', 'e', 'frlg']);
  const commit = repo.commit();
  replace('gen3_walk_cells.csv', 'family,cell,map,kinds', cellRows.map((r) => [r.family, r.cell, r.map, r.kinds]));
  replace('gen3_walk_edges.csv', 'family,from,to,needs', edgeRows.map((r) => [r.family, r.from, r.to, r.needs]));
  replace('gen3_walk_wild.csv', 'family,version,map,kind,species,levels', wildRows);
  console.error(`${family} (${commit}): ${maps.length} maps, ${graph.cells.size} cells on ${cellRows.length} rows, ${edgeRows.length} edges, ${wildRows.length} wild tables`);
}

main();
