-- Schema of gamedata.sqlite, the read-only game-data database shipped with the library.
--
-- This file is the single source of truth for the tables and columns the library's stores read. The
-- database generator executes it with the sqlite3 CLI before loading rows and sets
-- PRAGMA user_version = 28 afterwards; the tests build their temporary databases from it.
--
-- Column types are declared so values land in the storage class the row reader expects: INTEGER for
-- numbers (a REAL would be truncated), TEXT for texts. Columns are nullable unless they are a primary
-- key: the readers give their documented defaults for NULL.
--
-- Conventions: `version` holds a GameVersion raw value ("ruby" ... "white2"), `variant` a GameVariant raw
-- value ("rubySapphire", "emerald", "fireRedLeafGreen"). Generation III tables name types by the games'
-- own type numbers (0-17, 9 = mystery); the other generations' tables name them by MoveType raw value.

------------------------------------------------------------------------------------------------------------
-- Shared by every generation
------------------------------------------------------------------------------------------------------------

-- The versions the database holds, with their Generation III family and regional Pokédex kind.
CREATE TABLE game_version (
  version  TEXT NOT NULL,
  variant  TEXT,
  dex_kind TEXT
);
CREATE INDEX game_version_by_version ON game_version (version);
CREATE INDEX game_version_by_variant ON game_version (variant);

-- Per-generation battle and game mechanics; the has_* columns are flags (non-zero = true).
CREATE TABLE mechanics_profile (
  generation        INTEGER PRIMARY KEY,
  stat_model        TEXT,     -- "combined_special" or "split_special"
  damage_class_rule TEXT,     -- e.g. "by_type"; NULL reads as "by_type"
  type_chart_id     TEXT,     -- key into type_chart; "gen3" names the built-in Generation III chart
  has_abilities     INTEGER,
  has_natures       INTEGER,
  has_held_items    INTEGER,
  has_breeding      INTEGER,
  has_genders       INTEGER,
  has_shiny         INTEGER,
  has_friendship    INTEGER,
  tm_reusable       INTEGER,
  has_time_of_day   INTEGER,
  has_seasons       INTEGER
);

-- Type chart cells; multiplier in hundredths (200 = double damage, 50 = half, 0 = immune).
CREATE TABLE type_chart (
  chart_id       TEXT NOT NULL,
  attacking_type TEXT NOT NULL,
  defending_type TEXT NOT NULL,
  multiplier     INTEGER
);
CREATE INDEX type_chart_by_chart ON type_chart (chart_id);

-- Ways of obtaining a species in one version (method is an AcquisitionMethod raw value).
CREATE TABLE acquisition (
  acq_id             INTEGER PRIMARY KEY,
  version            TEXT NOT NULL,
  species_key        INTEGER,
  form_key           TEXT,
  method             TEXT,
  source_location_id INTEGER,
  source_species_key INTEGER,
  source_form_key    TEXT,
  source_version     TEXT,
  exclusion_group    TEXT,
  level_min          INTEGER,
  level_max          INTEGER,
  note               TEXT
);
CREATE INDEX acquisition_by_version ON acquisition (version, species_key, form_key);

------------------------------------------------------------------------------------------------------------
-- Generation III
------------------------------------------------------------------------------------------------------------

-- One row per species, keyed by the Generation III internal index.
CREATE TABLE species (
  internal_id      INTEGER PRIMARY KEY,
  national_dex     INTEGER,
  name             TEXT,
  hp               INTEGER,
  attack           INTEGER,
  defense          INTEGER,
  speed            INTEGER,
  sp_attack        INTEGER,
  sp_defense       INTEGER,
  ev_hp            INTEGER,
  ev_atk           INTEGER,
  ev_def           INTEGER,
  ev_spe           INTEGER,
  ev_spa           INTEGER,
  ev_spd           INTEGER,
  type1            INTEGER,   -- Generation III type number
  type2            INTEGER,   -- equal to type1 for a single-typed species
  ability1         INTEGER,
  ability2         INTEGER,   -- 0 = none
  egg_group1       INTEGER,
  egg_group2       INTEGER,   -- equal to egg_group1 for a single group; 15 = Undiscovered
  gender_ratio     INTEGER,   -- 0 male only, 254 female only, 255 genderless, else the female threshold
  growth_rate      INTEGER,   -- 0-5, indexes the experience curves
  catch_rate       INTEGER,
  base_exp         INTEGER,
  egg_cycles       INTEGER,
  base_friendship  INTEGER,
  body_color       INTEGER,
  held_common_item INTEGER,
  held_rare_item   INTEGER
);
CREATE INDEX species_by_national_dex ON species (national_dex);

