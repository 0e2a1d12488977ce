#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "OstrelTolv/Dozoduz/DozoduzCompareModel.h"

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class CompareCard;
class CompareSpeciesPicker;
class GameDataService;

// The compare sheet: one species, or two, side by side in two versions of one generation. A header band with
// a panel per side (version menu, hero row, species picker) and the centre controls (shiny, link, swap), then
// the six section cards in fixed order, each marked DIFFERS or IDENTICAL. Without an encyclopedia store it
// shows only the unavailable state. The sheet draws its model's state and writes only through the model.
class DozoduzCompareView : public QWidget {
  Q_OBJECT
public:
  // The hero row's Generation III gender lookup by internal ID.
  using Gen3GenderRatio = std::function<std::optional<int>(std::int64_t)>;

  DozoduzCompareView(DozoduzCompareModel::Sources sources, std::optional<std::int64_t> initialSpeciesKey,
                     quarn::GameVersion leftVersion, quarn::GameVersion rightVersion,
                     Gen3GenderRatio gen3GenderRatio, QWidget* parent = nullptr);
  // Over the shared services.
  DozoduzCompareView(std::optional<std::int64_t> initialSpeciesKey, quarn::GameVersion leftVersion,
                     quarn::GameVersion rightVersion, QWidget* parent = nullptr);

  DozoduzCompareModel& model() const { return *model_; }
  CompareSpeciesPicker* picker(bool isLeft) const { return pickers_[isLeft ? 0 : 1]; }
  QMenu* versionMenu(bool isLeft) const { return menus_[isLeft ? 0 : 1]; }
  // The section cards in order; empty while the prompt or the unavailable state shows.
  std::vector<CompareCard*> cards() const;

  // The card titles, in the order the sheet shows them.
  static const std::array<const char*, 6>& cardTitles();

private:
  QWidget* makeHeader();
  QWidget* makeSidePanel(bool isLeft);
  QWidget* makeCentreColumn();
  void refreshHeader();
  void refreshHero(bool isLeft);
  void refreshComparison();
  void checkMenu(bool isLeft);

  std::unique_ptr<DozoduzCompareModel> model_;
  Gen3GenderRatio gen3GenderRatio_;
  std::array<QAbstractButton*, 2> versionButtons_{};
  std::array<QMenu*, 2> menus_{};
  std::array<QWidget*, 2> panels_{};
  std::array<QWidget*, 2> heroHolders_{};
  std::array<CompareSpeciesPicker*, 2> pickers_{};
  QAbstractButton* shiny_ = nullptr;
  QAbstractButton* link_ = nullptr;
  QAbstractButton* swap_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* comparisonLayout_ = nullptr;
  QPointer<QWidget> comparison_;
};

} // namespace ostrel
