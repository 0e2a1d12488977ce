#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Engines/EVTrainingEngine.h"
#include "QuarnKit/Progress/SaveState.h"

class QButtonGroup;
class QVBoxLayout;

namespace ostrel {

// The best wild spots the open save can reach now for training one stat's effort values, ranked by encounter
// rate times yield. Starts on Speed; the spots are computed when the stat changes, never while painting.
class DozoduzEVTrainingView : public QWidget {
  Q_OBJECT
public:
  DozoduzEVTrainingView(quarn::GameVersion version, std::optional<quarn::SaveState> saveState,
                        std::shared_ptr<const quarn::DozoduzStore> store, QWidget* parent = nullptr);

  quarn::EVStat stat() const { return stat_; }
  void setStat(quarn::EVStat stat);

  // "HP", "Atk", "Def", "SpA", "SpD", "Spe".
  static QString statLabel(quarn::EVStat stat);
  // The sheet's own method names; other codes capitalised word by word ("headbutt" → "Headbutt").
  static QString methodLabel(const QString& method);
  // "Route 1 · Grass · Lv 3–5".
  static QString detailLine(const quarn::EVTrainingSpot& spot);
  // "+2 Spe".
  static QString yieldLine(const quarn::EVTrainingSpot& spot, quarn::EVStat stat);
  // "12% × 2 = 24".
  static QString formulaLine(const quarn::EVTrainingSpot& spot);
  static QString noSpotMessage(quarn::EVStat stat);

private:
  void refresh();
  QWidget* spotRow(int rank, const quarn::EVTrainingSpot& spot) const;

  quarn::GameVersion version_;
  std::optional<quarn::SaveState> saveState_;
  std::shared_ptr<const quarn::DozoduzStore> store_;
  quarn::EVStat stat_ = quarn::EVStat::speed;
  QButtonGroup* picker_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  QWidget* content_ = nullptr;
};

} // namespace ostrel
