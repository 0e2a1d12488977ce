#!/usr/bin/env node
'use strict';
// Prints the rows of facts/town_map_cells.csv that one disassembly's town-map tables give:
//   kanto_gen1   pret/pokered data/maps/town_map_entries.asm (outdoor entries as map, indoor entries as dungeon;
//                the unused outdoor entry left out)
//   gen2         pret/pokecrystal data/maps/landmarks.asm: johto_gen2 up to KANTO_LANDMARK, kanto_gen2 after it
//                (the pixel position written, divided by 4 and rounded down; the Special entry left out)
//   frlg         pret/pokefirered src/data/region_map/region_map_layout_*.h: kanto, and sevii with the pages
//                1-2-3, 4-5 and 6-7 stacked 15 rows apart (every cell that names a section, per layer)
//   hoenn        pret/pokeemerald src/data/region_map/region_map_sections.json (every cell of x, y, width,
//                height; the caves and buildings from Granite Cave on as dungeon, underwater and open places as map; the
//                sections from the secret base on, Kanto's and Emerald's additions, are placed by
//                facts/town_map_places.csv, whose Emerald rows agree with these cells)
//   sinnoh       pret/pokeplatinum res/town_map/town_map_data.json (blocks: x, z and area; a block with a
//                landmark also gives a landmark row)
// Place names: Generations I and II the name label split into words, Generation III the section constant
// without MAPSEC_, Platinum the area or landmark key.
//
//   node town_map_cells.js <checkout> <kanto_gen1|gen2|frlg|hoenn|sinnoh>
const { Repo, csvField } = require('./repo');

// Hoenn's places after Granite Cave in the section list that lie in the open (the rest are caves and buildings).
const HOENN_OUTDOOR = ['MAPSEC_SAFARI_ZONE', 'MAPSEC_BATTLE_FRONTIER', 'MAPSEC_MIRAGE_ISLAND', 'MAPSEC_SOUTHERN_ISLAND'];

const words = (label) => label.replace(/Name$/, '').replace(/([a-z])([A-Z0-9])/g, '$1 $2').replace(/(\d)([A-Z])/g, '$1 $2');

function main() {
  const [root, kind] = process.argv.slice(2);
  const repo = new Repo(root);
  const rows = [];
  const cell = (mapKind, place, x, y, layer) => rows.push([mapKind, csvField(place), x, y, layer, '']);
  if (kind === 'kanto_gen1') {
    const text = repo.read('data/maps/town_map_entries.asm');
    for (const m of text.matchAll(/^\s*outdoor_map\s+(\d+),\s*(\d+),\s*(\w+)\s*(;.*)?$/gm)) {
      if (!/unused/.test(m[4] || '')) cell('kanto_gen1', words(m[3]), m[1], m[2], 'map');
    }
    for (const m of text.matchAll(/^\s*indoor_map\s+\w+,\s*(\d+),\s*(\d+),\s*(\w+)/gm)) cell('kanto_gen1', words(m[3]), m[1], m[2], 'dungeon');
  } else if (kind === 'gen2') {
    const text = repo.read('data/maps/landmarks.asm');
    let mapKind = 'johto_gen2';
    for (const line of text.split('\n')) {
      if (/assert_table_length KANTO_LANDMARK/.test(line)) mapKind = 'kanto_gen2';
      const m = /^\s*landmark\s+(-?\d+),\s*(-?\d+),\s*(\w+)/.exec(line);
      if (m && m[3] !== 'SpecialMapName') cell(mapKind, words(m[3]), Math.floor(Number(m[1]) / 4), Math.floor(Number(m[2]) / 4), 'map');
    }
  } else if (kind === 'frlg') {
    const pages = [['kanto', 0], ['sevii_123', 0], ['sevii_45', 15], ['sevii_67', 30]];
    for (const [page, offset] of pages) {
      const text = repo.read(`src/data/region_map/region_map_layout_${page}.h`);
      for (const part of text.split('[LAYER_').slice(1)) {
        const layer = /^(\w+)\]/.exec(part);
        [...part.matchAll(/\{([^{}]*)\}/g)].forEach((row, y) => {
          row[1].split(',').map((s) => s.trim()).forEach((section, x) => {
            if (section && section !== 'MAPSEC_NONE') {
              cell(page === 'kanto' ? 'kanto' : 'sevii', section.replace(/^MAPSEC_/, ''), x, y + offset, layer[1].toLowerCase());
            }
          });
        });
      }
    }
  } else if (kind === 'hoenn') {
    let layer = 'map';
    for (const s of JSON.parse(repo.read('src/data/region_map/region_map_sections.json')).map_sections) {
      if (s.id === 'MAPSEC_SECRET_BASE') break;
      if (s.id === 'MAPSEC_GRANITE_CAVE') layer = 'dungeon';
      if (s.width === undefined) continue;
      for (let y = s.y; y < s.y + s.height; y++) {
        for (let x = s.x; x < s.x + s.width; x++) {
          const outdoor = s.id.startsWith('MAPSEC_UNDERWATER') || HOENN_OUTDOOR.includes(s.id);
          cell('hoenn', s.id.replace(/^MAPSEC_/, ''), x, y, outdoor ? 'map' : layer);
        }
      }
    }
  } else if (kind === 'sinnoh') {
    for (const b of JSON.parse(repo.read('res/town_map/town_map_data.json')).blocks) {
      if (b.area) cell('sinnoh', b.area, b.x, b.z, 'map');
      if (b.landmark) cell('sinnoh', b.landmark, b.x, b.z, 'landmark');
    }
  } else {
    throw new Error('usage: town_map_cells.js <checkout> <kanto_gen1|gen2|frlg|hoenn|sinnoh>');
  }
  console.log('map_kind,place,x,y,layer,form');
  for (const r of rows) console.log(r.join(','));
}

main();
