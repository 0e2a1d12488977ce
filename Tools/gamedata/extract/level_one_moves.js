#!/usr/bin/env node
'use strict';
// Prints the moves each species knows from level 1, in the order the game's learnset lists them
// (facts/level_one_moves.csv): a Pokémon created at a level keeps the last four moves it has learnt by then, so
// the order of equal-level moves decides which it knows.
//
//   node level_one_moves.js <checkout> <rb|y|gs|c|rs|e|frlg|dp|pt|hgss|bw>
//
//   rb, y     pret/pokered, pokeyellow data/pokemon/base_stats/*.asm ("level 1 learnset" line; the species by
//             its DEX_ constant).
//   gs, c     pret/pokegold, pokecrystal data/pokemon/evos_attacks.asm ("db 1, MOVE"), the species in the order
//             of evos_attacks_pointers.asm (national order).
//   rs, e     pret/pokeruby, pokeemerald src/data/pokemon/level_up_learnsets.h, each species' learnset named
//   frlg      by level_up_learnset_pointers.h ("[SPECIES_X] = name" or by position); FireRed and LeafGreen
//             split on FIRERED/LEAFGREEN. Emerald needs a checkout (or a folder holding those two files and
//             include/constants/species.h, include/constants/moves.h).
//   dp        pret/pokediamond files/poketool/personal/wotbl.json.
//   pt        pret/pokeplatinum res/pokemon/<species>/data.json learnset.by_level (the folders named as
//             generated/species.txt; forms left out).
//   hgss      pret/pokeheartgold files/poketool/personal/wotbl.narc (one member per species: 16-bit entries, move
//             in the low 9 bits and level above, ended by 0xFFFF).
//   bw        github pokemodding/pokeblack files/a/0/1/8 (one member per species: 16-bit move and level pairs,
//             ended by 0xFFFF); White runs the same table.
//
// A move a learnset lists twice at level 1 (Gold/Silver/Crystal's Seaking) is printed once. Only species with two
// or more level-1 moves are printed. Columns: versions, national, moves (move numbers separated by spaces, in the
// learnset's order).
const path = require('path');
const { Repo, nationalNumbers } = require('./repo');

const FAMILY_VERSIONS = {
  rb: 'rb', y: 'y', gs: 'gs', c: 'c', rs: 'rs', e: 'e', frlg: null, dp: 'dp', pt: 'pt', hgss: 'hgss', bw: 'bw',
};

// Names numbered in the order of "const NAME" lines from "const_def [start]" (Generations I and II).
function constOrder(text) {
  const out = new Map();
  const start = /^\s*const_def\s*(\d*)/m.exec(text);
  let n = start && start[1] ? Number(start[1]) : 0;
  for (const m of text.matchAll(/^\s*const\s+(\w+)/gm)) out.set(m[1], n++);
  return out;
}

function defines(text, prefix) {
  const out = new Map();
  for (const m of text.matchAll(new RegExp(`#define\\s+${prefix}(\\w+)\\s+(\\d+)\\b`, 'g'))) if (!out.has(m[1])) out.set(m[1], Number(m[2]));
  return out;
}

function gen1(repo, family) {
  const moves = constOrder(repo.read('constants/move_constants.asm'));
  const dex = constOrder(repo.read('constants/pokedex_constants.asm'));
  const rows = [];
  for (const file of repo.list('data/pokemon/base_stats').filter((f) => f.endsWith('.asm'))) {
    const text = repo.read(file);
    const id = /db\s+DEX_(\w+)\s*;\s*pokedex id/.exec(text);
    const learn = /db\s+([\w, ]+?)\s*;\s*level 1 learnset/.exec(text);
    if (!id || !learn) continue;
    const list = learn[1].split(',').map((s) => s.trim()).filter((s) => s !== 'NO_MOVE').map((s) => moves.get(s));
    rows.push({ versions: family, national: dex.get(`DEX_${id[1]}`), moves: list });
  }
  return rows;
}

function gen2(repo, family) {
  const moves = constOrder(repo.read('constants/move_constants.asm'));
  const order = [...repo.read('data/pokemon/evos_attacks_pointers.asm').matchAll(/^\s*dw\s+(\w+)/gm)].map((m) => m[1]);
  const text = repo.read('data/pokemon/evos_attacks.asm');
  const rows = [];
  order.forEach((label, i) => {
    const body = new RegExp(`^${label}:\\n([\\s\\S]*?)\\n\\s*db 0 ; no more level-up moves`, 'm').exec(text);
    if (!body) return;
    const learn = body[1].split(/db 0 ; no more evolutions/)[1] || '';
    const list = [...learn.matchAll(/^\s*db\s+1\s*,\s*(\w+)/gm)].map((m) => moves.get(m[1]));
    rows.push({ versions: family, national: i + 1, moves: list });
  });
  return rows;
}

