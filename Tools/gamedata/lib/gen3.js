'use strict';
// Generation III tables: species, learnsets, evolutions, moves, items, abilities, berries, natures.
const C = require('./common');

const GEN3_MAX_MOVE = 354;
const GEN3_MAX_ABILITY_ID = 164; // abilities of Generations III-V share one numbering
const DEOXYS = 386;
const RUBY_SAPPHIRE_LAST_ITEM = 348; // Ruby/Sapphire's item table has no index above this
// Deoxys' form in each Generation III version (veekun pokemon id of that form).
const DEOXYS_FORM_POKEMON = { fireRed: 10001, leafGreen: 10002, emerald: 10003 };
const DEOXYS_FORM_NAME = { fireRed: 'deoxysattack', leafGreen: 'deoxysdefense', emerald: 'deoxysspeed' };

// Generation III evolution method codes.
const EVO = {
  friendship: 1, friendshipDay: 2, friendshipNight: 3, level: 4, trade: 5, tradeItem: 6, item: 7,
  atkGtDef: 8, atkEqDef: 9, atkLtDef: 10, silcoon: 11, cascoon: 12, ninjask: 13, shedinja: 14, beauty: 15,
};

function buildGen3(src, moves) {
  const out = {};
  const species = src.csv('pokemon_species');
  const speciesById = new Map(species.map((s) => [s.id, s]));
  const pokemonToSpecies = new Map(src.csv('pokemon').map((p) => [p.id, p.species_id]));
  const names = src.englishNames('pokemon_species_names', 'pokemon_species_id');

  // National number <-> Generation III internal index.
  const internalOf = new Map();
  for (const g of src.csv('pokemon_game_indices')) {
    if (g.version_id === 7 && g.pokemon_id <= DEOXYS) internalOf.set(g.pokemon_id, g.game_index);
  }
  const gen3Species = [...internalOf.keys()].sort((a, b) => a - b);

  // Item numbering: veekun id <-> Generation III index.
  const item3 = new Map();
  const itemFrom3 = new Map();
  for (const g of src.csv('item_game_indices')) {
    if (g.generation_id === 3) { item3.set(g.item_id, g.game_index); itemFrom3.set(g.game_index, g.item_id); }
  }

  // Fact corrections.
  const catchFix = new Map(src.fact('gen3_catch_rate').map((r) => [r.national, r.catch_rate]));
  const evFix = new Map(src.fact('gen3_ev_yield').map((r) => [r.national, r]));
  const baseExp = new Map(src.fact('gen3_base_exp').map((r) => [r.national, r.base_exp]));
  const abilityFix = new Map(src.fact('gen3_abilities').map((r) => [r.national, r]));

  const stats = new Map();
  for (const s of src.csv('pokemon_stats')) {
    if (!stats.has(s.pokemon_id)) stats.set(s.pokemon_id, {});
    stats.get(s.pokemon_id)[s.stat_id] = s;
  }
  const eggGroups = new Map();
  for (const e of src.csv('pokemon_egg_groups')) {
    if (!eggGroups.has(e.species_id)) eggGroups.set(e.species_id, []);
    eggGroups.get(e.species_id).push(e.egg_group_id);
  }
  const pokemonRow = new Map(src.csv('pokemon').map((p) => [p.id, p]));

  // Held items: the first Generation III version with rows for the species.
  const held = new Map();
  for (const vid of [9, 7, 8, 10, 11]) {
    const seen = new Map();
    for (const r of src.csv('pokemon_items')) {
      if (r.version_id !== vid || r.pokemon_id > DEOXYS || held.has(r.pokemon_id)) continue;
      if (!seen.has(r.pokemon_id)) seen.set(r.pokemon_id, []);
      seen.get(r.pokemon_id).push(r);
    }
    for (const [pid, rows] of seen) held.set(pid, rows);
  }

  const dex3 = src.dex(3);
  const speciesRows = [];
  for (const nat of gen3Species) {
    const v = speciesById.get(nat);
    const sd = dex3.species.get(dex3.species.all().find((x) => x.num === nat && !x.forme)?.name || '');
    if (!sd || !sd.exists) throw new Error(`@pkmn/dex has no Generation III species ${nat}`);
    const types = sd.types.map((t) => C.GEN3_TYPE_NUMBER[C.showdownType(t)]);
    let abilities = ['0', '1'].map((k) => sd.abilities[k]).filter(Boolean)
      .map((a) => dex3.abilities.get(a)).filter((a) => a.exists && a.gen <= 3).map((a) => a.num);
    const fix = abilityFix.get(nat);
    if (fix) abilities = [fix.ability1, fix.ability2];
    const st = stats.get(nat);
    const ev = evFix.get(nat);
    const groups = (eggGroups.get(nat) || [15]).slice().sort((a, b) => a - b);
    let common = 0;
    let rare = 0;
    for (const h of held.get(nat) || []) {
      const idx = item3.get(h.item_id) || 0;
      if (h.rarity >= 100) { common = idx; rare = idx; } else if (h.rarity >= 50) common = idx; else rare = idx;
    }
    speciesRows.push({
      internal_id: internalOf.get(nat),
      national_dex: nat,
      name: names.get(nat),
      hp: sd.baseStats.hp, attack: sd.baseStats.atk, defense: sd.baseStats.def, speed: sd.baseStats.spe,
      sp_attack: sd.baseStats.spa, sp_defense: sd.baseStats.spd,
      ev_hp: ev ? ev.hp : st[1].effort, ev_atk: ev ? ev.atk : st[2].effort, ev_def: ev ? ev.def : st[3].effort,
      ev_spe: ev ? ev.spe : st[6].effort, ev_spa: ev ? ev.spa : st[4].effort, ev_spd: ev ? ev.spd : st[5].effort,
      type1: types[0], type2: types.length > 1 ? types[1] : types[0],
      ability1: abilities[0] || 0, ability2: abilities[1] || 0,
      egg_group1: groups[0], egg_group2: groups.length > 1 ? groups[1] : groups[0],
      gender_ratio: C.genderByte(v.gender_rate),
      growth_rate: C.GROWTH[v.growth_rate_id],
      catch_rate: catchFix.has(nat) ? catchFix.get(nat) : v.capture_rate,
      base_exp: baseExp.has(nat) ? baseExp.get(nat) : pokemonRow.get(nat).base_experience,
      egg_cycles: v.hatch_counter,
      base_friendship: v.base_happiness,
      body_color: C.BODY_COLOR[v.color_id],
      held_common_item: common, held_rare_item: rare,
    });
  }
  out.species = speciesRows;

  // Per-version species map, regional dex, Deoxys' stats per version.
  const dexNumbers = new Map();
  for (const d of src.csv('pokemon_dex_numbers')) dexNumbers.set(`${d.pokedex_id}:${d.species_id}`, d.pokedex_number);
  const gameSpecies = [];
  for (const ver of C.VERSIONS.filter((x) => x.generation === 3)) {
    const variant = C.VARIANTS.find((x) => x.variant === ver.variant);
    for (const nat of gen3Species) {
      gameSpecies.push({
        version: ver.version, internal_id: internalOf.get(nat), species_key: nat, form_key: 'base',
        regional_dex_num: dexNumbers.get(`${variant.regionalDex}:${nat}`) ?? null,
      });
    }
  }
  out.game_species = gameSpecies;
  out.regional_dex = [];
  for (const variant of C.VARIANTS) {
    for (const nat of gen3Species) {
      if (dexNumbers.has(`${variant.regionalDex}:${nat}`)) {
        out.regional_dex.push({ variant: variant.variant, species_id: internalOf.get(nat) });
      }
    }
  }
  out.species_stat_override = Object.entries(DEOXYS_FORM_NAME).map(([version, form]) => {
    const b = dex3.species.get(form).baseStats;
    return { version, species_key: DEOXYS, form_key: 'base', hp: b.hp, atk: b.atk, def: b.def, spe: b.spe, spa: b.spa, spd: b.spd };
  });

  // Learnsets.
  const byVg = new Map();
  let fileOrder = 0;
  for (const r of src.csv('pokemon_moves')) {
    fileOrder++;
    if (r.version_group_id < 5 || r.version_group_id > 7) continue;
    const nat = r.pokemon_id <= DEOXYS ? r.pokemon_id : (Object.values(DEOXYS_FORM_POKEMON).includes(r.pokemon_id) ? r.pokemon_id : 0);
    if (!nat) continue;
    const key = `${r.version_group_id}:${r.pokemon_move_method_id}`;
    if (!byVg.has(key)) byVg.set(key, []);
    byVg.get(key).push({ ...r, file: fileOrder });
  }
  const rowsOf = (vg, method, pokemonId) => (byVg.get(`${vg}:${method}`) || []).filter((r) => r.pokemon_id === pokemonId);
  const levelUp = (vg, pokemonId) => rowsOf(vg, 1, pokemonId)
    .sort((a, b) => a.level - b.level || (a.order ?? 0) - (b.order ?? 0) || a.file - b.file);

  out.level_up_move = [];
  for (const variant of C.VARIANTS) {
    for (const nat of gen3Species) {
      levelUp(variant.vg, nat).forEach((r, i) => out.level_up_move.push({
        variant: variant.variant, species_id: internalOf.get(nat), level: r.level, move_id: r.move_id, ord: i,
      }));
    }
  }
  out.version_level_up_move = [];
  for (const ver of C.VERSIONS.filter((x) => x.generation === 3)) {
    for (const nat of gen3Species) {
      let rows = levelUp(ver.vg, nat);
      if (nat === DEOXYS && DEOXYS_FORM_POKEMON[ver.version]) {
        const formRows = levelUp(ver.vg, DEOXYS_FORM_POKEMON[ver.version]);
        if (formRows.length > 0) rows = formRows;
      }
      rows.forEach((r, i) => out.version_level_up_move.push({
        version: ver.version, species_id: internalOf.get(nat), level: r.level, move_id: r.move_id, ord: i,
      }));
    }
  }

  // Machines: bits 0-49 are TM01-TM50, bits 50-57 HM01-HM08.
  out.machine_move = [];
  out.machine_compat = [];
  for (const variant of C.VARIANTS) {
    const bitOfMove = new Map();
    for (const m of src.csv('machines')) {
      if (m.version_group_id !== variant.vg) continue;
      const bit = m.machine_number >= 100 ? 50 + (m.machine_number - 101) : m.machine_number - 1;
      out.machine_move.push({ variant: variant.variant, bit_index: bit, move_id: m.move_id });
      bitOfMove.set(m.move_id, bit);
    }
    for (const nat of gen3Species) {
      const bits = new Set();
      for (const r of rowsOf(variant.vg, 4, nat)) if (bitOfMove.has(r.move_id)) bits.add(bitOfMove.get(r.move_id));
      [...bits].sort((a, b) => a - b).forEach((bit) => out.machine_compat.push({
        variant: variant.variant, species_id: internalOf.get(nat), bit_index: bit,
      }));
    }
  }

  // Tutors.
  out.tutor_move = [];
  out.tutor_compat = [];
  for (const variant of C.VARIANTS) {
    const taught = new Set((byVg.get(`${variant.vg}:3`) || []).map((r) => r.move_id));
    [...taught].sort((a, b) => a - b).forEach((m) => out.tutor_move.push({ variant: variant.variant, move_id: m }));
    for (const nat of gen3Species) {
      const ms = new Set(rowsOf(variant.vg, 3, nat).map((r) => r.move_id));
      [...ms].sort((a, b) => a - b).forEach((m) => out.tutor_compat.push({
        variant: variant.variant, species_id: internalOf.get(nat), move_id: m,
      }));
    }
  }

  // Egg moves (one list for the generation) and moves bred through a held Light Ball.
  out.egg_move = [];
  for (const nat of gen3Species) {
    const seen = new Set();
    for (const vg of [6, 5, 7]) for (const r of rowsOf(vg, 2, nat)) seen.add(r.move_id);
    [...seen].sort((a, b) => a - b).forEach((m, i) => out.egg_move.push({ species_id: internalOf.get(nat), move_id: m, ord: i }));
  }
  out.special_move_compat = [];
  for (const ver of C.VERSIONS.filter((x) => x.generation === 3)) {
    for (const nat of gen3Species) {
      const ms = new Set(rowsOf(ver.vg, 6, nat).map((r) => r.move_id));
      [...ms].sort((a, b) => a - b).forEach((m) => out.special_move_compat.push({
        version: ver.version, species_id: internalOf.get(nat), move_id: m, method: 'special_breeding',
      }));
    }
  }

  out.evolution = buildEvolutions(src, speciesById, internalOf, item3);

  // Wild species from the encounter tables; one-off species from the fact table.
  out.wild_species = [];
  for (const variant of C.VARIANTS) {
    const ids = new Set();
    for (const e of src.csv('encounters')) {
      if (!variant.vids.includes(e.version_id)) continue;
      const nat = pokemonToSpecies.get(e.pokemon_id);
      if (internalOf.has(nat)) ids.add(internalOf.get(nat));
    }
    for (const nat of require('./feebas').feebasSpecies(src, variant.variant)) ids.add(internalOf.get(nat));
    [...ids].sort((a, b) => a - b).forEach((id) => out.wild_species.push({ variant: variant.variant, species_id: id }));
  }
  out.static_species = [];
  const staticSeen = new Set();
  for (const r of [...src.fact('gen3_static_species'), ...require('./trades').gen3TradeSeeds(src)]) {
    const key = `${r.variant}:${r.national}`;
    if (staticSeen.has(key) || !internalOf.has(r.national)) continue;
    staticSeen.add(key);
    out.static_species.push({ variant: r.variant, species_id: internalOf.get(r.national) });
  }

  out.game_version = C.VERSIONS.map((v) => ({
    version: v.version, variant: v.variant || null, dex_kind: v.dexKind || null,
  }));

  Object.assign(out, buildGen3Moves(src, moves));
  Object.assign(out, buildGen3Items(src, item3, itemFrom3));
  Object.assign(out, buildAbilitiesAndNatures(src));
  out.gen3Internal = internalOf;
  return out;
}

