#!/usr/bin/env node
'use strict';
// The walk of the maps and its gate check against small hand-built worlds: each broken gate must be found, its
// mended twin pass.
//   node map-walk-lint.js
const assert = require('assert');
const { condense, reach, reachedKinds, factRows } = require('../lib/mapwalk');
const { checkWalk, walkVerdicts } = require('../lib/walk-checks');

// A map drawn a character a block (a square in Generation II): '#' wall, '.' ground (elevation 3), '"' grass, '~' water (elevation 1),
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
  // The walk's own verdicts: the field's grass with no move, the cave's with Strength, both places with none.
  const verdicts = walkVerdicts(ctx, world).filter((r) => r.version === 'ruby')
    .map((r) => `${r.location_id}|${r.area}|${r.method}|${r.moves}`).sort();
  assert.deepStrictEqual(verdicts, ['1|null|grass|', '1|null|null|', '2|null|grass|strength', '2|null|null|']);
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
  // Another map's script (the road's guard) opens nothing on this one.
  const elsewhere = checkWalk(ctx, world, gates('data/maps/Route1/scripts.inc: a guard lets the player by'), () => 'Town');
  assert.strictEqual(elsewhere.length, 1, elsewhere.join('\n'));
}

// Generation II's ledges: the walker stands on the ledge square and, its step that way refused, jumps two squares;
// it never climbs back.
{
  const rows = ['#####', '#...#', '#...#', '#####', '#"""#', '#####'];
  const hill = map('Hill', rows);
  for (let x = 1; x <= 3; x++) hill.tiles[2 * 5 + x].hop = 's';
  const g = condense([hill], ['Hill', 1, 1, 3]);
  assert.ok(has(g, [], 'Hill|land'), 'the jump from the ledge square lands past the wall');
  const below = [...reach(g, new Set())].find((c) => c !== g.start);
  assert.ok(below !== undefined && !g.edges.some((e) => e.from === below && e.to === g.start), 'no way back up the ledge');
  assert.ok(!has(condense([map('Hill', rows)], ['Hill', 1, 1, 3]), [], 'Hill|land'), 'a wall without a ledge square is not jumped');
}

// Ice: the walker slides until the next step is refused; a stopper (a boulder pushed down from the floor above)
// stops it only with Strength. A whirlpool is crossed only with Whirlpool; a door sends one arriving down off it.
{
  // Row 2 is ice from x=2 to x=7; the grass above x=4 is reached only by stopping on x=4, as the stopper on x=5
  // makes the walker do.
  const rinkRows = ['#########', '####"####', '#.......#', '#########'];
  const rink = (stopper) => {
    const m = map('Rink', rinkRows);
    for (let x = 2; x <= 7; x++) m.tiles[2 * 9 + x].ice = true;
    if (stopper) m.tiles[2 * 9 + 5].stopper = 'strength';
    return condense([m], ['Rink', 1, 2, 3]);
  };
  assert.ok(!has(rink(true), [], 'Rink|land') && has(rink(true), ['strength'], 'Rink|land'));
  assert.ok(!has(rink(false), ['strength', 'surf', 'cut'], 'Rink|land'), 'nothing stops the slide');

  const bay = map('Bay', ['#####', '#...#', '#~~~#', '#~~~#', '#"""#', '#####']);
  for (let x = 1; x <= 3; x++) bay.tiles[3 * 5 + x].needs = 'whirlpool';
  const gb = condense([bay], ['Bay', 1, 1, 3]);
  assert.ok(has(gb, ['surf'], 'Bay|water') && !has(gb, ['surf'], 'Bay|land') && has(gb, ['surf', 'whirlpool'], 'Bay|land'));

  // A house whose door opens onto a yard with grass north of the door: arriving on the door the walker steps
  // down only.
  const house = map('House', ['###', '#.#', '###']);
  house.warps.push({ x: 1, y: 1, elevation: 3, to: ['Yard', 1, 2, 3] });
  const yard = (forced) => {
    const m = map('Yard', ['###', '#"#', '#.#', '#.#', '###']);
    if (forced) m.tiles[2 * 3 + 1].force = 's';
    m.warps.push({ x: 1, y: 2, elevation: 3, to: ['House', 1, 1, 3] });
    return m;
  };
  assert.ok(!has(condense([house, yard(true)], ['House', 1, 1, 3]), [], 'Yard|land'), 'the door is not stood on to step north');
  assert.ok(has(condense([house, yard(false)], ['House', 1, 1, 3]), [], 'Yard|land'));
}

