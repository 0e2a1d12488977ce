#pragma once

#include <optional>

#include <QWidget>

#include "OstrelTolv/Services/WalkthroughMilestones.h"

class QHBoxLayout;

namespace ostrel {

// The band of the open save's milestones: badges, Pokédex, league, play time, money, roster, and the Sevii
// and shiny groups where they apply. Read only.
class WalkTrainerStrip : public QWidget {
  Q_OBJECT
public:
  explicit WalkTrainerStrip(QWidget* parent = nullptr);
  void showMilestones(const WalkthroughMilestones& milestones);
  static QString moneyText(std::int64_t money);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QHBoxLayout* row_;
  std::optional<WalkthroughMilestones> shown_;
};

} // namespace ostrel
