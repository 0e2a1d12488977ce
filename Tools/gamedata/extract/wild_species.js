#!/usr/bin/env node
'use strict';
// Prints every species a version's own wild-encounter data can put in front of the player, with the ways it
// appears, so that the data set's wild rows can be checked to name each of them:
//
//   node wild_species.js <checkout> <rby|rs|frlg|e|dp|pt|hgss>
//
//   rby   pret/pokered (Red, Blue: IF DEF(_RED) / IF DEF(_BLUE) blocks) or pret/pokeyellow: data/wild/maps/*.asm grass
//         and water tables with a rate above 0, data/wild/super_rod.asm, good_rod.asm; the Old Rod's Magikarp
//         (engine/items/item_effects.asm).
//   rs, frlg, e  src/data/wild_encounters.json (a table whose label ends in a version's name belongs to it alone),
//         every table with a rate above 0 (fishing split into the Old, Good and Super Rod slots), and the Feebas
//         of src/wild_encounter.c (Route 119's fishing tiles).
//   dp    pret/pokediamond files/fielddata/encountdata/d_enc_data (Diamond) and p_enc_data (Pearl): 424-byte
//         records in the field order of Platinum's JSON (grass rate, 12 grass slots, swarm, day, night, radar,
//         forms, the five Generation III slot lists, then five water tables: surf, an unused one, Old, Good and
//         Super Rod); the Feebas of Mt. Coronet B1F's tiles (arm9/src/map_header.c MapHeader_MapIsMtCoronetFeebasRoom,
//         the species of files/arc/encdata_ex member 0).
//   pt    pret/pokeplatinum res/field/encounters/*.json, the same fields; the Feebas of the same room
//         (src/map_header.c MapHeader_HasFeebasTiles, src/overlay006/feebas_fishing.c; its species archive member is
//         built from the tree, Diamond's holds Feebas).
//   hgss  pret/pokeheartgold files/fielddata/encountdata/gs_enc_data.json (HEARTGOLD / SOULSILVER keys), grass by
//         time of day, surf, rock smash, rods, the Hoenn and Sinnoh sound lists and the swarms.
//
// A special list (swarm, radar, dual slot, sound) counts only where its grass table has a rate above 0.
// Columns: versions (GameVersion raw values, space separated), species (the data set's identifier), national (its
// National Pokédex number), methods.
const fs = require('fs');
const path = require('path');
const { Repo, csvField, nationalNumbers } = require('./repo');

const FAMILY_VERSIONS = {
  rby: null, rs: ['ruby', 'sapphire'], frlg: ['fireRed', 'leafGreen'], e: ['emerald'], dp: ['diamond', 'pearl'],
  pt: ['platinum'], hgss: ['heartGold', 'soulSilver'],
};

function speciesIdentifier(constant) {
  return constant.replace(/^SPECIES_/, '').toLowerCase().replace(/_/g, '-');
}

class Found {
  constructor() { this.rows = new Map(); }

  add(version, species, method) {
    if (!species || /NONE|EGG$/.test(species)) return;
    const key = `${version}|${species.replace(/^SPECIES_/, '')}`;
    if (!this.rows.has(key)) this.rows.set(key, new Set());
    this.rows.get(key).add(method);
  }
}

// ---------------------------------------------------------------------------------------------------

function gen1(repo, found) {
  const yellow = repo.list('data/wild/maps').length > 0 && !/IF DEF\(_RED\)/.test(repo.list('data/wild/maps')
    .map((f) => repo.read(f)).join('\n'));
  const versions = yellow ? ['yellow'] : ['red', 'blue'];
  for (const version of versions) {
    const symbol = version === 'red' ? '_RED' : '_BLUE';
    for (const file of repo.list('data/wild/maps').filter((f) => f.endsWith('.asm'))) {
      const stack = [];
      let table = null;
      let rate = 0;
      for (const raw of repo.read(file).split('\n')) {
        const line = raw.replace(/;.*$/, '').trim();
        const ifdef = /^IF DEF\((\w+)\)/.exec(line);
        if (ifdef) { stack.push(ifdef[1] === symbol); continue; }
        if (/^ELSE/.test(line)) { stack[stack.length - 1] = !stack[stack.length - 1]; continue; }
        if (/^ENDC/.test(line)) { stack.pop(); continue; }
        if (!stack.every(Boolean)) continue;
        const start = /^def_(grass|water)_wildmons\s+(\d+)/.exec(line);
        if (start) { table = start[1] === 'grass' ? 'grass' : 'surf'; rate = Number(start[2]); continue; }
        if (/^end_(grass|water)_wildmons/.test(line)) { table = null; continue; }
        const mon = /^db\s+\d+\s*,\s*(\w+)/.exec(line);
        if (mon && table && rate > 0) found.add(version, mon[1], table);
      }
    }
    for (const [file, method] of [['data/wild/super_rod.asm', 'super_rod'], ['data/wild/good_rod.asm', 'good_rod']]) {
      let text = '';
      try { text = repo.read(file); } catch (err) { continue; }
      for (const m of text.matchAll(/^\s*db\s+\d+\s*,\s*([A-Z][A-Z0-9_]+)\s*$/gm)) found.add(version, m[1], method);
    }
    found.add(version, 'MAGIKARP', 'old_rod');
  }
}

