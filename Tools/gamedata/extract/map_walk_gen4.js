#!/usr/bin/env node
'use strict';
// Writes the walk of Platinum's maps (lib/mapwalk.js) from pret/pokeplatinum: each header's map matrix
// (res/field/matrices/map_matrix_NNN.json: the land data of each 32x32 chunk and, for the overworld, the header of
// each chunk), each chunk's terrain attributes (res/field/maps/data/map_data_NNN.bin: a u16 a tile from offset 0x10,
// bit 15 collision, the low byte the tile behaviour of include/constants/field/map_tile_behaviors.h, whose surfable and
// encounter flags are src/map_tile_behavior.c's sTileBehaviorFlags), the warps and the Cut trees, Strength boulders
// and Rock Smash rocks of each header's events (res/field/events/*.json, positions in the matrix's tiles), condensed
// into cells and edges. A chunk is a map of the walk named <header>@<matrix>:<x>,<y>; the fact rows name the header
// alone, which facts/gen4_encounter_maps.csv ties to its wild table.
//
//   node map_walk_gen4.js <pokeplatinum checkout> <facts folder>
//
// The chunk heights (BDHC) are not read: a bridge is told by its behaviours (a bridge is entered from a
// BRIDGE_START tile); the headers whose walk this leaves in doubt are lib/walk-checks.js's WALK_GAPS_GEN4.
// WALK_SHOW=<header>@<matrix>:<x>,<y> draws that chunk with the tiles the walk stands on instead.
const path = require('path');
const { Repo, replaceFamilyRows } = require('./repo');
const { condense, factRows, printWalkedMap } = require('../lib/mapwalk');

const START = 'MAP_HEADER_TWINLEAF_TOWN';
const OBSTACLES = { OBJ_EVENT_GFX_CUT_TREE: 'cut', OBJ_EVENT_GFX_ROCK_SMASH: 'rock_smash', OBJ_EVENT_GFX_STRENGTH_BOULDER: 'strength' };

function behaviourTable(repo) {
  const names = [];
  const body = /enum TileBehavior\s*\{([\s\S]*?)\};/.exec(repo.read('include/constants/field/map_tile_behaviors.h'))[1];
  for (const m of body.matchAll(/^\s*(TILE_BEHAVIOR_\w+)(?:\s*=\s*(\d+))?\s*,/gm)) {
    if (m[2] !== undefined && Number(m[2]) !== names.length) throw new Error(`${m[1]}: an enum value out of order`);
    names.push(m[1]);
  }
  const flags = new Map();
  const table = /sTileBehaviorFlags\[\]\s*=\s*\{([\s\S]*?)\n\};/.exec(repo.read('src/map_tile_behavior.c'))[1];
  for (const m of table.matchAll(/\[(TILE_BEHAVIOR_\w+)\]\s*=\s*(TILE_BEHAVIOR_FLAG_\w+)/g)) flags.set(m[1], m[2]);
  return names.map((name) => {
    const f = flags.get(name) || 'TILE_BEHAVIOR_FLAG_NONE';
    return { name: name.replace(/^TILE_BEHAVIOR_/, ''), surfable: /SURFABLE/.test(f), encounter: /ENCOUNTER/.test(f) };
  });
}

const WALLS = {
  BLOCK_EASTWARD: 'e', BLOCK_WESTWARD: 'w', BLOCK_NORTHWARD: 'n', BLOCK_SOUTHWARD: 's', BLOCK_NORTH_AND_EAST: 'ne',
  BLOCK_NORTH_AND_WEST: 'nw', BLOCK_SOUTH_AND_EAST: 'se', BLOCK_SOUTH_AND_WEST: 'sw', BLOCK_NORTH_AND_SOUTH: 'ns',
  BLOCK_EAST_AND_WEST: 'ew',
};

