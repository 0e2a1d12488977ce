#!/usr/bin/env node
'use strict';
// Writes the walk of a Generation IV version's maps (lib/mapwalk.js): each header's map matrix (the land data of each
// 32x32 chunk and, for the overworld, the header of each chunk), each chunk's terrain attributes (a u16 a tile from
// offset 0x10 of its land data, bit 15 collision, the low byte the tile behaviour, whose surfable and encounter flags
// are the behaviour flag table), the warps and the Cut trees, Strength boulders and Rock Smash rocks of each header's
// events (positions in the matrix's tiles) and the ships of the scripts, condensed into cells and edges. A chunk is a
// map of the walk named <header>@<matrix>:<x>,<y>; the fact rows name the header alone, which
// facts/gen4_encounter_maps.csv ties to its wild table.
//
//   node map_walk_gen4.js <pokeplatinum checkout> <facts folder> [dp <pokediamond checkout>]
//
// Platinum (pret/pokeplatinum, read at 6b2e9a5b): matrices res/field/matrices/map_matrix_NNN.json, land data
// res/field/maps/data/map_data_NNN.bin (numbered by map_data.order), behaviours
// include/constants/field/map_tile_behaviors.h with src/map_tile_behavior.c's sTileBehaviorFlags, events
// res/field/events/*.json, ships the TakeShipFrom* macros of res/field/scripts. With `dp`, Diamond/Pearl
// (pret/pokediamond, read at cf51c282) instead, whose data are the built archives' members (files/fielddata/): see
// diamondPearl().
// The chunk heights (BDHC) are not read: a bridge is told by its behaviours (a bridge is entered from a
// BRIDGE_START tile); the headers whose walk this leaves in doubt are lib/walk-checks.js's WALK_GAPS_GEN4.
// WALK_SHOW=<header>@<matrix>:<x>,<y> draws that chunk with the tiles the walk stands on instead.
const path = require('path');
const { Repo, replaceFamilyRows } = require('./repo');
const { condense, factRows, printWalkedMap } = require('../lib/mapwalk');

const FAMILY_ORDER = ['dp', 'pt'];

// Platinum's behaviours: [{ name (TILE_BEHAVIOR_ less), flags (bit 0 surfable, bit 1 encounter) }] by number.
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
    return { name: name.replace(/^TILE_BEHAVIOR_/, ''), flags: (/SURFABLE/.test(f) ? 1 : 0) | (/ENCOUNTER/.test(f) ? 2 : 0) };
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
    const b = behaviours[raw & 0xff] || { name: 'MAX', flags: 0 };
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
    } else if (b.flags & 1) {
      Object.assign(t, { e: 1, swim: true, surf: n !== 'WATERFALL', water: (b.flags & 2) !== 0 });
    } else if (b.flags & 2) t.land = true;
    tiles.push(t);
  }
  return tiles;
}

const PT_OBSTACLES = { OBJ_EVENT_GFX_CUT_TREE: 'cut', OBJ_EVENT_GFX_ROCK_SMASH: 'rock_smash', OBJ_EVENT_GFX_STRENGTH_BOULDER: 'strength' };

