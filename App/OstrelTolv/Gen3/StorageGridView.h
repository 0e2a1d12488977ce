#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QListView>
#include <QPoint>
#include <QStyledItemDelegate>
#include <QWidget>

#include "OstrelTolv/Document/SlotLocation.h"
#include "OstrelTolv/Gen3/BoxTile.h"
#include "OstrelTolv/Gen3/PartyCards.h"
#include "QuarnKit/Gen3/Pk3.h"

class QLabel;
class QLineEdit;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolButton;

namespace ostrel {

struct MotionLook;
class AddMonsterZone;
class BoxSlotModel;
class BrowserModel;
class ChromeButton;
class GameDataService;
class PanelCard;
class SaveDocument;
class SearchResultsModel;
class ShinyShimmer;
class SpringLoadedBoxArrow;

// One party slot of the party board: the party card or the dashed empty card, with the check mark for
// differentiate-without-colour, the shimmer of a shiny member, drag from an occupied slot and drops of slot
// payloads. A click selects the member or opens creation for the party.
class PartyCell : public QWidget {
  Q_OBJECT
public:
  PartyCell(int index, SaveDocument& document, BrowserModel& browser, QWidget* parent = nullptr);

  int index() const { return index_; }
  SlotLocation location() const { return SlotLocation::party(index_); }
  bool hasPokemon() const { return record_.has_value(); }
  bool isSelected() const { return selected_; }
  bool showsSelectionCheck() const;
  const PartyCardContent& content() const { return content_; }
  ShinyShimmer* shimmer() const { return shimmer_; }

  // New contents after a change of the save; the widget stays.
  void setRecord(const std::optional<quarn::Pk3>& record, GameDataService& data);
  void setSelected(bool selected);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What a click does (also run by the tests).
  void activate();
  // Handles a drop of `data` on this slot; true when the document committed.
  bool drop(const QMimeData* data);

signals:
  void contextMenuWanted(const SlotLocation& location, bool hasPokemon, const QPoint& globalPos);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void refreshAccessibility();
  QRectF cardArea() const;
  QRectF emptyCardArea() const;

  int index_;
  SaveDocument& document_;
  BrowserModel& browser_;
  std::optional<quarn::Pk3> record_;
  PartyCardContent content_;
  bool selected_ = false;
  std::optional<QPoint> pressPos_;
  ShinyShimmer* shimmer_ = nullptr;
  QWidget* shimmerOverlay_ = nullptr;
};

// Paints the box board's tiles with their shimmer and check mark.
class BoxTileDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  BoxTileDelegate(std::function<ShinyShimmer*(int)> shimmerFor, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setCellWidth(int width) { cellWidth_ = width; }

private:
  std::function<ShinyShimmer*(int)> shimmerFor_;
  int cellWidth_ = 80;
};

// The 30 tiles of the shown box in six columns: an item view over BoxSlotModel. Occupied tiles drag their
// slot; any tile takes slot drops through the model.
class BoxGridView : public QListView {
  Q_OBJECT
public:
  BoxGridView(BoxSlotModel* model, QWidget* parent = nullptr);

