'use strict';
// HeartGold/SoulSilver's Headbutt trees (facts/gen4_headbutt.csv) as encounter rows: the common trees' slots as
// "headbutt", the rare trees' as "headbutt_rare" and the secret trees' as "headbutt_secret".
const { expandVersions } = require('./world');

const METHOD = { common: 'headbutt', rare: 'headbutt_rare', secret: 'headbutt_secret' };
const SLOT_CHANCES = [50, 15, 15, 10, 5, 5];

function gen4HeadbuttEncounters(ctx) {
  const places = new Set(ctx.src.csv('location_game_indices').filter((g) => g.generation_id === 4).map((g) => g.game_index));
  const rows = [];
  for (const f of ctx.factOrEmpty('gen4_headbutt')) {
    const where = `gen4_headbutt ${f.maps} ${f.tree}`;
    const method = METHOD[f.tree];
    if (!method) throw new Error(`${where}: unknown tree`);
    if (!places.has(f.location_id)) throw new Error(`${where}: ${f.location_id} is not a place`);
    const slots = String(f.slots).split(';');
    if (slots.length !== SLOT_CHANCES.length) throw new Error(`${where}: a tree has six slots`);
    for (const version of expandVersions(f.versions)) {
      slots.forEach((text, i) => {
        const m = /^(\d+)@(\d+)-(\d+)$/.exec(text);
        if (!m || Number(m[1]) < 1 || Number(m[1]) > 493 || Number(m[2]) > Number(m[3])) throw new Error(`${where}: bad slot ${text}`);
        rows.push({
          version, species_key: Number(m[1]), form_key: 'base', location_id: f.location_id, area: null, method,
          level_min: Number(m[2]), level_max: Number(m[3]), slot: i + 1, slot_chance: SLOT_CHANCES[i], time_of_day: null,
        });
      });
    }
  }
  return rows;
}

module.exports = { gen4HeadbuttEncounters };
