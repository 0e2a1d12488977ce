#!/usr/bin/env node
'use strict';
// The move-table check against a small hand-built data set: Hypnosis (95), whose accuracy Diamond/Pearl's table
// holds apart, and Nature Power (267), whose accuracy FireRed/LeafGreen's table holds apart. Each broken case
// must be found, its mended twin pass.
//   node move-checks-lint.js
const assert = require('assert');
const { MoveData } = require('../lib/moves');
const { checkMoveTables } = require('../lib/move-checks');

const GROUPS = [[1, 1], [2, 1], [3, 2], [4, 2], [5, 3], [6, 3], [7, 3], [8, 4], [9, 4], [10, 4]];

function source(facts) {
  const change = (vg, fields) => ({
    move_id: 95, changed_in_version_group_id: vg, type_id: null, power: null, pp: null, accuracy: null,
    priority: null, target_id: null, effect_id: null, effect_chance: null, ...fields,
  });
  const csv = {
    moves: [
      { id: 95, generation_id: 1, type_id: 14, power: null, pp: 20, accuracy: 60, damage_class_id: 1 },
      { id: 267, generation_id: 3, type_id: 1, power: null, pp: 20, accuracy: null, damage_class_id: 1 },
    ],
    version_groups: GROUPS.map(([id, generation_id]) => ({ id, order: id, generation_id })),
    // Hypnosis held 60 before Diamond/Pearl, 70 there.
    move_changelog: [change(8, { accuracy: 60 }), change(9, { accuracy: 70 })],
  };
  return { csv: (name) => csv[name] || [], fact: (name) => facts[name] || [], englishNames: () => new Map() };
}

const correction = (gen, move_id, field, value, versions = null) => ({ gen, move_id, move: 'x', field, value, source: 'x', versions });
const CORRECTIONS = [correction(3, 267, 'accuracy', 95), correction(3, 267, 'accuracy', 0, 'frlg')];

const game = (gen, move_id, type, accuracy, pp, versions = null) => ({ gen, move_id, constant: `M${move_id}`, type, power: 0, accuracy, pp, versions });
function gameTables(changes = {}) {
  return [
    game(1, 95, 'psychic', 60, 20), game(2, 95, 'psychic', 60, 20), game(3, 95, 'psychic', 60, 20),
    game(3, 267, 'normal', 95, 20, 'rs e'), game(3, 267, 'normal', 0, 20, 'frlg'),
    game(4, 95, 'psychic', 60, changes.hgssPp || 20, changes.hgssPp ? 'hgss' : 'pt hgss'),
    ...(changes.hgssPp ? [game(4, 95, 'psychic', 60, 20, 'pt')] : []),
    game(4, 95, 'psychic', changes.dpAccuracy || 70, 20, 'dp'),
  ];
}

// The generated tables the generator would write from the data set.
function generated(moves) {
  const row = (id, vg) => { const v = moves.at(id, vg); return { move_id: id, type: moves.typeName(v), power: moves.power(v), accuracy: moves.accuracy(v), pp: v.pp }; };
  const v267 = row(267, 6);
  return {
    gen1_move: [row(95, 1)], gen2_move: [row(95, 4)],
    move: [{ id: 0 }, { ...row(95, 6), id: 95, type: 14 }, { ...v267, id: 267, type: 0 }],
    gen4_move: [row(95, 10)],
    gen4_move_version_override: ['diamond', 'pearl'].map((version) => ({ move_id: 95, version, accuracy: moves.accuracy(moves.at(95, 8)) })),
  };
}

function run(facts, edit = (d) => d) {
  const src = source(facts);
  const moves = new MoveData(src);
  return checkMoveTables(src, edit(generated(moves)), moves);
}

// A correction for one version group reaches that group alone; an unknown group is refused.
{
  const moves = new MoveData(source({ move_corrections: CORRECTIONS }));
  assert.deepStrictEqual([5, 6, 7].map((vg) => moves.accuracy(moves.at(267, vg))), [95, 95, 0]);
  assert.deepStrictEqual([7, 8, 9, 10].map((vg) => moves.accuracy(moves.at(95, vg))), [60, 70, 60, 60]);
  assert.throws(() => new MoveData(source({ move_corrections: [correction(3, 267, 'accuracy', 0, 'lg')] })), /unknown version group lg/);
}

// Every version group's table agrees: nothing fails. FireRed/LeafGreen's Nature Power, which the one Generation III
// table cannot hold, is unheld once its correction records it, and fails without it.
{
  const ok = run({ game_moves: gameTables(), move_corrections: CORRECTIONS });
  assert.deepStrictEqual(ok.failures, []);
  assert.deepStrictEqual(ok.unheld, ['fireRed M267 (267): accuracy 95, the game 0', 'leafGreen M267 (267): accuracy 95, the game 0']);
  const bare = run({ game_moves: gameTables(), move_corrections: CORRECTIONS.slice(0, 1) });
  assert.deepStrictEqual(bare.failures, ['fireRed M267 (267): accuracy 95, the game 0', 'leafGreen M267 (267): accuracy 95, the game 0']);
}

// Diamond/Pearl's own table against the version overrides: a table that differs fails for both versions, and so
// does a generated table that lost the override, though the data set's value for the group is right (Generation IV
// holds accuracy per version).
{
  const dp = run({ game_moves: gameTables({ dpAccuracy: 75 }), move_corrections: CORRECTIONS });
  assert.deepStrictEqual(dp.failures, ['diamond M95 (95): accuracy 70, the game 75', 'pearl M95 (95): accuracy 70, the game 75']);
  const lost = run({ game_moves: gameTables(), move_corrections: CORRECTIONS }, (d) => ({ ...d, gen4_move_version_override: [] }));
  assert.deepStrictEqual(lost.failures, ['diamond M95 (95): accuracy 60, the game 70', 'pearl M95 (95): accuracy 60, the game 70']);
  assert.deepStrictEqual(lost.unheld.length, 2);
}

// HeartGold/SoulSilver's own row: a PP the generated table does not hold fails for both versions.
{
  const hgss = run({ game_moves: gameTables({ hgssPp: 15 }), move_corrections: CORRECTIONS });
  assert.deepStrictEqual(hgss.failures, ['heartGold M95 (95): pp 20, the game 15', 'soulSilver M95 (95): pp 20, the game 15']);
}

// A group's table that lacks a move, holds one twice, or is missing altogether.
{
  const tables = gameTables();
  const noYellow = tables.map((r) => (r.gen === 1 ? { ...r, versions: 'rb' } : r));
  assert.deepStrictEqual(run({ game_moves: noYellow, move_corrections: CORRECTIONS }).failures, ['y: no move table']);
  const noEmerald = tables.map((r) => (r.gen === 3 && r.versions === 'rs e' ? { ...r, versions: 'rs' } : r));
  assert.deepStrictEqual(run({ game_moves: noEmerald, move_corrections: CORRECTIONS }).failures, ['emerald move 267: not in the game\'s table']);
  const twice = [...tables, game(2, 95, 'psychic', 60, 20, 'gs')];
  assert.deepStrictEqual(run({ game_moves: twice, move_corrections: CORRECTIONS }).failures, ['gs M95 (95): two rows of the game\'s table']);
}

console.log('move checks lint: ok');