-- Which species key and form a version's internal ID stands for ("base" is the default form).
CREATE TABLE game_species (
  version          TEXT NOT NULL,
  species_key      INTEGER NOT NULL,
  form_key         TEXT NOT NULL,
  internal_id      INTEGER NOT NULL,
  regional_dex_num INTEGER
);
CREATE INDEX game_species_by_key ON game_species (version, species_key, form_key);
CREATE INDEX game_species_by_internal_id ON game_species (version, internal_id);

-- Base stats that differ in a given version (NULL = no change for that stat).
CREATE TABLE species_stat_override (
  version     TEXT NOT NULL,
  species_key INTEGER NOT NULL,
  form_key    TEXT NOT NULL,
  hp          INTEGER,
  atk         INTEGER,
  def         INTEGER,
  spe         INTEGER,
  spa         INTEGER,
  spd         INTEGER
);
CREATE INDEX species_stat_override_by_key ON species_stat_override (version, species_key, form_key);

-- Generation III moves; id 0 is the empty move.
CREATE TABLE move (
  id               INTEGER PRIMARY KEY,
  name             TEXT,
  type             INTEGER,   -- Generation III type number
  power            INTEGER,
  pp               INTEGER,
  accuracy         INTEGER,
  description      TEXT,      -- effect text shown to the user
  effect           INTEGER,   -- battle-effect number
  priority         INTEGER,
  secondary_chance INTEGER,
  target           INTEGER,   -- target code
  flags            INTEGER    -- move flag bits
);
CREATE INDEX move_by_name ON move (name);

-- Generation III contest data.
CREATE TABLE contest_move (
  move_id  INTEGER PRIMARY KEY,
  category INTEGER,           -- 0 Cool, 1 Beauty, 2 Cute, 3 Smart, 4 Tough
  appeal   INTEGER,
  jam      INTEGER
);

-- Generation IV contest data.
CREATE TABLE gen4_contest_move (
  move_id  INTEGER PRIMARY KEY,
  category TEXT,              -- "cool", "beauty", "cute", "smart", "tough"
  appeal   INTEGER
);

CREATE TABLE berry (
  item_id    INTEGER PRIMARY KEY,
  firmness   INTEGER,
  size       INTEGER,
  min_yield  INTEGER,
  max_yield  INTEGER,
  spicy      INTEGER,
  dry        INTEGER,
  sweet      INTEGER,
  bitter     INTEGER,
  sour       INTEGER,
  smoothness INTEGER
);

-- Positive = liked flavour, negative = disliked.
CREATE TABLE nature_flavor (
  nature_id INTEGER PRIMARY KEY,
  spicy     INTEGER,
  dry       INTEGER,
  sweet     INTEGER,
  bitter    INTEGER,
  sour      INTEGER
);

CREATE TABLE ability (
  id          INTEGER PRIMARY KEY,
  name        TEXT,
  description TEXT
);

-- Items; a name beginning with "?" is a placeholder and counts as no name.
CREATE TABLE item (
  id          INTEGER PRIMARY KEY,
  name        TEXT,
  description TEXT,
  price       INTEGER,
  pocket      TEXT
);

CREATE TABLE item_availability (
  variant TEXT NOT NULL,
  item_id INTEGER NOT NULL
);
CREATE INDEX item_availability_by_variant ON item_availability (variant, item_id);

