#!/usr/bin/env node
'use strict';
// Prints facts/gen2_trainers.csv from pret/pokegold and pret/pokecrystal: every party of data/trainers/parties.asm
// with its class (the group's position in data/trainers/party_pointers.asm), its number within the class
// (1-based), the trainer's name and the party ("species@level", then "/move" for each move the party names; the
// held items the parties carry are dropped, the Generation II member table has none). A party whose number, name
// and members both games give alike is written gsc, otherwise gs and c. Places come from the maps' trainer
// scripts and are written by hand, so compare with --cols versions,class_id,index,name,party.
// With "classes" it prints facts/gen2_trainer_classes.csv from Crystal's data/trainers/class_names.asm.
//
//   node trainers_gen2.js <pokegold checkout> <pokecrystal checkout> [classes]
const { Repo, csvField } = require('./repo');

const key = (constant) => constant.toLowerCase();
const titleCase = (text) => text.toLowerCase().replace(/(^|[\s.&-])([a-zé])/g, (m, a, b) => a + b.toUpperCase());

function parties(repo) {
  const groups = [...repo.read('data/trainers/party_pointers.asm').matchAll(/^\s*dw (\w+Group)/gm)].map((m) => m[1]);
  const text = repo.read('data/trainers/parties.asm');
  const out = new Map();
  groups.forEach((group, i) => {
    const body = new RegExp(`^${group}:\\n([\\s\\S]*?)(?=^\\w+Group:|(?![\\s\\S]))`, 'm').exec(text);
    if (!body) return;
    let index = 0;
    for (const party of body[1].split(/^\s*db -1.*$/m)) {
      const head = /db "([^@"]*)@", TRAINERTYPE_(\w+)/.exec(party);
      if (!head) continue;
      index++;
      const type = head[2];
      const members = [];
      const lines = party.split('\n');
      for (const line of lines.slice(lines.findIndex((l) => l.includes('TRAINERTYPE_')) + 1)) {
        const m = /^\s*db\s+(\d+),\s*(.*)$/.exec(line);
        if (!m) continue;
        const parts = m[2].split(';')[0].split(',').map((x) => x.trim()).filter(Boolean);
        let token = `${key(parts[0])}@${m[1]}`;
        const rest = parts.slice(type === 'ITEM' || type === 'ITEM_MOVES' ? 2 : 1);
        for (const mv of rest) if (mv !== 'NO_MOVE') token += `/${mv.toLowerCase()}`;
        members.push(token);
      }
      // "?" stands for the rival, whom the player names.
      const name = head[1] === '?' ? '' : titleCase(head[1]).replace(/\.(?=\S)/g, '. ');
      out.set(`${i + 1},${index}`, `${csvField(name)},,${members.join(' ')}`);
    }
  });
  return out;
}

function main() {
  const [goldRoot, crystalRoot, mode] = process.argv.slice(2);
  if (!crystalRoot) throw new Error('usage: trainers_gen2.js <pokegold> <pokecrystal> [classes]');
  const crystal = new Repo(crystalRoot);
  if (mode === 'classes') {
    // The executives' class shows as ROCKET; the table names them by the title their parties carry.
    const constants = [...crystal.read('constants/trainer_constants.asm').matchAll(/^\s*trainerclass\s+(\w+)/gm)].map((m) => m[1]);
    console.log('class_id,name');
    [...crystal.read('data/trainers/class_names.asm').matchAll(/^\s*li\s+"([^"]*)"/gm)].forEach((m, i) => {
      const name = /^EXECUTIVE[MF]$/.test(constants[i + 1]) ? 'Executive' : titleCase(m[1].replace('<PKMN>', 'PKMN')
        .replace('#MON', 'POKéMON').replace('#', 'POKé')).replace('Pkmn', 'PKMN').replace(/^Pokémaniac$/, 'PokéManiac');
      console.log([i + 1, csvField(name)].join(','));
    });
    return;
  }
  const gs = parties(new Repo(goldRoot));
  const c = parties(crystal);
  const order = (a, b) => a.split(',').map(Number).reduce((d, v, i) => d || v - b.split(',').map(Number)[i], 0);
  console.log('versions,class_id,index,name,location,party');
  for (const k of [...new Set([...gs.keys(), ...c.keys()])].sort(order)) {
    if (gs.get(k) === c.get(k)) console.log(`gsc,${k},${c.get(k)}`);
    else {
      if (gs.has(k)) console.log(`gs,${k},${gs.get(k)}`);
      if (c.has(k)) console.log(`c,${k},${c.get(k)}`);
    }
  }
}

main();
