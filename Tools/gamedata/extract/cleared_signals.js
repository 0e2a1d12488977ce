#!/usr/bin/env node
'use strict';
// Prints every place where a game takes back a fact a walkthrough signal can read, as rows of
// facts/walkthrough_cleared_signals.csv (family,kind,name,number,value,op,sources):
//   Generation III (pokeruby, pokeemerald, pokefirered): the script commands clearflag, cleartrainerflag, setvar,
//     subvar, copyvar and removeitem of data/, and the calls FlagClear, ClearTrainerFlag, VarSet, RemoveBagItem and
//     RemovePCItem of src/ with a constant argument. Story variables only (0x4010-0x40FF: the temporary variables
//     below and the special ones above are never signals); a set's value is printed, so the lint can tell a
//     lowering set from a raising one. The new-game set-up and the debug menus are left out.
//   Generation IV: the items the field scripts take away: TakeItem/RemoveItem of pokeplatinum's
//     res/field/scripts and pokeheartgold's scr_seq, and command 0x007C (ScrCmd_TakeItem of arm9/src/
//     scrcmd_items.c) in pokediamond's compiled scripts (files/fielddata/script/scr_seq_release/*.bin). An item
//     given by a variable is printed as name "*".
// With "--all" the Generation IV flag clears and variable sets are printed too (no Generation IV signal reads
// them; the count is reported with the table).
//
//   node cleared_signals.js <checkout[@commit]> <rs|e|frlg|dp|pt|hgss> [--all]
const { Repo, csvField } = require('./repo');
const { defines } = require('./constants_gen3');

const NEW_GAME_OR_DEBUG = /^src\/(debug\/|new_game\.c$)|_debug|debug_/;

function gen3(repo, family, out) {
  const { evaluate } = defines(repo, ['src/event_data.c']);
  const PREFIX = { flag: 'FLAG_', trainer: 'TRAINER_', var: 'VAR_', item: 'ITEM_' };
  const add = (kind, name, value, op, file) => {
    if (!name.startsWith(PREFIX[kind])) return;
    const number = evaluate(name);
    if (kind === 'var') {
      if (number === undefined || number < 0x4010 || number > 0x40ff) return;
    } else if (number === undefined) return;
    out.push({ family, kind, name, number, value, op, file });
  };
  const valueOf = (arg) => {
    if (arg === undefined) return '';
    const v = evaluate(arg.trim());
    if (v !== undefined) return v;
    return /^(0x[0-9a-fA-F]+|\d+)$/.test(arg.trim()) ? Number(arg.trim()) : '';
  };
  const scriptOps = '^\\s*(clearflag|cleartrainerflag|setvar|subvar|copyvar|removeitem)\\s';
  for (const hit of repo.grep(scriptOps, ['data'])) {
    if (!/\.(inc|s|pory)$/.test(hit.file) || /battle_(ai_)?scripts?|debug/.test(hit.file)) continue;
    const m = /^\s*(\w+)\s+([A-Z0-9_]+)\s*(?:,\s*([^\s,@]+))?/.exec(hit.text);
    if (!m) continue;
    const [, op, name, arg] = m;
    if (op === 'clearflag') add('flag', name, '', op, hit.file);
    else if (op === 'cleartrainerflag') add('trainer', name, '', op, hit.file);
    else if (op === 'removeitem') add('item', name, '', op, hit.file);
    else add('var', name, op === 'setvar' ? valueOf(arg) : '', op, hit.file);
  }
  const calls = '\\b(FlagClear|ClearTrainerFlag|VarSet|RemoveBagItem|RemovePCItem)\\(';
  for (const hit of repo.grep(calls, ['src'])) {
    if (!hit.file.endsWith('.c') || NEW_GAME_OR_DEBUG.test(hit.file)) continue;
    for (const m of hit.text.matchAll(/\b(FlagClear|ClearTrainerFlag|VarSet|RemoveBagItem|RemovePCItem)\(\s*([A-Z][A-Z0-9_]+)\s*(?:,\s*([^,)]+))?/g)) {
      const [, op, name, arg] = m;
      if (op === 'FlagClear') add('flag', name, '', op, hit.file);
      else if (op === 'ClearTrainerFlag') add('trainer', name, '', op, hit.file);
      else if (op === 'VarSet') add('var', name, valueOf(arg), op, hit.file);
      else add('item', name, '', op, hit.file);
    }
  }
  // A flag cleared through a local variable: "u16 flag = FLAG_X; ... FlagClear(flag);".
  for (const hit of repo.grep('\\bFlagClear\\(\\s*flag\\s*\\)', ['src'])) {
    if (NEW_GAME_OR_DEBUG.test(hit.file)) continue;
    const lines = repo.read(hit.file).split('\n').slice(Math.max(0, hit.line - 8), hit.line);
    const set = lines.map((l) => /\bflag\s*=\s*(\w+)\s*;/.exec(l)).filter(Boolean).pop();
    if (!set) continue;
    const number = evaluate(set[1]) ?? (/^(0x[0-9a-fA-F]+|\d+)$/.test(set[1]) ? Number(set[1]) : undefined);
    if (number !== undefined) out.push({ family, kind: 'flag', name: /^FLAG_/.test(set[1]) ? set[1] : `0x${number.toString(16)}`, number, value: '', op: 'FlagClear', file: hit.file });
  }
  // Whole ranges wiped on every map change or each day: "memset(...flags + (START / 8), 0, SIZE)"; the whole
  // array (a new game) is left out.
  for (const hit of repo.grep('memset\\(.*flags', ['src'])) {
    if (NEW_GAME_OR_DEBUG.test(hit.file) || /sizeof/.test(hit.text)) continue;
    const m = /flags\s*(?:\+\s*\(\s*(\w+)\s*\/\s*8\s*\)|\[\s*(\w+)\s*\/\s*8\s*\])?\s*,\s*0\s*,\s*(\w+)\s*\)/.exec(hit.text);
    if (!m) continue;
    const first = m[1] || m[2] ? evaluate(m[1] || m[2]) : 0;
    const size = evaluate(m[3]);
    if (first === undefined || size === undefined) continue;
    out.push({ family, kind: 'flags', name: m[3].replace(/_SIZE$/, ''), number: first, value: `0x${(first + size * 8 - 1).toString(16)}`, op: 'memset', file: hit.file });
  }
}

