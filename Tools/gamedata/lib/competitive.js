'use strict';
// Recommended competitive sets of Generations I–V from the usage-based "stats" source of @smogon/sets
// (MIT). The package's other source, Smogon's written analyses ("dex"), may not be used without its
// authors' permission and is never read here.
//
// One set per species and ranked format. Moves, item, ability and nature are mapped to the generation's
// own IDs; a set naming a species, move, item or ability the generation lacks is dropped and counted.
const fs = require('fs');
const path = require('path');

const COMPETITIVE_TABLES = ['competitive_set', 'gen1_competitive_set', 'gen2_competitive_set', 'gen4_competitive_set',
  'gen5_competitive_set'];

// Formats taken, in the order a species' sets are listed; the format column is the tier's label as the
// app's tier reader understands it, the set name says the format in words.
const FORMATS = [
  { id: 'ou', format: 'OU', label: 'OU' },
  { id: 'ubers', format: 'Ubers', label: 'Ubers' },
  { id: 'uu', format: 'UU', label: 'UU' },
  { id: 'ru', format: 'RU', label: 'RU' },
  { id: 'nu', format: 'NU', label: 'NU' },
  { id: 'pu', format: 'PU', label: 'PU' },
  { id: 'lc', format: 'LC', label: 'LC' },
  { id: 'doublesou', format: 'DOU', label: 'Doubles OU' },
];

const MAX_SPECIES = { 1: 151, 2: 251, 3: 386, 4: 493, 5: 649 };
const MAX_MOVE = { 1: 165, 2: 251, 3: 354, 4: 467, 5: 559 };
const MAX_ABILITY = { 3: 76, 4: 123, 5: 164 };

// Natures in the games' order (the personality value modulo 25).
const NATURES = ['Hardy', 'Lonely', 'Brave', 'Adamant', 'Naughty', 'Bold', 'Docile', 'Relaxed', 'Impish', 'Lax',
  'Timid', 'Hasty', 'Serious', 'Jolly', 'Naive', 'Modest', 'Mild', 'Quiet', 'Bashful', 'Rash', 'Calm', 'Gentle',
  'Sassy', 'Careful', 'Quirky'];

// Hidden Power types in the order of the Generation III formula's result (0 fighting … 15 dark).
const HIDDEN_POWER_TYPES = ['Fighting', 'Flying', 'Poison', 'Ground', 'Rock', 'Bug', 'Ghost', 'Steel', 'Fire', 'Water',
  'Grass', 'Electric', 'Psychic', 'Ice', 'Dragon', 'Dark'];

const norm = (text) => String(text || '').normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase()
  .replace(/[^a-z0-9]/g, '');

// The stats-source sets of one generation and format: { speciesName: { setName: set } }.
function statsSets(modulesDir, gen, formatId) {
  const file = path.join(modulesDir, '@smogon', 'sets', `gen${gen}${formatId}.json`);
  if (!fs.existsSync(file)) return {};
  const json = JSON.parse(fs.readFileSync(file, 'utf8'));
  return json.stats || {};
}

// Individual values for a Generation III Hidden Power type: 31 everywhere except the fewest stats
// lowered to 30 (which keeps the power at its maximum of 70).
function hiddenPowerIVs(typeName) {
  const want = HIDDEN_POWER_TYPES.indexOf(typeName);
  if (want < 0) return null;
  let best = null;
  // Bit order of the formula: HP, Attack, Defense, Speed, Sp. Attack, Sp. Defense.
  for (let mask = 0; mask < 64; mask++) {
    if (Math.floor((mask * 15) / 63) !== want) continue;
    const lowered = 6 - [0, 1, 2, 3, 4, 5].filter((b) => mask & (1 << b)).length;
    if (!best || lowered < best.lowered) best = { mask, lowered };
  }
  const iv = (b) => ((best.mask & (1 << b)) ? 31 : 30);
  return { iv_hp: iv(0), iv_atk: iv(1), iv_def: iv(2), iv_spe: iv(3), iv_spa: iv(4), iv_spd: iv(5) };
}

