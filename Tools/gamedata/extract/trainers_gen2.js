#!/usr/bin/env node
'use strict';
// Prints draft rows of facts/gen2_trainers.csv from pret/pokecrystal (or pret/pokegold): every party of
// data/trainers/parties.asm with its class (the group's position in data/trainers/party_pointers.asm), its
// number within the class (1-based), the trainer's name and the party ("species@level", "#item" for a held item,
// "/move" for each move the party names). Places come from the maps' trainer scripts and are written by hand;
// the fact table drops the "#item" parts (the Generation II member table has no held item).
//
//   node trainers_gen2.js <pokecrystal|pokegold checkout> <versions token>
const { Repo, csvField } = require('./repo');

const key = (constant) => constant.toLowerCase();
const titleCase = (text) => text.toLowerCase().replace(/\b[a-z]/g, (c) => c.toUpperCase());

function main() {
  const [root, versions] = process.argv.slice(2);
  if (!versions) throw new Error('usage: trainers_gen2.js <checkout> <versions token>');
  const repo = new Repo(root);
  const groups = [...repo.read('data/trainers/party_pointers.asm').matchAll(/^\s*dw (\w+Group)/gm)].map((m) => m[1]);
  const text = repo.read('data/trainers/parties.asm');
  console.log('versions,class_id,index,name,location,party');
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
      for (const line of party.split('\n').slice(party.split('\n').findIndex((l) => l.includes('TRAINERTYPE_')) + 1)) {
        const m = /^\s*db\s+(\d+),\s*(.*)$/.exec(line);
        if (!m) continue;
        const parts = m[2].split(';')[0].split(',').map((x) => x.trim()).filter(Boolean);
        let token = `${key(parts[0])}@${m[1]}`;
        let rest = parts.slice(1);
        if (type === 'ITEM' || type === 'ITEM_MOVES') {
          if (rest[0] && rest[0] !== 'NO_ITEM') token += `#${rest[0].toLowerCase()}`;
          rest = rest.slice(1);
        }
        for (const mv of rest) if (mv !== 'NO_MOVE') token += `/${mv.toLowerCase()}`;
        members.push(token);
      }
      console.log([versions, i + 1, index, csvField(titleCase(head[1])), '', members.join(' ')].join(','));
    }
  });
}

main();
