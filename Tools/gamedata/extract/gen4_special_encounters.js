#!/usr/bin/env node
'use strict';
// Prints facts/gen4_special_encounters.csv: the Generation IV ways to meet wild Pokémon that the data set's
// encounter tables lack, from three fetched disassemblies.
//
//   node gen4_special_encounters.js <pokeplatinum> <pokediamond> <pokeheartgold>
//
// - Great Marsh daily Pokémon (Diamond/Pearl from pokediamond files/arc/encdata_ex members 9 and 10, Platinum from
//   pokeplatinum res/field/encounters/encounters_great_marsh_lookout.json): during a Safari Game each area's grass
//   slots 7 and 8 (5 % each) take the day's Pokémon, from the National Pokédex list once the player has it.
// - Trophy Garden (member 8 / encounters_trophy_garden.json daily_encounters): with the National Pokédex, the
//   Pokémon Mr. Backlot names takes grass slot 7 (5 %) on its day and slot 8 (5 %) the day after
//   (src/special_encounter.c TrophyGarden_ShiftSlotsForNewMon).
// - Honey trees (members 2-4, Pearl 5-7 / encounters_honey_tree.json): a slathered tree gives group A (70 %) or
//   B (20 %) or nothing (10 %); within a group the slots are 40/20/20/10/5/5 %; levels 5-15. Munchlax (group C)
//   comes only from the four trees the trainer ID picks, 1 % there.
// - HeartGold/SoulSilver Safari Zone (pokeheartgold files/arc/safari_enc.json): ten equally likely slots per area,
//   method and time of day; a species' chance is its share of its area's slots, one row per area. Bonus Pokémon
//   appear once enough objects of a kind are placed in an area (chance 0: a special encounter).
// - Bug-Catching Contest (pokeheartgold files/data/mushi/mushi_encount.csv): the first set before the National
//   Pokédex, then one set each for Tuesday, Thursday and Saturday; the rate column is a cumulative threshold.
const { Repo } = require('./repo');

const HONEY_PLACES = ['sinnoh-route-205', 'sinnoh-route-206', 'sinnoh-route-207', 'sinnoh-route-208', 'sinnoh-route-209',
  'sinnoh-route-210', 'sinnoh-route-211', 'sinnoh-route-212', 'sinnoh-route-213', 'sinnoh-route-214', 'sinnoh-route-215',
  'sinnoh-route-218', 'sinnoh-route-221', 'sinnoh-route-222', 'valley-windworks', 'eterna-forest', 'fuego-ironworks',
  'floaroma-meadow'];
const HONEY_SLOTS = [40, 20, 20, 10, 5, 5];