-- Level-up learnsets per family and per exact version; ord is the position in the list.
CREATE TABLE level_up_move (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL,
  level      INTEGER,
  move_id    INTEGER,
  ord        INTEGER
);
CREATE INDEX level_up_move_by_species ON level_up_move (variant, species_id, ord);

CREATE TABLE version_level_up_move (
  version    TEXT NOT NULL,
  species_id INTEGER NOT NULL,
  level      INTEGER,
  move_id    INTEGER,
  ord        INTEGER
);
CREATE INDEX version_level_up_move_by_species ON version_level_up_move (version, species_id, ord);

-- Machine compatibility: one row per machine bit a species can use; machine_move maps bits to moves.
CREATE TABLE machine_compat (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL,
  bit_index  INTEGER NOT NULL
);
CREATE INDEX machine_compat_by_species ON machine_compat (variant, species_id);

CREATE TABLE machine_move (
  variant   TEXT NOT NULL,
  bit_index INTEGER NOT NULL,
  move_id   INTEGER
);
CREATE INDEX machine_move_by_bit ON machine_move (variant, bit_index);

-- Tutor compatibility and the moves each family's tutors teach.
CREATE TABLE tutor_compat (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL,
  move_id    INTEGER NOT NULL
);
CREATE INDEX tutor_compat_by_species ON tutor_compat (variant, species_id);

CREATE TABLE tutor_move (
  variant TEXT NOT NULL,
  move_id INTEGER NOT NULL
);
CREATE INDEX tutor_move_by_variant ON tutor_move (variant, move_id);

-- Moves granted by special means (move tutors of one version, special breeding, ...).
CREATE TABLE special_move_compat (
  version    TEXT NOT NULL,
  species_id INTEGER NOT NULL,
  method     TEXT,
  move_id    INTEGER NOT NULL
);
CREATE INDEX special_move_compat_by_species ON special_move_compat (version, species_id);

CREATE TABLE egg_move (
  species_id INTEGER NOT NULL,
  move_id    INTEGER NOT NULL,
  ord        INTEGER
);
CREATE INDEX egg_move_by_species ON egg_move (species_id, ord);

-- Generation III evolutions: method code, its parameter as stored, and the target's internal index.
CREATE TABLE evolution (
  species_id INTEGER NOT NULL,
  method     INTEGER,
  parameter  INTEGER,
  target_id  INTEGER,
  ord        INTEGER
);
CREATE INDEX evolution_by_species ON evolution (species_id, ord);

-- Species obtainable in the wild, as static encounters, and in the regional Pokédex, per family.
CREATE TABLE wild_species (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL
);
CREATE INDEX wild_species_by_variant ON wild_species (variant);

CREATE TABLE static_species (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL
);
CREATE INDEX static_species_by_variant ON static_species (variant);

CREATE TABLE regional_dex (
  variant    TEXT NOT NULL,
  species_id INTEGER NOT NULL
);
CREATE INDEX regional_dex_by_variant ON regional_dex (variant);

-- Wild encounter slots per version. area names the floor, room or zone of the place whose table holds the
-- slot; NULL where the place has one table, or where the slot holds in every area of the place.
CREATE TABLE encounter (
  version     TEXT NOT NULL,
  species_key INTEGER,
  form_key    TEXT,
  location_id INTEGER,
  method      TEXT,
  min_level   INTEGER,
  max_level   INTEGER,
  rate        INTEGER,
  slot        INTEGER,
  slot_chance INTEGER,
  area        TEXT
);
CREATE INDEX encounter_by_version ON encounter (version, species_key, form_key);
CREATE INDEX encounter_by_location ON encounter (version, location_id);

