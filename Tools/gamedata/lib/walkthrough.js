'use strict';
// Walkthrough tables from the YAML files of walkthrough/, with the content lint: every reference is resolved
// by name for its version and every rule below refuses wrong content with the file and line.
const fs = require('fs');
const path = require('path');
const { readTableText } = require('./csv');
const { checkWalkthroughs } = require('./walkthrough-checks');

// A fact table without its leading '#' lines.
function readFact(file, textColumns = []) {
  const text = fs.readFileSync(file, 'utf8').split('\n').filter((l) => !l.startsWith('#')).join('\n');
  return readTableText(text, textColumns);
}

const WALKTHROUGH_TABLES = [
  'walkthrough_chapter', 'walkthrough_step', 'walkthrough_step_signal', 'walkthrough_step_requirement',
  'walkthrough_step_reward', 'map_location',
];

// Game versions in declaration order, with their generation.
const VERSIONS = [
  ['ruby', 3], ['sapphire', 3], ['emerald', 3], ['fireRed', 3], ['leafGreen', 3], ['red', 1], ['blue', 1],
  ['yellow', 1], ['gold', 2], ['silver', 2], ['crystal', 2], ['diamond', 4], ['pearl', 4], ['platinum', 4],
  ['heartGold', 4], ['soulSilver', 4], ['black', 5], ['white', 5], ['black2', 5], ['white2', 5],
];
const GENERATION = new Map(VERSIONS);
const GEN3_FAMILY = { ruby: 'rs', sapphire: 'rs', emerald: 'e', fireRed: 'frlg', leafGreen: 'frlg' };
const SIXTEEN_BADGES = new Set(['gold', 'silver', 'crystal', 'heartGold', 'soulSilver']);

// The signal kinds a save of each generation can judge, from walkthrough/signal-kinds.csv.
function readSignalGenerations(file) {
  const out = {};
  for (const r of readFact(file, ['generations'])) {
    out[r.kind] = String(r.generations || '').split(/\s+/).filter(Boolean).map(Number);
  }
  return out;
}
const CHAPTER_KINDS = new Set(['story', 'gym', 'team', 'optional', 'postgame', 'glitch']);
const REQUIREMENT_KINDS = new Set([
  'badge', 'hm', 'key_item', 'story_flag', 'national_dex', 'time', 'rod', 'bike', 'trade', 'give_species', 'event',
  'version_exclusive', 'postgame', 'starter_choice', 'contest_stat', 'pid_branch', 'friendship', 'level', 'item',
  'money',
]);
const ITEM_TABLE = { 1: 'gen1_item', 2: 'gen2_item', 3: 'item', 4: 'gen4_item', 5: 'gen5_item' };
const LOCATION_TABLE = { 1: 'gen1_location', 2: 'gen2_location', 3: 'location', 4: 'gen4_location', 5: 'gen5_location' };
const TRAINER_TABLE = { 1: 'gen1_trainer', 2: 'gen2_trainer', 3: 'trainer', 4: 'gen4_trainer', 5: 'gen5_trainer' };

const fold = (s) => String(s).normalize('NFC').toLowerCase();

// Items the Generation III and IV games name differently from the item table, which carries the later name: the
// walkthrough writes the game's own name (the label the reader sees) and it resolves to the table's row; the later
// name is refused in those generations.
const GAME_ITEM_NAMES = {
  3: [['Itemfinder', 'Dowsing Machine']],
  4: [['SecretPotion', 'Secret Potion'], ['SquirtBottle', 'Squirt Bottle']],
};

