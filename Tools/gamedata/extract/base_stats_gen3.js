#!/usr/bin/env node
'use strict';
// Prints one of the Generation III species fact tables from pret/pokeruby (or pret/pokeemerald) src/data/pokemon/
// base_stats.h, by national number (SPECIES_<name> paired with NATIONAL_DEX_<name> of include/constants/
// species.h):
//   base_exp    facts/gen3_base_exp.csv    (expYield, every species)
//   catch_rate  facts/gen3_catch_rate.csv  (catchRate; the fact table keeps the species where the data set
//                                           differs, so compare with --subset)
//   ev_yield    facts/gen3_ev_yield.csv    (evYield_*; likewise --subset)
//   abilities   facts/gen3_abilities.csv   (the species whose two ability slots hold the same ability; numbers from
//                                           include/constants/abilities.h)
//
//   node base_stats_gen3.js <pokeruby|pokeemerald checkout> <base_exp|catch_rate|ev_yield|abilities>
const { Repo } = require('./repo');

function main() {
  const [root, table] = process.argv.slice(2);
  const repo = new Repo(root);
  const constants = repo.read('include/constants/species.h');
  const national = new Map([...constants.matchAll(/#define\s+NATIONAL_DEX_(\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
  const abilities = new Map([...repo.read('include/constants/abilities.h').matchAll(/#define\s+(ABILITY_\w+)\s+(\d+)/g)].map((m) => [m[1], Number(m[2])]));
  const rows = [];
  for (const m of repo.read('src/data/pokemon/base_stats.h').matchAll(/\[SPECIES_(\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const num = national.get(m[1]);
    if (!num) continue;
    const field = (name) => { const f = new RegExp(`\\.${name}\\s*=\\s*(\\w+)`).exec(m[2]); return f ? f[1] : null; };
    if (table === 'base_exp') rows.push([num, field('expYield')]);
    else if (table === 'catch_rate') rows.push([num, field('catchRate')]);
    else if (table === 'ev_yield') rows.push([num, ...['HP', 'Attack', 'Defense', 'Speed', 'SpAttack', 'SpDefense'].map((s) => field(`evYield_${s}`))]);
    else if (table === 'abilities') {
      const [a, b] = [field('ability1'), field('ability2')];
      if (a === b && a !== 'ABILITY_NONE') rows.push([num, abilities.get(a), abilities.get(b)]);
    } else throw new Error('usage: base_stats_gen3.js <checkout> <base_exp|catch_rate|ev_yield|abilities>');
  }
  const header = { base_exp: 'national,base_exp', catch_rate: 'national,catch_rate', ev_yield: 'national,hp,atk,def,spe,spa,spd', abilities: 'national,ability1,ability2' };
  console.log(header[table]);
  for (const r of rows.sort((a, b) => a[0] - b[0])) console.log(r.join(','));
}

main();
