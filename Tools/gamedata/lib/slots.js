'use strict';
// Wild slots that hold a species only under a condition (a swarm, the radio, a daily list …) are stored as the
// slot they replace: the method names the condition, the slot and chance are those of the replaced slot of the
// base method at the same place, area and time of day. The data set's areas that restate a table under a
// condition are left out here.

// Areas of the data set that restate a place's own table under a condition rather than hold a table of their
// own: HeartGold/SoulSilver's Vermilion City has one encounter table (pret/pokeheartgold
// files/fielddata/encountdata/gs_enc_data.json, T06; its other maps have none), and the data set's "S.S. Anne
// dock" area repeats it with the swarm species in place (Wingull on Surf) plus a fishing swarm the game never
// starts there (src/unk_02097F6C.c lists Vermilion City for Surf only). The swarm is the city's swarm_surf row.
const AREAS_LEFT_OUT = [{ versionGroup: 10, area: 'ss-anne-dock' }];

function areaLeftOut(versionGroup, areaIdentifier) {
  return AREAS_LEFT_OUT.some((a) => a.versionGroup === versionGroup && a.area === areaIdentifier);
}

module.exports = { areaLeftOut };
