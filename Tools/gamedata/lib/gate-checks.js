'use strict';
// Whole-table checks of the gates against what the games do, each a class of fault found by playing saves:
//
//   areas       a wild table far stronger than the rest of its place (more than ten levels and half again above
//               the place's weakest table met on foot) belongs to a part entered past another gate: a gate row
//               must name its area or method at that place, with the gate or stating that it opens with the place.
//   conditions  what the games' code tests beyond the road (facts/script_conditions.csv: a wild table a variable
//               or the calendar chooses, a door a story flag opens, a Pokémon chosen by the starter) stands among
//               the gates of the place, area and method, or the requirements of the species' one-off ways; a
//               one-off way the table names asks for nothing beyond its script, its field moves and its place.
//   one-offs    every gift (Eggs among them), one-off encounter and roamer of a version in SCRIPTED_VERSIONS
//               has a species row of its version and place in facts/script_conditions.csv, so that its
//               requirements are held to the script that gives it.
//   sources     a gate of Generations I-IV shows the check that closes it: its source names a file of the game's
//               code or scripts, a field move (whose badge check the table's header names) or a constant the
//               script tests, and never rests on another version's or the walkthrough's order.
//   walk        a Generation II or III wild table's tiles are reached with the field moves its gate asks and not
//               with one less, as the walk of the games' maps finds them (lib/walk-checks.js).
//   field moves a gate or a one-off way that asks for an HM asks, with its place's gates, for the badge that
//               version's own field-move code checks before the move is used (facts/field_move_badges.csv),
//               never for a sibling version's.
//   safari      a HeartGold/SoulSilver Safari Zone area is met only where the save's own layout places it: every
//               wild table of the zone stands behind safari_area with its area's number, none offered without.
//
// Each returns the rows that fail; the generator stops on any.
const C = require('./common');
const { checkWalk } = require('./walk-checks');
const { expandVersions, parseRequirements } = require('./world');

const ENCOUNTER_TABLES = { 1: 'gen1_encounter', 2: 'gen2_encounter', 3: 'encounter', 4: 'gen4_encounter', 5: 'gen5_encounter' };
const LOCATION_TABLES = { 1: 'gen1_location', 2: 'gen2_location', 3: 'location', 4: 'gen4_location', 5: 'gen5_location' };
const ON_FOOT = new Set(['grass', 'dark_grass', 'grass_spots', 'cave_spots', 'bridge_spots']);
// Eggs given by a script are stored as gifts.
const ONE_OFF = new Set(['gift', 'static', 'roaming']);
// Versions whose one-off ways must each have a species row of script_conditions.csv: Generations I-IV and Black 2/
// White 2 (Black and White's compiled scripts are not yet read for them).
const SCRIPTED_VERSIONS = new Set(C.VERSIONS.filter((v) => v.generation <= 4 || v.version === 'black2' || v.version === 'white2')
  .map((v) => v.version));
// Requirement kinds shown as advice, never judged against the save.
const ADVICE = new Set(['time', 'rod', 'bike', 'contest_stat', 'pid_branch']);

const generationOf = (version) => C.VERSIONS.find((v) => v.version === version).generation;
const levelsOf = (e) => [e.level_min ?? e.min_level, e.level_max ?? e.max_level];

