#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <QObject>
#include <QString>

#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DeferredSettle.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/InGameScoreEngine.h"
#include "QuarnKit/GameData/LevelUpMove.h"

namespace ostrel {

class DozoduzService;

// One location's encounters on one compare side.
struct CompareEncRow {
  std::int64_t id = 0;
  QString location; // "Unknown Area" when the version's place list lacks the ID
  QString methods;  // distinct method labels, sorted, joined with ", "
  QString levels;   // "Lv 5", "Lv 3–10"
  std::int64_t rate = 0;

  friend bool operator==(const CompareEncRow&, const CompareEncRow&) = default;
};

// The loaded data of one compare side, read without a save.
struct CompareSide {
  quarn::GameVersion version = quarn::GameVersion::ruby;
  std::optional<quarn::TolvListItem> item;
  std::optional<quarn::DozoduzEntry> entry;
  std::optional<quarn::InGameScore> score;
  std::optional<quarn::AcquisitionPath> bestPath;
  std::int64_t pathCount = 0;
  std::vector<quarn::LevelUpMove> levelUpMoves;
  std::vector<CompareEncRow> encounters;

  bool isObtainable() const { return bestPath.has_value(); }
};

// The state of the compare sheet: two versions of one generation, the species of each side (linked or
// chosen apart), the catalog both pickers offer and the two loaded sides.
//
// Loads are keyed like the sheet's tasks: the catalog by the version pair, the sides by the load key (both
// items' identities and both versions). Every change schedules one queued settle, which loads the catalog
// when the pair moved and then reloads both sides when the key moved, so one user action gives at most one
// reload. Main thread only.
class DozoduzCompareModel : public QObject {
  Q_OBJECT

public:
  // What the model reads: the encyclopedia store and the two engines, always without a save. All three are
  // present together or the comparison is unavailable.
  struct Sources {
    std::shared_ptr<const quarn::DozoduzStore> store;
    std::function<quarn::AcquisitionPlan(quarn::GameVersion, std::int64_t, std::string_view)> plan;
    std::function<quarn::InGameScore(quarn::GameVersion, std::int64_t, std::string_view)> score;

    // The service's store, planner and intrinsic score; no store when the service has none.
    static Sources from(const DozoduzService& service);
  };

  struct VersionPair {
    quarn::GameVersion left = quarn::GameVersion::ruby;
    quarn::GameVersion right = quarn::GameVersion::ruby;
    friend bool operator==(const VersionPair&, const VersionPair&) = default;
  };

  struct LoadKey {
    std::optional<std::string> leftID;
    std::optional<std::string> rightID;
    quarn::GameVersion leftVersion = quarn::GameVersion::ruby;
    quarn::GameVersion rightVersion = quarn::GameVersion::ruby;
    friend bool operator==(const LoadKey&, const LoadKey&) = default;
  };

  // The right version is moved to the left one's generation when they differ. The first settle is scheduled
  // at once.
  DozoduzCompareModel(Sources sources, std::optional<std::int64_t> initialSpeciesKey,
                      quarn::GameVersion leftVersion, quarn::GameVersion rightVersion,
                      QObject* parent = nullptr);

  // The first other version of v's generation in declaration order; v itself when there is none.
  static quarn::GameVersion sameGenCounterpart(quarn::GameVersion v);

  bool hasStore() const { return sources_.store != nullptr; }
  std::optional<std::int64_t> initialSpeciesKey() const { return initialSpeciesKey_; }
  quarn::GameVersion leftVersion() const { return leftVersion_; }
  quarn::GameVersion rightVersion() const { return rightVersion_; }
  quarn::GameVersion version(bool isLeft) const { return isLeft ? leftVersion_ : rightVersion_; }
  const std::optional<quarn::TolvListItem>& leftItem() const { return leftItem_; }
  const std::optional<quarn::TolvListItem>& rightItem() const { return rightItem_; }
  const std::optional<quarn::TolvListItem>& item(bool isLeft) const
  {
    return isLeft ? leftItem_ : rightItem_;
  }
  bool linked() const { return linked_; }
  bool shiny() const { return shiny_; }
  const std::vector<quarn::TolvListItem>& catalog() const { return catalog_; }
  const std::optional<CompareSide>& leftSide() const { return leftSide_; }
  const std::optional<CompareSide>& rightSide() const { return rightSide_; }
  VersionPair versionPair() const { return {leftVersion_, rightVersion_}; }
  LoadKey loadKey() const;

  // The version menu's write: sets that side and moves the other side to v's same-generation counterpart
  // when its generation differs.
  void setVersion(bool isLeft, quarn::GameVersion v);
  void selectLeft(const quarn::TolvListItem& item);
  // A choice on the right: the right item, and the link off.
  void selectRight(const quarn::TolvListItem& item);
  void setLinked(bool on);
  void swap();
  void setShiny(bool on);