// The names the lint resolves against, built from the generated tables (or by hand in tests).
function worldFromData(data, facts) {
  const world = { locations: new Map(), items: new Map(), trainers: new Map(), species: new Map(), rosters: new Map(),
    constants: new Map(), statCount: new Map() };
  for (const [v, gen] of VERSIONS) {
    const locs = new Map();
    for (const r of data[LOCATION_TABLE[gen]] || []) if (r.version === v && r.name) locs.set(fold(r.name), r.location_id);
    world.locations.set(v, locs);
    const trainers = new Map();
    for (const r of data[TRAINER_TABLE[gen]] || []) {
      if (r.version === v) trainers.set(r.id, [r.name, r.class].filter(Boolean).map(fold));
    }
    world.trainers.set(v, trainers);
    world.rosters.set(v, (data.gym_roster || []).filter((r) => r.version === v && !r.rematch)
      .map((r) => ({ leader: r.leader_name || '', bracket: r.bracket || 'gym', ord: r.ord })));
  }
  for (const gen of [1, 2, 3, 4, 5]) {
    const items = new Map();
    for (const r of data[ITEM_TABLE[gen]] || []) if (r.name) items.set(fold(r.name), r.item_id ?? r.id);
    world.items.set(gen, items);
  }
  for (const r of data.pokemon_species || []) world.species.set(r.species_key, fold(r.name));
  const file = path.join(facts, 'gen3_walkthrough_constants.csv');
  for (const r of readFact(file, ['number'])) {
    const n = Number(r.number);
    if (r.kind === 'count') world.statCount.set(r.family, n);
    else world.constants.set(`${r.family}:${r.kind}:${r.name}`, n);
  }
  return world;
}

// YAML to plain values whose maps and sequences remember their line (`line`, and `lines` per sequence item).
function loadYaml(YAML, file, text, errors) {
  const lineCounter = new YAML.LineCounter();
  const doc = YAML.parseDocument(text, { lineCounter, uniqueKeys: true, prettyErrors: false });
  const lineOf = (node) => (node && node.range ? lineCounter.linePos(node.range[0]).line : 0);
  for (const e of doc.errors) errors.push(`${file}:${e.linePos ? e.linePos[0].line : 0}: ${e.message.split('\n')[0]}`);
  if (doc.errors.length) return null;
  const conv = (node) => {
    if (YAML.isMap(node)) {
      const o = {};
      Object.defineProperty(o, 'line', { value: lineOf(node) });
      const keyLines = {};
      Object.defineProperty(o, 'keyLines', { value: keyLines });
      for (const p of node.items) {
        const k = String(YAML.isScalar(p.key) ? p.key.value : p.key);
        o[k] = conv(p.value);
        keyLines[k] = lineOf(p.key);
      }
      return o;
    }
    if (YAML.isSeq(node)) {
      const a = node.items.map(conv);
      Object.defineProperty(a, 'lines', { value: node.items.map(lineOf) });
      Object.defineProperty(a, 'line', { value: lineOf(node) });
      return a;
    }
    if (YAML.isScalar(node)) return node.value;
    return node == null ? null : node;
  };
  return conv(doc.contents);
}

