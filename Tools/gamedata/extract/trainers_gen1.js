#!/usr/bin/env node
'use strict';
// Prints facts/gen1_trainers.csv from pret/pokered and pret/pokeyellow data/trainers/parties.asm: one row per
// party, class_id = the class's position in TrainerDataPointers, index = the party's number within the class
// (1-based, counted over every party so the unused ones leave gaps), party "level:species ..." when the party has
// one level, else "species@level ...". A party both games hold alike is written rby, else rb or y. The location
// column carries the place comment above the party; the fact table names the data set's place by hand, so compare
// with --cols versions,class_id,index,party. Parties under an "Unused" comment are left out.
// With "classes" it prints facts/gen1_trainer_classes.csv from data/trainers/names.asm instead.
//
//   node trainers_gen1.js <pokered checkout> <pokeyellow checkout> [classes]
const { Repo, csvField } = require('./repo');

function parties(repo) {
  const text = repo.read('data/trainers/parties.asm');
  const labels = [...text.matchAll(/^\s*dw (\w+Data)\s*$/gm)].map((m) => m[1]);
  const out = new Map();
  labels.forEach((label, c) => {
    const body = new RegExp(`^${label}:\\n([\\s\\S]*?)(?=^\\w+Data:|(?![\\s\\S]))`, 'm').exec(text);
    if (!body) return;
    let place = '';
    let index = 0;
    for (const line of body[1].split('\n')) {
      const comment = /^;\s*(.*)$/.exec(line);
      if (comment) { place = comment[1].trim(); continue; }
      const m = /^\s*db\s+(.*)$/.exec(line);
      if (!m) continue;
      index++;
      if (/^unused/i.test(place)) continue;
      const bytes = m[1].split(';')[0].split(',').map((x) => x.trim()).filter(Boolean);
      bytes.pop(); // the 0 that ends the party
      let party;
      if (bytes[0] === '$FF') {
        const members = [];
        for (let i = 1; i + 1 < bytes.length; i += 2) members.push(`${bytes[i + 1].toLowerCase()}@${bytes[i]}`);
        party = members.join(' ');
      } else {
        party = `${bytes[0]}:${bytes.slice(1).map((s) => s.toLowerCase()).join(' ')}`;
      }
      out.set(`${c + 1},${index}`, { place, party });
    }
  });
  return out;
}

function className(name) {
  return name.toLowerCase().replace(/(^|[\s.])([a-zé])/g, (m, a, b) => a + b.toUpperCase())
    .replace(/\.(?=\S)/g, '. ').replace(/^Rival\d$/, 'Rival').replace(/^Pokémaniac$/, 'PokéManiac');
}

function main() {
  const [redRoot, yellowRoot, mode] = process.argv.slice(2);
  if (!yellowRoot) throw new Error('usage: trainers_gen1.js <pokered> <pokeyellow> [classes]');
  const red = new Repo(redRoot);
  if (mode === 'classes') {
    console.log('class_id,name');
    [...red.read('data/trainers/names.asm').matchAll(/^\s*li\s+"([^"]*)"/gm)]
      .forEach((m, i) => console.log([i + 1, csvField(className(m[1]))].join(',')));
    return;
  }
  const rb = parties(red);
  const y = parties(new Repo(yellowRoot));
  const order = (a, b) => a.split(',').map(Number).reduce((d, v, i) => d || v - b.split(',').map(Number)[i], 0);
  console.log('versions,class_id,index,location,party');
  for (const key of [...new Set([...rb.keys(), ...y.keys()])].sort(order)) {
    const a = rb.get(key);
    const b = y.get(key);
    if (a && b && a.party === b.party) console.log(['rby', key, csvField(a.place), a.party].join(','));
    else {
      if (a) console.log(['rb', key, csvField(a.place), a.party].join(','));
      if (b) console.log(['y', key, csvField(b.place), b.party].join(','));
    }
  }
}

main();