// The lines of a C file as a version assembles them (#if defined(X) / #elif / #else / #endif).
function versionLines(text, symbol) {
  const keep = [];
  const stack = [];
  for (const line of text.split('\n')) {
    const t = line.trim();
    const ifd = /^#(if|elif)\s+defined\((\w+)\)/.exec(t);
    if (ifd && ifd[1] === 'if') { stack.push([ifd[2] === symbol, ifd[2] === symbol]); continue; }
    if (ifd) { const top = stack[stack.length - 1]; top[0] = !top[1] && ifd[2] === symbol; top[1] = top[1] || top[0]; continue; }
    if (/^#else/.test(t) && stack.length) { const top = stack[stack.length - 1]; top[0] = !top[1]; top[1] = true; continue; }
    if (/^#endif/.test(t) && stack.length) { stack.pop(); continue; }
    if (stack.every((x) => x[0])) keep.push(line);
  }
  return keep.join('\n');
}

function gen3(repo, family) {
  const species = defines(repo.read('include/constants/species.h'), 'SPECIES_');
  const national = nationalNumbers(repo);
  const moves = defines(repo.read('include/constants/moves.h'), 'MOVE_');
  const internalName = new Map([...species].map(([k, v]) => [v, k]));
  const pointers = repo.read('src/data/pokemon/level_up_learnset_pointers.h');
  const labelOf = new Map(); // internal species number -> learnset label
  const named = [...pointers.matchAll(/\[SPECIES_(\w+)\]\s*=\s*(\w+)/g)];
  if (named.length) for (const m of named) labelOf.set(species.get(m[1]), m[2]);
  else [...pointers.matchAll(/^\s*(g\w+LevelUpLearnset),/gm)].forEach((m, i) => labelOf.set(i, m[1]));
  const variants = family === 'frlg' ? [['fireRed', 'FIRERED'], ['leafGreen', 'LEAFGREEN']] : [[family, 'NONE']];
  const rows = [];
  for (const [versions, symbol] of variants) {
    const text = versionLines(repo.read('src/data/pokemon/level_up_learnsets.h'), symbol);
    for (const [internal, label] of labelOf) {
      const name = internalName.get(internal);
      if (!name || name === 'NONE' || !national.has(name)) continue;
      const body = new RegExp(`${label}\\[\\]\\s*=\\s*\\{([\\s\\S]*?)\\}`).exec(text);
      if (!body) continue;
      const list = [...body[1].matchAll(/LEVEL_UP_MOVE\(\s*1\s*,\s*MOVE_(\w+)\)/g)].map((m) => moves.get(m[1]));
      rows.push({ versions, national: national.get(name), moves: list });
    }
  }
  return rows;
}

function diamond(repo) {
  const moves = defines(repo.read('include/constants/moves.h'), 'MOVE_');
  return JSON.parse(repo.read('files/poketool/personal/wotbl.json')).wotbl.map((s, i) => ({
    versions: 'dp', national: i, moves: s.moves.filter((m) => m.level === 1).map((m) => moves.get(m.move)),
  })).filter((r) => r.national >= 1 && r.national <= 493);
}

function platinum(repo) {
  const moveList = repo.read('generated/moves.txt').split('\n').map((s) => s.trim());
  const speciesList = repo.read('generated/species.txt').split('\n').map((s) => s.trim());
  const rows = [];
  for (let n = 1; n <= 493; n++) {
    const folder = speciesList[n].replace(/^SPECIES_/, '').toLowerCase();
    let data;
    try { data = JSON.parse(repo.read(`res/pokemon/${folder}/data.json`)); } catch (err) { continue; }
    const list = data.learnset.by_level.filter(([lv]) => lv === 1).map(([, m]) => moveList.indexOf(m));
    rows.push({ versions: 'pt', national: n, moves: list });
  }
  return rows;
}

function heartGold(repo) {
  const { narc } = require('./gen5_black');
  return narc(repo.readBuffer('files/poketool/personal/wotbl.narc')).map((buf, i) => {
    const list = [];
    for (let o = 0; o + 2 <= buf.length; o += 2) {
      const v = buf.readUInt16LE(o);
      if (v === 0xffff) break;
      if (v >> 9 === 1) list.push(v & 0x1ff);
    }
    return { versions: 'hgss', national: i, moves: list };
  }).filter((r) => r.national >= 1 && r.national <= 493);
}

function black(repo) {
  const { narc } = require('./gen5_black');
  return narc(repo.readBuffer('files/a/0/1/8')).map((buf, i) => {
    const list = [];
    for (let o = 0; o + 4 <= buf.length; o += 4) {
      if (buf.readUInt16LE(o) === 0xffff) break;
      if (buf.readUInt16LE(o + 2) === 1) list.push(buf.readUInt16LE(o));
    }
    return { versions: 'bw', national: i, moves: list };
  }).filter((r) => r.national >= 1 && r.national <= 649);
}

function main() {
  const [root, family] = process.argv.slice(2);
  if (!(family in FAMILY_VERSIONS)) throw new Error('usage: level_one_moves.js <checkout> <rb|y|gs|c|rs|e|frlg|dp|pt|hgss|bw>');
  const repo = new Repo(root);
  let rows;
  if (family === 'rb' || family === 'y') rows = gen1(repo, family);
  else if (family === 'gs' || family === 'c') rows = gen2(repo, family);
  else if (['rs', 'e', 'frlg'].includes(family)) rows = gen3(repo, family);
  else if (family === 'dp') rows = diamond(repo);
  else if (family === 'pt') rows = platinum(repo);
  else if (family === 'hgss') rows = heartGold(repo);
  else rows = black(repo);
  if (rows.some((r) => r.national === undefined || r.moves.some((m) => m === undefined || m < 0))) {
    throw new Error(`${path.basename(root)}: a species or move could not be numbered`);
  }
  // FireRed and LeafGreen rows that agree are merged.
  const out = new Map();
  for (const r of rows) r.moves = [...new Set(r.moves)];
  for (const r of rows.filter((x) => x.moves.length >= 2)) {
    const key = `${r.national}|${r.moves.join(' ')}`;
    if (out.has(key)) out.get(key).versions = 'frlg';
    else out.set(key, { ...r });
  }
  console.log('versions,national,moves');
  for (const r of [...out.values()].sort((a, b) => a.national - b.national)) console.log(`${r.versions},${r.national},${r.moves.join(' ')}`);
}

main();
