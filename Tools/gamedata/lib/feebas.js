'use strict';
// Feebas's fishing tiles (facts/feebas_tiles.csv): encounter rows of their own area, at the tiles' place, by each
// rod. The data set's encounter tables leave them out.
const { expandVersions } = require('./world');

function feebasEncounters(ctx) {
  const rows = [];
  for (const f of ctx.factOrEmpty('feebas_tiles')) {
    for (const version of expandVersions(f.versions)) {
      const locationId = ctx.placeId(version, f.location);
      if (locationId === null) throw new Error(`feebas_tiles: ${f.location} has no number in ${version}`);
      for (const method of String(f.methods).split(/\s+/).filter(Boolean)) {
        rows.push({
          version, species_key: f.national, form_key: 'base', location_id: locationId, method,
          min_level: f.level_min, max_level: f.level_max, rate: 0, slot: 0, slot_chance: 0, area: f.area,
        });
      }
    }
  }
  return rows;
}

// The Generation III internal species of the tiles, per variant, for the wild species seeds.
function feebasSpecies(src, variant) {
  const versions = { rubySapphire: ['ruby', 'sapphire'], emerald: ['emerald'], fireRedLeafGreen: ['fireRed', 'leafGreen'] }[variant] || [];
  const out = [];
  for (const f of src.fact('feebas_tiles'))
    if (expandVersions(f.versions).some((v) => versions.includes(v))) out.push(f.national);
  return out;
}

module.exports = { feebasEncounters, feebasSpecies };
