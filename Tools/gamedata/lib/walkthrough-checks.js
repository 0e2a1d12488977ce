'use strict';
// Content checks of the walkthrough files that need the games' own facts rather than the generated tables:
//   kept signals   every fact a step's signals read stays set once the step is done: no script of the game
//                  clears the flag or trainer flag, lowers the variable below the step's minimum or takes the
//                  item away after the step's moment (facts/walkthrough_cleared_signals.csv, swept from the
//                  disassemblies; a clear that only runs before a step is listed in walkthrough/cleared-before.csv
//                  with that step);
//   HMs on the path each HM a step requires is needed on the step's own path (facts/walkthrough_hm_obstacles.csv:
//                  an obstacle on the way through a place the route crosses, or any obstacle of the place the
//                  step ends at), and every HM the places it crosses always need is required;
//   HMs handed out each HM a step requires is the reward of an earlier step of the same version;
//   eggs           a step that hands a Pokémon over as an Egg reads no caught-species signal of it: the game
//                  registers the species when the Egg hatches, after the step (facts/walkthrough_encounter_
//                  outcomes.csv);
//   one-time       a step about a Pokémon met once reads no caught-species signal of it when a knock-out or a
//                  flight ends the encounter for good: the signal must hold whatever the outcome;
//   first way      a caught-species signal names a species the player can own no earlier way: not met in the
//                  wild (nor a species that evolves into it) at a place an earlier step reaches or at the step's
//                  own places, not sold or traded at a place an earlier step reaches, not the reward of an earlier
//                  step (from the generated encounter and acquisition tables; skipped without them);
//   version names  in a pair of versions that tell one story with the roles swapped, each version's text names
//                  its own team, leader and legendary (facts/walkthrough_version_names.csv);
//   story order    a beat the game opens only after another comes after that beat's step (facts/walkthrough_story_
//                  order.csv: the later beat's script waits for a flag or variable only the earlier one sets);
//   route lines    each two places a route line names one after the other are joined in the version's maps: a map
//                  connection, a warp or a script's warp leads from one into the other (facts/place_links.csv, read
//                  from the disassemblies; place names the maps spell otherwise in facts/place_link_names.csv);
//                  versions whose maps no table holds are not checked;
//   sibling beats  a beat whose scripts differ between versions telling one story is not told in the words of the
//                  other version's scripts (facts/walkthrough_sibling_beats.csv);
//   parties        what a step's text says of the party of the trainer it fights (its roster opponent, the trainers
//                  its `trainers` list names, or the trainer of its one trainer-flag signal) holds for that version's
//                  trainer table: a member's level,
//                  the count of a species, the lead, the last member and the top level (from the generated tables;
//                  skipped without them).
// Each message names the file and line, as the content lint does.
const fs = require('fs');
const path = require('path');
const { readTableText } = require('./csv');

// The tokens by which the fact tables' versions column names each game version.
const VERSION_TOKENS = {
  ruby: ['rs', 'rse'], sapphire: ['rs', 'rse'], emerald: ['e', 'rse'], fireRed: ['frlg'], leafGreen: ['frlg'],
  red: ['rb', 'rby'], blue: ['rb', 'rby'], yellow: ['y', 'rby'], gold: ['gs', 'gsc'], silver: ['gs', 'gsc'],
  crystal: ['c', 'gsc'], diamond: ['dp', 'dppt'], pearl: ['dp', 'dppt'], platinum: ['pt', 'dppt'],
  heartGold: ['hgss'], soulSilver: ['hgss'], black: ['bw'], white: ['bw'], black2: ['b2w2'], white2: ['b2w2'],
};
// The family whose disassembly was swept for the facts a version's signals read.
const SWEPT_FAMILY = { ruby: 'rs', sapphire: 'rs', emerald: 'e', fireRed: 'frlg', leafGreen: 'frlg', diamond: 'dp',
  pearl: 'dp', platinum: 'pt', heartGold: 'hgss', soulSilver: 'hgss' };
const GEN3 = new Set(['rs', 'e', 'frlg']);

function readFactText(text) {
  return readTableText(text.split('\n').filter((l) => !l.startsWith('#')).join('\n'), ['name', 'number', 'value', 'until', 'place', 'versions']);
}
const readFact = (file) => (fs.existsSync(file) ? readFactText(fs.readFileSync(file, 'utf8')) : []);

// Whether a table row's versions (tokens or version names, separated by blanks) include the version.
function rowServes(versions, v) {
  return String(versions || '').split(/\s+/).filter(Boolean).some((t) => t === v || (VERSION_TOKENS[v] || []).includes(t));
}

