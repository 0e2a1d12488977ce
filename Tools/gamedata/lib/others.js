'use strict';
// Tables of Generations I, II, IV and V and the generation-wide tables.
const C = require('./common');

const MAX_SPECIES = { 1: 151, 2: 251, 4: 493, 5: 649 };

function buildOtherGenerations(src, moves) {
  const out = {};
  Object.assign(out, buildOldMoves(src, moves));
  Object.assign(out, buildNewMoves(src, moves));
  Object.assign(out, buildSpecies(src));
  out.mechanics_profile = buildProfiles();
  out.type_chart = buildTypeCharts(src);
  return out;
}

// Generation I and II move stats; effects keyed by veekun effect and chance.
function buildOldMoves(src, moves) {
  const out = {};
  for (const [gen, vg] of [[1, 1], [2, 4]]) {
    const rows = [];
    const effects = new Map();
    for (let id = 1; id <= moves.maxId(gen); id++) {
      const v = moves.at(id, vg);
      if (!v) continue;
      const key = `e${v.effect_id}${v.effect_chance ? `_${v.effect_chance}` : ''}`;
      rows.push({
        move_id: id, type: moves.typeName(v), power: moves.power(v), accuracy: moves.accuracy(v), pp: v.pp,
        effect: key,
      });
      if (!effects.has(key)) {
        effects.set(key, {
          effect: key, description: moves.effectText(v.effect_id, v.effect_chance), secondary_chance: v.effect_chance || 0,
        });
      }
    }
    out[`gen${gen}_move`] = rows;
    out[`gen${gen}_move_effect`] = [...effects.values()].sort((a, b) => (a.effect < b.effect ? -1 : a.effect > b.effect ? 1 : 0));
  }
  return out;
}

function moveRow(moves, id, v, descVgs) {
  return {
    move_id: id, name: moves.name(id), type: moves.typeName(v), power: moves.power(v), pp: v.pp,
    accuracy: moves.accuracy(v), effect: moves.description(id, descVgs), priority: v.priority,
    secondary_chance: v.effect_chance || 0, target: C.TARGET[v.target_id] ?? 0,
    damage_class: moves.damageClassName(v), flags: moves.flags.get(id) || 0,
  };
}

// Generation IV rows carry HeartGold/SoulSilver values with per-version accuracy where it differs;
// Generation V rows carry Black 2/White 2 values.
function buildNewMoves(src, moves) {
  const out = { gen4_move: [], gen4_move_version_override: [], gen5_move: [], gen4_contest_move: [] };
  const superContest = new Map(src.csv('super_contest_effects').map((c) => [c.id, c]));
  for (let id = 1; id <= moves.maxId(4); id++) {
    const v = moves.at(id, 10);
    if (!v) continue;
    out.gen4_move.push(moveRow(moves, id, v, [10, 9, 8]));
    for (const ver of C.VERSIONS.filter((x) => x.generation === 4)) {
      const vv = moves.at(id, ver.vg);
      if (vv && moves.accuracy(vv) !== moves.accuracy(v)) {
        out.gen4_move_version_override.push({ move_id: id, version: ver.version, accuracy: moves.accuracy(vv) });
      }
    }
    const sc = superContest.get(v.super_contest_effect_id);
    if (v.contest_type_id && sc) {
      out.gen4_contest_move.push({ move_id: id, category: C.CONTEST_CATEGORY[v.contest_type_id], appeal: sc.appeal });
    }
  }
  for (let id = 1; id <= moves.maxId(5); id++) {
    const v = moves.at(id, 14);
    if (v) out.gen5_move.push(moveRow(moves, id, v, [14, 11]));
  }
  return out;
}