// Reads keys.txt: shipped keys and `retired: <key>` lines.
function readKeys(file) {
  const shipped = new Set();
  const retired = new Set();
  if (!fs.existsSync(file)) return { shipped, retired };
  for (const raw of fs.readFileSync(file, 'utf8').split('\n')) {
    const line = raw.replace(/#.*/, '').trim();
    if (!line) continue;
    const m = /^retired:\s*(\S+)$/.exec(line);
    if (m) retired.add(m[1]); else shipped.add(line);
  }
  return { shipped, retired };
}

// Compiles every walkthrough file of `dir`. Returns { rows, errors }; rows hold the six tables.
function compileWalkthroughs(YAML, dir, world) {
  const errors = [];
  const signalGenerations = readSignalGenerations(path.join(dir, 'signal-kinds.csv'));
  const files = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => f.endsWith('.yaml')).sort() : [];
  const perVersion = new Map(VERSIONS.map(([v]) => [v, []]));
  const seenKeys = new Set();
  for (const name of files) {
    const file = path.join(path.basename(dir), name);
    const doc = loadYaml(YAML, file, fs.readFileSync(path.join(dir, name), 'utf8'), errors);
    if (!doc) continue;
    const versions = Array.isArray(doc.versions) ? doc.versions : [];
    if (versions.length === 0) errors.push(`${file}:${doc.line || 1}: a walkthrough file lists its versions`);
    for (const v of versions) {
      if (!GENERATION.has(v)) { errors.push(`${file}:${doc.versions.line}: unknown version "${v}"`); continue; }
      const chapters = compileVersion(doc, v, file, { ...world, signalGenerations }, errors);
      perVersion.get(v).push(...chapters);
      for (const c of chapters) { seenKeys.add(c.key); for (const s of c.steps) seenKeys.add(s.key); }
    }
  }
  const keys = readKeys(path.join(dir, 'keys.txt'));
  const keysFile = path.join(path.basename(dir), 'keys.txt');
  for (const k of keys.shipped) {
    if (!seenKeys.has(k) && !keys.retired.has(k)) errors.push(`${keysFile}: key "${k}" disappeared without a "retired: ${k}" line`);
  }
  for (const k of seenKeys) {
    if (keys.retired.has(k)) errors.push(`${keysFile}: key "${k}" is retired and may not be reused`);
    else if (!keys.shipped.has(k)) errors.push(`${keysFile}: key "${k}" is not listed`);
  }
  return { rows: emitRows(perVersion), errors };
}

// The text of a field for a version: a plain text or a map from version to text.
function textFor(value, v) {
  if (value == null) return null;
  if (typeof value === 'object' && !Array.isArray(value)) return value[v] == null ? null : String(value[v]).normalize('NFC');
  return String(value).normalize('NFC');
}

// Entries of a list that apply to a version: a scalar, or a map with the entry under `entry` and `only:`.
function entriesFor(list, v) {
  if (!Array.isArray(list)) return [];
  const out = [];
  list.forEach((e, i) => {
    const line = list.lines[i];
    if (e && typeof e === 'object' && !Array.isArray(e)) {
      if (e.only != null && ![].concat(e.only).includes(v)) return;
      out.push({ value: e.entry, group: e.group, line });
    } else {
      out.push({ value: e, line });
    }
  });
  return out;
}

function applies(o, v) { return o.only == null || [].concat(o.only).includes(v); }

function compileVersion(doc, v, file, world, errors) {
  const gen = GENERATION.get(v);
  const err = (line, msg) => errors.push(`${file}:${line}: ${v}: ${msg}`);
  const rosters = world.rosters.get(v) || [];
  const rosterKeys = rosters.filter((r) => r.bracket !== 'gym').map((r) => {
    const lower = fold(r.leader);
    if (lower.includes('champion')) return { key: 'champion', leader: r.leader };
    const first = lower.split(' ').filter(Boolean)[0];
    return { key: first || lower, leader: r.leader };
  });
  const chapters = [];
  const keys = new Set();
  for (const ch of Array.isArray(doc.chapters) ? doc.chapters : []) {
    if (!applies(ch, v)) continue;
    const kind = ch.kind == null ? 'story' : String(ch.kind);
    if (!CHAPTER_KINDS.has(kind)) err(ch.line, `chapter kind "${kind}" is not one of ${[...CHAPTER_KINDS].join(', ')}`);
    if (keys.has(ch.key)) err(ch.line, `key "${ch.key}" is used twice`);
    keys.add(ch.key);
    const chapter = { key: String(ch.key), title: textFor(ch.title, v) || '', kind: kind === 'story' ? '' : kind, steps: [] };
    if (!ch.key) err(ch.line, 'chapter without key');
    for (const st of Array.isArray(ch.steps) ? ch.steps : []) {
      if (!applies(st, v)) continue;
      if (!st.key) err(st.line, 'step without key');
      if (keys.has(st.key)) err(st.line, `key "${st.key}" is used twice`);
      keys.add(st.key);
      chapter.steps.push(compileStep(st, v, gen, world, err));
    }
    // Battle titles: a non-gym opponent's key belongs only in the title of that opponent's step.
    for (const [i, step] of chapter.steps.entries()) {
      const src = ch.steps.filter((s) => applies(s, v))[i];
      const title = fold(step.title);
      const battle = src.battle == null ? null : fold(textFor(src.battle, v));
      for (const rk of rosterKeys) {
        if (title.includes(rk.key) && !(battle && fold(rk.leader) === battle)) {
          err(src.line, `title "${step.title}" contains "${rk.key}", the key of ${rk.leader}'s battle`);
        }
      }
      if (battle && battle.includes('champion') && !step.title.includes('Champion')) {
        err(src.line, `the Champion's step title must contain "Champion"`);
      }
    }
    if (kind === 'gym') {
      const badge = Number(ch.badge);
      const holders = chapter.steps.filter((s) => s.signals.some((g) => g.kind === 'badge' && g.param === badge));
      if (!Number.isInteger(badge) || badge < 1) err(ch.line, 'a gym chapter names its badge (badge: n)');
      else if (holders.length !== 1) err(ch.line, `gym chapter has ${holders.length} steps with the signal of badge ${badge}, expected 1`);
    }
    chapters.push(chapter);
  }
  return chapters;
}