const fold = (s) => String(s).normalize('NFC').toLowerCase();
// An item's name as a comparable key: "Poké Flute", "POKE_FLUTE" and "ITEM_POKE_FLUTE" meet at "POKEFLUTE".
const itemKey = (s) => String(s).normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/^ITEM_/, '').toUpperCase().replace(/[^A-Z0-9]/g, '');
const num = (s) => (s === null || s === undefined || s === '' ? null : Number(s));

// Reading-order steps of one version, with the raw texts the checks read.
function stepsOf(doc, v, file, helpers) {
  const { applies, entriesFor, textFor } = helpers;
  const out = [];
  for (const ch of Array.isArray(doc.chapters) ? doc.chapters : []) {
    if (!applies(ch, v)) continue;
    for (const st of Array.isArray(ch.steps) ? ch.steps : []) {
      if (!applies(st, v)) continue;
      const route = textFor(st.route, v);
      out.push({
        key: String(st.key), file, line: st.line, location: textFor(st.location, v),
        battle: st.battle == null ? null : textFor(st.battle, v),
        trainers: entriesFor(st.trainers, v).map((e) => ({ id: Number(e.value), line: e.line })),
        texts: ['title', 'body'].map((f) => ({ text: textFor(st[f], v), line: (st.keyLines && st.keyLines[f]) || st.line }))
          .filter((t) => t.text),
        routeLine: (st.keyLines && st.keyLines.route) || st.line,
        route: route ? route.split('→').map((p) => p.trim()).filter(Boolean) : [],
        signals: entriesFor(st.signals, v).map((e) => ({ text: String(e.value).trim(), line: e.line })),
        hms: entriesFor(st.requirements, v).map((e) => ({ m: /^hm\s+(\d+)$/.exec(String(e.value).trim()), line: e.line }))
          .filter((e) => e.m).map((e) => ({ hm: Number(e.m[1]), line: e.line })),
        hmRewards: entriesFor(st.rewards, v).map((e) => /^item\s+HM0*(\d+)$/.exec(String(e.value).trim()))
          .filter(Boolean).map((m) => Number(m[1])),
        speciesRewards: new Set(entriesFor(st.rewards, v).map((e) => /^species\s+(\d+)\b/.exec(String(e.value).trim()))
          .filter(Boolean).map((m) => Number(m[1]))),
      });
    }
  }
  return out;
}

// The swept facts a signal reads, as predicates over the rows of walkthrough_cleared_signals.csv.
function signalReads(text, family, constants) {
  const kind = text.split(/\s+/)[0];
  const rest = text.slice(kind.length).trim();
  const flag = (n) => (r) => (r.kind === 'flag' && num(r.number) === n) || (r.kind === 'flags' && num(r.number) <= n && n <= num(r.value));
  const constant = (name) => constants.get(`${family}:flag:${name}`);
  if (GEN3.has(family)) {
    if (kind === 'story_flag' || kind === 'event_flag') {
      const m = /\s(0x[0-9a-fA-F]+|\d+)$/.exec(` ${rest}`);
      return m ? flag(Number(m[1])) : null;
    }
    if (kind === 'trainer_flag') {
      const n = Number(rest.split(/\s+/)[0]);
      return (r) => r.kind === 'trainer' && num(r.number) === n;
    }
    if (kind === 'badge') {
      const n = constant(`FLAG_BADGE0${Number(rest)}_GET`);
      return n == null ? null : flag(n);
    }
    if (kind === 'hall_of_fame') { const n = constant('FLAG_SYS_GAME_CLEAR'); return n == null ? null : flag(n); }
    if (kind === 'national_dex') { const n = constant('FLAG_SYS_NATIONAL_DEX'); return n == null ? null : flag(n); }
    if (kind === 'story_var') {
      const m = /(0x[0-9a-fA-F]+|\d+)\s+min\s+(-?\d+)$/.exec(rest);
      if (!m) return null;
      const id = Number(m[1]);
      const min = Number(m[2]);
      // A set below the minimum, or a change whose value the sweep cannot know, lowers the variable.
      return (r) => r.kind === 'var' && num(r.number) === id && (r.value === null || r.value === '' || Number(r.value) < min);
    }
  }
  if (kind === 'key_item' || kind === 'bag_item') {
    const key = itemKey(rest);
    return (r) => r.kind === 'item' && itemKey(r.name) === key;
  }
  return null;
}

