#!/usr/bin/env node
'use strict';
// Prints draft rows of facts/gen3_trainers_frlg.csv, gen3_trainers.csv or gen3_trainers_rs.csv from
// pret/pokefirered, pret/pokeemerald or pret/pokeruby (whose files carry an _en suffix and whose parties are named
// gTrainerParty_*): trainer IDs from include/constants/opponents.h, class, name and double-battle flag from
// src/data/trainers.h, parties from src/data/trainer_parties.h, and each trainer's place from the map whose
// script starts the battle (the label's map in data/scripts/trainers.inc or data/maps/*/scripts.inc, placed by
// its region-map section). Party: "species@level" with "#item" and "/move" parts where the party names them.
// Which placeholder and unused trainers the fact table leaves out is decided by hand.
//
//   node trainers_gen3.js <pokefirered|pokeemerald|pokeruby checkout> <frlg|e|rs>
const { Repo, csvField } = require('./repo');

const key = (constant) => constant.toLowerCase();
const titleCase = (text) => text.toLowerCase().replace(/(^|[\s&])([a-z])/g, (m, a, b) => a + b.toUpperCase())
  .replace(/ And /g, ' and ').replace(/\{pkmn\}/gi, 'Pokémon');

function main() {
  const [root, versions] = process.argv.slice(2);
  if (!versions) throw new Error('usage: trainers_gen3.js <checkout> <frlg|e>');
  const repo = new Repo(root);
  const ids = new Map();
  for (const m of repo.read('include/constants/opponents.h').matchAll(/#define\s+(TRAINER_\w+)\s+(\d+)/g)) ids.set(m[1], Number(m[2]));
  const english = (file) => (repo.list(file.replace(/\/[^/]*$/, '')).includes(file) ? file : file.replace(/\.h$/, '_en.h'));
  const classNames = new Map();
  for (const m of repo.read(english('src/data/text/trainer_class_names.h')).matchAll(/\[(TRAINER_CLASS_\w+)\]\s*=\s*_\("([^"]*)"\)/g)) {
    classNames.set(m[1], titleCase(m[2]));
  }
  if (classNames.size === 0) {
    // pret/pokeruby lists the names in class order, the classes being an enum of include/constants/trainers.h.
    const order = [.../enum\s*\{\s*(TRAINER_CLASS_[\s\S]*?)\}/.exec(repo.read('include/constants/trainers.h'))[1].matchAll(/(TRAINER_CLASS_\w+)/g)].map((m) => m[1]);
    [...repo.read(english('src/data/text/trainer_class_names.h')).matchAll(/_\("([^"]*)"\)/g)].forEach((m, i) => classNames.set(order[i], titleCase(m[1])));
  }
  const parties = new Map();
  const partyText = repo.read('src/data/trainer_parties.h');
  for (const m of partyText.matchAll(/((?:sParty|gTrainerParty)_\w+)\[\]\s*=\s*\{([\s\S]*?)\};/g)) {
    const members = [];
    for (const mon of m[2].matchAll(/\{([^{}]*(?:\{[^{}]*\}[^{}]*)?)\}/g)) {
      const body = mon[1];
      const species = /\.species\s*=\s*SPECIES_(\w+)/.exec(body);
      const level = /\.(?:lvl|level)\s*=\s*(\d+)/.exec(body);
      if (!species || !level) continue;
      let token = `${key(species[1])}@${level[1]}`;
      const item = /\.heldItem\s*=\s*ITEM_(\w+)/.exec(body);
      if (item && item[1] !== 'NONE') token += `#${item[1].toLowerCase()}`;
      // pret/pokeruby writes the moves without braces.
      const moves = /\.moves\s*=\s*\{([^}]*)\}/.exec(body) || /\.moves\s*=\s*([A-Z_,\s]+)$/.exec(body.trim());
      if (moves) {
        for (const mv of moves[1].split(',').map((x) => x.trim().replace(/^MOVE_/, ''))) {
          if (mv && mv !== 'NONE') token += `/${mv.toLowerCase()}`;
        }
      }
      members.push(token);
    }
    parties.set(m[1], members);
  }
  // The map whose script starts each trainer's battle.
  const sectionOfMap = new Map();
  const mapOfTrainer = new Map();
  const scriptFiles = repo.list('data').filter((f) => /(^data\/scripts\/trainers\.inc|\/scripts\.inc)$/.test(f));
  for (const file of scriptFiles) {
    let label = null;
    for (const line of repo.read(file).split('\n')) {
      const l = /^(\w+)::?/.exec(line);
      if (l) label = l[1];
      const b = /^\s*trainerbattle\w*\s+(TRAINER_\w+)/.exec(line);
      if (b && label && !mapOfTrainer.has(b[1])) mapOfTrainer.set(b[1], label.split('_EventScript')[0]);
    }
  }
  const sectionOf = (map) => {
    if (!sectionOfMap.has(map)) {
      let section = '';
      try {
        section = JSON.parse(repo.read(`data/maps/${map}/map.json`)).region_map_section.replace(/^MAPSEC_/, '');
      } catch (err) {
        section = '';
      }
      sectionOfMap.set(map, section);
    }
    return sectionOfMap.get(map);
  };
  console.log('versions,id,class,name,location,double,party');
  const trainerText = repo.read(english('src/data/trainers.h'));
  for (const m of trainerText.matchAll(/\[(TRAINER_\w+)\]\s*=\s*\{([\s\S]*?)\n\s*\},/g)) {
    const id = ids.get(m[1]);
    const cls = /\.trainerClass\s*=\s*(TRAINER_CLASS_\w+)/.exec(m[2]);
    const name = /\.trainerName\s*=\s*_\("([^"]*)"\)/.exec(m[2]);
    const party = /\.party\s*=\s*(?:\w+\(|\{\s*\.\w+\s*=\s*)((?:sParty|gTrainerParty)_\w+)/.exec(m[2]);
    if (id === undefined || !cls || !party) continue;
    const map = mapOfTrainer.get(m[1]);
    console.log([versions, id, csvField(classNames.get(cls[1]) || cls[1]), csvField(titleCase(name ? name[1] : '').trim()),
      map ? sectionOf(map) : '', /\.doubleBattle\s*=\s*TRUE/.test(m[2]) ? 1 : 0, (parties.get(party[1]) || []).join(' ')].join(','));
  }
}

main();
