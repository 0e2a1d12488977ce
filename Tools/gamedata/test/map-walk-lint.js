#!/usr/bin/env node
'use strict';
// The walk of the maps and its gate check against small hand-built worlds: each broken gate must be found, its
// mended twin pass.
//   node map-walk-lint.js
const assert = require('assert');
const { condense, reach, reachedKinds, factRows } = require('../lib/mapwalk');
const { checkWalk } = require('../lib/walk-checks');

// A map drawn a character a block: '#' wall, '.' ground (elevation 3), '"' grass, '~' water (elevation 1),
// '=' waterfall, 'v' a ledge jumped southward (a wall otherwise, as every ledge of the games is), 'B' a boulder, 'T' a Cut tree, 'R' a Rock Smash rock, '4' ground
// of elevation 4, '0' ground of elevation 0 (a ramp between elevations).
function map(name, rows, extra = {}) {
  const tiles = [];
  for (const row of rows) {
    for (const ch of row) {
      const t = { c: 0, e: 3, walls: '', jump: null, force: null };
      if (ch === '#') t.c = 1;
      if (ch === '"') t.land = true;
      if (ch === '~' || ch === '=') Object.assign(t, { e: 1, swim: true, surf: ch === '~', water: ch === '~', waterfall: ch === '=' });
      if (ch === 'v') Object.assign(t, { c: 1, jump: 's' });
      if (ch === 'B') t.needs = 'strength';
      if (ch === 'T') t.needs = 'cut';
      if (ch === 'R') t.needs = 'rock_smash';
      if (ch === '4') t.e = 4;
      if (ch === '0') t.e = 0;
      tiles.push(t);
    }
  }
  return { name, width: rows[0].length, height: rows.length, tiles, warps: [], exits: {}, ...extra };
}

const has = (graph, moves, what) => reachedKinds(graph, reach(graph, new Set(moves))).has(what);

// Water, a waterfall, a ledge and the field-move objects.
{
  const town = map('Town', [
    '#########',
    '#"~~~~~"#',
    '#~~~~~~~#',
    '###=#####',
    '#~~~~~~~#',
    '#.......#',
    '#vvvvvvv#',
    '#.......#',
    '#B#T#R###',
    '#"#"#"###',
    '#########',
  ]);
  const g = condense([town], ['Town', 1, 5, 3]);
  // Nothing but the shore without a move: a rod is cast at the water from it.
  assert.ok(!has(g, [], 'Town|land'));
  assert.ok(has(g, [], 'Town|fish'));
  assert.ok(!has(g, [], 'Town|water') && has(g, ['surf'], 'Town|water'));
  // Below the ledge the boulder, the tree and the rock each need their move; the ledge is jumped one way only.
  assert.ok(has(g, ['strength'], 'Town|land') && has(g, ['cut'], 'Town|land'));
  assert.ok(!has(g, ['surf', 'waterfall'], 'Town|rock') && has(g, ['rock_smash'], 'Town|rock'));
  const below = [...reach(g, new Set())].find((c) => c !== g.start);
  assert.ok(below !== undefined && !g.edges.some((e) => e.from === below && e.to === g.start), 'no way back up the ledge');
  // The pool above the falls only with Waterfall; surfing down them needs nothing.
  assert.ok(!has(g, ['surf'], 'Town|land'));
  assert.ok(has(g, ['surf', 'waterfall'], 'Town|land'));
}

// Elevation: ground of another elevation is a wall, entered only by way of a ramp of elevation 0.
{
  const g4 = { c: 0, e: 4, walls: '', jump: null, force: null, land: true };
  const walled = map('Hill', ['#####', '#.4.#', '#####']);
  walled.tiles[8] = g4;
  const ramped = map('Hill', ['#####', '#.0.#', '#####']);
  ramped.tiles[8] = g4;
  assert.ok(!has(condense([walled], ['Hill', 1, 1, 3]), [], 'Hill|land'));
  assert.ok(has(condense([ramped], ['Hill', 1, 1, 3]), [], 'Hill|land'));
}

