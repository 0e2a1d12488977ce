'use strict';
// Gym and league rosters, Generation III story flags and the move reminders, from the fact tables.
const C = require('./common');

const W = () => require('./world');

// A roster member's moves from a trainer party row: the move text of Generation III, the move columns of
// Generations II and IV, none in Generation I (filled in by gymParty).
function memberMoves(row) {
  if (row.moves !== undefined) return String(row.moves).split(',').filter(Boolean).map(Number);
  return [1, 2, 3, 4].map((i) => row[`move${i}`]).filter((m) => m);
}

// The party of trainer `id` of a version, from the trainer tables already built: (species, level, moves)
// in party order. Generation I parties know their level-up moves, with the special moves of
// gen1_trainer_moves written over their slots.
function gymParty(ctx, built, version, id, gen1Moves, where) {
  const gen = C.VERSIONS.find((v) => v.version === version).generation;
  const table = gen === 3 ? 'trainer_member' : `gen${gen}_trainer_member`;
  const order = gen === 3 ? 'ord' : 'slot';
  const rows = (built[table] || []).filter((r) => r.version === version && r.trainer_id === id);
  if (rows.length === 0) throw new Error(`${where}: trainer ${id} has no party in ${version}`);
  rows.sort((a, b) => a[order] - b[order]);
  return rows.map((r, i) => {
    let moves = memberMoves(r);
    if (gen === 1) {
      const slots = [...ctx.defaultMoves(version, r.species_key, r.level)];
      while (slots.length < 4) slots.push(0);
      for (const [slot, move] of gen1Moves.get(`${version}:${id}:${i + 1}`) || []) slots[slot - 1] = move;
      moves = slots.filter((m) => m);
    }
    return { species_key: r.species_key, level: r.level, moves };
  });
}

function buildLeague(ctx, built) {
  const out = { gym_roster: [], gym_member: [], story_flag: [], move_reminder: [] };
  const { speciesByIdentifier } = ctx;
  const moveId = (token) => {
    const id = /^\d+$/.test(token) ? Number(token) : ctx.moveByIdentifier.get(token);
    if (id === undefined) throw new Error(`gym_rosters: unknown move ${token}`);
    return id;
  };
  const squash = (t) => String(t).toLowerCase().replace(/[^a-z0-9]/g, '');
  const moveBySquash = new Map();
  for (const [ident, id] of ctx.moveByIdentifier) moveBySquash.set(squash(ident), id);
  const aliases = { psychicm: 'psychic' };

  // Generation I special moves by version, trainer ID and member number: [slot, move] pairs.
  const gen1Moves = new Map();
  for (const f of ctx.factOrEmpty('gen1_trainer_moves')) {
    const key = squash(f.move);
    const move = moveBySquash.get(aliases[key] || key);
    if (move === undefined) throw new Error(`gen1_trainer_moves: unknown move ${f.move}`);
    if (!(f.slot >= 1 && f.slot <= 4) || !(f.member >= 1 && f.member <= 6)) throw new Error(`gen1_trainer_moves: bad slot in ${f.class_id}/${f.index}`);
    for (const version of W().expandVersions(f.versions)) {
      const k = `${version}:${f.class_id * 100 + f.index}:${f.member}`;
      if (!gen1Moves.has(k)) gen1Moves.set(k, []);
      gen1Moves.get(k).push([f.slot, move]);
    }
  }

  for (const f of ctx.factOrEmpty('gym_rosters')) {
    for (const version of W().expandVersions(f.versions)) {
      const where = `gym_rosters ${version}/${f.ord}`;
      const rematch = f.rematch || 0;
      out.gym_roster.push({
        version, ord: f.ord, rematch, leader_name: f.leader, location_id: ctx.placeId(version, f.location),
        bracket: f.bracket || 'gym',
      });
      let party;
      if (f.trainer) {
        if (f.team) throw new Error(`${where}: a row names a trainer or a team, not both`);
        party = gymParty(ctx, built, version, f.trainer, gen1Moves, where);
      } else {
        party = String(f.team).split(';').map((m) => m.trim()).filter(Boolean).map((member) => {
          const [head, ...moveTokens] = member.split('/').map((x) => x.trim());
          const [name, level] = head.split('@');
          const nat = speciesByIdentifier.get(name);
          if (nat === undefined) throw new Error(`${where}: unknown species ${name}`);
          const moves = moveTokens.length ? moveTokens.map(moveId) : ctx.defaultMoves(version, nat, Number(level));
          return { species_key: nat, level: Number(level), moves };
        });
      }
      party.forEach((m, i) => {
        out.gym_member.push({
          version, ord: f.ord, rematch, species_key: m.species_key, level: m.level, moves: m.moves.join(','), member_ord: i,
        });
      });
    }
  }

  for (const f of ['gen3_story_flags', 'gen3_story_flags_rs_frlg'].flatMap((name) => ctx.factOrEmpty(name))) {
    for (const version of W().expandVersions(f.versions)) {
      out.story_flag.push({ version, flag_id: parseInt(f.flag, 16), name: f.name, note: f.note || '' });
    }
  }
  out.story_flag.sort((a, b) => C.versionOrder(a.version) - C.versionOrder(b.version) || a.flag_id - b.flag_id);

  for (const f of ctx.factOrEmpty('move_reminders')) {
    for (const version of W().expandVersions(f.versions)) {
      out.move_reminder.push({
        version, location_name: f.location_name, location_id: ctx.placeId(version, f.location), cost: f.cost, note: f.note || '',
      });
    }
  }
  return out;
}

module.exports = { buildLeague };