// ---------------------------------------------------------------------------------------------------

const VERSION_LABEL = { ruby: 'Ruby', sapphire: 'Sapphire', fireRed: 'FireRed', leafGreen: 'LeafGreen', emerald: 'Emerald' };

function gen3(repo, family, found) {
  const versions = FAMILY_VERSIONS[family];
  const json = JSON.parse(repo.read('src/data/wild_encounters.json'));
  const group = json.wild_encounter_groups.find((g) => g.label === 'gWildMonHeaders') || json.wild_encounter_groups[0];
  const fishing = (group.fields || []).find((f) => f.type === 'fishing_mons');
  const rodGroups = fishing && fishing.groups ? fishing.groups : { old_rod: [0, 1], good_rod: [2, 3, 4], super_rod: [5, 6, 7, 8, 9] };
  for (const e of group.encounters) {
    const label = e.base_label || '';
    const own = versions.filter((v) => label.endsWith(`_${VERSION_LABEL[v]}`));
    const others = Object.values(VERSION_LABEL).some((n) => label.endsWith(`_${n}`));
    const targets = own.length ? own : others ? [] : versions;
    for (const version of targets) {
      for (const [field, method] of [['land_mons', 'grass'], ['water_mons', 'surf'], ['rock_smash_mons', 'rock_smash']]) {
        const t = e[field];
        if (t && t.encounter_rate > 0) for (const m of t.mons) found.add(version, m.species, method);
      }
      const f = e.fishing_mons;
      if (f && f.encounter_rate > 0) {
        for (const [rod, slots] of Object.entries(rodGroups)) for (const i of slots) if (f.mons[i]) found.add(version, f.mons[i].species, rod);
      }
    }
  }
  // Feebas: the fishing tiles of Route 119 (any rod).
  let code = '';
  try { code = repo.read('src/wild_encounter.c'); } catch (err) { code = ''; }
  const feebas = /WildFeebas\w*\s*=\s*\{\s*\d+\s*,\s*\d+\s*,\s*(SPECIES_FEEBAS)\s*\}/.exec(code);
  if (feebas) for (const version of versions) found.add(version, feebas[1], 'feebas_tiles');
}

// ---------------------------------------------------------------------------------------------------

const GEN4_SPECIAL = [['swarms', 'swarm'], ['day', 'grass'], ['night', 'grass'], ['radar', 'poke_radar'],
  ['ruby', 'dual_slot_ruby'], ['sapphire', 'dual_slot_sapphire'], ['emerald', 'dual_slot_emerald'],
  ['firered', 'dual_slot_firered'], ['leafgreen', 'dual_slot_leafgreen']];
const GEN4_WATER = [['surf', 'surf'], ['old_rod', 'old_rod'], ['good_rod', 'good_rod'], ['super_rod', 'super_rod']];

function gen4Record(version, r, found) {
  if (r.land_rate > 0) {
    for (const m of r.land_encounters) found.add(version, m.species, 'grass');
    for (const [field, method] of GEN4_SPECIAL) for (const s of r[field] || []) found.add(version, s, method);
  }
  for (const [field, method] of GEN4_WATER) {
    if (r[`${field}_rate`] > 0) for (const m of r[`${field}_encounters`]) found.add(version, m.species, method);
  }
}

function platinum(repo, found) {
  for (const file of repo.list('res/field/encounters').filter((f) => f.endsWith('.json'))) {
    gen4Record('platinum', JSON.parse(repo.read(file)), found);
  }
  if (/MapHeader_HasFeebasTiles/.test(repo.read('src/map_header.c'))) found.add('platinum', 'SPECIES_FEEBAS', 'feebas_tiles');
}

