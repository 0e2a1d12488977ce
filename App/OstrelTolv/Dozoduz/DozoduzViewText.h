#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/LoadedSave.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/LevelUpMove.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/GameData/ResolvedTypeChart.h"

// The texts and small decisions of the Dozoduz views, as pure functions of their inputs.
namespace ostrel::dozoduz {

// --- Browser column ---------------------------------------------------------------------------------------

// Two candidates joined by " / " in candidate order, whichever is in use (the menu's check mark tells which);
// otherwise the display name of `version`.
QString versionLabel(const std::vector<quarn::GameVersion>& candidates, quarn::GameVersion version);

struct TrainerMeta {
  std::int64_t id = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  friend bool operator==(const TrainerMeta&, const TrainerMeta&) = default;
};
// The public trainer ID (the low 16 bits in Generations IV and V) and the play time; nothing without a save.
std::optional<TrainerMeta> trainerMeta(const LoadedSave& loaded);
// "5:07".
QString playTimeText(const TrainerMeta& meta);

// What narrows the list, joined by " · "; empty when nothing does.
QString activeNarrowing(const SpeciesListPipeline::Controls& controls);
// "Pikachu, Pokédex 25".
QString speciesAccessibleName(const quarn::TolvListItem& item);

// --- Entry cards ------------------------------------------------------------------------------------------

// "Hoenn" … "Unova".
QString regionName(quarn::GameVersion version);
// Regular abilities without zeros and repeats, in order.
std::vector<std::int64_t> abilityList(const quarn::DozoduzEntry& entry);
// "0.7 m" / "6.9 kg"; nothing below 1.
std::optional<QString> heightText(const quarn::DozoduzEntry& entry);
std::optional<QString> weightText(const quarn::DozoduzEntry& entry);
// The chance of a plain ball at full health: "≈6%", "<1%", "≈100%" or "—".
QString catchChanceText(std::int64_t catchRate, quarn::GameVersion version);
// The catch band's label and colour.
QString difficultyLabel(std::int64_t catchRate);
QColor difficultyColor(std::int64_t catchRate);
// 1 "Monster" … 15 "Undiscovered"; nothing otherwise.
std::optional<QString> eggGroupName(std::int64_t group);
// "20  ·  ≈5355 steps".
QString eggCyclesText(std::int64_t eggCycles);

// One row of the matchup card.
struct MatchupBucket {
  QString label;
  QColor tint;
  std::vector<quarn::MoveType> types;
};
// The non-empty buckets ×4, ×2, ×0.5, ×0.25, ×0 of the defensive profile.
std::vector<MatchupBucket> matchupBuckets(const quarn::DefensiveProfile& profile);

// Where each chip of a wrapping flow goes: a greedy walk that never shrinks a chip; `limit` absent keeps one
// line.
struct FlowLayout {
  std::vector<QPoint> positions;
  QSize size;
};
FlowLayout flowLayout(const std::vector<QSize>& sizes, int spacing, int lineSpacing,
                      std::optional<int> limit);

// --- Learnset ---------------------------------------------------------------------------------------------

enum class LearnTab { levelUp, machine, tutor, egg };
inline constexpr std::array<LearnTab, 4> allLearnTabs = {LearnTab::levelUp, LearnTab::machine,
                                                         LearnTab::tutor, LearnTab::egg};
QString rawValue(LearnTab tab);
std::optional<LearnTab> learnTabFromRawValue(const QString& text);
struct LearnsetCounts {
  std::size_t levelUp = 0;
  std::size_t machine = 0;
  std::size_t tutor = 0;
  std::size_t egg = 0;
  bool hasReminder = false;
};
bool tabEnabled(LearnTab tab, const LearnsetCounts& counts);
// "Level: 12 moves".
QString tabHelp(LearnTab tab, const LearnsetCounts& counts);
// The tab kept after a species change: the same when enabled, else the first enabled, else Level.
LearnTab fallbackTab(LearnTab current, const LearnsetCounts& counts);
// "Lv 12", "—" for level 0.
QString levelLabel(std::int64_t level);
// "TM05", "HM01".
QString machineLabel(const quarn::MachineMove& move);
// "90/100%  ·  15 PP".
QString figuresText(const quarn::MoveInfo& move);
// "PRI +1", "PRI -6"; nothing for 0.
std::optional<QString> priorityText(std::int64_t priority);

// --- Evolution chain --------------------------------------------------------------------------------------

std::vector<std::int64_t> evolutionRootKeys(const quarn::EvolutionLine& line);
std::optional<QString> evolutionMethodCaption(const quarn::EvolutionLine& line);
int evolutionSpriteSize(const quarn::EvolutionLine& line);
// Deepest branch drawn; a cycle stops at a species already on the path.
inline constexpr int evolutionMaxDepth = 8;

// --- Acquisition column -----------------------------------------------------------------------------------

struct Verdict {
  QString text;
  QColor color;
};
Verdict pathVerdict(const quarn::AcquisitionPath& path);
struct Tip {
  SymbolName icon;
  QString text;
};
std::optional<Tip> contextualTip(const TolvDetail& detail, const quarn::AcquisitionPath& path);
std::set<std::int64_t> pinnedLocationIDs(const TolvDetail& detail);
SymbolName methodSymbol(quarn::AcquisitionMethod method);
// "1 other route", "3 other routes".
QString otherRoutesText(std::size_t count);
QString pathEmptyMessage(const quarn::DozoduzEntry& entry);
// --- Where to catch ----------------------------------------------------------------------------------------

// One encounter method in one area of one place, merged over the rows sharing area, method, time band and
// season.
struct MethodLine {
  std::string method;
  std::optional<std::string> timeOfDay;
  std::optional<std::string> season;
  std::int64_t minLevel = 0;
  std::int64_t maxLevel = 0;
  std::int64_t rate = 0;             // summed slot chances of the area, percent
  std::optional<std::string> area{}; // the floor, room or zone; absent where the rows hold in the whole place
  // "grass|morn|", and "grass|morn||B1F" for a line of one area.
  QString id() const;
};
struct LocationGroup {
  std::int64_t id = 0;
  QString name; // "Unknown Area" when the place list lacks it
  std::vector<MethodLine> methods;
};
// The encounter rows grouped by place and line (one line per area, method, time band and season; the rates of
// different areas never add up), lines by rate then id, places by best rate then name.
std::vector<LocationGroup> locationGroups(const std::vector<quarn::Encounter>& encounters,
                                          const std::vector<quarn::TolvLocation>& locations);
SymbolName methodGlyph(const std::string& method);
QString methodLabel(const std::string& method);
using ostrel::seasonLabel;
using ostrel::timeBandLabel;
QString specialRateLabel(const std::string& method, quarn::GameVersion version);
QString specialRateHelp(const std::string& method, quarn::GameVersion version);
// "Common" (20+), "Uncommon" (10+), "Rare" (5+), "Very Rare".
QString rarityWord(std::int64_t rate);
// "Lv 12", "Lv 3–7".
QString levelsText(std::int64_t minLevel, std::int64_t maxLevel);

// The Trade card's description for the entry.
QString tradeCardDescription(const quarn::DozoduzEntry& entry);

} // namespace ostrel::dozoduz
