#!/usr/bin/env node
'use strict';
// Prints the map section of every Generation IV map as the game's own map headers give it: the place the game
// names when the player stands on the map, whose number is the Generation IV location ID.
//   dp    pret/pokediamond arm9/src/map_header.c: one header per line, the map named in its trailing comment, with
//         its event file (NARC_zone_event_release_narc_NNNN_bin) and its MAPSEC constant (include/constants/
//         map_sections.h)
//   pt    pret/pokeplatinum include/data/map_headers.h: [MAP_HEADER_X] with .eventsArchiveID and .mapLabelTextID, the
//         section being the index of that text in res/text/location_names.json
//   hgss  pret/pokeheartgold src/data/map_headers.h: [MAP_X] with .eventsBank and .mapsec
// The maps with no place of their own (the everywhere and nothing headers) are left out.
//
//   node map_sections_gen4.js <pokediamond|pokeplatinum|pokeheartgold checkout> <dp|pt|hgss>
// Compare with --cols versions,map,location_id,section --all.
const { Repo, csvField } = require('./repo');

const SKIPPED = new Set(['MAP_EVERYWHERE', 'MAP_NOTHING', 'MAP_HEADER_EVERYWHERE', 'MAP_HEADER_NOTHING']);

// [{ map, events, locationId, section }] in header order; events names the map's event file as the game's
// archive does (a zone_event_release narc number, a Platinum events archive name, a HeartGold zone_event file).
function mapHeaders(repo, kind) {
  const out = [];
  if (kind === 'dp') {
    const numbers = new Map([...repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)]
      .map((m) => [m[1], Number(m[2])]));
    const text = repo.read('arm9/src/map_header.c');
    for (const m of text.matchAll(/\{[^{}\n]*NARC_zone_event_release_(narc_\d+)_bin,\s*(MAPSEC_\w+)[^{}\n]*\},?\s*\/\/\s*(MAP_\w+)/g)) {
      if (!numbers.has(m[2])) throw new Error(`unknown section ${m[2]}`);
      out.push({ map: m[3], events: m[1], locationId: numbers.get(m[2]), section: m[2], number: out.length });
    }
    // The headers are numbered by their place in the table: every one must have been read.
    if (out.length !== (text.match(/\/\/\s*MAP_\w+\s*$/gm) || []).length) throw new Error('map_header.c: a header was not read');
  } else if (kind === 'pt') {
    const names = JSON.parse(repo.read('res/text/location_names.json')).messages.map((m) => m.id);
    for (const h of repo.read('include/data/map_headers.h').matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
      const events = /\.eventsArchiveID\s*=\s*(\w+)/.exec(h[2]);
      const label = /\.mapLabelTextID\s*=\s*(\w+)/.exec(h[2]);
      if (!events || !label) throw new Error(`${h[1]}: no events or label`);
      const id = names.indexOf(label[1]);
      if (id < 0) throw new Error(`unknown location name ${label[1]}`);
      out.push({ map: h[1], events: events[1], locationId: id, section: label[1] });
    }
  } else if (kind === 'hgss') {
    const numbers = new Map([...repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)]
      .map((m) => [m[1], Number(m[2])]));
    for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
      const events = /\.eventsBank\s*=\s*NARC_zone_event_(\w+)_bin/.exec(h[2]);
      const mapsec = /\.mapsec\s*=\s*(MAPSEC_\w+)/.exec(h[2]);
      if (!events || !mapsec) throw new Error(`${h[1]}: no events or section`);
      if (!numbers.has(mapsec[1])) throw new Error(`unknown section ${mapsec[1]}`);
      out.push({ map: h[1], events: events[1], locationId: numbers.get(mapsec[1]), section: mapsec[1] });
    }
    const numbered = new Map([...repo.read('include/constants/maps.h').matchAll(/#define\s+(MAP_\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
    for (const h of out) h.number = numbered.get(h.map);
  } else {
    throw new Error(`unknown family ${kind}`);
  }
  if (!out.length) throw new Error('no map headers found');
  return out.filter((h) => !SKIPPED.has(h.map));
}

// The map of each cell of a game's main map matrix (the outdoor world, 32 tiles a cell), as a function of a tile's
// x and z; undefined outside the matrix. Each cell holds the number (Platinum: the constant) of the map header the
// game loads there:
//   dp    files/fielddata/mapmatrix/map_matrix/narc_0000.bin
//   hgss  files/fielddata/mapmatrix/map_matrix/map_matrix_0000_EVERYWHERE.bin
//         (both: width, height, a flag for the headers section, a flag for the altitudes section, the name's length,
//         the name, then a 16-bit header number per cell, row by row)
//   pt    res/field/matrices/map_matrix_000.json, headers[z][x]
function mainMatrix(repo, kind, headers) {
  if (kind === 'pt') {
    const cells = JSON.parse(repo.read('res/field/matrices/map_matrix_000.json')).headers;
    return (x, z) => (cells[z >> 5] || [])[x >> 5];
  }
  const file = kind === 'dp' ? 'files/fielddata/mapmatrix/map_matrix/narc_0000.bin'
    : 'files/fielddata/mapmatrix/map_matrix/map_matrix_0000_EVERYWHERE.bin';
  const buf = repo.readBuffer(file);
  const [width, height, hasHeaders] = [buf[0], buf[1], buf[2]];
  if (!hasHeaders) throw new Error(`${file} has no headers section`);
  const start = 5 + buf[4];
  const byNumber = new Map(headers.map((h) => [h.number, h.map]));
  return (x, z) => {
    const [cx, cz] = [x >> 5, z >> 5];
    if (cx < 0 || cz < 0 || cx >= width || cz >= height) return undefined;
    return byNumber.get(buf.readUInt16LE(start + 2 * (cz * width + cx)));
  };
}

// One place for each find that the event files of several maps list (the outdoor maps' files also hold the finds
// near their edges): the map whose cell of the main matrix holds the find's tile, or else the first of its maps in
// header order (a map's stages: the lakes at low water, the Ruin Maniac's cave as it grows). finds: [{ row, places:
// [{ events, x, z }] }]; returns [{ events, row }] in the order given.
function placeFinds(finds, headers, cellMap) {
  const order = new Map(headers.map((h, i) => [h.events, i]));
  const mapOf = new Map(headers.map((h) => [h.events, h.map]));
  return finds.map(({ row, places }) => {
    for (const p of places) if (!order.has(p.events)) throw new Error(`no map header names ${p.events}`);
    const sorted = places.slice().sort((a, b) => order.get(a.events) - order.get(b.events));
    const own = sorted.find((p) => cellMap(p.x, p.z) === mapOf.get(p.events));
    return { events: (own || sorted[0]).events, row };
  });
}

function main() {
  const [root, kind] = process.argv.slice(2);
  if (!['dp', 'pt', 'hgss'].includes(kind)) throw new Error('usage: map_sections_gen4.js <checkout> <dp|pt|hgss>');
  const repo = new Repo(root);
  console.log('versions,map,location_id,section');
  for (const h of mapHeaders(repo, kind)) console.log([kind, h.map, h.locationId, h.section].map(csvField).join(','));
}

if (require.main === module) main();

module.exports = { mapHeaders, mainMatrix, placeFinds };