// Platinum's maps as the walk reads them (the shape diamondPearl() returns too).
function platinum(repo) {
  const heads = new Map();
  for (const m of repo.read('include/data/map_headers.h').matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([\s\S]*?)\n\s*\},/g)) {
    const field = (f) => (new RegExp(`\\.${f}\\s*=\\s*([\\w]+)`).exec(m[2]) || [])[1];
    heads.set(m[1], { matrix: field('mapMatrixID'), events: field('eventsArchiveID'), scripts: field('scriptsArchiveID') });
  }
  const landFiles = repo.read('res/field/maps/data/map_data.order').split('\n').map((l) => l.trim()).filter(Boolean);
  const matrixNames = repo.read('res/field/matrices/map_matrices.order').split('\n').map((l) => l.trim()).filter(Boolean);
  const matrices = new Map();
  const matrix = (id) => {
    if (!matrices.has(id)) {
      if (!matrixNames.includes(id)) throw new Error(`${id}: no such matrix`);
      const mx = JSON.parse(repo.read(`res/field/matrices/${id}.json`));
      matrices.set(id, {
        label: id.replace(/^map_matrix_0*/, '') || '0',
        land: mx.maps.map((row) => row.map((cell) => (cell === 'MAP_NONE' ? null : Number(/^MAP_(\d+)$/.exec(cell)[1])))),
        headers: mx.headers && mx.headers.length ? mx.headers : null,
      });
    }
    return matrices.get(id);
  };
  // The event and script files, read at once.
  const files = (dir, ext, ids) => {
    const have = new Set(repo.list(dir));
    const wanted = [...new Set(ids)].filter((id) => id && have.has(`${dir}/${id}${ext}`));
    return new Map(repo.readBuffers(wanted.map((id) => `${dir}/${id}${ext}`)).map((b, i) => [wanted[i], b.toString('utf8')]));
  };
  const eventFiles = files('res/field/events', '.json', [...heads.values()].map((i) => i.events).filter((e) => e !== 'events_empty'));
  const scriptFiles = files('res/field/scripts', '.s', [...heads.values()].map((i) => i.scripts));
  const events = new Map();
  for (const [h, info] of heads) {
    let ev = { warp_events: [], object_events: [] };
    if (eventFiles.has(info.events)) ev = JSON.parse(eventFiles.get(info.events));
    events.set(h, {
      objects: (ev.object_events || []).map((o) => ({ needs: PT_OBSTACLES[o.graphics_id], x: o.x, z: o.z })),
      warps: (ev.warp_events || []).map((w) => ({ x: w.x, z: w.z, dest: w.dest_header_id, destWarp: w.dest_warp_id })),
    });
  }
  // The ships of the scripts (TakeShipFrom...: the header and tile they land on).
  const ships = [];
  for (const [h, info] of heads) {
    if (!scriptFiles.has(info.scripts)) continue;
    for (const m of scriptFiles.get(info.scripts).matchAll(/TakeShipFrom\w+\s+\w+,\s*(MAP_HEADER_\w+),\s*(\d+),\s*(\d+)/g)) {
      ships.push({ from: h, dest: m[1], x: Number(m[2]), z: Number(m[3]) });
    }
  }
  const landFile = (n) => `res/field/maps/data/${landFiles[n]}`;
  return {
    family: 'pt', commit: repo.commit(), start: 'MAP_HEADER_TWINLEAF_TOWN', prefix: /^MAP_HEADER_/,
    behaviours: behaviourTable(repo), headers: heads, matrix, events, ships,
    loadLand: (numbers) => new Map(repo.readBuffers(numbers.map(landFile)).map((b, i) => [numbers[i], b])),
  };
}