function checkAreaGates(world, gates) {
  const named = new Set();
  for (const g of gates.location_gate) {
    if (g.location_id === null) continue;
    named.add(`${g.version}|${g.location_id}|a:${g.area ?? ''}|m:${g.method ?? ''}`);
  }
  // A row for the area (any or this method) or for the method at the place.
  const covered = (version, place, area, method) => (area ? [`a:${area}|m:${method}`, `a:${area}|m:`] : [])
    .concat([`a:|m:${method}`]).some((k) => named.has(`${version}|${place}|${k}`));
  const failures = [];
  for (const v of C.VERSIONS) {
    const groups = new Map();
    for (const e of world[ENCOUNTER_TABLES[v.generation]]) {
      if (e.version !== v.version || !ON_FOOT.has(e.method)) continue;
      const key = `${e.location_id}|${e.area ?? ''}|${e.method}`;
      const [lo, hi] = levelsOf(e);
      const g = groups.get(key) || { place: e.location_id, area: e.area ?? '', method: e.method, lo, hi };
      g.lo = Math.min(g.lo, lo);
      g.hi = Math.max(g.hi, hi);
      groups.set(key, g);
    }
    const weakest = new Map();
    for (const g of groups.values()) weakest.set(g.place, Math.min(weakest.get(g.place) ?? Infinity, g.hi));
    const names = new Map(world[LOCATION_TABLES[v.generation]].filter((l) => l.version === v.version).map((l) => [l.location_id, l.name]));
    for (const g of groups.values()) {
      const base = weakest.get(g.place);
      if (!(g.lo > base + 10 && g.lo > 1.5 * base)) continue;
      if (covered(v.version, g.place, g.area, g.method)) continue;
      failures.push(`${v.version} ${names.get(g.place)}${g.area ? ` (${g.area})` : ''} by ${g.method}: levels ${g.lo}-${g.hi} against ${base} `
        + 'elsewhere in the place, and no gate row names the area or the method there');
    }
  }
  return failures;
}

function checkScriptConditions(ctx, world, gates, fieldBadges = null) {
  const failures = [];
  const key = (r) => `${r.kind}:${Number(r.param_int)}`;
  const placeAccess = new Map();
  for (const r of gates.location_access_requirement) {
    const k = `${r.version}|${r.location_id}`;
    if (!placeAccess.has(k)) placeAccess.set(k, new Set());
    placeAccess.get(k).add(key(r));
  }
  const rules = new Map();
  for (const r of gates.encounter_access_requirement) {
    const k = `${r.version}|${r.location_id}`;
    if (!rules.has(k)) rules.set(k, []);
    rules.get(k).push(r);
  }
  // The requirements before one area and method of a place: the place's and every covering rule's.
  const gatesOf = (version, place, area, method) => {
    const out = new Set(placeAccess.get(`${version}|${place}`) || []);
    for (const r of rules.get(`${version}|${place}`) || []) {
      if ((r.area === null || r.area === area) && (r.method === null || r.method === method)) out.add(key(r));
    }
    return out;
  };
  const acqRequirements = new Map();
  const acqGroups = new Map();
  for (const r of world.acquisition_requirement) {
    if (!acqRequirements.has(r.acq_id)) { acqRequirements.set(r.acq_id, new Set()); acqGroups.set(r.acq_id, []); }
    acqRequirements.get(r.acq_id).add(key(r));
    const groups = acqGroups.get(r.acq_id);
    (groups[r.or_group] = groups[r.or_group] || []).push(key(r));
  }
  for (const [id, groups] of acqGroups) acqGroups.set(id, groups.filter(Boolean));
  const fieldBadgesOf = (version) => (fieldBadges && fieldBadges.get(version)) || new Map();
  for (const f of ctx.factOrEmpty('script_conditions')) {
    const needed = parseRequirements(f.requirements).map(key);
    const areaNames = String(f.area || '').split(';').map((a) => a.trim()).filter(Boolean);
    if ((!needed.length && !f.species) || !f.source) throw new Error(`script_conditions ${f.versions} ${f.place || f.species}: a row needs requirements and a source`);
    for (const version of expandVersions(f.versions)) {
      const where = `${version} ${f.place || ''}${areaNames.length ? ` (${areaNames.join(', ')})` : ''}${f.method ? ` by ${f.method}` : ''}`
        + `${f.species ? ` #${f.species}` : ''}`;
      const gen = generationOf(version);
      const places = f.place ? world[LOCATION_TABLES[gen]].filter((l) => l.version === version && l.name === f.place).map((l) => l.location_id) : [];
      if (f.place && !places.length) { failures.push(`${where}: no such place`); continue; }
      const missing = (held, what) => {
        const lacking = needed.filter((n) => !held.has(n));
        if (lacking.length) failures.push(`${where}: ${what} lacks ${lacking.join(', ')}`);
      };
      if (f.species) {
        const ways = world.acquisition.filter((a) => a.version === version && a.species_key === Number(f.species)
          && ONE_OFF.has(a.method) && (!places.length || places.includes(a.source_location_id)));
        if (!ways.length) failures.push(`${where}: no gift, one-off encounter or roamer`);
        for (const a of ways) {
          const place = a.source_location_id === null ? new Set() : placeAccess.get(`${version}|${a.source_location_id}`) || new Set();
          const held = new Set([...(acqRequirements.get(a.acq_id) || []), ...place]);
          missing(held, `its ${a.method} way`);
          // Nothing beyond what the script tests: each group of the way's own requirements holds one of the script's,
          // is advice, is one of its field moves (an HM and the badge its version checks) or stands in the place's gates.
          const own = acqGroups.get(a.acq_id) || [];
          const hms = new Set(own.flat().filter((r) => r.startsWith('hm:')));
          const fieldBadges = new Set([...hms].map((h) => (fieldBadgesOf(version).get(Number(h.slice(3))) || {}).badge).filter(Boolean).map((n) => `badge:${n}`));
          const extra = own.filter((group) => !group.some((r) => needed.includes(r) || place.has(r))
            && !group.every((r) => ADVICE.has(r.split(':')[0]) || hms.has(r) || fieldBadges.has(r)));
          if (extra.length) failures.push(`${where}: its ${a.method} way asks for ${extra.map((g) => g.join('|')).join(', ')}, which its script does not test`);
        }
        continue;
      }
      if (!areaNames.length && !f.method) {
        for (const place of places) missing(placeAccess.get(`${version}|${place}`) || new Set(), 'the place');
        continue;
      }
      const groups = new Set();
      for (const e of world[ENCOUNTER_TABLES[gen]]) {
        if (e.version !== version || !places.includes(e.location_id)) continue;
        if (areaNames.length && !areaNames.includes(e.area)) continue;
        if (f.method && e.method !== f.method) continue;
        groups.add(JSON.stringify([e.location_id, e.area ?? null, e.method]));
      }
      if (!groups.size) failures.push(`${where}: no wild table`);
      for (const g of groups) {
        const [place, area, method] = JSON.parse(g);
        missing(gatesOf(version, place, area, method), `${area ? `the area ${area}` : 'the place'} by ${method}`);
      }
    }
  }
  return failures;
}

