#!/usr/bin/env node
'use strict';
// Prints which places of a game lead into which: two places are linked when a map of one joins a map of the other
// by a map connection (walking off the edge), a warp (a door, a stair, a cave mouth) or a warp command of a map's
// script (a ship, a ferry, a lift the script moves the player with). A map's place is the game's own:
//   rby   pret/pokered, pret/pokeyellow: a town or route map is its own place (constants/map_constants.asm up to
//         FIRST_INDOOR_MAP); an indoor map takes the name of its indoor group (the `end_indoor_group` that closes
//         its run of constants, less the _2/_3 of a group that goes on with an earlier one); connections in data/maps/headers, warps in
//         data/maps/objects (LAST_MAP, the way back out, is the reverse of the warp that led in)
//   gsc   pret/pokegold, pret/pokecrystal: the LANDMARK_ of each map in data/maps/maps.asm; connections in
//         data/maps/attributes.asm, warps and script warps in maps/*.asm; a gate house joins its two sides
//   gen3  pret/pokeruby, pret/pokeemerald, pret/pokefirered: the region_map_section of each data/maps/*/map.json,
//         with its connections (dive and emerge among them) and warp_events; script warps and fixed dive warps
//         (setdivewarp) in data/maps/*/scripts.inc, Mr. Briney's boat (the script hides the player on its map and
//         shows them on the other), the cable car (src/field_specials.c) and the Seagallop ferry (src/seagallop.c)
//   dp, pt, hgss  pret/pokediamond, pret/pokeplatinum, pret/pokeheartgold: the map section of each map header
//         (map_sections_gen4.js); two maps whose cells sit side by side in a matrix that names a header per cell (the
//         outdoor world, the Great Marsh, the Safari Zone) join by walking; warps in each header's event file; the
//         warps, boat and train commands of each header's script file
// Maps with no place of their own (LANDMARK_SPECIAL, MAPSEC_NONE, the dynamic ones, the Mystery Zone) join nothing.
//
//   node place_links.js <checkout> <rby|gsc|gen3|dp|pt|hgss> <versions token>
// prints versions,place,place2,how,map,map2 (each pair of places once, the first map pair that joins them).
const { Repo, csvField } = require('./repo');
const { mapHeaders } = require('./map_sections_gen4');

// The debug build's extra warps are no part of the game.
const noDebug = (text) => text.replace(/^IF DEF\(_DEBUG\)[\s\S]*?^ENDC/gm, '');

function rby(repo) {
  const constants = repo.read('constants/map_constants.asm').split('\n');
  const place = new Map();
  let outdoor = true;
  let run = [];
  const groups = new Set();
  for (const line of constants) {
    const m = /^\s*map_const\s+(\w+)/.exec(line);
    if (m) { if (outdoor) place.set(m[1], m[1]); else run.push(m[1]); continue; }
    if (/FIRST_INDOOR_MAP/.test(line) && /DEF/.test(line)) { outdoor = false; run = []; continue; }
    const g = /^\s*end_indoor_group\s+(\w+)/.exec(line);
    if (g) {
      // CERULEAN_CITY_2 and ROUTE_12_3 continue an earlier group of the same place.
      const base = g[1].replace(/_[23]$/, '');
      const name = groups.has(base) ? base : g[1];
      groups.add(name);
      for (const map of run) place.set(map, name);
      run = [];
    }
  }
  const edges = [];
  for (const file of repo.list('data/maps/headers')) {
    const text = repo.read(file);
    const head = /map_header\s+\w+,\s*(\w+)/.exec(text);
    if (!head) continue;
    for (const c of text.matchAll(/connection\s+\w+,\s*\w+,\s*(\w+)/g)) edges.push([head[1], c[1], 'connection']);
  }
  const objectsOf = new Map();
  for (const file of repo.list('data/maps/headers')) {
    const head = /map_header\s+(\w+),\s*(\w+)/.exec(repo.read(file));
    if (head) objectsOf.set(`data/maps/objects/${head[1]}.asm`, head[2]);
  }
  for (const [file, map] of objectsOf) {
    let text = '';
    try { text = noDebug(repo.read(file)); } catch (e) { continue; }
    for (const w of text.matchAll(/warp_event\s+\d+,\s*\d+,\s*(\w+)/g)) if (w[1] !== 'LAST_MAP') edges.push([map, w[1], 'warp']);
  }
  return { place, edges };
}

