#!/usr/bin/env node
'use strict';
// Prints facts/gen2_held_items.csv from pret/pokecrystal (or pret/pokegold): the two wild held items of every
// species' data/pokemon/base_stats/*.asm ("items" line), by national number; species holding nothing are left out.
//
//   node held_items_gen2.js <pokecrystal|pokegold checkout>
const { Repo } = require('./repo');

function main() {
  const repo = new Repo(process.argv[2]);
  const rows = [];
  for (const file of repo.list('data/pokemon/base_stats')) {
    const text = repo.read(file);
    const num = /;\s*(\d{3})\s*$/m.exec(text);
    const items = /^\s*db\s+(\w+),\s*(\w+)\s*;\s*items/m.exec(text);
    if (!num || !items) continue;
    const [a, b] = [items[1], items[2]].map((x) => (x === 'NO_ITEM' ? '' : x));
    if (a || b) rows.push([Number(num[1]), a, b]);
  }
  console.log('national,item1,item2');
  for (const r of rows.sort((x, y) => x[0] - y[0])) console.log(r.join(','));
}

main();
