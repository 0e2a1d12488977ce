#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Engines/CompetitiveTier.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/MoveInfo.h"

namespace ostrel {

class GameDataService;

// The recommended sets of one species in one game: ranked-tier sets before loadouts built from the game's own
// data, each with its badge. Generation III sets are complete and can be loaded into the open save; other
// generations show moves and a note. Reads only; loading goes through the callback.
class TolvCompetitiveCard : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    quarn::DozoduzEntry entry;
    bool hasSaveState = false;
    int maxSets = 2;
    std::optional<QString> loadBlockReason;
    std::function<void(const quarn::CompetitiveSet&)> onLoadSet;
    // Why the last load was refused, said once under the sets.
    std::optional<QString> loadRefusal;
  };
  // The kept sets and whether they are the ranked ones.
  struct Selection {
    std::vector<quarn::CompetitiveSet> sets;
    bool ranked = false;
  };

  TolvCompetitiveCard(Inputs inputs, GameDataService& data, QWidget* parent = nullptr);

  // The sets of the entry's game, in the database's order: the Generation III variant's suggested sets by
  // internal ID, the other generations' tables by species key.
  static std::vector<quarn::CompetitiveSet> sourceSets(const quarn::DozoduzEntry& entry,
                                                       GameDataService& data);
  // Only the ranked sets when there is one, else all; then the first `maxSets`.
  static Selection select(const std::vector<quarn::CompetitiveSet>& sets, int maxSets);
  // "Competitive Set(s)" or "Recommended Set(s)".
  static QString title(bool ranked, std::size_t kept);
  // "Adamant  (+Atk / −SpA)", "Hardy  (neutral)", "Nature #25  (neutral)".
  static QString natureText(std::int64_t nature);
  // "I" to "V"; other numbers in decimal.
  static QString romanGeneration(int generation);
  // "Smogon Generation IV OU tier", or the in-game set's help.
  static QString tierHelp(const quarn::CompetitiveTier& tier, int generation);
  // The non-zero effort values by value, largest first; ties keep the stat order HP, Atk, Def, SpA, SpD, Spe.
  static std::vector<std::pair<StatKind, std::int64_t>> evParts(const quarn::EVSpread& evs);
  // The ability at the set's slot (clamped), "Ability #n" without a name, "—" without abilities.
  static QString abilityText(std::int64_t speciesInternalID, std::int64_t abilitySlot, GameDataService& data);
  // Why a Generation III set cannot be loaded although the save could take it: a move the species cannot
  // learn in the game, or effort values over 510.
  static std::optional<QString> setBlockReason(const quarn::CompetitiveSet& set,
                                               std::int64_t speciesInternalID, quarn::GameVersion version,
                                               GameDataService& data);
};

} // namespace ostrel