// The one-off ways of the versions given without a species row of their version and place (a roamer's row names no
// place).
function checkOneOffRows(ctx, world, versions = SCRIPTED_VERSIONS) {
  const rows = new Set();
  for (const f of ctx.factOrEmpty('script_conditions')) {
    if (!f.species) continue;
    for (const version of expandVersions(f.versions)) rows.add(`${version}|${Number(f.species)}|${f.place || ''}`);
  }
  const name = placeName(world);
  const failures = [];
  for (const a of world.acquisition) {
    if (!ONE_OFF.has(a.method) || !versions.has(a.version)) continue;
    const place = a.source_location_id === null ? '' : name(a.version, a.source_location_id);
    if (rows.has(`${a.version}|${a.species_key}|${place}`)) continue;
    failures.push(`${a.version} #${a.species_key} ${a.method}${place ? ` at ${place}` : ''}: no species row of script_conditions.csv holds it to its script`);
  }
  return failures;
}

// A file of the game's code or scripts, a compiled script or map section, a field move or a tested constant.
const SHOWS_CHECK = [
  /[\w/.-]+\.(asm|s|inc|c|h|json|csv|txt)\b/, /\bdata\/maps\/\w+/, /\bscr_seq_\w+/, /\bscripts_\w+/,
  /\b(Cut|Surf|Strength|Rock Smash|Waterfall|Whirlpool|Dive|Rock Climb|Flash|Fly|Defog)\b/,
  /\b(FLAG|VAR|ITEM|EVENT|SCENE|MAPSEC|MAP)_[A-Z0-9_]+/,
];
const BORROWED_ORDER = /\bwalkthrough\b|\bas in\b|\bplaced? (it )?after\b/i;

function checkGateSources(tables) {
  const failures = [];
  for (const table of tables) {
    for (const f of table.rows) {
      if (!f.requirements) continue;
      if (!expandVersions(f.versions).some((v) => generationOf(v) <= 4)) continue;
      const source = String(f.source || '');
      if (SHOWS_CHECK.some((re) => re.test(source)) && !BORROWED_ORDER.test(source)) continue;
      failures.push(`${table.name} ${f.versions} ${f.location || '*'} ${f.area || '*'} ${f.method || '*'} [${f.requirements}]: `
        + `"${source}" shows no check that closes it`);
    }
  }
  return failures;
}