function buildEvolutions(src, speciesById, internalOf, item3) {
  const rows = [];
  const evo = src.csv('pokemon_evolution');
  const byFrom = new Map();
  for (const e of evo) {
    const target = speciesById.get(e.evolved_species_id);
    if (!target || !target.evolves_from_species_id) continue;
    const from = target.evolves_from_species_id;
    if (!internalOf.has(from) || !internalOf.has(e.evolved_species_id)) continue;
    let method = null;
    let param = 0;
    if (e.evolution_trigger_id === 4) {
      method = EVO.shedinja; param = 20;
    } else if (e.evolution_trigger_id === 2) {
      if (e.held_item_id) {
        if (!item3.has(e.held_item_id)) continue;
        method = EVO.tradeItem; param = item3.get(e.held_item_id);
      } else if (e.trade_species_id) continue;
      else method = EVO.trade;
    } else if (e.evolution_trigger_id === 3) {
      if (!item3.has(e.trigger_item_id)) continue;
      method = EVO.item; param = item3.get(e.trigger_item_id);
    } else if (e.evolution_trigger_id === 1) {
      if (e.location_id || e.known_move_id || e.known_move_type_id || e.held_item_id || e.party_species_id
        || e.minimum_affection || e.gender_id || e.party_type_id) continue;
      if (e.minimum_happiness) {
        method = e.time_of_day === 'day' ? EVO.friendshipDay : e.time_of_day === 'night' ? EVO.friendshipNight : EVO.friendship;
      } else if (e.minimum_beauty) {
        method = EVO.beauty; param = e.minimum_beauty;
      } else if (e.minimum_level) {
        param = e.minimum_level;
        if (e.relative_physical_stats === 1) method = EVO.atkGtDef;
        else if (e.relative_physical_stats === 0) method = EVO.atkEqDef;
        else if (e.relative_physical_stats === -1) method = EVO.atkLtDef;
        else if (from === 265) method = e.evolved_species_id === 266 ? EVO.silcoon : EVO.cascoon;
        else if (from === 290 && e.evolved_species_id === 291) method = EVO.ninjask;
        else method = EVO.level;
      } else continue;
    }
    if (method === null) continue;
    if (!byFrom.has(from)) byFrom.set(from, []);
    const list = byFrom.get(from);
    const same = list.find((x) => x.method === method && x.target === e.evolved_species_id);
    if (same) { same.param = Math.min(same.param, param); continue; }
    list.push({ method, param, target: e.evolved_species_id });
  }
  for (const from of [...byFrom.keys()].sort((a, b) => a - b)) {
    const list = byFrom.get(from).sort((a, b) => a.target - b.target);
    list.forEach((x, i) => rows.push({
      species_id: internalOf.get(from), method: x.method, parameter: x.param, target_id: internalOf.get(x.target), ord: i,
    }));
  }
  return rows;
}

