'use strict';
// Generation IV encounter rows of the fact table gen4_special_encounters: the daily Pokémon of the Great Marsh and
// the Trophy Garden, honey trees, and HeartGold/SoulSilver's Safari Zone and Bug-Catching Contest.
const { expandVersions } = require('./world');

// `existing` are the version's encounter rows from the data set. A daily Pokémon is stored as each grass slot it
// takes over (`slots`), with that slot's levels; its chance is the slot's own, which the data set's row of the slot
// must match. The Pokémon of one daily list replace each other in the same slots. Every other row gets the next
// slot number of its place, area and method.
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
      const area = f.area || null;
      const replaced = String(f.slots || '').split(/\s+/).filter(Boolean).map(Number);
      const push = (slot, lo, hi) => {
        if (!(Number.isInteger(lo) && Number.isInteger(hi) && lo >= 1 && lo <= hi && hi <= 100)) throw new Error(`${where}: bad levels`);
        rows.push({
          version, species_key: f.species, form_key: 'base', location_id: locationId, area, method: f.method,
          level_min: lo, level_max: hi, slot, slot_chance: f.slot_chance, time_of_day: f.time || null,
        });
      };
      if (replaced.length) {
        for (const slot of replaced) {
          const own = existing.filter((e) => e.version === version && e.location_id === locationId && e.method === 'grass'
            && e.slot === slot);
          if (own.length === 0) throw new Error(`${where}: no grass slot ${slot} to take over in ${version}`);
          if (own.some((e) => e.slot_chance !== f.slot_chance)) throw new Error(`${where}: grass slot ${slot} has another chance`);
          push(slot, Math.min(...own.map((e) => e.level_min)), Math.max(...own.map((e) => e.level_max)));
        }
        continue;
      }
      const key = `${version}|${locationId}|${area}|${f.method}`;
      const slot = (nextSlot.get(key) || 0) + 1;
      nextSlot.set(key, slot);
      push(slot, f.level_min, f.level_max);
    }
  }
  return rows;
}

module.exports = { gen4SpecialEncounters };
