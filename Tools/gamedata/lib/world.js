'use strict';
// Places, wild encounters, acquisition rows and the access requirements of places, for every version.
const C = require('./common');

const E = () => require('./encyclopedia');

// Version groups of the fact tables: a token is a group name or a GameVersion raw value.
const VERSION_GROUPS = {
  rb: ['red', 'blue'], y: ['yellow'], rby: ['red', 'blue', 'yellow'], gs: ['gold', 'silver'], c: ['crystal'],
  gsc: ['gold', 'silver', 'crystal'], rs: ['ruby', 'sapphire'], e: ['emerald'], rse: ['ruby', 'sapphire', 'emerald'],
  frlg: ['fireRed', 'leafGreen'], dp: ['diamond', 'pearl'], pt: ['platinum'], dppt: ['diamond', 'pearl', 'platinum'],
  hgss: ['heartGold', 'soulSilver'], bw: ['black', 'white'], b2w2: ['black2', 'white2'],
  gen1: ['red', 'blue', 'yellow'], gen2: ['gold', 'silver', 'crystal'],
  gen3: ['ruby', 'sapphire', 'emerald', 'fireRed', 'leafGreen'],
  gen4: ['diamond', 'pearl', 'platinum', 'heartGold', 'soulSilver'], gen5: ['black', 'white', 'black2', 'white2'],
  all: C.VERSIONS.map((v) => v.version),
};

function expandVersions(text) {
  const out = [];
  for (const token of String(text || '').split(/\s+/).filter(Boolean)) {
    const list = VERSION_GROUPS[token] || (C.VERSIONS.some((v) => v.version === token) ? [token] : null);
    if (!list) throw new Error(`fact tables: unknown version token "${token}"`);
    for (const v of list) if (!out.includes(v)) out.push(v);
  }
  return out;
}

// "badge:8;hm:3|hm:4" -> requirement rows; ";" separates groups (all must hold), "|" alternatives.
function parseRequirements(text) {
  const rows = [];
  if (!text) return rows;
  String(text).split(';').map((g) => g.trim()).filter(Boolean).forEach((g, orGroup) => {
    g.split('|').map((a) => a.trim()).filter(Boolean).forEach((alt, ord) => {
      const [kind, p1, p2] = alt.split(':');
      rows.push({ kind, param_int: p1 === undefined || p1 === '' ? 0 : Number(p1), param2_int: p2 === undefined ? null : Number(p2), or_group: orGroup, ord });
    });
  });
  return rows;
}

function versionInfo(version) {
  return C.VERSIONS.find((v) => v.version === version);
}

const GEN1_EXTRA_EXCLUDED = new Set(['kanto-route-26', 'kanto-route-27', 'kanto-route-28', 'kanto-victory-road-1']);
const GEN2_KANTO_EXCLUDED = new Set(['viridian-forest', 'ss-anne', 'pokemon-mansion', 'pokemon-tower', 'kanto-safari-zone',
  'cerulean-cave', 'kanto-victory-road-2']);