function gsc(repo) {
  const camel = new Map();
  const edges = [];
  let current = null;
  for (const line of repo.read('data/maps/attributes.asm').split('\n')) {
    const a = /map_attributes\s+(\w+),\s*(\w+)/.exec(line);
    if (a) { camel.set(a[1], a[2]); current = a[2]; continue; }
    const c = /connection\s+\w+,\s*\w+,\s*(\w+)/.exec(line);
    if (c && current) edges.push([current, c[1], 'connection']);
  }
  const place = new Map();
  const gates = new Set();
  for (const m of repo.read('data/maps/maps.asm').matchAll(/^\s*map\s+(\w+),\s*\w+,\s*(\w+),\s*LANDMARK_(\w+)/gm)) {
    const map = camel.get(m[1]);
    if (map && m[3] !== 'SPECIAL') place.set(map, m[3]);
    if (map && m[2] === 'GATE') gates.add(map);
  }
  for (const [name, map] of camel) {
    let text = '';
    try { text = noDebug(repo.read(`maps/${name}.asm`)); } catch (e) { continue; }
    for (const w of text.matchAll(/warp_event\s+\d+,\s*\d+,\s*(\w+)/g)) edges.push([map, w[1], 'warp']);
    for (const w of text.matchAll(/^\s*warp(?:facing\s+\w+,)?\s+(\w+),\s*\d+,\s*\d+/gm)) edges.push([map, w[1], 'script']);
  }
  // A gate house (environment GATE) carries the landmark of one side only: the places on its two sides are joined
  // through it.
  for (const gate of gates) {
    const sides = [...new Set(edges.filter((e) => e[0] === gate || e[1] === gate).map((e) => (e[0] === gate ? e[1] : e[0])))];
    for (const a of sides) for (const b of sides) if (a < b) edges.push([a, b, 'gate']);
  }
  return { place, edges };
}

