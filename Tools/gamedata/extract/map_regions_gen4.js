#!/usr/bin/env node
'use strict';
// Prints the region of every HeartGold/SoulSilver map section as the game's map headers give it: pret/pokeheartgold
// src/data/map_headers.h holds one header per map with its section (.mapsec, numbered by
// include/constants/map_sections.h) and its region (.regionNo: MAP_REGION_JOHTO or MAP_REGION_KANTO). A section takes
// the region most of its maps name; the maps that name the other one are listed. The section number is the
// Generation IV location ID.
//
//   node map_regions_gen4.js <pokeheartgold checkout>   > facts/gen4_map_regions.csv
const { Repo, csvField } = require('./repo');

function main() {
  const repo = new Repo(process.argv[2]);
  const numbers = new Map();
  for (const m of repo.read('include/constants/map_sections.h').matchAll(/#define\s+(MAPSEC_\w+)\s+(\d+)/g)) numbers.set(m[1], Number(m[2]));
  const regions = new Map();
  for (const h of repo.read('src/data/map_headers.h').matchAll(/\[(MAP_\w+)\]\s*=\s*\{([^{}]*)\}/g)) {
    const mapsec = /\.mapsec\s*=\s*(MAPSEC_\w+)/.exec(h[2]);
    const region = /\.regionNo\s*=\s*MAP_REGION_(\w+)/.exec(h[2]);
    if (!mapsec || !region || h[1] === 'MAP_EVERYWHERE') continue;
    if (!numbers.has(mapsec[1])) throw new Error(`unknown section ${mapsec[1]}`);
    if (!regions.has(mapsec[1])) regions.set(mapsec[1], []);
    regions.get(mapsec[1]).push([h[1], region[1].toLowerCase()]);
  }
  console.log(`# HeartGold/SoulSilver map sections and the region their maps' headers give (pret/pokeheartgold ${repo.commit()} src/data/map_headers.h .mapsec and .regionNo), written by extract/map_regions_gen4.js. location_id = the section number (the Generation IV location ID); region = johto or kanto, as most of the section's maps give it; other_maps = the section's maps whose header names the other region.`);
  console.log('versions,location_id,constant,region,other_maps');
  for (const [constant, maps] of [...regions].sort((a, b) => numbers.get(a[0]) - numbers.get(b[0]))) {
    const johto = maps.filter(([, r]) => r === 'johto').length;
    const region = johto * 2 >= maps.length ? 'johto' : 'kanto';
    const others = maps.filter(([, r]) => r !== region).map(([m]) => m).join(' ');
    console.log(['hgss', numbers.get(constant), constant, region, others].map(csvField).join(','));
  }
}

main();
