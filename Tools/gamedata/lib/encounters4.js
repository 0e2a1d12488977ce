'use strict';
// Generation IV encounter rows of the fact table gen4_special_encounters: the daily Pokémon of the Great Marsh and
// the Trophy Garden, honey trees, and HeartGold/SoulSilver's Safari Zone and Bug-Catching Contest.
const { expandVersions } = require('./world');

// `existing` are the version's encounter rows from the data set; a daily Pokémon takes the levels of the grass
// slots it replaces there. The Pokémon of one daily list replace each other in the same slots, so they share one
// slot number (the first slot they take over); every other row gets the next slot number of its place, area and
// method.
function gen4SpecialEncounters(ctx, existing) {
  const rows = [];
  const nextSlot = new Map();
  for (const f of ctx.factOrEmpty('gen4_special_encounters')) {
    const where = `gen4_special_encounters ${f.location} ${f.method} ${f.species}`;
    if (!Number.isInteger(f.species) || f.species < 1 || f.species > 493) throw new Error(`${where}: bad species`);
    if (!Number.isInteger(f.slot_chance) || f.slot_chance < 0 || f.slot_chance > 100) throw new Error(`${where}: bad chance`);
    for (const version of expandVersions(f.versions)) {
      const locationId = ctx.placeId(version, f.location);
      if (locationId === null) throw new Error(`${where}: no place in ${version}`);
      let lo = f.level_min;
      let hi = f.level_max;
      if (lo === null || lo === undefined || lo === '') {
        const slots = String(f.slots || '').split(/\s+/).filter(Boolean).map(Number);
        const replaced = existing.filter((e) => e.version === version && e.location_id === locationId && e.method === 'grass'
          && slots.includes(e.slot));
        if (replaced.length === 0) throw new Error(`${where}: no grass slots ${f.slots} to take levels from in ${version}`);
        lo = Math.min(...replaced.map((e) => e.level_min));
        hi = Math.max(...replaced.map((e) => e.level_max));
      }
      if (!(Number.isInteger(lo) && Number.isInteger(hi) && lo >= 1 && lo <= hi && hi <= 100)) throw new Error(`${where}: bad levels`);
      const area = f.area || null;
      const key = `${version}|${locationId}|${area}|${f.method}`;
      const replaced = String(f.slots || '').split(/\s+/).filter(Boolean).map(Number);
      let slot = replaced[0];
      if (slot === undefined) {
        slot = (nextSlot.get(key) || 0) + 1;
        nextSlot.set(key, slot);
      }
      rows.push({
        version, species_key: f.species, form_key: 'base', location_id: locationId, area, method: f.method,
        level_min: lo, level_max: hi, slot, slot_chance: f.slot_chance, time_of_day: f.time || null,
      });
    }
  }
  return rows;
}

module.exports = { gen4SpecialEncounters };
