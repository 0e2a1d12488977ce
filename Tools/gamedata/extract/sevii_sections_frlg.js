#!/usr/bin/env node
'use strict';
// Prints facts/gen3_sevii_sections.csv: the FireRed/LeafGreen map sections the town map draws on the Sevii Islands'
// maps rather than Kanto's (pret/pokefirered src/region_map.c sSeviiMapsecs, its three island groups).
//
//   node sevii_sections_frlg.js <pokefirered checkout>
const { Repo } = require('./repo');

function main() {
  const [root] = process.argv.slice(2);
  if (!root) throw new Error('usage: sevii_sections_frlg.js <pokefirered checkout>');
  const text = new Repo(root).read('src/region_map.c');
  const table = /sSeviiMapsecs\[[^\]]*\]\[[^\]]*\]\s*=\s*\{([\s\S]*?)\n\};/.exec(text);
  if (!table) throw new Error('no sSeviiMapsecs in src/region_map.c');
  console.log('constant');
  for (const m of table[1].matchAll(/MAPSEC_(\w+)/g)) if (m[1] !== 'NONE') console.log(m[1]);
}

main();
