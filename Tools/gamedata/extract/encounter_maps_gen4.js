#!/usr/bin/env node
'use strict';
// Prints facts/gen4_encounter_maps.csv: for each wild encounter table of a Generation IV game, the maps whose
// headers use it and the species it holds, so that an encounter area of the data set (whose location_areas.game_index
// is the table's number + 1) is named by the game's own maps:
//   dp    pret/pokediamond arm9/src/map_header.c: ENCDATA(NARC_d_enc_data_narc_NNNN_bin, ...) of each header (the map
//         in its trailing comment); the species of files/fielddata/encountdata/{d,p}_enc_data/narc_NNNN.bin (424
//         bytes: the land rate and 12 slots of level and species, the swarm, day, night and radar species, six words
//         of forms, ten dual-slot species, then surf, an unused table and the three rods, each a rate and five slots
//         of levels and species)
//   pt    pret/pokeplatinum include/data/map_headers.h: .wildEncountersArchiveID of each header, numbered by its line in
//         res/field/encounters/encounters.order; species from res/field/encounters/<name>.json
//   hgss  pret/pokeheartgold src/data/map_headers.h: .wildEncounterBank (ENCDATA_X = ENCDATA(_000000NN) of
//         include/encounter_tables_narc.h); species from files/fielddata/encountdata/gs_enc_data.json (both versions)
// table: the table's number in the game's archive; maps: the map constants of the headers that use it, in header
// order (empty for a table no header uses: Turnback Cave's pillar rooms take theirs by the pillar's number); species:
// the national numbers of every species the table names, ascending. Compare with --all.
//
//   node encounter_maps_gen4.js <pokediamond|pokeplatinum|pokeheartgold checkout> <dp|pt|hgss>
const { Repo, csvField } = require('./repo');

const speciesSpans = () => {
  const spans = [];
  for (let i = 0; i < 12; i++) spans.push(4 + 8 * i + 4);
  for (let at = 100; at < 140; at += 4) spans.push(at); // swarm, day, night, radar
  for (let at = 164; at < 204; at += 4) spans.push(at); // dual-slot
  for (let t = 0; t < 5; t++) for (let i = 0; i < 5; i++) spans.push(204 + 44 * t + 4 + 8 * i + 4);
  return spans;
};

function speciesNumbers(text) {
  return new Map([...text.matchAll(/#define\s+(SPECIES_\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
}

// Every SPECIES_ constant a JSON value holds, as national numbers.
function jsonSpecies(value, numbers, out) {
  if (typeof value === 'string') {
    if (value.startsWith('SPECIES_') && value !== 'SPECIES_NONE') {
      if (!numbers.has(value)) throw new Error(`unknown species ${value}`);
      out.add(numbers.get(value));
    }
  } else if (value && typeof value === 'object') {
    for (const v of Object.values(value)) jsonSpecies(v, numbers, out);
  }
  return out;
}

function diamondPearl(repo) {
  const tables = new Map(); // number -> maps
  for (const m of repo.read('arm9/src/map_header.c').matchAll(/ENCDATA\(NARC_d_enc_data_narc_(\d+)_bin,\s*NARC_p_enc_data_narc_(\d+)_bin\)[^\n]*\/\/\s*(MAP_\w+)/g)) {
    if (m[1] !== m[2]) throw new Error(`${m[3]}: Diamond table ${m[1]}, Pearl table ${m[2]}`);
    const n = Number(m[1]);
    tables.set(n, [...(tables.get(n) || []), m[3]]);
  }
  const count = repo.list('files/fielddata/encountdata/d_enc_data').filter((f) => f.endsWith('.bin')).length;
  const rows = [];
  for (let n = 0; n < count; n++) {
    const maps = tables.get(n) || [];
    const species = new Set();
    for (const game of ['d', 'p']) {
      const buf = repo.readBuffer(`files/fielddata/encountdata/${game}_enc_data/narc_${String(n).padStart(4, '0')}.bin`);
      if (buf.length !== 424) throw new Error(`${game} table ${n}: ${buf.length} bytes`);
      for (const at of speciesSpans()) {
        const s = buf.readUInt32LE(at);
        if (s) species.add(s);
      }
    }
    rows.push([n, maps, species]);
  }
  return rows;
}

function platinum(repo) {
  const order = repo.read('res/field/encounters/encounters.order').split('\n').map((l) => l.trim()).filter(Boolean);
  const names = repo.read('generated/species.txt').split('\n').map((l) => l.trim()).filter(Boolean);
  const numbers = new Map(names.map((n, i) => [n, i]));
  const tables = new Map();
  for (const h of repo.read('include/data/map_headers.h').matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const wild = /\.wildEncountersArchiveID\s*=\s*(\w+)/.exec(h[2]);
    if (!wild || wild[1] === 'ENCOUNTERS_NONE') continue;
    const n = order.indexOf(wild[1]);
    if (n < 0) throw new Error(`${h[1]}: ${wild[1]} is not in encounters.order`);
    tables.set(n, [...(tables.get(n) || []), h[1]]);
  }
  return order.map((name, n) => [n, tables.get(n) || [],
    jsonSpecies(JSON.parse(repo.read(`res/field/encounters/${name}.json`)), numbers, new Set())]);
}

function heartGold(repo) {
  const numbers = speciesNumbers(repo.read('include/constants/species.h'));
  const banks = new Map([...repo.read('include/encounter_tables_narc.h').matchAll(/#define\s+(ENCDATA_\w+)\s+ENCDATA\(_0*(\d+)\)/g)]
    .map((m) => [m[1], Number(m[2])]));
  const encounters = JSON.parse(repo.read('files/fielddata/encountdata/gs_enc_data.json')).encounters;
  const tables = new Map();
  for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const wild = /\.wildEncounterBank\s*=\s*(\w+)/.exec(h[2]);
    if (!wild || wild[1] === 'ENCDATA_NA') continue;
    if (!banks.has(wild[1])) throw new Error(`${h[1]}: unknown bank ${wild[1]}`);
    const n = banks.get(wild[1]);
    if (encounters[n].map !== wild[1].replace(/^ENCDATA_/, '')) throw new Error(`${wild[1]}: table ${n} is ${encounters[n].map}`);
    tables.set(n, [...(tables.get(n) || []), h[1]]);
  }
  return encounters.map((e, n) => [n, tables.get(n) || [], jsonSpecies(e, numbers, new Set())]);
}

function main() {
  const [root, kind] = process.argv.slice(2);
  const read = { dp: diamondPearl, pt: platinum, hgss: heartGold }[kind];
  if (!read) throw new Error('usage: encounter_maps_gen4.js <checkout> <dp|pt|hgss>');
  const repo = new Repo(root);
  console.log('versions,table,maps,species');
  for (const [n, maps, species] of read(repo).sort((a, b) => a[0] - b[0])) {
    console.log([kind, n, maps.join(' '), [...species].sort((a, b) => a - b).join(' ')].map(csvField).join(','));
  }
}

main();
