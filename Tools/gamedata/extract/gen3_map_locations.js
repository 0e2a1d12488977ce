#!/usr/bin/env node
'use strict';
// Prints the rows of facts/gen3_map_locations.csv for one Generation III disassembly: every map in the order of
// data/maps/map_groups.json with the region-map section of its map.json, as the section's number (from
// include/constants/region_map_sections.h, or the order of src/data/region_map/region_map_sections.json).
// Maps without a place (MAPSEC_NONE, MAPSEC_DYNAMIC: the S.S. Tidal, the Battle Pyramid's squares) and secret
// bases are left out. The fact table keeps only the maps whose section is a place of the version's location list.
//
//   node gen3_map_locations.js <pokeruby|pokeemerald|pokefirered checkout> <rs|e|frlg>
const { Repo } = require('./repo');

function sectionNumbers(repo) {
  const numbers = new Map();
  // Newer trees generate the constants from a JSON list, numbered in its order.
  let list = null;
  try {
    list = JSON.parse(repo.read('src/data/region_map/region_map_sections.json')).map_sections;
  } catch (err) {
    list = null;
  }
  if (list) {
    list.forEach((s, i) => { if (!numbers.has(s.id)) numbers.set(s.id, i); });
    return numbers;
  }
  const text = repo.read('include/constants/region_map_sections.h');
  for (const m of text.matchAll(/#define\s+(MAPSEC_[A-Z0-9_]+)\s+(0x[0-9A-Fa-f]+|\d+)/g)) numbers.set(m[1], Number(m[2]));
  // Older trees list the sections as an enum.
  const body = /enum\s*(?:\w+\s*)?\{([\s\S]*?)\}/.exec(text);
  if (numbers.size === 0 && body) {
    let n = 0;
    for (const item of body[1].split(',').map((s) => s.replace(/\/\/.*$/gm, '').trim()).filter(Boolean)) {
      const [name, value] = item.split('=').map((s) => s.trim());
      if (value !== undefined) n = Number(value);
      numbers.set(name, n++);
    }
  }
  return numbers;
}

function main() {
  const [root, family] = process.argv.slice(2);
  if (!root || !['rs', 'e', 'frlg'].includes(family)) throw new Error('usage: gen3_map_locations.js <checkout> <rs|e|frlg>');
  const repo = new Repo(root);
  const sections = sectionNumbers(repo);
  const groups = JSON.parse(repo.read('data/maps/map_groups.json'));
  groups.group_order.forEach((group, g) => {
    groups[group].forEach((map, n) => {
      const json = JSON.parse(repo.read(`data/maps/${map}/map.json`));
      const section = json.region_map_section;
      if (['MAPSEC_NONE', 'MAPSEC_DYNAMIC', 'MAPSEC_SECRET_BASE'].includes(section)) return;
      if (!sections.has(section)) throw new Error(`${map}: unknown section ${section}`);
      console.log([family, g, n, map, sections.get(section)].join(','));
    });
  });
}

main();
