#!/usr/bin/env node
'use strict';
// Prints the number and constant of every Generation III map section of a checkout, as draft rows of
// facts/gen3_map_sections.csv (numbers by the order of src/data/region_map/region_map_sections.json, or
// include/constants/region_map_sections.h in older trees). Names and the data set's places are written by hand.
// pret/pokeruby and pret/pokefirered still carry the older names of the underwater sections 51-53 and 69, which
// pret/pokeemerald has since named for the routes they lie under; they are printed with the newer names.
//
//   node map_sections_gen3.js <pokefirered|pokeemerald|pokeruby checkout> <versions token>
// Compare with --cols id,constant --subset (each tree holds the sections of the other games too). pret/pokefirered
// names the Hoenn sections as pret/pokeemerald does (pret/pokeruby calls a few of them otherwise, e.g. BATTLE_TOWER
// for 58), so it checks the rse rows too: node map_sections_gen3.js <pokefirered> rse.
const { Repo, sectionNumbers } = require('./repo');

const RENAMED = { UNDERWATER_125: 'UNDERWATER_126', UNDERWATER_126: 'UNDERWATER_127', UNDERWATER_127: 'UNDERWATER_128',
  UNDERWATER_128: 'UNDERWATER_SEAFLOOR_CAVERN' };

function main() {
  const [root, versions] = process.argv.slice(2);
  if (!versions) throw new Error('usage: map_sections_gen3.js <checkout> <versions token>');
  const numbers = sectionNumbers(new Repo(root));
  const old = numbers.has('MAPSEC_UNDERWATER_125') && numbers.get('MAPSEC_UNDERWATER_125') === 51;
  console.log('id,constant,name,versions,veekun');
  for (const [constant, id] of [...numbers].sort((a, b) => a[1] - b[1])) {
    let name = constant.replace(/^MAPSEC_/, '');
    if (old && RENAMED[name]) name = RENAMED[name];
    console.log([id, name, '', versions, ''].join(','));
  }
}

main();
