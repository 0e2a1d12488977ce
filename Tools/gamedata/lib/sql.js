'use strict';
// Schema introspection through the sqlite3 command-line tool and SQL text emission.
const { execFileSync } = require('child_process');

function runSqlite(args, input) {
  return execFileSync('sqlite3', args, { input, encoding: 'utf8', maxBuffer: 1 << 28 });
}

// Returns { tables: Map<table, {columns: Map<name, {notnull, dflt, pk}>}>, indexes: Map<table, string[][]> }.
function introspect(schemaSql) {
  const query = `${schemaSql}
;
.mode list
.separator "\\t"
SELECT 'C', m.name, p.name, p."notnull", COALESCE(p.dflt_value, ''), p.pk
  FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid;
SELECT 'I', m.name, il.name, ii.seqno, ii.name
  FROM sqlite_master m, pragma_index_list(m.name) il, pragma_index_info(il.name) ii
  WHERE m.type = 'table' ORDER BY m.name, il.name, ii.seqno;
`;
  const out = runSqlite([':memory:'], query);
  const tables = new Map();
  const indexCols = new Map();
  for (const line of out.split('\n')) {
    if (!line) continue;
    const f = line.split('\t');
    if (f[0] === 'C') {
      if (!tables.has(f[1])) tables.set(f[1], { columns: new Map() });
      tables.get(f[1]).columns.set(f[2], { notnull: f[3] === '1', dflt: f[4], pk: Number(f[5]) });
    } else if (f[0] === 'I') {
      const key = `${f[1]}\u0000${f[2]}`;
      if (!indexCols.has(key)) indexCols.set(key, { table: f[1], cols: [] });
      indexCols.get(key).cols.push(f[4]);
    }
  }
  const indexes = new Map();
  for (const { table, cols } of indexCols.values()) {
    if (!indexes.has(table)) indexes.set(table, []);
    indexes.get(table).push(cols);
  }
  // An INTEGER PRIMARY KEY is the rowid and has no index entry of its own.
  for (const [name, t] of tables) {
    const pkCols = [...t.columns].filter(([, c]) => c.pk > 0).sort((a, b) => a[1].pk - b[1].pk).map(([n]) => n);
    if (pkCols.length > 0) {
      if (!indexes.has(name)) indexes.set(name, []);
      indexes.get(name).push(pkCols);
    }
  }
  return { tables, indexes };
}

function literal(v) {
  if (v === null || v === undefined) return 'NULL';
  if (typeof v === 'number') {
    if (!Number.isFinite(v)) throw new Error(`non-finite number ${v}`);
    return String(v);
  }
  if (typeof v === 'boolean') return v ? '1' : '0';
  return `'${String(v).replace(/'/g, "''")}'`;
}

module.exports = { runSqlite, introspect, literal };
