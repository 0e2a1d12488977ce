#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <QWidget>

#include "OstrelTolv/Companions/ItemTolvModel.h"
#include "OstrelTolv/Design/ResettablePane.h"

class QButtonGroup;
class QLabel;
class QListView;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace ostrel {

class BagEditorBase;
class BronzeSegmentedControl;
class BronzeSearchField;
class DozoduzProfile;
class DozoduzService;
class GameDataService;
class ItemTolvDetailView;
class ItemTolvGameMenuButton;
class SaveDocument;

// The items of the browser column: name, price, in-shops flag and pocket, and the selected row.
class ItemTolvListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { idRole = Qt::UserRole + 1, selectedRole, priceRole, soldRole, pocketRole };

  explicit ItemTolvListModel(QObject* parent = nullptr);
  void setItems(std::vector<quarn::ItemSummary> items);
  void setSelection(std::optional<std::int64_t> selection);
  // The row of an item; -1 when it is not listed.
  int rowOf(std::int64_t id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<quarn::ItemSummary> items_;
  std::optional<std::int64_t> selection_;
};

// One item row: the item's sprite or bag, the name, the price tag, the in-shops badge and the pocket.
class ItemTolvRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  ItemTolvRowDelegate(const GameDataService& data, QObject* parent = nullptr);
  // The version whose item numbering names the sprites; another generation's sprites are read afresh.
  void setVersion(quarn::GameVersion version);
  // The row sprite of an item of that version, read once; null when it has none or the version is not of
  // Generation III.
  QImage rowSprite(qlonglong itemID) const;
  // Whether the version's shops are known: then a priced item no shop sells reads "NOT SOLD", not a price.
  void setShopDataKnown(bool known) { shopDataKnown_ = known; }
  // Without them, the items the shops of games numbering their items alike sell; nothing when unknown too.
  void setKindredSoldItems(std::optional<std::set<std::int64_t>> items) { kindredSold_ = std::move(items); }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The in-shops badge of a row drawn in `rowRect`; empty when the item is not sold.
  static QRectF inShopsBadgeRect(const QRect& rowRect, const QModelIndex& index);
  // The badge's tooltip, "Sold in a shop in this game"; the rest of the row has none.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

private:
  const GameDataService& data_;
  std::optional<quarn::GameVersion> version_;
  bool shopDataKnown_ = true;
  std::optional<std::set<std::int64_t>> kindredSold_;
  // Item sprites of the version's generation by item number, read once (a null image for an item without
  // one).
  mutable QHash<qlonglong, QImage> sprites_;
};

// The Item Tolv tab: the unavailable screen, the game chooser, the no-item screen or the item browser beside
// the item detail, over an ItemTolvModel.
class ItemTolvRootView : public QWidget, public ResettablePane {
  Q_OBJECT
public:
  ItemTolvRootView(SaveDocument& document, std::function<void()> openSpecialEvents,
                   std::optional<std::int64_t> jumpTarget, DozoduzService& service, DozoduzProfile& profile,
                   GameDataService& data, QWidget* parent = nullptr);

  ItemTolvModel& model() { return *model_; }
  // Shows an item as another feature asks (kept pending until a list has it).
  void openItem(std::int64_t item);
  // No search, the first listed item selected, browsing rather than editing the bag.
  void showDefaultState() override;

private:
  QWidget* buildUnavailable();
  QWidget* buildChooser();
  QWidget* buildColumns();
  QWidget* buildBrowserColumn();
  void refreshScreen();
  void refreshChooser();
  void refreshBrowser();
  void refreshList(bool scrollToSelection);
  void refreshDetail();
  // Shows, replaces or removes the bag editor below the columns as the mode and the save's generation ask.
  void refreshBag();

  SaveDocument& document_;
  std::function<void()> openSpecialEvents_;
  GameDataService& data_;
  ItemTolvModel* model_;
  QStackedWidget* screens_ = nullptr;
  QWidget* unavailable_ = nullptr;
  QWidget* chooser_ = nullptr;
  QWidget* columns_ = nullptr;
  QLabel* chooserSymbol_ = nullptr;
  QLabel* chooserTitle_ = nullptr;
  QLabel* chooserText_ = nullptr;
  BronzeSegmentedControl* modeSwitch_ = nullptr;
  QButtonGroup* modeButtons_ = nullptr;
  ItemTolvGameMenuButton* gameMenu_ = nullptr;
  QWidget* trainerLine_ = nullptr;
  BronzeSearchField* search_ = nullptr;
  QLabel* countLine_ = nullptr;
  QLabel* noShopData_ = nullptr;
  QListView* list_ = nullptr;
  ItemTolvListModel* listModel_ = nullptr;
  ItemTolvRowDelegate* delegate_ = nullptr;
  QStackedWidget* detailPane_ = nullptr;
  QWidget* detailPlaceholder_ = nullptr;
  QScrollArea* detailScroll_ = nullptr;
  ItemTolvDetailView* detailView_ = nullptr;
  QWidget* bagHost_ = nullptr;
  BagEditorBase* bagEditor_ = nullptr;
  // The game version and opened file the shown editor was built for.
  quarn::GameVersion bagVersion_ = quarn::GameVersion::ruby;
  qint64 bagOpenGeneration_ = -1;
};

} // namespace ostrel