function buildWorld(ctx, built) {
  const { src } = ctx;
  const out = {};
  const locations = src.csv('locations');
  const locById = new Map(locations.map((l) => [l.id, l]));
  const locByIdentifier = new Map(locations.map((l) => [l.identifier, l]));
  const locNames = src.englishNames('location_names', 'location_id');
  const gameIndex = { 4: new Map(), 5: new Map() };
  for (const g of src.csv('location_game_indices')) if (gameIndex[g.generation_id]) gameIndex[g.generation_id].set(g.location_id, g.game_index);

  // Generation III map sections.
  const sections = src.fact('gen3_map_sections');
  const sectionOfLocation = { hoenn: new Map(), kanto: new Map() };
  const sectionByConstant = new Map();
  for (const s of sections) {
    sectionByConstant.set(s.constant, s.id);
    for (const ident of String(s.veekun || '').split(/\s+/).filter(Boolean)) {
      const loc = locByIdentifier.get(ident);
      if (!loc) throw new Error(`gen3_map_sections: unknown place ${ident}`);
      sectionOfLocation[s.versions === 'frlg' ? 'kanto' : 'hoenn'].set(loc.id, s.id);
    }
  }
  const SECTION_VERSIONS = {
    rse: ['ruby', 'sapphire', 'emerald'], rs: ['ruby', 'sapphire'], e: ['emerald'], frlg: ['fireRed', 'leafGreen'],
  };

  // The location ID of a data-set place in a version; null when the version numbers it not.
  const gen1Places = locations.filter((l) => l.region_id === 1 && l.id < locByIdentifier.get('monean-chamber').id
    && !GEN1_EXTRA_EXCLUDED.has(l.identifier)).concat([locByIdentifier.get('ss-anne')]);
  const gen2Places = locations.filter((l) => l.region_id === 2).concat(locations.filter((l) => l.region_id === 1
    && l.id < locByIdentifier.get('monean-chamber').id && !GEN2_KANTO_EXCLUDED.has(l.identifier)));
  const placeSets = { 1: new Set(gen1Places.map((l) => l.id)), 2: new Set(gen2Places.map((l) => l.id)) };
  ctx.locationIdOf = (version, veekunLocationId) => {
    const v = versionInfo(version);
    if (v.generation === 3) {
      return sectionOfLocation[v.variant === 'fireRedLeafGreen' ? 'kanto' : 'hoenn'].get(veekunLocationId) ?? null;
    }
    if (v.generation <= 2) return placeSets[v.generation].has(veekunLocationId) ? veekunLocationId : null;
    // Generation V places are the data set's own places (the Generation V catalog turns a record's location code
    // into one); a place the games number has a row.
    if (v.generation === 5) return gameIndex[5].has(veekunLocationId) ? veekunLocationId : null;
    return gameIndex[v.generation].get(veekunLocationId) ?? null;
  };
  // A fact table's place: a data-set identifier or, for Generation III, a map-section constant.
  ctx.placeId = (version, token) => {
    if (token === null || token === undefined || token === '') return null;
    const v = versionInfo(version);
    if (v.generation === 3 && sectionByConstant.has(token)) return sectionByConstant.get(token);
    const loc = locByIdentifier.get(token);
    if (!loc) throw new Error(`fact tables: unknown place ${token}`);
    const id = ctx.locationIdOf(version, loc.id);
    if (id === null) ctx.notes.push(`place ${token} has no number in ${version}`);
    return id;
  };

  // Places.
  out.location = [];
  // FireRed/LeafGreen's sections on the Sevii Islands' town maps.
  const seviiSections = new Set(ctx.factOrEmpty('gen3_sevii_sections').map((r) => r.constant));
  for (const s of sections) {
    for (const version of SECTION_VERSIONS[s.versions]) {
      const kanto = s.versions === 'frlg';
      const sevii = kanto && seviiSections.has(s.constant);
      out.location.push({
        version, location_id: s.id, name: s.name, parent_region: sevii ? 'Sevii Islands' : kanto ? 'Kanto' : 'Hoenn',
        map_x: null, map_y: null, map_section: s.constant, map_kind: kanto ? 'kanto' : 'hoenn',
      });
    }
  }
  out.location.sort((a, b) => C.versionOrder(a.version) - C.versionOrder(b.version) || a.location_id - b.location_id);
  out.gen1_location = [];
  out.gen2_location = [];
  for (const v of C.VERSIONS.filter((x) => x.generation <= 2)) {
    const places = v.generation === 1 ? gen1Places : gen2Places;
    for (const l of places.slice().sort((a, b) => a.id - b.id)) {
      const row = { version: v.version, location_id: l.id, name: locNames.get(l.id) || l.identifier, map_x: null, map_y: null };
      if (v.generation === 2) row.map_kind = l.region_id === 1 ? 'kanto_gen2' : 'johto_gen2';
      out[`gen${v.generation}_location`].push(row);
    }
  }
  const REGIONS = { dp: [4], pt: [4], hgss: [2, 1], gen5: [5] };
  // HeartGold/SoulSilver's places lie in the region their maps' headers give (the data set puts the Safari Zone and
  // the S.S. Aqua in Kanto; the game's headers put them in Johto).
  const headerRegion = new Map(ctx.factOrEmpty('gen4_map_regions').map((r) => [r.location_id, r.region]));
  // Diamond, Pearl and Platinum's Pokémon Mansion (MAPSEC_POKEMON_MANSION) is the data set's Kanto mansion, whose
  // number is the Sinnoh section's.
  const SINNOH_FROM_KANTO = new Set(['pokemon-mansion']);
  out.gen4_location = [];
  out.gen5_location = [];
  for (const v of C.VERSIONS.filter((x) => x.generation >= 4)) {
    const regions = v.generation === 5 ? REGIONS.gen5 : v.vg === 10 ? REGIONS.hgss : REGIONS.dp;
    const seen = new Set();
    const rows = [];
    for (const l of locations) {
      const sinnoh = regions === REGIONS.dp && SINNOH_FROM_KANTO.has(l.identifier);
      if (!regions.includes(l.region_id) && !sinnoh) continue;
      const id = ctx.locationIdOf(v.version, l.id) ?? undefined;
      if (id === undefined || seen.has(id)) continue;
      seen.add(id);
      const region = sinnoh ? 'sinnoh' : v.vg === 10 && headerRegion.has(id) ? headerRegion.get(id) : { 1: 'kanto', 2: 'johto', 4: 'sinnoh', 5: 'unova' }[l.region_id];
      rows.push({
        version: v.version, location_id: id, name: locNames.get(l.id) || l.identifier, map_x: null, map_y: null,
        map_kind: region,
      });
    }
    rows.sort((a, b) => a.location_id - b.location_id);
    out[`gen${v.generation}_location`].push(...rows);
  }

  const encounters = buildEncounters(ctx, locById);
  Object.assign(out, encounters);
  Object.defineProperty(out, 'gen4_area_tables', { value: encounters.gen4_area_tables });
  out.encounter.push(...require('./feebas').feebasEncounters(ctx));
  Object.assign(out, buildAcquisitions(ctx, built, out));
  Object.assign(out, require('./gates').buildGates(ctx, out));
  return out;
}

