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
//   gen3  pret/pokeruby, pret/pokefirered: the region_map_section of each data/maps/*/map.json, with its
//         connections (dive and emerge among them) and warp_events; script warps and fixed dive warps
//         (setdivewarp) in data/maps/*/scripts.inc, Mr. Briney's boat (the script shows the player on the other map),
//         the cable car (src/field_specials.c) and the Seagallop ferry (src/seagallop.c)
// Maps with no place of their own (LANDMARK_SPECIAL, MAPSEC_NONE, the dynamic ones) join nothing.
//
//   node place_links.js <checkout> <rby|gsc|gen3> <versions token>
// prints versions,place,place2,how,map,map2 (each pair of places once, the first map pair that joins them).
const { Repo, csvField } = require('./repo');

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
    // A boat trip the script plays out by showing the player on the map the boat sails to (Mr. Briney's).
    for (const w of text.matchAll(/^\s*showobjectat\s+(?:LOCALID_PLAYER|OBJ_EVENT_ID_PLAYER),\s*(MAP_\w+)/gm)) edges.push([map, w[1], 'script']);
  }
  // Travel the game's code does: the cable car's two stations (CableCarWarp in src/field_specials.c) and the
  // Seagallop ferry's ports, each reachable from every other (the SEAGALLOP_ port table of src/seagallop.c).
  const joinAll = (maps, how) => { for (const a of maps) for (const b of maps) if (a < b) edges.push([a, b, how]); };
  const specials = (() => { try { return repo.read('src/field_specials.c'); } catch (e) { return ''; } })();
  const cable = /void CableCarWarp\(void\)\s*\{([\s\S]*?)\n\}/.exec(specials);
  if (cable) joinAll([...new Set([...cable[1].matchAll(/MAP_GROUP\((MAP_\w+)\)/g)].map((m) => m[1]))], 'cable car');
  const ferry = (() => { try { return repo.read('src/seagallop.c'); } catch (e) { return ''; } })();
  joinAll([...new Set([...ferry.matchAll(/\[SEAGALLOP_\w+\]\s*=\s*\{\s*MAP\((MAP_\w+)\)/g)].map((m) => m[1]))], 'ferry');
  return { place, edges };
}

function main() {
  const [root, kind, token] = process.argv.slice(2);
  if (!token) throw new Error('usage: place_links.js <checkout> <rby|gsc|gen3> <versions token>');
  const repo = new Repo(root);
  const { place, edges } = { rby, gsc, gen3 }[kind](repo);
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
  console.log(`# ${kind} from ${root.replace(/.*\/(pret\+)?/, '')} ${repo.commit()}`);
  console.log('versions,place,place2,how,map,map2');
  for (const r of rows) console.log(r.map(csvField).join(','));
}

main();
