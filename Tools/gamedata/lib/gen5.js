'use strict';
// Generation V facts kept by place name (the names the games show, which are the names of the version's
// Generation V location table): item finds extracted from the Black decompilation and any later table
// of the same form. Also the consistency checks every Generation V row passes: its item exists in the
// version's numbering (and a shop's item has a price), its trainer's species is in the version's
// Pokédex at a level a Pokémon can have, and its place is in the version's location list.
const C = require('./common');

const W = () => require('./world');

const MAX_SPECIES = 649;
// Find tables written by place name, one per source.
const FIND_TABLES = ['item_finds_gen5_black'];
const FIND_METHODS = new Set(['item_ball', 'hidden']);

// The lowest location ID of each place name of each Generation V version ("version:name").
function placeIds(built) {
  const ids = new Map();
  for (const l of built.gen5_location || []) {
    const key = `${l.version}:${l.name}`;
    if (!ids.has(key) || ids.get(key) > l.location_id) ids.set(key, l.location_id);
  }
  return ids;
}

// Appends the finds of FIND_TABLES to out.item_find / out.gen5_item_find (continuing each version's
// order), then checks the Generation V trainer, shop and find rows already in `out`.
function addGen5Facts(ctx, built, out, res) {
  const ids = placeIds(built);
  const ord = new Map();
  for (const r of out.item_find) ord.set(r.version, Math.max(ord.get(r.version) || 0, r.ord));
  for (const table of FIND_TABLES) {
    for (const f of ctx.factOrEmpty(table)) {
      const where = `${table} ${f.place} ${f.item}`;
      if (!FIND_METHODS.has(f.method)) throw new Error(`${where}: unknown method ${f.method}`);
      if (!(Number.isInteger(f.quantity) && f.quantity >= 1)) throw new Error(`${where}: bad quantity ${f.quantity}`);
      if (!f.source) throw new Error(`${where}: the row names no source`);
      for (const version of W().expandVersions(f.versions)) {
        if (C.VERSIONS.find((v) => v.version === version).generation !== 5) throw new Error(`${where}: ${version} is not of Generation V`);
        const locationId = ids.get(`${version}:${f.place}`);
        if (locationId === undefined) throw new Error(`${where}: ${f.place} is not a place of ${version}`);
        const itemId = res.item(5, f.item, where);
        const n = (ord.get(version) || 0) + 1;
        ord.set(version, n);
        out.item_find.push({
          version, item_id: itemId, location_id: locationId, method: f.method, location_name: f.location_name || f.place,
          quantity: f.quantity, note: f.note || null, ord: n,
        });
        out.gen5_item_find.push({ version, item_id: itemId, location: f.location_name || f.place, hidden: f.method === 'hidden' ? 1 : 0 });
      }
    }
  }
  checkGen5Rows(built, out);
}

function checkGen5Rows(built, out) {
  const places = new Set((built.gen5_location || []).map((l) => `${l.version}:${l.name}`));
  const items = new Map((built.gen5_item || []).map((i) => [i.item_id, i]));
  for (const t of out.gen5_trainer) {
    if (t.location && !places.has(`${t.version}:${t.location}`)) throw new Error(`gen5 trainer ${t.version}/${t.id}: ${t.location} is not a place`);
  }
  for (const m of out.gen5_trainer_member) {
    const where = `gen5 trainer ${m.version}/${m.trainer_id}`;
    if (!(m.species_key >= 1 && m.species_key <= MAX_SPECIES)) throw new Error(`${where}: species ${m.species_key} is not in the Pokédex`);
    if (!(m.level >= 1 && m.level <= 100)) throw new Error(`${where}: level ${m.level} is out of range`);
  }
  for (const r of out.gen5_mart_stock) {
    const item = items.get(r.item_id);
    if (!item) throw new Error(`gen5 shop ${r.version}/${r.mart_key}: item ${r.item_id} is not a Generation V item`);
    if (!(item.buy_price > 0)) throw new Error(`gen5 shop ${r.version}/${r.mart_key}: ${item.name} has no price`);
  }
  for (const r of out.gen5_item_find) {
    if (!items.has(r.item_id)) throw new Error(`gen5 find ${r.version}/${r.location}: item ${r.item_id} is not a Generation V item`);
  }
}

module.exports = { addGen5Facts };