// Item numbers: the #define lines of include/constants/items.h, or (pokeplatinum) the order of generated/items.txt.
function itemNumbers(repo) {
  const numbers = new Map();
  let header = '';
  try { header = repo.read('include/constants/items.h'); } catch (err) { header = ''; }
  for (const m of header.matchAll(/#define\s+(ITEM_\w+)\s+(\d+)/g)) {
    if (!numbers.has(m[1])) numbers.set(m[1], Number(m[2]));
  }
  if (!numbers.has('ITEM_POKE_BALL')) {
    repo.read('generated/items.txt').split('\n').map((l) => l.trim()).forEach((name, i) => {
      if (name.startsWith('ITEM_') && !numbers.has(name)) numbers.set(name, i);
    });
  }
  return numbers;
}

function gen4Text(repo, family, dir, out, all) {
  const items = itemNumbers(repo);
  const ops = all ? '^\\s*(RemoveItem|TakeItem|TakeItemNoCheck|ClearFlag|ClearTrainerFlag|SetVar|SubVar)\\s'
    : '^\\s*(RemoveItem|TakeItem|TakeItemNoCheck)\\s';
  for (const hit of repo.grep(ops, [dir])) {
    if (!hit.file.endsWith('.s')) continue;
    const m = /^\s*(\w+)\s+([A-Za-z0-9_]+)\s*(?:,\s*(\S+))?/.exec(hit.text);
    if (!m) continue;
    const [, op, name, arg] = m;
    if (/Item/.test(op)) {
      const item = name.startsWith('ITEM_') ? name : '*';
      out.push({ family, kind: 'item', name: item, number: items.get(item) ?? '', value: '', op, file: hit.file });
    } else {
      out.push({ family, kind: /Flag/.test(op) ? (/Trainer/.test(op) ? 'trainer' : 'flag') : 'var', name, number: '',
        value: op === 'SetVar' ? (arg ?? '').replace(/,$/, '') : '', op, file: hit.file });
    }
  }
}

// Diamond/Pearl keep the scripts compiled: ScrCmd_TakeItem (0x007C) is followed by the item, the count and the
// result variable (16-bit each).
function gen4Compiled(repo, family, out) {
  const items = itemNumbers(repo);
  const names = new Map([...items].map(([k, v]) => [v, k]));
  for (const file of repo.list('files/fielddata/script/scr_seq_release').filter((f) => f.endsWith('.bin'))) {
    const buf = repo.readBuffer(file);
    for (let i = 0; i + 8 <= buf.length; i += 1) {
      if (buf.readUInt16LE(i) !== 0x007c) continue;
      const item = buf.readUInt16LE(i + 2);
      const count = buf.readUInt16LE(i + 4);
      const result = buf.readUInt16LE(i + 6);
      if (result < 0x8000 || result > 0x8020 || (count < 1 || count > 999) && (count < 0x4000 || count > 0x8020)) continue;
      if (item >= 0x4000 && item <= 0x8020) out.push({ family, kind: 'item', name: '*', number: '', value: '', op: 'TakeItem', file });
      else if (names.has(item)) out.push({ family, kind: 'item', name: names.get(item), number: item, value: '', op: 'TakeItem', file });
    }
  }
}

function main() {
  const args = process.argv.slice(2);
  const all = args.includes('--all');
  const [root, family] = args.filter((a) => a !== '--all');
  const repo = new Repo(root);
  const out = [];
  if (['rs', 'e', 'frlg'].includes(family)) gen3(repo, family, out);
  else if (family === 'pt') gen4Text(repo, family, 'res/field/scripts', out, all);
  else if (family === 'hgss') gen4Text(repo, family, 'files/fielddata/script/scr_seq', out, all);
  else if (family === 'dp') gen4Compiled(repo, family, out);
  else throw new Error('usage: cleared_signals.js <checkout[@commit]> <rs|e|frlg|dp|pt|hgss> [--all]');
  // One row per distinct fact and operation, with every file that does it.
  const rows = new Map();
  for (const r of out) {
    const number = r.number === '' || r.number === undefined ? '' : ['flag', 'flags', 'var'].includes(r.kind) ? `0x${r.number.toString(16)}` : r.number;
    const key = [r.family, r.kind, r.name, number, r.value, r.op].join('\u0000');
    if (!rows.has(key)) rows.set(key, { ...r, number, files: new Set() });
    rows.get(key).files.add(r.file);
  }
  console.log('family,kind,name,number,value,op,sources');
  const sorted = [...rows.values()].sort((a, b) => a.kind.localeCompare(b.kind) || a.name.localeCompare(b.name)
    || String(a.value).localeCompare(String(b.value), undefined, { numeric: true }) || a.op.localeCompare(b.op));
  for (const r of sorted) {
    console.log([r.family, r.kind, r.name, r.number, r.value, r.op, [...r.files].sort().join(' ')].map(csvField).join(','));
  }
}

main();
