'use strict';
// The walk over a version's maps: which of its tiles a player reaches from the start under a set of field moves,
// as the games' movement code decides (collision and elevation of each block, metatile behaviours of water,
// waterfalls, ledges, currents and walls, the Cut trees, boulders and Rock Smash rocks of the object events,
// warps, map connections and dive spots).
//
// extract/map_walk_gen3.js turns a disassembly's maps into tiles (below) and `condense` turns the tile graph into
// cells (states that reach each other freely) and edges between them, each edge naming the moves it needs;
// facts/gen3_walk_cells.csv and gen3_walk_edges.csv hold the result and `reach` walks it. test/map-walk-lint.js
// runs the same code on small hand-built worlds.
//
// A tile: { c: collision, e: elevation (0 and 15 never mismatch; 15 keeps the walker's), walls: letters of the
// edges that are walls ('nsew'), jump: the direction its ledge is jumped, force: the direction a current or a
// forced-walk tile moves the walker, waterfall, surf: surfing starts onto it (fishable water), swim: surfable,
// land / water: an encounter tile of the land or the water table, dive: a dive spot, noEmerge, slope: climbed
// northward only on the Mach Bike, rails: the Acro Bike's, needs: the move its object asks ('cut', 'strength',
// 'rock_smash', 'whirlpool'), hop: Generation II's ledges, the directions jumped two tiles from this tile when the step
// that way is blocked, ice: the walker slides on in the direction it came until it is stopped or leaves the ice,
// stopper: the move after whose use on another map a boulder stands there and stops a slide; Generation IV's: slope
// names the move that climbs it northward (the Bicycle), far: a ledge jumped two tiles, waterfall 'both': climbed
// and descended with Waterfall alike, bridge: a bridge tile, walked on at elevation 4 once entered from a
// bridgeStart tile or along the bridge and otherwise the tile beneath it, which the tile's other fields describe }.
// A map: { name, width, height, tiles, underwater, warps: [{ x, y, elevation, to: [map, x, y, elevation] }],
// links: [{ from: [x, y], to: [map, x, y, elevation], needs }], exits: { n|s|e|w: [{ map, offset }] }, dive, emerge:
// the maps a dive spot and the sea floor connect to, scriptDive: [map, x, y] where a map script sends either }.

const DIRS = { n: [0, -1], s: [0, 1], w: [-1, 0], e: [1, 0] };
const OPPOSITE = { n: 's', s: 'n', e: 'w', w: 'e' };
const MOVES = ['cut', 'surf', 'strength', 'rock_smash', 'waterfall', 'dive', 'whirlpool', 'mach_bike', 'acro_bike', 'rock_climb', 'bicycle'];
const ON_BRIDGE = 4;
const WALK = 0;
const SURF = 1;