function compileStep(st, v, gen, world, err) {
  const line = st.line;
  const step = {
    key: String(st.key), title: textFor(st.title, v) || '', body: textFor(st.body, v) || '',
    location_id: null, missable: st.missable ? 1 : 0, point_of_no_return: st.point_of_no_return ? 1 : 0,
    route_line: textFor(st.route, v), signals: [], requirements: [], rewards: [],
  };
  if (!step.title) err(line, 'step without title');
  if (st.glitch_tier != null || st.glitch_applies != null || st.glitch_patch != null || st.glitch_sources != null) {
    err(line, 'glitch steps are not accepted');
  }
  if (step.route_line != null && (/->|=>|\s>\s/.test(step.route_line))) err(line, 'route lines separate places with "→"');
  const place = textFor(st.location, v);
  if (place != null) {
    const id = (world.locations.get(v) || new Map()).get(fold(place));
    if (id == null) err(st.keyLines.location || line, `unknown location "${place}"`);
    else step.location_id = id;
  }
  for (const e of entriesFor(st.signals, v)) {
    const s = parseSignal(String(e.value), v, gen, world, (m) => err(e.line, m));
    if (s) step.signals.push(s);
  }
  for (const e of entriesFor(st.requirements, v)) {
    const [kind, param] = String(e.value).trim().split(/\s+/);
    if (!REQUIREMENT_KINDS.has(kind)) { err(e.line, `unknown requirement kind "${kind}"`); continue; }
    step.requirements.push({ kind, param: resolveRef(kind, String(e.value).trim().slice(kind.length).trim(), v, gen, world, (m) => err(e.line, m)) ?? Number(param || 0), or_group: Number(e.group || 0) });
  }
  for (const e of entriesFor(st.rewards, v)) {
    const text = String(e.value).trim();
    const kind = text.split(/\s+/)[0];
    const rest = text.slice(kind.length).trim();
    if (!/^[a-z]+$/.test(kind)) { err(e.line, `reward kind "${kind}" is not a single lower-case word`); continue; }
    let ref = 0;
    let label = '';
    if (kind === 'item') { ref = resolveItem(rest, gen, world, (m) => err(e.line, m)) ?? 0; label = rest; }
    else if (kind === 'species') { ref = resolveSpecies(rest, world, (m) => err(e.line, m)) ?? 0; label = rest.replace(/^\d+\s*/, ''); }
    else if (kind === 'badge' || kind === 'tm') {
      ref = Number(rest.split(/\s+/)[0]);
      if (!Number.isInteger(ref)) err(e.line, `${kind} reward needs a number`);
      label = rest.replace(/^\d+\s*/, '');
    } else label = rest;
    step.rewards.push({ kind, ref, label: label.normalize('NFC') });
  }
  return step;
}

