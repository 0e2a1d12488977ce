#!/usr/bin/env node
'use strict';
// Writes the rows of one family in facts/trainer_places.csv: every trainer a map of the game battles, with that map.
//   gs, c   pret/pokegold, pret/pokecrystal maps/*.asm: the `trainer` line of a trainer object's script and the
//           `loadtrainer` lines of the map's scripts (a rematch is a loadtrainer of the same map). The trainer is
//           class × 100 + its number within the class (constants/trainer_constants.asm). place: the data set's place
//           of the map's landmark (data/maps/maps.asm), the few maps the data set files under a place of their own
//           by their name (MAP_PLACES below).
//   rs, e, frlg  pret/pokeruby, pret/pokeemerald, pret/pokefirered: the trainerbattle commands of every script a
//           map reaches: the labels of its own data/maps/<map>/scripts.inc and its events' scripts in map.json, and
//           the labels these reach in any script file (the shared scripts of data/scripts/*.inc, Gabby and Ty's
//           among them). A rematch stage of the game's rematch table (src/battle_setup.c: gRematchTable,
//           gTrainerEyeTrainers; FireRed/LeafGreen's VS Seeker table sRematches of src/vs_seeker.c) is battled
//           where its first stage is. Trainer IDs: include/constants/opponents.h.
//   dp      pret/pokediamond compiled files: the object events of files/fielddata/eventdata/zone_event_release (the
//           object's script 3000 + n battles trainer n + 1, 5000 + n the double battle of n + 1), the TrainerBattle
//           commands (0x00E5: two trainers; 0x02A0: partner and two trainers) of the map's compiled script
//           (scr_seq_release) whose values are trainers with a party, and the VS Seeker table ov05_021F691C of
//           arm9/overlays/05/asm/ov05_021E1374.s (six numbers per trainer, 0 ending a row, 0xFFFF a skipped stage).
//   pt      pret/pokeplatinum: the object events of res/field/events/events_<map>.json whose script is a trainer
//           constant, the StartTrainerBattle commands of the map's res/field/scripts/scripts_<map>.s and the VS
//           Seeker table gVsSeekerRematchData of src/overlay005/vs_seeker.c. Trainer IDs: generated/trainers.txt.
//   hgss    pret/pokeheartgold: the std_trainer(...) objects of the map's files/fielddata/eventdata/zone_event file,
//           the TrainerBattle commands of its script file (both named by src/data/map_headers.h) and the phone
//           rematch table sTrainerRematchSets of src/overlay_26_022598C0.c. Trainer IDs: include/constants/trainers.h.
// map: the map as the disassembly names it (Generation IV: the map header's constant, as gen4_map_sections.csv;
// Generation III: the map's folder, as gen3_map_locations.csv); how: object (a trainer standing on the map),
// script (a battle command of the map's scripts) or rematch (the rematch table, at the map of the stage before).
// The generator takes the place of each map from its own map tables (Generations III and IV) or from this
// table's place column (Generation II).
//
//   node trainer_places.js <checkout> <gs|c|rs|e|frlg|dp|pt|hgss> <facts folder>
const fs = require('fs');
const path = require('path');
const { Repo, csvField } = require('./repo');

const FAMILIES = ['gs', 'c', 'rs', 'e', 'frlg', 'dp', 'pt', 'hgss'];

// ---------------------------------------------------------------------------------------------------------------
// Generation II.

// Landmarks whose place the data set names otherwise.
const LANDMARK_PLACES = {
  TIN_TOWER: 'bell-tower', LIGHTHOUSE: 'johto-lighthouse', SILVER_CAVE: 'mt-silver', VICTORY_ROAD: 'kanto-victory-road-1',
  FAST_SHIP: 'ss-aqua', UNDERGROUND_PATH: 'kanto-route-5', LAV_RADIO_TOWER: 'lavender-town', MT_MOON: 'mt-moon',
  ROUTE_19: 'kanto-sea-route-19', ROUTE_20: 'kanto-sea-route-20', ROUTE_21: 'kanto-sea-route-21',
  ROUTE_40: 'johto-sea-route-40', ROUTE_41: 'johto-sea-route-41',
};
// Maps the data set files under a place of their own rather than their landmark's (as the finds of these maps are).
const MAP_PLACES = [
  [/^TeamRocketBase/, 'team-rocket-hq'], [/^GoldenrodUnderground/, 'goldenrod-tunnel'], [/^RadioTower/, 'radio-tower'],
];