  BoxSlotModel* slotModel() const { return model_; }
  bool showsSelectionCheck(int slot) const;
  ShinyShimmer* shimmer(int slot) const { return shimmers_[static_cast<std::size_t>(slot)]; }
  // The view rectangle of a slot's tile.
  QRect tileRect(int slot) const;

signals:
  void slotActivated(int slot);
  void contextMenuWanted(const SlotLocation& location, bool hasPokemon, const QPoint& globalPos);

protected:
  void resizeEvent(QResizeEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A press on an occupied tile arms a drag that starts once the mouse moves the drag distance (the item
  // view's own drag needs a selection, which the board does not keep).
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The arrow keys select the next occupied tile in their direction (six tiles a row).
  void keyPressEvent(QKeyEvent* event) override;

private:
  void layoutGrid();
  void refreshShimmers();
  int selectedSlot() const;

  BoxSlotModel* model_;
  BoxTileDelegate* delegate_;
  std::array<ShinyShimmer*, 30> shimmers_{};
  std::array<std::optional<ShimmerToken>, 30> tokens_{};
  std::optional<QPoint> pressPos_;
  int pressSlot_ = -1;
};

// The centre of the Generation III workbench: the party board (six cards, Auto Heal, the add zone) or one
// PC box (header with the spring-loaded arrows, title or search field, 30 tiles and the pager), with the
// storage search's results over the box board. Every change goes through the document; the grid reads the
// save from the document and updates its cells in place on each revision.
class StorageGridView : public QWidget {
  Q_OBJECT
public:
  StorageGridView(SaveDocument& document, BrowserModel& browser, QWidget* parent = nullptr);

  // --- Parts, for the workbench and the tests -------------------------------------------------------------
  bool showsPartyBoard() const;
  PartyCell* partyCell(int index) const { return partyCells_[static_cast<std::size_t>(index)]; }
  AddMonsterZone* addZone() const { return addZone_; }
  ChromeButton* autoHealButton() const { return autoHeal_; }
  BoxGridView* boxView() const { return boxView_; }
  BoxSlotModel* boxModel() const { return boxModel_; }
  ChromeButton* previousArrow() const { return previous_; }
  ChromeButton* nextArrow() const { return next_; }
  SpringLoadedBoxArrow* previousSpring() const { return previousSpring_; }
  SpringLoadedBoxArrow* nextSpring() const { return nextSpring_; }
  // The search toggle shown now: "magnifyingglass" while closed, "xmark" while open.
  ChromeButton* searchToggle() const;
  QString searchToggleSymbol() const;
  QLineEdit* searchField() const { return searchField_; }
  QToolButton* searchClearButton() const { return searchClear_; }
  QLabel* boxTitleLabel() const { return title_; }
  QLabel* pagerLabel() const { return pager_; }
  bool isSearchActive() const { return searchActive_; }
  // The results panel; visible while the search is open with text.
  QWidget* resultsPanel() const { return resultsPanel_; }
  QListView* resultsView() const { return resultsView_; }
  SearchResultsModel* resultsModel() const { return resultsModel_; }
  QLabel* resultsCountLabel() const { return resultsCount_; }
  QLabel* noMatchLabel() const { return noMatch_; }

  // --- Actions --------------------------------------------------------------------------------------------
  void toggleSearch();
  // Escape in the field: clears the text and closes the search.
  void exitSearch();
  // A click on result `row`: shows and selects it, then closes the search.
  void activateResult(int row);
  void autoHeal();
  // The slot's context menu, built now so its enabled states are current.
  QMenu* slotContextMenu(const SlotLocation& location, bool hasPokemon, QWidget* parent = nullptr);

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* makePartyBoard();
  QWidget* makeBoxBoard();
  QWidget* makeResultsPanel(QWidget* parent);
  void refreshAll();
  void refreshParty();
  void refreshSelection();
  void refreshBoxChrome();
  void refreshResults();
  void setSearchActive(bool active);
  void placeResultsPanel();
  MotionLook resultsHidden() const;
  void showContextMenu(const SlotLocation& location, bool hasPokemon, const QPoint& globalPos);

  SaveDocument& document_;
  BrowserModel& browser_;
  QStackedWidget* boards_ = nullptr;
  QScrollArea* partyScroll_ = nullptr;
  QWidget* boxBoard_ = nullptr;
  std::array<PartyCell*, 6> partyCells_{};
  AddMonsterZone* addZone_ = nullptr;
  ChromeButton* autoHeal_ = nullptr;
  BoxSlotModel* boxModel_ = nullptr;
  BoxGridView* boxView_ = nullptr;
  ChromeButton* previous_ = nullptr;
  ChromeButton* next_ = nullptr;
  SpringLoadedBoxArrow* previousSpring_ = nullptr;
  SpringLoadedBoxArrow* nextSpring_ = nullptr;
  ChromeButton* searchOpen_ = nullptr;
  ChromeButton* searchClose_ = nullptr;
  QStackedWidget* centre_ = nullptr;
  QLabel* title_ = nullptr;
  QLineEdit* searchField_ = nullptr;
  QToolButton* searchClear_ = nullptr;
  QLabel* pager_ = nullptr;
  bool searchActive_ = false;
  QWidget* resultsPanel_ = nullptr;
  QLabel* resultsCount_ = nullptr;
  QListView* resultsView_ = nullptr;
  SearchResultsModel* resultsModel_ = nullptr;
  QLabel* noMatch_ = nullptr;
};

} // namespace ostrel
