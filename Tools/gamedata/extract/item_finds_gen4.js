#!/usr/bin/env node
'use strict';
// Prints draft rows of facts/item_finds_gen4.csv for Platinum or HeartGold/SoulSilver:
//   pt    pret/pokeplatinum res/field/scripts/scripts_visible_items.s (each VisibleItems_<map>_<item> script sets
//         the item and quantity; the Unused ones left out) and include/data/field/hidden_items.h (gHiddenItems:
//         item, quantity and the FLAG_OBTAINED_HIDDEN_<map>_<item> flag; the UNUSED ones left out)
//   hgss  pret/pokeheartgold files/fielddata/eventdata/zone_event/*.json: an item-ball object runs std_itemball_*
//         (script 7000 + n of include/constants/std_script.h, whose item number and quantity are the n-th script
//         of files/fielddata/script/scr_seq/scr_seq_0141.s); a hidden-item background event runs std_hiddenitem_*
//         (8000 + n, the record of src/data/fieldmap/hidden_items.h whose last field is n)
// location_name: the map part of the label, flag or zone file. The fact table names the data set's place and the
// map as shown by hand, so compare with --cols versions,method,item,quantity.
// Diamond/Pearl's finds are read from binary event files and are not re-extracted by this script.
//
//   node item_finds_gen4.js <pokeplatinum|pokeheartgold checkout> <pt|hgss>
const { Repo, csvField } = require('./repo');

const words = (text) => text.replace(/([a-z])([A-Z0-9])/g, '$1 $2').replace(/_/g, ' ');

function platinum(repo) {
  const rows = [];
  const text = repo.read('res/field/scripts/scripts_visible_items.s');
  for (const m of text.matchAll(/^VisibleItems_(\w+?)_(\w+):\n\s*SetVar VAR_0x8008, ITEM_(\w+)\n\s*SetVar VAR_0x8009, (\d+)/gm)) {
    if (!m[1].startsWith('Unused')) rows.push([words(m[1]), 'item_ball', m[3], Number(m[4])]);
  }
  for (const m of repo.read('include/data/field/hidden_items.h').matchAll(/HIDDEN_ITEM_ENTRY\(ITEM_(\w+),\s*(\d+),\s*\d+,\s*FLAG_OBTAINED_HIDDEN_(\w+)\)/g)) {
    if (!m[3].startsWith('UNUSED')) rows.push([words(m[3].replace(new RegExp(`_${m[1]}(_\\d+)?$`), '')), 'hidden', m[1], Number(m[2])]);
  }
  return rows;
}

function heartGold(repo) {
  const std = new Map([...repo.read('include/constants/std_script.h').matchAll(/#define\s+(std_\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
  // An item number's first constant (later ones are aliases).
  const items = new Map();
  for (const m of repo.read('include/constants/items.h').matchAll(/#define\s+ITEM_(\w+)\s+(\d+)/g)) {
    if (!items.has(Number(m[2]))) items.set(Number(m[2]), m[1]);
  }
  const balls = new Map();
  for (const m of repo.read('files/fielddata/script/scr_seq/scr_seq_0141.s').matchAll(/^scr_seq_0141_(\d+):\n\s*SetVar VAR_SPECIAL_x8008, (\d+)\n\s*SetVar VAR_SPECIAL_x8009, (\d+)/gm)) {
    balls.set(Number(m[1]), [items.get(Number(m[2])), Number(m[3])]);
  }
  const hidden = new Map();
  for (const m of repo.read('src/data/fieldmap/hidden_items.h').matchAll(/\{\s*ITEM_(\w+),\s*(\d+),\s*\d+,\s*\d+,\s*(\d+)\s*\}/g)) {
    hidden.set(Number(m[3]), [m[1], Number(m[2])]);
  }
  const rows = [];
  for (const file of repo.list('files/fielddata/eventdata/zone_event').filter((f) => f.endsWith('.json'))) {
    const zone = JSON.parse(repo.read(file));
    const map = file.split('/').pop().replace(/^\d+_|\.json$/g, '');
    for (const o of zone.objects || []) {
      const n = std.get(String(o.scriptId));
      if (String(o.scriptId).startsWith('std_itemball_') && balls.has(n - 7000)) rows.push([map, 'item_ball', ...balls.get(n - 7000)]);
    }
    for (const b of zone.bgs || []) {
      const n = std.get(String(b.scriptId));
      if (String(b.scriptId).startsWith('std_hiddenitem_') && hidden.has(n - 8000)) rows.push([map, 'hidden', ...hidden.get(n - 8000)]);
    }
  }
  return rows;
}

function main() {
  const [root, kind] = process.argv.slice(2);
  if (!['pt', 'hgss'].includes(kind)) throw new Error('usage: item_finds_gen4.js <checkout> <pt|hgss>');
  const repo = new Repo(root);
  console.log('versions,location,location_name,method,item,quantity,note');
  for (const [name, method, item, quantity] of (kind === 'pt' ? platinum : heartGold)(repo)) {
    console.log([kind, '', csvField(name), method, item, quantity, ''].join(','));
  }
}

main();
