#!/usr/bin/env node
'use strict';
// Re-extracts the Pokémon Black fact tables from a fetched copy of the public Black decompilation
// (github pokemodding/pokeblack, whose files/ folder holds the cartridge's data archives):
//
//   node extract/gen5_black.js <git dir or checkout of pokeblack> <facts folder>
//
// Writes gen5_trainers_black.csv and gen5_trainers_white.csv (every trainer with a party; the two versions
// share one table), gen5_item_prices.csv (every item's price) and item_finds_gen5_black.csv (item balls and
// hidden items placed in the overworld). Never run by the
// build or CI: the CSVs are committed and this script is how a fact is checked again.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const SOURCE = 'pokeblack';

// One archive of the data folder, from a checkout or straight from a bare git directory.
function readArchive(root, name) {
  const file = path.join(root, 'files', name);
  if (fs.existsSync(file)) return fs.readFileSync(file);
  return execFileSync('git', ['--git-dir', root, 'show', `HEAD:files/${name}`], { maxBuffer: 64 << 20 });
}

// The member files of a NARC archive.
function narc(buf) {
  let p = buf.readUInt16LE(12);
  const tag = (at, want) => { if (buf.toString('latin1', at, at + 4) !== want) throw new Error(`archive: no ${want}`); };
  tag(p, 'BTAF');
  const count = buf.readUInt16LE(p + 8);
  const spans = [];
  for (let i = 0; i < count; i++) spans.push([buf.readUInt32LE(p + 12 + i * 8), buf.readUInt32LE(p + 16 + i * 8)]);
  p += buf.readUInt32LE(p + 4);
  tag(p, 'BTNF');
  p += buf.readUInt32LE(p + 4);
  tag(p, 'GMIF');
  const base = p + 8;
  return spans.map(([s, e]) => buf.subarray(base + s, base + e));
}

// Symbols of the games' text that stand for words.
const GLYPHS = { '\u2486\u2487': 'Pokémon', '\u246d': '♂', '\u246e': '♀' };

// The strings of one text file: each entry is XOR-coded with a key that turns three bits per character,
// starting from the end; an entry that opens with 0xF100 packs its characters in 9 bits.
function texts(buf) {
  const count = buf.readUInt16LE(2);
  const section = buf.readUInt32LE(12);
  const out = [];
  for (let i = 0; i < count; i++) {
    const at = section + 4 + i * 8;
    const start = section + buf.readUInt32LE(at);
    const length = buf.readUInt16LE(at + 4);
    const codes = [];
    for (let j = 0; j < length; j++) codes.push(buf.readUInt16LE(start + 2 * j));
    let key = codes[length - 1] ^ 0xffff;
    for (let j = length - 1; j >= 0; j--) {
      codes[j] ^= key;
      key = ((key >> 3) | (key << 13)) & 0xffff;
    }
    let chars = codes;
    if (codes[0] === 0xf100) {
      chars = [];
      let acc = 0;
      let bits = 0;
      for (const c of codes.slice(1)) {
        acc |= c << bits;
        bits += 16;
        while (bits >= 9) {
          chars.push(acc & 0x1ff);
          acc >>>= 9;
          bits -= 9;
        }
      }
    }
    let s = '';
    for (const c of chars) {
      if (c === 0xffff || c === 0x1ff) break;
      s += String.fromCharCode(c);
    }
    for (const [from, to] of Object.entries(GLYPHS)) s = s.split(from).join(to);
    out.push(s);
  }
  return out;
}

