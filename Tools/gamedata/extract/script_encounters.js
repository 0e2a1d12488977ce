#!/usr/bin/env node
'use strict';
// Prints the Pokémon a family's own scripts put in front of the player: every wild battle a script starts (the
// legendary and other one-off encounters), the roaming Pokémon with the level the game creates them at, and the
// Pokémon and Eggs a script hands over, each with the map whose script holds the command.
//
//   node script_encounters.js <checkout> <rs|e|frlg|dp|pt|hgss|black>
//
//   rs, frlg, e  pret/pokeruby, pokefirered, pokeemerald: setwildbattle / seteventmon (battle), givemon (gift) and
//                giveegg (egg) in data/maps/*/scripts.inc and data/scripts/*.inc (not the debug scripts), read per
//                version through the .ifdef blocks and the version's .set names (constants/version.inc); the map
//                is the script label's map (a shared label takes the maps of the labels that jump to it), placed by
//                its map.json region_map_section; the roamer from src/roamer.c. Emerald needs a checkout (or a
//                folder holding the files read one by one).
//   pt           pret/pokeplatinum res/field/scripts/*.s: StartWildBattle, StartLegendaryBattle, StartFatefulEncounter,
//                StartGiratinaOriginBattle, GivePokemon, GiveEgg; the map section of each script file's maps from
//                include/data/map_headers.h (.scriptsArchiveID, .mapLabelTextID: the location names' order); the
//                roamers a script releases (ActivateRoamingPokemon) with the species and level of
//                src/roaming_pokemon.c, at the map whose script first releases them.
//   hgss         pret/pokeheartgold files/fielddata/script/scr_seq/*.s: WildBattle, GiveMon, GiveEgg, GiveTogepiEgg (a species held in
//                a variable is read from the SetVar before the command); the section of each script file's maps
//                from src/data/map_headers.h; the roamers a script sets off (CreateRoamer) with the species and level
//                of src/field_roamer.c. HeartGold/SoulSilver splits follow GetGameVersion checks (version 7 HeartGold,
//                8 SoulSilver); a battle behind a HasItem check counts in a version whose scripts hand that item over
//                (the Embedded Tower's orbs).
//   dp           pret/pokediamond compiled scripts files/fielddata/script/scr_seq_release/narc_NNNN.bin: the commands
//                WildBattle (0x0124), LegendaryBattle (0x02BD), GiveMon (0x0096) followed by species and level as
//                plain values; sections from arm9/src/map_header.c. Roamer levels from the Platinum code are not
//                assumed: Diamond/Pearl rows have no roamer line.
//   black        github pokemodding/pokeblack files/a/0/5/7 zone scripts: the wild-battle command 0x0178 (species,
//                level) as a plain value; the place is the zone's place name (a/0/1/2 headers, a/0/0/2 text 89).
//                White runs the same zone scripts (no White decompilation is public; the two versions share their
//                script and trainer tables), so each row holds for both, except the dragon met at N's Castle and
//                at Dragonspiral Tower, which the scripts choose by version: Reshiram in Black, Zekrom in White.
//
// Columns: versions (GameVersion raw values, space separated), species (the data set's identifier), national (its
// National Pokédex number), level (empty for
// an Egg), kind (battle, roamer, gift, egg), map (the disassembly's map or script name; a roamer's is the map whose
// script releases it), location_id (Generation III map section number, Generation IV map section number), place (the
// place's name where the source names it).
const fs = require('fs');
const path = require('path');
const { Repo, csvField, sectionNumbers, sectionsByNumber, nationalNumbers } = require('./repo');

const FAMILY_VERSIONS = {
  rs: ['ruby', 'sapphire'], e: ['emerald'], frlg: ['fireRed', 'leafGreen'], dp: ['diamond', 'pearl'], pt: ['platinum'],
  hgss: ['heartGold', 'soulSilver'], black: ['black', 'white'],
};
// The assembler symbol each version defines.
const VERSION_SYMBOL = { ruby: 'RUBY', sapphire: 'SAPPHIRE', fireRed: 'FIRERED', leafGreen: 'LEAFGREEN', emerald: 'EMERALD' };