-- Generation III recommended sets.
CREATE TABLE competitive_set (
  variant      TEXT NOT NULL,
  species_id   INTEGER NOT NULL,
  ord          INTEGER,
  name         TEXT,
  format       TEXT,
  move1        INTEGER,
  move2        INTEGER,
  move3        INTEGER,
  move4        INTEGER,
  item         INTEGER,
  ability_slot INTEGER,
  nature       INTEGER,
  ev_hp        INTEGER,
  ev_atk       INTEGER,
  ev_def       INTEGER,
  ev_spe       INTEGER,
  ev_spa       INTEGER,
  ev_spd       INTEGER,
  iv_hp        INTEGER,
  iv_atk       INTEGER,
  iv_def       INTEGER,
  iv_spe       INTEGER,
  iv_spa       INTEGER,
  iv_spd       INTEGER,
  note         TEXT
);
CREATE INDEX competitive_set_by_species ON competitive_set (variant, species_id, ord);

------------------------------------------------------------------------------------------------------------
-- Generations I, II, IV and V (species keyed by National Pokédex number, types by MoveType raw value)
------------------------------------------------------------------------------------------------------------

-- Generation I and II move stats; effect is the key of the generation's effect table.
CREATE TABLE gen1_move (
  move_id  INTEGER PRIMARY KEY,
  type     TEXT,
  power    INTEGER,
  accuracy INTEGER,
  pp       INTEGER,
  effect   TEXT
);

CREATE TABLE gen1_move_effect (
  effect           TEXT PRIMARY KEY,
  description      TEXT,
  secondary_chance INTEGER
);

CREATE TABLE gen2_move (
  move_id  INTEGER PRIMARY KEY,
  type     TEXT,
  power    INTEGER,
  accuracy INTEGER,
  pp       INTEGER,
  effect   TEXT
);

CREATE TABLE gen2_move_effect (
  effect           TEXT PRIMARY KEY,
  description      TEXT,
  secondary_chance INTEGER
);

-- Generation IV and V moves with their own damage class ("physical", "special", "status").
CREATE TABLE gen4_move (
  move_id          INTEGER PRIMARY KEY,
  name             TEXT,
  type             TEXT,
  power            INTEGER,
  pp               INTEGER,
  accuracy         INTEGER,
  effect           TEXT,      -- effect text shown to the user
  priority         INTEGER,
  secondary_chance INTEGER,
  target           INTEGER,
  damage_class     TEXT,
  flags            INTEGER
);
CREATE INDEX gen4_move_by_name ON gen4_move (name);

-- Accuracy a Generation IV move has in one version where it differs from gen4_move.accuracy.
CREATE TABLE gen4_move_version_override (
  move_id  INTEGER NOT NULL,
  version  TEXT NOT NULL,
  accuracy INTEGER
);
CREATE INDEX gen4_move_version_override_by_move ON gen4_move_version_override (move_id, version);

CREATE TABLE gen5_move (
  move_id          INTEGER PRIMARY KEY,
  name             TEXT,
  type             TEXT,
  power            INTEGER,
  pp               INTEGER,
  accuracy         INTEGER,
  effect           TEXT,
  priority         INTEGER,
  secondary_chance INTEGER,
  target           INTEGER,
  damage_class     TEXT,
  flags            INTEGER
);

-- Recommended sets of the other generations, in the columns of the Generation III sets: item from Generation II on
-- (the generation's item ID, 0 = none); ability slot (2 = hidden ability, -1 = a form's own ability, named in the
-- note), nature and effort values from Generation IV on (NULL before); individual values 0-31, or DVs 0-15 in
-- Generations I and II.
CREATE TABLE gen1_competitive_set (
  species_key INTEGER NOT NULL,
  ord         INTEGER,
  name        TEXT,
  format      TEXT,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  item        INTEGER,
  ability_slot INTEGER,
  nature      INTEGER,
  ev_hp       INTEGER,
  ev_atk      INTEGER,
  ev_def      INTEGER,
  ev_spe      INTEGER,
  ev_spa      INTEGER,
  ev_spd      INTEGER,
  iv_hp       INTEGER,
  iv_atk      INTEGER,
  iv_def      INTEGER,
  iv_spe      INTEGER,
  iv_spa      INTEGER,
  iv_spd      INTEGER,
  note        TEXT
);
CREATE INDEX gen1_competitive_set_by_species ON gen1_competitive_set (species_key, ord);

