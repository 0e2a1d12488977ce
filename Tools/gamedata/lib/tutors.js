'use strict';
// Move tutors of every version and the places of the Generation V machines, from the fact tables.
// Each fact is checked against the data set: a tutor must teach a move the version's tutors teach,
// and a machine row must name a TM or HM the generation has.
const C = require('./common');

const W = () => require('./world');
const E = () => require('./encyclopedia');

const TUTOR_METHOD = 3;

function buildTutors(ctx, built) {
  return {
    tutor_info: buildTutorInfo(ctx),
    gen5_machine_location: buildMachineLocations(ctx, built),
  };
}

// Moves the data set lists as taught by a tutor, per version group.
function tutorMovesByGroup(ctx) {
  const byGroup = new Map();
  for (const [key, rows] of ctx.learn) {
    const [vg, method] = key.split(':').map(Number);
    if (method !== TUTOR_METHOD) continue;
    if (!byGroup.has(vg)) byGroup.set(vg, new Set());
    for (const r of rows) byGroup.get(vg).add(r.move_id);
  }
  return byGroup;
}

function buildTutorInfo(ctx) {
  const rows = [];
  const taught = tutorMovesByGroup(ctx);
  const seen = new Set();
  for (const f of ['move_tutors', 'move_tutors_gen4', 'move_tutors_gen5'].flatMap((name) => ctx.factOrEmpty(name))) {
    const moveId = ctx.moveByIdentifier.get(f.move);
    if (moveId === undefined) throw new Error(`move_tutors: unknown move ${f.move}`);
    if (f.repeatable !== 0 && f.repeatable !== 1) throw new Error(`move_tutors: ${f.move}: repeatable must be 0 or 1`);
    if (!f.location_name || !f.cost) throw new Error(`move_tutors: ${f.move}: place and cost are required`);
    for (const version of W().expandVersions(f.versions)) {
      const v = C.VERSIONS.find((x) => x.version === version);
      if (moveId > E().MAX_MOVE[v.generation]) throw new Error(`move_tutors: ${f.move} does not exist in ${version}`);
      if (!(taught.get(v.vg) || new Set()).has(moveId)) {
        throw new Error(`move_tutors: the data set has no tutor teaching ${f.move} in ${version}`);
      }
      const key = `${version}:${moveId}`;
      if (seen.has(key)) throw new Error(`move_tutors: ${f.move} is listed twice for ${version}`);
      seen.add(key);
      rows.push({
        version, move_id: moveId, location_name: f.location_name, location_id: ctx.placeId(version, f.location),
        cost: String(f.cost), repeatable: f.repeatable, note: f.note || '',
      });
    }
  }
  rows.sort((a, b) => C.versionOrder(a.version) - C.versionOrder(b.version) || a.move_id - b.move_id);
  return rows;
}

function buildMachineLocations(ctx, built) {
  const rows = [];
  const machines = new Set((built.gen5_machine || []).map((m) => `${m.kind}:${m.number}`));
  const seen = new Set();
  for (const f of ctx.factOrEmpty('gen5_machine_locations')) {
    const kind = String(f.kind).toLowerCase();
    if (!machines.has(`${kind}:${f.number}`)) throw new Error(`gen5_machine_locations: no machine ${f.kind}${f.number} in Generation V`);
    if (!f.location) throw new Error(`gen5_machine_locations: ${f.kind}${f.number}: place is required`);
    for (const version of W().expandVersions(f.versions)) {
      const v = C.VERSIONS.find((x) => x.version === version);
      if (v.generation !== 5) throw new Error(`gen5_machine_locations: ${version} is not a Generation V version`);
      const key = `${version}:${kind}:${f.number}`;
      if (seen.has(key)) throw new Error(`gen5_machine_locations: ${f.kind}${f.number} is listed twice for ${version}`);
      seen.add(key);
      rows.push({ version, kind, number: f.number, location: f.location, note: f.note || '' });
    }
  }
  rows.sort((a, b) => C.versionOrder(a.version) - C.versionOrder(b.version) || a.kind.localeCompare(b.kind) || a.number - b.number);
  return rows;
}

module.exports = { buildTutors, TUTOR_TABLES: ['tutor_info', 'gen5_machine_location'] };
