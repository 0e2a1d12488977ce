#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Records/Gen3SaveReadings.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Records/TrainerRecords.h"

class QLabel;

// The panels of the Generation III records page. Each is built from values the page read once; none reads
// the save or a store while it paints.
namespace ostrel::records {

// One card per Hall of Fame team in the order given (newest first), or the empty card.
class HallOfFamePanel : public QWidget {
  Q_OBJECT

public:
  explicit HallOfFamePanel(const std::vector<quarn::HallOfFameEntry>& entries, QWidget* parent = nullptr);
  // The member's nickname, else the species' name from the game data.
  static QString memberName(const quarn::HallOfFameMember& member);
};

// The trainer-card stars: a strip filled from the left and one row per star.
class TrainerCardPanel : public QWidget {
  Q_OBJECT

public:
  explicit TrainerCardPanel(const quarn::TrainerRecords& records, QWidget* parent = nullptr);
  // "n of m stars".
  static QString countText(const quarn::TrainerRecords& records);
  // The criterion, with " · can’t be read from a save" for a star no save can decide.
  static QString criterionText(const quarn::TrainerRecords::Star& star);
};

// The tiered achievements as a grid of tiles, complete ones first.
class AchievementWall : public QWidget {
  Q_OBJECT

public:
  explicit AchievementWall(const std::vector<quarn::TrainerRecords::Achievement>& achievements,
                           QWidget* parent = nullptr);
  // Stable: complete first, then higher earned tier, then higher value.
  static std::vector<quarn::TrainerRecords::Achievement>
  ordered(std::vector<quarn::TrainerRecords::Achievement> achievements);
};

// The Battle Frontier symbols as tiles.
class FrontierPanel : public QWidget {
  Q_OBJECT

public:
  explicit FrontierPanel(const std::vector<quarn::TrainerRecords::FrontierSymbol>& symbols,
                         QWidget* parent = nullptr);
  // "GOLD", "SILVER" or "—"; gold wins.
  static QString levelLabel(const quarn::TrainerRecords::FrontierSymbol& symbol);
};

// The ordinary statistics in a grid and the fun facts below it.
class LifetimeStatsPanel : public QWidget {
  Q_OBJECT

public:
  explicit LifetimeStatsPanel(const std::vector<quarn::TrainerRecords::StatValue>& stats,
                              QWidget* parent = nullptr);
  // Every statistic that is not a novelty.
  static std::vector<quarn::TrainerRecords::StatValue>
  main(const std::vector<quarn::TrainerRecords::StatValue>& stats);
  // Novelties with a value above 0.
  static std::vector<quarn::TrainerRecords::StatValue>
  novelties(const std::vector<quarn::TrainerRecords::StatValue>& stats);
  // The statistic's sentence with the value in the locale's grouping.
  static QString phrase(const quarn::TrainerRecords::StatValue& stat);
};

// The minigame, link battle and Battle Tower records in one card.
class MinigameRecordsPanel : public QWidget {
  Q_OBJECT

public:
  MinigameRecordsPanel(const MinigameReadings& readings, quarn::GameVersion version,
                       QWidget* parent = nullptr);
  // The label and value of each row shown; empty when nothing is recorded (the card then says so).
  static std::vector<std::pair<QString, QString>> rows(const MinigameReadings& readings,
                                                       quarn::GameVersion version);
  // The four Trainer Tower modes' names by mode index.
  static QString towerModeName(std::int64_t modeIndex);
  // The best time as minutes and seconds.
  static QString towerTimeText(const quarn::TrainerTowerModeRecord& record);
  // "3P: 35 · 5P: 41" for speeds 0, 35, 0, 41.
  static QString speedsText(const std::vector<std::int64_t>& speeds);
};

// The contest winners whose portraits hang in the museum (Emerald), or the empty card.
class ContestMuseumPanel : public QWidget {
  Q_OBJECT

public:
  explicit ContestMuseumPanel(const std::vector<quarn::ContestWinnerRecord>& winners,
                              QWidget* parent = nullptr);
  // "Cool · Master" … "Tough · Master" for 0–4, else "Contest".
  static QString categoryLabel(std::int64_t category);
};

// "Ribbons collected: n".
class RibbonsCollectedLine : public QWidget {
  Q_OBJECT

public:
  explicit RibbonsCollectedLine(std::int64_t count, QWidget* parent = nullptr);
};

} // namespace ostrel::records
