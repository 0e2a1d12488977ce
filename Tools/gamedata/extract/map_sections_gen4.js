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
    for (const m of repo.read('arm9/src/map_header.c').matchAll(/\{[^{}\n]*NARC_zone_event_release_(narc_\d+)_bin,\s*(MAPSEC_\w+)[^{}\n]*\},?\s*\/\/\s*(MAP_\w+)/g)) {
      if (!numbers.has(m[2])) throw new Error(`unknown section ${m[2]}`);
      out.push({ map: m[3], events: m[1], locationId: numbers.get(m[2]), section: m[2] });
    }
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
  } else {
    throw new Error(`unknown family ${kind}`);
  }
  if (!out.length) throw new Error('no map headers found');
  return out.filter((h) => !SKIPPED.has(h.map));
}

function main() {
  const [root, kind] = process.argv.slice(2);
  if (!['dp', 'pt', 'hgss'].includes(kind)) throw new Error('usage: map_sections_gen4.js <checkout> <dp|pt|hgss>');
  const repo = new Repo(root);
  console.log('versions,map,location_id,section');
  for (const h of mapHeaders(repo, kind)) console.log([kind, h.map, h.locationId, h.section].map(csvField).join(','));
}

if (require.main === module) main();

module.exports = { mapHeaders };