// The values of u8 behaviour 0-255 for which each thumb function of a Diamond/Pearl assembly file returns true:
// { name: Set }. The behaviour predicates of arm9/asm/unk_0205478C.s use a handful of instructions (compares and
// branches, a range test by add and shifts, a bit mask from a literal, the flag table), run here on every value;
// a function with any other instruction is left out.
function thumbPredicates(asm, tables) {
  const out = {};
  const literals = new Map([...asm.matchAll(/^(_\w+): \.word (0x[0-9A-Fa-f]+|\w+)/gm)].map((m) => [m[1], m[2]]));
  for (const f of asm.matchAll(/thumb_func_start (\w+)\n\w+:[^\n]*\n([\s\S]*?)(?=\n\s*thumb_func_start|$)/g)) {
    const lines = f[2].split('\n').map((l) => l.replace(/;.*$/, '').trim()).filter((l) => l && !/^\.|^nop$/.test(l));
    const labels = new Map();
    const code = [];
    for (const l of lines) {
      if (/^_\w+:\s*\.word/.test(l)) continue;
      const label = /^(_\w+):$/.exec(l);
      if (label) labels.set(label[1], code.length); else code.push(l.split(/[\s,]+/).filter(Boolean));
    }
    const run = (input) => {
      const r = { r0: input, r1: 0, r2: 0, r3: 0 };
      let z = false; let c = false;
      const val = (a) => (/^#/.test(a) ? Number(a.slice(1)) : r[a]);
      for (let pc = 0, steps = 0; pc < code.length && steps < 100; pc++, steps++) {
        const [op, a, b, d] = code[pc];
        const setNZ = (v) => { z = (v >>> 0) === 0; };
        if (op === 'cmp') { const x = r[a] >>> 0; const y = val(b) >>> 0; z = x === y; c = x >= y; }
        else if (op === 'tst') setNZ(r[a] & r[b]);
        else if (op === 'mov') r[a] = val(b);
        else if (op === 'add') r[a] = (d !== undefined ? r[b] + val(d) : r[a] + val(b)) >>> 0;
        else if (op === 'lsl') r[a] = (d !== undefined ? r[b] << val(d) : r[a] << r[b]) >>> 0;
        else if (op === 'lsr') r[a] = (d !== undefined ? r[b] >>> val(d) : r[a] >>> r[b]) >>> 0;
        else if (op === 'ldr') {
          const word = literals.get(b);
          if (word === undefined) return null;
          r[a] = /^0x/.test(word) ? Number(word) : word;
        } else if (op === 'ldrb') {
          const table = tables[r[/^\[(\w+)$/.exec(b)[1]]];
          if (!table) return null;
          r[a] = table[r[d.replace(']', '')]];
        } else if (['bne', 'beq', 'bhi', 'bls', 'b'].includes(op)) {
          const taken = { bne: !z, beq: z, bhi: c && !z, bls: !c || z, b: true }[op];
          if (taken) { if (!labels.has(a)) return null; pc = labels.get(a) - 1; }
        } else if (op === 'bx') return r.r0 !== 0;
        else return null;
      }
      return null;
    };
    const accepted = new Set();
    let known = true;
    for (let v = 0; v < 256 && known; v++) {
      const res = run(v);
      if (res === null) known = false; else if (res) accepted.add(v);
    }
    if (known) out[f[1]] = accepted;
  }
  return out;
}

// Diamond/Pearl's maps (pret/pokediamond cf51c282), the same engine's data as Platinum's, from the built archives' members:
// - the headers: arm9/src/map_header.c's table (struct MapHeader, include/map_header.h; a header's number is its
//   place in the table, the warps' and ships' destinations), its matrix, script and event members;
// - a matrix, files/fielddata/mapmatrix/map_matrix/narc_NNNN.bin, as arm9/src/map_matrix.c's
//   MapMatrix_MapMatrixData_Load reads it: width, height, a flag for the headers layer, a flag for the altitudes
//   layer, the name's length, the name, the headers (u16 a cell), the altitudes (u8 a cell), the land data (u16 a
//   cell, 0xFFFF none); without a headers layer every cell is the loading header's;
// - the land data, files/fielddata/land_data/land_data_release/narc_NNNN.bin (the matrix's number): four u32 section
//   sizes (terrain attributes 0x800, props, model, heights), then the 32x32 u16 attributes, as Platinum's map_data
//   files (src/overlay005/land_data.c, pret/pokeplatinum);
// - the events, files/fielddata/eventdata/zone_event_release/narc_NNNN.bin: a u32 count and the records of the
//   background events (20 bytes), the objects (32: struct ObjectEvent of include/map_object.h, the sprite at offset 2,
//   x and z at 24 and 26), the warps (12: x, z, the header's number, the warp's number there, 4 unused) and the
//   coordinate events (16), Platinum's BgEvent, ObjectEvent, WarpEvent and CoordEvent (include/map_header_data.h);
//   the field-move objects are SPRITE_ROCK (Strength), SPRITE_BREAKROCK (Rock Smash) and SPRITE_TREE (Cut) of
//   include/constants/sprites.h;
// - the tile behaviours: the flag table UNK_020F5C14 of arm9/asm/unk_0205478C.s (bit 0 surfable, bit 1 encounter)
//   and its predicate functions, named by Platinum's enum: every Platinum predicate over a behaviour the walk reads
//   must have a Diamond/Pearl twin that accepts the same values, and no land data may use a behaviour of a Platinum
//   predicate without one (Diamond/Pearl have no two-tile ledges);
// - the ships: the ShipAnimation commands (0x023D: two bytes, the header's number, x, z; arm9/src/scrcmd.c) of
//   the compiled scripts, files/fielddata/script/scr_seq_release/narc_NNNN.bin, found by their bytes as
//   place_links.js finds them.
function diamondPearl(repo, ptRepo) {
  // The members of an archive's folder by number (narc_NNNN.bin), read at once.
  const members = (folder, ids) => {
    const list = [...new Set(ids)];
    const bufs = repo.readBuffers(list.map((id) => `files/fielddata/${folder}/narc_${String(id).padStart(4, '0')}.bin`));
    return new Map(list.map((id, i) => [id, bufs[i]]));
  };
  const text = repo.read('arm9/src/map_header.c');
  const heads = new Map();
  const byNumber = [];
  for (const line of text.split('\n')) {
    const m = /^\s*\{([^{}]*)\},?\s*\/\/\s*(MAP_\w+)\s*$/.exec(line);
    if (!m) continue;
    const member = (archive) => { const n = new RegExp(`NARC_${archive}_narc_(\\d+)_bin`).exec(m[1]); return n ? n[1] : null; };
    const scripts = [...m[1].matchAll(/NARC_scr_seq_release_narc_(\d+)_bin/g)].map((x) => x[1]);
    heads.set(m[2], { matrix: member('map_matrix'), events: member('zone_event_release'), scripts: scripts[0] || null });
    byNumber.push(m[2]);
  }
  if (byNumber.length !== (text.match(/\/\/\s*MAP_\w+\s*$/gm) || []).length) throw new Error('map_header.c: a header was not read');

  // The behaviours, checked against Platinum's.
  const pt = behaviourTable(ptRepo);
  const asm = repo.read('arm9/asm/unk_0205478C.s');
  const flagTable = /^UNK_020F5C14:[^\n]*\n((?:\s*\.byte[^\n]*\n)+)/m.exec(asm);
  const flags = [...flagTable[1].matchAll(/0x([0-9A-Fa-f]{2})/g)].map((x) => parseInt(x[1], 16));
  if (flags.length !== 256) throw new Error('unk_0205478C.s: the flag table is not 256 bytes');
  const ptPredicates = new Map();
  const ptNumber = new Map(pt.map((b, i) => [`TILE_BEHAVIOR_${b.name}`, i]));
  for (const f of ptRepo.read('src/map_tile_behavior.c').matchAll(/BOOL (TileBehavior_\w+)\(u8 behavior\)\s*\{([\s\S]*?)\n\}/g)) {
    if (/sTileBehaviorFlags/.test(f[2])) continue;
    ptPredicates.set(f[1], new Set([...f[2].matchAll(/\bTILE_BEHAVIOR_(?!FLAG_)\w+/g)].map((x) => ptNumber.get(x[0]))));
  }
  const dpPredicates = Object.values(thumbPredicates(asm, { UNK_020F5C14: flags }));
  const same = (a, b) => a.size === b.size && [...a].every((v) => b.has(v));
  const read = /Jump|Slide|Ice|Waterfall|RockClimb|BikeSlope|BlocksMovement|Bridge/;
  const missing = new Set();
  for (const [name, values] of ptPredicates) {
    if (!read.test(name) || dpPredicates.some((d) => same(d, values))) continue;
    values.forEach((v) => missing.add(v));
  }
  const behaviours = pt.map((b, i) => {
    if (i < 256 && flags[i] !== b.flags) {
      throw new Error(`behaviour ${b.name}: Diamond/Pearl's flags ${flags[i]}, Platinum's ${b.flags}`);
    }
    return missing.has(i) ? { name: `DP_UNKNOWN_${i}`, flags: b.flags } : b;
  });

  const matrices = new Map();
  const matrixBufs = members('mapmatrix/map_matrix', [...heads.values()].map((h) => h.matrix).filter(Boolean));
  const matrix = (id) => {
    if (!matrices.has(id)) {
      const buf = matrixBufs.get(id);
      const [width, height, hasHeaders, hasAltitudes, nameLength] = buf;
      const headersAt = 5 + nameLength;
      const landAt = headersAt + (hasHeaders ? 2 * width * height : 0) + (hasAltitudes ? width * height : 0);
      if (buf.length !== landAt + 2 * width * height) throw new Error(`matrix ${id}: unexpected length`);
      const grid = (f) => Array.from({ length: height }, (_, z) => Array.from({ length: width }, (__, x) => f(z * width + x)));
      matrices.set(id, {
        label: String(Number(id)),
        land: grid((i) => (buf.readUInt16LE(landAt + 2 * i) === 0xffff ? null : buf.readUInt16LE(landAt + 2 * i))),
        headers: hasHeaders ? grid((i) => byNumber[buf.readUInt16LE(headersAt + 2 * i)]) : null,
      });
    }
    return matrices.get(id);
  };

  const SPRITES = { 84: 'strength', 85: 'rock_smash', 86: 'cut' };
  const eventBufs = members('eventdata/zone_event_release', [...heads.values()].map((h) => h.events).filter(Boolean));
  const events = new Map();
  for (const [h, info] of heads) {
    const buf = eventBufs.get(info.events);
    let at = 0;
    const records = (size, read) => {
      const n = buf.readUInt32LE(at);
      at += 4;
      const out = [];
      for (let i = 0; i < n; i++, at += size) out.push(read(at));
      return out;
    };
    records(20, () => null);
    const u16 = (o) => buf.readUInt16LE(o);
    const objects = records(32, (o) => ({ needs: SPRITES[u16(o + 2)], x: u16(o + 24), z: u16(o + 26) }));
    const warps = records(12, (o) => ({ x: u16(o), z: u16(o + 2), dest: byNumber[u16(o + 4)], destWarp: u16(o + 6) }));
    records(16, () => null);
    if (at !== buf.length) throw new Error(`${h}: the event file does not end after its coordinate events`);
    events.set(h, { objects, warps });
  }

  // The ships: a ShipAnimation's bytes, with a real header and a tile within that header's matrix.
  const ships = [];
  const scriptBufs = members('script/scr_seq_release', [...heads.values()].map((h) => h.scripts).filter(Boolean));
  for (const [h, info] of heads) {
    const s = scriptBufs.get(info.scripts);
    if (!s) continue;
    for (let i = 0; i + 10 <= s.length; i++) {
      if (s.readUInt16LE(i) !== 0x023d || s[i + 2] > 3 || s[i + 3] > 3) continue;
      const dest = byNumber[s.readUInt16LE(i + 4)];
      const x = s.readUInt16LE(i + 6); const z = s.readUInt16LE(i + 8);
      const mx = dest && heads.get(dest).matrix && matrix(heads.get(dest).matrix);
      if (!mx || !((mx.land[z >> 5] || [])[x >> 5] !== undefined && (mx.land[z >> 5] || [])[x >> 5] !== null)) continue;
      if (mx.headers && mx.headers[z >> 5][x >> 5] !== dest) continue;
      ships.push({ from: h, dest, x, z });
    }
  }
  return {
    family: 'dp', commit: repo.commit(), start: 'MAP_TWINLEAF', prefix: /^MAP_/,
    behaviours, headers: heads, matrix, events, ships,
    loadLand: (numbers) => {
      const land = members('land_data/land_data_release', numbers);
      for (const [n, b] of land) {
        if (b.readUInt32LE(0) !== 0x800) throw new Error(`land data ${n}: the terrain attributes are not 0x800 bytes`);
        for (let i = 0; i < 1024; i++) {
          const behaviour = b.readUInt16LE(0x10 + 2 * i) & 0xff;
          if (missing.has(behaviour)) throw new Error(`land data ${n}: behaviour ${behaviour}, which Diamond/Pearl's code does not test`);
        }
      }
      return land;
    },
  };
}

// The walk of one version's maps, written as its family's rows.
function walk(src, factsDir) {
  const { headers: heads, matrix, events } = src;
  // The chunk maps: a matrix with a header grid is one world shared by its headers; another is each header's own.
  const chunkName = (h, cx, cy) => {
    const info = heads.get(h);
    const mx = matrix(info.matrix);
    const cell = (mx.land[cy] || [])[cx];
    if (cell === undefined || cell === null) return null;
    const owner = mx.headers ? mx.headers[cy][cx] : h;
    return `${owner}@${mx.label}:${cx},${cy}`;
  };
  const chunks = [];
  const built = new Set();
  for (const h of heads.keys()) {
    const info = heads.get(h);
    if (!info.matrix) continue;
    const mx = matrix(info.matrix);
    for (let cy = 0; cy < mx.land.length; cy++) {
      for (let cx = 0; cx < mx.land[cy].length; cx++) {
        const name = chunkName(h, cx, cy);
        if (!name || built.has(name)) continue;
        built.add(name);
        chunks.push({ h, cx, cy, name, land: mx.land[cy][cx] });
      }
    }
  }
  const land = src.loadLand([...new Set(chunks.map((c) => c.land))].sort((a, b) => a - b));
  const maps = [];
  const byName = new Map();
  for (const { h, cx, cy, name } of chunks) {
    const tiles = chunkTiles(land.get(matrix(heads.get(h).matrix).land[cy][cx]), src.behaviours);
    const exits = {};
    for (const [d, dx, dy] of [['n', 0, -1], ['s', 0, 1], ['w', -1, 0], ['e', 1, 0]]) {
      const other = chunkName(h, cx + dx, cy + dy);
      if (other) exits[d] = [{ map: other, offset: 0 }];
    }
    const m = { name, width: 32, height: 32, tiles, warps: [], exits, header: name.split('@')[0] };
    maps.push(m);
    byName.set(name, m);
  }
  // The obstacles of each header's objects, and its warps.
  const at = (h, x, z) => {
    const name = chunkName(h, x >> 5, z >> 5);
    return name && byName.has(name) ? [byName.get(name), x & 31, z & 31] : null;
  };
  for (const [h, ev] of events) {
    if (!heads.get(h).matrix) continue;
    for (const o of ev.objects) {
      const p = o.needs && at(h, o.x, o.z);
      if (p) p[0].tiles[p[2] * 32 + p[1]] = { ...p[0].tiles[p[2] * 32 + p[1]], c: 0, needs: o.needs };
    }
    for (const w of ev.warps) {
      const from = at(h, w.x, w.z);
      const dest = heads.has(w.dest) && events.get(w.dest).warps[w.destWarp];
      const to = dest && at(w.dest, dest.x, dest.z);
      if (!from || !to) continue;
      from[0].warps.push({ x: from[1], y: from[2], elevation: 3, to: [to[0].name, to[1], to[2], 3] });
    }
  }
  // A ship sails from the first warp of its script's header, and back.
  for (const s of src.ships) {
    const w = events.get(s.from).warps[0];
    const from = w && at(s.from, w.x, w.z);
    const to = at(s.dest, s.x, s.z);
    if (!from || !to) continue;
    from[0].links = (from[0].links || []).concat([{ from: [from[1], from[2]], to: [to[0].name, to[1], to[2], 3], needs: '' }]);
    to[0].links = (to[0].links || []).concat([{ from: [to[1], to[2]], to: [from[0].name, from[1], from[2], 3], needs: '' }]);
  }
  const startWarp = events.get(src.start).warps[0];
  const start = at(src.start, startWarp.x, startWarp.z);
  const graph = condense(maps, [start[0].name, start[1], start[2], 3]);
  if (process.env.WALK_SHOW) {
    const m = byName.get(process.env.WALK_SHOW);
    printWalkedMap(m, graph.visited(m.name), (t) =>
      t.needs ? t.needs[0].toUpperCase() : t.bridge ? 'b' : t.bridgeStart ? 'B' : t.c ? '#' : t.waterfall ? '='
        : t.jump ? { n: '^', s: 'v', e: '>', w: '<' }[t.jump] : t.swim ? '~' : t.land ? '"' : ' ');
    return;
  }
  const { cellRows, edgeRows } = factRows(src.family, graph);
  // The fact rows name a chunk's header alone.
  const cells = new Map();
  for (const r of cellRows) {
    const map = r.map.split('@')[0];
    const k = `${r.cell}|${map}`;
    if (!cells.has(k)) cells.set(k, { cell: r.cell, map, kinds: new Set() });
    String(r.kinds).split(' ').filter(Boolean).forEach((x) => cells.get(k).kinds.add(x));
  }
  const rows = [...cells.values()].sort((a, b) => a.cell - b.cell || a.map.localeCompare(b.map));
  const replace = (file, header, body) => replaceFamilyRows(path.join(factsDir, file), header, src.family, body, FAMILY_ORDER);
  replace('gen4_walk_cells.csv', 'family,cell,map,kinds', rows.map((r) => [src.family, r.cell, r.map.replace(src.prefix, ''), [...r.kinds].sort().join(' ')]));
  replace('gen4_walk_edges.csv', 'family,from,to,needs', edgeRows.map((r) => [r.family, r.from, r.to, r.needs]));
  console.error(`${src.family} (${src.commit}): ${maps.length} chunks, ${graph.cells.size} cells on ${rows.length} rows, ${edgeRows.length} edges`);
}

function main() {
  const [root, factsDir, family, dpRoot] = process.argv.slice(2);
  if (!root || !factsDir || (family && (family !== 'dp' || !dpRoot))) {
    throw new Error('usage: map_walk_gen4.js <pokeplatinum checkout> <facts folder> [dp <pokediamond checkout>]');
  }
  const ptRepo = new Repo(root);
  walk(family ? diamondPearl(new Repo(dpRoot), ptRepo) : platinum(ptRepo), factsDir);
}

main();