function condense(maps, start) {
  const index = new Map(maps.map((m, i) => [m.name, i]));
  const key = (mi, x, y, e, mode) => (((mi * 65536 + y * 256 + x) * 16 + e) * 2 + mode);
  const parts = (k) => {
    const mode = k % 2; let r = (k - mode) / 2;
    const e = r % 16; r = (r - e) / 16;
    const t = r % 65536; const mi = (r - t) / 65536;
    return { mi, x: t % 256, y: Math.floor(t / 256), e, mode };
  };
  const tileAt = (m, x, y) => (x < 0 || y < 0 || x >= m.width || y >= m.height ? null : m.tiles[y * m.width + x]);
  const nextElevation = (cur, t, e) => (t.e === 15 || cur.e === 15 ? e : t.e);
  const mismatch = (e, t) => e !== 0 && t.e !== 0 && t.e !== 15 && t.e !== e;

  // Where a step off the map's edge lands on the map it connects to there (a side may connect to several).
  const across = (mi, x, y, d) => {
    for (const exit of (maps[mi].exits && maps[mi].exits[d]) || []) {
      if (!index.has(exit.map)) continue;
      const ti = index.get(exit.map);
      const t = maps[ti];
      let nx = x - exit.offset; let ny = y - exit.offset;
      if (d === 's') ny = 0;
      if (d === 'n') ny = t.height - 1;
      if (d === 'e') nx = 0;
      if (d === 'w') nx = t.width - 1;
      if (tileAt(t, nx, ny)) return { mi: ti, x: nx, y: ny };
    }
    return null;
  };

  // The state a warp or link lands in: on foot, or surfing on water and under water.
  const arrival = ([map, x, y, elevation]) => {
    if (!index.has(map)) return null;
    const ti = index.get(map);
    const t = tileAt(maps[ti], x, y);
    if (!t) return null;
    const e = t.e === 15 ? (elevation || 0) : t.e;
    return key(ti, x, y, e, maps[ti].underwater || (t.swim && t.e === 1) ? SURF : WALK);
  };

  // The steps from a state: [state, needs].
  const steps = (k) => {
    const { mi, x, y, e, mode } = parts(k);
    const m = maps[mi];
    const cur = tileAt(m, x, y);
    const out = [];
    const dirs = cur.force ? [cur.force] : Object.keys(DIRS);
    for (const d of dirs) {
      const [dx, dy] = DIRS[d];
      let tmi = mi; let nx = x + dx; let ny = y + dy;
      let t = tileAt(m, nx, ny);
      if (!t) {
        const a = across(mi, x, y, d);
        if (!a) continue;
        tmi = a.mi; nx = a.x; ny = a.y; t = tileAt(maps[tmi], nx, ny);
      }
      const tm = maps[tmi];
      // A Generation II ledge: a step the way it faces that is refused jumps two tiles instead.
      if (mode === WALK && cur.hop && cur.hop.includes(d) && (cur.walls.includes(d) || t.walls.includes(OPPOSITE[d]) || t.c
        || mismatch(e, t) || t.needs) && tmi === mi) {
        const l = tileAt(m, x + 2 * dx, y + 2 * dy);
        if (l && !l.c) out.push([key(mi, x + 2 * dx, y + 2 * dy, nextElevation(cur, l, e), WALK), '']);
        continue;
      }
      if (cur.walls.includes(d) || t.walls.includes(OPPOSITE[d])) continue;
      // On a bridge the walker keeps to it and leaves it only by its start; a bridge tile entered from its start or
      // along the bridge is walked on above what it spans.
      if (mode === WALK && cur.bridge && e === ON_BRIDGE) {
        if (t.bridge) out.push([key(tmi, nx, ny, ON_BRIDGE, WALK), '']);
        else if (t.bridgeStart && !t.c) out.push([key(tmi, nx, ny, t.e, WALK), '']);
        continue;
      }
      if (mode === WALK && cur.bridgeStart && t.bridge) {
        out.push([key(tmi, nx, ny, ON_BRIDGE, WALK), '']);
        continue;
      }
      if (mode === WALK && t.jump === d) {
        const l = tileAt(tm, nx + dx * (t.far || 1), ny + dy * (t.far || 1));
        if (l) out.push([key(tmi, nx + dx * (t.far || 1), ny + dy * (t.far || 1), nextElevation(t, l, e), WALK), '']);
        continue;
      }
      if (t.c) continue;
      const needs = [];
      if (t.needs) needs.push(t.needs);
      if (mode === WALK) {
        if (mismatch(e, t)) {
          if (e === 3 && t.surf && !t.needs) out.push([key(tmi, nx, ny, t.e, SURF), 'surf']);
          continue;
        }
        if (t.slope && d === 'n') needs.push(t.slope === true ? 'mach_bike' : t.slope);
        if (t.rails) needs.push('acro_bike');
        // On ice the walker slides on until the next step is refused or it has left the ice; a stopper (a boulder
        // that falls there once the move is used on the floor above) stops it only with that move.
        const slide = (stopper) => {
          let last = t; let ne = nextElevation(cur, t, e); let sx = nx; let sy = ny;
          while (last.ice && !needs.length) {
            const n = tileAt(tm, sx + dx, sy + dy);
            if (!n || n.c || n.needs || n.jump || last.walls.includes(d) || n.walls.includes(OPPOSITE[d]) || mismatch(ne, n)) break;
            if (stopper && n.stopper) break;
            sx += dx; sy += dy; ne = nextElevation(last, n, ne); last = n;
          }
          return key(tmi, sx, sy, ne, WALK);
        };
        out.push([slide(false), needs.join('+')]);
        if (t.ice && !needs.length) {
          const stopped = slide(true);
          for (const stopper of new Set(tm.tiles.filter((x) => x.stopper).map((x) => x.stopper))) out.push([stopped, stopper]);
        }
        continue;
      }
      // Surfing, or under water.
      if (mismatch(e, t)) {
        if (!tm.underwater && t.e === 3 && !t.needs) out.push([key(tmi, nx, ny, 3, WALK), '']);
        continue;
      }
      if (t.waterfall === 'both') {
        // Generation IV's falls, which may run across maps: every tile of them is climbed or descended with Waterfall.
        out.push([key(tmi, nx, ny, nextElevation(cur, t, e), SURF), 'waterfall']);
        continue;
      }
      if (t.waterfall) {
        // Climbed northward with Waterfall to the first tile above the falls; otherwise the current carries the
        // surfer down to the first tile below them.
        let cy = ny;
        const step = d === 'n' ? -1 : 1;
        while (tileAt(tm, nx, cy) && tileAt(tm, nx, cy).waterfall) cy += step;
        const end = tileAt(tm, nx, cy);
        if (end && !end.c) out.push([key(tmi, nx, cy, nextElevation(t, end, e), SURF), d === 'n' || t.waterfall === 'both' ? 'waterfall' : '']);
        continue;
      }
      out.push([key(tmi, nx, ny, nextElevation(cur, t, e), SURF), needs.join('+')]);
    }
    // Warps stepped on (a warp on a wall is walked into from beside it), scripted links, dives.
    for (const w of m.warpsAt.get(y * 256 + x) || []) {
      const target = arrival(w.to);
      if (target !== null) out.push([target, '']);
    }
    if (mode === WALK) {
      for (const w of m.doorsBeside.get(y * 256 + x) || []) {
        const target = arrival(w.to);
        if (target !== null) out.push([target, '']);
      }
    }
    for (const l of m.linksAt.get(y * 256 + x) || []) {
      const target = arrival(l.to);
      if (target !== null) out.push([target, l.needs || '']);
    }
    // Diving and emerging keep the position on the connected map, or land where the map's script says.
    const dive = (to) => {
      if (index.has(to)) {
        const ti = index.get(to);
        const t = tileAt(maps[ti], x, y);
        if (t && !t.c && (!m.underwater || t.swim)) out.push([key(ti, x, y, t.e === 15 ? 1 : t.e, SURF), 'dive']);
      }
    };
    if (mode === SURF && !m.underwater && cur.dive) {
      if (m.dive) dive(m.dive);
      else if (m.scriptDive && arrival(m.scriptDive) !== null) out.push([arrival(m.scriptDive), 'dive']);
    }
    if (m.underwater && !cur.noEmerge) {
      if (m.emerge) dive(m.emerge);
      else if (m.scriptDive && arrival(m.scriptDive) !== null) out.push([arrival(m.scriptDive), 'dive']);
    }
    return out;
  };

  for (const m of maps) {
    m.warpsAt = new Map();
    m.doorsBeside = new Map();
    m.linksAt = new Map();
    const add = (table, at, item) => { if (!table.has(at)) table.set(at, []); table.get(at).push(item); };
    for (const w of m.warps || []) {
      add(m.warpsAt, w.y * 256 + w.x, w);
      const t = tileAt(m, w.x, w.y);
      if (t && t.c) {
        for (const [dx, dy] of Object.values(DIRS)) {
          if (tileAt(m, w.x + dx, w.y + dy)) add(m.doorsBeside, (w.y + dy) * 256 + (w.x + dx), w);
        }
      }
    }
    for (const l of m.links || []) add(m.linksAt, l.from[1] * 256 + l.from[0], l);
  }

  // Every state the start reaches with every move, and the steps between them.
  const startKey = arrival(start);
  if (startKey === null) throw new Error(`the start ${start.join(' ')} is on no map`);
  const edges = new Map([[startKey, null]]);
  const states = [startKey];
  for (let i = 0; i < states.length; i++) {
    const out = steps(states[i]);
    edges.set(states[i], out);
    for (const [to] of out) if (!edges.has(to)) { edges.set(to, null); states.push(to); }
  }

  // Strongly connected components over the free steps (Tarjan, iterative).
  const order = new Map(states.map((k, i) => [k, i]));
  const n = states.length;
  const idx = new Int32Array(n).fill(-1);
  const low = new Int32Array(n);
  const onStack = new Uint8Array(n);
  const comp = new Int32Array(n).fill(-1);
  const free = states.map((k) => edges.get(k).filter(([, needs]) => !needs).map(([to]) => order.get(to)));
  const stack = [];
  let counter = 0; let comps = 0;
  for (let s = 0; s < n; s++) {
    if (idx[s] !== -1) continue;
    const call = [[s, 0]];
    idx[s] = low[s] = counter++; stack.push(s); onStack[s] = 1;
    while (call.length) {
      const frame = call[call.length - 1];
      const v = frame[0];
      if (frame[1] < free[v].length) {
        const w = free[v][frame[1]++];
        if (idx[w] === -1) {
          idx[w] = low[w] = counter++; stack.push(w); onStack[w] = 1;
          call.push([w, 0]);
        } else if (onStack[w]) low[v] = Math.min(low[v], idx[w]);
      } else {
        call.pop();
        if (call.length) { const p = call[call.length - 1][0]; low[p] = Math.min(low[p], low[v]); }
        if (low[v] === idx[v]) {
          let w;
          do { w = stack.pop(); onStack[w] = 0; comp[w] = comps; } while (w !== v);
          comps += 1;
        }
      }
    }
  }

  // What each cell holds on each map, and the edges between cells.
  const cells = new Map();
  const holds = (c, map, kind) => {
    if (!cells.has(c)) cells.set(c, new Map());
    const byMap = cells.get(c);
    if (!byMap.has(map)) byMap.set(map, new Set());
    if (kind) byMap.get(map).add(kind);
  };
  const edgeSet = new Set();
  states.forEach((k, s) => {
    const { mi, x, y, e, mode } = parts(k);
    const m = maps[mi];
    const t = tileAt(m, x, y);
    const c = comp[s];
    holds(c, m.name, null);
    if (mode === WALK && t.land && !t.needs && !(t.bridge && e === ON_BRIDGE)) holds(c, m.name, 'land');
    if (mode === SURF && t.water) holds(c, m.name, 'water');
    if (mode === WALK && t.needs === 'rock_smash') holds(c, m.name, 'rock');
    // A rod is cast at the faced tile: from the shore any open surfable one, from the water fishable water.
    if (!m.underwater) {
      for (const [dx, dy] of Object.values(DIRS)) {
        const f = tileAt(m, x + dx, y + dy);
        if (f && !f.c && (mode === WALK ? f.swim && !f.waterfall : f.surf)) holds(c, m.name, 'fish');
      }
    }
    for (const [to, needs] of edges.get(k)) {
      const d = comp[order.get(to)];
      if (d !== c) edgeSet.add(`${c}|${d}|${needs}`);
    }
  });
  const edgeList = [...edgeSet].map((e) => { const [from, to, needs] = e.split('|'); return { from: Number(from), to: Number(to), needs }; });
  const graph = simplify({ start: comp[0], cells, edges: edgeList });
  // The positions of each map the walk stands on, for drawing a map while the walk is checked by eye.
  graph.visited = (name) => new Set(states.map(parts).filter((p) => maps[p.mi].name === name).map((p) => `${p.x},${p.y},${p.mode}`));
  // The maps a walk with the given moves passes on its way to a map, for finding the way the walk takes by eye.
  graph.trace = (name, moves) => {
    const parent = new Map([[startKey, null]]);
    const queue = [startKey];
    for (let i = 0; i < queue.length; i++) {
      for (const [to, needs] of edges.get(queue[i])) {
        if (parent.has(to) || (needs && !needs.split('+').every((x) => moves.has(x)))) continue;
        parent.set(to, queue[i]);
        queue.push(to);
        if (maps[parts(to).mi].name !== name) continue;
        const way = [];
        for (let k = to; k !== null; k = parent.get(k)) {
          const p = parts(k);
          const text = `${maps[p.mi].name} ${p.x},${p.y}`;
          if (!way.length || way[way.length - 1].split(' ')[0] !== maps[p.mi].name) way.push(text);
        }
        return way.reverse();
      }
    }
    return null;
  };
  return graph;
}