// SPECIES_HO_OH -> ho-oh, SPECIES_NIDORAN_F -> nidoran-f.
function speciesIdentifier(constant) {
  return constant.replace(/^SPECIES_/, '').toLowerCase().replace(/_/g, '-');
}

function speciesNumbers(repo, file) {
  const numbers = new Map();
  for (const m of repo.read(file).matchAll(/#define\s+(SPECIES_\w+)\s+(\d+)/g)) if (!numbers.has(m[1])) numbers.set(m[1], Number(m[2]));
  return numbers;
}

// ---------------------------------------------------------------------------------------------------
// Generation III: assembler scripts with .ifdef blocks.

// The lines of a script file a version assembles, with .set names applied.
function versionLines(text, version, sets) {
  const out = [];
  const stack = [];
  const active = () => stack.every(Boolean);
  for (const raw of text.split('\n')) {
    const line = raw.replace(/@.*$/, '').trim();
    const ifdef = /^\.ifdef\s+(\w+)/.exec(line);
    const ifndef = /^\.ifndef\s+(\w+)/.exec(line);
    if (ifdef) { stack.push(ifdef[1] === VERSION_SYMBOL[version]); continue; }
    if (ifndef) { stack.push(ifndef[1] !== VERSION_SYMBOL[version]); continue; }
    if (/^\.if\b/.test(line)) { stack.push(false); continue; }
    if (/^\.else\b/.test(line)) { stack[stack.length - 1] = !stack[stack.length - 1]; continue; }
    if (/^\.(endif|endc)\b/.test(line)) { stack.pop(); continue; }
    if (!active()) continue;
    out.push(line.replace(/\b(SPECIES_\w+)\b/g, (s) => sets.get(s) || s));
  }
  return out;
}

// The .set names of constants/version.inc as one version assembles them.
function versionSets(repo, version) {
  const sets = new Map();
  let text = '';
  try { text = repo.read('constants/version.inc'); } catch (err) { return sets; }
  for (const line of versionLines(text, version, new Map())) {
    const m = /^\.set\s+(\w+)\s*,\s*(\w+)/.exec(line);
    if (m) sets.set(m[1], m[2]);
  }
  return sets;
}

function gen3(repo, family) {
  const versions = FAMILY_VERSIONS[family];
  const numbers = sectionNumbers(repo);
  const maps = repo.list('data/maps').filter((f) => f.endsWith('/map.json'));
  const sectionOfMap = new Map();
  for (const f of maps) {
    const json = JSON.parse(repo.read(f));
    sectionOfMap.set(f.split('/')[2], json.region_map_section);
  }
  const mapOfLabel = (label) => {
    // The longest map name the label starts with, else one ending in the label's prefix (Hideout_B1F -> AquaHideout_B1F).
    let best = null;
    for (const m of sectionOfMap.keys()) if (label.startsWith(`${m}_`) && (!best || m.length > best.length)) best = m;
    if (best) return best;
    const prefix = label.split('_EventScript')[0];
    for (const m of sectionOfMap.keys()) if (m.endsWith(prefix) && prefix.length > 3) return m;
    return null;
  };
  const files = [
    ...repo.list('data/maps').filter((f) => f.endsWith('/scripts.inc')),
    ...repo.list('data/scripts').filter((f) => f.endsWith('.inc') && !/debug|test/.test(f)),
  ];
  const rows = [];
  for (const version of versions) {
    const sets = versionSets(repo, version);
    // Labels that jump to a shared label, for the maps a shared script serves.
    const callers = new Map();
    const commands = [];
    for (const file of files) {
      let label = null;
      for (const line of versionLines(repo.read(file), version, sets)) {
        const l = /^(\w+)::?$/.exec(line);
        if (l) { label = l[1]; continue; }
        const jump = /^(?:goto|call|goto_if\w*|call_if\w*)\s+(?:.*,\s*)?(\w+)$/.exec(line);
        if (jump && label) {
          if (!callers.has(jump[1])) callers.set(jump[1], new Set());
          callers.get(jump[1]).add(label);
        }
        const battle = /^(setwildbattle|seteventmon)\s+(SPECIES_\w+)\s*,\s*(\d+)/.exec(line);
        const gift = /^givemon\s+(SPECIES_\w+)\s*,\s*(\d+)/.exec(line);
        const egg = /^giveegg\s+(SPECIES_\w+)/.exec(line);
        const where = file.startsWith('data/maps/') ? file.split('/')[2] : null;
        if (battle) commands.push({ kind: 'battle', species: battle[2], level: battle[3], label, where });
        else if (gift) commands.push({ kind: 'gift', species: gift[1], level: gift[2], label, where });
        else if (egg) commands.push({ kind: 'egg', species: egg[1], level: '', label, where });
      }
    }
    const mapsOf = (label, seen = new Set()) => {
      const own = mapOfLabel(label);
      if (own) return [own];
      if (seen.has(label)) return [];
      seen.add(label);
      return [...new Set([...(callers.get(label) || [])].flatMap((c) => mapsOf(c, seen)))];
    };
    for (const c of commands) {
      const found = c.where ? [c.where] : mapsOf(c.label);
      for (const map of found.length ? found : ['']) {
        const section = sectionOfMap.get(map);
        rows.push({ version, species: c.species, level: c.level, kind: c.kind, map, location_id: section ? numbers.get(section) : '' });
      }
    }
    // The roamer, with the level the game creates it at.
    const roamer = repo.read('src/roamer.c');
    const level = /->level\s*=\s*(\d+)/.exec(roamer);
    if (level) {
      let species = [];
      if (/GetRoamerSpecies/.test(roamer)) {
        species = [...roamer.matchAll(/a\s*=\s*(SPECIES_\w+)/g)].map((m) => m[1]);
      } else {
        const defs = versionLines(repo.read('include/constants/species.h').replace(/#ifdef/g, '.ifdef').replace(/#else/g, '.else')
          .replace(/#endif/g, '.endif'), version, new Map());
        const d = defs.map((l) => /^#define\s+ROAMER_SPECIES\s+(SPECIES_\w+)/.exec(l)).find(Boolean);
        const e = /roamer->species\s*=\s*(SPECIES_\w+)/.exec(roamer);
        species = d ? [d[1]] : e ? [e[1]] : [];
      }
      for (const s of species) rows.push({ version, species: s, level: level[1], kind: 'roamer', map: '', location_id: '' });
    }
  }
  const named = sectionsByNumber(family === 'frlg' ? 'frlg' : 'rse');
  for (const r of rows) r.place = r.location_id === '' || r.location_id === undefined ? '' : (named.get(r.location_id) || {}).name || '';
  return rows;
}

// ---------------------------------------------------------------------------------------------------
// Platinum.

function platinum(repo) {
  const names = JSON.parse(repo.read('res/text/location_names.json')).messages;
  const locationOf = new Map(names.map((m, i) => [m.id, { id: i, name: m.en_US }]));
  const headers = repo.read('include/data/map_headers.h');
  const sectionsOfScript = new Map();
  for (const h of headers.matchAll(/\[(MAP_HEADER_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const script = /\.scriptsArchiveID\s*=\s*(\w+)/.exec(h[2]);
    const label = /\.mapLabelTextID\s*=\s*(\w+)/.exec(h[2]);
    if (!script || !label) continue;
    if (!sectionsOfScript.has(script[1])) sectionsOfScript.set(script[1], []);
    const loc = locationOf.get(label[1]);
    if (loc && !sectionsOfScript.get(script[1]).some((x) => x.id === loc.id)) sectionsOfScript.get(script[1]).push(loc);
  }
  const rows = [];
  const COMMANDS = {
    StartWildBattle: 'battle', StartLegendaryBattle: 'battle', StartFatefulEncounter: 'battle', StartGiratinaOriginBattle: 'battle',
    GivePokemon: 'gift', GiveEgg: 'egg',
  };
  for (const file of repo.list('res/field/scripts').filter((f) => /\/scripts_[^/]+\.s$/.test(f))) {
    const name = path.basename(file, '.s');
    for (const m of repo.read(file).matchAll(/^\s*(\w+)\s+(SPECIES_\w+)\s*,\s*(\w+)/gm)) {
      const kind = COMMANDS[m[1]];
      if (!kind) continue;
      const places = sectionsOfScript.get(name) || [{ id: '', name: '' }];
      for (const p of places) {
        rows.push({ version: 'platinum', species: m[2], level: kind === 'egg' ? '' : m[3], kind, map: name, location_id: p.id, place: p.name });
      }
    }
  }
  // The roamers a script sets off (the code keeps a slot no script uses), at the map whose script releases them.
  const released = new Map();
  for (const file of repo.list('res/field/scripts').filter((f) => /\/scripts_[^/]+\.s$/.test(f))) {
    const text = repo.read(file);
    for (const m of text.matchAll(/ActivateRoamingPokemon\s+ROAMING_SLOT_(\w+)/g)) {
      if (!released.has(`SPECIES_${m[1]}`)) released.set(`SPECIES_${m[1]}`, path.basename(file, '.s'));
    }
  }
  const roam = repo.read('src/roaming_pokemon.c');
  for (const m of roam.matchAll(/species\s*=\s*(SPECIES_\w+);\s*level\s*=\s*(\d+);/g)) {
    if (!released.has(m[1])) continue;
    const map = released.get(m[1]);
    for (const p of sectionsOfScript.get(map) || [{ id: '', name: '' }]) {
      rows.push({ version: 'platinum', species: m[1], level: m[2], kind: 'roamer', map, location_id: p.id, place: p.name });
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------------
// HeartGold/SoulSilver.

// Runs a script file's entry labels once per version: GetGameVersion and the Compare of its variable decide
// the version's branch, every other condition is followed both ways; SetVar values are kept so that a
// command naming a variable reads the species or level last set. Each command met is reported with the values.
function walkScript(lines, entries, gameVersion, report) {
  const labels = new Map();
  lines.forEach((l, i) => { const m = /^(\w+):$/.exec(l); if (m) labels.set(m[1], i); });
  const seen = new Set();
  let budget = 20000;
  const run = (start, vars) => {
    let cmp = null;
    for (let i = start; i < lines.length && budget-- > 0; i++) {
      const line = lines[i];
      const key = `${i}|${JSON.stringify([...vars])}|${cmp}`;
      if (seen.has(key)) return;
      seen.add(key);
      let m;
      if ((m = /^GetGameVersion\s+(\w+)/.exec(line))) { vars.set(m[1], String(gameVersion)); cmp = null; continue; }
      // The item a path checks for: a battle behind it needs the item.
      if ((m = /^HasItem\s+(\w+)/.exec(line))) vars.set('__item', m[1]);
      if ((m = /^SetVar\s+(\w+)\s*,\s*(\w+)/.exec(line))) { vars.set(m[1], vars.get(m[2]) ?? m[2]); continue; }
      if ((m = /^CopyVar\s+(\w+)\s*,\s*(\w+)/.exec(line))) { if (vars.has(m[2])) vars.set(m[1], vars.get(m[2])); else vars.delete(m[1]); continue; }
      if ((m = /^Compare\s+(\w+)\s*,\s*(\w+)/.exec(line))) {
        const a = vars.get(m[1]);
        cmp = a !== undefined && /^\d+$/.test(a) && /^\d+$/.test(m[2]) ? Number(a) - Number(m[2]) : null;
        continue;
      }
      if ((m = /^(GoTo|Call)If(Eq|Ne|Lt|Le|Gt|Ge)\s+(\w+)$/.exec(line))) {
        const target = labels.get(m[3]);
        if (target === undefined) continue;
        if (cmp === null) { run(target, new Map(vars)); continue; }
        const holds = { Eq: cmp === 0, Ne: cmp !== 0, Lt: cmp < 0, Le: cmp <= 0, Gt: cmp > 0, Ge: cmp >= 0 }[m[2]];
        if (!holds) continue;
        if (m[1] === 'Call') { run(target, new Map(vars)); continue; }
        i = target;
        continue;
      }
      if ((m = /^(?:GoTo|Call)If\w*\s+(?:.*,\s*)?(\w+)$/.exec(line))) {
        if (labels.has(m[1])) run(labels.get(m[1]), new Map(vars));
        continue;
      }
      if ((m = /^GoTo\s+(\w+)$/.exec(line))) {
        if (!labels.has(m[1])) return;
        i = labels.get(m[1]);
        continue;
      }
      if ((m = /^Call\s+(\w+)$/.exec(line))) { if (labels.has(m[1])) run(labels.get(m[1]), new Map(vars)); continue; }
      if (/^(End|Return)$/.test(line)) return;
      report(line, vars);
    }
  };
  for (const e of entries) if (labels.has(e)) run(labels.get(e), new Map());
}

function heartGold(repo) {
  const speciesName = new Map();
  for (const [c, n] of speciesNumbers(repo, 'include/constants/species.h')) if (!speciesName.has(n)) speciesName.set(n, c);
  const sections = new Map();
  for (const m of repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)) sections.set(m[1], Number(m[2]));
  const sectionsOfScript = new Map();
  for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const script = /\.scriptsBank\s*=\s*NARC_scr_seq_(\w+)_bin/.exec(h[2]);
    const mapsec = /\.mapsec\s*=\s*(MAPSEC_\w+)/.exec(h[2]);
    if (!script || !mapsec || h[1] === 'MAP_EVERYWHERE') continue;
    if (!sectionsOfScript.has(script[1])) sectionsOfScript.set(script[1], new Set());
    sectionsOfScript.get(script[1]).add(mapsec[1]);
  }
  const speciesOf = (value) => {
    if (value === undefined) return null;
    if (/^SPECIES_/.test(value)) return value;
    return /^\d+$/.test(value) ? speciesName.get(Number(value)) || null : null;
  };
  const items = new Map();
  for (const m of repo.read('include/constants/items.h').matchAll(/#define\s+(ITEM_\w+)\s+(\d+)/g)) items.set(m[1], Number(m[2]));
  const itemOf = (v) => (v === undefined ? null : /^\d+$/.test(v) ? Number(v) : items.get(v) ?? null);
  const files = repo.list('files/fielddata/script/scr_seq').filter((f) => f.endsWith('.s')).map((file) => {
    const text = repo.read(file);
    return {
      name: path.basename(file, '.s'), text,
      lines: text.split('\n').map((l) => l.trim()).filter(Boolean),
      entries: [...text.matchAll(/^\s*ScrDef\s+(\w+)/gm)].map((m) => m[1]),
    };
  });
  const VERSIONS = [['heartGold', 7], ['soulSilver', 8]];
  // The items each version's scripts hand over (GiveItem, or the item set before the give-item routine).
  const given = { heartGold: new Set(), soulSilver: new Set() };
  for (const f of files.filter((x) => /Give(Item|ItemNoCheck)\s|std_(give|obtain)_item/.test(x.text))) {
    for (const [version, number] of VERSIONS) {
      walkScript(f.lines, f.entries, number, (line, vars) => {
        let m;
        if ((m = /^GiveItem(?:NoCheck)?\s+(\w+)/.exec(line))) given[version].add(itemOf(vars.get(m[1]) ?? m[1]));
        else if (/^CallStd\s+std_(give|obtain)_item/.test(line)) given[version].add(itemOf(vars.get('VAR_SPECIAL_x8004')));
      });
    }
  }
  const roamerOf = new Map();
  const roamerIds = new Map();
  for (const m of repo.read('include/constants/roamer.h').matchAll(/#define\s+(ROAMER_\w+)\s+(\d+)/g)) roamerIds.set(m[1], Number(m[2]));
  for (const m of repo.read('src/field_roamer.c').matchAll(/case\s+(ROAMER_\w+):\s*species\s*=\s*(SPECIES_\w+);\s*level\s*=\s*(\d+);/g)) {
    roamerOf.set(roamerIds.get(m[1]), { species: m[2], level: m[3] });
  }
  const rows = [];
  const KINDS = { WildBattle: 'battle', GiveMon: 'gift', GiveEgg: 'egg' };
  for (const f of files.filter((x) => /^\s*(WildBattle|GiveMon|GiveEgg|GiveTogepiEgg|CreateRoamer)\b/m.test(x.text))) {
    const secs = [...(sectionsOfScript.get(f.name) || [''])];
    // The Pokémon whose hide flags the file's scripts clear, per version: where one version's scripts show a
    // Pokémon and the other's never do, its battle belongs to the first (the Embedded Tower's Groudon and Kyogre).
    const shown = {};
    for (const [version, number] of VERSIONS) {
      shown[version] = new Set();
      walkScript(f.lines, f.entries, number, (line) => {
        const m = /^ClearFlag\s+(FLAG_HIDE_\w+)/.exec(line);
        if (m) shown[version].add(m[1]);
      });
    }
    const hiddenIn = (version, species) => {
      const name = species.replace(/^SPECIES_/, '');
      const flag = (set) => [...set].some((x) => new RegExp(`_${name}$`).test(x));
      return !flag(shown[version]) && VERSIONS.some(([other]) => other !== version && flag(shown[other]));
    };
    // A script that tests the roamers' state sets them off again; their first release is elsewhere.
    const rereleases = /VAR_ROAMER_\w+_STATUS/.test(f.text);
    for (const [version, number] of VERSIONS) {
      const found = new Set();
      walkScript(f.lines, f.entries, number, (line, vars) => {
        const roam = /^CreateRoamer\s+(\d+)/.exec(line);
        if (roam && roamerOf.has(Number(roam[1])) && !rereleases) {
          const r = roamerOf.get(Number(roam[1]));
          found.add(JSON.stringify([r.species, r.level, 'roamer', true]));
          return;
        }
        // The Egg of Elm's aide has a command of its own.
        if (/^GiveTogepiEgg\b/.test(line)) { found.add(JSON.stringify(['SPECIES_TOGEPI', '', 'egg', false])); return; }
        const m = /^(WildBattle|GiveMon|GiveEgg)\s+(\w+)\s*,\s*(\w+)/.exec(line);
        if (!m) return;
        const kind = KINDS[m[1]];
        const species = speciesOf(vars.get(m[2]) ?? m[2]);
        const levelText = vars.get(m[3]) ?? m[3];
        const level = kind === 'egg' ? '' : /^\d+$/.test(levelText) ? levelText : null;
        if (!species || level === null) return;
        // A battle behind an item check happens only in a version whose scripts hand the item over.
        const needs = vars.has('__item') ? itemOf(vars.get('__item')) : null;
        if (kind === 'battle' && needs !== null && !given[version].has(needs)) return;
        if (kind === 'battle' && hiddenIn(version, species)) return;
        found.add(JSON.stringify([species, level, kind, false]));
      });
      for (const x of found) {
        const [species, level, kind, roamer] = JSON.parse(x);
        for (const sec of secs) rows.push({ version, species, level, kind, map: f.name, location_id: sec ? sections.get(sec) : '', place: sec });
      }
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------------
// Diamond/Pearl: compiled scripts.

function diamond(repo) {
  const speciesName = new Map();
  for (const [c, n] of speciesNumbers(repo, 'include/constants/species.h')) if (!speciesName.has(n)) speciesName.set(n, c);
  const sections = new Map();
  for (const m of repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)) sections.set(m[1], Number(m[2]));
  const sectionsOfScript = new Map();
  for (const line of repo.read('arm9/src/map_header.c').split('\n')) {
    const m = /NARC_scr_seq_release_(narc_\d+)_bin,[^}]*?(MAPSEC_\w+)/.exec(line);
    if (!m || /MAP_EVERYWHERE|MAP_NOTHING/.test(line)) continue;
    if (!sectionsOfScript.has(m[1])) sectionsOfScript.set(m[1], new Set());
    sectionsOfScript.get(m[1]).add(m[2]);
  }
  const COMMANDS = { 0x0124: 'battle', 0x02bd: 'battle', 0x0096: 'gift', 0x0097: 'egg' };
  const rows = [];
  for (const file of repo.list('files/fielddata/script/scr_seq_release').filter((f) => f.endsWith('.bin'))) {
    const name = path.basename(file, '.bin');
    const secs = sectionsOfScript.get(name);
    // Only the scripts of a map (the shared scripts and the Underground's hold no one-off encounter).
    if (!secs || secs.has('MAPSEC_MYSTERY_ZONE')) continue;
    const buf = repo.readBuffer(file);
    const seen = new Set();
    for (let i = 0; i + 6 <= buf.length; i++) {
      const kind = COMMANDS[buf.readUInt16LE(i)];
      if (!kind) continue;
      const num = buf.readUInt16LE(i + 2);
      const level = buf.readUInt16LE(i + 4);
      if (!speciesName.has(num) || num === 0 || (kind !== 'egg' && (level < 1 || level > 100))) continue;
      // GiveMon: species, level, held item (a plain value), result variable; GiveEgg: species, giver's text number.
      if (kind === 'gift' && (i + 10 > buf.length || buf.readUInt16LE(i + 6) >= 0x4000 || buf.readUInt16LE(i + 8) < 0x4000)) continue;
      if (kind === 'egg' && level > 32) continue;
      const key = `${kind}:${num}:${kind === 'egg' ? '' : level}`;
      if (seen.has(key)) continue;
      seen.add(key);
      for (const s of secs) {
        for (const version of ['diamond', 'pearl']) {
          rows.push({ version, species: speciesName.get(num), level: kind === 'egg' ? '' : level, kind, map: name, location_id: sections.get(s), place: s });
        }
      }
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------------
// Black: the decompilation's data archives.

function black(root) {
  const { execFileSync } = require('child_process');
  const readArchive = (name) => {
    const file = path.join(root, 'files', name);
    if (fs.existsSync(file)) return fs.readFileSync(file);
    return execFileSync('git', ['--git-dir', root, 'show', `HEAD:files/${name}`], { maxBuffer: 64 << 20 });
  };
  const { narc, texts } = require('./gen5_black');
  const text = narc(readArchive('a/0/0/2'));
  const placeNames = texts(text[89]);
  const speciesNames = texts(text[70]);
  const headers = narc(readArchive('a/0/1/2'))[0];
  const scripts = narc(readArchive('a/0/5/7'));
  const rows = [];
  const seen = new Set();
  for (let z = 0; z < headers.length / 48; z++) {
    const h = headers.subarray(z * 48, z * 48 + 48);
    const buf = scripts[h.readUInt16LE(6)];
    if (!buf) continue;
    for (let o = 0; o + 6 <= buf.length; o++) {
      if (buf.readUInt16LE(o) !== 0x0178) continue;
      const num = buf.readUInt16LE(o + 2);
      const level = buf.readUInt16LE(o + 4);
      if (num < 1 || num > 649 || level < 1 || level > 100) continue;
      const place = placeNames[h[26]];
      const key = `${num}:${level}:${place}`;
      if (seen.has(key)) continue;
      seen.add(key);
      const species = speciesNames[num].replace('♀', '-f').replace('♂', '-m').toLowerCase().replace(/[^a-z0-9-]+/g, '-');
      // White runs the same zone scripts; the dragon of N's Castle and Dragonspiral Tower is the version's own.
      const versions = species === 'reshiram' ? ['black'] : species === 'zekrom' ? ['white'] : ['black', 'white'];
      for (const version of versions) rows.push({ version, species, national: num, level, kind: 'battle', map: `zone ${z}`, location_id: '', place });
    }
  }
  return rows;
}

// Rows of every version of the family, those equal in each version merged into one line.
function merge(rows, family, national) {
  const versions = FAMILY_VERSIONS[family];
  const byKey = new Map();
  for (const r of rows) {
    const species = r.species.startsWith('SPECIES_') ? speciesIdentifier(r.species) : r.species;
    const number = r.national ?? national.get(r.species.replace(/^SPECIES_/, ''));
    if (!number) throw new Error(`no national number for ${r.species}`);
    const key = [species, r.level, r.kind, r.map, r.location_id, r.place].join('|');
    if (!byKey.has(key)) byKey.set(key, { ...r, species, national: number, versions: new Set() });
    byKey.get(key).versions.add(r.version);
  }
  return [...byKey.values()].map((r) => ({ ...r, versions: versions.filter((v) => r.versions.has(v)).join(' ') }));
}

function main() {
  const [root, family] = process.argv.slice(2);
  if (!FAMILY_VERSIONS[family]) throw new Error('usage: script_encounters.js <checkout> <rs|e|frlg|dp|pt|hgss|black>');
  let rows;
  let national = new Map();
  if (family === 'black') rows = black(root);
  else {
    const repo = new Repo(root);
    national = nationalNumbers(repo);
    if (['rs', 'e', 'frlg'].includes(family)) rows = gen3(repo, family);
    else if (family === 'pt') rows = platinum(repo);
    else if (family === 'hgss') rows = heartGold(repo);
    else rows = diamond(repo);
  }
  const header = ['versions', 'species', 'national', 'level', 'kind', 'map', 'location_id', 'place'];
  console.log(header.join(','));
  for (const r of merge(rows, family, national)) console.log(header.map((h) => csvField(r[h])).join(','));
}

main();
