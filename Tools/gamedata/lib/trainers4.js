'use strict';
// Generation IV trainers from facts/gen4_trainers.csv: one row per trainer, the ID being the game's own
// trainer number, the class the game's class constant (words joined by "_"), the place a name of the
// version's Generation IV location table. Parties are "species@level" members, each optionally followed
// by "#item" (checked against the Generation IV item numbering; the tables keep no column for it) and up
// to four "/move"; a member without moves gets the last four moves of its level-up table.
// Generation V trainers (facts/gen5_trainers_*.csv) have the same form, except that a member without moves
// keeps empty move slots: those parties hold only what the sources confirm.
const C = require('./common');

const W = () => require('./world');

const CLASS_KEY = /^[A-Z0-9]+(?:_[A-Z0-9]+)*$/;

// Class keys that carry the trainer's name after a title ("LEADER_ROARK", "PKMN_TRAINER_BARRY"): the name is
// kept in its own column and the class reduced to the title, so "Leader" + "Roark" reads "Leader Roark".
const TITLES = new Set(['LEADER', 'ELITE_FOUR', 'CHAMPION', 'COMMANDER', 'EXECUTIVE', 'PKMN_TRAINER', 'TRAINER']);
const GENDER_SUFFIX = /_(FEMALE|MALE|F|M)$/;

// The class key and name a trainer row stores. The data set names Platinum's and Diamond/Pearl's rival by a
// placeholder (Cedric); the game shows Barry. A name the class already ends with ("GALACTIC_GRUNT_MALE",
// "Grunt") is not repeated.
function classAndName(version, classKey, name) {
  let text = String(name || '').trim();
  if (text === 'Cedric' && (version === 'platinum' || version === 'diamond' || version === 'pearl')) text = 'Barry';
  if (!text) return { cls: classKey, name: null };
  const word = text.toUpperCase().replace(/[^A-Z0-9]+/g, '_').replace(/^_|_$/g, '');
  const gender = (GENDER_SUFFIX.exec(classKey) || [''])[0];
  const base = classKey.slice(0, classKey.length - gender.length);
  if (base.endsWith(`_${word}`)) {
    const title = base.slice(0, base.length - word.length - 1);
    if (TITLES.has(title)) return { cls: title + gender, name: text };
    return { cls: classKey, name: null };
  }
  if (base === word) return { cls: classKey, name: null };
  return { cls: classKey, name: text };
}

// Fills out.gen4_trainer and out.gen4_trainer_member. `tools` holds the shared resolvers (res), the party
// reader (parseParty), its held-item filter (stripHeldItems) and the level-up default moveset
// (defaultMoves(version, species, level)).
function buildGen4Trainers(ctx, built, tools, out) {
  // One table per source: HeartGold/SoulSilver in gen4_trainers and gen4_trainers_hgss, Diamond/Pearl and
  // Platinum in gen4_trainers_dp and gen4_trainers_pt.
  buildTrainerTables(ctx, built, tools, out, 4, ['gen4_trainers', 'gen4_trainers_hgss', 'gen4_trainers_dp', 'gen4_trainers_pt']);
}

// Fills out.gen5_trainer and out.gen5_trainer_member.
function buildGen5Trainers(ctx, built, tools, out) {
  buildTrainerTables(ctx, built, tools, out, 5, ['gen5_trainers_black', 'gen5_trainers_white', 'gen5_trainers_b2w2']);
}

function buildTrainerTables(ctx, built, tools, out, gen, tables) {
  const { res, parseParty, stripHeldItems, defaultMoves } = tools;
  const places = new Set((built[`gen${gen}_location`] || []).map((l) => `${l.version}:${l.name}`));
  const ids = new Set();
  const facts = tables.flatMap((name) => ctx.factOrEmpty(name).map((f) => ({ ...f, table: name })));
  for (const f of facts) {
    const where = `${f.table} ${f.versions}/${f.id}`;
    // A record no script starts and the game leaves unnamed is a placeholder (Black/White's lone level 10 Patrat).
    if ('started_by' in f && !f.started_by && !f.name) continue;
    if (!Number.isInteger(f.id) || f.id < 1 || f.id > 0xffff) throw new Error(`${where}: bad trainer ID`);
    if (!CLASS_KEY.test(String(f.class || ''))) throw new Error(`${where}: bad class key ${f.class}`);
    if (gen === 5 && !f.source) throw new Error(`${where}: a Generation V trainer row names its source`);
    const party = parseParty(stripHeldItems(f.party, gen, res, where), res, where);
    for (const version of W().expandVersions(f.versions)) {
      if (C.VERSIONS.find((v) => v.version === version).generation !== gen) throw new Error(`${where}: ${version} is not of Generation ${gen}`);
      const key = `${version}:${f.id}`;
      if (ids.has(key)) throw new Error(`${where}: trainer ID repeated in ${version}`);
      ids.add(key);
      if (f.location && !places.has(`${version}:${f.location}`)) throw new Error(`${where}: ${f.location} is not a place of ${version}`);
      const { cls, name } = classAndName(version, f.class, f.name);
      out[`gen${gen}_trainer`].push({ version, id: f.id, class: cls, location: f.location || null, party_index: f.id, name });
      party.forEach((m, slot) => {
        const moves = m.moves.length || gen === 5 ? m.moves : defaultMoves(version, m.species, m.level);
        const row = { version, trainer_id: f.id, species_key: m.species, level: m.level, slot };
        for (let i = 0; i < 4; i++) row[`move${i + 1}`] = moves[i] || null;
        out[`gen${gen}_trainer_member`].push(row);
      });
    }
  }
}

module.exports = { buildGen4Trainers, buildGen5Trainers, classAndName };