  // Runs the keyed loads whose keys moved; scheduled after every change, callable at once.
  void settle();
  void loadCatalog();
  void reload();
  CompareSide makeSide(const std::optional<quarn::TolvListItem>& item, quarn::GameVersion version) const;
  static std::vector<CompareEncRow> compareEncounters(const quarn::DozoduzStore& store,
                                                      quarn::GameVersion version,
                                                      const quarn::TolvListItem& item);

signals:
  // Versions, items, link or shiny changed.
  void stateChanged();
  void catalogChanged();
  void sidesChanged();

private:
  void changed();
  void scheduleSettle();

  Sources sources_;
  std::optional<std::int64_t> initialSpeciesKey_;
  quarn::GameVersion leftVersion_;
  quarn::GameVersion rightVersion_;
  std::optional<quarn::TolvListItem> leftItem_;
  std::optional<quarn::TolvListItem> rightItem_;
  bool linked_ = true;
  bool shiny_ = false;
  std::vector<quarn::TolvListItem> catalog_;
  std::optional<CompareSide> leftSide_;
  std::optional<CompareSide> rightSide_;
  std::optional<VersionPair> loadedPair_;
  std::optional<LoadKey> loadedKey_;
  DeferredSettle settleQueue_;
};

// The texts and difference tests of the compare cards, as pure functions of the two sides.
namespace compare {

// "grass" → "Grass", "old_rod" → "Old Rod"; split at "_" only, empty chunks dropped.
QString methodLabel(std::string_view code);
// "Wild encounter", "In-game trade" …
QString methodName(quarn::AcquisitionMethod method);
QString versionName(quarn::GameVersion version);

// "No species picked" / "Not available in Ruby"; nothing when the side shows its content.
std::optional<QString> placeholderText(const CompareSide& side);

// Availability.
bool availabilityDiffers(const CompareSide& left, const CompareSide& right);
// "Version exclusive — obtainable in Ruby, but not in Sapphire."; nothing when there is no banner.
std::optional<QString> exclusivityText(const CompareSide& left, const CompareSide& right);
// "3 routes in total"; nothing below 2.
std::optional<QString> routesText(std::int64_t pathCount);
QString notObtainableText(quarn::GameVersion version);

// Wild encounters.
std::set<QString> locationSet(const CompareSide& side);
bool encountersDiffer(const CompareSide& left, const CompareSide& right);
QString noEncountersText(quarn::GameVersion version);

// Pokédex entry.
std::optional<std::string> flavorText(const CompareSide& side);
bool flavorDiffers(const CompareSide& left, const CompareSide& right);
QString noFlavorText(quarn::GameVersion version);

// Learnset: keys "15-33" (level, move ID).
QString learnsetKey(const quarn::LevelUpMove& move);
std::set<QString> learnsetKeys(const CompareSide& side);
bool learnsetDiffers(const CompareSide& left, const CompareSide& right);
inline constexpr const char* learnsetFootnote = "Gold rows are learned on only one side.";

// Intrinsic score.
bool scoreDiffers(const CompareSide& left, const CompareSide& right);
struct ScoreDelta {
  bool shown = false;      // both scored and the figures differ; otherwise "="
  bool leftHigher = false; // the arrow points left
  QString text;            // "Δ12"
};
ScoreDelta scoreDelta(const CompareSide& left, const CompareSide& right);
QString noScoreText(quarn::GameVersion version);

// Base stats and types.
bool typesDiffer(const CompareSide& left, const CompareSide& right);
bool statsDiffer(const CompareSide& left, const CompareSide& right);
// Generation I on either side: five rows with "Spc" and no SpD.
bool oneSpecialLayout(const CompareSide& left, const CompareSide& right);
struct StatLine {
  StatKind kind = StatKind::hp;
  QString label;
  std::optional<std::int64_t> left;
  std::optional<std::int64_t> right;
  bool same() const { return left == right; }
};
std::vector<StatLine> statLines(const CompareSide& left, const CompareSide& right);
bool totalsDiffer(const CompareSide& left, const CompareSide& right);
// Width of a compare stat bar's fill: value/200 of the track, capped, never under 3.
double statBarWidth(double trackWidth, std::int64_t value);

// The hero row's gender ratio: the loaded entry's, else the Generation III lookup by internal ID, else
// 255; nothing for Generation I, which has no genders.
std::optional<int> heroGenderRatio(quarn::GameVersion version, const std::optional<CompareSide>& side,
                                   const std::optional<quarn::TolvListItem>& item,
                                   const std::function<std::optional<int>(std::int64_t)>& gen3Ratio);

} // namespace compare

} // namespace ostrel
