'use strict';
// The generated move tables against each version group's own table (facts/game_moves.csv, derived from the games'
// move data by extract/moves_tables.js): every move's type, power, accuracy and PP as the game holds them.
// Generations I-III keep one table each (Red/Blue's, Crystal's, Emerald's); Generation IV keeps HeartGold/SoulSilver's
// with each version's accuracy where it differs. Every version group's own table is compared with what the
// generated tables give for it. Where a generation keeps one value for a field, another version group's differing
// value, held by facts/move_corrections.csv for that group, cannot be written: it is returned as unheld, not as
// a failure.
const { VERSIONS, GEN3_TYPE_NUMBER } = require('./common');
const { VERSION_GROUP_TOKENS } = require('./moves');

const FIELDS = ['type', 'power', 'accuracy', 'pp'];

function checkMoveTables(src, data, moves) {
  const failures = [];
  const unheld = [];
  const gen3Types = new Map(Object.entries(GEN3_TYPE_NUMBER).map(([name, n]) => [n, name]));
  const shared = (rows, read) => { const m = new Map(); for (const r of rows || []) { const v = read(r); m.set(v.id, v); } return () => m; };
  const plain = (r) => ({ id: r.move_id, type: r.type, power: r.power, accuracy: r.accuracy, pp: r.pp });
  const gen1 = shared(data.gen1_move, plain);
  const gen2 = shared(data.gen2_move, plain);
  const gen3 = shared((data.move || []).filter((r) => r.id > 0), (r) => ({ id: r.id, type: gen3Types.get(r.type), power: r.power, accuracy: r.accuracy, pp: r.pp }));
  // Generation IV: one table per version, gen4_move with the version's accuracy.
  const gen4 = (version) => {
    const own = new Map((data.gen4_move_version_override || []).filter((o) => o.version === version).map((o) => [o.move_id, o.accuracy]));
    return new Map((data.gen4_move || []).map((r) => [r.move_id, { ...plain(r), accuracy: own.get(r.move_id) ?? r.accuracy }]));
  };
  const generated = { 1: gen1, 2: gen2, 3: gen3, 4: gen4 };
  // Fields each generation's tables hold per version rather than once for the generation.
  const perVersion = { 1: [], 2: [], 3: [], 4: ['accuracy'] };

  const game = src.fact('game_moves');
  for (const [group, vg] of Object.entries(VERSION_GROUP_TOKENS)) {
    const versions = VERSIONS.filter((v) => v.vg === vg);
    const gen = versions[0].generation;
    const theirs = new Map();
    for (const f of game) {
      if (f.gen !== gen || (f.versions && !String(f.versions).split(' ').includes(group))) continue;
      if (theirs.has(f.move_id)) failures.push(`${group} ${f.constant} (${f.move_id}): two rows of the game's table`);
      theirs.set(f.move_id, f);
    }
    if (!theirs.size) { failures.push(`${group}: no move table`); continue; }
    for (const version of versions) {
      const ours = generated[gen](version.version);
      for (const [id, g] of theirs) {
        const o = ours.get(id);
        if (!o) { failures.push(`${version.version} ${g.constant}: missing`); continue; }
        for (const k of FIELDS) {
          if (String(o[k]) === String(g[k])) continue;
          const text = `${version.version} ${g.constant} (${id}): ${k} ${o[k]}, the game ${g[k]}`;
          const v = k === 'type' ? null : moves.at(id, vg);
          const recorded = v && String(k === 'accuracy' ? moves.accuracy(v) : k === 'power' ? moves.power(v) : v[k]) === String(g[k]);
          if (recorded && !perVersion[gen].includes(k)) unheld.push(text); else failures.push(text);
        }
      }
      for (const id of ours.keys()) if (!theirs.has(id)) failures.push(`${version.version} move ${id}: not in the game's table`);
    }
  }
  return { failures, unheld };
}

module.exports = { checkMoveTables };
