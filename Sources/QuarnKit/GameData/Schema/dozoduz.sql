-- Schema of the encyclopedia tables of gamedata.sqlite.
--
-- The database generator and the tests execute every .sql file of this folder in file-name order; this
-- file declares only the tables the encyclopedia store reads that gamedata.sql does not already declare
-- (game_version, acquisition, species, game_species, species_stat_override, the Generation III learnset,
-- machine, tutor, egg-move and evolution tables, encounter, item, item_availability, pokemon_species,
-- gen1_species and the gen*_species_index tables live there). Nothing here refers to a table of another
-- file.
--
-- Same conventions as gamedata.sql: INTEGER for numbers, TEXT for texts, every column nullable unless it
-- is a lookup key; `version` holds a GameVersion raw value, `variant` a GameVariant raw value, `form_key`
-- a form key ("base" for the default form). The Generation I, II, IV and V tables key species by National
-- Pokédex number (`species_key`) and name types by MoveType raw value ("normal" ... "dark").

------------------------------------------------------------------------------------------------------------
-- Shared by every generation
------------------------------------------------------------------------------------------------------------

-- Named forms of a species (Unown letters, ...).
CREATE TABLE pokemon_form (
  species_key INTEGER NOT NULL,
  form_key    TEXT NOT NULL,
  name        TEXT
);
CREATE INDEX pokemon_form_by_species ON pokemon_form (species_key, form_key);

-- Conditions of one acquisition row (kind is a RequirementKind raw value). Requirements sharing an
-- or_group are alternatives; ord orders them within the group.
CREATE TABLE acquisition_requirement (
  acq_id     INTEGER NOT NULL,
  kind       TEXT,
  param_int  INTEGER,
  param2_int INTEGER,
  or_group   INTEGER,
  ord        INTEGER
);
CREATE INDEX acquisition_requirement_by_acq ON acquisition_requirement (acq_id, or_group, ord);

-- Conditions for reaching a place of a version.
CREATE TABLE location_access_requirement (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  kind        TEXT,
  param_int   INTEGER,
  param2_int  INTEGER,
  or_group    INTEGER,
  ord         INTEGER
);
CREATE INDEX location_access_requirement_by_location
  ON location_access_requirement (version, location_id, or_group, ord);

-- Conditions for meeting the wild Pokémon of one area or by one method, beyond those of the place: a NULL
-- location_id holds at every place of the version, a NULL area in every area, a NULL method for every method.
-- Requirements of one rule sharing an or_group are alternatives; a rule's groups and every matching rule must
-- all hold.
CREATE TABLE encounter_access_requirement (
  version     TEXT NOT NULL,
  location_id INTEGER,
  area        TEXT,
  method      TEXT,
  rule        INTEGER NOT NULL,
  kind        TEXT,
  param_int   INTEGER,
  param2_int  INTEGER,
  or_group    INTEGER,
  ord         INTEGER
);
CREATE INDEX encounter_access_requirement_by_location
  ON encounter_access_requirement (version, location_id);

-- The gates of each version as its gate tables state them, one row per place (or every place, NULL) with the
-- area and method they hold for and the script or map of the game they come from; their requirements are the
-- rows of the two tables above. An empty requirements text marks a place found open without a gate.
CREATE TABLE location_gate (
  version      TEXT NOT NULL,
  location_id  INTEGER,
  area         TEXT,
  method       TEXT,
  requirements TEXT NOT NULL,
  source       TEXT NOT NULL
);
CREATE INDEX location_gate_by_location ON location_gate (version, location_id);

-- The walk of the Generation II, III and IV maps (Tools/gamedata/lib/mapwalk.js) on each wild table (place,
-- area, method) and, Generations II and III, with area and method NULL, on each place: one row per smallest set
-- of field moves with which the walk from the start reaches the table's encounter tiles or a map of the place
-- ("+"-joined, '' for none); moves NULL where no set of moves reaches them. Read by the tests that judge what the
-- engines offer a save.
CREATE TABLE walk_verdict (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  area        TEXT,
  method      TEXT,
  moves       TEXT
);

