#!/usr/bin/env node
'use strict';
// The gate checks against small hand-built worlds: each broken case must be found, its mended twin pass.
//   node gate-checks-lint.js
const assert = require('assert');
const {
  checkAreaGates, checkScriptConditions, checkOneOffRows, checkGateSources, checkFieldMoveBadges, checkSafariLayout,
} = require('../lib/gate-checks');

// A Black world: Route 1 (356) with weak grass and strong dark grass, the Dreamyard (374) with a basement.
function world() {
  const empty = { gen1_encounter: [], gen2_encounter: [], encounter: [], gen4_encounter: [] };
  const e = (location_id, area, method, level_min, level_max, species_key = 504) => ({
    version: 'black', location_id, area, method, level_min, level_max, species_key,
  });
  return {
    ...empty,
    gen1_location: [], gen2_location: [], location: [], gen4_location: [],
    gen5_location: [{ version: 'black', location_id: 356, name: 'Route 1' }, { version: 'black', location_id: 374, name: 'Dreamyard' }],
    gen5_encounter: [e(356, null, 'grass', 2, 4), e(356, null, 'dark_grass', 32, 35, 507), e(356, null, 'surf', 5, 15, 550),
      e(374, 'Outside', 'grass', 8, 11), e(374, 'B1F', 'dark_grass', 47, 50, 20)],
    acquisition: [{ acq_id: 1, version: 'black', species_key: 511, method: 'gift', source_location_id: 374 }],
    acquisition_requirement: [],
  };
}

function gates(rows = [], access = [], rules = []) {
  return { location_gate: rows, location_access_requirement: access, encounter_access_requirement: rules };
}
const gateRow = (location_id, area, method, requirements) => ({ version: 'black', location_id, area, method, requirements, source: 'x' });

// Areas: the strong tables need a row of their own; surfing is no walking table and stays out.
{
  const found = checkAreaGates(world(), gates());
  assert.strictEqual(found.length, 2, found.join('\n'));
  assert.ok(found[0].startsWith('black Route 1 by dark_grass: levels 32-35 against 4'), found[0]);
  assert.ok(found[1].startsWith('black Dreamyard (B1F) by dark_grass'), found[1]);
  // A row for every place's method, or the place's row alone, does not count.
  assert.strictEqual(checkAreaGates(world(), gates([gateRow(null, null, 'dark_grass', 'hm:3'), gateRow(356, null, null, '')])).length, 2);
  const mended = gates([gateRow(356, null, 'dark_grass', 'hm:3|badge:7'), gateRow(374, 'B1F', null, 'postgame:0')]);
  assert.deepStrictEqual(checkAreaGates(world(), mended), []);
  // An area row without requirements states that the area opens with its place.
  assert.deepStrictEqual(checkAreaGates(world(), gates([gateRow(356, null, 'dark_grass', 'hm:3'), gateRow(374, 'B1F', null, '')])), []);
}

// Conditions: a place's, an area's and a species' requirements must stand where the engines judge them.
{
  const conditions = [
    { versions: 'black', place: 'Dreamyard', area: 'B1F', method: null, species: null, requirements: 'postgame:0', source: 's' },
    { versions: 'black', place: 'Dreamyard', area: null, method: null, species: 511, requirements: 'starter_choice:1', source: 's' },
    { versions: 'black', place: 'Route 1', area: null, method: null, species: null, requirements: 'badge:1', source: 's' },
  ];
  const ctx = { factOrEmpty: (name) => (name === 'script_conditions' ? conditions : []) };
  const found = checkScriptConditions(ctx, world(), gates());
  assert.deepStrictEqual(found, [
    'black Dreamyard (B1F): the area B1F by dark_grass lacks postgame:0',
    'black Dreamyard #511: its gift way lacks starter_choice:1',
    'black Route 1: the place lacks badge:1',
  ]);
  const w = world();
  w.acquisition_requirement.push({ acq_id: 1, kind: 'starter_choice', param_int: 1 });
  const mended = gates([], [{ version: 'black', location_id: 356, kind: 'badge', param_int: 1 }],
    [{ version: 'black', location_id: 374, area: 'B1F', method: null, rule: 1, kind: 'postgame', param_int: 0 }]);
  assert.deepStrictEqual(checkScriptConditions(ctx, w, mended), []);
  // A rule for another area or method does not cover the table.
  const elsewhere = gates([], [{ version: 'black', location_id: 356, kind: 'badge', param_int: 1 }],
    [{ version: 'black', location_id: 374, area: 'Outside', method: null, rule: 1, kind: 'postgame', param_int: 0 }]);
  assert.strictEqual(checkScriptConditions(ctx, w, elsewhere).length, 1);
  // A place the version does not have is reported, not skipped.
  const lost = { factOrEmpty: () => [{ ...conditions[2], place: 'Route 99' }] };
  assert.deepStrictEqual(checkScriptConditions(lost, world(), gates()), ['black Route 99: no such place']);
}