function resolveSpecies(text, world, err) {
  const m = /^(\d+)\s+(.+)$/.exec(text.trim());
  if (!m) { err(`species "${text}" must be written as number and name ("25 Pikachu")`); return null; }
  const n = Number(m[1]);
  const name = world.species.get(n);
  if (name == null) { err(`unknown species #${n}`); return null; }
  if (name !== fold(m[2])) { err(`species #${n} is not named "${m[2]}"`); return null; }
  return n;
}

function resolveItem(text, gen, world, err) {
  const pairs = GAME_ITEM_NAMES[gen] || [];
  const later = pairs.find(([, table]) => fold(table) === fold(text));
  if (later) { err(`item "${text}" is called "${later[0]}" in Generation ${gen}`); return null; }
  const own = pairs.find(([game]) => fold(game) === fold(text));
  const id = (world.items.get(gen) || new Map()).get(fold(own ? own[1] : text));
  if (id == null) { err(`unknown item "${text}" in Generation ${gen}`); return null; }
  return id;
}

function resolveTrainer(text, v, world, err) {
  const m = /^(\d+)\s+(.+)$/.exec(text.trim());
  if (!m) { err(`trainer "${text}" must be written as number and name ("265 Roxanne")`); return null; }
  const names = (world.trainers.get(v) || new Map()).get(Number(m[1]));
  if (!names) { err(`unknown trainer ${m[1]}`); return null; }
  if (!names.includes(fold(m[2]))) { err(`trainer ${m[1]} is not named "${m[2]}"`); return null; }
  return Number(m[1]);
}

// A Generation III constant written as name and number ("FLAG_BADGE01_GET 0x867").
function resolveConstant(kind, text, v, world, err) {
  const m = /^([A-Z0-9_]+)\s+(0x[0-9a-fA-F]+|\d+)$/.exec(text.trim());
  if (!m) { err(`${kind} "${text}" must be written as constant name and number`); return null; }
  const family = GEN3_FAMILY[v];
  const n = Number(m[2]);
  const known = world.constants.get(`${family}:${kind}:${m[1]}`);
  if (known == null) { err(`unknown ${kind} ${m[1]} in ${family}`); return null; }
  if (known !== n) { err(`${kind} ${m[1]} is 0x${known.toString(16)} in ${family}, not ${m[2]}`); return null; }
  return n;
}

function resolveRef(kind, rest, v, gen, world, err) {
  if (kind === 'key_item' || kind === 'item') return rest ? resolveItem(rest, gen, world, err) : null;
  if (kind === 'story_flag') return gen === 3 ? resolveConstant('flag', rest, v, world, err) : null;
  return null;
}

function parseSignal(text, v, gen, world, err) {
  const t = text.trim();
  const kind = t.split(/\s+/)[0];
  let rest = t.slice(kind.length).trim();
  if (!(kind in world.signalGenerations)) { err(`unknown signal kind "${kind}"`); return null; }
  if (kind === 'money') { err('money signals are not accepted'); return null; }
  if (!world.signalGenerations[kind].includes(gen)) {
    err(`signal "${kind}" cannot be judged from a Generation ${gen === 1 ? 'I' : gen === 2 ? 'II' : gen === 3 ? 'III' : gen === 4 ? 'IV' : 'V'} save`);
    return null;
  }
  let min = 0;
  const mm = /\s+min\s+(-?\d+)$/.exec(rest);
  if (mm) { min = Number(mm[1]); rest = rest.slice(0, mm.index).trim(); }
  let param = 0;
  switch (kind) {
    case 'badge': {
      param = Number(rest);
      const count = SIXTEEN_BADGES.has(v) ? 16 : 8;
      if (!Number.isInteger(param) || param < 1 || param > count) { err(`badge ${rest} is outside 1–${count}`); return null; }
      break;
    }
    case 'species_caught': param = resolveSpecies(rest, world, err); break;
    case 'dex_caught_count': param = Number(rest); if (!Number.isInteger(param) || param < 1) { err('dex_caught_count needs a count'); return null; } break;
    case 'key_item': case 'bag_item': param = resolveItem(rest, gen, world, err); break;
    case 'trainer_flag': param = resolveTrainer(rest, v, world, err); break;
    case 'story_flag': case 'event_flag':
      param = resolveConstant('flag', rest, v, world, err);
      if (param != null && param >= 0x4000) { err(`flag ${rest} is not below 0x4000`); return null; }
      break;
    case 'story_var':
      param = resolveConstant('var', rest, v, world, err);
      if (param != null && (param < 0x4000 || param > 0x40ff)) { err(`variable ${rest} is outside 0x4000–0x40FF`); return null; }
      break;
    case 'game_stat': {
      param = resolveConstant('stat', rest, v, world, err);
      const count = world.statCount.get(GEN3_FAMILY[v]) ?? 64;
      if (param != null && param >= count) { err(`statistic ${rest} is not below ${count}`); return null; }
      break;
    }
    default: param = 0;
  }
  if (param == null) return null;
  return { kind, param, param2: min };
}

