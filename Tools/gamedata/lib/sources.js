'use strict';
// Access to the installed data packages and to the project's fact tables.
const fs = require('fs');
const path = require('path');
const { readTable, readTableText } = require('./csv');

class Sources {
  constructor(modulesDir, factsDir) {
    this.modulesDir = modulesDir;
    this.factsDir = factsDir;
    this.csvDir = path.join(modulesDir, 'pokedex', 'data', 'csv');
    this.cache = new Map();
    this.factCache = new Map();
    this.dexCache = new Map();
  }

  // A veekun CSV table as a list of row objects (cached).
  csv(name, textColumns = []) {
    if (!this.cache.has(name)) {
      this.cache.set(name, readTable(path.join(this.csvDir, `${name}.csv`), textColumns));
    }
    return this.cache.get(name);
  }

  // @pkmn/dex view of one generation.
  dex(gen) {
    if (!this.dexCache.has(gen)) {
      const { Dex } = require(path.join(this.modulesDir, '@pkmn', 'dex'));
      this.dexCache.set(gen, Dex.forGen(gen));
    }
    return this.dexCache.get(gen);
  }

  // A fact table of the project: CSV whose leading '#' lines say where its facts were checked (cached).
  fact(name) {
    if (!this.factCache.has(name)) {
      const file = path.join(this.factsDir, `${name}.csv`);
      const text = fs.readFileSync(file, 'utf8').split('\n').filter((l) => !l.startsWith('#')).join('\n');
      this.factCache.set(name, readTableText(text));
    }
    return this.factCache.get(name);
  }

  // English names keyed by id from a veekun *_names table.
  englishNames(table, idColumn, langColumn = 'local_language_id') {
    const map = new Map();
    for (const r of this.csv(table, ['name'])) {
      if (r[langColumn] === 9) map.set(r[idColumn], r.name);
    }
    return map;
  }
}

module.exports = { Sources };
