'use strict';
// Encyclopedia tables: the per-version species extras, Pokédex texts, learnsets, evolutions, items,
// places and wild encounters of every generation, and the acquisition, access, gym and story-flag rows.
const C = require('./common');
const { buildWorld } = require('./world');
const { buildLeague } = require('./league');
const { buildTrainers, TRAINER_TABLES } = require('./trainers');
const { buildTutors, TUTOR_TABLES } = require('./tutors');

const MAX_SPECIES = { 1: 151, 2: 251, 3: 386, 4: 493, 5: 649 };
const MAX_MOVE = { 1: 165, 2: 251, 3: 354, 4: 467, 5: 559 };
const MAX_ABILITY = { 3: 76, 4: 123, 5: 164 };

// Tables this module writes, in the order they are emitted.
const ENCYCLOPEDIA_TABLES = [
  'pokemon_form', 'gen4_ability', 'gen5_ability', 'gen4_regional_dex', 'gen5_regional_dex',
  'gen4_species_held_override', 'gen5_species_held_item', 'gen5_species_version_override',
  'species_flavor', 'gen1_flavor', 'gen2_flavor', 'gen4_flavor', 'gen5_flavor',
  'gen1_level_up_move', 'gen2_level_up_move', 'gen4_level_up_move', 'gen5_level_up_move',
  'gen1_machine', 'gen2_machine', 'gen4_machine', 'gen5_machine',
  'gen1_machine_compat', 'gen2_machine_compat', 'gen4_machine_compat', 'gen5_machine_compat',
  'gen2_tutor_compat', 'gen4_tutor_compat', 'gen5_tutor_compat',
  'gen2_egg_move', 'gen4_egg_move', 'gen5_egg_move',
  'gen1_evolution', 'gen2_evolution', 'gen4_evolution', 'gen5_evolution',
  'gen1_item', 'gen2_item', 'gen4_item', 'gen5_item', 'gen4_item_desc_override', 'gen5_item_exclusion',
  'location', 'gen1_location', 'gen2_location', 'gen4_location', 'gen5_location',
  'encounter', 'gen1_encounter', 'gen2_encounter', 'gen4_encounter', 'gen5_encounter',
  'acquisition', 'acquisition_requirement', 'location_access_requirement', 'encounter_access_requirement', 'location_gate',
  'walk_verdict',
  'gym_roster', 'gym_member', 'story_flag', 'move_reminder', ...TUTOR_TABLES,
  ...TRAINER_TABLES,
];

