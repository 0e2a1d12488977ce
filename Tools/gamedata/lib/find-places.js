'use strict';
// The place of each item find is the one the game gives the find's map: the map section of the map's header
// (facts/gen4_map_sections.csv, extracted from the games' own headers), not the place the map's name suggests. A
// find table that names its finds' maps (Generation IV) must name each find's map, a map of that version's
// headers, and file the find under that map's section. Every version's finds are read; the versions whose tables
// name no map have nothing to check. Each Generation IV find also names the script its event runs (`find`), which sets
// its item flag: one find, one row, however many maps' event files list it.
const C = require('./common');

const FIND_TABLES = ['item_finds', 'item_finds_gen12', 'item_finds_gen3_hidden', 'item_finds_gen4', 'item_finds_gen5',
  'item_finds_gen5_black'];

// The Generation IV location ID of a data-set place as the fact tables name it: Kanto and Johto first (other regions
// reuse some route names), then the name itself; undefined when the data set has no such place.
function gen4PlaceIds(src) {
  const index = new Map();
  for (const g of src.csv('location_game_indices')) if (g.generation_id === 4) index.set(g.location_id, g.game_index);
  const ids = new Map(src.csv('locations').map((l) => [l.identifier, l.id]));
  return (token) => {
    for (const t of [`kanto-${token}`, `johto-${token}`, token]) if (ids.has(t)) return index.get(ids.get(t)) ?? null;
    return undefined;
  };
}

// Checks the finds (the shipped tables unless `finds` is given) of every version against the map headers; returns
// { errors, checked }: one message per find row that fails (naming the versions it fails in) and the number of
// Generation IV find rows checked per version (every version has an entry).
function checkFindPlaces(src, expandVersions, finds = null, sections = null) {
  const rows = finds || FIND_TABLES.flatMap((name) => src.fact(name).map((f) => ({ ...f, table: name })));
  const headers = sections || src.fact('gen4_map_sections');
  const sectionOf = new Map();
  for (const h of headers) for (const v of expandVersions(h.versions)) sectionOf.set(`${v}:${h.map}`, h);
  const placeId = gen4PlaceIds(src);
  const generation = new Map(C.VERSIONS.map((v) => [v.version, v.generation]));
  const checked = new Map(C.VERSIONS.map((v) => [v.version, 0]));
  const errors = [];
  const seen = new Map(); // version:find -> the first row naming it
  for (const f of rows) {
    const faults = new Map(); // message -> versions
    for (const v of expandVersions(f.versions)) {
      let fault = null;
      if (generation.get(v) !== 4) {
        if (f.map) fault = `names map ${f.map}, but only Generation IV finds are placed by their map`;
      } else {
        checked.set(v, checked.get(v) + 1);
        const section = f.map ? sectionOf.get(`${v}:${f.map}`) : null;
        const id = placeId(f.location);
        const script = String(f.find ?? '').trim();
        const first = script ? seen.get(`${v}:${script}`) : null;
        if (script && !first) seen.set(`${v}:${script}`, f);
        if (!f.map) fault = 'names no map; a Generation IV find is placed by its map\'s header';
        else if (!script) fault = 'names no find (the script of its event)';
        else if (first) fault = `find ${script} is listed twice: also at ${first.location_name} (${first.location}, ${first.map})`;
        else if (!section) fault = `map ${f.map} has no header`;
        else if (id !== section.location_id) {
          fault = `filed under ${f.location} (${id === undefined ? 'no place of the data set' : `section ${id}`}), but the header of ${f.map} gives ${section.section} (section ${section.location_id})`;
        }
      }
      if (fault) faults.set(fault, [...(faults.get(fault) || []), v]);
    }
    for (const [fault, versions] of faults) errors.push(`${f.table || 'item_finds'}: ${versions.join(', ')}: ${f.item} at ${f.location_name}: ${fault}`);
  }
  return { errors, checked };
}

module.exports = { checkFindPlaces, gen4PlaceIds };