// Conditions of a one-off way: nothing beyond what its script tests (an empty row: nothing at all), its field moves
// and its place's gates; an alternative beside a tested condition is no extra one.
{
  const conditions = [
    { versions: 'black', place: 'Dreamyard', area: null, method: null, species: 511, requirements: '', source: 's' },
    { versions: 'black', place: null, area: null, method: null, species: 641, requirements: 'story_flag:123', source: 's' },
  ];
  const ctx = { factOrEmpty: (name) => (name === 'script_conditions' ? conditions : []) };
  const w = world();
  w.acquisition.push({ acq_id: 2, version: 'black', species_key: 641, method: 'roaming', source_location_id: null });
  const req = (acq_id, kind, param_int, or_group) => ({ acq_id, kind, param_int, or_group });
  w.acquisition_requirement.push(req(1, 'badge', 4, 0), req(2, 'badge', 4, 0));
  assert.deepStrictEqual(checkScriptConditions(ctx, w, gates()), [
    'black Dreamyard #511: its gift way asks for badge:4, which its script does not test',
    'black  #641: its roaming way lacks story_flag:123',
    'black  #641: its roaming way asks for badge:4, which its script does not test',
  ]);
  w.acquisition_requirement.splice(0, 2, req(1, 'hm', 3, 0), req(1, 'badge', 7, 1), req(1, 'rod', 0, 2),
    req(2, 'badge', 4, 0), req(2, 'story_flag', 123, 0));
  const badges = new Map([['black', new Map([[3, { move: 'surf', badge: 7 }]])]]);
  assert.deepStrictEqual(checkScriptConditions(ctx, w, gates(), badges), []);
  // A condition of the place's gates is the place's, not an extra one.
  w.acquisition_requirement.push(req(1, 'postgame', 0, 3));
  assert.strictEqual(checkScriptConditions(ctx, w, gates(), badges).length, 1);
  const placeGate = gates([], [{ version: 'black', location_id: 374, kind: 'postgame', param_int: 0 }]);
  assert.deepStrictEqual(checkScriptConditions(ctx, w, placeGate, badges), []);
}