// Generation I slot shares out of 256 for the ten grass and water slots.
const GEN1_SLOT_SHARE = [51, 51, 39, 25, 25, 25, 13, 13, 11, 3];

// The names of a place's areas (floors, rooms, zones): the fact table's label, else the data set's own name.
// Keys are "place|area", the area being the data set's area identifier (empty for a place's unnamed area) or a
// Gold/Silver/Crystal map constant. A row with versions names the area in those versions only (the data set shares
// some areas between generations whose games' maps differ); `byVersion` keys them "version|place|area".
function areaLabels(ctx) {
  const labels = new Map();
  labels.byVersion = new Map();
  for (const f of ctx.factOrEmpty('encounter_areas')) {
    const key = `${f.location}|${f.area || ''}`;
    if (!f.label) throw new Error(`encounter_areas: ${key} has no label`);
    if (!f.versions) {
      if (labels.has(key)) throw new Error(`encounter_areas: ${key} is listed twice`);
      labels.set(key, f.label);
      continue;
    }
    if (/^[A-Z0-9_]+$/.test(f.area || '')) throw new Error(`encounter_areas: ${key}: a map constant's label holds in every version`);
    for (const version of expandVersions(f.versions)) {
      if (labels.byVersion.has(`${version}|${key}`)) throw new Error(`encounter_areas: ${key} is listed twice for ${version}`);
      labels.byVersion.set(`${version}|${key}`, f.label);
    }
  }
  return labels;
}

function dataSetAreaLabel(labels, proseNames, version, place, area) {
  const key = `${place}|${area.identifier || ''}`;
  const own = labels.byVersion.get(`${version}|${key}`) || labels.get(key);
  if (own) return own;
  const name = String(proseNames.get(area.id) || '').trim();
  if (!name) throw new Error(`encounter_areas: the unnamed area of ${place} needs a label`);
  const numbered = /^unknown area (\d+)$/i.exec(name);
  const text = numbered ? `Area ${numbered[1]}` : name;
  return text[0].toUpperCase() + text.slice(1);
}