CREATE TABLE gen2_competitive_set (
  species_key INTEGER NOT NULL,
  ord         INTEGER,
  name        TEXT,
  format      TEXT,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  item        INTEGER,
  ability_slot INTEGER,
  nature      INTEGER,
  ev_hp       INTEGER,
  ev_atk      INTEGER,
  ev_def      INTEGER,
  ev_spe      INTEGER,
  ev_spa      INTEGER,
  ev_spd      INTEGER,
  iv_hp       INTEGER,
  iv_atk      INTEGER,
  iv_def      INTEGER,
  iv_spe      INTEGER,
  iv_spa      INTEGER,
  iv_spd      INTEGER,
  note        TEXT
);
CREATE INDEX gen2_competitive_set_by_species ON gen2_competitive_set (species_key, ord);

CREATE TABLE gen4_competitive_set (
  species_key INTEGER NOT NULL,
  ord         INTEGER,
  name        TEXT,
  format      TEXT,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  item        INTEGER,
  ability_slot INTEGER,
  nature      INTEGER,
  ev_hp       INTEGER,
  ev_atk      INTEGER,
  ev_def      INTEGER,
  ev_spe      INTEGER,
  ev_spa      INTEGER,
  ev_spd      INTEGER,
  iv_hp       INTEGER,
  iv_atk      INTEGER,
  iv_def      INTEGER,
  iv_spe      INTEGER,
  iv_spa      INTEGER,
  iv_spd      INTEGER,
  note        TEXT
);
CREATE INDEX gen4_competitive_set_by_species ON gen4_competitive_set (species_key, ord);

CREATE TABLE gen5_competitive_set (
  species_key INTEGER NOT NULL,
  ord         INTEGER,
  name        TEXT,
  format      TEXT,
  move1       INTEGER,
  move2       INTEGER,
  move3       INTEGER,
  move4       INTEGER,
  item        INTEGER,
  ability_slot INTEGER,
  nature      INTEGER,
  ev_hp       INTEGER,
  ev_atk      INTEGER,
  ev_def      INTEGER,
  ev_spe      INTEGER,
  ev_spa      INTEGER,
  ev_spd      INTEGER,
  iv_hp       INTEGER,
  iv_atk      INTEGER,
  iv_def      INTEGER,
  iv_spe      INTEGER,
  iv_spa      INTEGER,
  iv_spd      INTEGER,
  note        TEXT
);
CREATE INDEX gen5_competitive_set_by_species ON gen5_competitive_set (species_key, ord);

-- Cartridge internal species index -> National Pokédex number.
CREATE TABLE gen1_species_index (
  internal_id INTEGER PRIMARY KEY,
  species_key INTEGER
);
CREATE INDEX gen1_species_index_by_key ON gen1_species_index (species_key);

CREATE TABLE gen2_species_index (
  internal_id INTEGER PRIMARY KEY,
  species_key INTEGER
);
CREATE INDEX gen2_species_index_by_key ON gen2_species_index (species_key);

CREATE TABLE gen4_species_index (
  internal_id INTEGER PRIMARY KEY,
  species_key INTEGER
);
CREATE INDEX gen4_species_index_by_key ON gen4_species_index (species_key);

CREATE TABLE gen5_species_index (
  internal_id INTEGER PRIMARY KEY,
  species_key INTEGER
);
CREATE INDEX gen5_species_index_by_key ON gen5_species_index (species_key);

-- Species names and Generation I base data, keyed by National Pokédex number (encyclopedia tables).
CREATE TABLE pokemon_species (
  species_key INTEGER PRIMARY KEY,
  name        TEXT
);

CREATE TABLE gen1_species (
  species_key INTEGER PRIMARY KEY,
  hp          INTEGER,
  atk         INTEGER,
  def         INTEGER,
  spd         INTEGER,   -- Speed
  special     INTEGER,
  type1       TEXT,      -- MoveType raw value
  type2       TEXT,      -- equal to type1 for a single-typed species
  catch_rate  INTEGER,
  base_exp    INTEGER,
  growth_rate INTEGER
);
