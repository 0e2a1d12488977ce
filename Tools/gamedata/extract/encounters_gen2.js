#!/usr/bin/env node
'use strict';
// Prints draft rows of facts/gen2_encounters.csv from pret/pokegold (Gold and Silver, through its _GOLD/_SILVER
// conditionals) and pret/pokecrystal: the grass tables (7 slots per time of day; times with the same slots are
// written together, "all" for all three) and surf tables (3 slots) of data/wild/{johto,kanto}_{grass,water}.asm
// per map, the fishing groups of data/wild/fish.asm that a map of data/maps/maps.asm uses (old rod 3 slots, good
// and super rod 4; a time-group slot written "day|nite"; indoor maps and gates left out), the headbutt trees of data/wild/treemons.asm (common and
// rare, 6 slots) per set the maps of treemon_maps.asm use (maps of the "none" set have none), and the rock-smash
// set (2 slots); tree and rock rows name the data set's places. A table all three games hold alike is written
// gsc, else the games that hold it (gs, c, gold, silver, or a list). One row per map (fishing: per set of maps
// that fish alike); the fact table keeps one row for the floors or places that share a table and names the data
// set's places by hand, so compare with --cols versions,method,time,slots --distinct. Crystal's Ruins of Alph
// rooms carry the shore group but hold no water: their c rows have no fact row.
//
//   node encounters_gen2.js <pokegold checkout> <pokecrystal checkout>
const { Repo, csvField } = require('./repo');

// Keeps the lines of one game from IF DEF(_X) / ELIF DEF(_Y) / ELSE / ENDC blocks.
function preprocess(text, define) {
  const out = [];
  const stack = [];
  for (const line of text.split('\n')) {
    let m;
    if ((m = /^\s*IF DEF\((\w+)\)/.exec(line))) { stack.push({ taken: m[1] === define, active: m[1] === define }); continue; }
    if ((m = /^\s*ELIF DEF\((\w+)\)/.exec(line))) {
      const top = stack[stack.length - 1];
      top.active = !top.taken && m[1] === define; top.taken = top.taken || top.active; continue;
    }
    if (/^\s*ELSE/.test(line)) { const top = stack[stack.length - 1]; top.active = !top.taken; top.taken = true; continue; }
    if (/^\s*ENDC/.test(line)) { stack.pop(); continue; }
    if (stack.every((s) => s.active)) out.push(line);
  }
  return out.join('\n');
}

// Species as the data set names them (NIDORAN_F nidoran-f, MR__MIME mr-mime, FARFETCH_D farfetchd).
const slot = (species, level) => `${species.toLowerCase().replace(/^farfetch_d$/, 'farfetchd').replace(/_+/g, '-')}@${level}`;
const TIMES = ['morn', 'day', 'nite'];

// The data set's place of a headbutt or rock-smash map.
function treePlace(constant) {
  const route = /^ROUTE_(\d+)$/.exec(constant);
  if (route) {
    const n = Number(route[1]);
    return n <= 28 ? `kanto-route-${n}` : `johto-${n === 40 || n === 41 ? 'sea-' : ''}route-${n}`;
  }
  if (constant === 'SILVER_CAVE_OUTSIDE') return 'mt-silver';
  return constant.replace(/^(DARK_CAVE|SLOWPOKE_WELL)_.*$/, '$1').toLowerCase().replace(/_/g, '-');
}

// A tree list in the fact table's six slots (50, 15, 15, 10, 5, 5 %): a longer slot of the game's list takes
// as many of them as its chance fills (Gold/Silver's city trees have a 30 % slot).
const TREE_SLOTS = [50, 15, 15, 10, 5, 5];
function treeSlots(entries) {
  const queue = entries.map(([chance, s]) => ({ chance, s }));
  return TREE_SLOTS.map((c) => {
    const head = queue[0];
    if (!head || head.chance < c) throw new Error(`tree list does not fit the six slots: ${JSON.stringify(entries)}`);
    head.chance -= c;
    if (head.chance === 0) queue.shift();
    return head.s;
  }).join(';');
}