function buildEncounters(ctx, locById) {
  const { src } = ctx;
  const out = { encounter: [], gen1_encounter: [], gen2_encounter: [], gen4_encounter: [], gen5_encounter: [] };
  const areas = new Map(src.csv('location_areas').map((a) => [a.id, a]));
  const proseNames = src.englishNames('location_area_prose', 'location_area_id');
  const labels = areaLabels(ctx);
  // The data set's areas of each version's place: a place of one area keeps no area name.
  const areasOfPlace = new Map();
  const areaOf = new Map();
  const slots = new Map(src.csv('encounter_slots').map((s) => [s.id, s]));
  const methods = new Map(src.csv('encounter_methods').map((m) => [m.id, m.identifier]));
  const values = new Map(src.csv('encounter_condition_values').map((v) => [v.id, v.identifier]));
  const conditions = new Map();
  for (const m of src.csv('encounter_condition_value_map')) {
    if (!conditions.has(m.encounter_id)) conditions.set(m.encounter_id, []);
    conditions.get(m.encounter_id).push(values.get(m.encounter_condition_value_id));
  }
  const rates = new Map();
  for (const r of src.csv('location_area_encounter_rates')) rates.set(`${r.location_area_id}:${r.encounter_method_id}:${r.version_id}`, r.rate);
  const formKey = (pokemonId) => {
    if (pokemonId < 10000) return 'base';
    const p = ctx.pokemon.get(pokemonId);
    const base = ctx.species.get(p.species_id).identifier;
    return E().keyOf(p.identifier.startsWith(`${base}-`) ? p.identifier.slice(base.length + 1) : p.identifier);
  };
  const missing = new Set();
  const byVid = new Map(C.VERSIONS.map((v) => [v.vid, v]));
  for (const e of src.csv('encounters')) {
    const v = byVid.get(e.version_id);
    if (!v) continue;
    const area = areas.get(e.location_area_id);
    if (require('./slots').areaLeftOut(v.vg, area.identifier)) continue;
    const locationId = ctx.locationIdOf(v.version, area.location_id);
    if (locationId === null) { missing.add(`${v.version}:${locById.get(area.location_id).identifier}`); continue; }
    const placeKey = `${v.version}|${locationId}`;
    if (!areasOfPlace.has(placeKey)) areasOfPlace.set(placeKey, new Set());
    areasOfPlace.get(placeKey).add(area.id);
    const slot = slots.get(e.encounter_slot_id);
    let method = methods.get(slot.encounter_method_id).replace(/-/g, '_');
    if (method === 'walk') method = 'grass';
    let time = null;
    let season = null;
    for (const c of conditions.get(e.id) || []) {
      if (c === 'time-morning') time = 'morn';
      else if (c === 'time-day') time = 'day';
      else if (c === 'time-night') time = 'nite';
      else if (c.startsWith('season-')) season = c.slice(7);
      else if (c === 'swarm-yes') method = method === 'grass' ? 'swarm' : `swarm_${method}`;
      else if (c === 'radar-on') method = 'poke_radar';
      else if (c.startsWith('slot2-') && c !== 'slot2-none') method = `dual_slot_${c.slice(6)}`;
      else if (c === 'radio-hoenn') method = 'hoenn_sound';
      else if (c === 'radio-sinnoh') method = 'sinnoh_sound';
    }
    const nat = ctx.pokemon.get(e.pokemon_id).species_id;
    let row;
    if (v.generation === 1) {
      const share = (method === 'grass' || method === 'surf') && slot.slot >= 1 && slot.slot <= 10
        ? GEN1_SLOT_SHARE[slot.slot - 1] : Math.round((slot.rarity * 256) / 100);
      row = {
        version: v.version, species_key: nat, location_id: locationId, method, level_min: e.min_level, level_max: e.max_level,
        slot_chance: share,
      };
      out.gen1_encounter.push(row);
    } else if (v.generation === 3) {
      row = {
        version: v.version, species_key: nat, form_key: 'base', location_id: locationId, method,
        min_level: e.min_level, max_level: e.max_level,
        rate: rates.get(`${e.location_area_id}:${slot.encounter_method_id}:${e.version_id}`) ?? 0,
        slot: slot.slot, slot_chance: slot.rarity,
      };
      out.encounter.push(row);
    } else {
      row = {
        version: v.version, species_key: nat, form_key: formKey(e.pokemon_id), location_id: locationId, method,
        level_min: e.min_level, level_max: e.max_level, slot: slot.slot, slot_chance: slot.rarity, time_of_day: time,
      };
      if (v.generation === 5) row.season = season;
      out[`gen${v.generation}_encounter`].push(row);
    }
    areaOf.set(row, [placeKey, area, locById.get(area.location_id).identifier]);
  }
  if (missing.size) ctx.notes.push(`encounters left out for places without a number: ${[...missing].sort().join(', ')}`);
  // The game's wild table of each Generation IV place and area ("version|location|area"): game_index - 1.
  // (not enumerable: every enumerable field of the world is a table)
  Object.defineProperty(out, 'gen4_area_tables', { value: new Map() });
  for (const [row, [placeKey, area, place]] of areaOf) {
    row.area = areasOfPlace.get(placeKey).size > 1 ? dataSetAreaLabel(labels, proseNames, row.version, place, area) : null;
    if (versionInfo(row.version).generation !== 4 || !(area.game_index > 0)) continue;
    const k = `${row.version}|${row.location_id}|${row.area ?? ''}`;
    if (!out.gen4_area_tables.has(k)) out.gen4_area_tables.set(k, new Set());
    out.gen4_area_tables.get(k).add(area.game_index - 1);
  }
  // Every Generation IV area against the game's own tables and maps: lib/area-floors.js.
  const floors = require('./area-floors').checkAreaFloors(ctx,
    [...areaOf].filter(([row]) => versionInfo(row.version).generation === 4)
      .map(([row, [, area, place]]) => ({ version: row.version, place, area, label: row.area, species: row.species_key })));
  if (floors.errors.length) throw new Error(`Generation IV areas against their maps:\n${floors.errors.join('\n')}`);

  // Generation II encounters from the project's fact table (the data set has none).
  out.gen2_encounter.push(...gen2Encounters(ctx, labels));
  // Generation IV ways the data set lacks (daily Pokémon, honey trees, the Safari Zone, the Bug-Catching Contest).
  out.gen4_encounter.push(...require('./encounters4').gen4SpecialEncounters(ctx, out.gen4_encounter));
  out.gen4_encounter.push(...require('./headbutt').gen4HeadbuttEncounters(ctx));
  // The areas of the ways the data set lacks are no maps' floors (the Safari Zone's zones).
  for (const row of out.gen4_encounter) {
    if (!areaOf.has(row) && require('./area-floors').floorsOfLabel(row.area).length) {
      throw new Error(`${row.version} place ${row.location_id}: the area "${row.area}" names a floor no wild table of the game gives it`);
    }
  }
  const text = (x, y) => ((x ?? '') < (y ?? '') ? -1 : (x ?? '') > (y ?? '') ? 1 : 0);
  const order = (a, b) => C.versionOrder(a.version) - C.versionOrder(b.version) || a.location_id - b.location_id
    || text(a.area, b.area) || text(a.method, b.method) || (a.slot ?? 0) - (b.slot ?? 0) || a.species_key - b.species_key;
  for (const t of Object.keys(out)) out[t].sort(order);
  return out;
}