function checkKeptSignals(v, steps, world, err) {
  const family = SWEPT_FAMILY[v];
  if (!family) return;
  const rows = world.cleared.filter((r) => r.family === family);
  const position = new Map(steps.map((s, i) => [s.key, i]));
  steps.forEach((step, at) => {
    for (const signal of step.signals) {
      const reads = signalReads(signal.text, family, world.constants);
      if (!reads) continue;
      for (const row of rows.filter(reads)) {
        const ack = world.clearedBefore.find((a) => a.family === family && a.kind === row.kind && a.name === row.name
          && (row.kind !== 'var' || String(a.value ?? '') === String(row.value ?? '')));
        const where = `${row.op} in ${row.sources}`;
        if (!ack) {
          err(step.file, signal.line, v, `signal "${signal.text}" reads a fact the game takes back (${row.name}${row.kind === 'var' ? ` set to ${row.value === null ? '?' : row.value}` : ''}: ${where}); use a fact the game keeps`);
          continue;
        }
        const until = position.get(String(ack.until));
        if (until === undefined) err(step.file, signal.line, v, `cleared-before.csv names step "${ack.until}" for ${row.name}, which ${v} does not have`);
        else if (until > at) err(step.file, signal.line, v, `signal "${signal.text}" reads ${row.name}, which the game takes back up to step "${ack.until}", after this step (${where})`);
      }
    }
  });
}

function checkHMs(v, steps, world, err) {
  const obstacles = world.hmObstacles.filter((r) => rowServes(r.versions, v));
  const at = (place, hm, parts) => obstacles.some((r) => fold(r.place) === fold(place) && Number(r.hm) === hm && parts.includes(r.part));
  const handedOut = new Set();
  for (const step of steps) {
    // The places the route passes through, and the places the step ends at: the route's last place, and the
    // step's own place unless the route only passes through it.
    const crossing = step.route.slice(1, -1);
    const ends = [...new Set([...step.route.slice(-1),
      ...(step.location && !crossing.some((p) => fold(p) === fold(step.location)) ? [step.location] : [])])];
    const required = new Set(step.hms.map((h) => h.hm));
    for (const { hm, line } of step.hms) {
      const onPath = crossing.some((p) => at(p, hm, ['through', 'once', 'optional']))
        || ends.some((p) => at(p, hm, ['through', 'once', 'optional', 'side']));
      if (!onPath) {
        const places = [...new Set([...crossing, ...ends])].join(', ');
        err(step.file, line, v, `HM${String(hm).padStart(2, '0')} is needed nowhere on the step's path (${places || 'no place'}): a requirement of another passage`);
      }
      if (!handedOut.has(hm)) err(step.file, line, v, `HM${String(hm).padStart(2, '0')} is required before any earlier step hands it out`);
    }
    for (const place of crossing) {
      for (const r of obstacles.filter((o) => fold(o.place) === fold(place) && o.part === 'through')) {
        if (!required.has(Number(r.hm))) {
          err(step.file, step.line, v, `the route crosses ${place}, which needs HM${String(r.hm).padStart(2, '0')} (${r.blocks}), but the step does not require it`);
        }
      }
    }
    for (const hm of step.hmRewards) handedOut.add(hm);
  }
}

// A step the game opens only after another beat is read after that beat's step.
function checkStoryOrder(v, steps, world, err) {
  const position = new Map(steps.map((st, i) => [st.key, i]));
  for (const row of world.storyOrder.filter((r) => rowServes(r.versions, v))) {
    const at = position.get(String(row.step));
    const opener = position.get(String(row.after));
    const missing = [row.step, row.after].filter((k) => !position.has(String(k)));
    // A file holding neither beat tells another part of the story.
    if (missing.length === 2) continue;
    world.storyOrderHeld.add(row);
    if (missing.length) {
      err('facts/walkthrough_story_order.csv', 0, v, `names step ${missing.map((k) => `"${k}"`).join(' and ')}, which ${v} does not have`);
    } else if (at < opener) {
      const step = steps[at];
      err(step.file, step.line, v, `step "${row.step}" comes before "${row.after}", but the game opens it only after that beat (${row.source})`);
    }
  }
}

