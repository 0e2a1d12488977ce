#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"

namespace ostrel {

// The coach's colours: the platform's orange, the verdict colour of a threat and the level line's colour.
QColor coachOrange();
QColor threatColor(const MatchupThreat& threat);
// Orange when the party's average is below the opponent's peak, green otherwise; 35 % toward white.
QColor levelLineColor(std::int64_t average, std::int64_t peak);

// The Trainer's Desk coach card: the next objective, the next challenge with its matchup verdict and level
// line, and the species worth catching first; each column only when its data is present.
class CoachNextUpCard : public QWidget {
  Q_OBJECT
public:
  CoachNextUpCard(const CoachSummary& summary, std::function<void(int)> openInDozoduz,
                  QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* objectiveSection(const WalkthroughNextObjective& objective);
  QWidget* challengeSection(const CoachChallenge& challenge);
  QWidget* matchupVerdict(const CoachChallenge& challenge);
  QWidget* catchSection(const std::vector<CatchPick>& picks);

  std::function<void(int)> openInDozoduz_;
};

// The places where catchable species the save has not caught wait: a titled grid of tiles with clickable
// sprites, at most `spriteCap` per tile.
class WalkthroughRoutesFooter : public QWidget {
  Q_OBJECT
public:
  WalkthroughRoutesFooter(const std::vector<MissedRoute>& routes, std::function<void(int)> openInDozoduz,
                          int spriteCap = 6, QWidget* parent = nullptr);

private:
  QWidget* routeRow(const MissedRoute& route);

  std::function<void(int)> openInDozoduz_;
  int spriteCap_;
};

} // namespace ostrel
