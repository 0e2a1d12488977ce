#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QWidget>

#include "OstrelTolv/Gen3/SlotEditor.h"

class QLabel;
class QProgressBar;

namespace ostrel {

class InspectorStatSlider;
class PokemonPresentation;
class SymbolView;

// The inspector's Stats tab: the level, the six IVs and the six EVs with the 510 budget. Every commit is
// one document edit after which the party battle stats are recomputed.
class StatsTab : public QWidget {
  Q_OBJECT
public:
  explicit StatsTab(QWidget* parent = nullptr);
  void setEditor(const SlotEditor& editor, const PokemonPresentation& presentation);

  // The level shown: a party record's stored level, a boxed record's level from its experience.
  InspectorStatSlider* levelSlider() const { return level_; }
  // In display order HP, Atk, Def, SpA, SpD, Spe.
  InspectorStatSlider* ivSlider(int row) const { return ivs_[static_cast<std::size_t>(row)]; }
  InspectorStatSlider* evSlider(int row) const { return evs_[static_cast<std::size_t>(row)]; }
  QLabel* evTotalLabel() const { return evTotal_; }

  // What an EV write stores: the value clamped to what the other five leave of 510 (never below the stored
  // value, never above 255).
  static std::int64_t evLimit(std::int64_t current, std::int64_t others);

private:
  void writeLevel(std::int64_t value);
  void writeIV(int row, std::int64_t value);
  void writeEV(int row, std::int64_t value);

  std::optional<SlotEditor> editor_;
  InspectorStatSlider* level_;
  std::array<InspectorStatSlider*, 6> ivs_{};
  std::array<InspectorStatSlider*, 6> evs_{};
  QProgressBar* evBar_;
  QLabel* evTotal_;
  SymbolView* evWarning_;
};

} // namespace ostrel
