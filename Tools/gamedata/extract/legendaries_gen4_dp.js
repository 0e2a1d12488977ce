#!/usr/bin/env node
'use strict';
// Prints the species and level of every wild battle the Diamond/Pearl field scripts start: pret/pokediamond keeps
// the scripts as compiled files (files/fielddata/script/scr_seq_release/narc_NNNN.bin), so this scans them for the
// commands ScrCmd_WildBattle (0x0124) and ScrCmd_LegendaryBattle (0x02BD) of arm9/src/scrcmd.c, each followed by
// the species and the level (16-bit values; a value from 0x4000 up names a variable and is skipped). Species
// numbers come from include/constants/species.h. Used to check the Diamond/Pearl one-off
// encounter levels of facts/acquisitions.csv by hand.
//
//   node legendaries_gen4_dp.js <pokediamond checkout>
const { Repo } = require('./repo');

const COMMANDS = { 0x0124: 'wild', 0x02bd: 'legendary' };

function main() {
  const repo = new Repo(process.argv[2]);
  const species = new Map();
  for (const m of repo.read('include/constants/species.h').matchAll(/#define\s+SPECIES_(\w+)\s+(\d+)/g)) {
    if (!species.has(Number(m[2]))) species.set(Number(m[2]), m[1].toLowerCase());
  }
  const seen = new Set();
  console.log('file,command,species,level');
  for (const file of repo.list('files/fielddata/script/scr_seq_release').filter((f) => f.endsWith('.bin'))) {
    const buf = repo.readBuffer(file);
    for (let i = 0; i + 6 <= buf.length; i++) {
      const command = COMMANDS[buf.readUInt16LE(i)];
      if (!command) continue;
      const num = buf.readUInt16LE(i + 2);
      const level = buf.readUInt16LE(i + 4);
      // Only the legendary and mythical range, at a level a battle can have.
      if (num < 377 || num > 493 || level < 1 || level > 100) continue;
      const row = [file.split('/').pop(), command, species.get(num) || num, level].join(',');
      if (!seen.has(row)) { seen.add(row); console.log(row); }
    }
  }
}

main();