// Lookups of one generation's own IDs, built from the rows the generator writes.
function lookups(src, data) {
  const byName = (rows, idCol, nameCol) => {
    const m = new Map();
    for (const r of rows || []) if (r[nameCol] && !m.has(norm(r[nameCol]))) m.set(norm(r[nameCol]), r[idCol]);
    return m;
  };
  const moveIds = {
    1: new Set((data.gen1_move || []).map((r) => r.move_id)),
    2: new Set((data.gen2_move || []).map((r) => r.move_id)),
    3: new Set((data.move || []).map((r) => r.id)),
    4: new Set((data.gen4_move || []).map((r) => r.move_id)),
    5: new Set((data.gen5_move || []).map((r) => r.move_id)),
  };
  const items = {
    2: byName(data.gen2_item, 'item_id', 'name'),
    3: byName((data.item || []).filter((r) => !String(r.name).startsWith('?')), 'id', 'name'),
    4: byName(data.gen4_item, 'item_id', 'name'),
    5: byName(data.gen5_item, 'item_id', 'name'),
  };
  const abilities = {
    3: byName(data.ability, 'id', 'name'),
    4: new Set((data.gen4_ability || []).map((r) => norm(r.ability_constant))),
    5: new Set((data.gen5_ability || []).map((r) => norm(r.ability_constant))),
  };
  const available = new Map();
  for (const r of data.item_availability || []) {
    if (!available.has(r.variant)) available.set(r.variant, new Set());
    available.get(r.variant).add(r.item_id);
  }
  const gen3Species = new Map((data.species || []).map((r) => [r.national_dex, r]));
  const otherSpecies = {
    4: new Map((data.gen4_species || []).map((r) => [r.species_key, r])),
    5: new Map((data.gen5_species || []).map((r) => [r.species_key, r])),
  };
  return { moveIds, items, abilities, available, gen3Species, otherSpecies };
}

function buildCompetitive(src, data) {
  const modulesDir = src.modulesDir;
  const L = lookups(src, data);
  const out = {};
  for (const t of COMPETITIVE_TABLES) out[t] = [];
  const counts = {};
  const dropped = {};
  const drop = (gen, reason) => {
    dropped[gen] = dropped[gen] || {};
    dropped[gen][reason] = (dropped[gen][reason] || 0) + 1;
  };
  const skippedFormats = [];

  for (const gen of [1, 2, 3, 4, 5]) {
    const dex = src.dex(gen);
    // species key -> list of { format, set, forme } in format order.
    const perSpecies = new Map();
    for (const f of FORMATS) {
      const sets = statsSets(modulesDir, gen, f.id);
      // One set per species: the base form's when the format lists it, else the first form by name.
      const chosen = new Map();
      for (const speciesName of Object.keys(sets).sort()) {
        const sp = dex.species.get(speciesName);
        if (!sp || !sp.exists || sp.num < 1 || sp.num > MAX_SPECIES[gen]) { drop(gen, 'species'); continue; }
        const setName = Object.keys(sets[speciesName]).sort()[0];
        const entry = { format: f, set: sets[speciesName][setName], forme: sp.forme || '', speciesName };
        const prior = chosen.get(sp.num);
        if (!prior || (prior.forme && !entry.forme)) chosen.set(sp.num, entry);
      }
      for (const [num, entry] of chosen) {
        if (!perSpecies.has(num)) perSpecies.set(num, []);
        perSpecies.get(num).push(entry);
      }
    }
    for (const file of fs.readdirSync(path.join(modulesDir, '@smogon', 'sets'))) {
      const m = /^gen(\d)([a-z0-9]+)\.json$/.exec(file);
      if (m && Number(m[1]) === gen && !FORMATS.some((f) => f.id === m[2])) skippedFormats.push(`gen${gen}${m[2]}`);
    }

    for (const num of [...perSpecies.keys()].sort((a, b) => a - b)) {
      let ord = 0;
      for (const entry of perSpecies.get(num)) {
        const row = mapSet(gen, num, entry, dex, L, drop);
        if (!row) continue;
        if (gen === 3) {
          for (const variant of ['rubySapphire', 'emerald', 'fireRedLeafGreen']) {
            if (row.item && !(L.available.get(variant) || new Set()).has(row.item)) { drop(`3 ${variant}`, 'item'); continue; }
            out.competitive_set.push({ variant, species_id: row.species_id, ord, ...row.columns });
            counts[`3 ${variant}`] = (counts[`3 ${variant}`] || 0) + 1;
          }
        } else {
          out[`gen${gen}_competitive_set`].push({ species_key: num, ord, ...row.columns });
          counts[gen] = (counts[gen] || 0) + 1;
        }
        ord++;
      }
    }
  }
  out.competitive_set.sort((a, b) => (a.variant < b.variant ? -1 : a.variant > b.variant ? 1 : 0)
    || a.species_id - b.species_id || a.ord - b.ord);

  const notes = [];
  notes.push(`competitive sets: ${Object.entries(counts).map(([g, n]) => `gen ${g}: ${n}`).join(', ')}`);
  const dropText = Object.entries(dropped).map(([g, r]) => `gen ${g}: ${Object.entries(r).map(([k, n]) => `${n} ${k}`).join(', ')}`);
  notes.push(`competitive sets dropped (the generation lacks the named species, move, item or ability): ${dropText.join('; ') || 'none'}`);
  notes.push(`competitive formats not taken (they name no ranked tier): ${skippedFormats.join(', ')}`);
  return { tables: out, notes, counts, dropped };
}