function buildGen3Moves(src, moves) {
  const out = { move: [], contest_move: [] };
  const kingsRock = new Set(src.fact('gen3_kings_rock').map((r) => r.move_id));
  out.move.push({
    id: 0, name: '—', type: 0, power: 0, pp: 0, accuracy: 0, description: '', effect: 0, priority: 0,
    secondary_chance: 0, target: 0, flags: 0,
  });
  const contestEffects = new Map(src.csv('contest_effects').map((c) => [c.id, c]));
  for (let id = 1; id <= GEN3_MAX_MOVE; id++) {
    const v = moves.at(id, 6);
    out.move.push({
      id,
      name: moves.name(id),
      type: C.GEN3_TYPE_NUMBER[moves.typeName(v)],
      power: moves.power(v),
      pp: v.pp,
      accuracy: moves.accuracy(v),
      description: moves.description(id, [6, 7, 5]),
      effect: v.effect_id - 1,
      priority: v.priority,
      secondary_chance: v.effect_chance || 0,
      target: C.TARGET[v.target_id] ?? 0,
      flags: (moves.flags.get(id) || 0) | (kingsRock.has(id) ? 0x20 : 0),
    });
    const ce = contestEffects.get(v.contest_effect_id);
    if (v.contest_type_id && ce) {
      out.contest_move.push({ move_id: id, category: v.contest_type_id - 1, appeal: ce.appeal, jam: ce.jam });
    }
  }
  return out;
}