function main() {
  const [ptRoot, dpRoot, hgRoot] = process.argv.slice(2);
  if (!hgRoot) throw new Error('usage: gen4_special_encounters.js <pokeplatinum> <pokediamond> <pokeheartgold>');
  const pt = new Repo(ptRoot);
  const dp = new Repo(dpRoot);
  const hg = new Repo(hgRoot);
  const speciesList = pt.read('generated/species.txt').split('\n').map((s) => s.trim());
  const num = (constant) => {
    const n = speciesList.indexOf(constant);
    if (n < 1) throw new Error(`unknown species ${constant}`);
    return n;
  };
  const ints = (repo, member) => {
    const buf = repo.readBuffer(`files/arc/encdata_ex/narc_${String(member).padStart(4, '0')}.bin`);
    return Array.from({ length: buf.length / 4 }, (_, i) => buf.readInt32LE(i * 4));
  };
  const rows = [];
  const row = (versions, location, method, species, lo, hi, slots, chance, time, note, area) =>
    rows.push([versions, location, area ?? '', method, species, lo ?? '', hi ?? '', slots ?? '', chance, time ?? '', note ?? '']);

  // Daily lists: one row per species, before and after the National Pokédex.
  // A method ending in "_national" names the list used once the player has the National Pokédex.
  const daily = (versions, location, local, national, method, chance, note) => {
    const seen = new Set();
    for (const [list, suffix] of [[local, ''], [national, local.length ? '_national' : '']]) {
      for (const n of list) {
        if (n === 0 || seen.has(`${n}${suffix}`)) continue;
        seen.add(`${n}${suffix}`);
        row(versions, location, `${method}${suffix}`, n, null, null, '7 8', chance, null, note);
      }
    }
  };
  // Diamond and Pearl read member 9 with the National Pokédex and member 10 before it.
  daily('dp', 'great-marsh', ints(dp, 10), ints(dp, 9), 'great_marsh_daily', 5, '');
  const lookout = JSON.parse(pt.read('res/field/encounters/encounters_great_marsh_lookout.json'));
  daily('pt', 'great-marsh', lookout.before_national_dex.map(num), lookout.after_national_dex.map(num), 'great_marsh_daily', 5, '');
  // The Trophy Garden has no list before the National Pokédex.
  daily('dp', 'trophy-garden', [], ints(dp, 8), 'trophy_garden_daily', 5, '');
  const trophy = JSON.parse(pt.read('res/field/encounters/encounters_trophy_garden.json'));
  daily('pt', 'trophy-garden', [], trophy.daily_encounters.map(num), 'trophy_garden_daily', 5, '');

  // Honey trees: chance of each species per slathering of an ordinary tree.
  const honey = (versions, groupA, groupB, rare) => {
    const share = new Map();
    const addGroup = (list, groupShare) => list.forEach((n, i) => share.set(n, (share.get(n) || 0) + groupShare * HONEY_SLOTS[i]));
    addGroup(groupA, 0.7);
    addGroup(groupB, 0.2);
    for (const place of HONEY_PLACES) {
      for (const [n, s] of [...share].sort((a, b) => b[1] - a[1] || a[0] - b[0])) row(versions, place, 'honey_tree', n, 5, 15, '', Math.round(s), null, '');
      row(versions, place, 'honey_tree', rare[0], 5, 15, '', 1, null, '');
    }
  };
  honey('diamond', ints(dp, 2), ints(dp, 3), ints(dp, 4));
  honey('pearl', ints(dp, 5), ints(dp, 6), ints(dp, 7));
  const honeyPt = JSON.parse(pt.read('res/field/encounters/encounters_honey_tree.json'));
  honey('pt', honeyPt.common.map(num), honeyPt.uncommon.map(num), honeyPt.rare.map(num));

  // HeartGold/SoulSilver Safari Zone.
  const safari = JSON.parse(hg.read('files/arc/safari_enc.json')).encounters;
  const METHODS = { land: 'grass', surf: 'surf', oldrod: 'old_rod', goodrod: 'good_rod', superrod: 'super_rod' };
  // SAFARI_ZONE_AREA_ROCKY_BEACH -> Rocky Beach
  const areaName = (constant) => constant.replace(/^SAFARI_ZONE_AREA_/, '').toLowerCase()
    .replace(/(^|_)(\w)/g, (m, sep, c) => `${sep ? ' ' : ''}${c.toUpperCase()}`);
  for (const area of safari) {
    const name = areaName(area.area);
    const bonus = new Map();
    for (const [key, method] of Object.entries(METHODS)) {
      const table = area[key];
      for (const time of ['morn', 'day', 'nite']) {
        const perSpecies = new Map();
        for (const m of table.mons[time]) {
          const n = num(m.species);
          const p = perSpecies.get(n) || { chance: 0, lo: m.level, hi: m.level };
          p.chance += 10;
          p.lo = Math.min(p.lo, m.level);
          p.hi = Math.max(p.hi, m.level);
          perSpecies.set(n, p);
        }
        for (const [n, p] of perSpecies) row('hgss', 'kanto-safari-zone', method, n, p.lo, p.hi, '', p.chance, time, '', name);
        for (const bm of table.bonus_mons || []) {
          const m = bm[time];
          if (!m || m.species === 'SPECIES_NONE') continue;
          const n = num(m.species);
          const k = `${time}|${n}`;
          const b = bonus.get(k);
          if (!b) bonus.set(k, { lo: m.level, hi: m.level });
          else { b.lo = Math.min(b.lo, m.level); b.hi = Math.max(b.hi, m.level); }
        }
      }
    }
    for (const [k, p] of bonus) {
      const [time, n] = k.split('|');
      row('hgss', 'kanto-safari-zone', 'safari_bonus', Number(n), p.lo, p.hi, '', 0, time, '', name);
    }
  }

  // Bug-Catching Contest.
  const contest = hg.read('files/data/mushi/mushi_encount.csv').trim().split('\n').slice(1).map((l) => l.split(','));
  const SETS = ['bug_contest', 'bug_contest_tuesday', 'bug_contest_thursday', 'bug_contest_saturday'];
  contest.forEach((c, i) => {
    const set = Math.floor(i / 10);
    const prev = i % 10 === 0 ? 100 : Number(contest[i - 1][3]);
    row('hgss', 'national-park', SETS[set], num(c[0]), Number(c[1]), Number(c[2]), '', prev - Number(c[3]), null, '');
  });

  console.log('versions,location,area,method,species,level_min,level_max,slots,slot_chance,time,note');
  for (const r of rows) console.log(r.join(','));
}

main();
