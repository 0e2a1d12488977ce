'use strict';
// The places of the trainers the games battle on a map (facts/trainer_places.csv, read from the maps' trainer objects,
// battle commands and rematch tables). A map's place is the one the generator gives that map elsewhere:
// Generation III the location of facts/gen3_map_locations.csv, Generation IV the section of the map's header
// (facts/gen4_map_sections.csv), Generation II the data set's place of the map's landmark written in the table.
// The trainer tables keep one place per trainer: a trainer without a written place takes the place of its first row
// (its rows run: the maps it stands on, the maps whose scripts battle it, the maps of its rematches, each by map
// name); a written place must be the place of one of the maps that battle it. A map without a place of its own (the
// S.S. Tidal; HeartGold/SoulSilver's League rooms, whose section the version's place table lacks) places no one.
const C = require('./common');

const W = () => require('./world');

const FAMILY = {
  gold: 'gs', silver: 'gs', crystal: 'c', ruby: 'rs', sapphire: 'rs', emerald: 'e', fireRed: 'frlg', leafGreen: 'frlg',
  diamond: 'dp', pearl: 'dp', platinum: 'pt', heartGold: 'hgss', soulSilver: 'hgss',
};

// For each version, trainer ID -> { places: [place id in row order, unique], maps: [map names] }. `placeOf(version,
// row)` gives a row's place ID or null.
function battledTrainers(ctx, placeOf) {
  const out = new Map();
  for (const f of ctx.factOrEmpty('trainer_places')) {
    for (const version of W().expandVersions(f.versions)) {
      if (!out.has(version)) out.set(version, new Map());
      const byId = out.get(version);
      if (!byId.has(f.trainer)) byId.set(f.trainer, { places: [], maps: [] });
      const entry = byId.get(f.trainer);
      entry.maps.push(f.map);
      const place = placeOf(version, f);
      if (place !== null && !entry.places.includes(place)) entry.places.push(place);
    }
  }
  return out;
}

// Fills the place of every trainer a map battles and checks the trainer tables against the maps; throws with every
// fault found. Returns a note: per version the trainers placed from the maps, and the map-battled trainers the
// tables leave out.
function placeBattledTrainers(ctx, built, out) {
  const gen3Maps = new Map();
  for (const r of ctx.factOrEmpty('gen3_map_locations')) gen3Maps.set(`${r.family}:${r.map}`, r.location_id);
  const gen4Maps = new Map();
  for (const r of ctx.factOrEmpty('gen4_map_sections')) for (const v of W().expandVersions(r.versions)) gen4Maps.set(`${v}:${r.map}`, r.location_id);
  const names = new Map();
  for (const gen of [2, 4]) for (const l of built[`gen${gen}_location`] || []) names.set(`${l.version}:${l.location_id}`, l.name);
  const errors = [];
  const placeOf = (version, f) => {
    const gen = C.VERSIONS.find((v) => v.version === version).generation;
    if (gen === 2) {
      if (!f.place) return null;
      return ctx.placeId(version, placeToken(ctx, f.place));
    }
    if (gen === 3) return gen3Maps.get(`${FAMILY[version]}:${f.map}`) ?? null;
    if (gen === 4) {
      const id = gen4Maps.get(`${version}:${f.map}`);
      if (id === undefined) errors.push(`trainer_places: ${version}: map ${f.map} has no header in gen4_map_sections`);
      // A section the version's place table lacks (HeartGold/SoulSilver's League rooms, section 15) is no place.
      return id !== undefined && names.has(`${version}:${id}`) ? id : null;
    }
    errors.push(`trainer_places: ${version} is not a version whose maps the table reads`);
    return null;
  };
  const battled = battledTrainers(ctx, placeOf);
  const placedBy = [];
  const leftOut = [];
  const idOfName = new Map();
  for (const gen of [2, 4]) for (const l of built[`gen${gen}_location`] || []) idOfName.set(`${l.version}:${l.name}`, l.location_id);
  const versions = [...battled.keys()].sort((a, b) => C.versionOrder(a) - C.versionOrder(b));
  for (const version of versions) {
    const byId = battled.get(version);
    const gen = C.VERSIONS.find((v) => v.version === version).generation;
    const table = gen === 3 ? out.trainer : out[`gen${gen}_trainer`];
    const rows = new Map(table.filter((t) => t.version === version).map((t) => [t.id, t]));
    let placed = 0;
    let absent = 0;
    for (const [id, entry] of byId) {
      const row = rows.get(id);
      if (!row) { absent++; continue; }
      if (entry.places.length === 0) continue;
      const column = gen === 3 ? 'location_id' : 'location';
      if (row[column] !== null && row[column] !== undefined) continue;
      row[column] = gen === 3 ? entry.places[0] : names.get(`${version}:${entry.places[0]}`) ?? null;
      placed++;
    }
    placedBy.push(`${version} ${placed}`);
    if (absent) leftOut.push(`${version} ${absent}`);
  }
  // The whole table: every trainer a map battles has the place of one of those maps.
  for (const [version, byId] of battled) {
    const gen = C.VERSIONS.find((v) => v.version === version).generation;
    const table = gen === 3 ? out.trainer : out[`gen${gen}_trainer`];
    for (const row of table.filter((t) => t.version === version)) {
      const entry = byId.get(row.id);
      if (!entry || entry.places.length === 0) continue;
      const id = gen === 3 ? row.location_id : idOfName.get(`${version}:${row.location}`);
      if (entry.places.includes(id)) continue;
      const shown = (p) => (gen === 3 ? p : names.get(`${version}:${p}`));
      errors.push(`trainer ${row.id} of ${version} is placed at ${gen === 3 ? row.location_id : row.location}, but the maps that battle it (${entry.maps.join(', ')}) lie at ${entry.places.map(shown).join(', ')}`);
    }
  }
  if (errors.length) throw new Error(`trainers against the maps that battle them:\n${[...new Set(errors)].join('\n')}`);
  return [`trainers placed by the maps that battle them: ${placedBy.join(', ')}${leftOut.length ? `; battled by a map but not in the trainer tables: ${leftOut.join(', ')}` : ''}`];
}

// Kanto and Johto first: other regions reuse some route names (as the other Generation II fact tables are read).
function placeToken(ctx, token) {
  const locs = ctx.src.csv('locations');
  for (const t of [`kanto-${token}`, `johto-${token}`, token]) if (locs.some((l) => l.identifier === t)) return t;
  return token;
}

module.exports = { placeBattledTrainers };
