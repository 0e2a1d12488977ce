#!/usr/bin/env node
'use strict';
// Prints the shop lists of a Generation I or II disassembly's data/items/marts.asm as draft rows of
// facts/marts.csv: one row per clerk label with its items in the clerk's order, a TM written as its number
// (TM_<move> counted in the add_tm order of constants/item_constants.asm). Generation II (pret/pokecrystal,
// pret/pokegold) lists each Mart label's items one per line up to "db -1"; Generation I (pret/pokered,
// pret/pokeyellow) writes each clerk's list as one script_mart line. Given Yellow after Red, a list both games
// hold alike is written rby, else rb or y. Labels marked unreferenced are left out. Shop names and places are
// written by hand in the fact table, so compare with --cols versions,items. Generation I's Bike Shop is a script of
// its own (scripts/BikeShop.asm): its row names the item of its menu and the price the menu asks (prices column).
//
//   node marts_gen12.js <pokecrystal|pokegold checkout> gsc
//   node marts_gen12.js <pokered checkout> rby <pokeyellow checkout>
const { Repo } = require('./repo');

function shops(repo) {
  const machines = new Map();
  let tm = 0;
  let hm = 0;
  for (const m of repo.read('constants/item_constants.asm').matchAll(/^\s*add_(tm|hm)\s+(\w+)/gm)) {
    if (m[1] === 'tm') machines.set(`TM_${m[2]}`, `TM${String(++tm).padStart(2, '0')}`);
    else machines.set(`HM_${m[2]}`, `HM${String(++hm).padStart(2, '0')}`);
  }
  const text = repo.read('data/items/marts.asm');
  const out = new Map();
  for (const block of text.matchAll(/^(Mart(?!s:)\w+):\n([\s\S]*?)db -1/gm)) {
    out.set(block[1], [...block[2].matchAll(/^\s*db ([A-Z][A-Z0-9_]*)\s*$/gm)].map((m) => machines.get(m[1]) || m[1]));
  }
  for (const m of text.matchAll(/^(\w+)::([^\n]*)\n\s*script_mart\s+([^\n;]*)/gm)) {
    if (/unreferenced/.test(m[2])) continue;
    out.set(m[1], m[3].split(',').map((x) => x.trim()).map((x) => machines.get(x) || x));
  }
  return out;
}

function main() {
  const [root, versions, secondRoot] = process.argv.slice(2);
  if (!versions) throw new Error('usage: marts_gen12.js <checkout> <versions token> [<pokeyellow checkout>]');
  const first = shops(new Repo(root));
  const second = secondRoot ? shops(new Repo(secondRoot)) : null;
  console.log('versions,mart_key,name,location,items,prices');
  for (const [label, items] of first) {
    const other = second && second.get(label);
    if (!second || (other && other.join(' ') === items.join(' '))) {
      console.log([versions, label, label, '', items.join(' ')].join(','));
      continue;
    }
    console.log(['rb', label, label, '', items.join(' ')].join(','));
    if (other) console.log(['y', label, label, '', other.join(' ')].join(','));
  }
  if (second) for (const [label, items] of second) if (!first.has(label)) console.log(['y', label, label, '', items.join(' ')].join(','));
  // The Bike Shop's menu: the item it names and the price it asks.
  let bike = null;
  try { bike = new Repo(root).read('scripts/BikeShop.asm'); } catch (err) { bike = null; }
  const item = bike && /BikeShopMenuText:[\s\S]*?db\s+"([A-Z]+)"/.exec(bike);
  const price = bike && /BikeShopMenuPrice:\s*db\s+"¥(\d+)@"/.exec(bike);
  if (item && price) console.log([versions, 'cerulean_bike_shop', 'BikeShop', '', item[1], `${item[1]}:${price[1]}`].join(','));
}

main();