// One chunk's tiles from its land data.
function chunkTiles(buf, behaviours) {
  const tiles = [];
  for (let i = 0; i < 1024; i++) {
    const raw = buf.readUInt16LE(0x10 + i * 2);
    const b = behaviours[raw & 0xff] || { name: 'MAX', surfable: false, encounter: false };
    const n = b.name;
    const t = { c: raw >> 15, e: 3, walls: WALLS[n] || '', jump: null, force: null };
    const jump = /^JUMP_(NORTH|SOUTH|EAST|WEST)(_TWICE)?$/.exec(n);
    if (jump) { t.jump = jump[1][0].toLowerCase(); if (jump[2]) t.far = 2; }
    const slide = /^SLIDE_(NORTH|SOUTH|EAST|WEST)WARD$/.exec(n);
    if (slide) t.force = slide[1][0].toLowerCase();
    if (n === 'ICE') t.ice = true;
    if (n === 'WATERFALL') Object.assign(t, { c: 0, waterfall: 'both' });
    if (/^ROCK_CLIMB_/.test(n)) Object.assign(t, { c: 0, needs: 'rock_climb' });
    if (n === 'BIKE_SLOPE_TOP' || n === 'BIKE_SLOPE_BOTTOM') t.slope = 'bicycle';
    if (n === 'MAX') t.c = 1;
    if (n === 'BRIDGE_START') t.bridgeStart = true;
    const bridge = /^(?:BIKE_)?BRIDGE(?:_[NSEW_]+)?(?:_OVER_(\w+))?$/.exec(n);
    if (bridge && n !== 'BRIDGE_START') {
      t.bridge = true;
      if (bridge[1] === 'WATER') Object.assign(t, { e: 1, swim: true, surf: true });
      if (bridge[1] === 'ENCS') t.land = true;
    } else if (b.surfable) {
      Object.assign(t, { e: 1, swim: true, surf: n !== 'WATERFALL', water: b.encounter });
    } else if (b.encounter) t.land = true;
    tiles.push(t);
  }
  return tiles;
}

// The headers of include/data/map_headers.h: { matrix, events, scripts, encounters } by header constant.
function headers(repo) {
  const out = new Map();
  const text = repo.read('include/data/map_headers.h');
  for (const m of text.matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([\s\S]*?)\n\s*\},/g)) {
    const field = (f) => (new RegExp(`\\.${f}\\s*=\\s*([\\w]+)`).exec(m[2]) || [])[1];
    out.set(m[1], { matrix: field('mapMatrixID'), events: field('eventsArchiveID'), scripts: field('scriptsArchiveID') });
  }
  return out;
}

