#!/usr/bin/env node
'use strict';
// Prints facts/gen1_items.csv (pret/pokered or pokeyellow) or facts/gen2_items.csv (pret/pokecrystal or pokegold):
// every item number with its constant (constants/item_constants.asm; TMs and HMs as TM_nn and HM_nn), its name
// (data/items/names.asm, in title case with HP, PP, GS and X kept in capitals, # written Poké) and its price
// (Generation I: data/items/prices.asm, TMs data/items/tm_prices.asm in thousands; Generation II:
// data/items/attributes.asm). The identifier and category columns name the data set's item and are written by
// hand; compare with --cols index,constant,name,price. Unused numbers ("?????", TERU-SAMA, ITEM_xx) are left out.
//
//   node items_gen12.js <checkout>
const { Repo, csvField } = require('./repo');

const CAPITALS = new Set(['HP', 'PP', 'GS', 'X']);
const titleCase = (text) => text.replace(/#/g, 'POKé').split(' ').map((w) => (CAPITALS.has(w) ? w
  : w.toLowerCase().replace(/(^|[.-])([a-zé])/g, (m, a, b) => a + b.toUpperCase()))).join(' ');

function itemConstants(text) {
  const items = new Map();
  let n = 0;
  let tm = 0;
  let hm = 0;
  for (const line of text.split('\n')) {
    let m;
    if (line.includes('\\')) continue; // a macro's body
    if (/^\s*const_def/.test(line)) n = 0;
    else if ((m = /^\s*const_next\s+\$([0-9A-Fa-f]+)/.exec(line))) n = parseInt(m[1], 16);
    else if ((m = /^\s*const\s+(\w+)/.exec(line))) items.set(n++, m[1]);
    else if (/^\s*add_tm\s/.test(line)) items.set(n++, `TM_${String(++tm).padStart(2, '0')}`);
    else if (/^\s*add_hm\s/.test(line)) items.set(n++, `HM_${String(++hm).padStart(2, '0')}`);
  }
  return items;
}

function main() {
  const [root] = process.argv.slice(2);
  const repo = new Repo(root);
  const constants = itemConstants(repo.read('constants/item_constants.asm'));
  const names = [...repo.read('data/items/names.asm').matchAll(/^\s*li\s+"([^"]*)"/gm)].map((m) => m[1]);
  const gen1 = !repo.list('data/items').includes('data/items/attributes.asm');
  const prices = new Map();
  if (gen1) {
    [...repo.read('data/items/prices.asm').matchAll(/^\s*bcd3\s+(\d+)/gm)].forEach((m, i) => prices.set(i + 1, Number(m[1])));
    const tmBase = [...constants].find(([, c]) => c === 'TM_01')[0];
    [...repo.read('data/items/tm_prices.asm').matchAll(/^\s*nybble\s+(\d+)/gm)]
      .forEach((m, i) => prices.set(tmBase + i, Number(m[1]) * 1000));
  } else {
    [...repo.read('data/items/attributes.asm').matchAll(/^\s*item_attribute\s+(\$?[0-9A-Fa-f]+)/gm)].forEach((m, i) => {
      prices.set(i + 1, m[1].startsWith('$') ? parseInt(m[1].slice(1), 16) : Number(m[1]));
    });
  }
  console.log('index,constant,identifier,name,category,price');
  for (const [index, constant] of [...constants].sort((a, b) => a[0] - b[0])) {
    if (index === 0 || /^(ITEM_[0-9A-F]{2}|FLOOR_)/.test(constant)) continue;
    const machine = /^(TM|HM)_\d\d$/.test(constant);
    const name = machine ? constant.replace('_', '') : names[index - 1];
    if (!name || name === 'TERU-SAMA' || name.startsWith('?')) continue;
    console.log([index, constant, '', csvField(machine ? name : titleCase(name)), '', prices.get(index) ?? 0].join(','));
  }
}

main();