function tables(repo, define) {
  const read = (file) => preprocess(repo.read(file), define);
  const rows = [];
  for (const region of ['johto', 'kanto']) {
    for (const m of read(`data/wild/${region}_grass.asm`).matchAll(/def_grass_wildmons (\w+)\n([\s\S]*?)end_grass_wildmons/g)) {
      const slots = [...m[2].matchAll(/^\s*db (\d+), (\w+)\s*$/gm)].map((s) => slot(s[2], s[1]));
      const byTime = TIMES.map((_, t) => slots.slice(t * 7, t * 7 + 7).join(';'));
      const groups = new Map();
      byTime.forEach((list, t) => groups.set(list, [...(groups.get(list) || []), TIMES[t]]));
      for (const [list, times] of groups) rows.push([m[1], 'grass', times.length === 3 ? 'all' : times.join(' '), list]);
    }
    for (const m of read(`data/wild/${region}_water.asm`).matchAll(/def_water_wildmons (\w+)\n([\s\S]*?)end_water_wildmons/g)) {
      rows.push([m[1], 'surf', '', [...m[2].matchAll(/^\s*db (\d+), (\w+)\s*$/gm)].map((s) => slot(s[2], s[1])).join(';')]);
    }
  }
  // Fishing: the groups some map uses, with the maps that use them.
  const fish = read('data/wild/fish.asm');
  const groupNames = [...fish.matchAll(/^\s*fishgroup [^,]*,\s*\.(\w+)_Old/gm)].map((m) => m[1]);
  const constants = [...read('constants/map_data_constants.asm').matchAll(/^\s*const (FISHGROUP_\w+)/gm)].map((m) => m[1]);
  const used = new Map();
  for (const m of read('data/maps/maps.asm').matchAll(/^\s*map (\w+),\s*\w+,\s*(\w+),[^\n]*?(FISHGROUP_\w+)\s*$/gm)) {
    // Indoor maps and gates carry a group but have no water to fish in.
    if (m[3] !== 'FISHGROUP_NONE' && !['INDOOR', 'GATE'].includes(m[2])) used.set(m[3], [...(used.get(m[3]) || []), m[1]]);
  }
  const timeGroups = [...(/TimeFishGroups:([\s\S]*)$/.exec(fish) || ['', ''])[1].matchAll(/^\s*db (\w+),\s*(\d+),\s*(\w+),\s*(\d+)/gm)]
    .map((m) => (slot(m[1], m[2]) === slot(m[3], m[4]) ? slot(m[1], m[2]) : `${slot(m[1], m[2])}|${slot(m[3], m[4])}`));
  groupNames.forEach((name, i) => {
    const maps = used.get(constants[i + 1]);
    if (!maps) return;
    for (const [rod, label] of [['old_rod', 'Old'], ['good_rod', 'Good'], ['super_rod', 'Super']]) {
      // A label may fall through to the next label's list.
      const lines = fish.split('\n');
      const slots = [];
      for (const line of lines.slice(lines.indexOf(`.${name}_${label}:`) + 1)) {
        const s = /^\s*db [^,]*,\s*(?:(\w+),\s*(\d+)|time_group (\d+))/.exec(line);
        if (s) slots.push(s[3] !== undefined ? timeGroups[Number(s[3])] : slot(s[1], s[2]));
        else if (slots.length || !/^\.\w+:/.test(line)) break;
      }
      for (const map of maps) rows.push([`fish:${map}`, rod, '', slots.join(';')]);
    }
  });
  // Headbutt trees and rock smash.
  const tree = read('data/wild/treemons.asm');
  const sets = [.../TreeMons:([\s\S]*?)assert_table_length/.exec(tree)[1].matchAll(/dw (TreeMonSet_\w+)/g)].map((m) => m[1]);
  const setConstants = [...read('constants/pokemon_data_constants.asm').matchAll(/^\s*const (TREEMON_SET_\w+)/gm)].map((m) => m[1]);
  const treeMaps = new Map();
  const mapsText = read('data/wild/treemon_maps.asm');
  // Each map constant's file: constants/map_constants.asm lists the maps in the order of data/maps/maps.asm.
  const mapNames = [...read('data/maps/maps.asm').matchAll(/^\s*map (\w+),/gm)].map((m) => m[1]);
  const mapConstants = [...read('constants/map_constants.asm').matchAll(/^\s*map_const (\w+),/gm)].map((m) => m[1]);
  if (mapNames.length !== mapConstants.length) throw new Error('maps.asm and map_constants.asm list different maps');
  const mapFiles = new Map(mapConstants.map((c, i) => [c, mapNames[i]]));
  for (const [list, kind] of [[/TreeMonMaps:([\s\S]*?)db -1/, 'tree'], [/RockMonMaps:([\s\S]*?)db -1/, 'rock']]) {
    for (const m of list.exec(mapsText)[1].matchAll(/treemon_map (\w+),\s*(\w+)/g)) {
      const key = `${kind}:${m[2]}`;
      treeMaps.set(key, [...(treeMaps.get(key) || []), m[1]]);
    }
  }
  sets.forEach((label, i) => {
    const setConstant = setConstants[i];
    const body = new RegExp(`^${label}:\\n([\\s\\S]*?)(?=^TreeMonSet_\\w+:\\n\\s*;\\s*common|^TreeMonSet_Rock:|(?![\\s\\S]))`, 'm').exec(tree);
    if (!body) return;
    const lists = body[1].split(/^\s*db -1/m).map((part) => [...part.matchAll(/^\s*db\s+(\d+),\s*(\w+),\s*(\d+)/gm)]
      .map((s) => [Number(s[1]), slot(s[2], s[3])])).filter((l) => l.length);
    const places = (maps) => [...new Set(maps.map(treePlace))].join(' ');
    if (label === 'TreeMonSet_Rock') {
      // RockMonMaps names maps without a rock to smash (SLOWPOKE_WELL_B1F): only those whose object events hold
      // one meet its table.
      const maps = (treeMaps.get(`rock:${setConstant}`) || []).filter((m) => read(`maps/${mapFiles.get(m)}.asm`).includes('SPRITEMOVEDATA_SMASHABLE_ROCK'));
      if (maps.length) rows.push([places(maps), 'rock_smash', '', lists[0].map((e) => e[1]).join(';')]);
      return;
    }
    // The "none" set has no list: its maps have no tree encounters.
    const maps = treeMaps.get(`tree:${setConstant}`);
    if (!maps || lists.length < 2) return;
    rows.push([places(maps), 'headbutt', '', treeSlots(lists[0])]);
    rows.push([places(maps), 'headbutt_rare', '', treeSlots(lists[1])]);
  });
  return rows;
}

