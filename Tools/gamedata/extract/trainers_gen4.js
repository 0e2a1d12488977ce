#!/usr/bin/env node
'use strict';
// Prints the party rows of the Generation IV trainer fact tables from a fetched decompilation:
//   dp    pret/pokediamond files/poketool/trainer/trdata.json ("index" = trainer ID)   -> gen4_trainers_dp.csv
//   pt    pret/pokeplatinum res/trainers/data/<constant>.json, the ID being the constant's position in
//         generated/trainers.txt                                                          -> gen4_trainers_pt.csv
//   hgss  pret/pokeheartgold files/poketool/trainer/trainers.json (ID = position)       -> gen4_trainers.csv (1-112)
//                                                                                        and gen4_trainers_hgss.csv
// class = the class constant without its prefix; name without the {TRNAME} mark; party = species@level, then
// #held item and /moves where the record gives them (a few HeartGold/SoulSilver moves and two Diamond/Pearl
// classes named as the fact tables name them). Trainers without a party and the placeholder parties (one or two level 5 Rattata: unused entries and
// the Frontier Brains, whose teams the Frontier data holds) are left out. Places are set by hand (or from the map
// events), so compare with --cols versions,id,class,name,party.
//
//   node trainers_gen4.js <checkout> <dp|pt|hgss>
const { Repo, csvField } = require('./repo');

const key = (constant, prefix) => String(constant).replace(prefix, '').toLowerCase();
// The HeartGold/SoulSilver tables spell these moves as the data set does.
const MOVE_NAMES = { faint_attack: 'feint_attack', smoke_screen: 'smokescreen', selfdestruct: 'self_destruct',
  hi_jump_kick: 'high_jump_kick', softboiled: 'soft_boiled' };
// Diamond/Pearl class constants the fact table spells as Platinum does.
const CLASS_NAMES = { ELITE_FOUR_LUCIEN: 'ELITE_FOUR_LUCIAN', BELLE__PA: 'BELLE_AND_PA' };

function party(members, moveNames) {
  return members.map((m) => {
    let token = `${key(m.species, /^SPECIES_/)}@${m.level}`;
    if (m.item && m.item !== 'ITEM_NONE') token += `#${key(m.item, /^ITEM_/)}`;
    for (const move of m.moves || []) {
      if (move && move !== 'MOVE_NONE') token += `/${moveNames[key(move, /^MOVE_/)] || key(move, /^MOVE_/)}`;
    }
    return token;
  }).join(' ');
}

function main() {
  const [root, kind] = process.argv.slice(2);
  const repo = new Repo(root);
  let trainers;
  if (kind === 'dp') {
    trainers = JSON.parse(repo.read('files/poketool/trainer/trdata.json')).trdata
      .map((t) => ({ id: t.index, cls: t.class, name: t.name, members: t.party }));
  } else if (kind === 'pt') {
    const files = new Set(repo.list('res/trainers/data'));
    trainers = repo.read('generated/trainers.txt').split('\n').map((s) => s.trim()).map((constant, id) => {
      const file = `res/trainers/data/${constant.replace(/^TRAINER_/, '').toLowerCase()}.json`;
      if (!constant || !files.has(file)) return null;
      const t = JSON.parse(repo.read(file));
      return { id, cls: t.class, name: t.name, members: t.party };
    }).filter(Boolean);
  } else if (kind === 'hgss') {
    trainers = JSON.parse(repo.read('files/poketool/trainer/trainers.json')).trainers
      .map((t, id) => ({ id, cls: t.class, name: t.name, members: t.party }));
  } else {
    throw new Error('usage: trainers_gen4.js <checkout> <dp|pt|hgss>');
  }
  const placeholder = (members) => members.length <= 2 && members.every((m) => m.species === 'SPECIES_RATTATA' && m.level === 5);
  console.log('versions,id,class,name,location,party');
  for (const t of trainers) {
    if (!t.members || t.members.length === 0 || placeholder(t.members)) continue;
    const constant = String(t.cls).replace(/^TRAINER_?CLASS_/, '');
    const cls = CLASS_NAMES[constant] || constant;
    const name = String(t.name).replace('{TRNAME}', '');
    console.log([kind, t.id, cls, csvField(name), '', party(t.members, kind === 'hgss' ? MOVE_NAMES : {})].join(','));
  }
}

main();
