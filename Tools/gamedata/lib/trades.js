'use strict';
// The in-game trades of facts/npc_trades.csv as acquisition fact rows: the Pokémon a character gives, at the
// place of the map that starts the trade, for the species the character asks for.

// Rows in the columns of the acquisitions fact table, one per trade and place.
function npcTradeFacts(ctx) {
  const speciesOf = (token, where) => {
    const id = ctx.speciesByIdentifier.get(token);
    if (id === undefined) throw new Error(`npc_trades ${where}: unknown species ${token}`);
    return id;
  };
  return ctx.factOrEmpty('npc_trades').map((f) => {
    const where = `${f.versions} ${f.species}`;
    if (!f.location) throw new Error(`npc_trades ${where}: the trade names no place`);
    if (speciesOf(f.species, where) !== f.national || speciesOf(f.give_species, where) !== f.give_national) {
      throw new Error(`npc_trades ${where}: a species and its national number differ`);
    }
    return {
      versions: f.versions, species: f.species, method: 'trade_npc', location: f.location, note: 'In-game trade',
      requirements: `give_species:${speciesOf(f.give_species, where)}`,
    };
  });
}

// The Generation III families' traded species (national numbers), as seeds of the species a family's own
// scripts hand over.
function gen3TradeSeeds(src) {
  const C = require('./common');
  const { expandVersions } = require('./world');
  const seeds = [];
  for (const f of src.fact('npc_trades')) {
    for (const version of expandVersions(f.versions)) {
      const v = C.VERSIONS.find((x) => x.version === version);
      if (v.generation === 3) seeds.push({ variant: v.variant, national: f.national, kind: 'trade' });
    }
  }
  return seeds;
}

module.exports = { npcTradeFacts, gen3TradeSeeds };
