#pragma once

#include <cstdint>
#include <functional>

#include <QAbstractButton>
#include <QString>

#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/CompetitiveSet.h"

namespace ostrel {

class GameDataService;

// One recommended competitive set as a small card: name, up to four moves, the EV summary, the nature and
// the held item. Clicking anywhere on it runs the owner's action once.
class CompactPresetCard : public QAbstractButton {
  Q_OBJECT
public:
  CompactPresetCard(quarn::CompetitiveSet set, std::int64_t speciesID, bool isBest,
                    std::function<void()> apply, GameDataService& data, QWidget* parent = nullptr);
  const quarn::CompetitiveSet& set() const { return set_; }
  bool isBest() const { return isBest_; }
  // "4 HP / 252 Atk / 252 Spe"; "No EV investment" when all six are 0.
  static QString evSummary(const quarn::EVSpread& evs);

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  quarn::CompetitiveSet set_;
  bool isBest_;
};

} // namespace ostrel