// A place name as the maps' place constants spell it: "Mt. Moon" and "MT_MOON", "Dragon's Den" and "DRAGONS_DEN".
const placeKey = (s) => String(s).normalize('NFD').replace(/[\u0300-\u036f]/g, '').replace(/['’]/g, '').toUpperCase()
  .replace(/[^A-Z0-9]+/g, '_').replace(/^_|_$/g, '');

// Each two places a route line names in a row are joined by a connection, a warp or a script's warp of the
// version's maps. A version no row of the links table serves is not checked.
function checkRouteLines(v, steps, world, err) {
  const links = world.placeLinks.filter((r) => rowServes(r.versions, v));
  if (!links.length) return;
  const joined = new Set();
  const places = new Set();
  for (const r of links) {
    places.add(r.place).add(r.place2);
    joined.add(`${r.place}|${r.place2}`).add(`${r.place2}|${r.place}`);
  }
  const names = new Map(world.placeLinkNames.filter((r) => rowServes(r.versions, v)).map((r) => [fold(r.name), r.place]));
  const resolve = (name) => names.get(fold(name)) ?? (places.has(placeKey(name)) ? placeKey(name) : null);
  for (const step of steps) {
    if (!step.route.length) continue;
    const line = step.routeLine || step.line;
    const resolved = step.route.map((name) => ({ name, place: resolve(name) }));
    for (const r of resolved.filter((p) => p.place === null)) {
      err(step.file, line, v, `route names "${r.name}", which is no place of ${v}'s maps`);
    }
    for (let i = 1; i < resolved.length; i += 1) {
      const [a, b] = [resolved[i - 1], resolved[i]];
      if (a.place === null || b.place === null || a.place === b.place || joined.has(`${a.place}|${b.place}`)) continue;
      err(step.file, line, v, `route goes from ${a.name} to ${b.name}, which no connection, warp or script warp of ${v}'s maps joins`);
    }
  }
}

// A beat whose scripts differ between sibling versions: the version's step says nothing only its sibling's scripts
// bear out (facts/walkthrough_sibling_beats.csv). A file without the step tells another part of the story.
function checkSiblingBeats(v, steps, world, err) {
  const byKey = new Map(steps.map((st) => [st.key, st]));
  for (const row of world.siblingBeats.filter((r) => rowServes(r.versions, v))) {
    const step = byKey.get(String(row.step));
    if (!step) continue;
    world.siblingBeatsHeld.add(row);
    const phrase = new RegExp(`(?<![\\p{L}\\p{N}])${String(row.phrase).replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(?![\\p{L}\\p{N}])`, 'iu');
    for (const { text, line } of step.texts) {
      if (phrase.test(text)) err(step.file, line, v, `the text says "${row.phrase}", which only a sibling version's scripts bear out (${row.source})`);
    }
  }
}

// The party each step fights, by version: roster opponents by name and trainers by number, each member
// { species, level } in party order (from the generated gym and trainer tables).
function partiesFromData(data) {
  const names = new Map((data.pokemon_species || []).map((r) => [r.species_key, r.name]));
  const member = (r) => ({ species: names.get(r.species_key) || `species #${r.species_key}`, level: r.level });
  const out = new Map();
  const of = (v) => {
    if (!out.has(v)) out.set(v, { roster: new Map(), trainers: new Map() });
    return out.get(v);
  };
  const leaders = new Map();
  for (const r of data.gym_roster || []) if (!r.rematch) leaders.set(`${r.version}:${r.ord}`, fold(r.leader_name));
  const sorted = (rows, key) => rows.slice().sort((a, b) => (a[key] ?? 0) - (b[key] ?? 0));
  for (const r of sorted(data.gym_member || [], 'member_ord')) {
    const leader = !r.rematch && leaders.get(`${r.version}:${r.ord}`);
    if (!leader) continue;
    const roster = of(r.version).roster;
    if (!roster.has(leader)) roster.set(leader, []);
    roster.get(leader).push(member(r));
  }
  const TRAINER_TABLES = [['gen1_trainer_member', 'slot'], ['gen2_trainer_member', 'slot'], ['trainer_member', 'ord'],
    ['gen4_trainer_member', 'slot'], ['gen5_trainer_member', 'slot']];
  for (const [table, order] of TRAINER_TABLES) {
    for (const r of sorted(data[table] || [], order)) {
      const trainers = of(r.version).trainers;
      if (!trainers.has(r.trainer_id)) trainers.set(r.trainer_id, []);
      trainers.get(r.trainer_id).push(member(r));
    }
  }
  return { names: [...new Set(names.values())], byVersion: out };
}

const COUNTS = { one: 1, two: 2, three: 3, four: 4, five: 5, six: 6, both: 2 };
const quote = (s) => s.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// The claims a text makes about a party: { kind, species, value, at } with kind level (a member of the species at
// that level), count (that many of the species), lead (the first members, in any order, are these species), last
// (the last member is the species) and top (the highest level is value, held by the species when one is named).
function partyClaims(text, speciesNames) {
  const mentions = [];
  const pattern = new RegExp(`(?<![\\p{L}\\p{N}])(${speciesNames.map(quote).join('|')})(?![\\p{L}\\p{N}])`, 'gu');
  for (const m of text.matchAll(pattern)) mentions.push({ species: m[1], start: m.index, end: m.index + m[1].length });
  const claims = [];
  const level = /^\s*\(level (\d+)\)/;
  mentions.forEach((m, i) => {
    const before = text.slice(0, m.start);
    const after = text.slice(m.end);
    const own = level.exec(after) || /^\s+at level (\d+)\b/.exec(after);
    const ahead = /\blevel (\d+)\s+$/.exec(before);
    if (own || ahead) claims.push({ kind: 'level', species: m.species, value: Number((own || ahead)[1]), at: m.start });
    const count = /\b(one|two|three|four|five|six|both)\s+$/i.exec(before);
    const n = count ? COUNTS[count[1].toLowerCase()] : 1;
    if (count) claims.push({ kind: 'count', species: m.species, value: n, at: m.start });
    const rest = after.replace(level, '');
    if (/^\s+(leads|opens)\b/.test(rest) || /\b(leads|leads with|opens with|led by|starts with)\s+$/.test(before)) {
      claims.push({ kind: 'lead', species: Array(n).fill(m.species), at: m.start });
    } else if (/^\s+(lead|open)\b/.test(rest)) {
      // "A, B and C lead": the species listed before, joined by commas and "and", lead together.
      const group = Array(n).fill(m.species);
      for (let j = i - 1; j >= 0; j -= 1) {
        const between = text.slice(mentions[j].end, mentions[j + 1].start).replace(level, '');
        if (!/^(,\s+|,?\s+and\s+)((one|two|three|four|five|six|both)\s+)?$/i.test(between)) break;
        const counted = /\b(one|two|three|four|five|six|both)\s+$/i.exec(text.slice(0, mentions[j].start));
        group.push(...Array(counted ? COUNTS[counted[1].toLowerCase()] : 1).fill(mentions[j].species));
      }
      claims.push({ kind: 'lead', species: group, at: m.start });
    }
    if (/^\s+(closes|ends)\b/.test(rest) || /\b(ends with|closes with)\s+$/.test(before)) claims.push({ kind: 'last', species: m.species, at: m.start });
    if (/^\s+tops\b/.test(rest)) claims.push({ kind: 'top', species: m.species, value: own ? Number(own[1]) : null, at: m.start });
  });
  for (const m of text.matchAll(/\(top level (\d+)\)/g)) claims.push({ kind: 'top', species: null, value: Number(m[1]), at: m.index });
  return claims;
}

// A claim against the party: the fault in words, or null when it holds.
function claimFault(claim, party) {
  const levels = party.map((p) => p.level);
  const of = party.filter((p) => p.species === claim.species);
  const sameList = (a, b) => a.length === b.length && a.slice().sort().every((x, i) => x === b.slice().sort()[i]);
  const list = (members) => members.map((p) => `${p.species} ${p.level}`).join(', ');
  switch (claim.kind) {
    case 'level':
      return of.some((p) => p.level === claim.value) ? null
        : of.length ? `${claim.species} is at level ${of.map((p) => p.level).join(' and ')}, not ${claim.value}` : `the party has no ${claim.species}`;
    case 'count':
      return of.length === claim.value ? null : `the party has ${of.length} ${claim.species}, not ${claim.value}`;
    case 'lead': {
      const first = party.slice(0, claim.species.length).map((p) => p.species);
      return sameList(first, claim.species) ? null : `${list(party.slice(0, claim.species.length))} lead${claim.species.length === 1 ? 's' : ''}, not ${claim.species.join(' and ')}`;
    }
    case 'last':
      return party.length && party[party.length - 1].species === claim.species ? null : `${list(party.slice(-1))} is last, not ${claim.species}`;
    case 'top': {
      const top = Math.max(...levels);
      if (claim.value !== null && claim.value !== top) return `the top level is ${top}, not ${claim.value}`;
      if (claim.species && !of.some((p) => p.level === top)) return `${list(party.filter((p) => p.level === top))} has the top level, not ${claim.species}`;
      return null;
    }
    default:
      return null;
  }
}

// What a step's text says of the parties it fights holds for the version's trainer table: the roster's party of its
// battle, the parties its `trainers` list names (several trainers of one place, or one battle whose team depends on
// the starter: a claim holds when one of them bears it out), or the party of its one trainer-flag signal.
function checkParties(v, steps, world, err) {
  if (!world.parties) return;
  const mine = world.parties.byVersion.get(v) || { roster: new Map(), trainers: new Map() };
  const show = (party) => party.map((p) => `${p.species} ${p.level}`).join(', ');
  for (const step of steps) {
    let parties = [];
    let whose = null;
    if (step.battle) {
      const party = mine.roster.get(fold(step.battle));
      whose = step.battle;
      if (!party) { err(step.file, step.line, v, `battle "${step.battle}" has no party in the roster`); continue; }
      parties = [party];
    } else if (step.trainers.length) {
      for (const { id, line } of step.trainers) {
        if (mine.trainers.has(id)) parties.push(mine.trainers.get(id));
        else err(step.file, line, v, `trainer ${id} has no party in ${v}'s trainer table`);
      }
      whose = `trainer ${step.trainers.map((t) => t.id).join('/')}`;
    } else {
      const flags = step.signals.map((g) => /^trainer_flag\s+(\d+)\s*(.*)$/.exec(g.text)).filter(Boolean);
      if (flags.length !== 1 || !mine.trainers.has(Number(flags[0][1]))) continue;
      parties = [mine.trainers.get(Number(flags[0][1]))];
      whose = `trainer ${flags[0][1]} ${flags[0][2]}`.trim();
    }
    if (!parties.length) continue;
    for (const { text, line } of step.texts) {
      for (const claim of partyClaims(text, world.parties.names)) {
        const faults = parties.map((party) => claimFault(claim, party));
        if (faults.every(Boolean)) {
          const phrase = text.slice(Math.max(0, claim.at - 20), claim.at + 40).replace(/\s+/g, ' ');
          err(step.file, line, v, `"…${phrase}…" says of ${whose}'s party what its trainer table does not: ${faults[0]} (${parties.length === 1 ? 'the party' : 'the parties'}: ${parties.map(show).join(' / ')})`);
        }
      }
    }
  }
}

// The species a caught-species signal names, or null.
const caughtSpecies = (signal) => {
  const m = /^species_caught\s+(\d+)\b/.exec(signal.text);
  return m ? Number(m[1]) : null;
};

// Each caught-species signal of a step that hands over a Pokémon listed under `kind` in the outcomes table, with
// its row.
function caughtRewardsOf(kind, v, steps, world, report) {
  const rows = world.outcomes.filter((r) => r.kind === kind && rowServes(r.versions, v));
  for (const step of steps) {
    for (const signal of step.signals) {
      const n = caughtSpecies(signal);
      const row = rows.find((r) => num(r.species) === n);
      if (row && step.speciesRewards.has(n)) report(step, signal, row);
    }
  }
}

// A step that hands a species over as an Egg and reads that species as caught waits for the hatching.
function checkEggs(v, steps, world, err) {
  caughtRewardsOf('egg', v, steps, world, (step, signal, egg) => err(step.file, signal.line, v,
    `signal "${signal.text}" is set only when the ${egg.name} Egg this step hands over hatches (${egg.source}); read a fact the receiving sets`));
}

// A step about a Pokémon that a knock-out or a flight removes for good reads a fact every outcome sets.
function checkOneTimeEncounters(v, steps, world, err) {
  caughtRewardsOf('once', v, steps, world, (step, signal, row) => err(step.file, signal.line, v,
    `signal "${signal.text}" holds only after a catch, but ${row.name} is met once and ${row.ends} ends the encounter for good (${row.source}); read the fact every outcome sets${row.flag ? `: ${row.flag}` : ', or none where the save keeps no such fact'}`));
}

// The species each version lets the player own and where, from the generated tables: location ids by place
// name, species met in the wild, sold or traded per place, and each species' pre-evolutions.
function ownershipFromData(data, generation) {
  const LOCATIONS = { 1: 'gen1_location', 2: 'gen2_location', 3: 'location', 4: 'gen4_location', 5: 'gen5_location' };
  const ENCOUNTERS = { 1: 'gen1_encounter', 2: 'gen2_encounter', 3: 'encounter', 4: 'gen4_encounter', 5: 'gen5_encounter' };
  const add = (map, key, value) => { if (!map.has(key)) map.set(key, new Set()); map.get(key).add(value); };
  const names = new Map((data.pokemon_species || []).map((r) => [r.species_key, r.name]));
  const out = new Map();
  for (const [v, gen] of generation) {
    const own = { names, placeIds: new Map(), wildAt: new Map(), dealtAt: new Map(), parents: new Map() };
    for (const r of data[LOCATIONS[gen]] || []) if (r.version === v && r.name) own.placeIds.set(fold(r.name), r.location_id);
    for (const e of data[ENCOUNTERS[gen]] || []) if (e.version === v) add(own.wildAt, e.location_id, e.species_key);
    for (const a of data.acquisition || []) {
      if (a.version !== v) continue;
      if (a.method === 'evolution' && a.source_species_key) add(own.parents, a.species_key, a.source_species_key);
      if ((a.method === 'purchase' || a.method === 'trade_npc') && a.source_location_id != null) add(own.dealtAt, a.source_location_id, a.species_key);
    }
    out.set(v, own);
  }
  return out;
}

// A caught-species signal proves its step only when no other way to own the species comes first.
function checkFirstWayToOwn(v, steps, world, err) {
  const own = world.owning && world.owning.get(v);
  if (!own) return;
  const line = (n) => {
    const seen = new Set([n]);
    const queue = [n];
    while (queue.length) for (const p of own.parents.get(queue.shift()) || []) if (!seen.has(p)) { seen.add(p); queue.push(p); }
    return [...seen];
  };
  const placesOf = (step) => [...new Set([...step.route, ...(step.location ? [step.location] : [])])]
    .map((p) => ({ name: p, id: own.placeIds.get(fold(p)) })).filter((p) => p.id !== undefined);
  const reached = new Map(); // location id -> place name, for the places earlier steps reach
  const rewarded = new Map(); // species -> key of the earlier step that hands it over
  for (const step of steps) {
    const here = placesOf(step);
    for (const signal of step.signals) {
      const n = caughtSpecies(signal);
      if (n == null) continue;
      const ways = [];
      for (const s of line(n)) {
        const what = s === n ? 'it' : `${own.names.get(s) || `species #${s}`}, which evolves into it,`;
        if (rewarded.has(s)) ways.push(`${what} is handed over by step "${rewarded.get(s)}"`);
        for (const [id, name] of reached) {
          if ((own.wildAt.get(id) || new Set()).has(s)) ways.push(`${what} is met in the wild at ${name}`);
          if ((own.dealtAt.get(id) || new Set()).has(s)) ways.push(`${what} is sold or traded at ${name}`);
        }
        for (const p of here) if (!reached.has(p.id) && (own.wildAt.get(p.id) || new Set()).has(s)) ways.push(`${what} is met in the wild at ${p.name}`);
      }
      if (ways.length) {
        err(step.file, signal.line, v, `signal "${signal.text}" can hold before the step: ${[...new Set(ways)].slice(0, 3).join('; ')}; a species signal fits only where no earlier way to own the species exists`);
      }
    }
    for (const p of here) if (!reached.has(p.id)) reached.set(p.id, p.name);
    for (const s of step.speciesRewards) if (!rewarded.has(s)) rewarded.set(s, step.key);
  }
}

// The names of a text among `names`, as a sorted list with repeats; longer names are taken first, so "Black
// Kyurem" is not also counted as another name it contains.
function namesIn(text, names) {
  let rest = String(text);
  const found = [];
  for (const name of [...names].sort((a, b) => b.length - a.length)) {
    const pattern = new RegExp(`(?<![\\p{L}\\p{N}])${name.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}(?![\\p{L}\\p{N}])`, 'gu');
    rest = rest.replace(pattern, () => { found.push(name); return ' '; });
  }
  return found.sort();
}

// In a pair of versions whose stories mirror each other, the second version's text is the first's with every
// pair of names exchanged: a text given per version must name the same pairs in both, and a text both versions
// share must name both sides of a pair alike.
function checkVersionNames(doc, file, world, helpers, err) {
  const { applies } = helpers;
  const versions = Array.isArray(doc.versions) ? doc.versions : [];
  const pairs = new Map();
  for (const r of world.versionNames) {
    const [a, b] = String(r.versions).split(/\s+/);
    if (!versions.includes(a) || !versions.includes(b)) continue;
    const key = `${a} ${b}`;
    if (!pairs.has(key)) pairs.set(key, { a, b, swap: new Map() });
    pairs.get(key).swap.set(r.first, r.second).set(r.second, r.first);
  }
  const FIELDS = ['title', 'body', 'route', 'location'];
  for (const { a, b, swap } of pairs.values()) {
    const names = [...swap.keys()];
    const swapped = (list) => list.map((n) => swap.get(n)).sort();
    const same = (x, y) => x.length === y.length && x.every((n, i) => n === y[i]);
    const checkNode = (node) => {
      for (const field of FIELDS) {
        const value = node[field];
        if (value == null) continue;
        const line = (node.keyLines && node.keyLines[field]) || node.line;
        if (typeof value === 'object' && !Array.isArray(value)) {
          if (value[a] == null || value[b] == null) continue;
          const first = namesIn(value[a], names);
          const second = namesIn(value[b], names);
          if (!same(first, swapped(second))) {
            err(file, line, b, `the ${b} ${field} names ${second.join(', ') || 'none of the pair'} where the ${a} ${field} names ${first.join(', ') || 'none'}: each version's text names its own team, leader and legendary (${[...new Set([...first, ...second])].map((n) => `${n}/${swap.get(n)}`).join(', ')})`);
          }
        } else {
          const shared = namesIn(value, names);
          if (!same(shared, swapped(shared))) {
            err(file, line, `${a}/${b}`, `the ${field} both versions share names ${shared.join(', ')}, which differ between ${a} and ${b}; give the field per version`);
          }
        }
      }
    };
    for (const ch of Array.isArray(doc.chapters) ? doc.chapters : []) {
      if (!applies(ch, a) || !applies(ch, b)) continue;
      checkNode(ch);
      for (const st of Array.isArray(ch.steps) ? ch.steps : []) if (applies(st, a) && applies(st, b)) checkNode(st);
    }
  }
}

// Reads the tables the checks need: the swept clears and HM obstacles of `facts`, the judged clears of `dir`.
function checkWorld(facts, dir, data, generation) {
  const constants = new Map();
  for (const r of readFact(path.join(facts, 'gen3_walkthrough_constants.csv'))) {
    if (r.kind === 'flag') constants.set(`${r.family}:flag:${r.name}`, Number(r.number));
  }
  return {
    constants,
    cleared: readFact(path.join(facts, 'walkthrough_cleared_signals.csv')),
    hmObstacles: readFact(path.join(facts, 'walkthrough_hm_obstacles.csv')),
    clearedBefore: readFact(path.join(dir, 'cleared-before.csv')),
    outcomes: readFact(path.join(facts, 'walkthrough_encounter_outcomes.csv')),
    versionNames: readFact(path.join(facts, 'walkthrough_version_names.csv')),
    storyOrder: readFact(path.join(facts, 'walkthrough_story_order.csv')),
    placeLinks: readFact(path.join(facts, 'place_links.csv')),
    placeLinkNames: readFact(path.join(facts, 'place_link_names.csv')),
    siblingBeats: readFact(path.join(facts, 'walkthrough_sibling_beats.csv')),
    owning: data ? ownershipFromData(data, generation) : null,
    parties: data ? partiesFromData(data) : null,
  };
}

// Runs the checks over every walkthrough file of `dir` and every version each serves; `data`, the generated
// tables, is optional (without it the first-way check is skipped). `complete` says `dir` holds every walkthrough:
// then each row of the story-order table must name two steps some version's walkthrough holds, so that no row
// goes unchecked, and each row of the sibling-beats table a step some walkthrough holds. Returns { errors, versions } (the versions checked).
function checkWalkthroughs(YAML, dir, facts, helpers, data = null, { complete = false } = {}) {
  const errors = [];
  const world = checkWorld(facts, dir, data, helpers.generation);
  world.storyOrderHeld = new Set();
  world.siblingBeatsHeld = new Set();
  const versions = new Set();
  const files = fs.existsSync(dir) ? fs.readdirSync(dir).filter((f) => f.endsWith('.yaml')).sort() : [];
  for (const name of files) {
    const file = path.join(path.basename(dir), name);
    const loadErrors = [];
    const doc = helpers.loadYaml(YAML, file, fs.readFileSync(path.join(dir, name), 'utf8'), loadErrors);
    if (!doc) continue; // the content lint reports the file
    checkVersionNames(doc, file, world, helpers, (f, line, ver, msg) => errors.push(`${f}:${line}: ${ver}: ${msg}`));
    for (const v of Array.isArray(doc.versions) ? doc.versions : []) {
      if (!VERSION_TOKENS[v]) continue;
      versions.add(v);
      const steps = stepsOf(doc, v, file, helpers);
      const err = (f, line, ver, msg) => errors.push(`${f}:${line}: ${ver}: ${msg}`);
      checkKeptSignals(v, steps, world, err);
      checkHMs(v, steps, world, err);
      checkEggs(v, steps, world, err);
      checkOneTimeEncounters(v, steps, world, err);
      checkFirstWayToOwn(v, steps, world, err);
      checkStoryOrder(v, steps, world, err);
      checkRouteLines(v, steps, world, err);
      checkSiblingBeats(v, steps, world, err);
      checkParties(v, steps, world, err);
    }
  }
  if (complete) {
    for (const row of world.storyOrder.filter((r) => !world.storyOrderHeld.has(r))) {
      errors.push(`facts/walkthrough_story_order.csv:0: ${row.versions}: "${row.step}" after "${row.after}": no walkthrough of those versions holds either step`);
    }
    for (const row of world.siblingBeats.filter((r) => !world.siblingBeatsHeld.has(r))) {
      errors.push(`facts/walkthrough_sibling_beats.csv:0: ${row.versions}: no walkthrough of those versions holds step "${row.step}"`);
    }
  }
  return { errors, versions: [...versions] };
}

module.exports = { checkWalkthroughs, partyClaims };