function gen3(repo) {
  const place = new Map();
  const edges = [];
  const scriptOf = new Map();
  for (const file of repo.list('data/maps').filter((f) => f.endsWith('/map.json'))) {
    const m = JSON.parse(repo.read(file));
    const section = m.region_map_section || '';
    if (section && section !== 'MAPSEC_NONE' && section !== 'MAPSEC_DYNAMIC') place.set(m.id, section.replace(/^MAPSEC_/, ''));
    for (const c of m.connections || []) edges.push([m.id, c.map, 'connection']);
    for (const w of m.warp_events || []) if (/^MAP_/.test(w.dest_map) && w.dest_map !== 'MAP_DYNAMIC') edges.push([m.id, w.dest_map, 'warp']);
    scriptOf.set(file.replace(/map\.json$/, 'scripts.inc'), m.id);
  }
  for (const [file, map] of scriptOf) {
    let text = '';
    try { text = repo.read(file); } catch (e) { continue; }
    for (const w of text.matchAll(/^\s*(?:warp\w*|setdivewarp)\s+(MAP_\w+)/gm)) edges.push([map, w[1], 'script']);
    // A boat trip the script plays out by hiding the player on its own map and showing them on the map the boat
    // sails to (Mr. Briney's). Emerald's Mirage Tower scene hides and shows the player at a stand-in map.
    const player = (command, at) =>
      new RegExp(`^\\s*${command}objectat\\s+(?:LOCALID_PLAYER|OBJ_EVENT_ID_PLAYER),\\s*${at}\\b`, 'gm');
    if (!player('hide', map).test(text)) continue;
    for (const w of text.matchAll(player('show', '(MAP_\\w+)'))) edges.push([map, w[1], 'script']);
  }
  // Travel the game's code does: the cable car's two stations (CableCarWarp in src/field_specials.c) and the
  // Seagallop ferry's ports, each reachable from every other (the SEAGALLOP_ port table of src/seagallop.c).
  const joinAll = (maps, how) => { for (const a of maps) for (const b of maps) if (a < b) edges.push([a, b, how]); };
  const specials = (() => { try { return repo.read('src/field_specials.c'); } catch (e) { return ''; } })();
  const cable = /void CableCarWarp\(void\)\s*\{([\s\S]*?)\n\}/.exec(specials);
  // MAP_GROUP(MAP_ROUTE112_CABLE_CAR_STATION) in pokeruby, MAP_GROUP(ROUTE112_CABLE_CAR_STATION) in pokeemerald.
  if (cable) joinAll([...new Set([...cable[1].matchAll(/MAP_GROUP\((?:MAP_)?(\w+)\)/g)].map((m) => `MAP_${m[1]}`))], 'cable car');
  const ferry = (() => { try { return repo.read('src/seagallop.c'); } catch (e) { return ''; } })();
  joinAll([...new Set([...ferry.matchAll(/\[SEAGALLOP_\w+\]\s*=\s*\{\s*MAP\((MAP_\w+)\)/g)].map((m) => m[1]))], 'ferry');
  return { place, edges };
}

// Generation IV. Each map header's matrix and script file, read from the header table map_sections_gen4.js reads:
// { map: { matrix, scripts } }.
function headerFiles(repo, kind) {
  const out = new Map();
  if (kind === 'dp') {
    for (const line of repo.read('arm9/src/map_header.c').split('\n')) {
      const m = /^\s*\{([^{}]*)\},?\s*\/\/\s*(MAP_\w+)/.exec(line);
      if (!m) continue;
      const f = m[1].split(',').map((x) => x.trim());
      const matrix = /narc_(\d+)_bin/.exec(f[2]);
      const scripts = /narc_(\d+)_bin/.exec(f[3]);
      out.set(m[2], { matrix: matrix && `files/fielddata/mapmatrix/map_matrix/narc_${matrix[1]}.bin`,
        scripts: scripts && `files/fielddata/script/scr_seq_release/narc_${scripts[1]}.bin` });
    }
  } else if (kind === 'pt') {
    for (const h of repo.read('include/data/map_headers.h').matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
      const matrix = /\.mapMatrixID\s*=\s*(\w+)/.exec(h[2]);
      const scripts = /\.scriptsArchiveID\s*=\s*(\w+)/.exec(h[2]);
      out.set(h[1], { matrix: matrix && `res/field/matrices/${matrix[1]}.json`, scripts: scripts && `res/field/scripts/${scripts[1]}.s` });
    }
  } else {
    for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
      const matrix = /\.matrixId\s*=\s*NARC_map_matrix_(\w+)_bin/.exec(h[2]);
      const scripts = /\.scriptsBank\s*=\s*NARC_scr_seq_(\w+)_bin/.exec(h[2]);
      out.set(h[1], { matrix: matrix && `files/fielddata/mapmatrix/map_matrix/${matrix[1]}.bin`,
        scripts: scripts && `files/fielddata/script/scr_seq/${scripts[1]}.s` });
    }
  }
  return out;
}

