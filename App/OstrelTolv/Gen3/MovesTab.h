#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Gen3/SlotEditor.h"
#include "QuarnKit/GameData/MoveInfo.h"

class QHBoxLayout;
class QLabel;

namespace ostrel {

class CompactPresetCard;
class InspectorSection;
class MoveEditRow;
class PokemonPresentation;
class SymbolView;

// The inspector's Moves tab: the four move slots with PP and PP Ups under the Strict or Permissive move
// list, and up to three suggested sets, each applied in one edit.
class MovesTab : public QWidget {
  Q_OBJECT
public:
  explicit MovesTab(QWidget* parent = nullptr);
  void setEditor(const SlotEditor& editor, const PokemonPresentation& presentation, bool strict);

  MoveEditRow* row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  QLabel* policyNote() const { return note_; }
  // Absent without suggested sets.
  InspectorSection* presetsSection() const { return presets_; }
  std::vector<CompactPresetCard*> presetCards() const;

  // The PP after changing the PP Ups from `oldUps` to `newUps` on a move of base PP `basePP`: raising adds
  // the difference of the maxima, lowering clamps to the new maximum.
  static std::int64_t ppAfterPPUps(std::int64_t pp, std::int64_t basePP, std::int64_t oldUps,
                                   std::int64_t newUps);

private:
  void writeMove(int index, std::int64_t moveID);
  void writePP(int index, std::int64_t value);
  void writePPUps(int index, std::int64_t value, std::int64_t basePP);

  std::optional<SlotEditor> editor_;
  std::array<MoveEditRow*, 4> rows_{};
  SymbolView* noteSymbol_;
  QLabel* note_;
  QWidget* presetsDivider_;
  InspectorSection* presets_ = nullptr;
  QHBoxLayout* presetCards_ = nullptr;
  // What the pool and the cards were last built for: species, strict, version.
  std::optional<std::tuple<std::int64_t, bool, int>> poolKey_;
  std::vector<quarn::MoveInfo> pool_;
  std::optional<std::int64_t> presetSpecies_;
};

} // namespace ostrel
