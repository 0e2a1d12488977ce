#!/usr/bin/env node
'use strict';
// Prints every item shop of a Generation III disassembly as draft rows of facts/marts.csv: each `pokemart`
// list of data/maps/*/scripts.inc, placed by its map's region-map section. The shop names and the conditions of
// a shop's stock stages are written by hand in the fact table; this draft is for checking the item lists.
// Decoration shops (pokemartdecoration) are not items and are skipped.
//
//   node marts_gen3.js <pokeruby|pokeemerald|pokefirered checkout> <rse|e|frlg>
const { Repo, csvField } = require('./repo');

function main() {
  const [root, versions] = process.argv.slice(2);
  if (!versions) throw new Error('usage: marts_gen3.js <checkout> <versions token>');
  const repo = new Repo(root);
  console.log('versions,mart_key,name,location,items');
  for (const file of repo.list('data/maps').filter((f) => f.endsWith('/scripts.inc'))) {
    const map = file.split('/')[2];
    const text = repo.read(file);
    const lists = [...text.matchAll(/^\s*pokemart\s+(\w+)/gm)].map((m) => m[1]);
    if (lists.length === 0) continue;
    let section = '';
    try {
      section = JSON.parse(repo.read(`data/maps/${map}/map.json`)).region_map_section.replace(/^MAPSEC_/, '');
    } catch (err) {
      section = '';
    }
    for (const label of [...new Set(lists)]) {
      const body = new RegExp(`^${label}:{1,2}[^\\n]*\\n([\\s\\S]*?)(?:ITEM_NONE|pokemartlistend)`, 'm').exec(text);
      if (!body) continue;
      const items = [...body[1].matchAll(/ITEM_(\w+)/g)].map((m) => m[1].replace(/^(TM|HM)(\d\d)_\w+$/, '$1$2'));
      console.log([versions, label, csvField(map), section, items.join(' ')].join(','));
    }
  }
}

main();
