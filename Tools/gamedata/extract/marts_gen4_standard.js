#!/usr/bin/env node
'use strict';
// Prints the standard Poké Mart stock rows of facts/marts_gen4.csv (one row per badge tier, each listing the
// items that tier adds, in the clerk's order) from a fetched Generation IV disassembly.
//
//   node marts_gen4_standard.js <pokeheartgold|pokeplatinum|pokediamond checkout> <hgss|pt|dp>
//
// The table pairs each item with the lowest tier that sells it; the script command maps the badge count to a
// tier (0 badges: 1; 1-2: 2; 3-4: 3; 5-6: 4; 7: 5; 8 or more: 6), which gives the row names below.
const { Repo, csvField } = require('./repo');

const SOURCES = {
  hgss: { file: 'src/scrcmd_mart.c', table: /_020FBF22\[\]\s*=\s*\{([\s\S]*?)\};/ },
  pt: { file: 'include/data/mart_items.h', table: /PokeMartCommonItems\[\]\s*=\s*\{([\s\S]*?)\};/ },
  dp: { file: 'arm9/src/scrcmd_mart.c', table: /sNormalMartBadgeThresholds\[\]\[2\]\s*=\s*\{([\s\S]*?)\};/ },
};
const TIER_NAMES = ['from the start', 'from 1 badge', 'from 3 badges', 'from 5 badges', 'from 7 badges', 'from 8 badges'];

function main() {
  const [root, key] = process.argv.slice(2);
  const source = SOURCES[key];
  if (!source) throw new Error('usage: marts_gen4_standard.js <checkout> <hgss|pt|dp>');
  const text = new Repo(root).read(source.file);
  const body = source.table.exec(text);
  if (!body) throw new Error(`no standard stock table in ${source.file}`);
  const tiers = new Map();
  for (const m of body[1].matchAll(/\{\s*ITEM_([A-Z0-9_]+)\s*,\s*(0x[0-9a-fA-F]+|\d+)\s*\}/g)) {
    const tier = Number(m[2]);
    if (!tiers.has(tier)) tiers.set(tier, []);
    tiers.get(tier).push(m[1]);
  }
  for (const tier of [...tiers.keys()].sort((a, b) => a - b)) {
    const name = `Poké Mart, standard stock (${TIER_NAMES[tier - 1]})`;
    console.log([key, `standard-${tier}`, csvField(name), '', tiers.get(tier).join(' ')].join(','));
  }
}

main();
