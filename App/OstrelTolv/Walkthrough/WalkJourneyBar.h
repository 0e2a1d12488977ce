#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"

namespace ostrel {

class WalkPillButton;

// The two step filters of the journey bar.
class WalkFilterChips : public QWidget {
  Q_OBJECT
public:
  explicit WalkFilterChips(QWidget* parent = nullptr);
  void showState(bool incompleteOnly, bool missablesOnly);

signals:
  void incompleteToggled(bool on);
  void missablesToggled(bool on);

private:
  WalkPillButton* incomplete_;
  WalkPillButton* missables_;
  bool incompleteOn_ = false;
  bool missablesOn_ = false;
};

// The journey line: one segment per phase with its progress, the filter chips and the two board lenses.
class WalkJourneyBar : public QWidget {
  Q_OBJECT
public:
  explicit WalkJourneyBar(QWidget* parent = nullptr);

  static QString phaseTitle(WalkPhase phase);
  // "✓" for a phase whose steps are all done, else chapters done of all; the main phase adds its badges.
  static QString countText(const PhaseSummary& summary, int badgeCount, int badgeSlots);
  // Badges a version's game awards: 16 where a second region follows, else 8.
  static int badgeSlots(quarn::GameVersion version);

  void showState(const std::vector<PhaseSummary>& summaries, WalkPhase selected, std::optional<WalkLens> lens,
                 bool hasSave, int badgeCount, quarn::GameVersion version, bool filterIncomplete,
                 bool filterMissables);
  WalkFilterChips* chips() const { return chips_; }

signals:
  void phaseSelected(WalkPhase phase);
  void lensToggled(WalkLens lens);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  std::map<WalkPhase, WalkPillButton*> segments_;
  WalkFilterChips* chips_;
  WalkPillButton* gyms_;
  WalkPillButton* legendaries_;
};

} // namespace ostrel
