#!/usr/bin/env node
'use strict';
// Writes the walk of Gold/Silver's or Crystal's maps (lib/mapwalk.js): every map's blocks (maps/*.blk) read over
// its tileset's collision table (data/tilesets/*_collision.asm, four squares a block) and the permission of each
// collision (data/collision/collision_permissions.asm), the ledges, side walls, water, whirlpools, waterfalls, ice
// and Cut trees of the collision, the Strength boulders and Rock Smash rocks of its object events, its warps (only
// those on a warp collision, as engine/overworld/tile_events.asm's CheckWarpCollision has it) and connections,
// condensed into cells and edges, and the data set's place of each map (its landmark) so the generator can tell
// which maps hold a wild table.
//
//   node map_walk_gen2.js <pokegold|pokecrystal checkout> <gs|c> <facts folder>
//
// The rows of the family in facts/gen2_walk_cells.csv, gen2_walk_edges.csv and gen2_walk_maps.csv are replaced.
// WALK_SHOW=<MAP_CONSTANT> draws that map with the squares the walk stands on instead.
const fs = require('fs');
const path = require('path');
const { Repo, replaceFamilyRows } = require('./repo');
const { condense, factRows, printWalkedMap } = require('../lib/mapwalk');

// Moves between maps that scripts make, not warps: each row names its script, and both ends are the map's first
// warp. The S.S. Aqua (maps/OlivinePort.asm, maps/FastShip1F.asm) sails only with the S.S. Ticket Elm gives after
// the Hall of Fame, and the Magnet Train (maps/GoldenrodMagnetTrainStation.asm) runs only with the Pass given in
// Kanto, by which time every Johto field move is held and Kanto is walked to by Tohjo Falls and Victory Road, so
// both are left out.
const LINKS = [];
// Warps a script guards, left out for the same reason: the Magnet Train's doors, which the station's officer
// opens only to a player holding the Pass (checkitem PASS).
const GUARDED = [
  ['GOLDENROD_MAGNET_TRAIN_STATION', 'SAFFRON_MAGNET_TRAIN_STATION', 'maps/GoldenrodMagnetTrainStation.asm: checkitem PASS'],
  ['SAFFRON_MAGNET_TRAIN_STATION', 'GOLDENROD_MAGNET_TRAIN_STATION', 'maps/SaffronMagnetTrainStation.asm: checkitem PASS'],
];
const START = 'NEW_BARK_TOWN';
const OBSTACLES = { SPRITEMOVEDATA_STRENGTH_BOULDER: 'strength', SPRITEMOVEDATA_SMASHABLE_ROCK: 'rock_smash' };
// Side walls and buoys (the low three bits, home/map.asm's GetMovementPermissions): the edges they close.
const SIDE_WALLS = ['e', 'w', 'n', 's', 'es', 'ws', 'en', 'wn'];
// Ledges (player_movement.asm's .ledge_table): the directions jumped.
const HOPS = ['e', 'w', 'n', 's', 'se', 'sw', 'ne', 'nw'];

function constants(repo) {
  const out = new Map();
  for (const m of repo.read('constants/collision_constants.asm').matchAll(/DEF\s+(\w+)\s+EQU\s+\$([0-9a-fA-F]+)/g)) out.set(m[1], parseInt(m[2], 16));
  return out;
}

// The collision of each square of each block of every tileset, by TILESET_ constant.
function tilesets(repo, coll) {
  const consts = [];
  let n = 0;
  for (const line of repo.read('constants/tileset_constants.asm').split('\n')) {
    const def = /const_def\s+(\d+)/.exec(line);
    if (def) n = Number(def[1]);
    const c = /^\s*const\s+(TILESET_\w+)/.exec(line);
    if (c) consts.push([c[1], n++]);
  }
  const labels = [...repo.read('data/tilesets.asm').matchAll(/^\s*tileset\s+(\w+)/gm)].map((m) => m[1]);
  const files = new Map();
  let pending = [];
  for (const line of repo.read('gfx/tilesets.asm').split('\n')) {
    const label = /^(\w+Coll)::/.exec(line);
    if (label) pending.push(label[1]);
    const inc = /^INCLUDE\s+"([^"]*_collision\.asm)"/.exec(line);
    if (inc) { for (const l of pending) files.set(l, inc[1]); pending = []; }
    if (/^\w+::/.test(line) && !label) pending = [];
  }
  const cache = new Map();
  const out = new Map();
  for (const [name, index] of consts) {
    const file = files.get(`${labels[index]}Coll`);
    if (!file) continue;
    if (!cache.has(file)) {
      cache.set(file, [...repo.read(file).matchAll(/^\s*tilecoll\s+([^;\n]+)/gm)].map((m) => m[1].split(',').map((s) => {
        const v = coll.get(`COLL_${s.trim()}`);
        if (v === undefined) throw new Error(`${file}: unknown collision ${s.trim()}`);
        return v;
      })));
    }
    out.set(name, cache.get(file));
  }
  return out;
}