// The name of a place of a version.
function placeName(world) {
  const names = new Map();
  for (const v of C.VERSIONS) {
    for (const l of world[LOCATION_TABLES[v.generation]]) if (l.version === v.version) names.set(`${l.version}|${l.location_id}`, l.name);
  }
  return (version, id) => names.get(`${version}|${id}`) ?? `#${id}`;
}

// The badge each version's field-move code checks, by HM number: version -> Map(hm -> { move, badge }). The HM
// number is the data set's machine number of the move in the version's group.
function fieldMoveBadges(ctx) {
  const hmOf = new Map();
  for (const m of ctx.src.csv('machines')) if (m.machine_number > 100) hmOf.set(`${m.version_group_id}|${m.move_id}`, m.machine_number - 100);
  const out = new Map();
  for (const f of ctx.factOrEmpty('field_move_badges')) {
    const moveId = ctx.moveByIdentifier.get(f.move);
    if (moveId === undefined || !(f.badge >= 1 && f.badge <= 16) || !f.source) throw new Error(`field_move_badges: bad row ${f.versions} ${f.move}`);
    for (const version of expandVersions(f.versions)) {
      const v = C.VERSIONS.find((x) => x.version === version);
      const hm = hmOf.get(`${v.vg}|${moveId}`);
      if (!hm) throw new Error(`field_move_badges: ${f.move} is no HM of ${version}`);
      if (!out.has(version)) out.set(version, new Map());
      if (out.get(version).has(hm)) throw new Error(`field_move_badges: HM${hm} of ${version} is listed twice`);
      out.get(version).set(hm, { move: f.move, badge: Number(f.badge) });
    }
  }
  return out;
}

// Every place, gate rule and acquisition whose requirements ask for an HM also ask (with the place's gates) for
// the badge the version's field-move code checks for that HM's move.
function checkFieldMoveBadges(world, gates, fieldBadges) {
  const failures = [];
  const key = (r) => `${r.kind}:${Number(r.param_int)}`;
  const placeAccess = new Map();
  for (const r of gates.location_access_requirement) {
    const k = `${r.version}|${r.location_id}`;
    if (!placeAccess.has(k)) placeAccess.set(k, []);
    placeAccess.get(k).push(r);
  }
  const names = new Map();
  for (const t of Object.values(LOCATION_TABLES)) for (const l of world[t] || []) names.set(`${l.version}|${l.location_id}`, l.name);
  // The HMs a list asks for itself, judged with the place's gates held too.
  const judge = (version, placeId, own, where) => {
    const badges = fieldBadges.get(version);
    if (!badges) return;
    const place = placeId === null ? [] : placeAccess.get(`${version}|${placeId}`) || [];
    const held = new Set([...own, ...place].map(key));
    // A cleared game has passed the League's gate, which asks for the region's eight badges.
    if (held.has('postgame:0')) for (let b = 1; b <= 8; b++) held.add(`badge:${b}`);
    const lacking = [];
    for (const r of own) {
      if (r.kind !== 'hm' || !badges.has(Number(r.param_int))) continue;
      const { move, badge } = badges.get(Number(r.param_int));
      const text = `hm:${r.param_int} (${move}) without badge:${badge}`;
      if (!held.has(`badge:${badge}`) && !lacking.includes(text)) lacking.push(text);
    }
    if (lacking.length) failures.push(`${version} ${where}: ${lacking.join(', ')}`);
  };
  const nameOf = (version, placeId) => names.get(`${version}|${placeId}`) || placeId;
  for (const [k, rows] of placeAccess) {
    const [version, placeId] = k.split('|');
    judge(version, null, rows, nameOf(version, Number(placeId)));
  }
  for (const g of gates.location_gate) {
    if (!g.area && !g.method) continue;
    const place = g.location_id === null ? 'every place' : nameOf(g.version, g.location_id);
    judge(g.version, g.location_id, parseRequirements(g.requirements), `${place}${g.area ? ` (${g.area})` : ''}${g.method ? ` by ${g.method}` : ''}`);
  }
  const reqs = new Map();
  for (const r of world.acquisition_requirement) {
    if (!reqs.has(r.acq_id)) reqs.set(r.acq_id, []);
    reqs.get(r.acq_id).push(r);
  }
  for (const a of world.acquisition) {
    if (!reqs.has(a.acq_id) || !['static', 'gift', 'roaming', 'wild', 'purchase', 'trade_npc'].includes(a.method)) continue;
    const place = a.source_location_id === null ? '' : ` at ${nameOf(a.version, a.source_location_id)}`;
    judge(a.version, a.source_location_id, reqs.get(a.acq_id), `#${a.species_key} ${a.method}${place}`);
  }
  return failures;
}

