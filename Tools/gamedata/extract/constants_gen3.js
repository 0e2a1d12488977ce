#!/usr/bin/env node
'use strict';
// Prints the flag, variable and game-statistic numbers of a Generation III disassembly, evaluated from the
// #define lines of include/constants/*.h (a define may be built from others, e.g. SYSTEM_FLAGS + 0x07), as rows
// of facts/gen3_walkthrough_constants.csv (family,kind,name,number; a count row for NUM_GAME_STATS). With
// "story" it prints the flags in the columns of facts/gen3_story_flags.csv and gen3_story_flags_rs_frlg.csv
// (versions,flag,name,note). Both tables keep only the constants they name, so compare with --subset, e.g.
//   node constants_gen3.js <pokeruby> rs | node compare.js ../facts/gen3_walkthrough_constants.csv - --subset
//   node constants_gen3.js <pokeruby> rs story | node compare.js ../facts/gen3_story_flags_rs_frlg.csv - \
//     --cols versions,flag,name --subset
//
//   node constants_gen3.js <pokeruby|pokefirered|pokeemerald checkout> <rs|frlg|e> [story]
const { Repo } = require('./repo');

function defines(repo, extraFiles = []) {
  const raw = new Map();
  for (const file of [...repo.list('include/constants').filter((f) => f.endsWith('.h')), ...extraFiles]) {
    for (const m of repo.read(file).matchAll(/^#define\s+(\w+)\s+([^\n]*?)\s*(?:\/\/[^\n]*)?$/gm)) {
      if (!raw.has(m[1])) raw.set(m[1], m[2].replace(/\/\*.*?\*\//g, '').trim());
    }
  }
  const values = new Map();
  const evaluate = (name, depth = 0) => {
    if (values.has(name)) return values.get(name);
    const expr = raw.get(name);
    if (expr === undefined || depth > 20) return undefined;
    const text = expr.replace(/\b[A-Za-z_]\w*\b/g, (id) => {
      const v = evaluate(id, depth + 1);
      return v === undefined ? 'NaN' : String(v);
    });
    if (!/^[\s\d xXa-fA-F()+\-*/%<>|&~]*$/.test(text)) return undefined;
    let value;
    try {
      value = Function(`"use strict"; return (${text});`)();
    } catch (err) {
      value = undefined;
    }
    if (!Number.isInteger(value)) value = undefined;
    values.set(name, value);
    return value;
  };
  return { names: [...raw.keys()], evaluate };
}

function main() {
  const [root, family, mode] = process.argv.slice(2);
  if (!['rs', 'frlg', 'e'].includes(family)) throw new Error('usage: constants_gen3.js <checkout> <rs|frlg|e> [story]');
  const { names, evaluate } = defines(new Repo(root));
  const hex = (n) => `0x${n.toString(16)}`;
  if (mode === 'story') {
    console.log('versions,flag,name,note');
    for (const name of names.filter((n) => /^FLAG_/.test(n))) {
      const v = evaluate(name);
      if (v !== undefined) console.log([family, hex(v), name, ''].join(','));
    }
    return;
  }
  console.log('family,kind,name,number');
  for (const name of names) {
    const kind = /^FLAG_/.test(name) ? 'flag' : /^VAR_/.test(name) ? 'var' : /^GAME_STAT_/.test(name) ? 'stat' : name === 'NUM_GAME_STATS' ? 'count' : null;
    const v = kind && evaluate(name);
    if (v === undefined || v === null || kind === null) continue;
    console.log([family, kind, name, kind === 'stat' || kind === 'count' ? v : hex(v)].join(','));
  }
}

if (require.main === module) main();

module.exports = { defines };