// One-offs: every gift (an Egg too), one-off encounter and roamer of a covered version has a species row of its
// version and place; a row of another place or version does not hold it, and wild ways and uncovered versions (Black)
// are left alone.
{
  const w = {
    gen1_location: [], gen2_location: [], gen4_location: [{ version: 'platinum', location_id: 10, name: 'Hearthome City' }],
    location: [{ version: 'emerald', location_id: 24, name: 'Lavaridge Town' }, { version: 'emerald', location_id: 3, name: 'Littleroot Town' }],
    gen5_location: [{ version: 'black', location_id: 374, name: 'Dreamyard' }, { version: 'black2', location_id: 374, name: 'Dreamyard' },
      { version: 'white2', location_id: 374, name: 'Dreamyard' }],
    acquisition: [
      { acq_id: 1, version: 'emerald', species_key: 360, method: 'gift', source_location_id: 24 },
      { acq_id: 2, version: 'emerald', species_key: 381, method: 'roaming', source_location_id: null },
      { acq_id: 3, version: 'emerald', species_key: 360, method: 'wild', source_location_id: 3 },
      { acq_id: 4, version: 'black', species_key: 511, method: 'gift', source_location_id: 374 },
      { acq_id: 5, version: 'platinum', species_key: 133, method: 'gift', source_location_id: 10 },
      { acq_id: 6, version: 'black2', species_key: 381, method: 'static', source_location_id: 374 },
      { acq_id: 7, version: 'white2', species_key: 380, method: 'static', source_location_id: 374 },
    ],
  };
  const row = (versions, place, species) => ({ versions, place, area: null, method: null, species, requirements: '', source: 's' });
  const ctxOf = (rows) => ({ factOrEmpty: (name) => (name === 'script_conditions' ? rows : []) });
  const elsewhere = ctxOf([row('emerald', 'Littleroot Town', 360), row('rs', 'Lavaridge Town', 360), row('emerald', null, 380),
    row('dp', 'Hearthome City', 133), row('white2', 'Dreamyard', 381)]);
  assert.deepStrictEqual(checkOneOffRows(elsewhere, w), [
    'emerald #360 gift at Lavaridge Town: no species row of script_conditions.csv holds it to its script',
    'emerald #381 roaming: no species row of script_conditions.csv holds it to its script',
    'platinum #133 gift at Hearthome City: no species row of script_conditions.csv holds it to its script',
    'black2 #381 static at Dreamyard: no species row of script_conditions.csv holds it to its script',
    'white2 #380 static at Dreamyard: no species row of script_conditions.csv holds it to its script',
  ]);
  const held = ctxOf([row('rs e', 'Lavaridge Town', 360), row('e', null, 381), row('pt', 'Hearthome City', 133),
    row('black2', 'Dreamyard', 381), row('white2', 'Dreamyard', 380)]);
  assert.deepStrictEqual(checkOneOffRows(held, w), []);
  // A version joins the check by the set it is given.
  assert.deepStrictEqual(checkOneOffRows(held, w, new Set(['emerald', 'black'])),
    ['black #511 gift at Dreamyard: no species row of script_conditions.csv holds it to its script']);
}

// Sources: a gate of Generations I-IV shows its check; one resting on the story's order does not.
{
  const row = (versions, source, requirements = 'badge:4') => ({ versions, location: 'x', requirements, source });
  const table = {
    name: 'gates_test',
    rows: [
      row('gsc', 'maps/Route42EcruteakGate.asm: the officer only talks'),
      row('gsc', 'Route 42, placed after the Fog Badge as in HeartGold/SoulSilver (maps/Route43Gate.asm)'),
      row('hgss', 'the walkthrough and scr_seq_0255_R43R0101.s place it after the Fog Badge'),
      row('dp', 'the temple guard lets in only a player with the National Pokédex'),
      row('rse', 'sea routes: Surf with the Balance Badge'),
      row('e', 'the door opens with FLAG_REGI_DOORS_OPENED'),
      row('bw', 'Bulbapedia and thonky.com, Route 4: the gate opens after the Insect Badge'),
      row('dppt', 'open from the start', ''),
    ],
  };
  const found = checkGateSources([table]);
  assert.strictEqual(found.length, 3, found.join('\n'));
  assert.ok(found[0].includes('placed after the Fog Badge'));
  assert.ok(found[1].includes('the walkthrough'));
  assert.ok(found[2].includes('temple guard'));
}