// "Poké Ball" -> "POKE_BALL", "Pokémon Ranger ♀" -> "POKEMON_RANGER_FEMALE".
function constant(text) {
  return text.replace(/♂/g, ' male').replace(/♀/g, ' female').normalize('NFD').replace(/[\u0300-\u036f]/g, '')
    .replace(/['’.]/g, '').replace(/[^A-Za-z0-9]+/g, '_').replace(/^_+|_+$/g, '').toUpperCase();
}

function csvField(v) {
  const s = v === null || v === undefined ? '' : String(v);
  return /[",\n]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s;
}

function writeCsv(file, comment, header, rows) {
  const lines = [`# ${comment}`, header.join(','), ...rows.map((r) => header.map((h) => csvField(r[h])).join(','))];
  fs.writeFileSync(file, `${lines.join('\n')}\n`);
  console.log(`wrote ${rows.length} rows to ${file}`);
}

function main() {
  const [root, factsDir] = process.argv.slice(2);
  if (!root || !factsDir) throw new Error('usage: gen5_black.js <pokeblack git dir or checkout> <facts folder>');
  const text = narc(readArchive(root, 'a/0/0/2'));
  const itemNames = texts(text[54]);
  const placeNames = texts(text[89]);
  const trainerNames = texts(text[190]);
  const classNames = texts(text[191]);
  const speciesNames = texts(text[70]);
  const moveNames = texts(text[203]);

  // Zones: 48-byte headers; the script file at 6, the overworld entity file at 22, the place name at 26.
  const headers = narc(readArchive(root, 'a/0/1/2'))[0];
  const zones = [];
  for (let z = 0; z < headers.length / 48; z++) {
    const h = headers.subarray(z * 48, z * 48 + 48);
    zones.push({ zone: z, script: h.readUInt16LE(6), entities: h.readUInt16LE(22), place: h[26] });
  }
  const entities = narc(readArchive(root, 'a/1/2/5'));
  const scripts = narc(readArchive(root, 'a/0/5/7'));

  // Overworld entities of a zone: furniture (20 bytes: script at 0) and people (36 bytes: sprite at 2,
  // script at 10). Trainers are people whose script is 3000 + trainer ID, item balls people whose script
  // is 7000 + ball number, hidden items furniture whose script is 8000 + hidden number.
  const eachEntity = (fn) => {
    for (const z of zones) {
      const f = entities[z.entities];
      if (!f || f.length < 8) continue;
      const furniture = f[4];
      const people = f[5];
      for (let k = 0; k < furniture; k++) fn(z, 'furniture', f.readUInt16LE(8 + k * 20));
      for (let k = 0; k < people; k++) fn(z, 'person', f.readUInt16LE(8 + furniture * 20 + k * 36 + 10));
    }
  };
  // The battle command (0x0085: trainer, second trainer, flags) in a zone's own scripts.
  const battlesIn = (buf) => {
    const ids = [];
    for (let o = 0; o + 8 <= buf.length; o++) {
      if (buf.readUInt16LE(o) !== 0x85) continue;
      const a = buf.readUInt16LE(o + 2);
      const b = buf.readUInt16LE(o + 4);
      const flags = buf.readUInt16LE(o + 6);
      if (a >= 1 && a < trainerNames.length && b < trainerNames.length && flags < 16) ids.push(a, b);
    }
    return ids.filter(Boolean);
  };

  // Trainers.
  const trdata = narc(readArchive(root, 'a/0/9/2'));
  const trpoke = narc(readArchive(root, 'a/0/9/3'));
  const placesOf = new Map();
  const addPlace = (id, z) => {
    if (!placesOf.has(id)) placesOf.set(id, []);
    const name = placeNames[z.place];
    if (!placesOf.get(id).includes(name)) placesOf.get(id).push(name);
  };
  eachEntity((z, kind, script) => { if (kind === 'person' && script >= 3000 && script < 4000) addPlace(script - 3000, z); });
  // Trainers met only through a zone's scripts (leaders, rivals, scripted battles), where no person names them.
  const scripted = new Map();
  for (const z of zones) {
    const buf = scripts[z.script];
    if (!buf) continue;
    for (const id of battlesIn(buf)) {
      if (!scripted.has(id)) scripted.set(id, []);
      const name = placeNames[z.place];
      if (!scripted.get(id).includes(name)) scripted.get(id).push(name);
    }
  }
  // Trainers whose battle some script file starts by number (the zones' own and the shared ones).
  const commanded = new Set();
  for (const buf of scripts) if (buf) for (const id of battlesIn(buf)) commanded.add(id);
  // Black and White ship one trainer table (the Black table holds Iris's White-only leader battle, record 132,
  // with the same party as Drayden's, 133). A battle belongs to a version unless it is met only in the other
  // one: Opelucid's leader (Drayden in Black, Iris in White; Bulbapedia, Opelucid Gym), the residents of Black
  // City (Black only; the thirty residents 461-490 battle there and nowhere else, as smogon.com's Black City /
  // White Forest mechanics guide tabulates them), and the trainers whose battle the scripts of Black City's
  // zone (528, 615) or White Forest's zone (529, 530) start (Black City is Black's, White Forest White's).
  const range = (a, b) => Array.from({ length: b - a + 1 }, (_, i) => a + i);
  const ONLY = {
    black: new Set([133, 528, 615, ...range(461, 490)]),
    white: new Set([132, 529, 530]),
  };
  // Places the zone data cannot give: the residents walk Black City; Shaye's battle is White Forest's (a
  // byte pattern in Castelia's scripts looks like a second battle of hers).
  const PLACE = new Map([...range(461, 490).map((id) => [id, 'Black City']), [529, 'White Forest']]);
  const speciesKey = (n) => constant(speciesNames[n].replace('♂', ' m').replace('♀', ' f')).toLowerCase();
  const trainersOf = (version, source) => {
    const other = version === 'black' ? ONLY.white : ONLY.black;
    const rows = [];
    for (let id = 1; id < trdata.length; id++) {
      const t = trdata[id];
      const format = t[0];
      const count = t[3];
      if (count === 0 || other.has(id)) continue;
      const size = 8 + (format & 2 ? 2 : 0) + (format & 1 ? 8 : 0);
      const party = [];
      for (let m = 0; m < count; m++) {
        const p = trpoke[id].subarray(m * size, m * size + size);
        let token = `${speciesKey(p.readUInt16LE(4))}@${p[2]}`;
        let at = 8;
        if (format & 2) {
          const item = p.readUInt16LE(at);
          if (item) token += `#${constant(itemNames[item]).toLowerCase()}`;
          at += 2;
        }
        if (format & 1) {
          for (let k = 0; k < 4; k++) {
            const move = p.readUInt16LE(at + 2 * k);
            if (move) token += `/${constant(moveNames[move]).toLowerCase()}`;
          }
        }
        party.push(token);
      }
      const places = PLACE.has(id) ? [PLACE.get(id)] : placesOf.get(id) || scripted.get(id) || [];
      rows.push({
        versions: version, id, class: constant(classNames[t[1]].replace(/^Leader$/, 'Gym Leader').replace('Pokémon', 'PKMN')), name: trainerNames[id],
        location: places.length === 1 ? places[0] : '', double: t[2] === 1 ? 1 : 0, party: party.join(' '),
        started_by: placesOf.has(id) ? 'person' : commanded.has(id) ? 'script' : '', source,
      });
    }
    return rows;
  };
  const columns = ['versions', 'id', 'class', 'name', 'location', 'double', 'party', 'started_by', 'source'];
  const described = 'id = the game\'s trainer number; class = the game\'s class '
    + 'name as a key (Pokémon written PKMN); location = the place of the zone whose overworld person (script 3000 + id) or, failing that, whose '
    + 'scripts start the battle; empty where neither names one place (scripted battles met in several places); '
    + 'double = a double battle; party = species@level, #held item and /moves where the record carries them; '
    + 'started_by = person (an overworld person\'s script 3000 + id starts the battle) or script (a battle command of a script '
    + 'file names the trainer), empty where neither does: the named records of that kind are started from tables the scripts '
    + 'pass on (the stadiums, Royal Unova, the Battle Subway, Black City), the unnamed ones (a lone level 10 Patrat) are '
    + 'placeholders no script battles, which the generator leaves out; source = where the row comes from.';
  writeCsv(path.join(factsDir, 'gen5_trainers_black.csv'),
    'Pokémon Black trainers, extracted by extract/gen5_black.js from the Black decompilation (github pokemodding/pokeblack, '
    + `files/a/0/9/2 trainer records, a/0/9/3 parties, a/0/0/2 names), without the battles met only in White. ${described} `
    + 'The black rows of gym_rosters.csv name their battles by these trainer numbers.',
    columns, trainersOf('black', SOURCE));
  writeCsv(path.join(factsDir, 'gen5_trainers_white.csv'),
    'Pokémon White trainers, inferred from the Black decompilation (github pokemodding/pokeblack, files/a/0/9/2 and a/0/9/3): '
    + 'no White decompilation is public, but the Black table also holds White\'s own battle (record 132, Iris leading the Opelucid Gym), '
    + 'so Black and White ship one shared table. These rows are that table without the battles met only in Black (Drayden\'s gym '
    + 'battle, 133; the trainers of Black City) and with Iris\'s. Checked: the five White parties two public sources each give '
    + 'equal records 11, 21, 25, 23 and 86 in species, levels and moves (Chili: pkmn.eu and pastebin.com/pCeiMicE; Lenora: the Nuzlocke '
    + 'wiki and pastebin.com/ZjT2WLpM; Skyla: pokemon.wikia.com and pastebin.com/vj0sb7DJ; Elesa: pokemonelite2000.com and '
    + 'pastebin.com/BfGf729G; School Kid Carter: Bulbapedia and thonky.com). '
    + `${described} The white rows of gym_rosters.csv name their battles by these trainer numbers.`,
    columns, trainersOf('white', `${SOURCE} shared table`));

  // Prices: the item records (36 bytes) keep the price in tens.
  const items = narc(readArchive(root, 'a/0/2/4'));
  const prices = [];
  items.forEach((rec, id) => {
    if (id === 0 || rec.length < 2 || !itemNames[id] || itemNames[id] === '???') return;
    prices.push({ item_id: id, constant: constant(itemNames[id]), price: rec.readUInt16LE(0) * 10, source: SOURCE });
  });
  writeCsv(path.join(factsDir, 'gen5_item_prices.csv'),
    'Generation V item prices as the Black cartridge has them: extracted by extract/gen5_black.js from the Black decompilation '
    + '(github pokemodding/pokeblack, files/a/0/2/4, the price field in tens). item_id = the Generation V item number; '
    + 'constant = the item\'s name as a key. Black 2/White 2 items that Black lacks keep the data set\'s price.',
    ['item_id', 'constant', 'price', 'source'], prices);

  // Items of the numbering Black never files. Generation V keeps Generation IV's key items (428-536) in its
  // numbering; the ones Black uses there carry a use in the field (byte 10) and their own value at byte 15,
  // the others no field use and 100 at byte 15.
  const unused = [];
  items.forEach((rec, id) => {
    if (id < 428 || id > 536 || rec.length < 16 || !itemNames[id]) return;
    if (rec[10] === 0 && rec[15] === 100) unused.push({ versions: 'bw', item_id: id, constant: constant(itemNames[id]), source: `${SOURCE} a/0/2/4` });
  });
  writeCsv(path.join(factsDir, 'gen5_items_unused.csv'),
    'Items of the Generation V numbering that Black and White never file: extracted by extract/gen5_black.js from the Black '
    + 'decompilation (github pokemodding/pokeblack, files/a/0/2/4). Generation V keeps the Generation IV key items (428-536) '
    + 'in its numbering; in Black\'s item records the ones the game uses there (Pal Pad, Town Map, Super Rod, Bicycle, '
    + 'Vs. Recorder, Gracidea, Dowsing Machine, Lock Capsule) carry a use in the field (byte 10) or their own value at byte 15, '
    + 'the others no field use and 100 at byte 15; those are listed here. White shares the item table (its own is not '
    + 'public; the two versions share their trainer table too). Black 2/White 2 have no public item table, so no rows. '
    + 'item_id = the Generation V item number; constant = the item\'s name as a key.',
    ['versions', 'item_id', 'constant', 'source'], unused);

  // Item finds: item balls (script file 864) and hidden items (script file 865) set the item in 0x800C /
  // 0x8000 (at byte 6 of the script) and the count in the next variable (at byte 12).
  const scriptAt = (buf, i) => buf.readInt32LE(i * 4) + i * 4 + 4;
  const finds = [];
  const find = (z, table, index, method) => {
    // White Forest's zones come with the shared map data; Black never enters them.
    if (placeNames[z.place] === 'White Forest') return;
    const buf = scripts[table];
    const at = scriptAt(buf, index);
    const item = buf.readUInt16LE(at + 6);
    const quantity = buf.readUInt16LE(at + 12);
    if (!item || !itemNames[item]) return;
    finds.push({
      versions: 'black', place: placeNames[z.place], location_name: placeNames[z.place], method, item: constant(itemNames[item]),
      quantity, note: '', source: SOURCE,
    });
  };
  eachEntity((z, kind, script) => {
    if (kind === 'person' && script >= 7000 && script < 8000) find(z, 864, script - 7000, 'item_ball');
    if (kind === 'furniture' && script >= 8000 && script < 9000) find(z, 865, script - 8000, 'hidden');
  });
  writeCsv(path.join(factsDir, 'item_finds_gen5_black.csv'),
    'Pokémon Black item balls and hidden items, extracted by extract/gen5_black.js from the Black decompilation (github '
    + 'pokemodding/pokeblack: overworld entities a/1/2/5, item scripts in a/0/5/7 files 864 and 865, place names a/0/0/2). '
    + 'place = the place name of the zone as the game shows it; method = item_ball or hidden; item = the item\'s name as a key.',
    ['versions', 'place', 'location_name', 'method', 'item', 'quantity', 'note', 'source'], finds);
}

module.exports = { narc, texts };

if (require.main === module) {
  try {
    main();
  } catch (err) {
    console.error(`gen5_black: ${err.message}`);
    process.exit(1);
  }
}