-- Items found in the world (Generation III finds by item; every version's finds by place).
CREATE TABLE item_find (
  version       TEXT NOT NULL,
  item_id       INTEGER,
  location_id   INTEGER,
  method        TEXT,
  location_name TEXT,
  quantity      INTEGER,
  note          TEXT,
  ord           INTEGER
);
CREATE INDEX item_find_by_item ON item_find (version, item_id, ord);
CREATE INDEX item_find_by_location ON item_find (version, location_id, ord);

-- The region map image of a version (the first row counts).
CREATE TABLE region_map (
  version   TEXT NOT NULL,
  image_ref TEXT,
  width     INTEGER,
  height    INTEGER
);
CREATE INDEX region_map_by_version ON region_map (version);

-- Every region map picture of a version with the grid places are pinned on.
CREATE TABLE region_map_image (
  version   TEXT NOT NULL,
  map_kind  TEXT NOT NULL,
  image_ref TEXT,
  width_px  INTEGER,
  height_px INTEGER,
  grid_cols INTEGER,
  grid_rows INTEGER
);
CREATE INDEX region_map_image_by_version ON region_map_image (version, map_kind);

-- Gym leaders, Elite Four and champion battles; rematch 0 is the first battle.
CREATE TABLE gym_roster (
  version     TEXT NOT NULL,
  ord         INTEGER NOT NULL,
  rematch     INTEGER NOT NULL,
  leader_name TEXT,
  location_id INTEGER,
  bracket     TEXT       -- NULL reads as "gym"
);
CREATE INDEX gym_roster_by_version ON gym_roster (version, ord, rematch);

-- A roster's party; moves are base-10 move IDs separated by ",".
CREATE TABLE gym_member (
  version     TEXT NOT NULL,
  ord         INTEGER NOT NULL,
  rematch     INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  moves       TEXT,
  member_ord  INTEGER
);
CREATE INDEX gym_member_by_roster ON gym_member (version, ord, rematch, member_ord);

-- Rematch stages of a trainer: the trainer ID fought at each stage.
CREATE TABLE trainer_rematch (
  version    TEXT NOT NULL,
  base_id    INTEGER NOT NULL,
  stage      INTEGER,
  rematch_id INTEGER
);
CREATE INDEX trainer_rematch_by_base ON trainer_rematch (version, base_id, stage);

-- Move tutors of a version; repeatable is a flag (non-zero = can teach again).
CREATE TABLE tutor_info (
  version       TEXT NOT NULL,
  move_id       INTEGER NOT NULL,
  location_name TEXT,
  location_id   INTEGER,
  cost          TEXT,
  repeatable    INTEGER,
  note          TEXT
);
CREATE INDEX tutor_info_by_version ON tutor_info (version, move_id);

-- The move reminder of a version (the first row counts).
CREATE TABLE move_reminder (
  version       TEXT NOT NULL,
  location_name TEXT,
  location_id   INTEGER,
  cost          TEXT,
  note          TEXT
);
CREATE INDEX move_reminder_by_version ON move_reminder (version);

-- Story flags of a version, by the save's flag number.
CREATE TABLE story_flag (
  version TEXT NOT NULL,
  flag_id INTEGER NOT NULL,
  name    TEXT,
  note    TEXT
);
CREATE INDEX story_flag_by_version ON story_flag (version, flag_id);

------------------------------------------------------------------------------------------------------------
-- Generation III (no prefix)
------------------------------------------------------------------------------------------------------------

-- Pokédex text per version, species key and form.
CREATE TABLE species_flavor (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  form_key    TEXT NOT NULL,
  text        TEXT,
  height_dm   INTEGER,
  weight_hg   INTEGER,
  category    TEXT
);
CREATE INDEX species_flavor_by_key ON species_flavor (version, species_key, form_key);

-- Places of a version with their region-map position.
CREATE TABLE location (
  version       TEXT NOT NULL,
  location_id   INTEGER NOT NULL,
  name          TEXT,
  parent_region TEXT,
  map_x         INTEGER,
  map_y         INTEGER,
  map_section   TEXT,
  map_kind      TEXT
);
CREATE INDEX location_by_version ON location (version, location_id);

-- Opposing trainers; double is a flag (non-zero = double battle).
CREATE TABLE trainer (
  version     TEXT NOT NULL,
  id          INTEGER NOT NULL,
  class       TEXT,
  name        TEXT,
  location_id INTEGER,
  double      INTEGER
);
CREATE INDEX trainer_by_version ON trainer (version, id);
CREATE INDEX trainer_by_location ON trainer (version, location_id);

-- A trainer's party; moves are base-10 move IDs separated by ",".
CREATE TABLE trainer_member (
  version     TEXT NOT NULL,
  trainer_id  INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  moves       TEXT,
  ord         INTEGER
);
CREATE INDEX trainer_member_by_trainer ON trainer_member (version, trainer_id, ord);

-- What each shop of a version sells.
CREATE TABLE mart_stock (
  version      TEXT NOT NULL,
  item_id      INTEGER NOT NULL,
  mart_key     TEXT,
  display_name TEXT,
  location_id  INTEGER
);
CREATE INDEX mart_stock_by_item ON mart_stock (version, item_id);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V: species
------------------------------------------------------------------------------------------------------------

-- Generation II species; egg groups are names ("MONSTER", "WATER_1", ...), held items item constants
-- ("NO_ITEM" = none).
CREATE TABLE gen2_species (
  species_key      INTEGER PRIMARY KEY,
  hp               INTEGER,
  atk              INTEGER,
  def              INTEGER,
  spd              INTEGER,
  sp_atk           INTEGER,
  sp_def           INTEGER,
  type1            TEXT,
  type2            TEXT,
  catch_rate       INTEGER,
  base_exp         INTEGER,
  growth_rate      INTEGER,
  gender_ratio     INTEGER,
  egg_cycles       INTEGER,
  egg_group1       TEXT,
  egg_group2       TEXT,
  regional_dex_num INTEGER,   -- Johto Pokédex number
  item1            TEXT,
  item2            TEXT
);

-- Generation IV species; abilities are ability constants ("" = none).
CREATE TABLE gen4_species (
  species_key     INTEGER PRIMARY KEY,
  hp              INTEGER,
  atk             INTEGER,
  def             INTEGER,
  spd             INTEGER,
  sp_atk          INTEGER,
  sp_def          INTEGER,
  type1           TEXT,
  type2           TEXT,
  catch_rate      INTEGER,
  base_exp        INTEGER,
  growth_rate     INTEGER,
  gender_ratio    INTEGER,
  egg_cycles      INTEGER,
  egg_group1      TEXT,
  egg_group2      TEXT,
  base_friendship INTEGER,
  ev_hp           INTEGER,
  ev_atk          INTEGER,
  ev_def          INTEGER,
  ev_spd          INTEGER,
  ev_sp_atk       INTEGER,
  ev_sp_def       INTEGER,
  item1           TEXT,
  item2           TEXT,
  ability1        TEXT,
  ability2        TEXT
);

-- Generation V species; held items are per version (gen5_species_held_item).
CREATE TABLE gen5_species (
  species_key     INTEGER PRIMARY KEY,
  hp              INTEGER,
  atk             INTEGER,
  def             INTEGER,
  spd             INTEGER,
  sp_atk          INTEGER,
  sp_def          INTEGER,
  type1           TEXT,
  type2           TEXT,
  catch_rate      INTEGER,
  base_exp        INTEGER,
  growth_rate     INTEGER,
  gender_ratio    INTEGER,
  egg_cycles      INTEGER,
  egg_group1      TEXT,
  egg_group2      TEXT,
  base_friendship INTEGER,
  ev_hp           INTEGER,
  ev_atk          INTEGER,
  ev_def          INTEGER,
  ev_spd          INTEGER,
  ev_sp_atk       INTEGER,
  ev_sp_def       INTEGER,
  ability1        TEXT,
  ability2        TEXT,
  ability_hidden  TEXT
);

-- Number of each species in each regional Pokédex (game_version.dex_kind names a version's).
CREATE TABLE gen4_regional_dex (
  species_key  INTEGER NOT NULL,
  dex_kind     TEXT NOT NULL,
  regional_num INTEGER
);
CREATE INDEX gen4_regional_dex_by_kind ON gen4_regional_dex (dex_kind, species_key);

CREATE TABLE gen5_regional_dex (
  species_key  INTEGER NOT NULL,
  dex_kind     TEXT NOT NULL,
  regional_num INTEGER
);
CREATE INDEX gen5_regional_dex_by_kind ON gen5_regional_dex (dex_kind, species_key);

-- Pokédex text per version.
CREATE TABLE gen1_flavor (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  text        TEXT,
  category    TEXT,
  height_dm   INTEGER,
  weight_hg   INTEGER
);
CREATE INDEX gen1_flavor_by_key ON gen1_flavor (species_key, version);

CREATE TABLE gen2_flavor (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  text        TEXT,
  category    TEXT,
  height_dm   INTEGER,
  weight_hg   INTEGER
);
CREATE INDEX gen2_flavor_by_key ON gen2_flavor (species_key, version);

CREATE TABLE gen4_flavor (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  text        TEXT,
  category    TEXT,
  height_dm   INTEGER,
  weight_hg   INTEGER
);
CREATE INDEX gen4_flavor_by_key ON gen4_flavor (species_key, version);

CREATE TABLE gen5_flavor (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  text        TEXT,
  category    TEXT,
  height_dm   INTEGER,
  weight_hg   INTEGER
);
CREATE INDEX gen5_flavor_by_key ON gen5_flavor (species_key, version);

-- Ability constant -> ability ID.
CREATE TABLE gen4_ability (
  ability_constant TEXT PRIMARY KEY,
  ability_id       INTEGER
);

CREATE TABLE gen5_ability (
  ability_constant TEXT PRIMARY KEY,
  ability_id       INTEGER
);

-- Generation IV held items that differ in one version (NULL = the species' own constant).
CREATE TABLE gen4_species_held_override (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  item1       TEXT,
  item2       TEXT
);
CREATE INDEX gen4_species_held_override_by_key ON gen4_species_held_override (species_key, version);

-- Generation V wild held items per version (item constants, "NO_ITEM" = none).
CREATE TABLE gen5_species_held_item (
  version         TEXT NOT NULL,
  species_key     INTEGER NOT NULL,
  guaranteed_item TEXT,
  common_item     TEXT,
  rare_item       TEXT,
  very_rare_item  TEXT
);
CREATE INDEX gen5_species_held_item_by_key ON gen5_species_held_item (species_key, version);

-- Generation V values that differ in one version (NULL = the gen5_species value).
CREATE TABLE gen5_species_version_override (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  base_exp    INTEGER,
  ev_hp       INTEGER,
  ev_atk      INTEGER,
  ev_def      INTEGER,
  ev_spd      INTEGER,
  ev_sp_atk   INTEGER,
  ev_sp_def   INTEGER
);
CREATE INDEX gen5_species_version_override_by_key ON gen5_species_version_override (species_key, version);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V: learnsets
------------------------------------------------------------------------------------------------------------

CREATE TABLE gen1_level_up_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  level       INTEGER,
  move_id     INTEGER,
  ord         INTEGER
);
CREATE INDEX gen1_level_up_move_by_species ON gen1_level_up_move (version, species_key, ord);
CREATE INDEX gen1_level_up_move_by_move ON gen1_level_up_move (version, move_id);

CREATE TABLE gen2_level_up_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  level       INTEGER,
  move_id     INTEGER,
  ord         INTEGER
);
CREATE INDEX gen2_level_up_move_by_species ON gen2_level_up_move (version, species_key, ord);
CREATE INDEX gen2_level_up_move_by_move ON gen2_level_up_move (version, move_id);

CREATE TABLE gen4_level_up_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  level       INTEGER,
  move_id     INTEGER,
  ord         INTEGER
);
CREATE INDEX gen4_level_up_move_by_species ON gen4_level_up_move (version, species_key, ord);
CREATE INDEX gen4_level_up_move_by_move ON gen4_level_up_move (version, move_id);