// Drops from the edge list an edge whose needs a free edge between the same cells already meets, and numbers the
// cells afresh in the order of their first state.
function simplify(graph) {
  const best = new Map();
  for (const e of graph.edges) {
    const k = `${e.from}|${e.to}`;
    const list = best.get(k) || [];
    const needs = new Set(e.needs ? e.needs.split('+') : []);
    if (list.some((o) => [...o].every((x) => needs.has(x)))) continue;
    best.set(k, list.filter((o) => ![...needs].every((x) => o.has(x))).concat([needs]));
  }
  const edges = [];
  for (const [k, list] of best) {
    const [from, to] = k.split('|').map(Number);
    for (const needs of list) edges.push({ from, to, needs: [...needs].sort().join('+') });
  }
  return { start: graph.start, cells: graph.cells, edges };
}

// The cells reached from the start with the given moves (a Set of MOVES names).
function reach(graph, moves) {
  if (!graph.out) {
    graph.out = new Map();
    for (const e of graph.edges) {
      if (!graph.out.has(e.from)) graph.out.set(e.from, []);
      graph.out.get(e.from).push(e);
    }
  }
  const seen = new Set([graph.start]);
  const queue = [graph.start];
  while (queue.length) {
    const c = queue.pop();
    for (const e of graph.out.get(c) || []) {
      if (seen.has(e.to)) continue;
      if (e.needs && !e.needs.split('+').every((x) => moves.has(x))) continue;
      seen.add(e.to);
      queue.push(e.to);
    }
  }
  return seen;
}

