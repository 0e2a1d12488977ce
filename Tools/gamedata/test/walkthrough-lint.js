#!/usr/bin/env node
'use strict';
// The walkthrough lint against small broken files: each case must fail with its message, the good file pass; the
// content checks and the find-place check against the shipped tables and small broken cases. Given the generated
// database, the shipped walkthroughs also pass the checks that read the generated tables.
//   node walkthrough-lint.js <node_modules> [gamedata.sqlite]
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const assert = require('assert');
const { compileWalkthroughs, HELPERS } = require('../lib/walkthrough');
const { checkWalkthroughs } = require('../lib/walkthrough-checks');
const { checkFindPlaces } = require('../lib/find-places');
const { Sources } = require('../lib/sources');
const { expandVersions } = require('../lib/world');

const YAML = require(path.join(path.resolve(process.argv[2]), 'yaml'));

// A hand-built world: a few places, items, trainers and constants.
function world() {
  const m = (pairs) => new Map(pairs);
  const locations = new Map([
    ['emerald', m([['littleroot town', 0], ['route 101', 16]])],
    ['diamond', m([['twinleaf town', 1]])],
    ['gold', m([['new bark town', 1]])],
  ]);
  const rosters = new Map([
    ['gold', [{ leader: 'Will', bracket: 'elite_four', ord: 9 }, { leader: 'Champion Lance', bracket: 'champion', ord: 13 },
      { leader: 'Falkner', bracket: 'gym', ord: 1 }]],
  ]);
  return {
    locations, rosters,
    items: new Map([[3, m([['poké ball', 4], ['dowsing machine', 261]])], [4, m([['poké ball', 4]])]]),
    trainers: new Map([['emerald', m([[265, ['roxanne', 'leader']]])]]),
    species: m([[25, 'pikachu'], [252, 'treecko']]),
    constants: m([['e:flag:FLAG_BADGE01_GET', 0x867], ['e:flag:FLAG_SYS_POKEMON_GET', 0x860], ['e:var:VAR_STARTER_MON', 0x4023]]),
    statCount: m([['e', 64]]),
  };
}