CREATE TABLE gen5_level_up_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  level       INTEGER,
  move_id     INTEGER,
  ord         INTEGER
);
CREATE INDEX gen5_level_up_move_by_species ON gen5_level_up_move (version, species_key, ord);
CREATE INDEX gen5_level_up_move_by_move ON gen5_level_up_move (version, move_id);

-- Machines of a generation: kind "tm" or "hm"; bit_index orders them.
CREATE TABLE gen1_machine (
  move_id   INTEGER,
  number    INTEGER,
  kind      TEXT,
  bit_index INTEGER
);

CREATE TABLE gen2_machine (
  move_id   INTEGER,
  number    INTEGER,
  kind      TEXT,
  bit_index INTEGER
);

-- versions: the versions that have the machine, separated by "," (HM05 is Defog in Diamond, Pearl and
-- Platinum, Whirlpool in HeartGold and SoulSilver); NULL when every version of the generation has it.
CREATE TABLE gen4_machine (
  move_id   INTEGER,
  number    INTEGER,
  kind      TEXT,
  bit_index INTEGER,
  versions  TEXT
);

CREATE TABLE gen5_machine (
  move_id   INTEGER,
  number    INTEGER,
  kind      TEXT,
  bit_index INTEGER
);

-- One row per machine move a species can learn in a version.
CREATE TABLE gen1_machine_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen1_machine_compat_by_species ON gen1_machine_compat (version, species_key);
CREATE INDEX gen1_machine_compat_by_move ON gen1_machine_compat (version, move_id);