// HeartGold/SoulSilver's Safari Zone areas by number (pokeheartgold include/constants/safari.h). A new game
// places six of them (src/safari_zone.c sSafariZoneDefaultAreaSets), and the layout changes at the gate, so
// which areas the zone has is the save's own.
const SAFARI_AREAS = ['Plains', 'Meadow', 'Savannah', 'Peak', 'Rocky Beach', 'Wetland', 'Forest', 'Swamp', 'Marshland',
  'Wasteland', 'Mountain', 'Desert'];

function checkSafariLayout(world, gates) {
  const failures = [];
  for (const version of ['heartGold', 'soulSilver']) {
    const zone = new Set(world.gen4_location.filter((l) => l.version === version && l.name === 'Safari Zone').map((l) => l.location_id));
    if (!zone.size) continue;
    const placeGates = gates.location_access_requirement.filter((r) => r.version === version && zone.has(r.location_id));
    const rules = gates.encounter_access_requirement.filter((r) => r.version === version && zone.has(r.location_id));
    const seen = new Set();
    for (const e of world.gen4_encounter) {
      if (e.version !== version || !zone.has(e.location_id)) continue;
      const key = `${e.location_id}|${e.area ?? ''}|${e.method}`;
      if (seen.has(key)) continue;
      seen.add(key);
      const where = `${version} Safari Zone${e.area ? ` (${e.area})` : ''} by ${e.method}`;
      const number = SAFARI_AREAS.indexOf(e.area ?? '');
      if (number < 0) { failures.push(`${where}: no area of the game's layout`); continue; }
      const held = [...placeGates.filter((r) => r.location_id === e.location_id),
        ...rules.filter((r) => r.location_id === e.location_id && (r.area === null || r.area === e.area)
          && (r.method === null || r.method === e.method))];
      // The layout's gate must stand alone in its group: an alternative beside it would open the area without it.
      const groups = new Map();
      for (const r of held) {
        const k = `${r.rule ?? 'place'}|${r.or_group}`;
        if (!groups.has(k)) groups.set(k, []);
        groups.get(k).push(`${r.kind}:${Number(r.param_int)}`);
      }
      if (![...groups.values()].some((g) => g.length === 1 && g[0] === `safari_area:${number}`)) {
        failures.push(`${where}: offered without safari_area:${number}, though the layout of a save may lack the area`);
      }
    }
  }
  return failures;
}

function checkGates(ctx, world, gates, tables) {
  const fieldBadges = fieldMoveBadges(ctx);
  const classes = [
    ['an area entered past another gate carries its own', checkAreaGates(world, gates)],
    ['what the code tests stands in the gates', checkScriptConditions(ctx, world, gates, fieldBadges)],
    ['a one-off way is held to its script', checkOneOffRows(ctx, world)],
    ['a gate shows the check that closes it', checkGateSources(tables)],
    ['a gate holds against the walk of the maps', checkWalk(ctx, world, gates, placeName(world))],
    ["a field move asks for the badge its version's code checks", checkFieldMoveBadges(world, gates, fieldBadges)],
    ["a Safari Zone area waits for the save's layout", checkSafariLayout(world, gates)],
  ];
  const text = classes.filter(([, f]) => f.length).map(([name, f]) => `${name} (${f.length}):\n  ${f.join('\n  ')}`);
  if (text.length) throw new Error(`gate checks failed:\n${text.join('\n')}`);
}

module.exports = {
  checkGates, checkAreaGates, checkScriptConditions, checkOneOffRows, checkGateSources, checkFieldMoveBadges, checkSafariLayout, fieldMoveBadges,
};
