#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Editors/StatField.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/MoveType.h"

namespace quarn {
class Pk4;
class Pk5;
} // namespace quarn

// What the Generation IV and V inspector shows of one Pokémon, and the rules that tell the two generations
// apart: where Generation IV derives nature and gender from the PID, Generation V stores them; Generation V
// adds the hidden ability, ball 25 and its own met locations. No widgets here.
namespace ostrel::modern {

// One decoded Pokémon of either generation, with its species entry (form "base") when the store has one.
struct Member {
  int generation = 4;
  bool party = false;
  std::int64_t species = 0;
  std::int64_t form = 0;
  QString nickname;
  std::int64_t level = 0;
  std::int64_t genderCode = 0;
  bool shiny = false;
  bool formAltersBaseStats = false;
  std::int64_t nature = 0;
  std::int64_t heldItem = 0;
  std::array<std::int64_t, 4> moves{};
  std::array<std::int64_t, 4> movePP{};
  std::array<std::int64_t, 4> movePPUps{};
  std::array<std::int64_t, 6> ivs{}; // record order: HP, Atk, Def, Spe, SpA, SpD
  std::array<std::int64_t, 6> evs{};
  std::optional<std::int64_t> maxHP;
  std::optional<std::array<std::int64_t, 5>> stats; // Atk, Def, Spe, SpA, SpD
  std::int64_t ability = 0;
  bool hiddenAbility = false; // Generation V only
  std::int64_t friendship = 0;
  std::int64_t originGame = 0;
  std::int64_t ball = 0;       // the ball shown
  std::int64_t storedBall = 0; // the main ball byte
  std::int64_t metLevel = 0;
  std::int64_t metLocation = 0; // the location shown
  std::int64_t eggLocation = 0; // the egg location shown
  bool eggColumn = false;
  std::int64_t language = 0;
  QString otName;
  std::int64_t tid = 0;
  std::int64_t sid = 0;
  std::optional<quarn::DozoduzEntry> entry;

  QString speciesName() const;
  std::vector<quarn::MoveType> types() const;
  // Under the form lock level, IVs, EVs and nature are not editable: a party member whose form has base
  // stats of its own. Box members never are.
  bool formLock() const { return party && formAltersBaseStats; }
};

Member member(const quarn::Pk4& pk, std::optional<quarn::DozoduzEntry> entry);
Member member(const quarn::Pk5& pk, std::optional<quarn::DozoduzEntry> entry);

// PID XOR trainer ID, its halves XORed, below 8.
bool isShiny(std::uint32_t personality, std::uint32_t otID);
// The stored level of a party record, else the level its experience gives on the growth curve.
std::int64_t levelOf(std::optional<std::int64_t> storedLevel, std::int64_t experience,
                     std::int64_t growthRate);
// The Diamond/Pearl location, or the Platinum/HeartGold/SoulSilver one when the former holds 3002 and the
// latter is set.
std::int64_t shownGen4Location(std::int64_t dpField, std::int64_t ptField);

// --- Sections --------------------------------------------------------------------------------------------

enum class Section {
  formStatLockNote,
  stats,
  heldItem,
  moves,
  ivs,
  evs,
  ability,
  friendship,
  traits,
  origin,
  partyActions,
  boxActions
};
struct SectionState {
  Section section;
  bool enabled = true;
  friend bool operator==(const SectionState&, const SectionState&) = default;
};
// The sections shown, top to bottom, and whether each takes input.
std::vector<SectionState> sections(bool party, bool formLock);

// --- Stats -----------------------------------------------------------------------------------------------

struct StatRow {
  QString label;
  std::int64_t value = 0;
  StatField field = StatField::hp;
};
// HP, Attack, Defense, Sp. Atk, Sp. Def, Speed from the stored values; missing values read 0.
std::array<StatRow, 6> statRows(std::optional<std::int64_t> maxHP,
                                const std::optional<std::array<std::int64_t, 5>>& stats);
// The value at which every bar is full: the largest shown, at least 1.
std::int64_t statScale(const std::array<StatRow, 6>& rows);

// The IV and EV sliders in display order: their StatField label and the index into the record's six values.
struct SliderRow {
  StatField field;
  std::size_t recordIndex;
};
inline constexpr std::array<SliderRow, 6> sliderRows = {SliderRow{StatField::hp, 0},
                                                        SliderRow{StatField::attack, 1},
                                                        SliderRow{StatField::defense, 2},
                                                        SliderRow{StatField::specialAttack, 4},
                                                        SliderRow{StatField::specialDefense, 5},
                                                        SliderRow{StatField::speed, 3}};

struct EVTotal {
  std::int64_t total = 0;
  bool over = false; // above 510: shown in red
  QString text;      // "Total <n> / 510"
};
EVTotal evTotal(const std::array<std::int64_t, 6>& evs);

// --- Ability ---------------------------------------------------------------------------------------------

struct AbilityChoices {
  std::vector<std::int64_t> ids; // the cards: regular abilities, then the hidden one (Generation V)
  std::int64_t selection = 0;
  bool hiddenAppended = false;
  friend bool operator==(const AbilityChoices&, const AbilityChoices&) = default;
};
// Generation IV: the entry's abilities, the first equal to the stored one selected (else 0). Generation V
// appends the entry's hidden ability and selects it exactly when the record's hidden flag is set.
AbilityChoices abilityChoices(const Member& member);
// What a card at `index` writes: the ability and whether it is the hidden one; nothing outside the list.
struct AbilityPick {
  std::int64_t ability = 0;
  bool hidden = false;
};
std::optional<AbilityPick> abilityPick(const AbilityChoices& choices, std::int64_t index);
// "Ability #<n> · <name>", the name being "Ability #<n>" when `name` is empty.
QString abilityLine(std::int64_t ability, const QString& name);

// --- Origin ----------------------------------------------------------------------------------------------

// Whether the ball menu offers the apricorn balls 17–24: HeartGold/SoulSilver origin (7, 8) and, in
// Generation V, also a record that already holds one of them.
bool offersApricornBalls(int generation, std::int64_t originGame, std::int64_t storedBall);

// The number a met-location or trainer-ID field commits: its numeric characters read as a decimal integer.
// Nothing when none is left, a non-ASCII numeral is among them or the number exceeds 64 bits.
std::optional<std::int64_t> committedNumber(const QString& text);

// --- Traits ----------------------------------------------------------------------------------------------

// The gender row: the picker for a mixed ratio, else the fixed text ("⚲ Genderless", "♂", "♀" or "—")
// with "· fixed by species".
struct GenderRow {
  bool picker = false;
  QString fixedText;
  friend bool operator==(const GenderRow&, const GenderRow&) = default;
};
GenderRow genderRow(bool editable, std::int64_t genderCode);
inline constexpr const char* fixedBySpecies = "· fixed by species";

// The help text of the header's gender and shiny badges.
QString genderShinyHelp(int generation);
// The traits section's tag: "PID" (Generation IV) or "GEN V".
QString traitsTag(int generation);

// --- Actions ---------------------------------------------------------------------------------------------

QString withdrawHelp(bool allowed);
// "Couldn't import “<name>” — not a valid 136-byte .pk<n> file." is the document's text; the extension here.
QString recordExtension(int generation);

} // namespace ostrel::modern
