'use strict';
// Reads files of a fetched disassembly: a checked-out folder, or a bare git directory (read at HEAD).
// These extraction scripts are run by hand to re-check or rebuild a fact table; never in CI.
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

class Repo {
  constructor(root) {
    if (!root) throw new Error('give the path of a fetched checkout');
    // "<bare git directory>@<commit>" reads that commit instead of HEAD.
    const at = /^(.*)@([0-9a-fA-F]{7,40})$/.exec(root);
    this.root = at ? at[1] : root;
    this.rev = at ? at[2] : 'HEAD';
    this.bare = !fs.existsSync(path.join(this.root, 'Makefile')) && !fs.existsSync(path.join(this.root, 'README.md'));
  }

  read(rel) {
    return this.readBuffer(rel).toString('utf8');
  }

  readBuffer(rel) {
    if (!this.bare) return fs.readFileSync(path.join(this.root, rel));
    return execFileSync('git', ['-C', this.root, 'show', `${this.rev}:${rel}`], { maxBuffer: 1 << 28 });
  }

  // Several files at once, in the order given: a bare directory is read with one git cat-file, far quicker than a
  // git show a file when there are hundreds.
  readBuffers(rels) {
    if (!this.bare || !rels.length) return rels.map((rel) => this.readBuffer(rel));
    const out = execFileSync('git', ['-C', this.root, 'cat-file', '--batch'],
      { input: rels.map((rel) => `${this.rev}:${rel}\n`).join(''), maxBuffer: 1 << 30 });
    const files = [];
    let at = 0;
    for (const rel of rels) {
      const eol = out.indexOf(10, at);
      const head = out.toString('utf8', at, eol).split(' ');
      if (head[1] !== 'blob') throw new Error(`${rel}: not in ${this.root} at ${this.rev}`);
      const size = Number(head[2]);
      files.push(out.subarray(eol + 1, eol + 1 + size));
      at = eol + 1 + size + 1;
    }
    return files;
  }

  // Paths under a folder (relative to the root), sorted.
  list(dir) {
    if (!this.bare) {
      const out = [];
      const walk = (d) => {
        for (const e of fs.readdirSync(path.join(this.root, d), { withFileTypes: true })) {
          const rel = path.posix.join(d, e.name);
          if (e.isDirectory()) walk(rel); else out.push(rel);
        }
      };
      walk(dir);
      return out.sort();
    }
    return execFileSync('git', ['-C', this.root, 'ls-tree', '-r', '--name-only', this.rev, dir], { encoding: 'utf8', maxBuffer: 1 << 28 })
      .split('\n').filter(Boolean).sort();
  }

  // Lines matching an extended regular expression in files under `paths`: [{ file, line, text }]. A bare
  // directory is searched with one git grep, which is far quicker than reading file by file.
  grep(pattern, paths) {
    if (this.bare) {
      let text = '';
      try {
        text = execFileSync('git', ['-C', this.root, 'grep', '-nE', pattern, this.rev, '--', ...paths],
          { encoding: 'utf8', maxBuffer: 1 << 28 });
      } catch (err) {
        if (err.status !== 1) throw err;
      }
      const prefix = `${this.rev}:`;
      return text.split('\n').filter(Boolean).map((l) => {
        const rest = l.startsWith(prefix) ? l.slice(prefix.length) : l;
        const m = /^([^:]*):(\d+):(.*)$/.exec(rest);
        return { file: m[1], line: Number(m[2]), text: m[3] };
      });
    }
    const re = new RegExp(pattern);
    const out = [];
    for (const dir of paths) {
      for (const file of this.list(dir)) {
        this.read(file).split('\n').forEach((text, i) => { if (re.test(text)) out.push({ file, line: i + 1, text }); });
      }
    }
    return out;
  }

  commit() {
    try {
      return execFileSync('git', ['-C', this.root, 'rev-parse', '--short=8', this.rev], { encoding: 'utf8' }).trim();
    } catch (err) {
      return 'unknown';
    }
  }
}