function main() {
  const [goldRoot, crystalRoot] = process.argv.slice(2);
  if (!crystalRoot) throw new Error('usage: encounters_gen2.js <pokegold> <pokecrystal>');
  const gold = new Repo(goldRoot);
  const games = [['gold', tables(gold, '_GOLD')], ['silver', tables(gold, '_SILVER')], ['crystal', tables(new Repo(crystalRoot), '_CRYSTAL')]];
  const held = new Map();
  for (const [game, rows] of games) {
    for (const r of rows) {
      const k = r.join(',');
      held.set(k, [...(held.get(k) || []), game]);
    }
  }
  const token = (list) => ({ 'gold silver crystal': 'gsc', 'gold silver': 'gs', crystal: 'c' }[list.join(' ')]
    || [...list].sort().join(' '));
  // Fishing is read per map; the maps that fish alike in the same games share a row.
  const fishing = new Map();
  // Grass and surf rows name their map in both columns (the fact table's maps column lists the maps that share
  // a row, its location the data set's places); tree, rock and fishing rows name places and no map.
  console.log('versions,location,maps,method,time,slots');
  for (const [k, list] of held) {
    const [location, method, time, slots] = k.split(',');
    if (location.startsWith('fish:')) {
      const key = [token(list), method, time, slots].join(',');
      fishing.set(key, [...(fishing.get(key) || []), location.slice(5)]);
    } else {
      const maps = method === 'grass' || method === 'surf' ? location : '';
      console.log([token(list), csvField(location), maps, method, time, slots].join(','));
    }
  }
  for (const [key, maps] of fishing) {
    const [versions, method, time, slots] = key.split(',');
    console.log([versions, csvField(maps.join(' ')), '', method, time, slots].join(','));
  }
}

main();
