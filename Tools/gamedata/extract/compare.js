#!/usr/bin/env node
'use strict';
// Compares a fact table with an extraction script's output (same header names): prints the rows only the fact
// table holds ("-") and the rows only the script printed ("+"), as multisets of the compared columns.
// Only the fact table's rows whose first column (the versions token) the draft also uses are compared.
//
//   node compare.js <facts/table.csv> <draft.csv> [--cols a,b,c] [--all] [--distinct] [--subset]
//     --cols  compare these columns only (default: every column both headers name)
//     --all   compare every fact row, whatever its versions token
//     --distinct  compare the sets of distinct rows (for tables that keep one row for several equal ones)
//     --subset    report only the fact rows the draft lacks (for tables that keep only some of the game's rows)
const fs = require('fs');
const { parseCsv } = require('../lib/csv');

function load(file) {
  const text = fs.readFileSync(file === '-' ? 0 : file, 'utf8').split('\n').filter((l) => !l.startsWith('#')).join('\n');
  const rows = parseCsv(text);
  return { header: rows[0], rows: rows.slice(1) };
}

function main() {
  const args = process.argv.slice(2);
  const flag = (name) => { const i = args.indexOf(name); return i < 0 ? null : args.splice(i, 2)[1]; };
  const option = (name) => (args.includes(name) ? (args.splice(args.indexOf(name), 1), true) : false);
  const all = option('--all');
  const distinct = option('--distinct');
  const subset = option('--subset');
  const colsArg = flag('--cols');
  const [factsFile, draftFile] = args;
  if (!draftFile) throw new Error('usage: compare.js <facts.csv> <draft.csv> [--cols a,b] [--all]');
  const facts = load(factsFile);
  const draft = load(draftFile);
  const cols = colsArg ? colsArg.split(',') : draft.header.filter((h) => facts.header.includes(h));
  const project = (table) => (row) => cols.map((c) => {
    const i = table.header.indexOf(c);
    if (i < 0) throw new Error(`no column ${c}`);
    return row[i] ?? '';
  }).join(',');
  const tokens = new Set(draft.rows.map((r) => r[0]));
  const unique = (rows) => (distinct ? [...new Set(rows)] : rows);
  const factRows = unique(facts.rows.filter((r) => all || tokens.has(r[0])).map(project(facts)));
  const draftRows = unique(draft.rows.map(project(draft)));
  const count = new Map();
  for (const r of factRows) count.set(r, (count.get(r) || 0) + 1);
  const extra = [];
  for (const r of draftRows) {
    if (count.get(r) > 0) count.set(r, count.get(r) - 1); else extra.push(r);
  }
  const missing = [];
  for (const [r, n] of count) for (let i = 0; i < n; i++) missing.push(r);
  for (const r of missing) console.log(`- ${r}`);
  if (!subset) for (const r of extra) console.log(`+ ${r}`);
  console.log(`${factRows.length - missing.length} of ${factRows.length} fact rows agree (${cols.join(',')}); ` +
    `${missing.length} only in the fact table${subset ? '' : `, ${extra.length} only in the draft`}`);
  process.exitCode = missing.length || (!subset && extra.length) ? 1 : 0;
}

main();