function main() {
  const [root, family, factsDir] = process.argv.slice(2);
  if (!root || !['gs', 'c'].includes(family) || !factsDir) throw new Error('usage: map_walk_gen2.js <checkout> <gs|c> <facts folder>');
  const repo = new Repo(root);
  const coll = constants(repo);
  const permission = [...repo.read('data/collision/collision_permissions.asm').matchAll(/^\s*db\s+([^;\n]+)/gm)]
    .map((m) => m[1].split('|').map((s) => s.trim()));
  const LAND = 'LAND_TILE'; const WATER = 'WATER_TILE';
  const grass = new Set([.../CheckGrassCollision::[\s\S]*?\.blocks([\s\S]*?)db -1/.exec(repo.read('engine/overworld/tile_events.asm'))[1]
    .matchAll(/db\s+(COLL_\w+)/g)].map((m) => coll.get(m[1])));
  const sets = tilesets(repo, coll);

  // Sizes (blocks) of each map constant, the map's name, tileset, environment and landmark.
  const size = new Map();
  for (const m of repo.read('constants/map_constants.asm').matchAll(/map_const\s+(\w+),\s*(\d+),\s*(\d+)/g)) size.set(m[1], [Number(m[2]), Number(m[3])]);
  const nameOf = new Map(); const constOf = new Map(); const exits = new Map();
  let current = null;
  for (const line of repo.read('data/maps/attributes.asm').split('\n')) {
    const a = /^\s*map_attributes\s+(\w+),\s*(\w+),/.exec(line);
    if (a) { nameOf.set(a[2], a[1]); constOf.set(a[1], a[2]); current = a[2]; exits.set(current, {}); continue; }
    const c = /^\s*connection\s+(north|south|west|east),\s*\w+,\s*(\w+),\s*([^;\n]+)/.exec(line);
    if (c && current) {
      const args = c[3].split(',').map((s) => Number(s.trim()));
      const offset = args.length === 2 ? args[0] - args[1] : args[0];
      const d = c[1][0];
      exits.get(current)[d] = [{ map: c[2], offset: 2 * offset }];
    }
  }
  const info = new Map();
  for (const m of repo.read('data/maps/maps.asm').matchAll(/^\s*map\s+(\w+),\s*(TILESET_\w+),\s*(\w+),\s*(LANDMARK_\w+)/gm)) {
    info.set(constOf.get(m[1]), { name: m[1], tileset: m[2], environment: m[3], landmark: m[4] });
  }
  const blockFiles = new Map();
  let labels = [];
  for (const line of repo.read('data/maps/blocks.asm').split('\n')) {
    const l = /^(\w+)_Blocks:/.exec(line);
    if (l) labels.push(l[1]);
    const inc = /INCBIN\s+"([^"]+)"/.exec(line);
    if (inc) { for (const x of labels) blockFiles.set(x, inc[1]); labels = []; }
  }

  const events = new Map();
  const maps = [];
  for (const [constant, mi] of info) {
    if (!constant || !size.has(constant) || !blockFiles.has(mi.name)) continue;
    const [w, h] = size.get(constant);
    const blk = repo.readBuffer(blockFiles.get(mi.name));
    const table = sets.get(mi.tileset);
    if (!table) throw new Error(`${constant}: no collision for ${mi.tileset}`);
    const cave = mi.environment === 'CAVE' || mi.environment === 'DUNGEON';
    const tiles = [];
    const collisions = [];
    for (let y = 0; y < 2 * h; y++) {
      for (let x = 0; x < 2 * w; x++) {
        const block = blk[(y >> 1) * w + (x >> 1)];
        const c = (table[block] || [coll.get('COLL_WALL')])[(y & 1) * 2 + (x & 1)];
        collisions.push(c);
        const perm = permission[c] || ['WALL_TILE'];
        const t = { c: 0, e: 3, walls: '', jump: null, force: null };
        const hi = c & 0xf0;
        if (hi === 0xb0 || hi === 0xc0) t.walls = SIDE_WALLS[c & 7];
        if (hi === 0xa0) t.hop = HOPS[c & 7];
        if (c === coll.get('COLL_ICE') || c === coll.get('COLL_ICE_2B')) t.ice = true;
        // Waterfalls and currents carry the surfer, the walk tiles the walker (player_movement.asm's .CheckTile).
        if (c === coll.get('COLL_WATERFALL')) t.waterfall = true;
        else if (hi === 0x30) t.force = ['e', 'w', 'n', 's'][c & 3];
        if (hi === 0x40 && (c & 7) >= 1 && (c & 7) <= 4) t.force = ['e', 'w', 'n', 's'][(c & 7) - 1];
        if (hi === 0x50 && (c & 7) <= 3) t.force = ['e', 'w', 'n', 's'][c & 7];
        // A door, a staircase or a cave mouth warps the walker stepping on it and sends one arriving down off it.
        if (['COLL_DOOR', 'COLL_DOOR_79', 'COLL_STAIRCASE', 'COLL_CAVE'].some((n) => coll.get(n) === c)) t.force = 's';
        if (c === coll.get('COLL_CUT_TREE') || c === coll.get('COLL_CUT_TREE_1A')) t.needs = 'cut';
        else if (c === coll.get('COLL_WHIRLPOOL') || c === coll.get('COLL_WHIRLPOOL_2C')) {
          Object.assign(t, { e: 1, swim: true, surf: true, needs: 'whirlpool' });
        } else if (perm[0] === WATER && perm.length === 1) {
          Object.assign(t, { e: 1, swim: true, surf: true, water: cave || grass.has(c) });
        } else if (perm[0] === LAND && perm.length === 1) {
          t.land = !t.ice && (cave || grass.has(c));
        } else t.c = 1;
        tiles.push(t);
      }
    }
    const text = repo.read(`maps/${mi.name}.asm`);
    for (const o of text.matchAll(/^\s*object_event\s+(\d+),\s*(\d+),\s*(?:SPRITE_\w+),\s*(\w+)/gm)) {
      const needs = OBSTACLES[o[3]];
      const i = Number(o[2]) * 2 * w + Number(o[1]);
      if (needs && tiles[i]) tiles[i] = { ...tiles[i], c: 0, needs };
      // The Ice Path's still boulders stand where those pushed down a hole above fall.
      if (o[3] === 'SPRITEMOVEDATA_STILL' && /SPRITE_BOULDER/.test(o[0]) && tiles[i]) tiles[i] = { ...tiles[i], stopper: 'strength' };
    }
    const warps = [...text.matchAll(/^\s*warp_event\s+(\d+),\s*(\d+),\s*(\w+),\s*(\d+)/gm)].map((m) => [Number(m[1]), Number(m[2]), m[3], Number(m[4])]);
    events.set(constant, { warps, collisions, width: 2 * w });
    maps.push({ name: constant, width: 2 * w, height: 2 * h, tiles, warps: [], exits: exits.get(constant) || {} });
  }
  const byName = new Map(maps.map((m) => [m.name, m]));
  for (const m of maps) {
    const ev = events.get(m.name);
    for (const [x, y, to, n] of ev.warps) {
      // Only a warp event on a warp collision (a door, stairs, a ladder, a cave mouth, a carpet or a pit) warps.
      const c = ev.collisions[y * ev.width + x];
      if (!((c & 0xf0) === 0x70 || c === coll.get('COLL_PIT') || c === coll.get('COLL_PIT_68'))) continue;
      if (GUARDED.some(([a, b]) => a === m.name && b === to)) continue;
      const dest = events.get(to) && events.get(to).warps[n - 1];
      if (!dest || !byName.has(to)) continue;
      m.warps.push({ x, y, elevation: 0, to: [to, dest[0], dest[1], 0] });
    }
  }
  const firstWarp = (name) => {
    const w = events.get(name).warps[0];
    if (!w) throw new Error(`${name}: no warp to anchor a link`);
    return [w[0], w[1]];
  };
  for (const [from, to, source] of LINKS) {
    if (!byName.has(from) || !byName.has(to)) throw new Error(`link ${from} -> ${to} (${source}): no such map`);
    const [fx, fy] = firstWarp(from);
    const [tx, ty] = firstWarp(to);
    const m = byName.get(from);
    m.links = (m.links || []).concat([{ from: [fx, fy], to: [to, tx, ty, 0], needs: '' }]);
  }
  const [sx, sy] = firstWarp(START);
  const graph = condense(maps, [START, sx, sy, 0]);
  if (process.env.WALK_TRACE) {
    // The maps the walk passes to reach a map with the moves of WALK_MOVES (joined by +).
    console.log((graph.trace(process.env.WALK_TRACE, new Set(String(process.env.WALK_MOVES || '').split('+').filter(Boolean))) || ['not reached']).join('\n'));
    return;
  }
  if (process.env.WALK_SHOW) {
    // One character a square: # wall, ~ water, = waterfall, @ whirlpool, ledges ^v<>, " encounter ground, * ice;
    // . and s where the walk stands on foot and surfing.
    const m = byName.get(process.env.WALK_SHOW);
    printWalkedMap(m, process.env.WALK_RAW ? new Set() : graph.visited(m.name), (t) =>
      t.needs === 'whirlpool' ? '@' : t.needs ? t.needs[0].toUpperCase() : t.c ? '#' : t.waterfall ? '=' : t.hop ? { n: '^', s: 'v', e: '>', w: '<' }[t.hop[0]]
        : t.swim ? '~' : t.ice ? '*' : t.land ? '"' : ' ');
    return;
  }
  const { cellRows, edgeRows } = factRows(family, graph);

  // The data set's place of each map: the place of a wild table that names the map, else the place other maps of
  // its landmark have, else the landmark's own name as a place of the wild tables.
  const factLines = fs.readFileSync(path.join(factsDir, 'gen2_encounters.csv'), 'utf8').split('\n').filter((l) => l && !l.startsWith('#')).slice(1);
  const places = new Set();
  const placeOfMap = new Map();
  for (const l of factLines) {
    const [, location, mapList] = l.split(',');
    const ps = location.split(/\s+/).filter(Boolean);
    ps.forEach((p) => places.add(p));
    if (ps.length === 1) for (const m of mapList.split(/\s+/).filter(Boolean)) placeOfMap.set(m, ps[0]);
  }
  const byLandmark = new Map();
  for (const [m, p] of placeOfMap) {
    if (!info.has(m)) continue;
    const l = info.get(m).landmark;
    byLandmark.set(l, byLandmark.has(l) && byLandmark.get(l) !== p ? null : p);
  }
  const mapRows = [];
  for (const m of maps) {
    const l = info.get(m.name).landmark;
    const bare = l.replace(/^LANDMARK_/, '').toLowerCase().replace(/_/g, '-');
    const guess = [bare, `johto-${bare}`, `kanto-${bare}`, `johto-sea-${bare}`, `kanto-sea-${bare}`].find((p) => places.has(p));
    const place = placeOfMap.get(m.name) || byLandmark.get(l) || guess;
    if (place) mapRows.push([family, m.name, place]);
  }

  const replace = (file, header, rows) => replaceFamilyRows(path.join(factsDir, file), header, family, rows, ['gs', 'c']);
  replace('gen2_walk_cells.csv', 'family,cell,map,kinds', cellRows.map((r) => [r.family, r.cell, r.map, r.kinds]));
  replace('gen2_walk_edges.csv', 'family,from,to,needs', edgeRows.map((r) => [r.family, r.from, r.to, r.needs]));
  replace('gen2_walk_maps.csv', 'family,map,place', mapRows);
  console.error(`${family} (${repo.commit()}): ${maps.length} maps, ${graph.cells.size} cells on ${cellRows.length} rows, ${edgeRows.length} edges, ${mapRows.length} maps with a place`);
}

main();