// What the reached cells hold: "map|kind" texts, and "map|" for every map entered.
function reachedKinds(graph, reached) {
  const out = new Set();
  for (const c of reached) {
    for (const [map, kinds] of graph.cells.get(c) || []) {
      out.add(`${map}|`);
      for (const k of kinds) out.add(`${map}|${k}`);
    }
  }
  return out;
}

// The fact rows of a graph: its cells numbered from the start (0) in the order a walk with every move meets them,
// each with what it holds on each map, and its edges.
function factRows(family, graph) {
  const number = new Map([[graph.start, 0]]);
  const out = new Map();
  for (const e of graph.edges) { if (!out.has(e.from)) out.set(e.from, []); out.get(e.from).push(e); }
  const queue = [graph.start];
  for (let i = 0; i < queue.length; i++) {
    for (const e of (out.get(queue[i]) || []).slice().sort((a, b) => a.to - b.to)) {
      if (!number.has(e.to)) { number.set(e.to, number.size); queue.push(e.to); }
    }
  }
  const cellRows = [];
  for (const [c, byMap] of graph.cells) {
    for (const [map, kinds] of byMap) cellRows.push({ family, cell: number.get(c), map, kinds: [...kinds].sort().join(' ') });
  }
  cellRows.sort((a, b) => a.cell - b.cell || a.map.localeCompare(b.map));
  const edgeRows = graph.edges.map((e) => ({ family, from: number.get(e.from), to: number.get(e.to), needs: e.needs }))
    .sort((a, b) => a.from - b.from || a.to - b.to || a.needs.localeCompare(b.needs));
  return { cellRows, edgeRows };
}

// Prints a map as a walk saw it (the extractors' WALK_SHOW): one character a square from `glyph(tile)`, the squares
// the walk stood on as . (on foot) and s (surfing), then the map's exits and warps.
function printWalkedMap(m, seen, glyph) {
  for (let y = 0; y < m.height; y++) {
    let line = '';
    for (let x = 0; x < m.width; x++) {
      line += seen.has(`${x},${y},1`) ? 's' : seen.has(`${x},${y},0`) ? '.' : glyph(m.tiles[y * m.width + x]);
    }
    console.log(line);
  }
  console.log(JSON.stringify(m.exits), JSON.stringify(m.warps.map((w) => [w.x, w.y, w.to[0]])));
}

module.exports = { condense, reach, reachedKinds, factRows, printWalkedMap, MOVES, DIRS };