function gsc(repo, family) {
  // Class and party number of each trainer constant.
  const classId = new Map();
  const partyOf = new Map();
  let cls = -1;
  let n = 0;
  let current = null;
  for (const line of repo.read('constants/trainer_constants.asm').split('\n')) {
    const c = /^\s*trainerclass\s+(\w+)/.exec(line);
    if (c) { cls++; n = 0; current = c[1]; classId.set(current, cls); continue; }
    const k = /^\s*const\s+(\w+)/.exec(line);
    if (k && current) { n++; partyOf.set(`${current}:${k[1]}`, n); }
  }
  const landmark = new Map();
  for (const m of repo.read('data/maps/maps.asm').matchAll(/^\s*map\s+(\w+),\s*\w+,\s*\w+,\s*LANDMARK_(\w+)/gm)) landmark.set(m[1], m[2]);
  const placeOf = (map) => {
    for (const [re, place] of MAP_PLACES) if (re.test(map)) return place;
    const mark = landmark.get(map);
    if (!mark || mark === 'SPECIAL') return '';
    return LANDMARK_PLACES[mark] || mark.toLowerCase().replace(/_/g, '-');
  };
  const rows = [];
  for (const file of repo.list('maps').filter((f) => f.endsWith('.asm'))) {
    const map = path.basename(file, '.asm');
    const text = repo.read(file).replace(/^IF DEF\(_DEBUG\)[\s\S]*?^ENDC/gm, '');
    for (const m of text.matchAll(/^\s*(trainer|loadtrainer)\s+(\w+),\s*(\w+)/gm)) {
      const c = classId.get(m[2]);
      const party = partyOf.get(`${m[2]}:${m[3]}`);
      if (c === undefined || party === undefined) throw new Error(`${file}: unknown trainer ${m[2]} ${m[3]}`);
      rows.push({ trainer: c * 100 + party, constant: `${m[2]} ${m[3]}`, map, how: m[1] === 'trainer' ? 'object' : 'script', place: placeOf(map) });
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------------------------
// Generation III.

// Assembler text as one version builds it: the blocks of `.ifdef SAPPHIRE` (`.ifndef`, `.else`, `.endif`/`.endc`)
// kept or dropped (pret/pokeruby builds Ruby and Sapphire from one tree); `.if DEBUG` blocks are dropped.
function assemble(text, sapphire) {
  const out = [];
  const stack = [];
  for (const line of text.split('\n')) {
    const d = /^\s*\.(ifdef|ifndef|if|else|endif|endc)\b\s*(\w*)/.exec(line);
    if (d) {
      if (d[1] === 'ifdef' || d[1] === 'ifndef' || d[1] === 'if') {
        const holds = d[1] === 'if' ? false : (d[2] === 'SAPPHIRE') === sapphire;
        stack.push(d[1] === 'ifndef' ? !holds : holds);
      } else if (d[1] === 'else') stack.push(!stack.pop());
      else stack.pop();
      continue;
    }
    if (stack.every(Boolean)) out.push(line);
  }
  return out.join('\n');
}

// Ruby/Sapphire: the rows of each game, written rs where both games' maps battle the trainer, else for the one game.
function rubySapphire(repo) {
  const ruby = gen3(repo, false);
  const sapphire = gen3(repo, true);
  const key = (r) => `${r.trainer}|${r.map}|${r.how}`;
  const inSapphire = new Set(sapphire.map(key));
  const inRuby = new Set(ruby.map(key));
  return ruby.map((r) => ({ ...r, versions: inSapphire.has(key(r)) ? 'rs' : 'ruby' }))
    .concat(sapphire.filter((r) => !inRuby.has(key(r))).map((r) => ({ ...r, versions: 'sapphire' })));
}

function gen3(repo, sapphire) {
  const ids = new Map();
  for (const m of repo.read('include/constants/opponents.h').matchAll(/#define\s+(TRAINER_\w+)\s+(\d+)/g)) ids.set(m[1], Number(m[2]));
  // pret/pokeruby names some trainers by the game: Ruby's Team Magma grunt where Sapphire's is Team Aqua's.
  const present = new Set([...repo.list('src'), ...repo.list('constants')]);
  const tryRead = (f) => (present.has(f) ? repo.read(f) : '');
  for (const m of assemble(tryRead('constants/version.inc'), sapphire).matchAll(/^\s*\.set\s+(TRAINER_\w+),\s*(TRAINER_\w+)/gm)) {
    if (ids.has(m[2])) ids.set(m[1], ids.get(m[2]));
  }
  // Labels and their bodies in every script file; a label's body runs to the next label.
  const bodies = new Map();
  const ownLabels = new Map(); // map folder -> labels of its scripts.inc
  const scriptFiles = repo.list('data').filter((f) => /\.(inc|s)$/.test(f) && /^data\/(maps\/[^/]+\/scripts\.inc|scripts\/|event_scripts\.s)/.test(f));
  for (const file of scriptFiles) {
    const folder = /^data\/maps\/([^/]+)\/scripts\.inc$/.exec(file);
    let label = null;
    for (const line of assemble(repo.read(file), sapphire).split('\n')) {
      const l = /^(\w+)::?/.exec(line);
      if (l) {
        label = l[1];
        if (!bodies.has(label)) bodies.set(label, []);
        if (folder) {
          if (!ownLabels.has(folder[1])) ownLabels.set(folder[1], []);
          ownLabels.get(folder[1]).push(label);
        }
        continue;
      }
      if (label) bodies.get(label).push(line.replace(/@.*$/, ''));
    }
  }
  const battled = (line) => {
    const m = /^\s*trainerbattle\w*\s+(?:(\d+|TRAINER_BATTLE_\w+),\s*)?(TRAINER_\w+)/.exec(line);
    // The Battle Pyramid's and Trainer Hill's battles name a placeholder the facility replaces.
    if (!m || /^TRAINER_BATTLE_/.test(m[2]) || /^TRAINER_BATTLE_(PYRAMID|HILL)$/.test(m[1] || '')) return null;
    return m[2];
  };
  const rows = [];
  const maps = repo.list('data/maps').filter((f) => f.endsWith('/map.json'));
  for (const file of maps) {
    const folder = file.split('/')[2];
    const json = JSON.parse(repo.read(file));
    const objectScripts = new Set((json.object_events || []).filter((o) => o.trainer_type && o.trainer_type !== 'TRAINER_TYPE_NONE' && o.trainer_type !== '0')
      .map((o) => o.script));
    const roots = [...(ownLabels.get(folder) || [])];
    for (const kind of ['object_events', 'coord_events', 'bg_events']) for (const e of json[kind] || []) if (e.script && bodies.has(e.script)) roots.push(e.script);
    // Every label reached from the roots, each with whether a trainer object of the map starts it.
    const seen = new Set();
    const queue = roots.slice();
    const found = new Map();
    while (queue.length) {
      const label = queue.shift();
      if (seen.has(label)) continue;
      seen.add(label);
      for (const line of bodies.get(label) || []) {
        const t = battled(line);
        if (t) {
          const how = objectScripts.has(label) ? 'object' : 'script';
          if (!found.has(t) || how === 'object') found.set(t, how);
        }
        for (const token of line.match(/\b[A-Za-z_]\w*\b/g) || []) if (bodies.has(token) && !seen.has(token)) queue.push(token);
      }
    }
    for (const [t, how] of found) {
      if (!ids.has(t)) throw new Error(`${folder}: unknown trainer ${t}`);
      rows.push({ trainer: ids.get(t), constant: t, map: folder, how, place: '' });
    }
  }
  // Rematch stages.
  const chains = [];
  const setup = tryRead('src/battle_setup.c');
  const table = /gRematchTable\[[^\]]*\]\s*=\s*\{([\s\S]*?)\n\};/.exec(setup) || /gTrainerEyeTrainers\[\]\s*=\s*\{([\s\S]*?)\n\};/.exec(setup);
  if (table) for (const m of table[1].matchAll(/(?:REMATCH\(|\{\s*)(TRAINER_\w+(?:\s*,\s*TRAINER_\w+)+)/g)) chains.push(m[1].split(',').map((s) => s.trim()));
  const seeker = /sRematches\[[^\]]*\]\s*=\s*\{([\s\S]*?)\n\};/.exec(tryRead('src/vs_seeker.c'));
  if (seeker) for (const m of seeker[1].matchAll(/\{\s*\{?\s*(TRAINER_\w+(?:\s*,\s*(?:TRAINER_\w+|SKIP))+)/g)) chains.push(m[1].split(',').map((s) => s.trim()).filter((s) => s !== 'SKIP'));
  if (!chains.length) throw new Error('no rematch table found');
  rows.push(...rematchRows(rows, chains.map((c) => c.map((t) => {
    if (t === 'TRAINER_NONE') return null;
    if (!ids.has(t)) throw new Error(`rematch table: unknown trainer ${t}`);
    return { id: ids.get(t), constant: t };
  }).filter(Boolean))));
  return rows;
}

// Rows for each rematch stage: the maps of the stage before (the base's, the base being the first of a chain).
function rematchRows(rows, chains) {
  const out = [];
  for (const chain of chains) {
    const base = chain[0];
    const baseRows = rows.filter((r) => r.trainer === base.id && r.how !== 'rematch');
    const seen = new Set([base.id]);
    for (const stage of chain.slice(1)) {
      if (seen.has(stage.id)) continue;
      seen.add(stage.id);
      if (rows.some((r) => r.trainer === stage.id && r.how !== 'rematch')) continue;
      for (const b of baseRows) out.push({ trainer: stage.id, constant: stage.constant, map: b.map, how: 'rematch', place: b.place });
    }
  }
  // A stage of several chains keeps each map once.
  const keys = new Set();
  return out.filter((r) => { const k = `${r.trainer}|${r.map}`; if (keys.has(k)) return false; keys.add(k); return true; });
}

// ---------------------------------------------------------------------------------------------------------------
// Generation IV.

function diamondPearl(repo) {
  const { mapHeaders } = require('./map_sections_gen4');
  const trainers = new Set(JSON.parse(repo.read('files/poketool/trainer/trdata.json')).trdata
    .filter((t) => t.party && t.party.length).map((t) => t.index));
  const headers = mapHeaders(repo, 'dp');
  const scriptOf = new Map();
  for (const line of repo.read('arm9/src/map_header.c').split('\n')) {
    const m = /NARC_scr_seq_release_(narc_\d+)_bin[^}]*\}?,?\s*\/\/\s*(MAP_\w+)/.exec(line);
    if (m) scriptOf.set(m[2], m[1]);
  }
  const rows = [];
  const add = (id, map, how) => { if (trainers.has(id)) rows.push({ trainer: id, constant: '', map, how, place: '' }); };
  for (const h of headers) {
    const buf = repo.readBuffer(`files/fielddata/eventdata/zone_event_release/${h.events}.bin`);
    let at = 4 + 20 * buf.readUInt32LE(0);
    const objCount = buf.readUInt32LE(at); at += 4;
    for (let i = 0; i < objCount; i++, at += 32) {
      const script = buf.readUInt16LE(at + 10);
      if (script >= 3000 && script < 5000) add(script - 3000 + 1, h.map, 'object');
      else if (script >= 5000 && script < 7000) add(script - 5000 + 1, h.map, 'object');
    }
    const scripts = scriptOf.get(h.map);
    if (!scripts) continue;
    const code = repo.readBuffer(`files/fielddata/script/scr_seq_release/${scripts}.bin`);
    // The file opens with the scripts' 32-bit offsets, closed by 0xFD13; the commands follow.
    let start = 0;
    while (start + 2 <= code.length && code.readUInt16LE(start) !== 0xfd13) start += 4;
    for (let i = start + 2; i + 6 <= code.length; i++) {
      const op = code.readUInt16LE(i);
      if (op !== 0x00e5 && op !== 0x02a0) continue;
      const args = op === 0x00e5 ? [code.readUInt16LE(i + 2), code.readUInt16LE(i + 4)]
        : i + 8 <= code.length ? [code.readUInt16LE(i + 4), code.readUInt16LE(i + 6)] : [];
      // A command whose first trainer is a variable, or no trainer with a party, is not a battle this reads.
      if (!trainers.has(args[0]) || (args[1] !== 0 && !trainers.has(args[1]))) continue;
      for (const id of args) if (id) add(id, h.map, 'script');
    }
  }
  // The VS Seeker table: rows of six numbers, 0 ending a row early and 0xFFFF a stage the trainer skips.
  const asm = repo.read('arm9/overlays/05/asm/ov05_021E1374.s');
  const block = /ov05_021F691C:[^\n]*\n([\s\S]*?)(?=\n\s*\.global|\n\w+:|(?![\s\S]))/.exec(asm)[1];
  const bytes = [...block.matchAll(/0x([0-9A-Fa-f]{2})/g)].map((m) => parseInt(m[1], 16));
  const chains = [];
  for (let i = 0; i + 12 <= bytes.length; i += 12) {
    const row = [];
    for (let k = 0; k < 6; k++) row.push(bytes[i + 2 * k] | (bytes[i + 2 * k + 1] << 8));
    chains.push(row.filter((v) => v !== 0 && v !== 0xffff).map((id) => ({ id, constant: '' })));
  }
  // The scan of compiled code can take other bytes for a battle command: a trainer who stands on a map is battled
  // there, and the scan's other maps for them are dropped.
  const standing = new Set(rows.filter((r) => r.how === 'object').map((r) => r.trainer));
  const base = dedupe(rows.filter((r) => r.how === 'object' || !standing.has(r.trainer)));
  return base.concat(rematchRows(base, chains).filter((r) => trainers.has(r.trainer)));
}

function platinum(repo) {
  const { mapHeaders } = require('./map_sections_gen4');
  const ids = new Map(repo.read('generated/trainers.txt').split('\n').map((s) => s.trim()).map((c, i) => [c, i]).filter(([c]) => c));
  const headers = new Map();
  for (const h of repo.read('include/data/map_headers.h').matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const events = /\.eventsArchiveID\s*=\s*(\w+)/.exec(h[2]);
    const scripts = /\.scriptsArchiveID\s*=\s*(\w+)/.exec(h[2]);
    headers.set(h[1], { events: events && events[1], scripts: scripts && scripts[1] });
  }
  const files = new Set(repo.list('res/field'));
  const fileOf = (dir, prefix, id, ext) => {
    if (!id) return null;
    const stem = id.replace(/^(EVENTS|SCRIPTS)_?/i, '').toLowerCase();
    const f = `res/field/${dir}/${prefix}${stem}.${ext}`;
    return files.has(f) ? f : null;
  };
  const rows = [];
  const trainerOf = (t) => {
    if (!ids.has(t)) throw new Error(`unknown trainer ${t}`);
    return ids.get(t);
  };
  for (const h of mapHeaders(repo, 'pt')) {
    const hdr = headers.get(h.map) || {};
    const ev = fileOf('events', 'events_', hdr.events, 'json');
    if (ev) {
      for (const o of JSON.parse(repo.read(ev)).object_events || []) {
        if (typeof o.script === 'string' && /^TRAINER_/.test(o.script)) rows.push({ trainer: trainerOf(o.script), constant: o.script, map: h.map, how: 'object', place: '' });
      }
    }
    const sc = fileOf('scripts', 'scripts_', hdr.scripts, 's');
    if (sc) {
      for (const m of repo.read(sc).matchAll(/^\s*StartTrainerBattle\s+(\w+)(?:,\s*(\w+))?/gm)) {
        for (const t of [m[1], m[2]]) if (t && /^TRAINER_/.test(t) && t !== 'TRAINER_NONE') rows.push({ trainer: trainerOf(t), constant: t, map: h.map, how: 'script', place: '' });
      }
    }
  }
  const seeker = repo.read('src/overlay005/vs_seeker.c');
  const table = /RematchData\[\]\s*=\s*\{([\s\S]*?)\n\};/.exec(seeker);
  if (!table) throw new Error('no VS Seeker table');
  const chains = [];
  for (const m of table[1].matchAll(/\{([^{}]*)\}/g)) chains.push(m[1].split(',').map((s) => s.trim()).filter((s) => /^TRAINER_/.test(s) && s !== 'TRAINER_NONE'));
  const base = dedupe(rows);
  return base.concat(rematchRows(base, chains.map((c) => c.filter((t) => ids.has(t)).map((t) => ({ id: ids.get(t), constant: t })))));
}

function heartGold(repo) {
  const ids = new Map();
  for (const m of repo.read('include/constants/trainers.h').matchAll(/#define\s+(TRAINER_\w+)\s+(\d+)/g)) ids.set(m[1], Number(m[2]));
  const trainerOf = (t) => {
    if (!ids.has(t)) throw new Error(`unknown trainer ${t}`);
    return ids.get(t);
  };
  const rows = [];
  const files = new Set(repo.list('files/fielddata'));
  for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    if (/^MAP_(EVERYWHERE|NOTHING)$/.test(h[1])) continue;
    const events = /\.eventsBank\s*=\s*NARC_zone_event_(\w+)_bin/.exec(h[2]);
    const scripts = /\.scriptsBank\s*=\s*NARC_scr_seq_(\w+)_bin/.exec(h[2]);
    const ev = events && `files/fielddata/eventdata/zone_event/${events[1]}.json`;
    if (ev && files.has(ev)) {
      for (const o of JSON.parse(repo.read(ev)).objects || []) {
        const m = /^std_trainer\((TRAINER_\w+)\)$/.exec(String(o.scriptId));
        if (m) rows.push({ trainer: trainerOf(m[1]), constant: m[1], map: h[1], how: 'object', place: '' });
      }
    }
    const sc = scripts && `files/fielddata/script/scr_seq/${scripts[1]}.s`;
    if (sc && files.has(sc)) {
      for (const m of repo.read(sc).matchAll(/^\s*TrainerBattle\s+(\w+)(?:,\s*(\w+))?/gm)) {
        for (const t of [m[1], m[2]]) if (t && /^TRAINER_/.test(t) && t !== 'TRAINER_NONE') rows.push({ trainer: trainerOf(t), constant: t, map: h[1], how: 'script', place: '' });
      }
    }
  }
  const table = /sTrainerRematchSets\[\]\[6\]\s*=\s*\{([\s\S]*?)\n\};/.exec(repo.read('src/overlay_26_022598C0.c'));
  if (!table) throw new Error('no rematch table');
  const chains = [];
  for (const m of table[1].matchAll(/\{([^{}]*)\}/g)) chains.push(m[1].split(',').map((s) => s.trim()).filter((s) => /^TRAINER_/.test(s) && s !== 'TRAINER_NONE'));
  const base = dedupe(rows);
  return base.concat(rematchRows(base, chains.map((c) => c.map((t) => ({ id: trainerOf(t), constant: t })))));
}

// One row per trainer and map, an object row before a script row of the same map.
function dedupe(rows) {
  const out = new Map();
  for (const r of rows) {
    const k = `${r.trainer}|${r.map}`;
    if (!out.has(k) || (r.how === 'object' && out.get(k).how !== 'object')) out.set(k, r);
  }
  return [...out.values()];
}

function main() {
  const [root, family, factsDir] = process.argv.slice(2);
  if (!root || !FAMILIES.includes(family) || !factsDir) throw new Error(`usage: trainer_places.js <checkout> <${FAMILIES.join('|')}> <facts folder>`);
  const repo = new Repo(root);
  let rows;
  if (family === 'gs' || family === 'c') rows = gsc(repo, family);
  else if (family === 'dp') rows = diamondPearl(repo);
  else if (family === 'pt') rows = platinum(repo);
  else if (family === 'hgss') rows = heartGold(repo);
  else if (family === 'rs') rows = rubySapphire(repo);
  else rows = gen3(repo, false);
  if (family !== 'rs') rows = dedupe(rows);
  const HOW = { object: 0, script: 1, rematch: 2 };
  rows.sort((a, b) => a.trainer - b.trainer || HOW[a.how] - HOW[b.how] || a.map.localeCompare(b.map));

  const file = path.join(factsDir, 'trainer_places.csv');
  const header = 'versions,trainer,constant,map,how,place';
  const lines = fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
  const source = `# source ${family}: ${path.basename(path.dirname(repo.root)) === '.mirror' ? path.basename(repo.root) : path.basename(repo.root.replace(/\/repo$/, ''))} ${repo.commit()}`;
  const comment = lines.filter((l) => l.startsWith('#') && !l.startsWith(`# source ${family}:`)).concat([source]);
  comment.sort((a, b) => (a.startsWith('# source ') ? 1 : 0) - (b.startsWith('# source ') ? 1 : 0)
    || (a.startsWith('# source ') ? FAMILIES.indexOf(a.split(/[ :]/)[2]) - FAMILIES.indexOf(b.split(/[ :]/)[2]) : 0));
  const kept = lines.filter((l) => !l.startsWith('#')).slice(1).filter((l) => !(family === 'rs' ? /^(rs|ruby|sapphire),/ : new RegExp(`^${family},`)).test(l));
  const body = kept.concat(rows.map((r) => [r.versions || family, r.trainer, r.constant, r.map, r.how, r.place].map(csvField).join(',')));
  const familyOf = (l) => FAMILIES.indexOf({ ruby: 'rs', sapphire: 'rs' }[l.split(',')[0]] || l.split(',')[0]);
  body.sort((a, b) => familyOf(a) - familyOf(b));
  fs.writeFileSync(file, `${comment.concat([header], body).join('\n')}\n`);
  console.error(`${family} (${repo.commit()}): ${rows.length} rows, ${new Set(rows.map((r) => r.trainer)).size} trainers`);
}

main();
