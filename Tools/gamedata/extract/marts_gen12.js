#!/usr/bin/env node
'use strict';
// Prints the shop lists of pret/pokecrystal (or pret/pokegold) data/items/marts.asm as draft rows of
// facts/marts.csv: one row per Mart label with its items in the clerk's order, a TM written as its number
// (TM_<move> counted in the add_tm order of constants/item_constants.asm). Shop names and places are written by
// hand in the fact table.
//
//   node marts_gen12.js <pokecrystal|pokegold checkout> <versions token>
const { Repo } = require('./repo');

function main() {
  const [root, versions] = process.argv.slice(2);
  if (!versions) throw new Error('usage: marts_gen12.js <checkout> <versions token>');
  const repo = new Repo(root);
  const machines = new Map();
  let tm = 0;
  let hm = 0;
  for (const m of repo.read('constants/item_constants.asm').matchAll(/^\s*add_(tm|hm)\s+(\w+)/gm)) {
    if (m[1] === 'tm') machines.set(`TM_${m[2]}`, `TM${String(++tm).padStart(2, '0')}`);
    else machines.set(`HM_${m[2]}`, `HM${String(++hm).padStart(2, '0')}`);
  }
  console.log('versions,mart_key,name,location,items');
  const text = repo.read('data/items/marts.asm');
  for (const block of text.matchAll(/^(Mart(?!s:)\w+):\n([\s\S]*?)db -1/gm)) {
    const items = [...block[2].matchAll(/^\s*db ([A-Z][A-Z0-9_]*)\s*$/gm)].map((m) => machines.get(m[1]) || m[1]);
    console.log([versions, block[1], block[1], '', items.join(' ')].join(','));
  }
}

main();