function main() {
  const [root, factsDir] = process.argv.slice(2);
  if (!root || !factsDir) throw new Error('usage: map_walk_gen4.js <pokeplatinum checkout> <facts folder>');
  const repo = new Repo(root);
  const behaviours = behaviourTable(repo);
  const heads = headers(repo);
  const landFiles = repo.read('res/field/maps/data/map_data.order').split('\n').map((l) => l.trim()).filter(Boolean);
  const matrixNames = repo.read('res/field/matrices/map_matrices.order').split('\n').map((l) => l.trim()).filter(Boolean);
  const matrices = new Map();
  const matrix = (id) => {
    if (!matrices.has(id)) {
      if (!matrixNames.includes(id)) throw new Error(`${id}: no such matrix`);
      matrices.set(id, JSON.parse(repo.read(`res/field/matrices/${id}.json`)));
    }
    return matrices.get(id);
  };
  const landCache = new Map();
  const land = (name) => {
    const n = Number(/^MAP_(\d+)$/.exec(name)[1]);
    if (!landCache.has(n)) landCache.set(n, repo.readBuffer(`res/field/maps/data/${landFiles[n]}`));
    return landCache.get(n);
  };
  const eventsOf = new Map();
  for (const [h, info] of heads) {
    let ev = { warp_events: [], object_events: [] };
    if (info.events && info.events !== 'events_empty') {
      try { ev = JSON.parse(repo.read(`res/field/events/${info.events}.json`)); } catch (err) { /* none */ }
    }
    eventsOf.set(h, ev);
  }

  // The chunk maps: a matrix with a header grid is one world shared by its headers; another is each header's own.
  const maps = [];
  const byName = new Map();
  const chunkName = (h, cx, cy) => {
    const info = heads.get(h);
    const mx = matrix(info.matrix);
    const cell = (mx.maps[cy] || [])[cx];
    if (!cell || cell === 'MAP_NONE') return null;
    const owner = mx.headers && mx.headers.length ? mx.headers[cy][cx] : h;
    return `${owner}@${info.matrix.replace(/^map_matrix_0*/, '') || '0'}:${cx},${cy}`;
  };
  const built = new Set();
  for (const h of heads.keys()) {
    const info = heads.get(h);
    if (!info.matrix) continue;
    const mx = matrix(info.matrix);
    for (let cy = 0; cy < mx.maps.length; cy++) {
      for (let cx = 0; cx < mx.maps[cy].length; cx++) {
        const name = chunkName(h, cx, cy);
        if (!name || built.has(name)) continue;
        const owner = name.split('@')[0];
        built.add(name);
        const tiles = chunkTiles(land(mx.maps[cy][cx]), behaviours);
        const exits = {};
        for (const [d, dx, dy] of [['n', 0, -1], ['s', 0, 1], ['w', -1, 0], ['e', 1, 0]]) {
          const other = chunkName(h, cx + dx, cy + dy);
          if (other) exits[d] = [{ map: other, offset: 0 }];
        }
        const m = { name, width: 32, height: 32, tiles, warps: [], exits, header: owner };
        maps.push(m);
        byName.set(name, m);
      }
    }
  }
  // The obstacles of each header's objects, and its warps.
  const at = (h, x, z) => {
    const name = chunkName(h, x >> 5, z >> 5);
    return name && byName.has(name) ? [byName.get(name), x & 31, z & 31] : null;
  };
  for (const [h, ev] of eventsOf) {
    if (!heads.get(h).matrix) continue;
    for (const o of ev.object_events || []) {
      const needs = OBSTACLES[o.graphics_id];
      const p = needs && at(h, o.x, o.z);
      if (p) p[0].tiles[p[2] * 32 + p[1]] = { ...p[0].tiles[p[2] * 32 + p[1]], c: 0, needs };
    }
    for (const w of ev.warp_events || []) {
      const from = at(h, w.x, w.z);
      const dest = heads.has(w.dest_header_id) && (eventsOf.get(w.dest_header_id).warp_events || [])[w.dest_warp_id];
      const to = dest && at(w.dest_header_id, dest.x, dest.z);
      if (!from || !to) continue;
      from[0].warps.push({ x: from[1], y: from[2], elevation: 3, to: [to[0].name, to[1], to[2], 3] });
    }
  }
  // The ships of the scripts (TakeShipFrom...: the header and tile they land on), from the first warp of the
  // script's header, and back.
  for (const [h, info] of heads) {
    if (!info.scripts || !eventsOf.get(h).warp_events || !eventsOf.get(h).warp_events.length) continue;
    let text;
    try { text = repo.read(`res/field/scripts/${info.scripts}.s`); } catch (err) { continue; }
    for (const m of text.matchAll(/TakeShipFrom\w+\s+\w+,\s*(MAP_HEADER_\w+),\s*(\d+),\s*(\d+)/g)) {
      const w = eventsOf.get(h).warp_events[0];
      const from = at(h, w.x, w.z);
      const to = at(m[1], Number(m[2]), Number(m[3]));
      if (!from || !to) continue;
      from[0].links = (from[0].links || []).concat([{ from: [from[1], from[2]], to: [to[0].name, to[1], to[2], 3], needs: '' }]);
      to[0].links = (to[0].links || []).concat([{ from: [to[1], to[2]], to: [from[0].name, from[1], from[2], 3], needs: '' }]);
    }
  }
  const startWarp = eventsOf.get(START).warp_events[0];
  const start = at(START, startWarp.x, startWarp.z);
  const graph = condense(maps, [start[0].name, start[1], start[2], 3]);
  if (process.env.WALK_SHOW) {
    const m = byName.get(process.env.WALK_SHOW);
    printWalkedMap(m, graph.visited(m.name), (t) =>
      t.needs ? t.needs[0].toUpperCase() : t.bridge ? 'b' : t.bridgeStart ? 'B' : t.c ? '#' : t.waterfall ? '='
        : t.jump ? { n: '^', s: 'v', e: '>', w: '<' }[t.jump] : t.swim ? '~' : t.land ? '"' : ' ');
    return;
  }
  const { cellRows, edgeRows } = factRows('pt', graph);
  // The fact rows name a chunk's header alone.
  const cells = new Map();
  for (const r of cellRows) {
    const map = r.map.split('@')[0];
    const k = `${r.cell}|${map}`;
    if (!cells.has(k)) cells.set(k, { cell: r.cell, map, kinds: new Set() });
    String(r.kinds).split(' ').filter(Boolean).forEach((x) => cells.get(k).kinds.add(x));
  }
  const rows = [...cells.values()].sort((a, b) => a.cell - b.cell || a.map.localeCompare(b.map));
  const replace = (file, header, body) => replaceFamilyRows(path.join(factsDir, file), header, 'pt', body);
  replace('gen4_walk_cells.csv', 'family,cell,map,kinds', rows.map((r) => ['pt', r.cell, r.map.replace(/^MAP_HEADER_/, ''), [...r.kinds].sort().join(' ')]));
  replace('gen4_walk_edges.csv', 'family,from,to,needs', edgeRows.map((r) => [r.family, r.from, r.to, r.needs]));
  console.error(`pt (${repo.commit()}): ${maps.length} chunks, ${graph.cells.size} cells on ${rows.length} rows, ${edgeRows.length} edges`);
}

main();
