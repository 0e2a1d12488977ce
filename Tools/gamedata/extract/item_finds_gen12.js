#!/usr/bin/env node
'use strict';
// Prints facts/item_finds_gen12.csv rows for one generation from two disassemblies of it:
// - Generation I (pret/pokered, pret/pokeyellow): the Poké Ball objects of data/maps/objects/*.asm that carry an
//   item (a TM_<move> written TM_nn by the add_tm order of constants/item_constants.asm), and the HiddenItems
//   entries of data/events/hidden_events.asm (hidden coins and the unused map 6F left out);
// - Generation II (pret/pokegold, pret/pokecrystal): the itemball and hiddenitem lines of maps/*.asm (machines
//   written TM_nn and HM_nn likewise).
// A find both games hold alike on the same map is written for both (rby, gsc), otherwise for its game (rb, y,
// gs, c). location_name is the map's name split into words; the data set's place (location) is written by hand
// in the fact table, so compare with --cols versions,location_name,method,item,quantity.
//
//   node item_finds_gen12.js <pokered> <pokeyellow> 1
//   node item_finds_gen12.js <pokegold> <pokecrystal> 2
const { Repo, csvField } = require('./repo');

const NAMES = [
  [/^SSAnne/, 'S.S. Anne '], [/^SilphCo/, 'Silph Co. '], [/^MtMoon/, 'Mt. Moon '], [/^MountMoon/, 'Mt. Moon '],
  [/^MountMortar/, 'Mt. Mortar '], [/^DiglettsCave/, "Diglett's Cave"], [/^Pokemon/, 'Pokémon '],
  [/^UndergroundPathNorthSouth$/, 'Underground Path (Routes 5–6)'], [/^UndergroundPathWestEast$/, 'Underground Path (Routes 7–8)'],
  [/^Route5Route6Underground$|^UndergroundPath$/, 'Underground Path (Routes 5–6)'],
];

function mapName(label) {
  let head = '';
  let rest = label;
  for (const [re, text] of NAMES) {
    const m = re.exec(rest);
    if (m) { head = text; rest = rest.slice(m[0].length); break; }
  }
  const words = rest.replace(/([a-z])([A-Z0-9])/g, '$1 $2').replace(/([0-9])([A-Z][a-z])/g, '$1 $2').replace(/(\dF)([A-Z])/g, '$1 $2')
    .replace(/\bB ?(\d)F\b/g, 'B$1F');
  return `${head}${words}`.trim().replace(/\s+/g, ' ');
}

function machines(repo) {
  const out = new Map();
  const count = { tm: 0, hm: 0 };
  for (const m of repo.read('constants/item_constants.asm').matchAll(/^\s*add_(tm|hm)\s+(\w+)/gm)) {
    const kind = m[1].toUpperCase();
    out.set(`${kind}_${m[2]}`, `${kind}_${String(++count[m[1]]).padStart(2, '0')}`);
  }
  return out;
}

function gen1Finds(repo) {
  const tms = machines(repo);
  const finds = [];
  for (const file of repo.list('data/maps/objects')) {
    const map = file.split('/').pop().replace(/\.asm$/, '');
    for (const m of repo.read(file).matchAll(/^\s*object_event\s+[^;\n]*SPRITE_POKE_BALL,[^,]*,[^,]*,[^,]*,\s*([A-Z][A-Z0-9_]*)\s*$/gm)) {
      finds.push([mapName(map), 'item_ball', tms.get(m[1]) || m[1]]);
    }
  }
  const hidden = repo.read('data/events/hidden_events.asm');
  const pretty = new Map();
  for (const file of repo.list('data/maps/objects')) {
    const label = file.split('/').pop().replace(/\.asm$/, '');
    pretty.set(label.toUpperCase(), label);
  }
  for (const block of hidden.matchAll(/hidden_events_for (\w+)\n([\s\S]*?)db -1/g)) {
    if (/^UNUSED/.test(block[1])) continue;
    const label = pretty.get(block[1].replace(/_/g, '')) || block[1];
    for (const m of block[2].matchAll(/hidden_event\s+\d+,\s*\d+,\s*HiddenItems,\s*(\w+)/g)) {
      finds.push([mapName(label), 'hidden', tms.get(m[1]) || m[1]]);
    }
  }
  return finds;
}

function gen2Finds(repo) {
  const tms = machines(repo);
  const finds = [];
  for (const file of repo.list('maps').filter((f) => f.endsWith('.asm'))) {
    const map = file.split('/').pop().replace(/\.asm$/, '');
    for (const m of repo.read(file).matchAll(/^\s*(itemball|hiddenitem)\s+(\w+)(?:,\s*(\d+))?/gm)) {
      const quantity = m[1] === 'itemball' && m[3] ? Number(m[3]) : 1;
      finds.push([mapName(map), m[1] === 'itemball' ? 'item_ball' : 'hidden', tms.get(m[2]) || m[2], quantity]);
    }
  }
  return finds;
}

function main() {
  const [firstRoot, secondRoot, gen] = process.argv.slice(2);
  if (!['1', '2'].includes(gen)) throw new Error('usage: item_finds_gen12.js <pokered> <pokeyellow> 1 | <pokegold> <pokecrystal> 2');
  const read = gen === '1' ? gen1Finds : gen2Finds;
  const [both, one, two] = gen === '1' ? ['rby', 'rb', 'y'] : ['gsc', 'gs', 'c'];
  const key = (f) => [f[0], f[1], f[2], f[3] || 1].join('|');
  const a = read(new Repo(firstRoot)).map(key);
  const b = read(new Repo(secondRoot)).map(key);
  const left = new Map();
  for (const k of b) left.set(k, (left.get(k) || 0) + 1);
  const rows = [];
  for (const k of a) {
    if (left.get(k) > 0) { left.set(k, left.get(k) - 1); rows.push([both, k]); } else rows.push([one, k]);
  }
  for (const [k, n] of left) for (let i = 0; i < n; i++) rows.push([two, k]);
  console.log('versions,location,location_name,method,item,quantity,note');
  for (const [versions, k] of rows) {
    const [name, method, item, quantity] = k.split('|');
    console.log([versions, '', csvField(name), method, item, quantity, ''].join(','));
  }
}

main();
