#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <QAbstractListModel>
#include <QImage>
#include <QStyledItemDelegate>
#include <QWidget>

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"
#include "OstrelTolv/Services/TolvSelection.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/Progress/SaveState.h"

class QAbstractButton;
class QLabel;
class QListView;
class QStackedWidget;
class QVariantAnimation;

namespace ostrel {

class BronzeSearchField;
class TolvFilterPill;
class TolvShinyToggle;
class TolvTypeFilterStrip;

// The species rows of the browser: one per item, with the save's marks. Sprites are loaded once per species
// and shininess and kept.
class TolvSpeciesListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { itemRole = Qt::UserRole + 1 };
  struct RowState {
    bool selected = false;
    bool seen = false;
    bool caught = false;
    std::int64_t ownedCount = 0;
  };

  explicit TolvSpeciesListModel(QObject* parent = nullptr);

  // Replaces the rows only when they differ; the marks and options are refreshed in place.
  void setRows(const std::vector<quarn::TolvListItem>& items);
  void setContext(const std::optional<quarn::SaveState>& saveState, std::optional<std::int64_t> selectedKey,
                  bool shiny, bool showRegional);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  const quarn::TolvListItem& item(int row) const { return items_[static_cast<std::size_t>(row)]; }
  const std::vector<quarn::TolvListItem>& items() const { return items_; }
  RowState state(int row) const;
  bool shiny() const { return shiny_; }
  bool showRegional() const { return showRegional_; }
  // The row of the species key; -1 when absent.
  int rowOf(std::int64_t speciesKey) const;
  // The cached sprite; null when the species has none.
  QImage sprite(std::int64_t nationalDex) const;
  // The gender ratio of the item's species, read once; absent when the game data does not know it.
  std::optional<int> genderRatio(const quarn::TolvListItem& item) const;

private:
  std::vector<quarn::TolvListItem> items_;
  std::optional<quarn::SaveState> saveState_;
  std::optional<std::int64_t> selectedKey_;
  bool shiny_ = false;
  bool showRegional_ = false;
  mutable std::unordered_map<std::int64_t, QImage> sprites_;
  mutable std::unordered_map<std::int64_t, std::optional<int>> genders_;
};

// A type chip of a painted species row (glyph and name on the type's tint) with its top-left at `at`; its
// width is written to `width`.
void paintTypeChip(QPainter& p, const QPointF& at, quarn::MoveType type, double& width);

// Paints one species row: sprite, name, gender sign, number, type chips and the save marks.
class TolvSpeciesRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit TolvSpeciesRowDelegate(QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  static constexpr int rowHeight = 54;
  static constexpr int rowSpacing = 4;
};

// The left column: title, version menu, trainer line, search, filter pills, type strip, sort and shiny
// controls, the scope note and the species list. It writes only through its callbacks.
class DozoduzBrowserColumn : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    quarn::GameVersion version = quarn::GameVersion::fireRed;
    std::vector<quarn::GameVersion> candidateVersions;
    bool isAmbiguous = false;
    std::vector<quarn::TolvListItem> items;
    std::vector<quarn::MoveType> availableTypes;
    std::optional<quarn::SaveState> saveState;
    std::optional<QString> dexScopeHint;
    SpeciesListPipeline::Controls controls;
    bool browserShiny = false;
    std::optional<TolvSelection> selection;
    std::optional<dozoduz::TrainerMeta> trainer;
  };
  struct Callbacks {
    std::function<void(quarn::GameVersion)> setVersion;
    std::function<void(const QString&)> setSearch;
    std::function<void(TolvFilter)> setFilter;
    std::function<void(std::optional<quarn::MoveType>)> setTypeFilter;
    std::function<void(TolvSort)> setSort;
    std::function<void(bool)> setBrowserShiny;
    std::function<void(TolvSelection)> select;
  };

  DozoduzBrowserColumn(Callbacks callbacks, QWidget* parent = nullptr);

  // Updates every control in place (without feeding changes back) and scrolls to a newly selected species.
  void setInputs(const Inputs& inputs);

  QListView* listView() const { return list_; }
  TolvSpeciesListModel* listModel() const { return model_; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void refreshVersion();
  void refreshTrainer();
  void refreshPills();
  void refreshTypeStrip();
  void refreshControls();
  void refreshList(bool selectionKeyChanged);
  void scrollToRow(int row, bool animated);

  Callbacks callbacks_;
  Inputs inputs_;
  bool shown_ = false;

  QAbstractButton* versionButton_ = nullptr;
  QWidget* trainerLine_ = nullptr;
  BronzeSearchField* search_ = nullptr;
  std::vector<TolvFilterPill*> pills_;
  QWidget* typeHolder_ = nullptr;
  TolvTypeFilterStrip* typeStrip_ = nullptr;
  std::vector<quarn::MoveType> shownTypes_;
  QAbstractButton* sortButton_ = nullptr;
  TolvShinyToggle* shiny_ = nullptr;
  QWidget* countMark_ = nullptr;
  QLabel* countText_ = nullptr;
  QWidget* scopeLine_ = nullptr;
  QLabel* scopeText_ = nullptr;
  QStackedWidget* listStack_ = nullptr;
  QLabel* emptyNarrowing_ = nullptr;
  QListView* list_ = nullptr;
  TolvSpeciesListModel* model_ = nullptr;
  QVariantAnimation* scrollAnimation_ = nullptr;
};

} // namespace ostrel