function diamond(repo, found) {
  const names = new Map();
  for (const m of repo.read('include/constants/species.h').matchAll(/#define\s+(SPECIES_\w+)\s+(\d+)/g)) if (!names.has(Number(m[2]))) names.set(Number(m[2]), m[1]);
  for (const [version, dir] of [['diamond', 'd_enc_data'], ['pearl', 'p_enc_data']]) {
    for (const file of repo.list(`files/fielddata/encountdata/${dir}`).filter((f) => f.endsWith('.bin'))) {
      const b = repo.readBuffer(file);
      if (b.length < 424) continue;
      let at = 0;
      const u32 = () => { const v = b.readUInt32LE(at); at += 4; return v; };
      const sp = (n) => names.get(n) || null;
      const r = { land_rate: u32(), land_encounters: [] };
      for (let i = 0; i < 12; i++) { u32(); r.land_encounters.push({ species: sp(u32()) }); }
      for (const [field, count] of [['swarms', 2], ['day', 2], ['night', 2], ['radar', 4]]) r[field] = Array.from({ length: count }, () => sp(u32()));
      for (let i = 0; i < 6; i++) u32();
      for (const field of ['ruby', 'sapphire', 'emerald', 'firered', 'leafgreen']) r[field] = [sp(u32()), sp(u32())];
      for (const field of ['surf', 'unused', 'old_rod', 'good_rod', 'super_rod']) {
        r[`${field}_rate`] = u32();
        r[`${field}_encounters`] = Array.from({ length: 5 }, () => { u32(); return { species: sp(u32()) }; });
      }
      gen4Record(version, r, found);
    }
    if (/MapIsMtCoronetFeebasRoom/.test(repo.read('arm9/src/map_header.c'))) {
      found.add(version, names.get(repo.readBuffer('files/arc/encdata_ex/narc_0000.bin').readUInt32LE(0)), 'feebas_tiles');
    }
  }
}

function heartGold(repo, found) {
  const json = JSON.parse(repo.read('files/fielddata/encountdata/gs_enc_data.json'));
  // A value, a per-version value, or a per-time value; every species it names for the version.
  const pick = (value, version) => {
    if (value === null || value === undefined) return [];
    if (typeof value === 'string') return [value];
    if (Array.isArray(value)) return value.flatMap((v) => pick(v, version));
    const own = value.HEARTGOLD !== undefined ? value[version === 'heartGold' ? 'HEARTGOLD' : 'SOULSILVER'] : undefined;
    if (own !== undefined) return pick(own, version);
    return Object.values(value).flatMap((v) => pick(v, version));
  };
  const addAll = (version, value, method) => { for (const s of pick(value, version)) found.add(version, s, method); };
  for (const e of json.encounters) {
    for (const version of ['heartGold', 'soulSilver']) {
      if (e.land && e.land.rate > 0) {
        for (const m of e.land.mons) addAll(version, m.species, 'grass');
        addAll(version, e.hoenn, 'hoenn_sound');
        addAll(version, e.sinnoh, 'sinnoh_sound');
        addAll(version, e.landSwarm, 'swarm');
      }
      for (const [field, method] of [['surf', 'surf'], ['rock_smash', 'rock_smash']]) {
        if (e[field] && e[field].rate > 0) for (const m of e[field].mons) addAll(version, m.species, method);
      }
      for (const rod of ['old_rod', 'good_rod', 'super_rod']) {
        const t = e.fishing && e.fishing[rod];
        if (t && t.rate > 0) for (const m of t.mons) addAll(version, m.species, rod);
      }
      // The swarm and night-fishing species of a water table's place (a swarm list with a rate of 0 is filler).
      if (e.surf && e.surf.rate > 0) addAll(version, e.surfSwarm, 'swarm_surf');
      const rods = e.fishing && ['old_rod', 'good_rod', 'super_rod'].some((rod) => e.fishing[rod] && e.fishing[rod].rate > 0);
      if (rods) {
        addAll(version, e.fishSwarm, 'swarm_fishing');
        addAll(version, e.nightFish, 'night_fishing');
      }
    }
  }
}

function main() {
  const [root, family] = process.argv.slice(2);
  if (!(family in FAMILY_VERSIONS)) throw new Error('usage: wild_species.js <checkout> <rby|rs|frlg|e|dp|pt|hgss>');
  const repo = new Repo(root);
  const found = new Found();
  if (family === 'rby') gen1(repo, found);
  else if (['rs', 'frlg', 'e'].includes(family)) gen3(repo, family, found);
  else if (family === 'dp') diamond(repo, found);
  else if (family === 'pt') platinum(repo, found);
  else heartGold(repo, found);
  // One line per species and way set, the versions that share it merged.
  const national = nationalNumbers(repo);
  const bySpecies = new Map();
  for (const [key, methods] of found.rows) {
    const [version, constant] = key.split('|');
    if (!national.has(constant)) throw new Error(`no national number for ${constant}`);
    const k = `${speciesIdentifier(constant)}:${national.get(constant)}|${[...methods].sort().join(' ')}`;
    if (!bySpecies.has(k)) bySpecies.set(k, []);
    bySpecies.get(k).push(version);
  }
  console.log('versions,species,national,methods');
  const order = ['red', 'blue', 'yellow', 'ruby', 'sapphire', 'emerald', 'fireRed', 'leafGreen', 'diamond', 'pearl', 'platinum', 'heartGold', 'soulSilver'];
  const rows = [...bySpecies].map(([k, vs]) => {
    const [name, methods] = k.split('|');
    const [species, number] = name.split(':');
    return { versions: vs.sort((a, b) => order.indexOf(a) - order.indexOf(b)).join(' '), species, national: Number(number), methods };
  }).sort((a, b) => a.national - b.national || (a.versions < b.versions ? -1 : 1));
  for (const r of rows) console.log([r.versions, r.species, r.national, r.methods].map(csvField).join(','));
}

main();
