#!/usr/bin/env node
'use strict';
// Prints facts/gen1_trainer_moves.csv: the moves Generation I trainers' parties carry in place of level-up moves.
// Red/Blue (pret/pokered): data/trainers/special_moves.asm LoneMoves (entry n belongs to the gym whose script
// sets wGymLeaderNo to n, the gym's leader being the first trainer object of its map; the listed number counts
// from 0, so 1 is the second member, whose third move is replaced) and TeamMoves (the fifth member of every party
// of the class, third move); the Champion's moves from engine/battle/read_trainer_party.asm (Sky Attack on the
// first member, and on the sixth the move the code pairs with the rival's starter, read from the sixth member's
// evolution line).
// Yellow (pret/pokeyellow): every entry of SpecialTrainerMoves (class, party, then member, slot and move).
//
//   node trainer_moves_gen1.js <pokered checkout> <pokeyellow checkout>
const { Repo } = require('./repo');

const STARTER_LINES = { BULBASAUR: ['VENUSAUR', 'IVYSAUR', 'BULBASAUR'], CHARMANDER: ['CHARIZARD', 'CHARMELEON', 'CHARMANDER'],
  SQUIRTLE: ['BLASTOISE', 'WARTORTLE', 'SQUIRTLE'] };

function classIds(repo) {
  const ids = new Map();
  [...repo.read('constants/trainer_constants.asm').matchAll(/^\s*trainer_const\s+(\w+)/gm)].forEach((m, i) => ids.set(m[1], i));
  return ids;
}

// Party n (1-based) of a class in data/trainers/parties.asm: member species in order.
function partySpecies(repo, classId) {
  const text = repo.read('data/trainers/parties.asm');
  const label = [...text.matchAll(/^\s*dw (\w+Data)\s*$/gm)][classId - 1][1];
  const body = new RegExp(`^${label}:\\n([\\s\\S]*?)(?=^\\w+Data:|(?![\\s\\S]))`, 'm').exec(text)[1];
  return [...body.matchAll(/^\s*db\s+(.*)$/gm)].map((m) => {
    const bytes = m[1].split(';')[0].split(',').map((x) => x.trim()).filter(Boolean).slice(0, -1);
    return bytes[0] === '$FF' ? bytes.filter((_, i) => i > 0 && i % 2 === 0) : bytes.slice(1);
  });
}

function main() {
  const [redRoot, yellowRoot] = process.argv.slice(2);
  if (!yellowRoot) throw new Error('usage: trainer_moves_gen1.js <pokered> <pokeyellow>');
  const red = new Repo(redRoot);
  const ids = classIds(red);
  const rows = [];
  const moves = red.read('data/trainers/special_moves.asm');
  const lone = [.../LoneMoves:([\s\S]*?)TeamMoves:/.exec(moves)[1].matchAll(/^\s*db\s+(\d+),\s*(\w+)/gm)];
  for (const file of red.list('scripts')) {
    const gym = /ld a, \$?([0-9A-Fa-f]+)\s*\n\s*ld \[wGymLeaderNo\], a/.exec(red.read(file));
    if (!gym) continue;
    const map = file.replace(/^scripts\//, '');
    const leader = /OPP_(\w+), (\d+)/.exec(red.read(`data/maps/objects/${map}`));
    const [member, move] = lone[parseInt(gym[1], 16) - 1].slice(1);
    rows.push(['rb', ids.get(leader[1]), leader[2], Number(member) + 1, 3, move.toLowerCase()]);
  }
  for (const m of /TeamMoves:([\s\S]*)$/.exec(moves)[1].matchAll(/^\s*db\s+([A-Z_]+),\s*(\w+)/gm)) {
    partySpecies(red, ids.get(m[1])).forEach((_, i) => rows.push(['rb', ids.get(m[1]), i + 1, 5, 3, m[2].toLowerCase()]));
  }
  const code = red.read('engine/battle/read_trainer_party.asm');
  const champion = /^\.ChampionRival([\s\S]*?)^\.FinishUp/m.exec(code)[1];
  const first = /ld a, (\w+)\s*\n\s*ld \[wEnemyMon1Moves \+ 2\]/.exec(champion)[1];
  const starters = new Map([...red.read('constants/pokemon_constants.asm').matchAll(/DEF (STARTER\d) EQU (\w+)/g)].map((m) => [m[1], m[2]]));
  const byStarter = new Map([...champion.matchAll(/cp (STARTER\d)\s*\n\s*ld b, (\w+)/g)].map((m) => [starters.get(m[1]), m[2]]));
  const fallback = /ld b, (\w+) ; must be squirtle/.exec(champion)[1];
  partySpecies(red, ids.get('RIVAL3')).forEach((party, i) => {
    const last = party[5];
    const starter = Object.keys(STARTER_LINES).find((s) => STARTER_LINES[s].includes(last));
    rows.push(['rb', ids.get('RIVAL3'), i + 1, 1, 3, first.toLowerCase()]);
    rows.push(['rb', ids.get('RIVAL3'), i + 1, 6, 3, (byStarter.get(starter) || fallback).toLowerCase()]);
  });
  const yellow = new Repo(yellowRoot);
  const yIds = classIds(yellow);
  const special = /SpecialTrainerMoves:([\s\S]*)$/.exec(yellow.read('data/trainers/special_moves.asm'))[1];
  let current = null;
  for (const m of special.matchAll(/^\s*db\s+([^;\n]*)/gm)) {
    const parts = m[1].split(',').map((x) => x.trim());
    if (parts.length === 2) current = [yIds.get(parts[0]), Number(parts[1])];
    else if (parts.length === 3 && current) rows.push(['y', ...current, Number(parts[0]), Number(parts[1]), parts[2].toLowerCase()]);
  }
  console.log('versions,class_id,index,member,slot,move');
  for (const r of rows) console.log(r.join(','));
}

main();
