#!/usr/bin/env node
'use strict';
// Writes gamedata.sqlite: executes the schema of record, fills the tables from the installed data
// packages and the fact tables, adds the lookup indexes and sets the schema version.
//
//   node generate.js --schema <schema folder> --modules <node_modules> --out <gamedata.sqlite>
//
// Every .sql file of the schema folder is executed, in file-name order (a file path names its folder).
const fs = require('fs');
const path = require('path');
const { Sources } = require('./lib/sources');
const { MoveData } = require('./lib/moves');
const { buildGen3 } = require('./lib/gen3');
const { buildOtherGenerations } = require('./lib/others');
const { buildEncyclopedia, ENCYCLOPEDIA_TABLES } = require('./lib/encyclopedia');
const { buildCompetitive, COMPETITIVE_TABLES } = require('./lib/competitive');
const { applyTownMap, TOWN_MAP_TABLES } = require('./lib/townmap');
const { introspect, runSqlite, literal } = require('./lib/sql');
const { buildWalkthrough, WALKTHROUGH_TABLES } = require('./lib/walkthrough');

const USER_VERSION = 28;

// Tables in the order they are written; rows are written in the order the builders give them.
const TABLE_ORDER = [
  'game_version', 'species', 'game_species', 'species_stat_override', 'regional_dex', 'wild_species',
  'static_species', 'evolution', 'level_up_move', 'version_level_up_move', 'machine_move', 'machine_compat',
  'tutor_move', 'tutor_compat', 'egg_move', 'special_move_compat', 'move', 'contest_move', 'gen4_contest_move',
  'item', 'item_availability', 'berry', 'ability', 'nature_flavor',
  'gen1_move', 'gen1_move_effect', 'gen2_move', 'gen2_move_effect', 'gen4_move', 'gen4_move_version_override',
  'gen5_move', 'gen1_species_index', 'gen2_species_index', 'gen4_species_index', 'gen5_species_index',
  'pokemon_species', 'gen1_species', 'gen2_species', 'gen4_species', 'gen5_species',
  'mechanics_profile', 'type_chart',
  ...ENCYCLOPEDIA_TABLES, ...COMPETITIVE_TABLES, ...TOWN_MAP_TABLES,
  ...WALKTHROUGH_TABLES,
];

// The schema of record: every .sql file of the folder, in file-name order.
function readSchema(schemaPath) {
  const dir = fs.statSync(schemaPath).isDirectory() ? schemaPath : path.dirname(schemaPath);
  const files = fs.readdirSync(dir).filter((f) => f.endsWith('.sql')).sort();
  if (files.length === 0) throw new Error(`no .sql file in ${dir}`);
  return files.map((f) => `-- ${f}\n${fs.readFileSync(path.join(dir, f), 'utf8')}\n;\n`).join('\n');
}

// Every lookup the store queries make, as (table, leading columns).
const INDEXES = [
  ['game_species', ['version', 'internal_id']],
  ['game_species', ['version', 'species_key', 'form_key']],
  ['species_stat_override', ['version', 'species_key', 'form_key']],
  ['species', ['internal_id']],
  ['move', ['id']],
  ['contest_move', ['move_id']],
  ['gen4_contest_move', ['move_id']],
  ['berry', ['item_id']],
  ['nature_flavor', ['nature_id']],
  ['ability', ['id']],
  ['item', ['id']],
  ['item_availability', ['variant', 'item_id']],
  ['level_up_move', ['variant', 'species_id', 'ord']],
  ['version_level_up_move', ['version', 'species_id', 'ord']],
  ['version_level_up_move', ['move_id']],
  ['machine_compat', ['variant', 'species_id']],
  ['machine_move', ['variant', 'bit_index']],
  ['tutor_compat', ['variant', 'species_id']],
  ['tutor_move', ['variant', 'move_id']],
  ['special_move_compat', ['version', 'species_id']],
  ['game_version', ['version']],
  ['egg_move', ['species_id', 'ord']],
  ['evolution', ['species_id', 'ord']],
  ['wild_species', ['variant']],
  ['static_species', ['variant']],
  ['regional_dex', ['variant']],
  ['gen1_move', ['move_id']],
  ['gen2_move', ['move_id']],
  ['gen1_move_effect', ['effect']],
  ['gen2_move_effect', ['effect']],
  ['gen4_move', ['move_id']],
  ['gen4_move_version_override', ['move_id', 'version']],
  ['gen5_move', ['move_id']],
  ['gen1_species_index', ['internal_id']],
  ['gen1_species_index', ['species_key']],
  ['gen2_species_index', ['internal_id']],
  ['gen2_species_index', ['species_key']],
  ['gen4_species_index', ['internal_id']],
  ['gen4_species_index', ['species_key']],
  ['gen5_species_index', ['internal_id']],
  ['gen5_species_index', ['species_key']],
  ['pokemon_species', ['species_key']],
  ['gen1_species', ['species_key']],
  ['gen2_species', ['species_key']],
  ['gen4_species', ['species_key']],
  ['gen5_species', ['species_key']],
  ['mechanics_profile', ['generation']],
  ['type_chart', ['chart_id']],
  ['competitive_set', ['variant', 'species_id', 'ord']],
  ['gen1_competitive_set', ['species_key', 'ord']],
  ['gen2_competitive_set', ['species_key', 'ord']],
  ['gen4_competitive_set', ['species_key', 'ord']],
  ['gen5_competitive_set', ['species_key', 'ord']],
  ['encounter', ['version']],
  ['acquisition', ['version']],
];

