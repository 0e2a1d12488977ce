#!/usr/bin/env node
'use strict';
// Prints the Ruby/Sapphire, FireRed/LeafGreen or Emerald item-ball rows of facts/item_finds.csv: every finditem
// script of data/item_ball_scripts.inc (pret/pokeruby) or data/scripts/item_ball_scripts.inc (pret/pokefirered,
// pret/pokeemerald), placed by
// the region-map section of the map its label names (constant and name from facts/gen3_map_sections.csv, matched
// by section number). Ruby's Magma Hideout and Sapphire's Aqua Hideout share one map in pret/pokeruby: the
// MagmaHideout_ scripts are written ruby, the AquaHideout_ ones sapphire. Scripts whose label names no map are
// reported on standard error. The fact table names a hideout's floor by hand, so compare with
// --cols versions,location,method,item,quantity.
//
//   node item_balls_gen3.js <pokeruby|pokefirered|pokeemerald checkout> <rs|frlg|e>
const { Repo, csvField, sectionNumbers, sectionsByNumber } = require('./repo');

function main() {
  const [root, family] = process.argv.slice(2);
  if (!['rs', 'frlg', 'e'].includes(family)) throw new Error('usage: item_balls_gen3.js <checkout> <rs|frlg|e>');
  const repo = new Repo(root);
  const sections = sectionsByNumber(family);
  const numbers = sectionNumbers(repo);
  const maps = new Set(repo.list('data/maps').map((f) => f.split('/')[2]));
  const file = family === 'rs' ? 'data/item_ball_scripts.inc' : 'data/scripts/item_ball_scripts.inc';
  console.log('versions,location,location_name,method,item,quantity,note');
  for (const m of repo.read(file).matchAll(/^(\w+?)_EventScript_\w+::[^\n]*\n\s*finditem\s+ITEM_(\w+)(?:,\s*(\d+))?/gm)) {
    let map = m[1];
    let versions = family;
    if (family === 'rs' && /^(Magma|Aqua)Hideout_/.test(map)) {
      versions = map.startsWith('Magma') ? 'ruby' : 'sapphire';
      map = map.replace(/^MagmaHideout_/, 'AquaHideout_');
    }
    if (!maps.has(map)) {
      process.stderr.write(`${m[1]}: no map (${m[2]})\n`);
      continue;
    }
    const section = sections.get(numbers.get(JSON.parse(repo.read(`data/maps/${map}/map.json`)).region_map_section));
    const item = m[2].replace(/^(TM|HM)(\d\d)_\w+$/, '$1$2');
    console.log([versions, section.constant, csvField(section.name), 'item_ball', item, m[3] || 1, ''].join(','));
  }
}

main();
