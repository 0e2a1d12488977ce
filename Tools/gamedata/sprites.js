#!/usr/bin/env node
'use strict';
// Copies the item and type icons into the application's resource folders:
//   <out>/Sprites/items/<Generation III item id>.png, <out>/Sprites/items-gen<N>/<item id of generation N>.png
//   (Generations I, II, IV and V) and <out>/Art/Types/type_<type>.png.
// Icons the packages lack are skipped; the views draw their placeholders for them.
//
//   node sprites.js --modules <node_modules> --out <share/OstrelTolv> [--stamp <file>]
const fs = require('fs');
const path = require('path');
const { Sources } = require('./lib/sources');
const { MoveData } = require('./lib/moves');
const C = require('./lib/common');

function parseArgs(argv) {
  const args = {};
  for (let i = 2; i < argv.length; i += 2) args[argv[i].replace(/^--/, '')] = argv[i + 1];
  for (const k of ['modules', 'out']) if (!args[k]) throw new Error(`--${k} is required`);
  args.modules = path.resolve(args.modules);
  return args;
}

function copyIfChanged(from, to) {
  const data = fs.readFileSync(from);
  if (fs.existsSync(to) && fs.readFileSync(to).equals(data)) return;
  fs.writeFileSync(to, data);
}

function main() {
  const args = parseArgs(process.argv);
  const src = new Sources(args.modules, path.join(__dirname, 'facts'));
  const moves = new MoveData(src);
  const imgRoot = path.join(args.modules, 'pokesprite-images');
  const itemMap = JSON.parse(fs.readFileSync(path.join(imgRoot, 'data', 'item-map.json'), 'utf8'));
  const legacy = JSON.parse(fs.readFileSync(path.join(imgRoot, 'data', 'item-legacy.json'), 'utf8'));

  const gen4Of = new Map();
  const fromGen3 = new Map();
  for (const g of src.csv('item_game_indices')) {
    if (g.generation_id === 4) gen4Of.set(g.item_id, g.game_index);
    if (g.generation_id === 3) fromGen3.set(g.game_index, g.item_id);
  }
  const machineMove = new Map();
  for (const m of src.csv('machines')) if (m.version_group_id === 6) machineMove.set(m.item_id, m);

  const itemsDir = path.join(args.out, 'Sprites', 'items');
  fs.mkdirSync(itemsDir, { recursive: true });
  let copied = 0;
  let missing = 0;
  for (const [idx, vid] of [...fromGen3].sort((a, b) => a[0] - b[0])) {
    let rel = null;
    const machine = machineMove.get(vid);
    if (machine) {
      const v = moves.at(machine.move_id, 6);
      rel = `${machine.machine_number > 100 ? 'hm' : 'tm'}/${C.TYPE_NAMES[v.type_id]}`;
    } else if (gen4Of.has(vid)) {
      const key = `item_${String(gen4Of.get(vid)).padStart(4, '0')}`;
      rel = (legacy[key] && legacy[key].gen3) || itemMap[key] || null;
    }
    const file = rel && path.join(imgRoot, 'items', `${rel}.png`);
    if (file && fs.existsSync(file)) {
      copyIfChanged(file, path.join(itemsDir, `${idx}.png`));
      copied++;
    } else {
      missing++;
    }
  }

  const perGeneration = generationItemIcons(src, moves, imgRoot, itemMap, args.out);

  const typesDir = path.join(args.out, 'Art', 'Types');
  fs.mkdirSync(typesDir, { recursive: true });
  let types = 0;
  for (const t of C.REAL_TYPES) {
    const file = path.join(imgRoot, 'misc', 'types', 'gen8', `${t}.png`);
    if (fs.existsSync(file)) { copyIfChanged(file, path.join(typesDir, `type_${t}.png`)); types++; }
  }
  if (args.stamp) fs.writeFileSync(args.stamp, `items ${copied}, items without icon ${missing}, types ${types}, ${perGeneration}\n`);
  console.log(`sprites: ${copied} item icons (${missing} items without one), ${types} type icons; ${perGeneration}`);
}

// The item icons of Generations I, II, IV and V, each in its own folder keyed by that generation's item ID:
// <out>/Sprites/items-gen<N>/<id>.png. A machine shows the disc of its move's type in that generation; any other
// item the icon of the same item in the package (keyed by the Generation IV numbering).
function generationItemIcons(src, moves, imgRoot, itemMap, out) {
  const byIdentifier = new Map(src.csv('items').map((i) => [i.identifier, i.id]));
  const identifierOf = new Map(src.csv('items').map((i) => [i.id, i.identifier]));
  const gen4Of = new Map();
  const index = { 4: new Map(), 5: new Map() };
  for (const g of src.csv('item_game_indices')) {
    if (g.generation_id === 4) gen4Of.set(g.item_id, g.game_index);
    if (index[g.generation_id]) index[g.generation_id].set(g.game_index, g.item_id);
  }
  // Version group whose machines and move types a generation's discs follow.
  const VG = { 1: 1, 2: 4, 4: 10, 5: 14 };
  const machineOf = new Map();
  for (const m of src.csv('machines')) {
    for (const [gen, vg] of Object.entries(VG)) if (m.version_group_id === vg) machineOf.set(`${gen}:${m.machine_number}`, m.move_id);
  }
  const report = [];
  for (const gen of [1, 2, 4, 5]) {
    const items = gen <= 2
      ? src.fact(`gen${gen}_items`).map((f) => ({ id: f.index, constant: f.constant, vid: byIdentifier.get(f.identifier) }))
      : [...index[gen]].map(([id, vid]) => ({ id, vid }));
    const dir = path.join(out, 'Sprites', `items-gen${gen}`);
    fs.mkdirSync(dir, { recursive: true });
    let copied = 0;
    for (const it of items.sort((a, b) => a.id - b.id)) {
      let rel = null;
      const identifier = it.vid !== undefined ? identifierOf.get(it.vid) : String(it.constant || '').toLowerCase().replace('_', '');
      const machine = /^(tm|hm)(\d+)$/.exec(identifier || '');
      if (machine) {
        const number = Number(machine[2]) + (machine[1] === 'hm' ? 100 : 0);
        const moveId = machineOf.get(`${gen}:${number}`);
        if (moveId) rel = `${machine[1]}/${C.TYPE_NAMES[moves.at(moveId, VG[gen]).type_id]}`;
      } else if (it.vid !== undefined && gen4Of.has(it.vid)) {
        rel = itemMap[`item_${String(gen4Of.get(it.vid)).padStart(4, '0')}`] || null;
      }
      const file = rel && path.join(imgRoot, 'items', `${rel}.png`);
      if (file && fs.existsSync(file)) {
        copyIfChanged(file, path.join(dir, `${it.id}.png`));
        copied++;
      }
    }
    report.push(`gen ${gen}: ${copied} of ${items.length} item icons`);
  }
  return report.join(', ');
}

try {
  main();
} catch (err) {
  console.error(`sprites: ${err.message}`);
  process.exit(1);
}
