#!/usr/bin/env node
'use strict';
// Prints draft rows of facts/item_finds_gen4.csv for Platinum or HeartGold/SoulSilver, from the event files of
// each map (its header names them: map_sections_gen4.js):
//   pt    pret/pokeplatinum res/field/events/events_*.json: an item-ball object runs script 7000 + n, the n-th
//         ScriptEntry of res/field/scripts/scripts_visible_items.s (which sets the item and quantity); a
//         hidden-item background event runs script 8000 + n, the record of include/data/field/hidden_items.h whose
//         flag is the n-th after HIDDEN_ITEM_FLAGS_START in generated/vars_flags.txt; one row per script
//   hgss  pret/pokeheartgold files/fielddata/eventdata/zone_event/*.json: an item-ball object runs std_itemball_*
//         (script 7000 + n of include/constants/std_script.h, whose item number and quantity are the n-th script
//         of files/fielddata/script/scr_seq/scr_seq_0141.s); a hidden-item background event runs std_hiddenitem_*
//         (8000 + n, the record of src/data/fieldmap/hidden_items.h whose last field is n)
// One row per find: a find the event files of several maps list (the same script at the same tile) lies in the map
// placeFinds of map_sections_gen4.js gives it (the main map matrix's map of its tile). map: the map whose header
// names the chosen event file; find: the script the find's event runs (7000 + n an item ball, 8000 + n a hidden
// item), which names one find of its version. The fact table names the data set's place and the map as shown by
// hand, so compare with --cols versions,map,method,item,quantity,find.
// Diamond/Pearl's finds are read from binary event files by item_finds_gen4_dp.js.
//
//   node item_finds_gen4.js <pokeplatinum|pokeheartgold checkout> <pt|hgss>
const { Repo, csvField } = require('./repo');
const { mapHeaders, mainMatrix, placeFinds } = require('./map_sections_gen4');

// The finds of Platinum: { script, row: [method, item, quantity], places: [{ events, x, z }] }, one per script the
// event files run.
function platinum(repo) {
  const scripts = repo.read('res/field/scripts/scripts_visible_items.s');
  const entries = [...scripts.matchAll(/^\s*ScriptEntry\s+(\w+)/gm)].map((m) => m[1]);
  const balls = new Map();
  for (const m of scripts.matchAll(/^(VisibleItems_\w+):\n\s*SetVar VAR_0x8008, ITEM_(\w+)\n\s*SetVar VAR_0x8009, (\d+)/gm)) {
    balls.set(m[1], [m[2], Number(m[3])]);
  }
  const flags = repo.read('generated/vars_flags.txt').split('\n').map((l) => l.trim().split(/\s/)[0]).filter(Boolean);
  const first = flags.indexOf('HIDDEN_ITEM_FLAGS_START') + 1;
  const hidden = new Map();
  for (const m of repo.read('include/data/field/hidden_items.h').matchAll(/HIDDEN_ITEM_ENTRY\(ITEM_(\w+),\s*(\d+),\s*\d+,\s*(FLAG_\w+)\)/g)) {
    const n = flags.indexOf(m[3]) - first;
    if (n < 0) throw new Error(`unknown flag ${m[3]}`);
    hidden.set(n, [m[1], Number(m[2])]);
  }
  const finds = new Finds();
  for (const file of repo.list('res/field/events').filter((f) => f.endsWith('.json'))) {
    const events = file.split('/').pop().replace(/\.json$/, '');
    const zone = JSON.parse(repo.read(file));
    for (const o of zone.object_events || []) {
      const n = Number(o.script) - 7000;
      if (n >= 0 && n < 1000 && balls.has(entries[n])) finds.add(Number(o.script), ['item_ball', ...balls.get(entries[n])], events, o);
    }
    for (const b of zone.bg_events || []) {
      const n = Number(b.script) - 8000;
      if (n >= 0 && hidden.has(n)) finds.add(Number(b.script), ['hidden', ...hidden.get(n)], events, b);
    }
  }
  return finds.list();
}

// The finds of HeartGold/SoulSilver, as Platinum's.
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
  const finds = new Finds();
  for (const file of repo.list('files/fielddata/eventdata/zone_event').filter((f) => f.endsWith('.json'))) {
    const zone = JSON.parse(repo.read(file));
    const events = file.split('/').pop().replace(/\.json$/, '');
    for (const o of zone.objects || []) {
      const n = std.get(String(o.scriptId));
      if (String(o.scriptId).startsWith('std_itemball_') && balls.has(n - 7000)) finds.add(n, ['item_ball', ...balls.get(n - 7000)], events, o);
    }
    for (const b of zone.bgs || []) {
      const n = std.get(String(b.scriptId));
      if (String(b.scriptId).startsWith('std_hiddenitem_') && hidden.has(n - 8000)) finds.add(n, ['hidden', ...hidden.get(n - 8000)], events, b);
    }
  }
  return finds.list();
}

// The finds the event files list, one per script: the script sets the find's item flag, so the events that run one
// script are one find however many maps' files list it (Mt. Coronet's two mountainside maps list one hidden item,
// each at its own coordinates).
class Finds {
  constructor() {
    this.byScript = new Map();
  }

  add(script, row, events, e) {
    if (!this.byScript.has(script)) this.byScript.set(script, { script, row, places: [] });
    this.byScript.get(script).places.push({ events, x: Number(e.x), z: Number(e.z) });
  }

  list() {
    return [...this.byScript.values()].sort((a, b) => a.script - b.script);
  }
}

function main() {
  const [root, kind] = process.argv.slice(2);
  if (!['pt', 'hgss'].includes(kind)) throw new Error('usage: item_finds_gen4.js <checkout> <pt|hgss>');
  const repo = new Repo(root);
  const headers = mapHeaders(repo, kind);
  const mapOf = new Map(headers.map((h) => [h.events, h.map]));
  const finds = (kind === 'pt' ? platinum : heartGold)(repo).map((f) => ({ row: [f.script, ...f.row], places: f.places }));
  console.log('versions,location,location_name,map,method,item,quantity,note,find');
  for (const { events, row } of placeFinds(finds, headers, mainMatrix(repo, kind, headers))) {
    const [script, method, item, quantity] = row;
    console.log([kind, '', '', mapOf.get(events), method, item, quantity, '', script].map(csvField).join(','));
  }
}

main();