// Gold/Silver/Crystal: a gate's badge shows the moves the story uses before it ("badge:3": the Plain Badge lies
// past Ilex Forest's tree), and "hm:3|badge:5" asks Surf as a move alone would.
{
  const route = map('ROUTE_X', ['#######', '#..T""#', '#~~~~~#', '#"""""#', '#######']);
  const g = condense([route], ['ROUTE_X', 1, 1, 3]);
  const { cellRows, edgeRows } = factRows('c', g);
  const facts = { gen2_walk_cells: cellRows, gen2_walk_edges: edgeRows, gen2_walk_maps: [{ family: 'c', map: 'ROUTE_X', place: 'route-x' }] };
  const ctx = { factOrEmpty: (name) => facts[name] || [], placeId: (v, p) => (p === 'route-x' ? 9 : null) };
  const world = { encounter: [], gen2_encounter: [
    { version: 'crystal', location_id: 9, area: null, method: 'grass', species_key: 16, level_min: 3, level_max: 3 },
    { version: 'crystal', location_id: 9, area: null, method: 'old_rod', species_key: 129, level_min: 10, level_max: 10 }] };
  const parse = (text) => text.split(';').filter(Boolean).flatMap((group, g) => group.split('|').map((r, ord) => {
    const [kind, p] = r.split(':');
    return { kind, param_int: Number(p), or_group: g, ord };
  }));
  const gates = (place, grass) => ({
    location_gate: [{ version: 'crystal', location_id: 9, area: null, method: null, requirements: place, source: 'maps/RouteX.asm' }]
      .concat(grass ? [{ version: 'crystal', location_id: 9, area: null, method: 'grass', requirements: grass, source: 'maps/RouteX.asm' }] : []),
    location_access_requirement: parse(place).map((r) => ({ version: 'crystal', location_id: 9, ...r })),
    encounter_access_requirement: parse(grass).map((r) => ({ version: 'crystal', rule: 1, location_id: 9, area: null, method: 'grass', ...r })),
  });
  const names = () => 'Route X';
  // The grass past the tree or across the water: the Plain Badge shows Cut, the Hive Badge nothing.
  assert.deepStrictEqual(checkWalk(ctx, world, gates('badge:3', ''), names), []);
  const early = checkWalk(ctx, world, gates('badge:2', ''), names);
  assert.strictEqual(early.length, 1, early.join('\n'));
  assert.ok(/crystal Route X by grass \[ROUTE_X\]: its tiles are not reached with no move; cut or surf more reaches them/.test(early[0]), early[0]);
  // Surf asked by "hm:3|badge:5" for grass the Cut tree opens earlier: found; the shore's rods need neither.
  assert.deepStrictEqual(checkWalk(ctx, world, gates('badge:3', 'hm:3|badge:5;badge:4'), names),
    ['crystal Route X by grass [ROUTE_X]: its tiles are reached without surf, which its gate asks']);
}

// Generation IV's bridges: a bridge tile is walked on only from the bridge's start or along the bridge, and left
// only by a start; entered otherwise it is what lies beneath (water surfed, grass walked in).
{
  // S a bridge start, b the bridge over the river (column 3); grass on the far bank.
  const river = (starts) => {
    const m = map('River', ['#######', '###~###', '#..~."#', '###~###', '#######']);
    const at = (x, y) => m.tiles[y * m.width + x];
    if (starts) { at(2, 2).bridgeStart = true; at(4, 2).bridgeStart = true; }
    Object.assign(at(3, 2), { bridge: true, water: false });
    return m;
  };
  // Across on foot by the bridge; without its starts the bridge tile is water, crossed by Surf alone.
  assert.ok(has(condense([river(true)], ['River', 1, 2, 3]), [], 'River|land'));
  const bare = condense([river(false)], ['River', 1, 2, 3]);
  assert.ok(!has(bare, [], 'River|land') && has(bare, ['surf'], 'River|land'));
  // Off the bridge only by a start: no surfing off it onto the river (src/item_use_functions.c refuses Surf there).
  const g = condense([river(true)], ['River', 1, 2, 3]);
  assert.ok(!has(g, ['surf'], 'River|water'));

  // Grass beneath a bridge is not met from the bridge above, but is met walking under it.
  const field = (starts) => {
    const m = map('Field', ['#######', '#######', '#.."..#', '#######', '#######']);
    const at = (x, y) => m.tiles[y * m.width + x];
    if (starts) { at(2, 2).bridgeStart = true; at(4, 2).bridgeStart = true; }
    at(3, 2).bridge = true;
    return m;
  };
  const over = condense([field(true)], ['Field', 1, 2, 3]);
  assert.ok(!has(over, [], 'Field|land') && over.visited('Field').has('5,2,0'), 'the bridge is crossed above the grass');
  assert.ok(has(condense([field(false)], ['Field', 1, 2, 3]), [], 'Field|land'));
}

console.log('map walk lint: ok');
