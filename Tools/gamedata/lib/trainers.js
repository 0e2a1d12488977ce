'use strict';
// Trainers, shops and item finds of every generation, from the project's fact tables. The fact tables
// name species, moves and items by the games' constants (any case, "_" or "-" between words), places by
// the data set's identifiers or, in Generation III, by map-section constants.
const C = require('./common');

const W = () => require('./world');

// Tables this module writes, in the order they are emitted.
const TRAINER_TABLES = [
  'trainer', 'trainer_member', 'trainer_rematch',
  'gen1_trainer', 'gen1_trainer_member', 'gen2_trainer', 'gen2_trainer_member',
  'gen4_trainer', 'gen4_trainer_member', 'gen5_trainer', 'gen5_trainer_member',
  'mart_stock', 'gen1_mart_stock', 'gen2_mart_stock', 'gen4_mart_stock', 'gen5_mart_stock',
  'item_find', 'gen1_item_find', 'gen2_item_find', 'gen4_item_find', 'gen5_item_find',
];

// Letters and digits only, lower case: "MR__MIME", "mr-mime" and "Mr. Mime" all give "mrmime".
function squash(text) {
  return String(text).normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase().replace(/[^a-z0-9]/g, '');
}

// Game constants whose spelling differs from the data set's identifier.
const MOVE_ALIASES = {
  psychicm: 'psychic', faintattack: 'feintattack', hijumpkick: 'highjumpkick', smellingsalt: 'smellingsalts',
};
const ITEM_ALIASES = { xdefend: 'xdefense', xspecial: 'xspatk', elixer: 'elixir', maxelixer: 'maxelixir', parlyzheal: 'paralyzeheal' };

function makeResolvers(ctx) {
  const species = new Map();
  for (const s of ctx.src.csv('pokemon_species')) species.set(squash(s.identifier), s.id);
  const moves = new Map();
  for (const [id, ident] of ctx.moveIdentifiers) if (id < 10000) moves.set(squash(ident), id);
  const items = new Map();
  for (const [id, it] of ctx.items) items.set(squash(it.identifier), id);
  const genItems = {};
  for (const gen of [1, 2]) {
    genItems[gen] = new Map();
    for (const f of ctx.factOrEmpty(`gen${gen}_items`)) {
      genItems[gen].set(squash(f.constant), f.index);
      if (f.identifier) genItems[gen].set(squash(f.identifier), f.index);
    }
  }
  const r = {};
  r.species = (token, where) => {
    const id = species.get(squash(token));
    if (id === undefined) throw new Error(`${where}: unknown species ${token}`);
    return id;
  };
  r.move = (token, where) => {
    if (/^\d+$/.test(token)) return Number(token);
    const key = squash(token);
    if (key === 'nomove' || key === '') return 0;
    const id = moves.get(MOVE_ALIASES[key] || key);
    if (id === undefined) throw new Error(`${where}: unknown move ${token}`);
    return id;
  };
  // The item's number in a generation's own numbering.
  r.item = (gen, token, where) => {
    let key = squash(String(token).replace(/^ITEM_/i, ''));
    key = ITEM_ALIASES[key] || key;
    let id;
    if (gen <= 2) {
      id = genItems[gen].get(key);
    } else {
      const veekun = items.get(key);
      id = veekun === undefined ? undefined : ctx.itemIndex[gen].get(veekun);
    }
    if (id === undefined || id <= 0) throw new Error(`${where}: unknown item ${token} in Generation ${gen}`);
    return id;
  };
  return r;
}

// A party text: members separated by spaces, each "species@level" with up to four moves after "/"
// ("species@level/move/move"); a leading "level:" gives every following "species" that level.
function parseParty(text, res, where) {
  let shared = null;
  let body = String(text || '').trim();
  const m = /^(\d+):\s*(.*)$/.exec(body);
  if (m) { shared = Number(m[1]); body = m[2]; }
  const members = [];
  for (const token of body.split(/\s+/).filter(Boolean)) {
    const [head, ...moveTokens] = token.split('/');
    const [name, lv] = head.split('@');
    const level = lv !== undefined ? Number(lv) : shared;
    if (!Number.isInteger(level) || level < 1 || level > 100) throw new Error(`${where}: bad level in ${token}`);
    if (moveTokens.length > 4) throw new Error(`${where}: more than four moves in ${token}`);
    members.push({ species: res.species(name, where), level, moves: moveTokens.map((t) => res.move(t, where)) });
  }
  if (members.length === 0 || members.length > 6) throw new Error(`${where}: a party has 1 to 6 members`);
  return members;
}

