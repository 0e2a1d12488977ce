#!/usr/bin/env node
'use strict';
// Prints HeartGold/SoulSilver's Headbutt tables (facts/gen4_headbutt.csv) from pret/pokeheartgold:
//
//   node headbutt_hgss.js <pokeheartgold checkout>
//
// files/arc/headbutt.json holds one table per map (in map number order; a map without trees has none): six
// common, six rare and six secret slots, a species naming the HeartGold and the SoulSilver one where they
// differ. Which tree is common, rare or without Pokémon depends on the trainer ID (src/field/headbutt.c); the
// secret trees always use the secret slots. A slot is drawn 50/15/15/10/5/5 % (src/field/encounter_check.c
// EncounterSlot_WildMonSlotRoll_Headbutt). The map's place is its map section (src/data/map_headers.h
// .mapsec; include/constants/maps.h names each map's code). The maps of one section hold the same tables, so
// a row lists them all.
//
// Columns: versions (hgss, or the one version whose slots differ), maps, location_id (the map section's number,
// the saves' met-location number), place (the map section's constant), tree (common, rare, secret), slots (six
// "national@min-max", slot 1 first).
const { Repo, csvField } = require('./repo');

function main() {
  const [root] = process.argv.slice(2);
  if (!root) throw new Error('usage: headbutt_hgss.js <pokeheartgold checkout>');
  const repo = new Repo(root);
  const numbers = new Map();
  for (const m of repo.read('include/constants/species.h').matchAll(/#define\s+(SPECIES_\w+)\s+(\d+)/g)) if (!numbers.has(m[1])) numbers.set(m[1], Number(m[2]));
  const sectionNumbers = new Map();
  for (const m of repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)) sectionNumbers.set(m[1], Number(m[2]));
  const mapOfCode = new Map();
  for (const m of repo.read('include/constants/maps.h').matchAll(/#define\s+(MAP_\w+)\s+(\d+)\s+\/\/\s*MAP_(\w+)/g)) mapOfCode.set(m[3], { name: m[1], number: Number(m[2]) });
  const sectionOfMap = new Map();
  for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const s = /\.mapsec\s*=\s*(MAPSEC_\w+)/.exec(h[2]);
    if (s) sectionOfMap.set(h[1], s[1]);
  }
  const tables = JSON.parse(repo.read('files/arc/headbutt.json')).tables;
  const rows = new Map();
  tables.forEach((t, index) => {
    if (t.Trees.length === 0 && t.SecretTrees.length === 0) return;
    const map = mapOfCode.get(t.Map);
    if (!map || map.number !== index) throw new Error(`table ${index} (${t.Map}) is not its map's`);
    const section = sectionOfMap.get(map.name);
    const trees = [['common', t.CommonMons, t.Trees.length], ['rare', t.RareMons, t.Trees.length], ['secret', t.SecretMons, t.SecretTrees.length]];
    for (const [tree, mons, count] of trees) {
      if (count === 0) continue;
      if (mons.length !== 6) throw new Error(`${t.Map} ${tree}: ${mons.length} slots`);
      for (const [version, key] of [['heartGold', 'gold'], ['soulSilver', 'silver']]) {
        const slots = mons.map((m) => {
          const species = typeof m.species === 'string' ? m.species : m.species[key];
          if (!numbers.has(species)) throw new Error(`${t.Map}: unknown ${species}`);
          return `${numbers.get(species)}@${m.minLevel}-${m.maxLevel}`;
        }).join(';');
        const id = [section, tree, slots].join('|');
        if (!rows.has(id)) rows.set(id, { maps: new Set(), versions: new Set(), location_id: sectionNumbers.get(section), place: section, tree, slots });
        rows.get(id).maps.add(t.Map);
        rows.get(id).versions.add(version);
      }
    }
  });
  const header = ['versions', 'maps', 'location_id', 'place', 'tree', 'slots'];
  console.log(header.join(','));
  for (const r of rows.values()) {
    const out = { ...r, versions: r.versions.size === 2 ? 'hgss' : [...r.versions][0], maps: [...r.maps].join(' ') };
    console.log(header.map((h) => csvField(out[h])).join(','));
  }
}

main();
