'use strict';
// Gym and league rosters, Generation III story flags and the move reminders, from the fact tables.
const C = require('./common');

const W = () => require('./world');

function buildLeague(ctx, built) {
  const out = { gym_roster: [], gym_member: [], story_flag: [], move_reminder: [] };
  const { speciesByIdentifier } = ctx;
  const moveId = (token) => {
    const id = /^\d+$/.test(token) ? Number(token) : ctx.moveByIdentifier.get(token);
    if (id === undefined) throw new Error(`gym_rosters: unknown move ${token}`);
    return id;
  };

  for (const f of ctx.factOrEmpty('gym_rosters')) {
    for (const version of W().expandVersions(f.versions)) {
      const rematch = f.rematch || 0;
      out.gym_roster.push({
        version, ord: f.ord, rematch, leader_name: f.leader, location_id: ctx.placeId(version, f.location),
        bracket: f.bracket || 'gym',
      });
      String(f.team).split(';').map((m) => m.trim()).filter(Boolean).forEach((member, i) => {
        const [head, ...moveTokens] = member.split('/').map((x) => x.trim());
        const [name, level] = head.split('@');
        const nat = speciesByIdentifier.get(name);
        if (nat === undefined) throw new Error(`gym_rosters: unknown species ${name}`);
        const moves = moveTokens.length ? moveTokens.map(moveId) : ctx.defaultMoves(version, nat, Number(level));
        out.gym_member.push({
          version, ord: f.ord, rematch, species_key: nat, level: Number(level), moves: moves.join(','), member_ord: i,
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