// A party text whose members may carry "#item" after their level ("species@level#item/move"): each held
// item is checked against the generation's item numbering (the trainer tables keep no column for it) and
// removed, giving a text for parseParty.
function stripHeldItems(text, gen, res, where) {
  return String(text || '').trim().split(/\s+/).filter(Boolean).map((token) => {
    const m = /^([^/#]+)(?:#([^/]+))?(\/.*)?$/.exec(token);
    if (!m) throw new Error(`${where}: bad member ${token}`);
    if (m[2] !== undefined) res.item(gen, m[2], where);
    return m[1] + (m[3] || '');
  }).join(' ');
}

function buildTrainers(ctx, built) {
  const res = makeResolvers(ctx);
  const out = {};
  for (const t of TRAINER_TABLES) out[t] = [];

  const { defaultMoves } = ctx;

  // Place names of Generations I and II by location ID, per version.
  const placeName = new Map();
  for (const gen of [1, 2]) {
    for (const l of built[`gen${gen}_location`] || []) placeName.set(`${l.version}:${l.location_id}`, l.name);
  }
  const placeToken = (token) => {
    if (!token) return null;
    const locs = ctx.src.csv('locations');
    // Kanto and Johto first: other regions reuse some route names.
    for (const t of [`kanto-${token}`, `johto-${token}`, token]) if (locs.some((l) => l.identifier === t)) return t;
    return token;
  };
  const nameOfPlace = (version, token) => {
    if (!token) return null;
    const id = ctx.placeId(version, placeToken(token));
    if (id === null) return null;
    const name = placeName.get(`${version}:${id}`);
    if (name === undefined) throw new Error(`fact tables: ${token} is not a place of ${version}`);
    return name;
  };

  // Generations I and II: one row per party; the trainer ID is class × 100 + party number, so a class and
  // number may appear once per version (a party that differs between versions has a row for each).
  for (const gen of [1, 2]) {
    const classes = new Map(ctx.factOrEmpty(`gen${gen}_trainer_classes`).map((c) => [c.class_id, c.name]));
    const rows = ctx.factOrEmpty(`gen${gen}_trainers`);
    const ids = new Set();
    for (const f of rows) {
      const where = `gen${gen}_trainers ${f.class_id}/${f.index}`;
      if (!classes.has(f.class_id)) throw new Error(`${where}: unknown class`);
      if (!Number.isInteger(f.index) || f.index < 1 || f.index > 99) throw new Error(`${where}: bad party number`);
      const party = parseParty(f.party, res, where);
      for (const version of W().expandVersions(f.versions)) {
        if (C.VERSIONS.find((v) => v.version === version).generation !== gen) throw new Error(`${where}: ${version} is not of Generation ${gen}`);
        const id = f.class_id * 100 + f.index;
        if (ids.has(`${version}:${id}`)) throw new Error(`${where}: party repeated in ${version}`);
        ids.add(`${version}:${id}`);
        out[`gen${gen}_trainer`].push({
          version, id, class: classes.get(f.class_id), location: nameOfPlace(version, f.location), party_index: f.index,
          ...(gen === 2 ? { name: f.name || null } : {}),
        });
        party.forEach((m, slot) => {
          const row = { version, trainer_id: id, species_key: m.species, level: m.level, slot };
          if (gen === 2) {
            const moves = m.moves.length ? m.moves : defaultMoves(version, m.species, m.level);
            for (let i = 0; i < 4; i++) row[`move${i + 1}`] = moves[i] || null;
          }
          out[`gen${gen}_trainer_member`].push(row);
        });
      }
    }
  }

  // Generation III: trainer IDs of the games, map sections as places. A member may name its held item after
  // the level ("species@level#item/move"); the item is checked against the Generation III numbering.
  const gen3Ids = new Map();
  // One fact table per family: Emerald in gen3_trainers, the others in gen3_trainers_frlg / gen3_trainers_rs.
  const gen3TrainerFacts = ['gen3_trainers', 'gen3_trainers_frlg', 'gen3_trainers_rs'].flatMap((name) =>
    ctx.factOrEmpty(name).map((f) => ({ ...f, table: name })));
  for (const f of gen3TrainerFacts) {
    const where = `${f.table} ${f.versions}/${f.id}`;
    if (!Number.isInteger(f.id) || f.id < 1 || f.id > 0xffff) throw new Error(`${where}: bad trainer ID`);
    const party = parseParty(stripHeldItems(f.party, 3, res, where), res, where);
    if (f.double && party.length < 2) throw new Error(`${where}: a double battle needs two members`);
    for (const version of W().expandVersions(f.versions)) {
      const key = `${version}:${f.id}`;
      if (gen3Ids.has(key)) throw new Error(`${where}: trainer ID repeated in ${version}`);
      gen3Ids.set(key, true);
      out.trainer.push({
        version, id: f.id, class: f.class, name: f.name, location_id: f.location ? ctx.placeId(version, f.location) : null,
        double: f.double ? 1 : 0,
      });
      party.forEach((m, ord) => {
        const moves = m.moves.length ? m.moves : defaultMoves(version, m.species, m.level);
        out.trainer_member.push({ version, trainer_id: f.id, species_key: m.species, level: m.level, moves: moves.join(','), ord });
      });
    }
  }
  for (const f of ctx.factOrEmpty('gen3_trainer_rematches')) {
    const where = `gen3_trainer_rematches ${f.versions}/${f.base_id}`;
    const stages = String(f.rematches).split(/\s+/).filter(Boolean).map(Number);
    for (const version of W().expandVersions(f.versions)) {
      for (const id of [f.base_id, ...stages]) {
        if (!gen3Ids.has(`${version}:${id}`)) throw new Error(`${where}: trainer ${id} has no row in ${version}`);
      }
      stages.forEach((rematchId, i) => out.trainer_rematch.push({ version, base_id: f.base_id, stage: i + 1, rematch_id: rematchId }));
    }
  }

  // Generations IV and V: lib/trainers4.js.
  const trainers45 = require('./trainers4');
  trainers45.buildGen4Trainers(ctx, built, { res, parseParty, stripHeldItems, defaultMoves }, out);
  trainers45.buildGen5Trainers(ctx, built, { res, parseParty, stripHeldItems, defaultMoves }, out);

  // Every trainer a map battles takes that map's place (Generations II-IV): lib/trainer-places.js.
  ctx.notes.push(...require('./trainer-places').placeBattledTrainers(ctx, built, out));

  // Shops: one row per shop with its items in the order the clerk lists them; a shop key names one shop per version.
  const shops = new Set();
  const factRows = (names) => names.flatMap((name) => ctx.factOrEmpty(name));
  for (const f of factRows(['marts', 'marts_gen4', 'marts_gen5'])) {
    const items = String(f.items).split(/\s+/).filter(Boolean);
    if (items.length === 0) throw new Error(`marts ${f.mart_key}: a shop sells at least one item`);
    for (const version of W().expandVersions(f.versions)) {
      const gen = C.VERSIONS.find((v) => v.version === version).generation;
      const where = `marts ${f.mart_key}`;
      if (shops.has(`${version}:${f.mart_key}`)) throw new Error(`${where}: shop repeated in ${version}`);
      shops.add(`${version}:${f.mart_key}`);
      if (gen === 3 && ctx.placeId(version, f.location) === null) throw new Error(`${where}: ${f.location} is not a place of ${version}`);
      if (gen === 5 && !f.source) throw new Error(`${where}: a Generation V shop row names its source`);
      // A shop whose own script prices an item the item table does not sell (the Bike Shop's Bicycle): the table
      // takes that price, so the shop never shows a price of 0.
      for (const entry of String(f.prices || '').split(/\s+/).filter(Boolean)) {
        const [token, price] = entry.split(':');
        if (gen === 3 || !items.includes(token) || !(Number(price) > 0)) throw new Error(`${where}: bad price ${entry}`);
        const row = (built[`gen${gen}_item`] || []).find((i) => i.item_id === res.item(gen, token, where));
        if (!row) throw new Error(`${where}: ${token} is not an item of Generation ${gen}`);
        if (row.buy_price > 0 && row.buy_price !== Number(price)) throw new Error(`${where}: ${token} has two prices`);
        row.buy_price = Number(price);
      }
      items.forEach((token, ord) => {
        const itemId = res.item(gen, token, where);
        if (gen === 3) {
          out.mart_stock.push({
            version, item_id: itemId, mart_key: f.mart_key, display_name: f.name, location_id: ctx.placeId(version, f.location),
          });
        } else {
          out[`gen${gen}_mart_stock`].push({ version, item_id: itemId, mart_key: f.mart_key, display_name: f.name, ord });
        }
      });
    }
  }

  // Item finds. Every version's finds are also kept by place in the Generation III table. Each find names
  // a place of its version, one of the ways below and a positive quantity.
  const FIND_METHODS = new Set(['item_ball', 'hidden', 'gift']);
  const gen4Places = new Map((built.gen4_location || []).map((l) => [`${l.version}:${l.location_id}`, l.name]));
  const gen4PlaceName = (version, id) => {
    const name = gen4Places.get(`${version}:${id}`);
    if (name === undefined) throw new Error(`item_finds: place ${id} is not in ${version}'s place table`);
    return name;
  };
  // A find lies in the section its map's header gives (Generation IV tables name each find's map).
  const placed = require('./find-places').checkFindPlaces(ctx.src, W().expandVersions);
  if (placed.errors.length) throw new Error(`item finds against their maps' headers:\n${placed.errors.join('\n')}`);
  const ord = new Map();
  for (const f of factRows(['item_finds', 'item_finds_gen12', 'item_finds_gen3_hidden', 'item_finds_gen4', 'item_finds_gen5'])) {
    const where = `item_finds ${f.location} ${f.item}`;
    if (!FIND_METHODS.has(f.method)) throw new Error(`${where}: unknown method ${f.method}`);
    if (f.quantity !== null && !(Number.isInteger(f.quantity) && f.quantity >= 1)) throw new Error(`${where}: bad quantity ${f.quantity}`);
    if (!f.location_name) throw new Error(`${where}: the place needs a name as shown`);
    for (const version of W().expandVersions(f.versions)) {
      const gen = C.VERSIONS.find((v) => v.version === version).generation;
      const itemId = res.item(gen, f.item, where);
      // Generation V rows name the data set's place exactly: Unova's routes share numbers with Kanto's.
      const token = gen === 3 || gen === 5 ? f.location : placeToken(f.location);
      // A Generation III place without a map section (the S.S. Tidal) is kept by its name alone.
      const byNameOnly = gen === 3 && !f.location;
      const locationId = byNameOnly ? null : ctx.placeId(version, token);
      if (locationId === null && !byNameOnly) throw new Error(`${where}: ${f.location} is not a place of ${version}`);
      const n = (ord.get(version) || 0) + 1;
      ord.set(version, n);
      out.item_find.push({
        version, item_id: itemId, location_id: locationId, method: f.method, location_name: f.location_name,
        quantity: f.quantity || 1, note: f.note || null, ord: n,
      });
      if (gen !== 3) {
        // The generation's find table names the place as its place table does (the detail views join them by
        // name); the shown floor or area stays in item_find.
        const place = gen <= 2 ? nameOfPlace(version, f.location) : gen === 4 ? gen4PlaceName(version, locationId) : f.location_name;
        out[`gen${gen}_item_find`].push({ version, item_id: itemId, location: place, hidden: f.method === 'hidden' ? 1 : 0 });
      }
    }
  }

  // Generation V finds kept by place name, and the checks of every Generation V row: lib/gen5.js.
  require('./gen5').addGen5Facts(ctx, built, out, res);

  const byVersion = (a, b) => C.versionOrder(a.version) - C.versionOrder(b.version);
  for (const t of TRAINER_TABLES) out[t].sort(byVersion);
  return out;
}

module.exports = { buildTrainers, TRAINER_TABLES, parseParty, squash };