// Generation II slot chances in percent per method, slot 1 first.
const GEN2_SLOT_CHANCES = {
  grass: [30, 30, 20, 10, 5, 4, 1],
  surf: [60, 30, 10],
  old_rod: [70, 15, 15],
  good_rod: [35, 35, 20, 10],
  super_rod: [40, 30, 20, 10],
  headbutt: [50, 15, 15, 10, 5, 5],
  headbutt_rare: [50, 15, 15, 10, 5, 5],
  rock_smash: [90, 10],
};
const GEN2_TIMES = ['morn', 'day', 'nite'];

// The rows of the Generation II encounter fact table: one line per table (place, method, time of day)
// whose slots are "species@level"; a "day|nite" slot names the morning/day and the night species. `maps`
// names the games' maps that hold the table: a map the area table names gives its rows that area, and a
// place none of whose maps it names keeps no area. Identical rows are written once.
function gen2Encounters(ctx, labels) {
  const { speciesByIdentifier } = ctx;
  const slotOf = (token) => {
    const [name, level] = token.split('@');
    const nat = speciesByIdentifier.get(name);
    if (nat === undefined || !/^\d+$/.test(level || '')) throw new Error(`gen2_encounters: bad slot ${token}`);
    return { nat, level: Number(level) };
  };
  const mapOwners = new Map();
  const placesWithAreas = new Set();
  for (const key of labels.keys()) {
    const [place, map] = key.split('|');
    if (!/^[A-Z0-9_]+$/.test(map)) continue;
    mapOwners.set(map, [...(mapOwners.get(map) || []), place]);
    placesWithAreas.add(place);
  }
  const rows = [];
  const seen = new Set();
  for (const f of ctx.factOrEmpty('gen2_encounters')) {
    const chances = GEN2_SLOT_CHANCES[f.method];
    if (!chances) throw new Error(`gen2_encounters: unknown method ${f.method}`);
    const slots = String(f.slots).split(';').map((s) => s.trim());
    if (slots.length !== chances.length) throw new Error(`gen2_encounters: ${f.location} ${f.method} needs ${chances.length} slots`);
    const timeText = String(f.time || '').trim();
    const times = timeText === '' ? [null] : timeText === 'all' ? GEN2_TIMES : timeText.split(/\s+/);
    for (const t of times) if (t !== null && !GEN2_TIMES.includes(t)) throw new Error(`gen2_encounters: unknown time ${t}`);
    const maps = String(f.maps || '').split(/\s+/).filter(Boolean);
    const places = String(f.location).split(/\s+/).filter(Boolean);
    for (const map of maps) {
      const owners = mapOwners.get(map) || [];
      if (owners.length && !owners.some((place) => places.includes(place))) {
        throw new Error(`gen2_encounters: map ${map} belongs to none of ${f.location}`);
      }
    }
    for (const version of expandVersions(f.versions)) {
      for (const place of places) {
        const locationId = ctx.placeId(version, place);
        if (locationId === null) throw new Error(`gen2_encounters: ${place} has no number in ${version}`);
        const areaNames = maps.filter((map) => labels.has(`${place}|${map}`)).map((map) => labels.get(`${place}|${map}`));
        // A place whose maps have areas gives every table of its own maps an area.
        if (maps.length && !areaNames.length && placesWithAreas.has(place)) {
          throw new Error(`gen2_encounters: ${place} ${f.method} names no map of the area table`);
        }
        for (const area of areaNames.length ? areaNames : [null]) slots.forEach((token, i) => {
          const alternatives = token.split('|');
          const perTime = alternatives.length === 2 && times[0] === null
            ? GEN2_TIMES.map((t) => [t, alternatives[t === 'nite' ? 1 : 0]])
            : times.map((t) => [t, alternatives[0]]);
          for (const [time, text] of perTime) {
            const { nat, level } = slotOf(text);
            const key = [version, locationId, area, f.method, time, i, nat, level].join('|');
            if (seen.has(key)) continue;
            seen.add(key);
            rows.push({
              version, species_key: nat, form_key: 'base', location_id: locationId, area, method: f.method,
              level_min: level, level_max: level, slot: i + 1, slot_chance: chances[i], time_of_day: time,
            });
          }
        });
      }
    }
  }
  return rows;
}

