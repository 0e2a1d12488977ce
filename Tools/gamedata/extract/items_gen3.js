#!/usr/bin/env node
'use strict';
// Prints one of the Generation III item and move fact tables from pret/pokeruby:
//   price       facts/gen3_item_price.csv  gItems of src/data/items_en.h (itemId and price; the fact table keeps
//                                           the items where the data set differs, so compare with --subset).
//               Run on pret/pokefirered (src/data/items.json): facts/gen3_item_price_frlg.csv, every item's
//               FireRed/LeafGreen price.
//   berry       facts/gen3_berry.csv       gBerries of src/berry.c, in item order from ITEM_CHERI_BERRY (firmness
//                                           by include/constants/berry.h)
//   kings_rock  facts/gen3_kings_rock.csv  the moves of src/data/battle_moves.c whose flags carry
//                                           F_AFFECTED_BY_KINGS_ROCK
// Numbers of items and moves from include/constants/items.h and moves.h.
//
//   node items_gen3.js <pokeruby checkout> <price|berry|kings_rock>
const { Repo } = require('./repo');

const defines = (text, prefix) => new Map([...text.matchAll(new RegExp(`#define\\s+(${prefix}\\w+)\\s+(\\d+)`, 'g'))].map((m) => [m[1], Number(m[2])]));

function main() {
  const [root, table] = process.argv.slice(2);
  const repo = new Repo(root);
  const items = defines(repo.read('include/constants/items.h'), 'ITEM_');
  if (table === 'price') {
    console.log('item_id,price');
    let json = null;
    try { json = JSON.parse(repo.read('src/data/items.json')); } catch (err) { json = null; }
    if (json) {
      for (const it of json.items || json) if (items.get(it.itemId)) console.log([items.get(it.itemId), it.price].join(','));
      return;
    }
    for (const m of repo.read('src/data/items_en.h').matchAll(/\.itemId\s*=\s*(ITEM_\w+),\s*\.price\s*=\s*(\d+)/g)) {
      if (items.get(m[1])) console.log([items.get(m[1]), m[2]].join(','));
    }
  } else if (table === 'berry') {
    const firmness = defines(repo.read('include/constants/berry.h'), 'BERRY_FIRMNESS_');
    const body = /gBerries\[\]\s*=\s*\{([\s\S]*?)\n\};/.exec(repo.read('src/berry.c'))[1];
    console.log('item_id,firmness,size,min_yield,max_yield,spicy,dry,sweet,bitter,sour,smoothness');
    [...body.matchAll(/\{([^{}]*)\}/g)].forEach((b, i) => {
      const f = (name) => new RegExp(`\\.${name}\\s*=\\s*(\\w+)`).exec(b[1])[1];
      console.log([items.get('ITEM_CHERI_BERRY') + i, firmness.get(f('firmness')), f('size'), f('minYield'), f('maxYield'),
        f('spicy'), f('dry'), f('sweet'), f('bitter'), f('sour'), f('smoothness')].join(','));
    });
  } else if (table === 'kings_rock') {
    const moves = defines(repo.read('include/constants/moves.h'), 'MOVE_');
    console.log('move_id');
    for (const m of repo.read('src/data/battle_moves.c').matchAll(/\[(MOVE_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
      if (/\.flags\s*=[^,}]*F_AFFECTED_BY_KINGS_ROCK/.test(m[2])) console.log(moves.get(m[1]));
    }
  } else {
    throw new Error('usage: items_gen3.js <checkout> <price|berry|kings_rock>');
  }
}

main();