// Rows numbered in one fixed order: version, chapter, step.
function emitRows(perVersion) {
  const rows = Object.fromEntries(WALKTHROUGH_TABLES.map((t) => [t, []]));
  let chapterId = 0;
  let stepId = 0;
  for (const [v] of VERSIONS) {
    (perVersion.get(v) || []).forEach((c, ci) => {
      chapterId += 1;
      rows.walkthrough_chapter.push({ id: chapterId, version: v, key: c.key, ord: ci + 1, title: c.title, kind: c.kind });
      c.steps.forEach((s, si) => {
        stepId += 1;
        rows.walkthrough_step.push({ id: stepId, version: v, chapter_id: chapterId, key: s.key, ord: si + 1, title: s.title,
          body: s.body, location_id: s.location_id, missable: s.missable, point_of_no_return: s.point_of_no_return,
          route_line: s.route_line });
        s.signals.forEach((g, i) => rows.walkthrough_step_signal.push({ version: v, step_id: stepId, ord: i + 1, ...g }));
        s.requirements.forEach((r, i) => rows.walkthrough_step_requirement.push({ version: v, step_id: stepId, ord: i + 1, ...r }));
        s.rewards.forEach((r, i) => rows.walkthrough_step_reward.push({ version: v, step_id: stepId, ord: i + 1, ...r }));
      });
    });
  }
  return rows;
}

// map_location rows of the Generation III versions from the map fact table.
function mapLocationRows(facts) {
  const byFamily = { rs: ['ruby', 'sapphire'], e: ['emerald'], frlg: ['fireRed', 'leafGreen'] };
  const out = [];
  const table = readFact(path.join(facts, 'gen3_map_locations.csv'));
  for (const [family, versions] of Object.entries(byFamily)) {
    for (const v of versions) {
      for (const r of table) if (r.family === family) out.push({ version: v, map_group: r.map_group, map_num: r.map_num, location_id: r.location_id });
    }
  }
  return out;
}

// The file reading and version generations the checks of walkthrough-checks.js share with the lint.
const HELPERS = { loadYaml, applies, entriesFor, textFor, generation: GENERATION };

// The generator step: compiles and lints the walkthroughs and runs the content checks against the games' facts;
// any error fails the build.
function buildWalkthrough(modules, facts, data, dir) {
  const YAML = require(path.join(modules, 'yaml'));
  const world = worldFromData(data, facts);
  const { rows, errors } = compileWalkthroughs(YAML, dir, world);
  errors.push(...checkWalkthroughs(YAML, dir, facts, HELPERS, data, { complete: true }).errors);
  if (errors.length) throw new Error(`walkthrough lint failed:\n${errors.join('\n')}`);
  rows.map_location = mapLocationRows(facts);
  return rows;
}

module.exports = { buildWalkthrough, compileWalkthroughs, worldFromData, WALKTHROUGH_TABLES, HELPERS };