// The header of every cell of a matrix that names one per cell (the outdoor world, the Great Marsh, the Safari Zone),
// as rows of map constants; cells without land are left undefined. Binary matrices (Diamond/Pearl, HeartGold/
// SoulSilver): width, height, a flag for the headers section, a flag for the altitudes section, the name's length,
// the name, the headers (16 bits a cell), the altitudes (8 bits a cell), the land data (16 bits a cell, 0xFFFF none).
// Platinum's are JSON: headers[z][x], maps[z][x] (MAP_NONE none).
function matrixCells(repo, file, byNumber) {
  if (file.endsWith('.json')) {
    const m = JSON.parse(repo.read(file));
    if (!m.headers || !m.headers.length) return null;
    return m.headers.map((row, z) => row.map((h, x) => (m.maps[z][x] === 'MAP_NONE' ? undefined : h)));
  }
  const buf = repo.readBuffer(file);
  const [width, height, hasHeaders, hasAltitudes] = [buf[0], buf[1], buf[2], buf[3]];
  if (!hasHeaders) return null;
  const headersAt = 5 + buf[4];
  const landAt = headersAt + 2 * width * height + (hasAltitudes ? width * height : 0);
  if (buf.length !== landAt + 2 * width * height) throw new Error(`${file}: unexpected length`);
  const rows = [];
  for (let z = 0; z < height; z++) {
    rows.push([]);
    for (let x = 0; x < width; x++) {
      const i = z * width + x;
      rows[z].push(buf.readUInt16LE(landAt + 2 * i) === 0xffff ? undefined : byNumber.get(buf.readUInt16LE(headersAt + 2 * i)));
    }
  }
  return rows;
}

// The warps of a map's event file: [{ x, z, dest }], dest a map constant.
function warpsOf(repo, kind, events, byNumber) {
  if (kind === 'pt') {
    return (JSON.parse(repo.read(`res/field/events/${events}.json`)).warp_events || [])
      .map((w) => ({ x: Number(w.x), z: Number(w.z), dest: w.dest_header_id }));
  }
  if (kind === 'hgss') {
    return (JSON.parse(repo.read(`files/fielddata/eventdata/zone_event/${events}.json`)).warps || [])
      .map((w) => ({ x: Number(w.x), z: Number(w.z), dest: w.header }));
  }
  // Diamond/Pearl's compiled event file: the background events (20 bytes each), the objects (32), the warps (12:
  // x, z, the header's number, the warp's number there, 4 unused bytes) and the coordinate events (16), each run
  // after a 32-bit count.
  const buf = repo.readBuffer(`files/fielddata/eventdata/zone_event_release/${events}.bin`);
  let at = 0;
  const skip = (size) => { const n = buf.readUInt32LE(at); at += 4 + n * size; };
  skip(20);
  skip(32);
  const warps = [];
  const count = buf.readUInt32LE(at);
  at += 4;
  for (let i = 0; i < count; i++, at += 12) {
    warps.push({ x: buf.readUInt16LE(at), z: buf.readUInt16LE(at + 2), dest: byNumber.get(buf.readUInt16LE(at + 4)) });
  }
  skip(16);
  if (at !== buf.length) throw new Error(`${events}: the event file does not end after its coordinate events`);
  return warps;
}