CREATE TABLE gen2_machine_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen2_machine_compat_by_species ON gen2_machine_compat (version, species_key);
CREATE INDEX gen2_machine_compat_by_move ON gen2_machine_compat (version, move_id);

CREATE TABLE gen4_machine_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen4_machine_compat_by_species ON gen4_machine_compat (version, species_key);
CREATE INDEX gen4_machine_compat_by_move ON gen4_machine_compat (version, move_id);

CREATE TABLE gen5_machine_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen5_machine_compat_by_species ON gen5_machine_compat (version, species_key);
CREATE INDEX gen5_machine_compat_by_move ON gen5_machine_compat (version, move_id);

-- Where a Generation V machine is found (kind "tm" or "hm").
CREATE TABLE gen5_machine_location (
  version  TEXT NOT NULL,
  kind     TEXT NOT NULL,
  number   INTEGER NOT NULL,
  location TEXT,
  note     TEXT
);
CREATE INDEX gen5_machine_location_by_machine ON gen5_machine_location (version, kind, number);

CREATE TABLE gen2_tutor_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen2_tutor_compat_by_species ON gen2_tutor_compat (version, species_key);

CREATE TABLE gen4_tutor_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen4_tutor_compat_by_species ON gen4_tutor_compat (version, species_key);

CREATE TABLE gen5_tutor_compat (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL
);
CREATE INDEX gen5_tutor_compat_by_species ON gen5_tutor_compat (version, species_key);

