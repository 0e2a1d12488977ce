'use strict';
// The level-1 moves of each version's learnsets in the order the game lists them (facts/level_one_moves.csv): a
// Pokémon created at a level keeps the last four moves learnt by then, so the order of the level-1 moves decides
// which it knows. The data set keeps one order per version group (FireRed's Dugtrio has LeafGreen's) and misses
// some (Yellow's Rhydon).
const { expandVersions } = require('./world');

// "version|national" -> the level-1 move IDs in the game's order.
function levelOneMoves(ctx) {
  if (!ctx.levelOne) {
    ctx.levelOne = new Map();
    for (const f of ctx.factOrEmpty('level_one_moves')) {
      const moves = String(f.moves).split(/\s+/).filter(Boolean).map(Number);
      if (moves.length < 2 || moves.some((m) => !(m >= 1)) || new Set(moves).size !== moves.length) {
        throw new Error(`level_one_moves ${f.versions} ${f.national}: bad moves ${f.moves}`);
      }
      for (const version of expandVersions(f.versions)) ctx.levelOne.set(`${version}|${f.national}`, moves);
    }
  }
  return ctx.levelOne;
}

// A learnset (rows with level and move_id, in order) with its level-1 moves as the version's game lists them;
// `make(move)` builds a level-1 row for a move the data set lacks there.
function withGameLevelOne(ctx, version, national, rows, make) {
  const moves = levelOneMoves(ctx).get(`${version}|${national}`);
  if (!moves) return rows;
  const levelOne = new Map(rows.filter((r) => r.level === 1).map((r) => [r.move_id, r]));
  const rest = rows.filter((r) => r.level !== 1);
  return [...moves.map((m) => levelOne.get(m) || make(m)), ...rest];
}

// Reorders the level-1 rows of every version's learnset table in `tables` (gen1_ … gen5_level_up_move keyed by
// species_key, version_level_up_move by the Generation III internal species number) and renumbers `ord`.
function applyLevelOneMoves(ctx, tables) {
  const internalToNat = new Map([...(ctx.gen3Internal || new Map())].map(([nat, id]) => [id, nat]));
  const plans = [
    ...['gen1_level_up_move', 'gen2_level_up_move', 'gen4_level_up_move', 'gen5_level_up_move'].map((t) => [t, 'species_key', (k) => k]),
    ['version_level_up_move', 'species_id', (k) => internalToNat.get(k)],
  ];
  for (const [table, key, nationalOf] of plans) {
    if (!tables[table]) continue;
    const groups = new Map();
    for (const r of tables[table]) {
      const k = `${r.version}|${r[key]}`;
      if (!groups.has(k)) groups.set(k, []);
      groups.get(k).push(r);
    }
    const out = [];
    for (const rows of groups.values()) {
      const first = rows[0];
      const ordered = withGameLevelOne(ctx, first.version, nationalOf(first[key]), rows,
        (move) => ({ ...first, level: 1, move_id: move }));
      ordered.forEach((r, i) => out.push({ ...r, ord: i }));
    }
    tables[table] = out;
  }
}

module.exports = { applyLevelOneMoves, withGameLevelOne };
