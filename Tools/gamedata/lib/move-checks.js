'use strict';
// The generated move tables against each generation's own table (facts/game_moves.csv, derived from the games'
// move data by extract/moves_tables.js): every move's type, power, accuracy and PP as the game holds them.
// Generation IV is held as Platinum's table, Platinum's accuracy being the row's or the version override's.
// Returns the rows that differ; the generator stops on any.
function checkMoveTables(src, data) {
  const failures = [];
  const game = new Map();
  for (const f of src.fact('game_moves')) game.set(`${f.gen}|${f.move_id}`, f);
  const gen3Types = new Map(Object.entries(require('./common').GEN3_TYPE_NUMBER).map(([name, n]) => [n, name]));
  const ptAccuracy = new Map((data.gen4_move_version_override || []).filter((o) => o.version === 'platinum').map((o) => [o.move_id, o.accuracy]));
  const tables = [
    [1, data.gen1_move, (r) => ({ id: r.move_id, type: r.type, power: r.power, accuracy: r.accuracy, pp: r.pp })],
    [2, data.gen2_move, (r) => ({ id: r.move_id, type: r.type, power: r.power, accuracy: r.accuracy, pp: r.pp })],
    [3, (data.move || []).filter((r) => r.id > 0), (r) => ({ id: r.id, type: gen3Types.get(r.type), power: r.power, accuracy: r.accuracy, pp: r.pp })],
    [4, data.gen4_move, (r) => ({ id: r.move_id, type: r.type, power: r.power, accuracy: ptAccuracy.get(r.move_id) ?? r.accuracy, pp: r.pp })],
  ];
  for (const [gen, rows, read] of tables) {
    const seen = new Set();
    for (const row of rows || []) {
      const ours = read(row);
      seen.add(ours.id);
      const theirs = game.get(`${gen}|${ours.id}`);
      if (!theirs) { failures.push(`Generation ${gen} move ${ours.id}: not in the game's table`); continue; }
      const diffs = ['type', 'power', 'accuracy', 'pp'].filter((k) => String(ours[k]) !== String(theirs[k]))
        .map((k) => `${k} ${ours[k]}, the game ${theirs[k]}`);
      if (diffs.length) failures.push(`Generation ${gen} ${theirs.constant} (${ours.id}): ${diffs.join('; ')}`);
    }
    for (const f of src.fact('game_moves')) if (f.gen === gen && !seen.has(f.move_id)) failures.push(`Generation ${gen} ${f.constant}: missing`);
  }
  return failures;
}

module.exports = { checkMoveTables };