// One stats set mapped to the generation's IDs, or null (counted) when the generation lacks a part of it.
function mapSet(gen, num, entry, dex, L, drop) {
  const { set, format, forme } = entry;
  const moves = [];
  for (const name of set.moves || []) {
    const m = dex.moves.get(name);
    if (!m || !m.exists || m.num < 1 || m.num > MAX_MOVE[gen] || !L.moveIds[gen].has(m.num)) { drop(gen, 'move'); return null; }
    if (!moves.includes(m.num)) moves.push(m.num);
  }
  if (moves.length === 0) { drop(gen, 'move'); return null; }
  while (moves.length < 4) moves.push(0);

  let item = 0;
  if (set.item && gen >= 2) {
    item = L.items[gen].get(norm(set.item));
    if (item === undefined) { drop(gen, 'item'); return null; }
  }
  const dexAbility = set.ability ? dex.abilities.get(set.ability) : null;
  if (set.ability && gen >= 3) {
    if (!dexAbility || !dexAbility.exists || dexAbility.num > MAX_ABILITY[gen]) { drop(gen, 'ability'); return null; }
    if (gen >= 4 && !L.abilities[gen].has(norm(set.ability))) { drop(gen, 'ability'); return null; }
  }
  const nature = set.nature ? NATURES.indexOf(set.nature) : -1;
  const name = `${format.label} usage set${forme ? ` (${forme})` : ''}`;
  const moveNames = (set.moves || []).map((n) => dex.moves.get(n).name);
  const hpMove = moveNames.find((n) => /^Hidden Power /.test(n));
  const hpType = set.hpType || (hpMove ? hpMove.slice('Hidden Power '.length) : null);

  if (gen === 3) {
    const sp = L.gen3Species.get(num);
    if (!sp) { drop(gen, 'species'); return null; }
    let abilitySlot = 0;
    if (set.ability) {
      const id = L.abilities[3].get(norm(set.ability));
      if (id !== undefined && sp.ability2 && id === sp.ability2) abilitySlot = 1;
      else if (id === undefined || id !== sp.ability1) { drop(gen, 'ability'); return null; }
    }
    const evs = set.evs || {};
    const ivs = (hpType && hiddenPowerIVs(hpType)) || { iv_hp: 31, iv_atk: 31, iv_def: 31, iv_spe: 31, iv_spa: 31, iv_spd: 31 };
    return {
      species_id: sp.internal_id,
      columns: {
        name, format: format.format, move1: moves[0], move2: moves[1], move3: moves[2], move4: moves[3], item,
        ability_slot: abilitySlot, nature: nature < 0 ? 0 : nature,
        ev_hp: evs.hp || 0, ev_atk: evs.atk || 0, ev_def: evs.def || 0, ev_spe: evs.spe || 0, ev_spa: evs.spa || 0,
        ev_spd: evs.spd || 0, ...ivs, note: '',
      },
    };
  }

  // Generations I, II, IV and V: the columns of the Generation III sets, as far as the generation has them;
  // the note keeps what no column holds (the form, a level below 100, the Hidden Power type).
  const columns = { name, format: format.format, move1: moves[0], move2: moves[1], move3: moves[2], move4: moves[3] };
  columns.item = gen >= 2 ? item : 0;
  if (gen >= 4) {
    // A form's own ability (Giratina-Origin's Levitate) is no slot of the species: the note names it.
    const slot = abilitySlotOf(L.otherSpecies[gen].get(num), set.ability);
    if (slot === null && !forme) { drop(gen, 'ability'); return null; }
    const evs = set.evs || {};
    const ivs = (hpType && hiddenPowerIVs(hpType)) || { iv_hp: 31, iv_atk: 31, iv_def: 31, iv_spe: 31, iv_spa: 31, iv_spd: 31 };
    Object.assign(columns, {
      ability_slot: slot === null ? -1 : slot, nature: nature < 0 ? 0 : nature,
      ev_hp: evs.hp || 0, ev_atk: evs.atk || 0, ev_def: evs.def || 0, ev_spe: evs.spe || 0, ev_spa: evs.spa || 0,
      ev_spd: evs.spd || 0, ...ivs,
    });
  } else {
    Object.assign(columns, (gen === 2 && hpType && hiddenPowerDVs(hpType)) || DV_MAX);
  }
  const parts = [];
  if (forme) parts.push(entry.speciesName);
  if (gen >= 4 && columns.ability_slot < 0) parts.push(dexAbility.name);
  if (set.level && set.level !== 100) parts.push(`Level ${set.level}`);
  if (hpType && gen >= 2) parts.push(`Hidden Power ${hpType}`);
  columns.note = parts.join(' · ');
  return { columns };
}