// The maps a script file sends the player to; none when the script puts the player back on `own`, its own map, at
// a place held in variables (a scene that shows other maps and returns). Read: Warp and the boat commands
// (Platinum's TakeShipFrom/To macros, PlayBoatCutscene) naming a map constant; HeartGold/SoulSilver's
// Magnet Train and S.S. Aqua boarding scenes (commands 722 and 723, whose third argument is the number of the map
// they end on: ScrCmd_722, ScrCmd_723 in src/scrcmd_c.c). Diamond/Pearl's scripts are compiled: a Warp (command
// 0x00BE: map, an unused 0, x, z, facing) and a ShipAnimation (0x023D: two bytes, map, x, z; arm9/src/scrcmd.c) are
// found by their bytes, a real header's number, the unused 0, a facing of 0-3 and a tile of the map standing in for
// the command boundaries the file does not mark.
function scriptWarps(repo, kind, file, own, byNumber, macros, fits) {
  let text;
  try { text = kind === 'dp' ? repo.readBuffer(file) : repo.read(file); } catch (e) { return []; }
  const held = (v) => (typeof v === 'number' ? v >= 0x4000 : /^VAR_/.test(v));
  const out = [];
  const add = (dest, x, z) => {
    if (dest === own && (held(x) || held(z))) out.back = true;
    else out.push(dest);
  };
  if (kind === 'dp') {
    const u16 = (i) => text.readUInt16LE(i);
    for (let i = 0; i + 12 <= text.length; i++) {
      if (u16(i) === 0x00be && u16(i + 4) === 0 && u16(i + 10) <= 3 && byNumber.has(u16(i + 2))) {
        const dest = byNumber.get(u16(i + 2));
        if (held(u16(i + 6)) || held(u16(i + 8)) || fits(dest, u16(i + 6), u16(i + 8))) add(dest, u16(i + 6), u16(i + 8));
      } else if (u16(i) === 0x023d && text[i + 2] <= 3 && text[i + 3] <= 3 && byNumber.has(u16(i + 4))) {
        const dest = byNumber.get(u16(i + 4));
        if (fits(dest, u16(i + 6), u16(i + 8))) add(dest, u16(i + 6), u16(i + 8));
      }
    }
  } else {
    const arg = (a) => (/^\d+$/.test(a) ? Number(a) : a);
    for (const m of text.matchAll(/^\s*(Warp|PlayBoatCutscene|TakeShip\w*|ScrCmd_72[23])\b([^\n]*)/gm)) {
      const args = m[2].split(',').map((a) => a.trim()).filter(Boolean).map(arg);
      if (/^ScrCmd/.test(m[1])) { if (byNumber.has(args[2])) add(byNumber.get(args[2]), args[3], args[4]); continue; }
      const at = args.findIndex((a) => /^MAP_/.test(a));
      if (at >= 0) add(args[at], args[at + (m[1] === 'Warp' && kind === 'hgss' ? 2 : 1)], args[at + (m[1] === 'Warp' && kind === 'hgss' ? 3 : 2)]);
      else if (macros.has(m[1])) out.push(macros.get(m[1]));
    }
  }
  return out.back ? [] : out;
}

// The script macros that carry the player to a map they name themselves (Platinum's TakeShipToCanalave, ...).
function fixedMacros(repo, kind) {
  const out = new Map();
  if (kind !== 'pt') return out;
  for (const m of repo.read('asm/macros/scrcmd.inc').matchAll(/^\s*\.macro\s+(\w+)\s*\n([\s\S]*?)^\s*\.endm/gm)) {
    const named = /^\s*(?:Warp|PlayBoatCutscene)\b[^\n]*\b(MAP_HEADER_\w+)/m.exec(m[2]);
    if (named) out.set(m[1], named[1]);
  }
  return out;
}

// A Generation IV section as a place: Diamond/Pearl's and HeartGold/SoulSilver's MAPSEC less its prefix,
// Platinum's location-name text ID in the same spelling (LocationNames_Text_MtCoronet: MT_CORONET).
const gen4Place = (section) => section.replace(/^MAPSEC_/, '').replace(/^LocationNames_Text_/, '')
  .replace(/([a-z])([A-Z0-9])/g, '$1_$2').replace(/([0-9])([A-Z])/g, '$1_$2').toUpperCase();