function buildGen3Items(src, item3, itemFrom3) {
  const out = { item: [], item_availability: [], berry: [] };
  const names = src.englishNames('item_names', 'item_id');
  const items = new Map(src.csv('items').map((i) => [i.id, i]));
  const pocketOf = new Map(src.csv('item_categories').map((c) => [c.id, c.pocket_id]));
  const POCKET = { 1: 'Items', 2: 'Items', 3: 'Poké Balls', 4: 'TMs & HMs', 5: 'Berries', 6: 'Items', 7: 'Items', 8: 'Key Items' };
  const flavor = new Map();
  for (const f of src.csv('item_flavor_text', ['flavor_text'])) {
    if (f.language_id !== 9) continue;
    if (!flavor.has(f.item_id)) flavor.set(f.item_id, new Map());
    flavor.get(f.item_id).set(f.version_group_id, f.flavor_text);
  }
  const priceFix = new Map(src.fact('gen3_item_price').map((r) => [r.item_id, r.price]));
  // FireRed/LeafGreen's own prices: an item Ruby/Sapphire never sell (price 0) takes the price FireRed/LeafGreen's
  // shops ask, since the one table serves every family.
  const frlgPrice = new Map(src.fact('gen3_item_price_frlg').map((r) => [r.item_id, r.price]));
  const sharedPrice = (idx, it) => {
    const own = priceFix.has(idx) ? priceFix.get(idx) : (it ? it.cost : 0);
    return own === 0 && frlgPrice.get(idx) > 0 ? frlgPrice.get(idx) : own;
  };
  const availabilityFix = new Map(src.fact('gen3_item_availability').map((r) => [r.item_id, r]));
  const maxIndex = Math.max(...itemFrom3.keys());
  for (let idx = 0; idx <= maxIndex; idx++) {
    const vid = itemFrom3.get(idx);
    if (idx === 0 || vid === undefined) {
      out.item.push({ id: idx, name: '????????', description: '', price: 0, pocket: '' });
      continue;
    }
    const it = items.get(vid);
    const texts = flavor.get(vid) || new Map();
    const desc = [6, 7, 5].map((vg) => texts.get(vg)).find((t) => t);
    out.item.push({
      id: idx,
      name: names.get(vid) || `Item #${idx}`,
      description: C.gameText(desc) || '',
      price: sharedPrice(idx, it),
      pocket: it ? POCKET[pocketOf.get(it.category_id)] || 'Items' : 'Items',
    });
    for (const variant of C.VARIANTS) {
      // Key items some families lack follow the fact table; any other item belongs to a family
      // when that family's games describe it (Ruby/Sapphire's item table ends at index 348).
      const fact = availabilityFix.get(idx);
      const has = fact ? fact[variant.variant] === 1
        : texts.has(variant.vg) && (variant.variant !== 'rubySapphire' || idx <= RUBY_SAPPHIRE_LAST_ITEM);
      if (has) out.item_availability.push({ variant: variant.variant, item_id: idx });
    }
  }

  // Generation III berry values come from the fact table; a berry it lacks keeps the current data.
  const berryFact = new Map(src.fact('gen3_berry').map((r) => [r.item_id, r]));
  const flavorOf = new Map();
  for (const f of src.csv('berry_flavors')) {
    if (!flavorOf.has(f.berry_id)) flavorOf.set(f.berry_id, {});
    flavorOf.get(f.berry_id)[C.FLAVORS[f.contest_type_id]] = f.flavor;
  }
  for (const b of src.csv('berries')) {
    const idx = item3.get(b.item_id);
    if (idx === undefined) continue;
    const fl = flavorOf.get(b.id) || {};
    const current = {
      item_id: idx, firmness: b.firmness_id, size: b.size, min_yield: 1, max_yield: b.max_harvest,
      spicy: fl.spicy || 0, dry: fl.dry || 0, sweet: fl.sweet || 0, bitter: fl.bitter || 0, sour: fl.sour || 0,
      smoothness: b.smoothness,
    };
    const fact = berryFact.get(idx);
    out.berry.push(fact ? { ...current, ...fact } : current);
  }
  out.berry.sort((a, b) => a.item_id - b.item_id);
  return out;
}