-- Egg moves; the Generation II table is the same for every version.
CREATE TABLE gen2_egg_move (
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL,
  ord         INTEGER
);
CREATE INDEX gen2_egg_move_by_species ON gen2_egg_move (species_key, ord);

CREATE TABLE gen4_egg_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL,
  ord         INTEGER
);
CREATE INDEX gen4_egg_move_by_species ON gen4_egg_move (version, species_key, ord);

CREATE TABLE gen5_egg_move (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  move_id     INTEGER NOT NULL,
  ord         INTEGER
);
CREATE INDEX gen5_egg_move_by_species ON gen5_egg_move (version, species_key, ord);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V: encounters, places and evolution
------------------------------------------------------------------------------------------------------------

-- Generation I slot_chance is the slot's share out of 256; the others' a whole percent. 0 = special. area, the
-- last column of each table, names the floor, room or zone as in the encounter table.
CREATE TABLE gen1_encounter (
  version     TEXT NOT NULL,
  species_key INTEGER,
  location_id INTEGER,
  method      TEXT,
  level_min   INTEGER,
  level_max   INTEGER,
  slot_chance INTEGER,
  area        TEXT
);
CREATE INDEX gen1_encounter_by_species ON gen1_encounter (version, species_key);
CREATE INDEX gen1_encounter_by_location ON gen1_encounter (version, location_id);

