'use strict';
// Minimal RFC 4180 reader: quoted fields may hold commas, quotes ("") and line breaks.
const fs = require('fs');

function parseCsv(text) {
  const rows = [];
  let row = [];
  let field = '';
  let quoted = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (quoted) {
      if (c === '"') {
        if (text[i + 1] === '"') { field += '"'; i++; } else { quoted = false; }
      } else {
        field += c;
      }
    } else if (c === '"') {
      quoted = true;
    } else if (c === ',') {
      row.push(field); field = '';
    } else if (c === '\n' || c === '\r') {
      if (c === '\r' && text[i + 1] === '\n') i++;
      row.push(field); field = '';
      rows.push(row); row = [];
    } else {
      field += c;
    }
  }
  if (field !== '' || row.length > 0) { row.push(field); rows.push(row); }
  return rows.filter((r) => !(r.length === 1 && r[0] === ''));
}

// Reads a CSV file with a header line into objects. Empty fields become null; fields that are
// whole decimal numbers become numbers unless listed in `textColumns`.
function readTable(file, textColumns = []) {
  return readTableText(fs.readFileSync(file, 'utf8'), textColumns);
}

function readTableText(text, textColumns = []) {
  const rows = parseCsv(text);
  const header = rows[0].map((h) => h.trim());
  const keepText = new Set(textColumns);
  const out = [];
  for (let r = 1; r < rows.length; r++) {
    const obj = {};
    for (let c = 0; c < header.length; c++) {
      const raw = rows[r][c] === undefined ? '' : rows[r][c];
      if (raw === '') obj[header[c]] = null;
      else if (!keepText.has(header[c]) && /^-?\d+$/.test(raw)) obj[header[c]] = Number(raw);
      else obj[header[c]] = raw;
    }
    out.push(obj);
  }
  return out;
}

module.exports = { parseCsv, readTable, readTableText };
