'use strict';
// Move values as each version group knows them: veekun's current row with its changelog applied, then the
// generation's own table where it differs (facts/move_corrections.csv).
const C = require('./common');

// The version groups by the tokens the fact tables use.
const VERSION_GROUP_TOKENS = { rb: 1, y: 2, gs: 3, c: 4, rs: 5, e: 6, frlg: 7, dp: 8, pt: 9, hgss: 10 };

class MoveData {
  constructor(src) {
    this.src = src;
    this.moves = new Map(src.csv('moves').map((m) => [m.id, m]));
    this.vgOrder = new Map(src.csv('version_groups').map((g) => [g.id, g.order]));
    this.changes = new Map();
    for (const c of src.csv('move_changelog')) {
      if (!this.changes.has(c.move_id)) this.changes.set(c.move_id, []);
      this.changes.get(c.move_id).push(c);
    }
    for (const list of this.changes.values()) {
      list.sort((a, b) => this.vgOrder.get(a.changed_in_version_group_id) - this.vgOrder.get(b.changed_in_version_group_id));
    }
    this.flags = new Map();
    for (const f of src.csv('move_flag_map')) {
      this.flags.set(f.move_id, (this.flags.get(f.move_id) || 0) | (C.FLAG_BITS[f.move_flag_id] || 0));
    }
    this.names = src.englishNames('move_names', 'move_id');
    this.flavor = new Map();
    for (const f of src.csv('move_flavor_text', ['flavor_text'])) {
      if (f.language_id !== 9) continue;
      if (!this.flavor.has(f.move_id)) this.flavor.set(f.move_id, new Map());
      this.flavor.get(f.move_id).set(f.version_group_id, f.flavor_text);
    }
    // The game's own values where a generation's move table differs from the data set (facts/move_corrections.csv):
    // for every version group of the generation, or for those its versions column names.
    this.corrections = new Map();
    for (const c of src.fact('move_corrections')) {
      if (!['pp', 'power', 'accuracy'].includes(c.field)) throw new Error(`move_corrections: unknown field ${c.field}`);
      const groups = c.versions ? String(c.versions).split(' ') : [''];
      for (const g of groups) {
        if (g && !VERSION_GROUP_TOKENS[g]) throw new Error(`move_corrections: unknown version group ${g}`);
        const key = g ? `vg${VERSION_GROUP_TOKENS[g]}|${c.move_id}` : `${c.gen}|${c.move_id}`;
        if (!this.corrections.has(key)) this.corrections.set(key, {});
        this.corrections.get(key)[c.field] = Number(c.value);
      }
    }
    const prose = new Map();
    for (const p of src.csv('move_effect_prose', ['short_effect', 'effect'])) {
      if (p.local_language_id === 9) prose.set(p.move_effect_id, p.short_effect);
    }
    this.effectProse = prose;
  }

  // The move's values in version group `vg`, or null when the move did not exist there.
  at(moveId, vg) {
    const m = this.moves.get(moveId);
    if (!m) return null;
    const gen = this.src.csv('version_groups').find((g) => g.id === vg).generation_id;
    if (m.generation_id > gen) return null;
    const v = {
      id: m.id, type_id: m.type_id, power: m.power, pp: m.pp, accuracy: m.accuracy, priority: m.priority,
      target_id: m.target_id, effect_id: m.effect_id, effect_chance: m.effect_chance,
      damage_class_id: m.damage_class_id, contest_type_id: m.contest_type_id,
      contest_effect_id: m.contest_effect_id, super_contest_effect_id: m.super_contest_effect_id,
    };
    const order = this.vgOrder.get(vg);
    const fields = ['type_id', 'power', 'pp', 'accuracy', 'priority', 'target_id', 'effect_id', 'effect_chance'];
    const later = (this.changes.get(moveId) || []).filter((c) => this.vgOrder.get(c.changed_in_version_group_id) > order);
    for (const f of fields) {
      const hit = later.find((c) => c[f] !== null);
      if (hit) v[f] = hit[f];
    }
    // Generations I and II keep 100 in the accuracy byte of a move that never misses or targets no foe.
    if (gen <= 2 && v.accuracy === null) v.accuracy = 100;
    Object.assign(v, this.corrections.get(`${gen}|${moveId}`) || {}, this.corrections.get(`vg${vg}|${moveId}`) || {});
    return v;
  }

  typeName(v) {
    return C.TYPE_NAMES[v.type_id];
  }

  // Base power as the games store it: 0 for moves without direct damage, 1 for variable power.
  power(v) {
    if (v.power !== null) return v.power;
    return v.damage_class_id === 1 ? 0 : 1;
  }

  // Accuracy in percent; 0 for moves that never miss.
  accuracy(v) {
    return v.accuracy === null ? 0 : v.accuracy;
  }

  name(moveId) {
    return this.names.get(moveId) || `Move #${moveId}`;
  }

  // In-game description from the first version group of `vgs` that has one.
  description(moveId, vgs) {
    const texts = this.flavor.get(moveId);
    if (!texts) return '';
    for (const vg of vgs) if (texts.has(vg)) return C.gameText(texts.get(vg));
    return '';
  }

  // Short effect text with the chance filled in.
  effectText(effectId, chance) {
    const t = this.effectProse.get(effectId);
    if (!t) return '';
    return t
      .replace(/\$effect_chance/g, chance === null ? '' : String(chance))
      .replace(/\[([^\]]*)\]\{[^:}]*:([^}]*)\}/g, (all, label, id) => label || id.replace(/-/g, ' '))
      .replace(/\s+/g, ' ')
      .trim();
  }

  damageClassName(v) {
    return { 1: 'status', 2: 'physical', 3: 'special' }[v.damage_class_id];
  }

  maxId(gen) {
    let max = 0;
    for (const m of this.moves.values()) if (m.generation_id <= gen && m.id < 10000 && m.id > max) max = m.id;
    return max;
  }
}

module.exports = { MoveData, VERSION_GROUP_TOKENS };