CREATE TABLE gen2_encounter (
  version     TEXT NOT NULL,
  species_key INTEGER,
  form_key    TEXT,
  location_id INTEGER,
  method      TEXT,
  level_min   INTEGER,
  level_max   INTEGER,
  slot        INTEGER,
  slot_chance INTEGER,
  time_of_day TEXT,
  area        TEXT
);
CREATE INDEX gen2_encounter_by_species ON gen2_encounter (version, species_key, form_key);
CREATE INDEX gen2_encounter_by_location ON gen2_encounter (version, location_id);

CREATE TABLE gen4_encounter (
  version     TEXT NOT NULL,
  species_key INTEGER,
  form_key    TEXT,
  location_id INTEGER,
  method      TEXT,
  level_min   INTEGER,
  level_max   INTEGER,
  slot        INTEGER,
  slot_chance INTEGER,
  time_of_day TEXT,
  area        TEXT
);
CREATE INDEX gen4_encounter_by_species ON gen4_encounter (version, species_key, form_key);
CREATE INDEX gen4_encounter_by_location ON gen4_encounter (version, location_id);

CREATE TABLE gen5_encounter (
  version     TEXT NOT NULL,
  species_key INTEGER,
  form_key    TEXT,
  location_id INTEGER,
  method      TEXT,
  level_min   INTEGER,
  level_max   INTEGER,
  slot        INTEGER,
  slot_chance INTEGER,
  time_of_day TEXT,
  season      TEXT,
  area        TEXT
);
CREATE INDEX gen5_encounter_by_species ON gen5_encounter (version, species_key, form_key);
CREATE INDEX gen5_encounter_by_location ON gen5_encounter (version, location_id);

-- Places; name is also the key the trainer tables' location column matches.
CREATE TABLE gen1_location (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  name        TEXT,
  map_x       INTEGER,
  map_y       INTEGER
);
CREATE INDEX gen1_location_by_version ON gen1_location (version, location_id);

CREATE TABLE gen2_location (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  name        TEXT,
  map_x       INTEGER,
  map_y       INTEGER,
  map_kind    TEXT
);
CREATE INDEX gen2_location_by_version ON gen2_location (version, location_id);

CREATE TABLE gen4_location (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  name        TEXT,
  map_x       INTEGER,
  map_y       INTEGER,
  map_kind    TEXT
);
CREATE INDEX gen4_location_by_version ON gen4_location (version, location_id);

CREATE TABLE gen5_location (
  version     TEXT NOT NULL,
  location_id INTEGER NOT NULL,
  name        TEXT,
  map_x       INTEGER,
  map_y       INTEGER,
  map_kind    TEXT
);
CREATE INDEX gen5_location_by_version ON gen5_location (version, location_id);

-- Evolutions: method "level", "item", "trade" (and from Generation II "happiness", "stats"); item is the
-- evolution item's key, condition an extra condition ("day", "nite", "beauty", ...).
CREATE TABLE gen1_evolution (
  species_key        INTEGER NOT NULL,
  target_species_key INTEGER,
  method             TEXT,
  param              INTEGER,
  item               TEXT,
  ord                INTEGER
);
CREATE INDEX gen1_evolution_by_species ON gen1_evolution (species_key, ord);
CREATE INDEX gen1_evolution_by_target ON gen1_evolution (target_species_key);

CREATE TABLE gen2_evolution (
  species_key        INTEGER NOT NULL,
  target_species_key INTEGER,
  method             TEXT,
  param              INTEGER,
  item               TEXT,
  condition          TEXT,
  ord                INTEGER
);
CREATE INDEX gen2_evolution_by_species ON gen2_evolution (species_key, ord);
CREATE INDEX gen2_evolution_by_target ON gen2_evolution (target_species_key);