// ---------------------------------------------------------------------------------------------------
// Acquisitions: wild ways from the encounters, evolutions and breeding from the learnset data, and the
// gifts, one-off encounters, trades and fossils of the fact table.

function buildAcquisitions(ctx, built, world) {
  const { data } = ctx;
  const rows = [];
  const reqs = [];
  let next = 1;
  const add = (row, requirements = []) => {
    const acqId = next++;
    rows.push({
      acq_id: acqId, version: row.version, species_key: row.species_key, form_key: row.form_key || 'base', method: row.method,
      source_location_id: row.source_location_id ?? null, source_species_key: row.source_species_key ?? null,
      source_form_key: row.source_form_key ?? null, source_version: row.source_version ?? null,
      exclusion_group: row.exclusion_group ?? null, level_min: row.level_min ?? null, level_max: row.level_max ?? null,
      note: row.note ?? null,
    });
    requirements.forEach((r, i) => reqs.push({ acq_id: acqId, ord: i, ...r }));
  };

  // Evolutions per generation as (from, to, requirement).
  const internalToNat = new Map([...ctx.gen3Internal].map(([nat, id]) => [id, nat]));
  const itemIndexOf = (gen, key) => {
    if (!key) return 0;
    if (gen >= 3) {
      const id = ctx.itemByIdentifier.get(key.replace(/_/g, '-'));
      return id !== undefined ? ctx.itemIndex[gen].get(id) || 0 : 0;
    }
    const f = ctx.factOrEmpty(`gen${gen}_items`).find((x) => x.identifier === key.replace(/_/g, '-'));
    return f ? f.index : 0;
  };
  const evolutionsOf = (gen) => {
    if (gen === 3) {
      return (data.evolution || []).map((e) => {
        const m = e.method;
        let req = null;
        if ([4, 8, 9, 10, 11, 12, 13, 14].includes(m)) req = { kind: 'level', param_int: e.parameter };
        else if (m >= 1 && m <= 3) req = { kind: 'friendship', param_int: 0 };
        else if (m === 5 || m === 6) req = { kind: 'trade', param_int: 0 };
        else if (m === 7) req = { kind: 'item', param_int: e.parameter };
        else if (m === 15) req = { kind: 'contest_stat', param_int: e.parameter };
        return { from: internalToNat.get(e.species_id), to: internalToNat.get(e.target_id), req };
      });
    }
    return (built[`gen${gen}_evolution`] || []).map((e) => {
      let req = null;
      if (e.method === 'happiness') req = { kind: 'friendship', param_int: 0 };
      else if (e.method === 'trade') req = { kind: 'trade', param_int: 0 };
      else if (e.method === 'item') req = { kind: 'item', param_int: itemIndexOf(gen, e.item) };
      else if (e.method === 'stats') req = { kind: 'level', param_int: e.param };
      else if (e.method === 'level' && e.condition === 'beauty') req = { kind: 'contest_stat', param_int: e.param };
      else if (e.method === 'level' && e.item) req = { kind: 'item', param_int: itemIndexOf(gen, e.item) };
      else if (e.method === 'level' && e.param >= 2) req = { kind: 'level', param_int: e.param };
      return { from: e.species_key, to: e.target_species_key, req };
    });
  };

  const encounterTable = { 1: 'gen1_encounter', 2: 'gen2_encounter', 3: 'encounter', 4: 'gen4_encounter', 5: 'gen5_encounter' };
  const facts = [...ctx.factOrEmpty('acquisitions'), ...ctx.factOrEmpty('acquisitions_gen5'), ...require('./trades').npcTradeFacts(ctx)];
  const { speciesByIdentifier } = ctx;
  const speciesOf = (token) => {
    if (typeof token === 'number') return token;
    const id = speciesByIdentifier.get(token);
    if (id === undefined) throw new Error(`acquisitions: unknown species ${token}`);
    return id;
  };

  for (const v of C.VERSIONS) {
    const gen = v.generation;
    const max = E().MAX_SPECIES[gen];
    const perSpecies = new Map();
    const push = (nat, row, requirements) => {
      if (!perSpecies.has(nat)) perSpecies.set(nat, []);
      perSpecies.get(nat).push([row, requirements]);
    };
    // Wild: one way per species and form, at the place with the best slot.
    const wild = new Map();
    for (const e of world[encounterTable[gen]]) {
      if (e.version !== v.version) continue;
      const key = `${e.species_key}|${e.form_key || 'base'}`;
      const lo = e.level_min ?? e.min_level;
      const hi = e.level_max ?? e.max_level;
      const w = wild.get(key);
      if (!w) wild.set(key, { nat: e.species_key, form: e.form_key || 'base', best: e, lo, hi });
      else {
        w.lo = Math.min(w.lo, lo);
        w.hi = Math.max(w.hi, hi);
        if (e.slot_chance > w.best.slot_chance || (e.slot_chance === w.best.slot_chance && e.location_id < w.best.location_id)) w.best = e;
      }
    }
    for (const w of wild.values()) {
      push(w.nat, { version: v.version, species_key: w.nat, form_key: w.form, method: 'wild', source_location_id: w.best.location_id, level_min: w.lo, level_max: w.hi });
    }
    // Fact rows.
    for (const f of facts) {
      if (!expandVersions(f.versions).includes(v.version)) continue;
      const nat = speciesOf(f.species);
      const [lo, hi] = f.level === null || f.level === undefined ? [null, null] : String(f.level).split('-').map(Number);
      push(nat, {
        version: v.version, species_key: nat, form_key: f.form || 'base', method: f.method,
        source_location_id: ctx.placeId(v.version, f.location), source_species_key: f.source_species ? speciesOf(f.source_species) : null,
        source_version: f.source_version || null, exclusion_group: f.exclusion_group || null,
        level_min: lo ?? null, level_max: hi ?? lo ?? null, note: f.note || null,
      }, parseRequirements(f.requirements));
    }
    // Evolutions into species the version has.
    const evos = evolutionsOf(gen).filter((x) => x.from && x.to && x.to <= max && x.from <= max);
    const seenEvo = new Set();
    for (const x of evos) {
      const key = `${x.from}>${x.to}`;
      if (seenEvo.has(key)) continue;
      seenEvo.add(key);
      push(x.to, { version: v.version, species_key: x.to, method: 'evolution', source_species_key: x.from, source_form_key: 'base' },
        x.req ? [{ ...x.req, param2_int: null, or_group: 0 }] : []);
    }
    // Breeding (Generation II on): the lowest stage of a family that breeds and that the version offers.
    if (gen >= 2) {
      const pre = new Map();
      const next2 = new Map();
      for (const x of evos) {
        if (!pre.has(x.to)) pre.set(x.to, x.from);
        if (!next2.has(x.from)) next2.set(x.from, []);
        next2.get(x.from).push(x.to);
      }
      const family = (root) => {
        const seen = new Set([root]);
        const queue = [root];
        while (queue.length) for (const t of next2.get(queue.shift()) || []) if (!seen.has(t)) { seen.add(t); queue.push(t); }
        return seen;
      };
      const eggGroups = new Map();
      for (const g of ctx.src.csv('pokemon_egg_groups')) {
        if (!eggGroups.has(g.species_id)) eggGroups.set(g.species_id, []);
        eggGroups.get(g.species_id).push(g.egg_group_id);
      }
      const canBreed = (nat) => (eggGroups.get(nat) || [15]).some((g) => g !== 15 && g !== 13);
      const obtainable = new Set([...perSpecies.keys()].filter((nat) => perSpecies.get(nat).some(([r]) => r.method !== 'evolution')));
      for (let nat = 1; nat <= max; nat++) {
        if (pre.has(nat)) continue;
        const fam = family(nat);
        if (![...fam].some(canBreed) || ![...fam].some((s) => obtainable.has(s))) continue;
        if (gen === 3 && !ctx.gen3Internal.has(nat)) continue;
        push(nat, { version: v.version, species_key: nat, method: 'breed', note: 'Hatch from an Egg' });
      }
    }
    const methodOrder = { wild: 0, static: 1, gift: 2, roaming: 3, trade_npc: 4, purchase: 5, evolution: 6, breed: 7, trade_cross_version: 8, event: 9 };
    for (const nat of [...perSpecies.keys()].sort((a, b) => a - b)) {
      const list = perSpecies.get(nat).slice().sort((a, b) => (methodOrder[a[0].method] ?? 10) - (methodOrder[b[0].method] ?? 10));
      for (const [row, requirements] of list) add(row, requirements || []);
    }
  }
  return { acquisition: rows, acquisition_requirement: reqs };
}

module.exports = { buildWorld, expandVersions, parseRequirements, VERSION_GROUPS };