// A CSV field, quoted when it needs to be.
function csvField(value) {
  const text = value === null || value === undefined ? '' : String(value);
  return /[",\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}

// Writes one family's rows into a facts table (its first column the family): the file's comment lines and header
// stay, other families' rows are kept, and the rows are ordered by family as `order` lists them.
function replaceFamilyRows(file, header, family, rows, order = [family]) {
  const lines = fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').filter(Boolean) : [];
  const comment = lines.filter((l) => l.startsWith('#'));
  const kept = lines.filter((l) => !l.startsWith('#')).slice(1).filter((l) => !l.startsWith(`${family},`));
  const body = kept.concat(rows.map((r) => r.map(csvField).join(',')));
  body.sort((a, b) => order.indexOf(a.split(',')[0]) - order.indexOf(b.split(',')[0]));
  fs.writeFileSync(file, `${comment.concat([header], body).join('\n')}\n`);
}

// Generation III map-section numbers by constant: the order of src/data/region_map/region_map_sections.json
// in newer trees, else include/constants/region_map_sections.h.
function sectionNumbers(repo) {
  const numbers = new Map();
  // Newer trees generate the constants from a JSON list, numbered in its order.
  let list = null;
  try {
    list = JSON.parse(repo.read('src/data/region_map/region_map_sections.json')).map_sections;
  } catch (err) {
    list = null;
  }
  if (list) {
    list.forEach((s, i) => { if (!numbers.has(s.id)) numbers.set(s.id, i); });
    return numbers;
  }
  const text = repo.read('include/constants/region_map_sections.h');
  for (const m of text.matchAll(/#define\s+(MAPSEC_[A-Z0-9_]+)\s+(0x[0-9A-Fa-f]+|\d+)/g)) numbers.set(m[1], Number(m[2]));
  // Older trees list the sections as an enum.
  const body = /enum\s*(?:\w+\s*)?\{([\s\S]*?)\}/.exec(text);
  if (numbers.size === 0 && body) {
    let n = 0;
    for (const item of body[1].split(',').map((s) => s.replace(/\/\/.*$/gm, '').trim()).filter(Boolean)) {
      const [name, value] = item.split('=').map((s) => s.trim());
      if (value !== undefined) n = Number(value);
      numbers.set(name, n++);
    }
  }
  return numbers;
}

// The fact table's constant and name of each section number of the family. Sections are matched by number:
// the older trees still call the underwater sections of Routes 126-128 and of the Seafloor Cavern by the names
// pokeemerald has since corrected.
function sectionsByNumber(family) {
  const lines = fs.readFileSync(path.join(__dirname, '..', 'facts', 'gen3_map_sections.csv'), 'utf8').split('\n')
    .filter((l) => l && !l.startsWith('#')).slice(1);
  const sections = new Map();
  for (const l of lines) {
    const [id, constant, name, versions] = l.split(',');
    if ((family === 'frlg') === (versions === 'frlg') && !sections.has(Number(id))) sections.set(Number(id), { constant, name });
  }
  return sections;
}

// National Pokédex number of each species name (BULBASAUR, NIDORAN_F, HO_OH) as the checkout numbers it:
// constants/pokedex_constants.asm (Generation I), NATIONAL_DEX_ defines or enum (Generation III), else the species
// constants themselves, which follow the national order from Generation IV on.
function nationalNumbers(repo) {
  const out = new Map();
  const tryRead = (file) => { try { return repo.read(file); } catch (err) { return null; } };
  const gen1 = tryRead('constants/pokedex_constants.asm');
  if (gen1) {
    let n = 1;
    for (const m of gen1.matchAll(/^\s*const\s+DEX_(\w+)/gm)) out.set(m[1], n++);
    return out;
  }
  const gen3 = tryRead('include/constants/pokedex.h') || '';
  const defines = [...(tryRead('include/constants/species.h') || '').matchAll(/#define\s+NATIONAL_DEX_(\w+)\s+(\d+)/g)];
  if (defines.length) {
    for (const m of defines) if (!out.has(m[1])) out.set(m[1], Number(m[2]));
    return out;
  }
  const body = /enum\s*\{([\s\S]*?)\}/.exec(gen3);
  if (body && /NATIONAL_DEX_NONE/.test(body[1])) {
    let n = 0;
    for (const item of body[1].split(',').map((s) => s.replace(/\/\/.*$/gm, '').trim()).filter(Boolean)) {
      const m = /^NATIONAL_DEX_(\w+)$/.exec(item);
      if (m) out.set(m[1], n);
      n++;
    }
    return out;
  }
  for (const m of (tryRead('include/constants/species.h') || '').matchAll(/#define\s+SPECIES_(\w+)\s+(\d+)/g)) {
    if (!out.has(m[1])) out.set(m[1], Number(m[2]));
  }
  // Newer trees list the species in order in generated/species.txt.
  if (out.size === 0) {
    (tryRead('generated/species.txt') || '').split('\n').map((l) => l.trim()).filter(Boolean)
      .forEach((s, i) => out.set(s.replace(/^SPECIES_/, ''), i));
  }
  return out;
}

module.exports = { Repo, csvField, replaceFamilyRows, sectionNumbers, sectionsByNumber, nationalNumbers };
