#!/usr/bin/env node
'use strict';
// Prints the rows of facts/gen3_map_locations.csv for one Generation III disassembly: every map in the order of
// data/maps/map_groups.json with the region-map section of its map.json, as the section's number (from
// include/constants/region_map_sections.h, or the order of src/data/region_map/region_map_sections.json).
// Maps without a place (MAPSEC_NONE, MAPSEC_DYNAMIC: the S.S. Tidal, the Battle Pyramid's squares) and secret
// bases are left out. The fact table keeps only the maps whose section is a place of the version's location list.
//
//   node gen3_map_locations.js <pokeruby|pokeemerald|pokefirered checkout> <rs|e|frlg>
const { Repo, sectionNumbers } = require('./repo');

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