// Two maps joined at a side, a warp into a cave whose grass lies past a boulder, and the check of the gates.
{
  const route = map('Route', [
    '#####',
    '#...#',
    '#...#',
    '#...#',
  ], { exits: { s: [{ map: 'Field', offset: 0 }] } });
  route.warps.push({ x: 2, y: 1, elevation: 3, to: ['Cave', 1, 1, 3] });
  const field = map('Field', [
    '#...#',
    '#"""#',
    '#####',
  ], { exits: { n: [{ map: 'Route', offset: 0 }] } });
  const cave = map('Cave', [
    '#####',
    '#..B#',
    '###"#',
    '#####',
  ]);
  cave.warps.push({ x: 1, y: 1, elevation: 3, to: ['Route', 2, 1, 3] });
  const g = condense([route, field, cave], ['Route', 1, 2, 3]);
  assert.ok(has(g, [], 'Field|land'), 'the connection south leads into the field');
  assert.ok(!has(g, [], 'Cave|land') && has(g, ['strength'], 'Cave|land'));

  const { cellRows, edgeRows } = factRows('rs', g);
  const wild = [
    { family: 'rs', version: '', map: 'Field', kind: 'land', species: '263', levels: '2-3' },
    { family: 'rs', version: '', map: 'Cave', kind: 'land', species: '41', levels: '10-12' },
  ];
  const facts = { gen3_walk_cells: cellRows, gen3_walk_edges: edgeRows, gen3_walk_wild: wild,
    gen3_map_locations: [{ family: 'rs', map: 'Field', location_id: 1 }, { family: 'rs', map: 'Cave', location_id: 2 }] };
  const ctx = { factOrEmpty: (name) => facts[name] || [] };
  const e = (location_id, species_key, min_level, max_level) => ({ version: 'ruby', location_id, area: null, method: 'grass', species_key, min_level, max_level });
  const world = { encounter: [e(1, 263, 2, 3), e(2, 41, 10, 12)] };
  const names = (v, id) => ({ 1: 'Field', 2: 'Cave' }[id]);
  const gates = (fieldReq, caveReq, caveSource = 'data/maps/Cave') => {
    const rows = []; const location_gate = [];
    for (const [id, req, source] of [[1, fieldReq, 'data/maps/Field'], [2, caveReq, caveSource]]) {
      location_gate.push({ version: 'ruby', location_id: id, area: null, method: null, requirements: req, source });
      req.split(';').filter(Boolean).forEach((r, g) => {
        const [kind, p] = r.split(':');
        rows.push({ version: 'ruby', location_id: id, kind, param_int: Number(p), or_group: g });
      });
    }
    return { location_gate, location_access_requirement: rows, encounter_access_requirement: [] };
  };
  // The cave's grass behind the boulder offered with no move: found; with Strength: held.
  const weak = checkWalk(ctx, world, gates('', ''), names);
  assert.strictEqual(weak.length, 1, weak.join('\n'));
  assert.ok(/ruby Cave by grass \[Cave\]: its tiles are not reached with no move; strength more reaches them/.test(weak[0]), weak[0]);
  assert.deepStrictEqual(checkWalk(ctx, world, gates('', 'hm:4;badge:4'), names), []);
  // Strength asked for the field, which no boulder closes: found, unless a script the walk cannot see asks it.
  const strong = checkWalk(ctx, world, gates('hm:4;badge:4', 'hm:4;badge:4'), names);
  assert.strictEqual(strong.length, 1, strong.join('\n'));
  assert.ok(/ruby Field by grass \[Field\]: its tiles are reached without strength/.test(strong[0]), strong[0]);
  const scripted = gates('hm:4;badge:4', 'hm:4;badge:4');
  scripted.location_gate[0].source = 'data/maps/Field/scripts.inc: a man stands in the way until the boulders are moved';
  assert.deepStrictEqual(checkWalk(ctx, world, scripted, names), []);
  // Surf asked beside Strength for the cave, which no water parts: found for Surf alone.
  const both = checkWalk(ctx, world, gates('', 'hm:4;badge:4;hm:3;badge:5'), names);
  assert.deepStrictEqual(both, ['ruby Cave by grass [Cave]: its tiles are reached without surf, which its gate asks']);
}

// A way by a move of a later badge does not make an earlier move less: grass past a Rock Smash rock (third badge)
// or across water (Surf, fifth badge) is gated by Rock Smash alone, since a save holds Surf only after it.
{
  const town = map('Town', ['#######', '#..R""#', '#~~~~~#', '#######']);
  const g = condense([town], ['Town', 1, 1, 3]);
  const { cellRows, edgeRows } = factRows('e', g);
  const facts = { gen3_walk_cells: cellRows, gen3_walk_edges: edgeRows,
    gen3_walk_wild: [{ family: 'e', version: '', map: 'Town', kind: 'land', species: '261', levels: '5-6' }],
    gen3_map_locations: [{ family: 'e', map: 'Town', location_id: 3 }] };
  const ctx = { factOrEmpty: (name) => facts[name] || [] };
  const world = { encounter: [{ version: 'emerald', location_id: 3, area: null, method: 'grass', species_key: 261, min_level: 5, max_level: 6 }] };
  const gates = (requirements) => ({
    location_gate: [{ version: 'emerald', location_id: 3, area: null, method: null, requirements, source: 'data/maps/Town' }],
    location_access_requirement: requirements.split(';').map((r, g) => ({ version: 'emerald', location_id: 3, kind: r.split(':')[0], param_int: Number(r.split(':')[1]), or_group: g })),
    encounter_access_requirement: [] });
  assert.deepStrictEqual(checkWalk(ctx, world, gates('hm:6;badge:3'), () => 'Town'), []);
  assert.strictEqual(checkWalk(ctx, world, gates('hm:4;badge:4'), () => 'Town').length, 1, 'Strength opens nothing here');
}

// Tiles no move reaches stand only behind a gate row naming the script that opens them.
{
  const town = map('Town', ['#####', '#...#', '#####', '#"""#', '#####']);
  const g = condense([town], ['Town', 1, 1, 3]);
  const { cellRows, edgeRows } = factRows('frlg', g);
  const facts = { gen3_walk_cells: cellRows, gen3_walk_edges: edgeRows,
    gen3_walk_wild: [{ family: 'frlg', version: '', map: 'Town', kind: 'land', species: '19', levels: '3-5' }],
    gen3_map_locations: [{ family: 'frlg', map: 'Town', location_id: 7 }] };
  const ctx = { factOrEmpty: (name) => facts[name] || [] };
  const world = { encounter: [{ version: 'fireRed', location_id: 7, area: null, method: 'grass', species_key: 19, min_level: 3, max_level: 5 }] };
  const gates = (source) => ({ location_gate: [{ version: 'fireRed', location_id: 7, area: null, method: null, requirements: '', source }],
    location_access_requirement: [], encounter_access_requirement: [] });
  const shut = checkWalk(ctx, world, gates('data/maps/Town'), () => 'Town');
  assert.strictEqual(shut.length, 1, shut.join('\n'));
  assert.ok(/no move reaches its tiles/.test(shut[0]), shut[0]);
  assert.deepStrictEqual(checkWalk(ctx, world, gates('data/maps/Town/scripts.inc: setmetatile opens the garden'), () => 'Town'), []);
}

console.log('map walk lint: ok');