function buildSpecies(src) {
  const out = {};
  const names = src.englishNames('pokemon_species_names', 'pokemon_species_id');
  const species = src.csv('pokemon_species');
  out.pokemon_species = species.filter((s) => s.id <= MAX_SPECIES[5]).map((s) => ({ species_key: s.id, name: names.get(s.id) }));

  // Internal species indices: Generation I from the cartridges' order, later generations by national number.
  out.gen1_species_index = src.csv('pokemon_game_indices')
    .filter((g) => g.version_id === 1 && g.pokemon_id <= 151)
    .map((g) => ({ internal_id: g.game_index, species_key: g.pokemon_id }))
    .sort((a, b) => a.internal_id - b.internal_id);
  for (const gen of [2, 4, 5]) {
    out[`gen${gen}_species_index`] = [];
    for (let n = 1; n <= MAX_SPECIES[gen]; n++) out[`gen${gen}_species_index`].push({ internal_id: n, species_key: n });
  }

  const byId = new Map(species.map((s) => [s.id, s]));
  const eggGroups = new Map();
  for (const e of src.csv('pokemon_egg_groups')) {
    if (!eggGroups.has(e.species_id)) eggGroups.set(e.species_id, []);
    eggGroups.get(e.species_id).push(e.egg_group_id);
  }
  const stats = new Map();
  for (const s of src.csv('pokemon_stats')) {
    if (!stats.has(s.pokemon_id)) stats.set(s.pokemon_id, {});
    stats.get(s.pokemon_id)[s.stat_id] = s;
  }
  const pokemonRow = new Map(src.csv('pokemon').map((p) => [p.id, p]));
  for (const gen of [1, 2, 4, 5]) {
    const dex = src.dex(gen);
    const rows = [];
    const bySpeciesNum = new Map();
    for (const s of dex.species.all()) if (!s.forme && s.num >= 1 && s.num <= MAX_SPECIES[gen]) bySpeciesNum.set(s.num, s);
    for (let n = 1; n <= MAX_SPECIES[gen]; n++) {
      const sd = bySpeciesNum.get(n);
      const v = byId.get(n);
      const types = sd.types.map(C.showdownType);
      const b = sd.baseStats;
      const groups = (eggGroups.get(n) || [15]).slice().sort((x, y) => x - y);
      const row = {
        species_key: n, hp: b.hp, atk: b.atk, def: b.def, spd: b.spe,
        type1: types[0], type2: types.length > 1 ? types[1] : types[0],
        catch_rate: v.capture_rate, base_exp: pokemonRow.get(n).base_experience, growth_rate: C.GROWTH[v.growth_rate_id],
      };
      if (gen === 1) row.special = b.spa;
      else { row.sp_atk = b.spa; row.sp_def = b.spd; }
      if (gen >= 2) {
        row.gender_ratio = C.genderByte(v.gender_rate);
        row.egg_cycles = v.hatch_counter;
        row.egg_group1 = C.EGG_GROUP_NAMES[groups[0]];
        row.egg_group2 = C.EGG_GROUP_NAMES[groups.length > 1 ? groups[1] : groups[0]];
      }
      if (gen >= 4) {
        const st = stats.get(n);
        row.base_friendship = v.base_happiness;
        row.ev_hp = st[1].effort; row.ev_atk = st[2].effort; row.ev_def = st[3].effort;
        row.ev_spd = st[6].effort; row.ev_sp_atk = st[4].effort; row.ev_sp_def = st[5].effort;
      }
      rows.push(row);
    }
    out[`gen${gen}_species`] = rows;
  }
  return out;
}

function buildProfiles() {
  const p = (generation, statModel, rule, chart, flags) => ({
    generation, stat_model: statModel, damage_class_rule: rule, type_chart_id: chart, ...flags,
  });
  const none = {
    has_abilities: 0, has_natures: 0, has_held_items: 0, has_breeding: 0, has_genders: 0, has_shiny: 0,
    has_friendship: 0, tm_reusable: 0, has_time_of_day: 0, has_seasons: 0,
  };
  const gen2 = { ...none, has_held_items: 1, has_breeding: 1, has_genders: 1, has_shiny: 1, has_friendship: 1, has_time_of_day: 1 };
  const gen3 = { ...gen2, has_abilities: 1, has_natures: 1, has_time_of_day: 0 };
  const gen4 = { ...gen3, has_time_of_day: 1 };
  const gen5 = { ...gen4, tm_reusable: 1, has_seasons: 1 };
  return [
    p(1, 'combined_special', 'by_type', 'gen1', none),
    p(2, 'split_special', 'by_type', 'gen2', gen2),
    p(3, 'split_special', 'by_type', 'gen3', gen3),
    p(4, 'split_special', 'by_move', 'gen4', gen4),
    p(5, 'split_special', 'by_move', 'gen5', gen5),
  ];
}

// Non-neutral cells in hundredths. "gen1" is the Generation I chart; Generations II to V share one
// chart, stored under each generation's key so every profile finds its own.
function buildTypeCharts(src) {
  const rows = [];
  const chartOf = (gen) => {
    const dex = src.dex(gen);
    const types = C.REAL_TYPES.filter((t) => {
      const info = dex.types.get(t);
      return info && info.exists && !info.isNonstandard;
    });
    const cells = [];
    for (const defending of types) {
      const taken = dex.types.get(defending).damageTaken;
      for (const attacking of types) {
        const code = taken[attacking.charAt(0).toUpperCase() + attacking.slice(1)];
        const mult = { 0: 100, 1: 200, 2: 50, 3: 0 }[code ?? 0];
        if (mult !== 100) cells.push({ attacking_type: attacking, defending_type: defending, multiplier: mult });
      }
    }
    return cells;
  };
  for (const r of chartOf(1)) rows.push({ chart_id: 'gen1', ...r });
  const modern = chartOf(2);
  for (const chart of ['gen2', 'gen4', 'gen5']) for (const r of modern) rows.push({ chart_id: chart, ...r });
  return rows;
}

module.exports = { buildOtherGenerations };