function gen4(kind) {
  return (repo) => {
    const headers = mapHeaders(repo, kind);
    const files = headerFiles(repo, kind);
    const place = new Map();
    const byNumber = new Map();
    for (const h of headers) {
      if (!files.has(h.map)) throw new Error(`${h.map}: no matrix or script file read`);
      if (h.section !== 'MAPSEC_MYSTERY_ZONE' && h.section !== 'LocationNames_Text_MysteryZone') place.set(h.map, gen4Place(h.section));
      if (h.number !== undefined) byNumber.set(h.number, h.map);
    }
    const edges = [];
    // Walking: two cells side by side in a matrix.
    const mainFile = { dp: 'files/fielddata/mapmatrix/map_matrix/narc_0000.bin', pt: 'res/field/matrices/map_matrix_000.json',
      hgss: 'files/fielddata/mapmatrix/map_matrix/map_matrix_0000_EVERYWHERE.bin' }[kind];
    let main = null;
    for (const file of [...new Set([...files.values()].map((f) => f.matrix).filter(Boolean))]) {
      const cells = matrixCells(repo, file, byNumber);
      if (!cells) continue;
      if (file === mainFile) main = cells;
      for (let z = 0; z < cells.length; z++) {
        for (let x = 0; x < cells[z].length; x++) {
          const a = cells[z][x];
          for (const b of [cells[z][x + 1], (cells[z + 1] || [])[x]]) if (a && b && a !== b) edges.push([a, b, 'connection']);
        }
      }
    }
    if (!main) throw new Error('the main matrix names no headers');
    // Warps: an outdoor map's event file also lists the warps near its edges, which stand in the cell of the map
    // the main matrix shows there.
    for (const h of headers) {
      const outdoor = files.get(h.map).matrix === mainFile;
      for (const w of warpsOf(repo, kind, h.events, byNumber)) {
        if (!w.dest) continue;
        const at = outdoor ? (main[w.z >> 5] || [])[w.x >> 5] : undefined;
        edges.push([at && place.has(at) ? at : h.map, w.dest, 'warp']);
      }
    }
    const macros = fixedMacros(repo, kind);
    const owners = new Map();
    for (const h of headers) {
      const f = files.get(h.map).scripts;
      if (f) owners.set(f, [...(owners.get(f) || []), h.map]);
    }
    // A Diamond/Pearl script's map and tile: within the destination's matrix, and on the main matrix in one of
    // its cells.
    const sizes = new Map();
    const fits = (dest, x, z) => {
      const file = files.get(dest).matrix;
      if (file === mainFile) return (main[z >> 5] || [])[x >> 5] === dest;
      if (!sizes.has(file)) { const b = repo.readBuffer(file); sizes.set(file, [b[0] * 32, b[1] * 32]); }
      return x < sizes.get(file)[0] && z < sizes.get(file)[1];
    };
    // A script file several places share (the empty one) says not where its warps start.
    for (const [file, maps] of owners) {
      if (new Set(maps.map((m) => place.get(m))).size !== 1) continue;
      for (const dest of scriptWarps(repo, kind, file, maps[0], byNumber, macros, fits)) edges.push([maps[0], dest, 'script']);
    }
    return { place, edges };
  };
}

function main() {
  const [root, kind, token] = process.argv.slice(2);
  if (!token) throw new Error('usage: place_links.js <checkout> <rby|gsc|gen3|dp|pt|hgss> <versions token>');
  const repo = new Repo(root);
  const { place, edges } = { rby, gsc, gen3, dp: gen4('dp'), pt: gen4('pt'), hgss: gen4('hgss') }[kind](repo);
  const seen = new Set();
  const rows = [];
  for (const [a, b, how] of edges) {
    const pa = place.get(a);
    const pb = place.get(b);
    if (!pa || !pb || pa === pb) continue;
    const [x, y, mx, my] = pa < pb ? [pa, pb, a, b] : [pb, pa, b, a];
    if (seen.has(`${x}|${y}`)) continue;
    seen.add(`${x}|${y}`);
    rows.push([token, x, y, how, mx, my]);
  }
  rows.sort((p, q) => (p[1] + p[2]).localeCompare(q[1] + q[2]));
  console.log(`# ${kind} from ${root.replace(/\/repo\/?$/, '').replace(/.*\/(pret\+)?/, '')} ${repo.commit()}`);
  console.log('versions,place,place2,how,map,map2');
  for (const r of rows) console.log(r.map(csvField).join(','));
}

main();
