#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"

class QLabel;
class QLayout;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ostrel {

class BronzeSectionHeader;
class BronzeSegmentedControl;
class ChoicePicker;
class SaveDocument;

// What the three bag editors share: a content block with a header line (title, fill count and Add with its
// searchable item picker, where the editor has them), the segmented pocket bar with the shown pocket filled,
// and the scrolling rows of the shown pocket taking the rest of the height. The editors read the document's
// loaded save on every change of it and edit only through the document; a refused edit changes nothing and
// says nothing. The pocket choice and the scroll position survive edits, undo and redo.
class BagEditorBase : public QWidget {
  Q_OBJECT
public:
  int pocketIndex() const { return pocket_; }
  void setPocketIndex(int index);
  // As tall as the header, the pocket bar and every row of the shown pocket.
  QSize sizeHint() const override;

protected:
  BagEditorBase(SaveDocument& document, const QString& objectName, const QStringList& pocketLabels,
                QWidget* parent);
  // Builds the rows of the shown pocket into `rows` and sets the header, fill count and add menu.
  virtual void fill(QVBoxLayout* rows) = 0;
  void refresh();
  // One row: "#n", the name, a stretch; the caller appends its controls to the row's layout.
  QWidget* makeRow(int index, const QString& name, QWidget* parent);
  QToolButton* rowButton(SymbolName symbol, const QString& objectName, QWidget* row);
  QLabel* emptyText(QWidget* parent);
  // Refills the add picker with the choices; its button is disabled when there are none.
  void setAddChoices(const std::vector<ItemChoice>& choices, const std::function<void(std::int64_t)>& add);

  SaveDocument& document_;
  BronzeSectionHeader* header_ = nullptr;
  QLabel* fillCount_ = nullptr;
  QToolButton* addMenu_ = nullptr;

public:
  // The searchable list the header's Add opens.
  ChoicePicker* addPicker() const { return addPicker_; }

private:
  void paintEvent(QPaintEvent* event) override;

  int pocket_ = 0;
  QLayout* headerLine_ = nullptr;
  BronzeSegmentedControl* picker_ = nullptr;
  ChoicePicker* addPicker_ = nullptr;
  std::function<void(std::int64_t)> add_;
  QScrollArea* scroll_ = nullptr;
};

// The Generation III bag: five pockets, numbered rows followed by one empty row whose Add appends the item
// selected in the browser as a new last entry of the shown pocket, whichever pocket the game files the item
// under. A refused edit (a full pocket, a quantity beyond the cap, an item outside the catalogue) changes
// nothing and says nothing.
class BagEditPanel : public BagEditorBase {
  Q_OBJECT
public:
  // `catalogue` gives the items that may be put in the bag.
  BagEditPanel(SaveDocument& document, std::function<QString(std::int64_t)> itemName,
               std::function<std::vector<ItemChoice>()> catalogue, QWidget* parent = nullptr);

  void setSelectedItem(std::optional<std::int64_t> item);
  quarn::GBASave::BagPocket pocket() const;
  // Changes the entry at `index` by +1 or −1 (below 1 removes it).
  void bump(int index, int delta);
  void remove(int index);
  // Appends the selected item; nothing without a selection.
  void add();
  void add(std::int64_t item);

protected:
  void fill(QVBoxLayout* rows) override;

private:
  const quarn::GBASave* save() const;

  std::function<QString(std::int64_t)> itemName_;
  std::function<std::vector<ItemChoice>()> catalogue_;
  std::optional<std::int64_t> selected_;
};

// The Generation II bag: four pockets with fixed capacities, whole-pocket edits.
class Gen2BagView : public BagEditorBase {
  Q_OBJECT
public:
  Gen2BagView(SaveDocument& document, quarn::GameVersion version,
              std::function<QString(std::int64_t)> itemName, QWidget* parent = nullptr);

  quarn::Gen2Save::BagPocket pocket() const;
  static int capacity(quarn::Gen2Save::BagPocket pocket);
  std::vector<ItemChoice> addableItems() const;
  void add(std::int64_t item);
  void remove(std::int64_t item);
  void setQuantity(std::int64_t item, std::int64_t quantity);

protected:
  void fill(QVBoxLayout* rows) override;

private:
  std::vector<quarn::Gen2Save::BagSlot> pocketSlots() const;
  void commit(const std::vector<quarn::Gen2Save::BagSlot>& entries);

  quarn::GameVersion version_;
  std::function<QString(std::int64_t)> itemName_;
};

// The Generation IV bag: eight pockets, one item per edit. Add is disabled only when it offers nothing; an
// add to a full pocket changes no entry and is still one undo step.
class Gen4BagView : public BagEditorBase {
  Q_OBJECT
public:
  Gen4BagView(SaveDocument& document, quarn::GameVersion version,
              std::function<QString(std::int64_t)> itemName, QWidget* parent = nullptr);

  quarn::Gen4Save::BagPocket pocket() const;
  std::vector<ItemChoice> addableItems() const;
  void add(std::int64_t item);
  void setCount(std::int64_t item, std::int64_t count);

protected:
  void fill(QVBoxLayout* rows) override;

private:
  std::vector<quarn::Gen4Save::BagEntry> entries() const;

  quarn::GameVersion version_;
  std::function<QString(std::int64_t)> itemName_;
};

} // namespace ostrel
