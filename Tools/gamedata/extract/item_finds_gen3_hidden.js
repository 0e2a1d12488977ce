#!/usr/bin/env node
'use strict';
// Prints the Ruby/Sapphire, FireRed/LeafGreen or Emerald rows of facts/item_finds_gen3_hidden.csv: every
// hidden_item background event of data/maps/*/map.json, placed by the map's region-map section (named as in
// facts/gen3_map_sections.csv). FireRed/LeafGreen events carry a quantity and an underfoot mark. Maps without a
// section (the S.S. Tidal) are reported on standard error; the fact table keeps them by name. The Game Corner's
// hidden coins are left out.
//
//   node item_finds_gen3_hidden.js <pokeruby|pokefirered|pokeemerald checkout> <rs|frlg|e>
const { Repo, csvField, sectionNumbers, sectionsByNumber } = require('./repo');

function main() {
  const [root, family] = process.argv.slice(2);
  if (!['rs', 'frlg', 'e'].includes(family)) throw new Error('usage: item_finds_gen3_hidden.js <checkout> <rs|frlg|e>');
  const repo = new Repo(root);
  const sections = sectionsByNumber(family);
  const numbers = sectionNumbers(repo);
  const rows = [];
  for (const file of repo.list('data/maps').filter((f) => f.endsWith('/map.json'))) {
    const json = JSON.parse(repo.read(file));
    const hidden = (json.bg_events || []).filter((e) => e.type === 'hidden_item');
    if (hidden.length === 0) continue;
    const section = sections.get(numbers.get(json.region_map_section));
    if (!section) {
      process.stderr.write(`${json.name}: no place for section ${json.region_map_section} (${hidden.length} hidden items)\n`);
      continue;
    }
    for (const e of hidden) {
      // The Game Corner's hidden coins are no item; the fact tables spell the ship's keys RM_<n>_KEY.
      const item = String(e.item).replace(/^ITEM_/, '').replace(/^ROOM_(\d)_KEY$/, 'RM_$1_KEY')
        .replace(/^(TM|HM)(\d\d)_\w+$/, '$1$2');
      if (item === 'NONE') continue;
      const note = e.underfoot ? 'Found underfoot' : '';
      rows.push([family, section.constant, csvField(section.name), 'hidden', item, e.quantity || 1, note].join(','));
    }
  }
  console.log('versions,location,location_name,method,item,quantity,note');
  for (const r of rows.sort()) console.log(r);
}

main();
