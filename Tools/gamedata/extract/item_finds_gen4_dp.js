#!/usr/bin/env node
'use strict';
// Prints the item balls and hidden items of Diamond/Pearl from pret/pokediamond, whose map events are kept as
// compiled files: each files/fielddata/eventdata/zone_event_release/narc_NNNN.bin holds a count and the
// background events (20 bytes: script, type, x, z, y, direction), then a count and the object events (32 bytes,
// the script at byte 10). An object whose script is 7000 + n is an item ball: script n of
// files/fielddata/script/scr_seq_release/narc_0370.bin (a table of 32-bit offsets, each counted from the end of
// its own entry) sets the item (SetVar 0x8008, command 0x0028) and the quantity (SetVar 0x8009). A background
// event whose script is 8000 + n is a hidden item: the record of UNK_020F2DB4 in arm9/asm/unk_02038C78.s (8 bytes:
// item, quantity, range, padding, key) whose key is n. Item constants from include/constants/items.h.
// One row per find (per script: it sets the find's item flag): a find the event files of several maps list lies in the
// map placeFinds of map_sections_gen4.js gives it (the map of its tile's cell of the main map matrix). map: the map
// whose header (arm9/src/map_header.c) names the chosen event file; find: the find's script. Places and the names
// shown are written by hand, so compare with --cols versions,map,method,item,quantity,find.
//
//   node item_finds_gen4_dp.js <pokediamond checkout>
const { Repo, csvField } = require('./repo');
const { mapHeaders, mainMatrix, placeFinds } = require('./map_sections_gen4');

function main() {
  const repo = new Repo(process.argv[2]);
  const items = new Map();
  for (const m of repo.read('include/constants/items.h').matchAll(/#define\s+ITEM_(\w+)\s+(\d+)/g)) {
    if (!items.has(Number(m[2]))) items.set(Number(m[2]), m[1]);
  }
  // Item-ball scripts.
  const balls = repo.readBuffer('files/fielddata/script/scr_seq_release/narc_0370.bin');
  const ballOf = (n) => {
    const at = 4 * n;
    if (at + 4 > balls.length || balls.readUInt16LE(at) === 0xfd13) return null;
    const start = at + 4 + balls.readInt32LE(at);
    if (balls.readUInt16LE(start) !== 0x28 || balls.readUInt16LE(start + 2) !== 0x8008) return null;
    return [items.get(balls.readUInt16LE(start + 4)), balls.readUInt16LE(start + 10)];
  };
  // Hidden-item records.
  const asm = repo.read('arm9/asm/unk_02038C78.s');
  const block = /UNK_020F2DB4:[^\n]*\n([\s\S]*?)(?=\n\s*\.(?:global|balign|align)|\n\w+:)/.exec(asm)[1];
  const bytes = [...block.matchAll(/0x([0-9A-Fa-f]{2})/g)].map((m) => parseInt(m[1], 16));
  const hidden = new Map();
  for (let i = 0; i + 8 <= bytes.length; i += 8) {
    hidden.set(bytes[i + 6] | (bytes[i + 7] << 8), [items.get(bytes[i] | (bytes[i + 1] << 8)), bytes[i + 2]]);
  }
  const headers = mapHeaders(repo, 'dp');
  const mapOf = new Map(headers.map((h) => [h.events, h.map]));
  const finds = new Map(); // script -> { row, places }
  const add = (script, row, events, x, z) => {
    if (!finds.has(script)) finds.set(script, { row: [script, ...row], places: [] });
    finds.get(script).places.push({ events, x, z });
  };
  for (const file of repo.list('files/fielddata/eventdata/zone_event_release').filter((f) => f.endsWith('.bin'))) {
    const buf = repo.readBuffer(file);
    const zone = file.split('/').pop().replace(/\.bin$/, '');
    let at = 0;
    const bgCount = buf.readUInt32LE(at); at += 4;
    for (let i = 0; i < bgCount; i++, at += 20) {
      const script = buf.readUInt16LE(at);
      if (script >= 8000 && hidden.has(script - 8000)) {
        add(script, ['hidden', ...hidden.get(script - 8000)], zone, buf.readInt32LE(at + 4), buf.readInt32LE(at + 8));
      }
    }
    const objCount = buf.readUInt32LE(at); at += 4;
    for (let i = 0; i < objCount; i++, at += 32) {
      const script = buf.readUInt16LE(at + 10);
      const ball = script >= 7000 && script < 8000 ? ballOf(script - 7000) : null;
      if (ball) add(script, ['item_ball', ...ball], zone, buf.readUInt16LE(at + 24), buf.readUInt16LE(at + 26));
    }
  }
  console.log('versions,location,location_name,map,method,item,quantity,note,find');
  const sorted = [...finds].sort((a, b) => a[0] - b[0]).map(([, f]) => f);
  for (const { events, row } of placeFinds(sorted, headers, mainMatrix(repo, 'dp', headers))) {
    const [script, method, item, quantity] = row;
    console.log(['dp', '', '', mapOf.get(events), method, item, quantity, '', script].map(csvField).join(','));
  }
}

main();