function run(files, keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'walkthrough-'));
  try {
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
    fs.writeFileSync(path.join(dir, 'keys.txt'), keys);
    fs.copyFileSync(path.join(__dirname, '..', 'walkthrough', 'signal-kinds.csv'), path.join(dir, 'signal-kinds.csv'));
    return compileWalkthroughs(YAML, dir, world());
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const emerald = (steps, extra = '') => `versions: [emerald]
chapters:
  - key: e.c
    title: Chapter${extra}
    steps:
${steps}`;
const step = (key, title, more = '') => `      - key: ${key}
        title: ${title}
        location: Littleroot Town
${more}`;

// The good file passes and numbers its rows.
{
  const { rows, errors } = run({ 'emerald.yaml': emerald(step('e.c.a', 'Start', '        signals:\n          - story_flag FLAG_SYS_POKEMON_GET 0x860\n          - trainer_flag 265 Roxanne\n          - species_caught 252 Treecko\n        rewards:\n          - item Poké Ball\n')) }, 'e.c\ne.c.a\n');
  assert.deepStrictEqual(errors, []);
  assert.strictEqual(rows.walkthrough_step.length, 1);
  assert.deepStrictEqual(rows.walkthrough_step_signal.map((s) => [s.kind, s.param]),
    [['story_flag', 0x860], ['trainer_flag', 265], ['species_caught', 252]]);
  assert.deepStrictEqual(rows.walkthrough_step_reward[0], { version: 'emerald', step_id: 1, ord: 1, kind: 'item', ref: 4, label: 'Poké Ball' });
}

const cases = [
  ['unknown location', { 'emerald.yaml': emerald(step('e.c.a', 'Start').replace('Littleroot Town', 'Atlantis')) },
    'e.c\ne.c.a\n', /emerald\.yaml:8: emerald: unknown location "Atlantis"/],
  ['wrong flag name for its number', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        signals:\n          - story_flag FLAG_BADGE01_GET 0x868\n')) },
    'e.c\ne.c.a\n', /emerald\.yaml:10: emerald: flag FLAG_BADGE01_GET is 0x867 in e, not 0x868/],
  ['trainer_flag in a Generation IV file', { 'diamond.yaml': 'versions: [diamond]\nchapters:\n  - key: d.c\n    title: C\n    steps:\n      - key: d.c.a\n        title: Start\n        signals:\n          - trainer_flag 1 Barry\n' },
    'd.c\nd.c.a\n', /diamond\.yaml:9: diamond: signal "trainer_flag" cannot be judged from a Generation IV save/],
  ['badge 9 in Emerald', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        signals:\n          - badge 9\n')) },
    'e.c\ne.c.a\n', /emerald\.yaml:10: emerald: badge 9 is outside 1–8/],
  ['a retired key missing', { 'emerald.yaml': emerald(step('e.c.a', 'Start')) },
    'e.c\ne.c.a\ne.c.gone\n', /keys\.txt: key "e\.c\.gone" disappeared without a "retired: e\.c\.gone" line/],
  ['a title containing another battle\'s key', { 'gold.yaml': 'versions: [gold]\nchapters:\n  - key: g.c\n    title: C\n    steps:\n      - key: g.c.a\n        title: Talk to the man with the willow staff\n' },
    'g.c\ng.c.a\n', /gold\.yaml:6: gold: title "Talk to the man with the willow staff" contains "will", the key of Will's battle/],
  ['a money signal', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        signals:\n          - money 3000\n')) },
    'e.c\ne.c.a\n', /money signals are not accepted/],
  ['a variable given as a flag number', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        signals:\n          - story_var VAR_STARTER_MON 0x4023 min 1\n          - species_caught 25 Raichu\n')) },
    'e.c\ne.c.a\n', /species #25 is not named "Raichu"/],
  ['a glitch step', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        glitch_tier: safe\n')) },
    'e.c\ne.c.a\n', /glitch steps are not accepted/],
  ['a gym chapter without its badge step', { 'emerald.yaml': emerald(step('e.c.a', 'Start'), '\n    kind: gym\n    badge: 1') },
    'e.c\ne.c.a\n', /gym chapter has 0 steps with the signal of badge 1, expected 1/],
  ['a Champion step without "Champion"', { 'gold.yaml': 'versions: [gold]\nchapters:\n  - key: g.c\n    title: C\n    steps:\n      - key: g.c.a\n        title: The last battle\n        battle: Champion Lance\n' },
    'g.c\ng.c.a\n', /the Champion's step title must contain "Champion"/],
  ['a route line with ->', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        route: Home -> Lab\n')) },
    'e.c\ne.c.a\n', /route lines separate places with "→"/],
  ['an unknown chapter kind', { 'emerald.yaml': emerald(step('e.c.a', 'Start'), '\n    kind: boss') },
    'e.c\ne.c.a\n', /chapter kind "boss" is not one of/],
  ['an item under its later name in Generation III', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        rewards:\n          - item Dowsing Machine\n')) },
    'e.c\ne.c.a\n', /emerald\.yaml:10: emerald: item "Dowsing Machine" is called "Itemfinder" in Generation 3/],
  ['a duplicate YAML key', { 'emerald.yaml': emerald(step('e.c.a', 'Start', '        title: Again\n')) },
    'e.c\ne.c.a\n', /emerald\.yaml:\d+: Map keys must be unique/],
];
let failed = 0;
for (const [what, files, keys, pattern] of cases) {
  const { errors } = run(files, keys);
  if (!errors.some((e) => pattern.test(e))) {
    failed += 1;
    console.error(`FAIL ${what}: no message matches ${pattern}\n  got: ${errors.join('\n       ')}`);
  }
}
// The game's own item name resolves to the table's row and is the label the reader sees.
{
  const { rows, errors } = run({ 'emerald.yaml': emerald(step('e.c.a', 'Start', '        rewards:\n          - item Itemfinder\n')) }, 'e.c\ne.c.a\n');
  if (errors.length || rows.walkthrough_step_reward[0].ref !== 261 || rows.walkthrough_step_reward[0].label !== 'Itemfinder') {
    failed += 1;
    console.error(`FAIL game item name: ${errors.join('; ')}`);
  }
}
// A title naming the battle's own opponent is fine.
{
  const { errors } = run({ 'gold.yaml': 'versions: [gold]\nchapters:\n  - key: g.c\n    title: C\n    steps:\n      - key: g.c.a\n        title: Elite Four Will\n        battle: Will\n' }, 'g.c\ng.c.a\n');
  if (errors.length) { failed += 1; console.error(`FAIL own battle key: ${errors.join('; ')}`); }
}

// The content checks against the games' facts (the shipped fact tables), each on a small file holding one of the
// faults they exist for: a signal the game clears again, an HM of another passage, an HM crossing left out, an HM
// required before it is handed out, an Egg read as caught, a one-time Pokémon read as caught, a species owned
// before its step, a version's text with the other version's names, a beat read before the one that opens it.
const FACTS = path.join(__dirname, '..', 'facts');
function check(files, clearedBefore = '', data = null, options = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'walkthrough-checks-'));
  try {
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), text);
    fs.writeFileSync(path.join(dir, 'cleared-before.csv'), `family,kind,name,value,until,note\n${clearedBefore}`);
    return checkWalkthroughs(YAML, dir, FACTS, HELPERS, data, options).errors;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
const unit = (version, steps) => `versions: [${version}]\nchapters:\n  - key: u.c\n    title: C\n    steps:\n${steps}`;
const st = (key, lines) => `      - key: ${key}\n        title: ${key}\n${lines.map((l) => `        ${l}\n`).join('')}`;
const signalStep = (key, signal) => st(key, ['signals:', `  - ${signal}`]);
const route22 = 'story_var VAR_MAP_SCENE_ROUTE22 0x4054 min 4';
const caughtStep = (key, species, lines = []) => st(key, [...lines, 'signals:', `  - species_caught ${species}`, 'rewards:', `  - species ${species}`]);
// A hand-built slice of the generated tables: Magikarp fished on Route 32 before the Lake of Rage.
const johto = {
  gen4_location: [['Route 32', 1], ['Lake of Rage', 2], ['Whirl Islands', 3]].map(([name, id]) => ({ version: 'heartGold', location_id: id, name })),
  gen4_encounter: [{ version: 'heartGold', species_key: 129, location_id: 1 }],
  acquisition: [{ version: 'heartGold', species_key: 130, method: 'evolution', source_species_key: 129 }],
  pokemon_species: [{ species_key: 129, name: 'Magikarp' }, { species_key: 130, name: 'Gyarados' }],
};
const pair = (first, second, body) => `versions: [${first}, ${second}]\nchapters:\n  - key: u.c\n    title: C\n    steps:\n      - key: u.c.a\n        title: A\n        body:${body}\n`;
const contentCases = [
  ['the FireRed Champion flag the Hall of Fame clears', unit('fireRed', signalStep('u.c.champ', 'story_flag FLAG_DEFEATED_CHAMP 0x4bc')), '',
    /u\.yaml:\d+: fireRed: signal "story_flag FLAG_DEFEATED_CHAMP 0x4bc" reads a fact the game takes back \(FLAG_DEFEATED_CHAMP: clearflag in data\/scripts\/hall_of_fame\.inc\)/],
  ['a Ruby Elite Four flag cleared after the credits and any loss', unit('ruby', signalStep('u.c.sidney', 'story_flag FLAG_DEFEATED_ELITE_4_SYDNEY 0x4dd')), '',
    /ruby: signal "story_flag FLAG_DEFEATED_ELITE_4_SYDNEY 0x4dd" reads a fact the game takes back .*data\/event_scripts\.s/],
  ['the National Pokédex flag without its judged new-game clear', unit('fireRed', signalStep('u.c.dex', 'national_dex')), '',
    /fireRed: signal "national_dex" reads a fact the game takes back \(FLAG_SYS_NATIONAL_DEX/],
  ['a variable lowered without a judged clear', unit('fireRed', signalStep('u.c.rival', route22)), '',
    /fireRed: signal "story_var VAR_MAP_SCENE_ROUTE22 0x4054 min 4" reads a fact the game takes back \(VAR_MAP_SCENE_ROUTE22 set to 3/],
  ['a judged clear that runs after the step', unit('fireRed', signalStep('u.c.rival', route22) + st('u.c.later', [])),
    'frlg,var,VAR_MAP_SCENE_ROUTE22,1,u.c.later,x\nfrlg,var,VAR_MAP_SCENE_ROUTE22,2,u.c.later,x\nfrlg,var,VAR_MAP_SCENE_ROUTE22,3,u.c.later,x\n',
    /reads VAR_MAP_SCENE_ROUTE22, which the game takes back up to step "u\.c\.later", after this step/],
  ['a key item the game takes back', unit('heartGold', signalStep('u.c.part', 'key_item Machine Part')), '',
    /heartGold: signal "key_item Machine Part" reads a fact the game takes back \(ITEM_MACHINE_PART: TakeItem/],
  ['Surf for Union Cave on the way to Azalea',
    unit('gold', st('u.c.surf', ['rewards:', '  - item HM03']) + st('u.c.cave', ['location: Union Cave', 'route: Route 32 → Union Cave → Route 33 → Azalea Town', 'requirements:', '  - hm 3'])), '',
    /gold: HM03 is needed nowhere on the step's path \(Union Cave, Route 33, Azalea Town\): a requirement of another passage/],
  ['a route over the sea without Surf',
    unit('diamond', st('u.c.gifts', ['rewards:', '  - item HM03', '  - item HM07']) + st('u.c.road', ['location: Victory Road', 'route: Sunyshore City → Sea Route 223 → Pokémon League → Victory Road', 'requirements:', '  - hm 7'])), '',
    /diamond: the route crosses Sea Route 223, which needs HM03 \(the sea from Sunyshore\), but the step does not require it/],
  ['the Togepi Egg read as caught at the aide', unit('gold', caughtStep('u.c.egg', '175 Togepi', ['location: Violet City'])), '',
    /gold: signal "species_caught 175 Togepi" is set only when the Togepi Egg this step hands over hatches/],
  ['Sudowoodo read as caught, though a knock-out also clears the road', unit('crystal', caughtStep('u.c.tree', '185 Sudowoodo')), '',
    /crystal: signal "species_caught 185 Sudowoodo" holds only after a catch, but Sudowoodo is met once and a knock-out or a flight ends the encounter for good .*, or none where/],
  ['Emerald\'s Rayquaza read as caught where its flag holds every outcome', unit('emerald', caughtStep('u.c.sky', '384 Rayquaza')), '',
    /emerald: signal "species_caught 384 Rayquaza" holds only after a catch.*: FLAG_DEFEATED_RAYQUAZA/],
  ['Sapphire\'s summit text with Ruby\'s names', pair('ruby', 'sapphire', '\n          ruby: Maxie runs the machine.\n          sapphire: Archie stops Magma\'s machine.'), '',
    /u\.yaml:8: sapphire: the sapphire body names Archie, Magma where the ruby body names Maxie/],
  ['a shared text naming one version\'s legendary', pair('black', 'white', ' N\'s Zekrom waits in the castle.'), '',
    /u\.yaml:8: black\/white: the body both versions share names Zekrom, which differ between black and white/],
  ['the Kimono Girls before Elm\'s message that sends for them',
    unit('soulSilver', st('hgss.kimono-girls.bell', ['location: Ecruteak City']) + st('hgss.victory-road.master-ball', ['location: New Bark Town'])), '',
    /u\.yaml:\d+: soulSilver: step "hgss\.kimono-girls\.bell" comes before "hgss\.victory-road\.master-ball", but the game opens it only after that beat \(pret\/pokeheartgold T20R0101 sets VAR_UNK_4079/],
  ['Bill\'s Eevee before Bill is met in Ecruteak',
    unit('gold', st('gs.sudowoodo.eevee', ['location: Goldenrod City']) + st('gs.ecruteak-gym.bill', ['location: Ecruteak City'])), '',
    /gold: step "gs\.sudowoodo\.eevee" comes before "gs\.ecruteak-gym\.bill", but the game opens it only after that beat \(pret\/pokegold .*EVENT_MET_BILL/],
  ['the fan club\'s doll before the Copycat tells of it',
    unit('heartGold', st('hgss.power-plant.fixed', []) + st('hgss.power-plant.doll', []) + st('hgss.power-plant.copycat', [])), '',
    /heartGold: step "hgss\.power-plant\.doll" comes before "hgss\.power-plant\.copycat".*FLAG_UNK_119/],
  ['Cyrus before the grunt who takes the Old Charm',
    unit('platinum', st('pt.celestic.cyrus', []) + st('pt.celestic.surf', [])), '',
    /platinum: names step "pt\.celestic\.grunt", which platinum does not have/],
  ['a route line between places no map joins',
    unit('gold', st('u.c.tower', ['location: Goldenrod City', 'route: Mahogany Town → Route 42 → Ecruteak City → Goldenrod City'])), '',
    /u\.yaml:\d+: gold: route goes from Ecruteak City to Goldenrod City, which no connection, warp or script warp of gold's maps joins/],
  ['a route line through a ferry port the line leaves out',
    unit('fireRed', st('u.c.sevii', ['route: One Island → Two Island → Three Island'])), '',
    /fireRed: route goes from Two Island to Three Island/],
  ['a Platinum route line from a town into the mountain its route leads to',
    unit('platinum', st('u.c.pillar', ['route: Celestic Town → Mt. Coronet → Spear Pillar'])), '',
    /platinum: route goes from Celestic Town to Mt\. Coronet, which no connection, warp or script warp of platinum's maps joins/],
  ['a HeartGold route line that leaves out the route between two towns',
    unit('heartGold', st('u.c.thief', ['route: Route 30 → Cherrygrove City → New Bark Town'])), '',
    /heartGold: route goes from Cherrygrove City to New Bark Town/],
  ['a route line naming no place of the maps',
    unit('red', st('u.c.start', ['route: Your room → Route 1 grass → Oak\'s lab'])), '',
    /red: route names "Route 1 grass", which is no place of red's maps/],
  ['Emerald\'s Wally told as Ruby\'s, at the exit',
    unit('emerald', st('e.victory-road.wally', ['body: Wally waits near the exit of Victory Road.'])), '',
    /emerald: the text says "exit", which only a sibling version's scripts bear out \(pret\/pokeemerald/],
  ['an HM required before it is handed out',
    unit('red', st('u.c.amber', ['location: Pewter City', 'requirements:', '  - hm 1']) + st('u.c.cut', ['rewards:', '  - item HM01'])), '',
    /red: HM01 is required before any earlier step hands it out/],
];
// The first way to own a species, against the hand-built tables: a Magikarp from Route 32 evolves long before the
// lake, and the lake holds wild Gyarados of its own.
contentCases.push(['Gyarados read as caught after Magikarp could be fished up',
  unit('heartGold', st('u.c.rod', ['location: Route 32']) + caughtStep('u.c.red', '130 Gyarados', ['location: Lake of Rage'])), '',
  /heartGold: signal "species_caught 130 Gyarados" can hold before the step: Magikarp, which evolves into it, is met in the wild at Route 32/, johto]);
// What a step's text says of the party it fights, against a hand-built slice of the gym tables: HeartGold's Blue
// and Lt. Surge.
const kanto = {
  pokemon_species: [[103, 'Exeggutor'], [59, 'Arcanine'], [18, 'Pidgeot'], [26, 'Raichu'], [101, 'Electrode'],
    [82, 'Magneton'], [125, 'Electabuzz']].map(([k, name]) => ({ species_key: k, name })),
  gym_roster: [{ version: 'heartGold', ord: 11, rematch: 0, leader_name: 'Lt. Surge' }, { version: 'heartGold', ord: 16, rematch: 0, leader_name: 'Blue' }],
  gym_member: [[11, 26, 51], [11, 101, 47], [11, 82, 47], [11, 101, 47], [11, 125, 53], [16, 103, 55], [16, 59, 58], [16, 18, 60]]
    .map(([ord, k, level], i) => ({ version: 'heartGold', ord, rematch: 0, species_key: k, level, member_ord: i })),
  gen1_trainer_member: [[408, 21], [408, 21], [4103, 23]].map(([id, level], i) => ({ version: 'red', trainer_id: id, species_key: 25, level, slot: i })),
};
kanto.pokemon_species.push({ species_key: 25, name: 'Pikachu' });
const battle = (opponent, body) => unit('heartGold', st('u.c.gym', ['location: Viridian City', `battle: ${opponent}`, `body: ${body}`]));
contentCases.push(
  ['Blue led by the Pidgeot that closes his team', battle('Blue', 'Pidgeot (level 60) leads a mixed team.'), '',
    /heartGold: "…Pidgeot \(level 60\) leads a mixed team\.…" says of Blue's party what its trainer table does not: Exeggutor 55 leads, not Pidgeot/, kanto],
  ['one Electrode where Lt. Surge has two', battle('Lt. Surge', 'Raichu hits hard, and one Electrode may self-destruct.'), '',
    /heartGold: .* says of Lt\. Surge's party what its trainer table does not: the party has 2 Electrode, not 1/, kanto],
  ['a level the party does not have', battle('Lt. Surge', 'Electabuzz (level 50) hits hard.'), '',
    /Electabuzz is at level 53, not 50/, kanto],
  ['a last member and a top level', battle('Blue', 'Arcanine closes the team (top level 58).'), '',
    /Pidgeot 60 is last, not Arcanine.*|the top level is 60, not 58/, kanto],
  ['a gym trainer\'s party none of the listed trainers has',
    unit('red', st('u.c.trainers', ['location: Vermilion City', 'trainers:', '  - 408', '  - 4103', 'body: A Sailor with three Pikachu waits.'])), '',
    /red: .* says of trainer 408\/4103's party what its trainer table does not: the party has 2 Pikachu, not 3 \(the parties: Pikachu 21, Pikachu 21 \/ Pikachu 23\)/, kanto],
  ['a trainer the table lacks', unit('red', st('u.c.trainers', ['trainers:', '  - 999', 'body: Two Pikachu.'])), '',
    /red: trainer 999 has no party in red's trainer table/, kanto],
);
// Given every walkthrough, a story-order row whose two steps no walkthrough holds is refused, not passed over.
{
  const errors = check({ 'u.yaml': unit('gold', st('u.c.a', [])) }, '', null, { complete: true });
  if (!errors.some((e) => /facts\/walkthrough_story_order\.csv:0: pt: "pt\.celestic\.cyrus" after "pt\.celestic\.grunt": no walkthrough of those versions holds either step/.test(e))) {
    failed += 1;
    console.error(`FAIL a story-order row no walkthrough holds: ${errors.join('; ')}`);
  }
}
for (const [what, yaml, judged, pattern, data] of contentCases) {
  const errors = check({ 'u.yaml': yaml }, judged, data);
  if (!errors.some((e) => pattern.test(e))) {
    failed += 1;
    console.error(`FAIL ${what}: no message matches ${pattern}\n  got: ${errors.join('\n       ')}`);
  }
}
// What the game keeps passes: a trainer flag it never clears, a side obstacle at the step's own place, a variable
// whose lower values are judged to come before the step.
{
  const errors = check({ 'u.yaml': unit('ruby', signalStep('u.c.sidney', 'trainer_flag 261 Sidney')) });
  const gold = check({ 'u.yaml': unit('gold', st('u.c.surf', ['rewards:', '  - item HM03'])
    + st('u.c.lapras', ['location: Union Cave', 'route: Route 32 → Union Cave', 'requirements:', '  - hm 3'])) });
  const judged = check({ 'u.yaml': unit('fireRed', signalStep('u.c.rival', route22)) },
    'frlg,var,VAR_MAP_SCENE_ROUTE22,1,u.c.rival,x\nfrlg,var,VAR_MAP_SCENE_ROUTE22,2,u.c.rival,x\nfrlg,var,VAR_MAP_SCENE_ROUTE22,3,u.c.rival,x\n');
  // A species met nowhere before its only encounter, a one-time legend read by its flag, a mirrored text.
  const owned = check({ 'u.yaml': unit('heartGold', st('u.c.rod', ['location: Route 32'])
    + caughtStep('u.c.lugia', '249 Lugia', ['location: Whirl Islands'])) }, '', johto);
  const flagged = check({ 'u.yaml': unit('emerald', st('u.c.sky', ['signals:', '  - story_flag FLAG_DEFEATED_RAYQUAZA 0x1c0', 'rewards:', '  - species 384 Rayquaza'])) });
  const mirrored = check({ 'u.yaml': pair('ruby', 'sapphire', '\n          ruby: Maxie runs the machine; Archie asks for help.\n          sapphire: Archie runs the machine; Maxie asks for help.') });
  // A party told as the table has it, and species of a battle step's text the sentence does not give to the party.
  const party = check({ 'u.yaml': battle('Blue', 'Exeggutor (level 55) opens and Pidgeot (level 60) closes; a Raichu of yours helps.')
    + st('u.c.surge', ['battle: Lt. Surge', 'body: Electabuzz (level 53) hits hard, and his two Electrode can self-destruct.']) }, '', kanto);
  const sailor = check({ 'u.yaml': unit('red', st('u.c.trainers', ['trainers:', '  - 408', '  - 4103', 'body: A Sailor with two Pikachu and a Gentleman with a level 23 Pikachu.'])) }, '', kanto);
  // Route lines the maps bear out: a gate house, the place a room lies in, a ship, the Seagallop ferry, a dive.
  const routes = [
    unit('gold', st('u.c.a', ['route: Your house → Route 29 → Cherrygrove City']) + st('u.c.b', ['route: Azalea Town → Ilex Forest'])
      + st('u.c.c', ['route: Olivine City → S.S. Aqua → Vermilion City'])),
    unit('fireRed', st('u.c.d', ['route: Cinnabar Island → One Island → Two Island → Three Isle Port → Three Island'])),
    unit('ruby', st('u.c.e', ['route: Route 126 → Underwater (Route 126) → Underwater (Sootopolis City) → Sootopolis City'])),
  ].flatMap((yaml) => check({ 'u.yaml': yaml }).filter((e) => /route (goes|names)/.test(e)));
  const all = [...errors, ...gold, ...judged, ...owned, ...flagged, ...mirrored, ...party, ...sailor, ...routes];
  if (all.length) {
    failed += 1;
    console.error(`FAIL kept facts: ${all.join('; ')}`);
  }
}
// The shipped walkthroughs pass every content check in all twenty versions; with the generated database, the checks
// that read its tables too (first way to own, parties).
const DATA_TABLES = ['pokemon_species', 'acquisition', 'gym_roster', 'gym_member', 'trainer_member', 'gen1_trainer_member',
  'gen2_trainer_member', 'gen4_trainer_member', 'gen5_trainer_member', 'location', 'gen1_location',
  'gen2_location', 'gen4_location', 'gen5_location', 'encounter', 'gen1_encounter', 'gen2_encounter', 'gen4_encounter', 'gen5_encounter'];
function generatedTables(file) {
  const data = {};
  for (const t of DATA_TABLES) {
    data[t] = JSON.parse(execFileSync('sqlite3', ['-json', '-readonly', file, `SELECT * FROM ${t}`], { encoding: 'utf8', maxBuffer: 1 << 28 }) || '[]');
  }
  return data;
}
const database = process.argv[3];
for (const data of database ? [null, generatedTables(database)] : [null]) {
  const { errors, versions } = checkWalkthroughs(YAML, path.join(__dirname, '..', 'walkthrough'), FACTS, HELPERS, data, { complete: true });
  if (errors.length || versions.length !== 20) {
    failed += 1;
    console.error(`FAIL shipped content${data ? ' with the generated tables' : ''} (${versions.length} versions):\n  ${errors.join('\n  ')}`);
  }
}
if (!database) console.log('walkthrough lint: no generated database given; the checks that read it ran on small tables only');

// Finds against their maps' headers: the shipped tables pass in every version with every Generation IV find checked;
// a find filed under the place its map's name suggests, one without its map or its script, one on another game's map
// and one listed at two places (the script of HeartGold's hidden Nugget, which three maps' event files hold) fail.
const src = new Sources(path.resolve(process.argv[2]), FACTS);
{
  const { errors, checked } = checkFindPlaces(src, expandVersions);
  const gen4 = ['diamond', 'pearl', 'platinum', 'heartGold', 'soulSilver'];
  if (errors.length || checked.size !== 20 || gen4.some((v) => !(checked.get(v) > 400))) {
    failed += 1;
    console.error(`FAIL shipped finds (${[...checked].map(([v, n]) => `${v} ${n}`).join(', ')}):\n  ${errors.join('\n  ')}`);
  }
}
const find = (versions, location, map, item = 'TM87', script = 7001) => ({
  versions, location, location_name: 'Here', map, method: 'item_ball', item, quantity: 1, find: script,
});
const findCases = [
  ['the Mansion\'s TM87 on Route 212', find('pt', 'sinnoh-route-212', 'MAP_HEADER_POKEMON_MANSION_OFFICE'),
    /platinum: TM87 at Here: filed under sinnoh-route-212 \(section 27\), but the header of MAP_HEADER_POKEMON_MANSION_OFFICE gives LocationNames_Text_PokemonMansion \(section 106\)/],
  ['a Bellchime Trail mushroom in the Bell Tower', find('hgss', 'bell-tower', 'MAP_BELLCHIME_TOWER', 'TINYMUSHROOM'),
    /heartGold, soulSilver: TINYMUSHROOM at Here: filed under bell-tower \(section 205\), but the header of MAP_BELLCHIME_TOWER gives MAPSEC_BELLCHIME_TRAIL \(section 230\)/],
  ['a Generation IV find without its map', find('dp', 'pokemon-mansion', ''), /diamond, pearl: TM87 at Here: names no map/],
  ['a Diamond find on a Platinum map', find('dp', 'pokemon-mansion', 'MAP_HEADER_POKEMON_MANSION_OFFICE'),
    /diamond, pearl: TM87 at Here: map MAP_HEADER_POKEMON_MANSION_OFFICE has no header/],
  ['a Generation IV find without its script', find('dp', 'pokemon-mansion', 'MAP_ROUTE_212_POKEMON_MANSION_EAST_ROOM', 'TM87', ''),
    /diamond, pearl: TM87 at Here: names no find/],
];
{
  // The shipped table keeps the Nugget in Cherrygrove City; a second row for its script on Route 29 fails.
  const nugget = src.fact('item_finds_gen4').find((f) => f.versions === 'hgss' && f.map === 'MAP_CHERRYGROVE' && f.item === 'NUGGET');
  findCases.push(['a find listed at two places', null, /heartGold, soulSilver: NUGGET at Route 29: find 8001 is listed twice: also at Cherrygrove City/,
    [nugget, { ...nugget, location: 'johto-route-29', location_name: 'Route 29', map: 'MAP_ROUTE_29' }]]);
}
for (const [what, row, pattern, rows] of findCases) {
  const { errors } = checkFindPlaces(src, expandVersions, rows || [row]);
  if (!errors.some((e) => pattern.test(e))) {
    failed += 1;
    console.error(`FAIL ${what}: no message matches ${pattern}\n  got: ${errors.join('\n       ')}`);
  }
}
{
  const { errors } = checkFindPlaces(src, expandVersions, [find('hgss', 'olivine-city', 'MAP_SS_AQUA_OLIVINE_PORT_EXTERIOR', 'PEARL'),
    find('dp', 'pokemon-mansion', 'MAP_ROUTE_212_POKEMON_MANSION_EAST_ROOM'), find('pt', 'sinnoh-route-212', 'MAP_HEADER_ROUTE_212_SOUTH')]);
  if (errors.length) { failed += 1; console.error(`FAIL finds in their maps' sections: ${errors.join('; ')}`); }
}

// Generation IV areas against the games' tables: a floor the table's maps do not carry and a species the table lacks
// fail; Pearl's Oreburgh Mine named by its maps passes.
const { checkAreaFloors } = require('../lib/area-floors');
const mine = [{ versions: 'dp', table: 5, maps: 'MAP_OREBURGH_MINE_B1F', species: '41 74 95' },
  { versions: 'dp', table: 6, maps: 'MAP_OREBURGH_MINE_B2F', species: '41 74 95' }];
const area = (id, label, species = 74) => ({ version: 'pearl', place: 'oreburgh-mine', area: { id, identifier: label.toLowerCase(), game_index: id }, label, species });
const areaCases = [
  ['the data set\'s floors', [area(6, '1F'), area(7, 'B1F')],
    [/pearl oreburgh-mine: the area "1F" names floor 1F, but the game's maps of its table are MAP_OREBURGH_MINE_B1F/,
      /pearl oreburgh-mine: the area "B1F" names floor B1F, but the game's maps of its table are MAP_OREBURGH_MINE_B2F/]],
  ['a species the table lacks', [area(6, 'B1F', 25)], [/pearl oreburgh-mine area b1f "B1F": species 25 are not in the game's table 5/]],
  ['a table the game lacks', [area(9, 'B3F')], [/pearl oreburgh-mine area b3f "B3F": the game has no wild table 8/,
    /the area "B3F" names floor B3F, but the game's maps of its table are none/]],
  ['the maps\' floors', [area(6, 'B1F'), area(7, 'B2F')], []],
];
for (const [what, rows, patterns] of areaCases) {
  const { errors } = checkAreaFloors(null, rows, mine);
  if (errors.length !== patterns.length || !patterns.every((p) => errors.some((e) => p.test(e)))) {
    failed += 1;
    console.error(`FAIL areas: ${what}: expected ${patterns.join(', ') || 'no message'}\n  got: ${errors.join('\n       ')}`);
  }
}
if (failed) process.exit(1);
console.log(`walkthrough lint: ${cases.length + 3} cases pass; content checks: ${contentCases.length + 3} cases pass; find places: ${findCases.length + 2} cases pass; areas: ${areaCases.length} cases pass`);
