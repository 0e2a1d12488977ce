#!/usr/bin/env node
'use strict';
// Prints the in-game trades a family's own scripts offer: the species the player receives, the species the
// trader asks for, and the map (or script file) whose script starts the trade, with the map section it lies in
// where the checkout names one.
//
//   node npc_trades.js <checkout> <rb|y|gs|c|rs|e|frlg|dp|pt|hgss>
//
//   rb, y     pret/pokered, pokeyellow: data/events/trades.asm (give, get) indexed by the TRADE_FOR_* constant a
//             script in scripts/*.asm loads (Route 11's gate loads index 0 with "xor a").
//   gs, c     pret/pokegold, pokecrystal: data/events/npc_trades.asm (requested, offered) indexed by the NPC_TRADE_*
//             constant of a map's "trade" command.
//   rs        pret/pokeruby src/trade.c gIngameTrades (English block), indexed by the value the map script sets in
//             VAR_0x8008 before GetInGameTradeSpeciesInfo.
//   frlg, e   pret/pokefirered src/data/ingame_trades.h, pret/pokeemerald src/data/trade.h, indexed by the
//             INGAME_TRADE_* constant the map script sets in VAR_0x8008; FireRed and LeafGreen split on FIRERED.
//             Emerald needs a checkout (or a folder holding src/data/trade.h, include/constants/trade.h and the
//             data/maps/*/scripts.inc files of the four trades).
//   pt        pret/pokeplatinum res/npc_trades/*.json indexed by include/constants/npc_trades.h, started by the
//             InitNPCTrade command of res/field/scripts/*.s; places from include/data/map_headers.h.
//   dp        pret/pokediamond files/fielddata/pokemon_trade/fld_trade/narc_NNNN.bin (80 bytes: offered species at
//             0, requested species at 76), started by the compiled command 0x0226 (NPCTradeInit, one byte: the
//             trade) of files/fielddata/script/scr_seq_release/*.bin; places from arm9/src/map_header.c.
//   hgss      pret/pokeheartgold files/a/1/1/2 (84-byte records: offered species at 0, requested at 76), started by
//             LoadNPCTrade in files/fielddata/script/scr_seq/*.s; places from src/data/map_headers.h. The loan
//             Pokémon of the same table (GiveLoanMon) are gifts, not trades.
//
// Every trade gives the received Pokémon at the level of the one handed over, so no level is printed.
// Columns: versions, species (received, the data set's identifier), national (its National Pokédex number),
// give_species and give_national (the same for the requested one), map, location (printed empty: the data set's
// place is written by hand into facts/npc_trades.csv).
const path = require('path');
const { Repo, csvField, nationalNumbers } = require('./repo');

const FAMILY_VERSIONS = {
  rb: ['red', 'blue'], y: ['yellow'], gs: ['gold', 'silver'], c: ['crystal'], rs: ['ruby', 'sapphire'], e: ['emerald'],
  frlg: ['fireRed', 'leafGreen'], dp: ['diamond', 'pearl'], pt: ['platinum'], hgss: ['heartGold', 'soulSilver'],
};

