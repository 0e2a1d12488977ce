'use strict';
// The gates of every version: what a save needs before a place, an area of it or a way of meeting wild Pokémon
// is open. One fact table per family of versions (facts/gates_*.csv), each row naming the script or map of the
// game its gate comes from:
//
//   versions   version tokens (a group or a GameVersion raw value)
//   location   place tokens separated by spaces (a data-set identifier or a Generation III map-section
//              constant), "region:<name>" for every place of a region of the version (HeartGold/SoulSilver's
//              map headers, Gold/Silver/Crystal's Johto and Kanto, FireRed/LeafGreen's Sevii Islands), or empty
//              for every place
//   except     place tokens a region row leaves out
//   area       an area name of the place's encounter tables, several separated by ";", empty for every area
//   method     an encounter method, "name*" for every method starting with name, empty for every method
//   requirements  groups separated by ";" must all hold, alternatives by "|" ("badge:8;hm:3|hm:4"); a row for
//              places alone with no requirement states that they are open without a gate, and a row for
//              areas with no requirement that those areas open with their place
//   source     the script or map file of the game's disassembly (or, for Generation V, the public sources)
//
// A row for places alone (no area, no method) gates the places themselves; a row with an area or a method is a
// rule for the encounters it covers. Every place, area and method a row names must exist in one of its versions.
// The gates are then held against the classes of lib/gate-checks.js.
const fs = require('fs');
const path = require('path');
const C = require('./common');
const { expandVersions, parseRequirements } = require('./world');

const ENCOUNTER_TABLES = { 1: 'gen1_encounter', 2: 'gen2_encounter', 3: 'encounter', 4: 'gen4_encounter', 5: 'gen5_encounter' };
const LOCATION_TABLES = { 1: 'gen1_location', 2: 'gen2_location', 3: 'location', 4: 'gen4_location', 5: 'gen5_location' };

// The gate fact tables, in name order.
function gateTables(ctx) {
  return fs.readdirSync(ctx.src.factsDir).filter((f) => /^gates_.*\.csv$/.test(f)).sort()
    .map((f) => ({ name: f.replace(/\.csv$/, ''), rows: ctx.src.fact(f.replace(/\.csv$/, '')) }));
}

// The region a place of a version lies in, as a lower-case word ("kanto", "johto", "sevii-islands").
function regionOf(generation, row) {
  if (generation === 3) return String(row.parent_region || '').toLowerCase().replace(/\s+/g, '-');
  return String(row.map_kind || '').replace(/_gen2$/, '');
}

function buildGates(ctx, world) {
  const held = new Map();
  for (const v of C.VERSIONS) {
    const methods = new Set();
    const areas = new Map();
    for (const e of world[ENCOUNTER_TABLES[v.generation]]) {
      if (e.version !== v.version) continue;
      methods.add(e.method);
      if (!areas.has(e.location_id)) areas.set(e.location_id, new Set());
      if (e.area) areas.get(e.location_id).add(e.area);
    }
    const regions = new Map();
    for (const l of world[LOCATION_TABLES[v.generation]]) {
      if (l.version !== v.version) continue;
      const region = regionOf(v.generation, l);
      if (!regions.has(region)) regions.set(region, []);
      regions.get(region).push(l.location_id);
    }
    held.set(v.version, { generation: v.generation, methods, areas, regions });
  }

  const out = { location_access_requirement: [], encounter_access_requirement: [], location_gate: [] };
  // Several rows may gate one place: each row's groups follow those of the rows before it, so that no two rows'
  // requirements become alternatives of each other.
  const nextGroup = new Map();
  let rule = 0;
  const tables = gateTables(ctx);
  for (const table of tables) {
    for (const f of table.rows) {
      const where = `${table.name} ${f.versions} ${f.location || '*'} ${f.area || '*'} ${f.method || '*'}`;
      if (!f.source) throw new Error(`${where}: no source`);
      const requirements = parseRequirements(f.requirements);
      const placeRow = !f.area && !f.method;
      const areaNames = String(f.area || '').split(';').map((a) => a.trim()).filter(Boolean);
      if (!placeRow && !requirements.length && !(areaNames.length && f.location)) {
        throw new Error(`${where}: a rule needs a requirement`);
      }
      if (!f.location && placeRow) throw new Error(`${where}: a row for every place needs an area or a method`);
      const tokens = String(f.location || '').split(/\s+/).filter(Boolean);
      const excluded = String(f.except || '').split(/\s+/).filter(Boolean);
      if (excluded.length && !tokens.some((t) => t.startsWith('region:'))) throw new Error(`${where}: "except" belongs to a region row`);
      const matched = new Set();
      for (const version of expandVersions(f.versions)) {
        const { methods, areas, regions } = held.get(version);
        // The places of the row in this version; [null] for every place.
        let places = [];
        if (!tokens.length) places = [null];
        for (const token of tokens) {
          if (token.startsWith('region:')) {
            const ids = regions.get(token.slice('region:'.length));
            if (!ids) continue;
            const skip = new Set(excluded.map((t) => ctx.placeId(version, t)));
            places.push(...ids.filter((id) => !skip.has(id)));
          } else {
            const id = ctx.placeId(version, token);
            if (id !== null) places.push(id);
          }
        }
        for (const locationId of places) {
          const pattern = String(f.method || '');
          const list = !pattern ? [null] : pattern.endsWith('*')
            ? [...methods].filter((m) => m.startsWith(pattern.slice(0, -1))).sort() : methods.has(pattern) ? [pattern] : [];
          const placeAreas = areas.get(locationId) || new Set();
          for (const area of areaNames.length ? areaNames.filter((a) => placeAreas.has(a)) : [null]) {
            for (const method of list) {
              matched.add(area);
              out.location_gate.push({
                version, location_id: locationId, area, method, requirements: f.requirements || '', source: f.source,
              });
              if (placeRow) {
                const key = `${version}|${locationId}`;
                const base = nextGroup.get(key) || 0;
                for (const r of requirements) {
                  out.location_access_requirement.push({ version, location_id: locationId, ...r, or_group: base + r.or_group });
                }
                if (requirements.length) nextGroup.set(key, base + Math.max(...requirements.map((r) => r.or_group)) + 1);
                continue;
              }
              // An area row without requirements states that the area opens with its place.
              if (!requirements.length) continue;
              rule += 1;
              for (const r of requirements) {
                out.encounter_access_requirement.push({ version, location_id: locationId, area, method, rule, ...r });
              }
            }
          }
        }
      }
      if (!matched.size) throw new Error(`${where}: no version of the row has that place, area or method`);
      for (const area of areaNames) if (!matched.has(area)) throw new Error(`${where}: no version of the row has the area ${area}`);
    }
  }
  require('./gate-checks').checkGates(ctx, world, out, tables);
  // The walk's own verdict on each wild table, for the tests that judge what the engines offer a save.
  out.walk_verdict = require('./walk-checks').walkVerdicts(ctx, world);
  return out;
}

module.exports = { buildGates, gateTables };
