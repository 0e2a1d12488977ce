#!/usr/bin/env node
'use strict';
// Prints facts/gen4_item_prices.csv: every Generation IV item number with its constant and price, from
// pret/pokeheartgold files/itemtool/itemdata/item_data.csv (the price column; the item's number from
// include/constants/items.h, the table skipping the unused numbers), and the items only
// Diamond/Pearl/Platinum hold from pret/pokeplatinum (generated/items.txt gives the number, res/items/data/<item>.json
// the price). Every item both trees hold is compared, and a price they disagree on is reported on standard error.
//
//   node item_prices_gen4.js <pokeheartgold checkout> <pokeplatinum checkout>
const { Repo } = require('./repo');

function main() {
  const [hgRoot, ptRoot] = process.argv.slice(2);
  if (!ptRoot) throw new Error('usage: item_prices_gen4.js <pokeheartgold> <pokeplatinum>');
  const hg = new Repo(hgRoot);
  const pt = new Repo(ptRoot);
  const numbers = new Map([...hg.read('include/constants/items.h').matchAll(/#define\s+(ITEM_\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
  const prices = new Map();
  for (const line of hg.read('files/itemtool/itemdata/item_data.csv').split('\n').slice(1).filter(Boolean)) {
    const [constant, price] = line.split(',');
    const id = numbers.get(constant);
    if (id === undefined) throw new Error(`${constant}: no number in include/constants/items.h`);
    if (id > 0) prices.set(id, { constant: constant.replace(/^ITEM_/, ''), price: Number(price) });
  }
  const ptFiles = new Set(pt.list('res/items/data'));
  pt.read('generated/items.txt').split('\n').map((s) => s.trim()).forEach((constant, id) => {
    const name = constant.replace(/^ITEM_/, '');
    const file = `res/items/data/${name.toLowerCase()}.json`;
    if (id === 0 || !name || !ptFiles.has(file)) return;
    const price = JSON.parse(pt.read(file)).price;
    const hgItem = prices.get(id);
    if (!hgItem) prices.set(id, { constant: name, price });
    else if (hgItem.constant === name && hgItem.price !== price) process.stderr.write(`${name}: ${hgItem.price} / Platinum ${price}\n`);
  });
  console.log('item_id,constant,price');
  for (const [id, item] of [...prices].sort((a, b) => a[0] - b[0])) console.log([id, item.constant, item.price].join(','));
}

main();