CREATE TABLE gen4_evolution (
  species_key        INTEGER NOT NULL,
  target_species_key INTEGER,
  method             TEXT,
  param              INTEGER,
  item               TEXT,
  condition          TEXT,
  ord                INTEGER
);
CREATE INDEX gen4_evolution_by_species ON gen4_evolution (species_key, ord);
CREATE INDEX gen4_evolution_by_target ON gen4_evolution (target_species_key);

CREATE TABLE gen5_evolution (
  species_key        INTEGER NOT NULL,
  target_species_key INTEGER,
  method             TEXT,
  param              INTEGER,
  item               TEXT,
  condition          TEXT,
  ord                INTEGER
);
CREATE INDEX gen5_evolution_by_species ON gen5_evolution (species_key, ord);
CREATE INDEX gen5_evolution_by_target ON gen5_evolution (target_species_key);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V: trainers
------------------------------------------------------------------------------------------------------------

-- class: Generations I and II as shown; IV and V a class key of words joined by "_". name: the trainer's own
-- name where the game gives one (Generation I's leaders and rival are named by their class alone).
CREATE TABLE gen1_trainer (
  version     TEXT NOT NULL,
  id          INTEGER NOT NULL,
  class       TEXT,
  location    TEXT,
  party_index INTEGER
);
CREATE INDEX gen1_trainer_by_version ON gen1_trainer (version, id);
CREATE INDEX gen1_trainer_by_location ON gen1_trainer (version, location);

CREATE TABLE gen2_trainer (
  version     TEXT NOT NULL,
  id          INTEGER NOT NULL,
  class       TEXT,
  location    TEXT,
  party_index INTEGER,
  name        TEXT
);
CREATE INDEX gen2_trainer_by_version ON gen2_trainer (version, id);
CREATE INDEX gen2_trainer_by_location ON gen2_trainer (version, location);

CREATE TABLE gen4_trainer (
  version     TEXT NOT NULL,
  id          INTEGER NOT NULL,
  class       TEXT,
  location    TEXT,
  party_index INTEGER,
  name        TEXT
);
CREATE INDEX gen4_trainer_by_version ON gen4_trainer (version, id);
CREATE INDEX gen4_trainer_by_location ON gen4_trainer (version, location);

CREATE TABLE gen5_trainer (
  version     TEXT NOT NULL,
  id          INTEGER NOT NULL,
  class       TEXT,
  location    TEXT,
  party_index INTEGER,
  name        TEXT
);
CREATE INDEX gen5_trainer_by_version ON gen5_trainer (version, id);
CREATE INDEX gen5_trainer_by_location ON gen5_trainer (version, location);

-- Generation I parties carry no moves; the others up to four move IDs (NULL or 0 = empty slot).
CREATE TABLE gen1_trainer_member (
  version     TEXT NOT NULL,
  trainer_id  INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  slot        INTEGER
);
CREATE INDEX gen1_trainer_member_by_trainer ON gen1_trainer_member (version, trainer_id, slot);

CREATE TABLE gen2_trainer_member (
  version     TEXT NOT NULL,
  trainer_id  INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  slot        INTEGER
);
CREATE INDEX gen2_trainer_member_by_trainer ON gen2_trainer_member (version, trainer_id, slot);

CREATE TABLE gen4_trainer_member (
  version     TEXT NOT NULL,
  trainer_id  INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  slot        INTEGER
);
CREATE INDEX gen4_trainer_member_by_trainer ON gen4_trainer_member (version, trainer_id, slot);

CREATE TABLE gen5_trainer_member (
  version     TEXT NOT NULL,
  trainer_id  INTEGER NOT NULL,
  species_key INTEGER,
  level       INTEGER,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  slot        INTEGER
);
CREATE INDEX gen5_trainer_member_by_trainer ON gen5_trainer_member (version, trainer_id, slot);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V: items
------------------------------------------------------------------------------------------------------------

-- category: "ball", "tm", "hm", "key", "badge" (badges are never listed), from Generation IV also
-- "medicine", "berry", "mail", "battle". item_constant is what the species tables' held items name;
-- an empty description means none.
CREATE TABLE gen1_item (
  item_id   INTEGER PRIMARY KEY,
  name      TEXT,
  buy_price INTEGER,
  category  TEXT
);

CREATE TABLE gen2_item (
  item_id       INTEGER PRIMARY KEY,
  name          TEXT,
  buy_price     INTEGER,
  category      TEXT,
  item_constant TEXT,
  description   TEXT
);
CREATE INDEX gen2_item_by_constant ON gen2_item (item_constant);

CREATE TABLE gen4_item (
  item_id       INTEGER PRIMARY KEY,
  name          TEXT,
  buy_price     INTEGER,
  category      TEXT,
  item_constant TEXT,
  description   TEXT
);
CREATE INDEX gen4_item_by_constant ON gen4_item (item_constant);

CREATE TABLE gen5_item (
  item_id       INTEGER PRIMARY KEY,
  name          TEXT,
  buy_price     INTEGER,
  category      TEXT,
  item_constant TEXT,
  description   TEXT
);
CREATE INDEX gen5_item_by_constant ON gen5_item (item_constant);

-- Items of the Generation V numbering a version never files (Generation IV's key items the numbering keeps).
CREATE TABLE gen5_item_exclusion (
  version TEXT NOT NULL,
  item_id INTEGER NOT NULL
);
CREATE INDEX gen5_item_exclusion_by_version ON gen5_item_exclusion (version, item_id);

-- A Generation IV version's own item description (replaces gen4_item.description).
CREATE TABLE gen4_item_desc_override (
  version     TEXT NOT NULL,
  item_id     INTEGER NOT NULL,
  description TEXT
);
CREATE INDEX gen4_item_desc_override_by_item ON gen4_item_desc_override (version, item_id);

-- What each shop of a version sells; ord orders a shop's stock.
CREATE TABLE gen1_mart_stock (
  version      TEXT NOT NULL,
  item_id      INTEGER NOT NULL,
  mart_key     TEXT,
  display_name TEXT,
  ord          INTEGER
);
CREATE INDEX gen1_mart_stock_by_item ON gen1_mart_stock (version, item_id);

CREATE TABLE gen2_mart_stock (
  version      TEXT NOT NULL,
  item_id      INTEGER NOT NULL,
  mart_key     TEXT,
  display_name TEXT,
  ord          INTEGER
);
CREATE INDEX gen2_mart_stock_by_item ON gen2_mart_stock (version, item_id);

CREATE TABLE gen4_mart_stock (
  version      TEXT NOT NULL,
  item_id      INTEGER NOT NULL,
  mart_key     TEXT,
  display_name TEXT,
  ord          INTEGER
);
CREATE INDEX gen4_mart_stock_by_item ON gen4_mart_stock (version, item_id);

CREATE TABLE gen5_mart_stock (
  version      TEXT NOT NULL,
  item_id      INTEGER NOT NULL,
  mart_key     TEXT,
  display_name TEXT,
  ord          INTEGER
);
CREATE INDEX gen5_mart_stock_by_item ON gen5_mart_stock (version, item_id);

-- Items lying in the world; hidden is a flag (non-zero = hidden spot).
CREATE TABLE gen1_item_find (
  version  TEXT NOT NULL,
  item_id  INTEGER NOT NULL,
  location TEXT,
  hidden   INTEGER
);
CREATE INDEX gen1_item_find_by_item ON gen1_item_find (version, item_id);

CREATE TABLE gen2_item_find (
  version  TEXT NOT NULL,
  item_id  INTEGER NOT NULL,
  location TEXT,
  hidden   INTEGER
);
CREATE INDEX gen2_item_find_by_item ON gen2_item_find (version, item_id);

CREATE TABLE gen4_item_find (
  version  TEXT NOT NULL,
  item_id  INTEGER NOT NULL,
  location TEXT,
  hidden   INTEGER
);
CREATE INDEX gen4_item_find_by_item ON gen4_item_find (version, item_id);

CREATE TABLE gen5_item_find (
  version  TEXT NOT NULL,
  item_id  INTEGER NOT NULL,
  location TEXT,
  hidden   INTEGER
);
CREATE INDEX gen5_item_find_by_item ON gen5_item_find (version, item_id);