function buildAbilitiesAndNatures(src) {
  const out = { ability: [], nature_flavor: [] };
  const names = src.englishNames('ability_names', 'ability_id');
  const flavor = new Map();
  for (const f of src.csv('ability_flavor_text', ['flavor_text'])) {
    if (f.language_id !== 9) continue;
    if (!flavor.has(f.ability_id)) flavor.set(f.ability_id, new Map());
    flavor.get(f.ability_id).set(f.version_group_id, f.flavor_text);
  }
  for (const a of src.csv('abilities')) {
    if (a.id > GEN3_MAX_ABILITY_ID || a.generation_id > 5) continue;
    const texts = flavor.get(a.id) || new Map();
    const desc = [6, 5, 7, 10, 9, 8, 14, 11].map((vg) => texts.get(vg)).find((t) => t);
    out.ability.push({ id: a.id, name: names.get(a.id), description: C.gameText(desc) || '' });
  }
  for (const n of src.csv('natures').sort((a, b) => a.game_index - b.game_index)) {
    const row = { nature_id: n.game_index, spicy: 0, dry: 0, sweet: 0, bitter: 0, sour: 0 };
    if (n.likes_flavor_id !== n.hates_flavor_id) {
      row[C.FLAVORS[n.likes_flavor_id]] = 1;
      row[C.FLAVORS[n.hates_flavor_id]] = -1;
    }
    out.nature_flavor.push(row);
  }
  return out;
}

module.exports = { buildGen3 };