// NIDORAN_F / SPECIES_MR_MIME / Farfetch'd -> the data set's identifier (nidoran-f, mr-mime, farfetchd).
function identifier(constant) {
  return String(constant).replace(/^SPECIES_/, '').toLowerCase().replace(/['.]/g, '').replace(/_/g, '-');
}

// Species constants by number, as the checkout numbers them (Generation IV follows the national order).
function speciesByNumber(repo) {
  const out = new Map();
  for (const m of repo.read('include/constants/species.h').matchAll(/#define\s+SPECIES_(\w+)\s+(\d+)/g)) {
    if (!out.has(Number(m[2]))) out.set(Number(m[2]), m[1]);
  }
  if (out.size === 0) {
    repo.read('generated/species.txt').split('\n').map((l) => l.trim()).filter(Boolean)
      .forEach((s, i) => out.set(i, s.replace(/^SPECIES_/, '')));
  }
  return out;
}

// Constants of an enum or of "const" lines, numbered in order.
function numbered(text, pattern) {
  const out = new Map();
  let n = 0;
  for (const m of text.matchAll(pattern)) out.set(m[1], n++);
  return out;
}

function gen1(repo, family) {
  const table = [...repo.read('data/events/trades.asm').matchAll(/^\s*npctrade\s+(\w+)\s*,\s*(\w+)/gm)];
  const ids = numbered(repo.read('constants/script_constants.asm'), /^\s*const\s+(TRADE_FOR_\w+)/gm);
  const rows = [];
  for (const file of repo.list('scripts').filter((f) => f.endsWith('.asm'))) {
    for (const m of repo.read(file).matchAll(/^\s*(?:ld\s+a\s*,\s*(TRADE_FOR_\w+)|xor\s+a\s*;\s*(TRADE_FOR_\w+))/gm)) {
      const [, give, get] = table[ids.get(m[1] || m[2])];
      rows.push({ versions: FAMILY_VERSIONS[family], species: get, give, map: path.basename(file, '.asm') });
    }
  }
  return rows;
}

function gen2(repo, family) {
  const table = [...repo.read('data/events/npc_trades.asm').matchAll(/^\s*npctrade\s+\w+\s*,\s*(\w+)\s*,\s*(\w+)/gm)];
  const ids = numbered(repo.read('constants/npc_trade_constants.asm'), /^\s*const\s+(NPC_TRADE_\w+)/gm);
  const rows = [];
  for (const file of repo.list('maps').filter((f) => f.endsWith('.asm'))) {
    for (const m of repo.read(file).matchAll(/^\s*trade\s+(NPC_TRADE_\w+)/gm)) {
      const [, give, get] = table[ids.get(m[1])];
      rows.push({ versions: FAMILY_VERSIONS[family], species: get, give, map: path.basename(file, '.asm') });
    }
  }
  return rows;
}

// The fields of each in-game trade of a Generation III table, per version: [{ species, requested }].
function gen3Table(repo, family, version) {
  if (family === 'rs') {
    const text = repo.read('src/trade.c');
    const block = /gIngameTrades\[\]\s*=\s*\{\s*#if ENGLISH([\s\S]*?)#elif/.exec(text)[1];
    return [...block.matchAll(/_\("\w*"\)\s*,\s*(SPECIES_\w+)[\s\S]*?(SPECIES_\w+)\s*\}/g)]
      .map((m) => ({ species: m[1], requested: m[2] }));
  }
  const file = family === 'e' ? 'src/data/trade.h' : 'src/data/ingame_trades.h';
  let text = repo.read(file);
  // FireRed and LeafGreen: keep the lines of the version's branch.
  const symbol = version === 'fireRed' ? 'FIRERED' : 'LEAFGREEN';
  const keep = [];
  const stack = []; // per level: [this branch is taken, a branch was taken]
  for (const line of text.split('\n')) {
    const t = line.trim();
    const ifd = /^#(if|elif)\s+defined\((\w+)\)/.exec(t);
    if (ifd && ifd[1] === 'if') { stack.push([ifd[2] === symbol, ifd[2] === symbol]); continue; }
    if (ifd) { const top = stack[stack.length - 1]; top[0] = !top[1] && ifd[2] === symbol; top[1] = top[1] || top[0]; continue; }
    if (/^#else/.test(t)) { const top = stack[stack.length - 1]; top[0] = !top[1]; top[1] = true; continue; }
    if (/^#endif/.test(t)) { stack.pop(); continue; }
    if (stack.every((x) => x[0])) keep.push(line);
  }
  text = keep.join('\n');
  const out = new Map();
  for (const m of text.matchAll(/\[(INGAME_TRADE_\w+)\]\s*=\s*\{([\s\S]*?)\n\s*\}/g)) {
    out.set(m[1], {
      species: /\.species\s*=\s*(SPECIES_\w+)/.exec(m[2])[1], requested: /\.requestedSpecies\s*=\s*(SPECIES_\w+)/.exec(m[2])[1],
    });
  }
  return out;
}

function gen3(repo, family) {
  const ids = new Map();
  try {
    for (const m of repo.read('include/constants/trade.h').matchAll(/#define\s+(INGAME_TRADE_\w+)\s+(\d+)/g)) ids.set(m[1], Number(m[2]));
  } catch (err) { /* Ruby/Sapphire scripts set plain numbers */ }
  const rows = [];
  const scripts = repo.list('data/maps').filter((f) => f.endsWith('/scripts.inc'));
  for (const file of scripts) {
    const text = repo.read(file);
    if (!/GetInGameTradeSpeciesInfo/.test(text)) continue;
    for (const m of text.matchAll(/setvar\s+VAR_0x8008\s*,\s*(\w+)/g)) {
      for (const version of FAMILY_VERSIONS[family]) {
        const table = gen3Table(repo, family, version);
        const trade = table instanceof Map ? table.get(m[1]) : table[/^\d+$/.test(m[1]) ? Number(m[1]) : ids.get(m[1])];
        if (!trade) throw new Error(`${file}: no trade ${m[1]}`);
        rows.push({ versions: [version], species: trade.species, give: trade.requested, map: file.split('/')[2] });
      }
    }
  }
  return rows;
}

function platinum(repo) {
  const ids = numbered(/enum\s+NPCTradeID\s*\{([\s\S]*?)\}/.exec(repo.read('include/constants/npc_trades.h'))[1],
    /(NPC_TRADE_\w+)/g);
  const trades = new Map();
  for (const [name] of ids) {
    if (name === 'MAX_NPC_TRADES') continue;
    const file = `res/npc_trades/${name.replace(/^NPC_TRADE_/, '').toLowerCase()}.json`;
    const json = JSON.parse(repo.read(file));
    trades.set(name, { species: json.species, requested: json.requestedSpecies });
  }
  const rows = [];
  for (const file of repo.list('res/field/scripts').filter((f) => f.endsWith('.s'))) {
    for (const m of repo.read(file).matchAll(/InitNPCTrade\s+(NPC_TRADE_\w+)/g)) {
      const t = trades.get(m[1]);
      rows.push({ versions: ['platinum'], species: t.species, give: t.requested, map: path.basename(file, '.s') });
    }
  }
  return rows;
}

function diamond(repo) {
  const names = speciesByNumber(repo);
  const trades = repo.list('files/fielddata/pokemon_trade/fld_trade').filter((f) => f.endsWith('.bin')).map((f) => {
    const buf = repo.readBuffer(f);
    return { species: names.get(buf.readUInt32LE(0)), requested: names.get(buf.readUInt32LE(76)) };
  });
  const rows = [];
  for (const file of repo.list('files/fielddata/script/scr_seq_release').filter((f) => f.endsWith('.bin'))) {
    const buf = repo.readBuffer(file);
    const seen = new Set();
    // NPCTradeInit (0x0226, the trade's byte), its NPCTradeGetRequestedSpecies (0x0228) a few commands later.
    for (let i = 0; i + 5 <= buf.length; i++) {
      if (buf.readUInt16LE(i) !== 0x0226) continue;
      const trade = buf[i + 2];
      let asks = false;
      for (let j = i + 3; j + 2 <= Math.min(buf.length, i + 20); j += 2) if (buf.readUInt16LE(j) === 0x0228) asks = true;
      if (!asks || !trades[trade] || seen.has(trade)) continue;
      seen.add(trade);
      rows.push({ versions: ['diamond', 'pearl'], species: trades[trade].species, give: trades[trade].requested, map: path.basename(file, '.bin') });
    }
  }
  return rows;
}

function heartGold(repo) {
  const { narc } = require('./gen5_black');
  const names = speciesByNumber(repo);
  const trades = narc(repo.readBuffer('files/a/1/1/2')).map((buf) => ({
    species: names.get(buf.readUInt32LE(0)), requested: names.get(buf.readUInt32LE(76)),
  }));
  const rows = [];
  for (const file of repo.list('files/fielddata/script/scr_seq').filter((f) => f.endsWith('.s'))) {
    const text = repo.read(file);
    if (!/NPCTradeExec/.test(text)) continue;
    for (const m of text.matchAll(/LoadNPCTrade\s+(\d+)/g)) {
      const t = trades[Number(m[1])];
      rows.push({ versions: ['heartGold', 'soulSilver'], species: t.species, give: t.requested, map: path.basename(file, '.s') });
    }
  }
  return rows;
}

function main() {
  const [root, family] = process.argv.slice(2);
  if (!FAMILY_VERSIONS[family]) throw new Error('usage: npc_trades.js <checkout> <rb|y|gs|c|rs|e|frlg|dp|pt|hgss>');
  const repo = new Repo(root);
  let rows;
  if (family === 'rb' || family === 'y') rows = gen1(repo, family);
  else if (family === 'gs' || family === 'c') rows = gen2(repo, family);
  else if (['rs', 'e', 'frlg'].includes(family)) rows = gen3(repo, family);
  else if (family === 'pt') rows = platinum(repo);
  else if (family === 'dp') rows = diamond(repo);
  else rows = heartGold(repo);
  // One line per trade and map; the versions that share it are merged.
  const merged = new Map();
  for (const r of rows) {
    const key = [identifier(r.species), identifier(r.give), r.map].join('|');
    if (!merged.has(key)) merged.set(key, { species: identifier(r.species), give_species: identifier(r.give), map: r.map, versions: new Set() });
    for (const v of r.versions) merged.get(key).versions.add(v);
  }
  // Generation II lists its species in national order in constants/pokemon_constants.asm.
  const national = family === 'gs' || family === 'c'
    ? numbered(repo.read('constants/pokemon_constants.asm').split(/\n\s*const_def/)[1] || '', /^\s*const\s+(\w+)/gm)
    : nationalNumbers(repo);
  if (family === 'gs' || family === 'c') for (const [k, n] of national) national.set(k, n + 1);
  const numberOf = (id) => national.get(id.toUpperCase().replace(/-/g, '_')) ?? '';
  const header = ['versions', 'species', 'national', 'give_species', 'give_national', 'map', 'location'];
  console.log(header.join(','));
  for (const r of merged.values()) {
    const all = FAMILY_VERSIONS[family];
    r.versions = all.every((v) => r.versions.has(v)) ? family : all.filter((v) => r.versions.has(v)).join(' ');
    r.national = numberOf(r.species);
    r.give_national = numberOf(r.give_species);
    console.log(header.map((h) => csvField(r[h])).join(','));
  }
}

main();