const DV_MAX = { iv_hp: 15, iv_atk: 15, iv_def: 15, iv_spe: 15, iv_spa: 15, iv_spd: 15 };

// Generation II DVs for a Hidden Power type at its highest power: the type is (Attack DV mod 4) * 4 +
// (Defense DV mod 4); Speed and Special stay 15. Special is one DV for both special stats; HP follows from
// the low bits of the other four.
function hiddenPowerDVs(typeName) {
  const t = HIDDEN_POWER_TYPES.indexOf(typeName);
  if (t < 0) return null;
  const atk = 12 + (t >> 2);
  const def = 12 + (t & 3);
  const hp = ((atk & 1) << 3) | ((def & 1) << 2) | (1 << 1) | 1;
  return { iv_hp: hp, iv_atk: atk, iv_def: def, iv_spe: 15, iv_spa: 15, iv_spd: 15 };
}

// The slot of a Generation IV/V species' ability the set names: 0 or 1, 2 for the hidden ability. A set
// without an ability takes the first; an ability the species lacks gives null (stored as -1).
function abilitySlotOf(species, abilityName) {
  if (!species) return null;
  if (!abilityName) return 0;
  const want = norm(abilityName);
  const slots = [species.ability1, species.ability2, species.ability_hidden];
  const i = slots.findIndex((c) => c && norm(c) === want);
  return i < 0 ? null : i;
}

module.exports = { buildCompetitive, COMPETITIVE_TABLES, hiddenPowerIVs, hiddenPowerDVs, NATURES };
