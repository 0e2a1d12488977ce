#!/usr/bin/env node
'use strict';
// The move table of a generation as its game holds it: type, power, accuracy (percent; 0 for a move the
// table marks as never missing) and PP of every move, in move-number order.
//
//   node extract/moves_tables.js <pokered|pokecrystal|pokeruby|pokeplatinum checkout> <1|2|3|4>
//
// Generations I and II: data/moves/moves.asm (one `move` line per move number); Generation III:
// src/data/battle_moves.c with the numbers of include/constants/moves.h; Generation IV: res/moves/<name>/data.json
// in the order of generated/moves.txt. Prints facts/game_moves.csv's columns.
const { Repo } = require('./repo');

const typeName = (t) => {
  const name = t.replace(/^TYPE_/, '').toLowerCase();
  return { psychic_type: 'psychic', curse_type: 'mystery', '???': 'mystery' }[name] || name;
};

function gameBoy(repo, gen) {
  const rows = [];
  for (const line of repo.read('data/moves/moves.asm').split('\n')) {
    const m = /^\s*move\s+(\w+),\s*(\w+),\s*(\d+),\s*(\w+),\s*(\d+),\s*(\d+)/.exec(line);
    if (m) rows.push({ gen, move_id: rows.length + 1, constant: m[1], effect: m[2], type: typeName(m[4]), power: Number(m[3]), accuracy: Number(m[5]), pp: Number(m[6]) });
  }
  return rows;
}

function gba(repo) {
  const ids = new Map();
  for (const line of repo.read('include/constants/moves.h').split('\n')) {
    const m = /^#define (MOVE_\w+)\s+(\d+)/.exec(line);
    if (m) ids.set(m[1], Number(m[2]));
  }
  const rows = [];
  const text = repo.read('src/data/battle_moves.c');
  const re = /\[(MOVE_\w+)\]\s*=\s*\{([^}]*)\}/g;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    const field = (name) => (new RegExp(`\\.${name}\\s*=\\s*(\\w+)`).exec(m[2]) || [])[1];
    const id = ids.get(m[1]);
    if (!id) continue;
    rows.push({ gen: 3, move_id: id, constant: m[1], effect: field('effect'), type: typeName(field('type')), power: Number(field('power')), accuracy: Number(field('accuracy')), pp: Number(field('pp')) });
  }
  return rows.sort((a, b) => a.move_id - b.move_id);
}

function nds(repo) {
  const rows = [];
  repo.read('generated/moves.txt').split('\n').map((l) => l.trim()).filter(Boolean).forEach((constant, id) => {
    if (id === 0) return;
    const dir = constant.replace(/^MOVE_/, '').toLowerCase();
    let data;
    try { data = JSON.parse(repo.read(`res/moves/${dir}/data.json`)); } catch (err) { return; }
    rows.push({ gen: 4, move_id: id, constant, effect: data.effect.type, type: typeName(data.type), power: data.power, accuracy: data.accuracy, pp: data.pp });
  });
  return rows;
}

function main() {
  const [root, gen] = process.argv.slice(2);
  const repo = new Repo(root);
  const rows = gen === '1' || gen === '2' ? gameBoy(repo, Number(gen)) : gen === '3' ? gba(repo) : gen === '4' ? nds(repo) : null;
  if (!rows) throw new Error('usage: moves_tables.js <checkout> <1|2|3|4>');
  for (const r of rows) console.log([r.gen, r.move_id, r.constant, r.type, r.power, r.accuracy, r.pp, r.effect].join(','));
}

main();
