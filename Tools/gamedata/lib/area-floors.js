'use strict';
// The areas of Generation IV places against the games' own wild tables and maps (facts/gen4_encounter_maps.csv,
// extracted from the decompilations' map headers). A data-set area is the game's table numbered game_index - 1: the
// species the data set lists there must be the table's, and a floor its name carries (1F, B2F) must be the floor of a
// map that uses the table in some version of the area; a place's floors are named as the game's maps name them.
const C = require('./common');

const floorsOfLabel = (label) => [...String(label || '').matchAll(/\b(B?\d+F)\b/g)].map((m) => m[1]);
const floorsOfMap = (map) => [...String(map).matchAll(/(?:^|_)(B?\d+F)(?=_|$)/g)].map((m) => m[1]);

// rows: [{ version, place, area (a location_areas row), label (null for a place of one area), species }], one per
// encounter of the data set in a Generation IV version. Returns { errors, checked }: one message per faulty area and
// the number of (version, area) pairs checked. `tables` replaces the fact table.
function checkAreaFloors(ctx, rows, tables = null) {
  const { expandVersions } = require('./world');
  const tableOf = new Map();
  for (const t of tables || ctx.factOrEmpty('gen4_encounter_maps')) {
    const row = {
      table: Number(t.table), maps: String(t.maps || '').split(/\s+/).filter(Boolean),
      species: new Set(String(t.species ?? '').split(/\s+/).filter(Boolean).map(Number)),
    };
    for (const v of expandVersions(t.versions)) tableOf.set(`${v}:${row.table}`, row);
  }
  const areas = new Map(); // version|area id -> { version, place, area, label, species }
  for (const r of rows) {
    if (C.VERSIONS.find((v) => v.version === r.version).generation !== 4) continue;
    const key = `${r.version}|${r.area.id}`;
    if (!areas.has(key)) areas.set(key, { ...r, species: new Set() });
    areas.get(key).species.add(r.species);
  }
  const errors = [];
  const named = new Map(); // place|label -> { floors of its maps, maps, versions }
  for (const a of areas.values()) {
    const where = `${a.version} ${a.place} area ${a.area.identifier || '(unnamed)'}${a.label ? ` "${a.label}"` : ''}`;
    const number = a.area.game_index - 1;
    const table = number >= 0 ? tableOf.get(`${a.version}:${number}`) : null;
    if (number >= 0 && !table) errors.push(`${where}: the game has no wild table ${number}`);
    if (table) {
      const foreign = [...a.species].filter((s) => !table.species.has(s));
      if (foreign.length) {
        errors.push(`${where}: species ${foreign.join(', ')} are not in the game's table ${number} (${table.maps.join(' ') || 'no map'})`);
      }
    }
    if (!a.label) continue;
    const key = `${a.place}|${a.label}`;
    if (!named.has(key)) named.set(key, { floors: new Set(), maps: new Set(), versions: new Set() });
    const n = named.get(key);
    n.versions.add(a.version);
    for (const map of table ? table.maps : []) {
      n.maps.add(map);
      for (const f of floorsOfMap(map)) n.floors.add(f);
    }
  }
  for (const [key, n] of named) {
    const [place, label] = key.split('|');
    const wrong = floorsOfLabel(label).filter((f) => !n.floors.has(f));
    if (wrong.length) {
      errors.push(`${[...n.versions].join(', ')} ${place}: the area "${label}" names floor ${wrong.join(', ')}, but the game's maps of its table are ${[...n.maps].join(' ') || 'none'}`);
    }
  }
  return { errors, checked: areas.size };
}

module.exports = { checkAreaFloors, floorsOfLabel, floorsOfMap };
