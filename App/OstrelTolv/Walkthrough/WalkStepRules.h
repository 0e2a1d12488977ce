#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"
#include "QuarnKit/Progress/SaveState.h"

// The rules behind the blocks of a step's detail, free of widgets.
namespace ostrel::WalkStepRules {

// Battle card.
// The highest level of the team; 0 without members.
std::int64_t aceLevel(const quarn::GymTeam& team);
// The party's mean level with the fraction dropped; 0 for an empty party.
std::int64_t partyAverage(const std::vector<std::int64_t>& levels);
// Weaknesses to show: every fourfold one (true) before every twofold one (false), each in chart order.
std::vector<std::pair<quarn::MoveType, bool>> weaknesses(const quarn::DefensiveProfile& profile);
// "fire" → "Fire".
QString typeName(quarn::MoveType type);

// Route line: the places between the arrows, trimmed, empty ones dropped.
QStringList routeHops(const QString& routeLine);

// Glitch notes.
struct GlitchLook {
  QString label;
  SymbolName symbol;
  QColor color;
  QString help;
};
GlitchLook glitchLook(const std::string& tier);
// The sources between ";", trimmed, empty ones dropped.
QStringList glitchSources(const std::optional<std::string>& sources);

// Items found at a place.
struct MethodTag {
  SymbolName symbol;
  QString label;
};
MethodTag methodTag(const std::string& method);
// The item's name, with " ×n" for two or more.
QString findName(const QString& itemName, std::int64_t quantity);

// Catch groups: what meeting a species needs, easiest first.
// Headbutt needs a Pokémon that knows the move, which no save state reports.
enum class CatchBucket { now, surf, rockSmash, oldRod, goodRod, superRod, headbutt };
inline constexpr std::size_t catchBucketCount = static_cast<std::size_t>(CatchBucket::headbutt) + 1;
CatchBucket bucketOf(const std::string& method);
// Whether the save holds the bucket's tool; nothing when its generation's save does not tell.
std::optional<bool> toolHeld(CatchBucket bucket, const quarn::SaveState& state);
QString bucketTitle(CatchBucket bucket, bool hasSave);

struct CatchSpecies {
  std::int64_t key = 0;
  std::int64_t percent = 0;
  std::int64_t lvMin = 0;
  std::int64_t lvMax = 0;
  friend bool operator==(const CatchSpecies&, const CatchSpecies&) = default;
};
struct CatchGroup {
  CatchBucket bucket = CatchBucket::now;
  std::vector<CatchSpecies> species;
  std::optional<bool> toolHeld;
};
// The species of the place not caught yet, each in the group of its easiest means, least likely first.
std::vector<CatchGroup> newSpeciesGroups(const std::vector<quarn::LocationEncounterSpecies>& encounters,
                                         const std::optional<quarn::SaveState>& state);
// "Lv 5" or "Lv 5–8".
QString levelText(const CatchSpecies& species);
QString catchHelp(const CatchSpecies& species);

} // namespace ostrel::WalkStepRules
