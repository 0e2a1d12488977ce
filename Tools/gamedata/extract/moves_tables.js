#!/usr/bin/env node
'use strict';
// The move table of each version group as its game holds it: type, power, accuracy (percent; 0 for a move the
// table marks as never missing) and PP of every move, in move-number order.
//
//   node extract/moves_tables.js <1|2|3|4> <group>=<checkout> [<group>=<checkout> ...]
//
// Generations I and II: data/moves/moves.asm (one `move` line per move number; pokered rb, pokeyellow y,
// pokegold gs, pokecrystal c). Generation III: src/data/battle_moves.c (pokeruby rs) or .h (pokeemerald e,
// pokefirered frlg) with the numbers of include/constants/moves.h. Generation IV: pokeplatinum (pt)
// res/moves/<name>/data.json in the order of generated/moves.txt; pokediamond (dp)
// files/poketool/waza/waza_tbl.json in move-number order; pokeheartgold (hgss) the archive
// files/poketool/waza/waza_tbl.narc, one 16-byte record per move number (Platinum's struct MoveTable: effect u16,
// class, power, type, accuracy, pp, ...) with the numbers of include/constants/moves.h and the types of
// include/constants/pokemon.h.
//
// The first group's table is the generation's; a later group's table that agrees with it adds no rows. Where the
// groups' tables differ for a move, that move gets one row per distinct value, its versions column naming the
// groups that hold it (empty: every group read). Prints facts/game_moves.csv's columns, the game's effect last.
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
  let text;
  try { text = repo.read('src/data/battle_moves.c'); } catch (err) { text = repo.read('src/data/battle_moves.h'); }
  const re = /\[(MOVE_\w+)\]\s*=\s*\{([^}]*)\}/g;
  for (let m = re.exec(text); m; m = re.exec(text)) {
    const field = (name) => (new RegExp(`\\.${name}\\s*=\\s*(\\w+)`).exec(m[2]) || [])[1];
    const id = ids.get(m[1]);
    if (!id) continue;
    rows.push({ gen: 3, move_id: id, constant: m[1], effect: field('effect'), type: typeName(field('type')), power: Number(field('power')), accuracy: Number(field('accuracy')), pp: Number(field('pp')) });
  }
  return rows.sort((a, b) => a.move_id - b.move_id);
}

function platinum(repo) {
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

function diamond(repo) {
  return JSON.parse(repo.read('files/poketool/waza/waza_tbl.json')).waza_tbl.map((m, id) => ({
    gen: 4, move_id: id, constant: m.name, effect: m.effect, type: typeName(m.type), power: m.power, accuracy: m.accuracy, pp: m.pp,
  })).filter((r) => r.move_id > 0 && !/^MOVE_\d+$/.test(r.constant)); // MOVE_468-470: placeholders past the last move
}

function heartGold(repo) {
  const defines = (file, prefix) => {
    const out = new Map();
    for (const m of repo.read(file).matchAll(new RegExp(`^#define\\s+(${prefix}\\w+)\\s+(\\d+)\\s*$`, 'gm'))) {
      if (!out.has(Number(m[2]))) out.set(Number(m[2]), m[1]);
    }
    return out;
  };
  const names = defines('include/constants/moves.h', 'MOVE_');
  const types = defines('include/constants/pokemon.h', 'TYPE_');
  const { narc } = require('./gen5_black');
  const rows = [];
  narc(repo.readBuffer('files/poketool/waza/waza_tbl.narc')).forEach((rec, id) => {
    if (id === 0 || !names.has(id) || rec.length < 16) return;
    rows.push({
      gen: 4, move_id: id, constant: names.get(id), effect: rec.readUInt16LE(0), type: typeName(types.get(rec[4])),
      power: rec[3], accuracy: rec[5], pp: rec[6],
    });
  });
  return rows;
}

const READERS = {
  rb: (repo) => gameBoy(repo, 1), y: (repo) => gameBoy(repo, 1),
  gs: (repo) => gameBoy(repo, 2), c: (repo) => gameBoy(repo, 2),
  rs: gba, e: gba, frlg: gba,
  dp: diamond, pt: platinum, hgss: heartGold,
};

const FIELDS = ['type', 'power', 'accuracy', 'pp'];

// The groups' tables joined: one row per move where they agree, else one per distinct value with its groups.
function joined(tables) {
  const groups = tables.map(([g]) => g);
  const byMove = new Map();
  for (const [group, rows] of tables) {
    for (const r of rows) {
      if (!byMove.has(r.move_id)) byMove.set(r.move_id, []);
      byMove.get(r.move_id).push({ group, row: r });
    }
  }
  const out = [];
  for (const id of [...byMove.keys()].sort((a, b) => a - b)) {
    const variants = new Map();
    for (const { group, row } of byMove.get(id)) {
      const key = FIELDS.map((f) => row[f]).join('|');
      if (!variants.has(key)) variants.set(key, { row, groups: [] });
      variants.get(key).groups.push(group);
    }
    for (const { row, groups: held } of variants.values()) {
      out.push({ ...row, versions: held.length === groups.length ? '' : held.join(' ') });
    }
  }
  return out;
}

function main() {
  const [gen, ...specs] = process.argv.slice(2);
  if (!['1', '2', '3', '4'].includes(gen) || !specs.length) throw new Error('usage: moves_tables.js <1|2|3|4> <group>=<checkout> ...');
  const tables = specs.map((spec) => {
    const at = spec.indexOf('=');
    const group = spec.slice(0, at);
    if (!READERS[group]) throw new Error(`unknown group ${group}`);
    const rows = READERS[group](new Repo(spec.slice(at + 1)));
    if (rows.some((r) => r.gen !== Number(gen))) throw new Error(`${group} is not a Generation ${gen} group`);
    return [group, rows];
  });
  for (const r of joined(tables)) console.log([r.gen, r.move_id, r.constant, r.type, r.power, r.accuracy, r.pp, r.versions, r.effect].join(','));
}

main();