// Upper-case constant of a name or veekun identifier: "King's Rock" / "kings-rock" -> "KINGS_ROCK".
function constantOf(text) {
  return String(text).normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/['’.]/g, '')
    .replace(/[^A-Za-z0-9]+/g, '_').replace(/^_+|_+$/g, '').toUpperCase();
}

// Lower-case key of a veekun identifier: "moon-stone" -> "moon_stone".
function keyOf(identifier) {
  return String(identifier).replace(/-/g, '_');
}

function group(rows, keyFn) {
  const map = new Map();
  for (const r of rows) {
    const k = keyFn(r);
    if (!map.has(k)) map.set(k, []);
    map.get(k).push(r);
  }
  return map;
}

function versionsOf(gen) {
  return C.VERSIONS.filter((v) => v.generation === gen);
}

function buildEncyclopedia(src, moves, data) {
  const ctx = makeContext(src, moves, data);
  const out = {};
  Object.assign(out, buildSpeciesExtras(ctx));
  Object.assign(out, buildFlavor(ctx));
  Object.assign(out, buildLearnsets(ctx));
  for (const tables of [out, data]) require('./learnsets').applyLevelOneMoves(ctx, tables);
  Object.assign(out, buildEvolutions(ctx));
  Object.assign(out, buildItems(ctx, out));
  Object.assign(out, buildWorld(ctx, out));
  // The rosters read the trainers' parties.
  Object.assign(out, buildTrainers(ctx, out));
  Object.assign(out, buildLeague(ctx, out));
  Object.assign(out, buildTutors(ctx, out));
  out.encyclopediaNotes = ctx.notes;
  return out;
}

function makeContext(src, moves, data) {
  const ctx = { src, moves, data, notes: [] };
  ctx.speciesNames = src.englishNames('pokemon_species_names', 'pokemon_species_id');
  ctx.pokemon = new Map(src.csv('pokemon').map((p) => [p.id, p]));
  ctx.species = new Map(src.csv('pokemon_species').map((s) => [s.id, s]));
  ctx.speciesByIdentifier = new Map(src.csv('pokemon_species').map((s) => [s.identifier, s.id]));
  ctx.moveIdentifiers = new Map(src.csv('moves').map((m) => [m.id, m.identifier]));
  ctx.moveByIdentifier = new Map(src.csv('moves').map((m) => [m.identifier, m.id]));
  ctx.items = new Map(src.csv('items').map((i) => [i.id, i]));
  ctx.itemByIdentifier = new Map(src.csv('items').map((i) => [i.identifier, i.id]));
  ctx.itemNames = src.englishNames('item_names', 'item_id');
  ctx.itemIndex = {};
  for (const g of src.csv('item_game_indices')) {
    if (!ctx.itemIndex[g.generation_id]) ctx.itemIndex[g.generation_id] = new Map();
    ctx.itemIndex[g.generation_id].set(g.item_id, g.game_index);
  }
  ctx.gen3Internal = data.gen3Internal;
  // pokemon_moves grouped by version group and method.
  ctx.learn = new Map();
  let file = 0;
  for (const r of src.csv('pokemon_moves')) {
    file++;
    if (r.version_group_id > 14) continue;
    const key = `${r.version_group_id}:${r.pokemon_move_method_id}:${r.pokemon_id}`;
    if (!ctx.learn.has(key)) ctx.learn.set(key, []);
    ctx.learn.get(key).push({ ...r, file });
  }
  ctx.learnRows = (vg, method, pokemonId) => ctx.learn.get(`${vg}:${method}:${pokemonId}`) || [];
  ctx.levelUp = (vg, pokemonId) => ctx.learnRows(vg, 1, pokemonId).slice()
    .sort((a, b) => a.level - b.level || (a.order ?? 0) - (b.order ?? 0) || a.file - b.file);
  // The moves a trainer's Pokémon knows without a moveset of its own: the last four its version's level-up
  // table teaches by its level.
  const learnsets = new Map();
  ctx.defaultMoves = (version, nat, level) => {
    const key = `${version}:${nat}`;
    if (!learnsets.has(key)) {
      const v = C.VERSIONS.find((x) => x.version === version);
      const rows = require('./learnsets').withGameLevelOne(ctx, version, nat, ctx.levelUp(v.vg, nat), (m) => ({ level: 1, move_id: m }));
      learnsets.set(key, rows.map((r) => [r.level, r.move_id]));
    }
    const known = [];
    for (const [lv, m] of learnsets.get(key)) {
      if (lv > level) break;
      if (known.includes(m)) continue;
      known.push(m);
      if (known.length > 4) known.shift();
    }
    return known;
  };
  ctx.hasFact = (name) => require('fs').existsSync(require('path').join(src.factsDir, `${name}.csv`));
  ctx.factOrEmpty = (name) => (ctx.hasFact(name) ? src.fact(name) : []);
  return ctx;
}

// ---------------------------------------------------------------------------------------------------
// Species extras: Generation II regional numbers, Generation IV/V abilities, held items, regional dex.

function buildSpeciesExtras(ctx) {
  const { src, data } = ctx;
  const out = {};
  const dexNumbers = new Map();
  for (const d of src.csv('pokemon_dex_numbers')) dexNumbers.set(`${d.pokedex_id}:${d.species_id}`, d.pokedex_number);

  // Generation II: Johto numbers and held items (a fact table; NO_ITEM where it has no row).
  const gen2Held = new Map(ctx.factOrEmpty('gen2_held_items').map((r) => [r.national, r]));
  for (const row of data.gen2_species || []) {
    row.regional_dex_num = dexNumbers.get(`3:${row.species_key}`) ?? null;
    const h = gen2Held.get(row.species_key);
    row.item1 = h && h.item1 ? h.item1 : 'NO_ITEM';
    row.item2 = h && h.item2 ? h.item2 : 'NO_ITEM';
  }

  // Abilities of Generations IV and V from the per-generation views, without later abilities.
  for (const gen of [4, 5]) {
    const dex = src.dex(gen);
    const table = [];
    for (const a of dex.abilities.all()) {
      if (a.num >= 1 && a.num <= MAX_ABILITY[gen] && a.exists && !a.isNonstandard) {
        table.push({ ability_constant: constantOf(a.name), ability_id: a.num });
      }
    }
    table.sort((x, y) => x.ability_id - y.ability_id);
    out[`gen${gen}_ability`] = table;
    const bySpecies = new Map();
    for (const s of dex.species.all()) if (!s.forme && s.num >= 1 && s.num <= MAX_SPECIES[gen]) bySpecies.set(s.num, s);
    const ok = (name) => {
      if (!name) return '';
      const a = dex.abilities.get(name);
      return a && a.exists && a.num <= MAX_ABILITY[gen] ? constantOf(a.name) : '';
    };
    for (const row of data[`gen${gen}_species`] || []) {
      const sd = bySpecies.get(row.species_key);
      const ab = sd ? sd.abilities : {};
      row.ability1 = ok(ab[0]);
      row.ability2 = ok(ab[1]);
      if (row.ability2 === row.ability1) row.ability2 = '';
      if (gen === 5) row.ability_hidden = ok(ab.H);
    }
  }

  // Wild held items from the per-version table.
  const held = group(src.csv('pokemon_items').filter((r) => r.version_id >= 12 && r.version_id <= 22),
    (r) => `${r.version_id}:${r.pokemon_id}`);
  const itemConstant = (itemId) => constantOf(ctx.items.get(itemId).identifier);
  const slotsOf = (vid, nat) => {
    const s = { guaranteed: null, common: null, rare: null, veryRare: null };
    for (const r of held.get(`${vid}:${nat}`) || []) {
      const c = itemConstant(r.item_id);
      if (r.rarity >= 100) s.guaranteed = c;
      else if (r.rarity >= 50) s.common = c;
      else if (r.rarity >= 5) s.rare = c;
      else s.veryRare = c;
    }
    return s;
  };
  const gen4Pair = (vid, nat) => {
    const s = slotsOf(vid, nat);
    if (s.guaranteed) return [s.guaranteed, s.guaranteed];
    return [s.common || 'NO_ITEM', s.rare || s.veryRare || 'NO_ITEM'];
  };
  out.gen4_species_held_override = [];
  for (const row of data.gen4_species || []) {
    const [i1, i2] = gen4Pair(12, row.species_key);
    row.item1 = i1;
    row.item2 = i2;
    for (const v of versionsOf(4)) {
      if (v.vid === 12) continue;
      const [o1, o2] = gen4Pair(v.vid, row.species_key);
      if (o1 !== i1 || o2 !== i2) {
        out.gen4_species_held_override.push({
          version: v.version, species_key: row.species_key, item1: o1 !== i1 ? o1 : null, item2: o2 !== i2 ? o2 : null,
        });
      }
    }
  }
  out.gen5_species_held_item = [];
  for (const v of versionsOf(5)) {
    for (let nat = 1; nat <= MAX_SPECIES[5]; nat++) {
      const s = slotsOf(v.vid, nat);
      if (!s.guaranteed && !s.common && !s.rare && !s.veryRare) continue;
      out.gen5_species_held_item.push({
        version: v.version, species_key: nat, guaranteed_item: s.guaranteed || 'NO_ITEM', common_item: s.common || 'NO_ITEM',
        rare_item: s.rare || 'NO_ITEM', very_rare_item: s.veryRare || 'NO_ITEM',
      });
    }
  }
  out.gen5_species_version_override = [];

  // Regional Pokédex numbers of Generations IV and V by dex kind.
  for (const gen of [4, 5]) {
    const kinds = [...new Set(versionsOf(gen).map((v) => v.dexKind))];
    const rows = [];
    for (const kind of kinds) {
      for (let nat = 1; nat <= MAX_SPECIES[gen]; nat++) {
        const n = dexNumbers.get(`${C.DEX_KINDS[kind]}:${nat}`);
        if (n !== undefined) rows.push({ species_key: nat, dex_kind: kind, regional_num: n });
      }
    }
    out[`gen${gen}_regional_dex`] = rows;
  }

  // Unown's letters (the Generation II list reads species 201's forms).
  const formNames = new Map();
  for (const f of src.csv('pokemon_form_names', ['form_name', 'pokemon_name'])) {
    if (f.local_language_id === 9) formNames.set(f.pokemon_form_id, f.form_name);
  }
  out.pokemon_form = [];
  for (const f of src.csv('pokemon_forms', ['form_identifier'])) {
    if (f.pokemon_id !== 201 || !f.form_identifier) continue;
    out.pokemon_form.push({ species_key: 201, form_key: f.form_identifier, name: `Unown ${f.form_identifier === 'exclamation' ? '!' : f.form_identifier === 'question' ? '?' : f.form_identifier.toUpperCase()}` });
  }
  for (const f of out.pokemon_form) {
    if (f.form_key === 'exclamation') f.form_key = 'emark';
    if (f.form_key === 'question') f.form_key = 'qmark';
  }
  out.pokemon_form.sort((a, b) => (a.form_key < b.form_key ? -1 : a.form_key > b.form_key ? 1 : 0));
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Pokédex texts per version.

function buildFlavor(ctx) {
  const { src } = ctx;
  const out = { species_flavor: [], gen1_flavor: [], gen2_flavor: [], gen4_flavor: [], gen5_flavor: [] };
  const genus = new Map();
  for (const r of src.csv('pokemon_species_names', ['name', 'genus'])) {
    if (r.local_language_id === 9 && r.genus) genus.set(r.pokemon_species_id, r.genus.replace(/\s*Pok[eé]mon$/, ''));
  }
  const texts = new Map();
  for (const f of src.csv('pokemon_species_flavor_text', ['flavor_text'])) {
    if (f.language_id === 9 && f.version_id <= 22) texts.set(`${f.version_id}:${f.species_id}`, f.flavor_text);
  }
  for (const v of C.VERSIONS) {
    for (let nat = 1; nat <= MAX_SPECIES[v.generation]; nat++) {
      const text = texts.get(`${v.vid}:${nat}`);
      if (text === undefined) continue;
      const p = ctx.pokemon.get(nat);
      const row = {
        version: v.version, species_key: nat, text: C.gameText(text), category: genus.get(nat) || '',
        height_dm: p.height, weight_hg: p.weight,
      };
      if (v.generation === 3) out.species_flavor.push({ ...row, form_key: 'base' });
      else out[`gen${v.generation}_flavor`].push(row);
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Learnsets of Generations I, II, IV and V, expanded to versions.

function buildLearnsets(ctx) {
  const out = {};
  for (const gen of [1, 2, 4, 5]) {
    const vers = versionsOf(gen);
    const maxMove = MAX_MOVE[gen];
    const lvl = [];
    const compat = [];
    const tutor = [];
    const egg = [];
    // Machines of the generation: one row per move (HM05 differs between Diamond/Pearl and HeartGold).
    const machines = new Map();
    const vgs = [...new Set(vers.map((v) => v.vg))];
    const tmCount = Math.max(...ctx.src.csv('machines').filter((m) => vgs.includes(m.version_group_id) && m.machine_number < 100)
      .map((m) => m.machine_number));
    // A machine that only some versions have names them in `versions` (NULL: every version).
    const machineVgs = new Map();
    for (const m of ctx.src.csv('machines')) {
      if (!vgs.includes(m.version_group_id)) continue;
      if (!machineVgs.has(m.move_id)) machineVgs.set(m.move_id, new Set());
      machineVgs.get(m.move_id).add(m.version_group_id);
      if (machines.has(m.move_id)) continue;
      const hm = m.machine_number > 100;
      const number = hm ? m.machine_number - 100 : m.machine_number;
      machines.set(m.move_id, {
        move_id: m.move_id, number, kind: hm ? 'hm' : 'tm', bit_index: hm ? tmCount + number - 1 : number - 1,
      });
    }
    for (const [moveId, row] of machines) {
      const having = vers.filter((v) => machineVgs.get(moveId).has(v.vg)).map((v) => v.version);
      if (having.length !== vers.length) row.versions = having.join(',');
    }
    out[`gen${gen}_machine`] = [...machines.values()].sort((a, b) => a.bit_index - b.bit_index || a.move_id - b.move_id);
    for (const v of vers) {
      for (let nat = 1; nat <= MAX_SPECIES[gen]; nat++) {
        ctx.levelUp(v.vg, nat).filter((r) => r.move_id <= maxMove).forEach((r, i) => lvl.push({
          version: v.version, species_key: nat, level: r.level, move_id: r.move_id, ord: i,
        }));
        const tms = new Set(ctx.learnRows(v.vg, 4, nat).map((r) => r.move_id).filter((m) => machines.has(m)));
        [...tms].sort((a, b) => machines.get(a).bit_index - machines.get(b).bit_index)
          .forEach((m) => compat.push({ version: v.version, species_key: nat, move_id: m }));
        if (gen !== 1) {
          const tu = new Set(ctx.learnRows(v.vg, 3, nat).map((r) => r.move_id).filter((m) => m <= maxMove));
          [...tu].sort((a, b) => a - b).forEach((m) => tutor.push({ version: v.version, species_key: nat, move_id: m }));
        }
        if (gen >= 4) {
          const eg = new Set(ctx.learnRows(v.vg, 2, nat).map((r) => r.move_id).filter((m) => m <= maxMove));
          [...eg].sort((a, b) => a - b).forEach((m, i) => egg.push({ version: v.version, species_key: nat, move_id: m, ord: i }));
        }
      }
    }
    if (gen === 2) {
      for (let nat = 1; nat <= MAX_SPECIES[2]; nat++) {
        const eg = new Set([...ctx.learnRows(3, 2, nat), ...ctx.learnRows(4, 2, nat)].map((r) => r.move_id));
        [...eg].sort((a, b) => a - b).forEach((m, i) => egg.push({ species_key: nat, move_id: m, ord: i }));
      }
    }
    out[`gen${gen}_level_up_move`] = lvl;
    out[`gen${gen}_machine_compat`] = compat;
    if (gen !== 1) {
      out[`gen${gen}_tutor_compat`] = tutor;
      out[`gen${gen}_egg_move`] = egg;
    }
  }
  return out;
}

// ---------------------------------------------------------------------------------------------------
// Evolutions of Generations I, II, IV and V as method texts.

function buildEvolutions(ctx) {
  const { src } = ctx;
  const out = {};
  const locations = new Map(src.csv('locations').map((l) => [l.id, l]));
  const REGION_OF_GEN = { 4: [4], 5: [5] };
  const evo = src.csv('pokemon_evolution', ['time_of_day']);
  for (const gen of [1, 2, 4, 5]) {
    const byFrom = new Map();
    for (const e of evo) {
      const target = ctx.species.get(e.evolved_species_id);
      if (!target || !target.evolves_from_species_id) continue;
      const from = target.evolves_from_species_id;
      if (from > MAX_SPECIES[gen] || e.evolved_species_id > MAX_SPECIES[gen]) continue;
      const r = evolutionRow(ctx, gen, e, locations, REGION_OF_GEN);
      if (!r) continue;
      if (!byFrom.has(from)) byFrom.set(from, []);
      const list = byFrom.get(from);
      if (list.some((x) => x.target_species_key === e.evolved_species_id && x.method === r.method
        && x.condition === r.condition && x.item === r.item)) continue;
      list.push({ target_species_key: e.evolved_species_id, ...r });
    }
    const rows = [];
    for (const from of [...byFrom.keys()].sort((a, b) => a - b)) {
      byFrom.get(from).sort((a, b) => a.target_species_key - b.target_species_key).forEach((x, i) => {
        const row = { species_key: from, target_species_key: x.target_species_key, method: x.method, param: x.param, item: x.item, ord: i };
        if (gen !== 1) row.condition = x.condition;
        rows.push(row);
      });
    }
    out[`gen${gen}_evolution`] = rows;
  }
  return out;
}

// One evolution rule as (method, param, item, condition) of a generation, or null when it did not exist there.
function evolutionRow(ctx, gen, e, locations, regionOfGen) {
  const itemKey = (id) => (id ? keyOf(ctx.items.get(id).identifier) : null);
  const time = e.time_of_day === 'day' ? 'day' : e.time_of_day === 'night' ? 'nite' : null;
  if (e.evolution_trigger_id === 3) {
    if (gen < 4 && time) return null;
    return { method: 'item', param: 0, item: itemKey(e.trigger_item_id), condition: e.gender_id === 1 ? 'female' : e.gender_id === 2 ? 'male' : null };
  }
  if (e.evolution_trigger_id === 2) {
    if (gen === 1 && e.held_item_id) return null;
    if (e.trade_species_id) return gen >= 5 ? { method: 'trade', param: 0, item: null, condition: `for_species_${e.trade_species_id}` } : null;
    return { method: 'trade', param: 0, item: itemKey(e.held_item_id), condition: null };
  }
  if (e.evolution_trigger_id === 4) {
    return gen >= 4 ? { method: 'level', param: e.minimum_level || 20, item: null, condition: 'shed' } : null;
  }
  if (e.evolution_trigger_id !== 1) return null;
  if (e.location_id) {
    const loc = locations.get(e.location_id);
    if (!loc || !(regionOfGen[gen] || []).includes(loc.region_id)) return null;
    return { method: 'level', param: 0, item: null, condition: `at_${keyOf(loc.identifier)}` };
  }
  if (e.minimum_happiness) {
    if (gen === 1) return null;
    return { method: 'happiness', param: 0, item: null, condition: time };
  }
  if (e.minimum_beauty) return gen >= 4 ? { method: 'level', param: e.minimum_beauty, item: null, condition: 'beauty' } : null;
  if (e.relative_physical_stats !== null && e.relative_physical_stats !== undefined) {
    if (gen === 1) return null;
    const cond = { 1: 'atk_gt_def', 0: 'atk_eq_def', '-1': 'atk_lt_def' }[String(e.relative_physical_stats)];
    return { method: 'stats', param: e.minimum_level || 0, item: null, condition: cond };
  }
  if (gen < 4 && (e.held_item_id || e.known_move_id || e.known_move_type_id || e.party_species_id || e.gender_id)) return null;
  if (e.held_item_id) return { method: 'level', param: 0, item: itemKey(e.held_item_id), condition: time };
  if (e.known_move_id) return { method: 'level', param: 0, item: null, condition: `knows_${keyOf(ctx.moveIdentifiers.get(e.known_move_id))}` };
  if (e.party_species_id) return { method: 'level', param: 0, item: null, condition: `with_species_${e.party_species_id}` };
  if (e.known_move_type_id || e.party_type_id || e.needs_overworld_rain || e.turn_upside_down) return null;
  if (e.minimum_level) {
    const cond = e.gender_id === 1 ? 'female' : e.gender_id === 2 ? 'male' : time;
    return { method: 'level', param: e.minimum_level, item: null, condition: gen >= 4 ? cond : null };
  }
  return null;
}

// ---------------------------------------------------------------------------------------------------
// Items of Generations I, II, IV and V.

function itemCategory(ctx, itemId) {
  const it = ctx.items.get(itemId);
  if (!it) return 'item';
  if (!ctx.pocketOf) ctx.pocketOf = new Map(ctx.src.csv('item_categories').map((c) => [c.id, c.pocket_id]));
  const pocket = ctx.pocketOf.get(it.category_id);
  if (pocket === 4) return it.identifier.startsWith('hm') ? 'hm' : 'tm';
  return { 2: 'medicine', 3: 'ball', 5: 'berry', 6: 'mail', 7: 'battle', 8: 'key' }[pocket] || 'item';
}

function buildItems(ctx, built) {
  const { src } = ctx;
  const out = { gen1_item: [], gen2_item: [], gen4_item: [], gen5_item: [], gen4_item_desc_override: [], gen5_item_exclusion: [] };
  const flavor = new Map();
  for (const f of src.csv('item_flavor_text', ['flavor_text'])) {
    if (f.language_id !== 9) continue;
    if (!flavor.has(f.item_id)) flavor.set(f.item_id, new Map());
    flavor.get(f.item_id).set(f.version_group_id, C.gameText(f.flavor_text));
  }
  const describe = (itemId, vgs) => {
    const t = flavor.get(itemId);
    if (!t) return '';
    for (const vg of vgs) if (t.get(vg)) return t.get(vg);
    return '';
  };
  // The Generation IV and V games' own prices (the data set holds later ones).
  const ownPrices = {
    4: new Map(ctx.factOrEmpty('gen4_item_prices').map((f) => [f.item_id, f.price])),
    5: new Map(ctx.factOrEmpty('gen5_item_prices').map((f) => [f.item_id, f.price])),
  };
  for (const gen of [4, 5]) {
    const idx = ctx.itemIndex[gen];
    const vgs = gen === 4 ? [10, 9, 8] : [14, 11];
    const rows = [];
    for (const [itemId, index] of idx) {
      const it = ctx.items.get(itemId);
      if (!it || index <= 0) continue;
      rows.push({
        item_id: index, name: ctx.itemNames.get(itemId) || it.identifier,
        buy_price: ownPrices[gen].has(index) ? ownPrices[gen].get(index) : it.cost,
        category: itemCategory(ctx, itemId), item_constant: constantOf(it.identifier), description: describe(itemId, vgs),
      });
      if (gen === 4) {
        const base = describe(itemId, vgs);
        for (const v of versionsOf(4)) {
          const own = flavor.get(itemId) && flavor.get(itemId).get(v.vg);
          if (own && own !== base) out.gen4_item_desc_override.push({ version: v.version, item_id: index, description: own });
        }
      }
    }
    rows.sort((a, b) => a.item_id - b.item_id);
    out[`gen${gen}_item`] = dedupeById(rows);
  }
  out.gen4_item_desc_override.sort((a, b) => a.item_id - b.item_id || (a.version < b.version ? -1 : 1));

  // Items of the Generation V numbering a version never files: each names an item of the table by its number
  // and name (Black's own spelling may run words together: "SecretPotion").
  const gen5Items = new Map(out.gen5_item.map((i) => [i.item_id, i]));
  for (const f of ctx.factOrEmpty('gen5_items_unused')) {
    const item = gen5Items.get(f.item_id);
    const letters = (text) => String(text).toUpperCase().replace(/[^A-Z0-9]/g, '');
    if (!item || letters(constantOf(item.name)) !== letters(f.constant)) throw new Error(`gen5_items_unused: ${f.item_id} is not ${f.constant}`);
    for (const version of require('./world').expandVersions(f.versions)) {
      if (versionsOf(5).every((v) => v.version !== version)) throw new Error(`gen5_items_unused: ${version} is not of Generation V`);
      out.gen5_item_exclusion.push({ version, item_id: f.item_id });
    }
  }

  // Gold, Silver and Crystal have no text in the data set: a machine says which move it teaches (its number
  // teaches another move in later games); any other item takes the text of the nearest later version group
  // that describes it (Ruby/Sapphire first).
  const gen2Machines = new Map((built.gen2_machine || []).map((m) => [`${m.kind}${m.number}`, m.move_id]));
  const moveNames = src.englishNames('move_names', 'move_id');
  const gen2OwnText = new Map(ctx.factOrEmpty('gen2_item_descriptions').map((f) => [f.index, f.description]));
  const gen2Description = (f, itemId) => {
    const machine = /^(TM|HM)_?0*(\d+)$/.exec(f.constant || '');
    if (machine) {
      const moveId = gen2Machines.get(`${machine[1].toLowerCase()}${Number(machine[2])}`);
      return moveId ? `Teaches ${moveNames.get(moveId)}.` : '';
    }
    const later = itemId === undefined ? '' : describe(itemId, [5, 6, 7, 8, 9, 10, 11, 14]);
    return later || gen2OwnText.get(f.index) || '';
  };

  // Generations I and II: item numbering, names and prices from the fact tables (the data set fills gaps).
  for (const gen of [1, 2]) {
    const rows = [];
    for (const f of ctx.factOrEmpty(`gen${gen}_items`)) {
      const itemId = f.identifier ? ctx.itemByIdentifier.get(f.identifier) : undefined;
      const row = {
        item_id: f.index,
        name: f.name || (itemId !== undefined ? ctx.itemNames.get(itemId) : f.constant),
        buy_price: f.price ?? (itemId !== undefined ? ctx.items.get(itemId).cost : 0),
        category: f.category || (itemId !== undefined ? itemCategory(ctx, itemId) : 'item'),
      };
      if (gen === 2) {
        row.item_constant = f.constant;
        row.description = gen2Description(f, itemId);
      }
      rows.push(row);
    }
    rows.sort((a, b) => a.item_id - b.item_id);
    out[`gen${gen}_item`] = dedupeById(rows);
  }
  return out;
}

function dedupeById(rows) {
  const seen = new Set();
  return rows.filter((r) => (seen.has(r.item_id) ? false : (seen.add(r.item_id), true)));
}

module.exports = {
  buildEncyclopedia, ENCYCLOPEDIA_TABLES, MAX_SPECIES, MAX_MOVE, constantOf, keyOf, group, versionsOf,
};
