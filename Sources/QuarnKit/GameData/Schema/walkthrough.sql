-- Walkthrough content: chapters and steps of each game version with their completion signals, requirements
-- and rewards, and the Generation III map-to-location table. Every table is keyed by the game version's case
-- name ("emerald", "white2"). Ids are numbered by the generator in one fixed order; keys are stable.

CREATE TABLE walkthrough_chapter (
  id      INTEGER PRIMARY KEY,
  version TEXT NOT NULL,
  key     TEXT NOT NULL,
  ord     INTEGER NOT NULL,
  title   TEXT NOT NULL,
  kind    TEXT NOT NULL DEFAULT '',  -- "gym", "team", "optional", "postgame", "glitch"; anything else is story
  UNIQUE (version, key),
  UNIQUE (version, ord)
);

CREATE TABLE walkthrough_step (
  id                 INTEGER PRIMARY KEY,
  version            TEXT NOT NULL,
  chapter_id         INTEGER NOT NULL REFERENCES walkthrough_chapter (id),
  key                TEXT NOT NULL,
  ord                INTEGER NOT NULL,
  title              TEXT NOT NULL,
  body               TEXT NOT NULL DEFAULT '',
  location_id        INTEGER,                      -- NULL: the step has no place
  missable           INTEGER NOT NULL DEFAULT 0,
  point_of_no_return INTEGER NOT NULL DEFAULT 0,
  route_line         TEXT,
  glitch_tier        TEXT,                         -- present only on glitch steps
  glitch_applies     TEXT,
  glitch_patch       TEXT,
  glitch_sources     TEXT,
  UNIQUE (version, key),
  UNIQUE (chapter_id, ord)
);
CREATE INDEX walkthrough_step_by_chapter ON walkthrough_step (version, chapter_id, ord);

-- kind: "badge", "story_flag", "event_flag", "trainer_flag", "story_var", "game_stat", "key_item", "bag_item",
-- "species_caught", "dex_caught_count", "money", "hall_of_fame", "national_dex".
CREATE TABLE walkthrough_step_signal (
  version TEXT NOT NULL,
  step_id INTEGER NOT NULL REFERENCES walkthrough_step (id),
  ord     INTEGER NOT NULL,
  kind    TEXT NOT NULL,
  param   INTEGER NOT NULL DEFAULT 0,
  param2  INTEGER NOT NULL DEFAULT 0,
  UNIQUE (step_id, ord)
);
CREATE INDEX walkthrough_step_signal_by_step ON walkthrough_step_signal (version, step_id, ord);

-- kind: a requirement kind ("badge", "hm", "key_item", ...); rows of one or_group are alternatives.
CREATE TABLE walkthrough_step_requirement (
  version  TEXT NOT NULL,
  step_id  INTEGER NOT NULL REFERENCES walkthrough_step (id),
  or_group INTEGER NOT NULL DEFAULT 0,
  ord      INTEGER NOT NULL,
  kind     TEXT NOT NULL,
  param    INTEGER NOT NULL DEFAULT 0,
  UNIQUE (step_id, or_group, ord)
);
CREATE INDEX walkthrough_step_requirement_by_step ON walkthrough_step_requirement (version, step_id, or_group, ord);

-- kind: "item" (ref = item id), "species" (national number), "badge" (badge number), "tm" (TM number), or
-- another single lower-case word shown by its name.
CREATE TABLE walkthrough_step_reward (
  version TEXT NOT NULL,
  step_id INTEGER NOT NULL REFERENCES walkthrough_step (id),
  ord     INTEGER NOT NULL,
  kind    TEXT NOT NULL,
  ref     INTEGER NOT NULL DEFAULT 0,
  label   TEXT NOT NULL DEFAULT '',
  UNIQUE (step_id, ord)
);
CREATE INDEX walkthrough_step_reward_by_step ON walkthrough_step_reward (version, step_id, ord);

-- Generation III maps to the location (region-map section) they belong to; one row per map.
CREATE TABLE map_location (
  version     TEXT NOT NULL,
  map_group   INTEGER NOT NULL,
  map_num     INTEGER NOT NULL,
  location_id INTEGER,
  PRIMARY KEY (version, map_group, map_num)
) WITHOUT ROWID;