// Field moves: an HM asks for the badge its own version's field-move code checks (Diamond's Surf the Relic Badge,
// Platinum's the Fen Badge), the place's gates and a cleared game counting too.
{
  const badges = new Map([['diamond', new Map([[3, { move: 'surf', badge: 5 }], [4, { move: 'strength', badge: 6 }]])],
    ['platinum', new Map([[3, { move: 'surf', badge: 4 }]])]]);
  const w = {
    gen1_location: [], gen2_location: [], location: [], gen5_location: [],
    gen4_location: [{ version: 'diamond', location_id: 1, name: 'Canalave City' }, { version: 'platinum', location_id: 1, name: 'Canalave City' }],
    acquisition: [{ acq_id: 1, version: 'diamond', species_key: 480, method: 'static', source_location_id: 1 },
      { acq_id: 2, version: 'diamond', species_key: 349, method: 'wild', source_location_id: null }],
    acquisition_requirement: [{ acq_id: 1, kind: 'hm', param_int: 4 }, { acq_id: 2, kind: 'hm', param_int: 3 }, { acq_id: 2, kind: 'postgame', param_int: 0 }],
  };
  const access = (version, list) => list.map(([kind, param_int]) => ({ version, location_id: 1, kind, param_int }));
  const row = (version, location_id, method, requirements) => ({ version, location_id, area: null, method, requirements, source: 'x' });
  const sibling = gates([row('diamond', null, 'surf', 'hm:3;badge:4'), row('platinum', null, 'surf', 'hm:3;badge:4')],
    [...access('diamond', [['hm', 3], ['badge', 4]]), ...access('platinum', [['hm', 3], ['badge', 4]])]);
  assert.deepStrictEqual(checkFieldMoveBadges(w, sibling, badges), [
    'diamond Canalave City: hm:3 (surf) without badge:5',
    'diamond every place by surf: hm:3 (surf) without badge:5',
    'diamond #480 static at Canalave City: hm:4 (strength) without badge:6',
  ]);
  // The version's own badge, held by the row, by the place's gates or by a cleared game, mends each.
  w.acquisition_requirement.push({ acq_id: 1, kind: 'badge', param_int: 6 });
  const own = gates([row('diamond', null, 'surf', 'hm:3;badge:5'), row('platinum', null, 'surf', 'hm:3;badge:4')],
    [...access('diamond', [['hm', 3], ['badge', 5]]), ...access('platinum', [['hm', 3], ['badge', 4]])]);
  assert.deepStrictEqual(checkFieldMoveBadges(w, own, badges), []);
}

// Safari Zone: each of HeartGold's areas stands behind its own number in the save's layout, alone in its group;
// the place's gates alone, another area's number or an alternative beside it do not count.
{
  const e = (area, method) => ({ version: 'heartGold', location_id: 202, area, method, level_min: 15, level_max: 17, species_key: 27 });
  const w = {
    gen4_location: [{ version: 'heartGold', location_id: 202, name: 'Safari Zone' }],
    gen4_encounter: [e('Peak', 'grass'), e('Desert', 'grass'), e('Desert', 'surf'), e('Rocky Beach', 'surf')],
  };
  const rule = (area, rule, kind, param_int, or_group = 0) => ({ version: 'heartGold', location_id: 202, area, method: null, rule, kind, param_int, or_group });
  const place = [{ version: 'heartGold', location_id: 202, kind: 'hm', param_int: 3, or_group: 0 }, { version: 'heartGold', location_id: 202, kind: 'badge', param_int: 4, or_group: 1 }];
  assert.deepStrictEqual(checkSafariLayout(w, gates([], place, [])), [
    'heartGold Safari Zone (Peak) by grass: offered without safari_area:3, though the layout of a save may lack the area',
    'heartGold Safari Zone (Desert) by grass: offered without safari_area:11, though the layout of a save may lack the area',
    'heartGold Safari Zone (Desert) by surf: offered without safari_area:11, though the layout of a save may lack the area',
    'heartGold Safari Zone (Rocky Beach) by surf: offered without safari_area:4, though the layout of a save may lack the area',
  ]);
  const wrong = gates([], place, [rule('Peak', 1, 'safari_area', 3), rule('Desert', 2, 'safari_area', 4), rule('Rocky Beach', 3, 'safari_area', 4),
    rule('Rocky Beach', 3, 'badge', 8)]);
  assert.deepStrictEqual(checkSafariLayout(w, wrong).map((f) => f.split(':')[0]),
    ['heartGold Safari Zone (Desert) by grass', 'heartGold Safari Zone (Desert) by surf', 'heartGold Safari Zone (Rocky Beach) by surf']);
  const mended = gates([], place, [rule('Peak', 1, 'safari_area', 3), rule('Desert', 2, 'safari_area', 11), rule('Rocky Beach', 3, 'safari_area', 4),
    rule('Rocky Beach', 3, 'badge', 8, 1)]);
  assert.deepStrictEqual(checkSafariLayout(w, mended), []);
  // A table in an area the layout cannot hold is reported.
  w.gen4_encounter.push(e(null, 'grass'));
  assert.deepStrictEqual(checkSafariLayout(w, mended), ["heartGold Safari Zone by grass: no area of the game's layout"]);
}

console.log('gate checks lint: ok');
