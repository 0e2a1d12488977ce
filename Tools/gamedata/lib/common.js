'use strict';
// Fixed vocabularies shared by the table builders.

// GameVersion raw values with their veekun version and version-group numbers.
const VERSIONS = [
  { version: 'ruby', generation: 3, variant: 'rubySapphire', vid: 7, vg: 5 },
  { version: 'sapphire', generation: 3, variant: 'rubySapphire', vid: 8, vg: 5 },
  { version: 'emerald', generation: 3, variant: 'emerald', vid: 9, vg: 6 },
  { version: 'fireRed', generation: 3, variant: 'fireRedLeafGreen', vid: 10, vg: 7 },
  { version: 'leafGreen', generation: 3, variant: 'fireRedLeafGreen', vid: 11, vg: 7 },
  { version: 'red', generation: 1, vid: 1, vg: 1 },
  { version: 'blue', generation: 1, vid: 2, vg: 1 },
  { version: 'yellow', generation: 1, vid: 3, vg: 2 },
  { version: 'gold', generation: 2, vid: 4, vg: 3 },
  { version: 'silver', generation: 2, vid: 5, vg: 3 },
  { version: 'crystal', generation: 2, vid: 6, vg: 4 },
  { version: 'diamond', generation: 4, vid: 12, vg: 8, dexKind: 'sinnoh' },
  { version: 'pearl', generation: 4, vid: 13, vg: 8, dexKind: 'sinnoh' },
  { version: 'platinum', generation: 4, vid: 14, vg: 9, dexKind: 'sinnoh_extended' },
  { version: 'heartGold', generation: 4, vid: 15, vg: 10, dexKind: 'johto_updated' },
  { version: 'soulSilver', generation: 4, vid: 16, vg: 10, dexKind: 'johto_updated' },
  { version: 'black', generation: 5, vid: 17, vg: 11, dexKind: 'unova' },
  { version: 'white', generation: 5, vid: 18, vg: 11, dexKind: 'unova' },
  { version: 'black2', generation: 5, vid: 21, vg: 14, dexKind: 'unova_updated' },
  { version: 'white2', generation: 5, vid: 22, vg: 14, dexKind: 'unova_updated' },
];

// Generation III families with their veekun version group and versions.
const VARIANTS = [
  { variant: 'rubySapphire', vg: 5, vids: [7, 8], regionalDex: 4 },
  { variant: 'emerald', vg: 6, vids: [9], regionalDex: 4 },
  { variant: 'fireRedLeafGreen', vg: 7, vids: [10, 11], regionalDex: 2 },
];

// Veekun pokedex id of each Generation IV/V regional Pokédex kind.
const DEX_KINDS = { sinnoh: 5, sinnoh_extended: 6, johto_updated: 7, unova: 8, unova_updated: 9 };

// Veekun type id -> MoveType raw value.
const TYPE_NAMES = {
  1: 'normal', 2: 'fighting', 3: 'flying', 4: 'poison', 5: 'ground', 6: 'rock', 7: 'bug', 8: 'ghost',
  9: 'steel', 10: 'fire', 11: 'water', 12: 'grass', 13: 'electric', 14: 'psychic', 15: 'ice',
  16: 'dragon', 17: 'dark', 10001: 'mystery',
};

// MoveType raw value -> Generation III type number (mystery at 9, the nine types after steel shifted up).
const GEN3_TYPE_NUMBER = {
  normal: 0, fighting: 1, flying: 2, poison: 3, ground: 4, rock: 5, bug: 6, ghost: 7, steel: 8,
  mystery: 9, fire: 10, water: 11, grass: 12, electric: 13, psychic: 14, ice: 15, dragon: 16, dark: 17,
};

// The 17 real types in MoveType declaration order.
const REAL_TYPES = ['normal', 'fighting', 'flying', 'poison', 'ground', 'rock', 'bug', 'ghost', 'steel',
  'fire', 'water', 'grass', 'electric', 'psychic', 'ice', 'dragon', 'dark'];

// Showdown type name ("???" for the typeless Curse) -> MoveType raw value.
function showdownType(name) {
  return name === '???' ? 'mystery' : name.toLowerCase();
}

// Veekun growth_rate id -> Generation III growth index (0 medium fast, 1 erratic, 2 fluctuating,
// 3 medium slow, 4 fast, 5 slow).
const GROWTH = { 1: 5, 2: 0, 3: 4, 4: 3, 5: 1, 6: 2 };

// Veekun pokemon_colors id -> Generation III body colour.
const BODY_COLOR = { 8: 0, 2: 1, 10: 2, 5: 3, 1: 4, 3: 5, 7: 6, 4: 7, 9: 8, 6: 9 };

// Veekun move_targets id -> Generation III target code.
const TARGET = {
  1: 1, 2: 0, 3: 0, 4: 16, 5: 2, 6: 64, 7: 16, 8: 4, 9: 32, 10: 0, 11: 8, 12: 16, 13: 16, 14: 32,
};

// Veekun move_flags id -> Generation III move flag bit.
const FLAG_BITS = { 1: 0x01, 4: 0x02, 5: 0x04, 6: 0x08, 7: 0x10 };

// Veekun contest_type id -> contest category index and name; the same ids name the berry flavours.
const CONTEST_CATEGORY = { 1: 'cool', 2: 'beauty', 3: 'cute', 4: 'smart', 5: 'tough' };
const FLAVORS = { 1: 'spicy', 2: 'dry', 3: 'sweet', 4: 'bitter', 5: 'sour' };

// Veekun egg_groups id -> name (ids 1-15 are the Generation III numbers).
const EGG_GROUP_NAMES = {
  1: 'MONSTER', 2: 'WATER_1', 3: 'BUG', 4: 'FLYING', 5: 'FIELD', 6: 'FAIRY', 7: 'GRASS',
  8: 'HUMAN_LIKE', 9: 'WATER_3', 10: 'MINERAL', 11: 'AMORPHOUS', 12: 'WATER_2', 13: 'DITTO',
  14: 'DRAGON', 15: 'UNDISCOVERED',
};

// Gender byte from veekun's gender_rate (eighths female, -1 genderless).
function genderByte(rate) {
  if (rate === -1) return 255;
  if (rate === 0) return 0;
  if (rate === 8) return 254;
  return Math.floor((rate * 255) / 8);
}

// Position of a GameVersion raw value in VERSIONS: the order rows of several versions are written in.
function versionOrder(version) {
  return VERSIONS.findIndex((v) => v.version === version);
}

// Joins a game text's lines: soft-hyphen breaks close up, other breaks become spaces.
function gameText(text) {
  if (text === null || text === undefined) return null;
  return String(text)
    .replace(/\u00ad\s*\n/g, '')
    .replace(/\u00ad/g, '')
    .replace(/-\n/g, '-')
    .replace(/[\n\f\r]+/g, ' ')
    .replace(/ {2,}/g, ' ')
    .trim();
}

module.exports = {
  VERSIONS, VARIANTS, DEX_KINDS, TYPE_NAMES, GEN3_TYPE_NUMBER, REAL_TYPES, showdownType, GROWTH,
  BODY_COLOR, TARGET, FLAG_BITS, CONTEST_CATEGORY, FLAVORS, EGG_GROUP_NAMES, genderByte, gameText, versionOrder,
};