function parseArgs(argv) {
  const args = { facts: path.join(__dirname, 'facts'), walkthrough: path.join(__dirname, 'walkthrough') };
  for (let i = 2; i < argv.length; i += 2) {
    const key = argv[i].replace(/^--/, '');
    if (argv[i + 1] === undefined) throw new Error(`missing value for ${argv[i]}`);
    args[key] = argv[i + 1];
  }
  for (const k of ['schema', 'modules', 'out']) if (!args[k]) throw new Error(`--${k} is required`);
  return args;
}

function emitTable(name, rows, schema, notes) {
  const table = schema.tables.get(name);
  if (!table) { notes.push(`table ${name} is not in the schema; ${rows.length} rows left out`); return ''; }
  if (rows.length === 0) return '';
  const keys = [];
  for (const r of rows) for (const k of Object.keys(r)) if (!keys.includes(k)) keys.push(k);
  const cols = keys.filter((k) => table.columns.has(k));
  const dropped = keys.filter((k) => !table.columns.has(k));
  if (dropped.length) notes.push(`table ${name}: schema has no column ${dropped.join(', ')}`);
  for (const [col, info] of table.columns) {
    if (info.notnull && info.dflt === '' && info.pk === 0 && !cols.includes(col)) {
      throw new Error(`table ${name}: NOT NULL column ${col} has no value in the generator`);
    }
  }
  const parts = [];
  const head = `INSERT INTO ${name} (${cols.join(', ')}) VALUES\n`;
  for (let i = 0; i < rows.length; i += 500) {
    const chunk = rows.slice(i, i + 500).map((r) => `(${cols.map((c) => literal(r[c])).join(', ')})`);
    parts.push(`${head}${chunk.join(',\n')};\n`);
  }
  return parts.join('');
}

function indexSql(schema) {
  const lines = [];
  for (const [table, cols] of INDEXES) {
    const t = schema.tables.get(table);
    if (!t || !cols.every((c) => t.columns.has(c))) continue;
    const existing = schema.indexes.get(table) || [];
    // An index whose leading columns already are these serves the lookup.
    if (existing.some((idx) => cols.every((c, i) => idx[i] === c))) continue;
    const name = `gd_${table}_${cols.join('_')}`;
    lines.push(`CREATE INDEX IF NOT EXISTS ${name} ON ${table} (${cols.join(', ')});`);
    existing.push(cols);
    schema.indexes.set(table, existing);
  }
  return lines.join('\n');
}

function main() {
  const started = Date.now();
  const args = parseArgs(process.argv);
  args.modules = path.resolve(args.modules);
  const schemaSql = readSchema(args.schema);
  const schema = introspect(schemaSql);
  const src = new Sources(args.modules, args.facts);
  const moves = new MoveData(src);

  const data = { ...buildGen3(src, moves), ...buildOtherGenerations(src, moves) };
  const moveCheck = require('./lib/move-checks').checkMoveTables(src, data, moves);
  if (moveCheck.failures.length) throw new Error(`move tables differ from the games' (${moveCheck.failures.length}):\n  ${moveCheck.failures.join('\n  ')}`);
  Object.assign(data, buildEncyclopedia(src, moves, data));
  const competitive = buildCompetitive(src, data);
  Object.assign(data, competitive.tables);
  const townMap = applyTownMap(src, data);
  Object.assign(data, townMap.tables);
  Object.assign(data, buildWalkthrough(args.modules, args.facts, data, args.walkthrough));

  const notes = [...(data.encyclopediaNotes || []), ...competitive.notes, ...townMap.notes,
    ...moveCheck.unheld.map((u) => `one table for the generation, the value of another version group: ${u}`)];
  const body = TABLE_ORDER.map((t) => emitTable(t, data[t] || [], schema, notes)).join('');
  const sql = [
    'PRAGMA journal_mode = DELETE;',
    'PRAGMA page_size = 4096;',
    'BEGIN;',
    schemaSql,
    ';',
    body,
    indexSql(schema),
    `PRAGMA user_version = ${USER_VERSION};`,
    'COMMIT;',
    'ANALYZE;',
    'VACUUM;',
    '',
  ].join('\n');

  fs.mkdirSync(path.dirname(args.out), { recursive: true });
  const tmp = `${args.out}.tmp`;
  fs.rmSync(tmp, { force: true });
  fs.rmSync(`${tmp}-journal`, { force: true });
  if (args['sql-out']) fs.writeFileSync(args['sql-out'], sql);
  runSqlite(['-bail', '-batch', tmp], sql);
  const check = runSqlite([tmp, 'PRAGMA user_version; PRAGMA journal_mode; PRAGMA integrity_check;']).trim().split('\n');
  if (check[0] !== String(USER_VERSION) || check[1] !== 'delete' || check[2] !== 'ok') {
    throw new Error(`generated database failed its check: ${check.join(' / ')}`);
  }
  fs.renameSync(tmp, args.out);
  // The region maps' drawing, for the painter that renders them into the application's art.
  if (args['maps-out']) {
    fs.mkdirSync(path.dirname(args['maps-out']), { recursive: true });
    fs.writeFileSync(args['maps-out'], `${JSON.stringify({ maps: townMap.drawing }, null, 1)}\n`);
  }
  for (const n of notes) console.log(`gamedata: ${n}`);
  const size = fs.statSync(args.out).size;
  console.log(`gamedata: wrote ${args.out} (${(size / 1048576).toFixed(1)} MiB) in ${((Date.now() - started) / 1000).toFixed(1)} s`);
}

try {
  main();
} catch (err) {
  console.error(`gamedata: ${err.message}`);
  process.exit(1);
}
