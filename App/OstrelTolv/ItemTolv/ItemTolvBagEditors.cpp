#include "OstrelTolv/ItemTolv/ItemTolvBagEditors.h"

#include <algorithm>
#include <array>
#include <set>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeSegmented.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

using quarn::GBASave;
using quarn::Gen2Save;
using quarn::Gen4Save;

const QString emptyPocketText = QStringLiteral("This pocket is empty. Use “Add” to place an item.");
const QString addHelp = QStringLiteral("Add an item to this pocket");
const QString fullHelp = QStringLiteral("This pocket is full.");

const QStringList gen3Labels = {QStringLiteral("Items"), QStringLiteral("Key Items"),
                                QStringLiteral("Poké Balls"), QStringLiteral("TMs & HMs"),
                                QStringLiteral("Berries")};

const QStringList gen2PickerLabels = {QStringLiteral("Items"), QStringLiteral("Balls"),
                                      QStringLiteral("Key Items"), QStringLiteral("TMs & HMs")};
const QStringList gen2HeaderLabels = {QStringLiteral("Items"), QStringLiteral("Poké Balls"),
                                      QStringLiteral("Key Items"), QStringLiteral("TMs & HMs")};

const QStringList gen4ShortLabels = {
    QStringLiteral("Items"),    QStringLiteral("Key"),     QStringLiteral("TM/HM"), QStringLiteral("Mail"),
    QStringLiteral("Medicine"), QStringLiteral("Berries"), QStringLiteral("Balls"), QStringLiteral("Battle")};
const QStringList gen4CatalogLabels = {QStringLiteral("Items"),      QStringLiteral("Key Items"),
                                       QStringLiteral("TMs & HMs"),  QStringLiteral("Mail"),
                                       QStringLiteral("Medicine"),   QStringLiteral("Berries"),
                                       QStringLiteral("Poké Balls"), QStringLiteral("Battle Items")};

// A bag row's rounded backing: black at 18 %.
class BagRowFrame : public QWidget {
public:
  explicit BagRowFrame(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 46));
    p.drawRoundedRect(QRectF(rect()), 8, 8);
  }
};

QLabel* quantityLabel(const QString& text, int width, const QColor& color, QWidget* row)
{
  auto* label = tolv::label(text, tolv::font(13, QFont::DemiBold, true), color, row);
  label->setObjectName(QStringLiteral("itemTolv.bagRow.quantity"));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (width > 0)
    label->setFixedWidth(width);
  return label;
}

} // namespace

// --- Shared chrome ---------------------------------------------------------------------------------------

BagEditorBase::BagEditorBase(SaveDocument& document, const QString& objectName,
                             const QStringList& pocketLabels, QWidget* parent)
    : QWidget(parent), document_(document)
{
  setObjectName(objectName);
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);

  auto* headerLine = new QHBoxLayout;
  headerLine->setSpacing(8);
  header_ = new BronzeSectionHeader(QString(), Palette::labelMuted(), 10, this);
  header_->setObjectName(QStringLiteral("itemTolv.bagHeader"));
  headerLine->addWidget(header_);
  fillCount_ = tolv::label(QString(), tolv::font(10, QFont::Black, true), Palette::textTertiary(), this);
  fillCount_->setObjectName(QStringLiteral("itemTolv.bagCount"));
  headerLine->addWidget(fillCount_);
  headerLine->addStretch(1);
  addMenu_ = new QToolButton(this);
  addMenu_->setText(QStringLiteral("Add"));
  addMenu_->setIcon(SymbolIcon::icon("plus.circle.fill"_sym, Palette::bronzeText()));
  addMenu_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  addMenu_->setAutoRaise(true);
  addMenu_->setFocusPolicy(Qt::StrongFocus);
  addMenu_->setFont(tolv::font(12, QFont::DemiBold));
  headerLine->addWidget(addMenu_);
  column->addLayout(headerLine);
  headerLine_ = headerLine;
  addPicker_ = new ChoicePicker(QStringLiteral("Search items"), QStringLiteral("items"), this);
  addPicker_->setPopupObjectName(QStringLiteral("itemTolv.bagAddPicker"));
  connect(addPicker_, &ChoicePicker::chosen, this, [this](std::int64_t id) {
    if (add_)
      add_(id);
  });
  connect(addMenu_, &QToolButton::clicked, this, [this] { addPicker_->open(addMenu_); });

  // The pocket bar: the selected pocket is the filled segment.
  BronzeSegmentedLook look;
  look.fontSize = 12;
  look.minimumSegmentWidth = 48;
  look.verticalPadding = 10;
  picker_ = new BronzeSegmentedControl(look, this);
  picker_->setObjectName(QStringLiteral("itemTolv.bagPocketPicker"));
  picker_->setAccessibleName(QStringLiteral("Pocket"));
  for (int i = 0; i < pocketLabels.size(); ++i) {
    auto* segment = picker_->addSegment(pocketLabels[i], i);
    segment->setAccessibleName(pocketLabels[i]);
  }
  picker_->setCurrentId(0);
  connect(picker_, &BronzeSegmentedControl::chosen, this, &BagEditorBase::setPocketIndex);
  column->addWidget(picker_);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("itemTolv.bagRows"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll_->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll_);
  column->addWidget(scroll_, 1);

  connect(&document_, &SaveDocument::loadedChanged, this, &BagEditorBase::refresh);
}

QSize BagEditorBase::sizeHint() const
{
  const auto* column = static_cast<const QVBoxLayout*>(layout());
  const QMargins margins = column->contentsMargins();
  int height = margins.top() + headerLine_->sizeHint().height() + column->spacing() +
               picker_->sizeHint().height() + column->spacing() + margins.bottom();
  if (const QWidget* page = scroll_->widget())
    height += page->sizeHint().height();
  return {QWidget::sizeHint().width(), height};
}

void BagEditorBase::setPocketIndex(int index)
{
  if (index < 0 || index >= picker_->group()->buttons().size() || index == pocket_)
    return;
  pocket_ = index;
  picker_->setCurrentId(index);
  refresh();
  scroll_->verticalScrollBar()->setValue(0);
}

void BagEditorBase::refresh()
{
  const int scrolled = scroll_->verticalScrollBar()->value();
  auto* page = new QWidget;
  page->setAutoFillBackground(false);
  auto* rows = new QVBoxLayout(page);
  rows->setContentsMargins(0, 4, 0, 4);
  rows->setSpacing(6);
  fill(rows);
  rows->addStretch(1);
  // A row's button may be the sender of the change that led here.
  deleteDetachedLater(scroll_->takeWidget());
  scroll_->setWidget(page);
  scroll_->verticalScrollBar()->setValue(scrolled);
  // The rows decide the height the editor asks of the root view.
  updateGeometry();
}

QWidget* BagEditorBase::makeRow(int index, const QString& name, QWidget* parent)
{
  auto* row = new BagRowFrame(parent);
  row->setObjectName(QStringLiteral("itemTolv.bagRow"));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(8, 5, 8, 5);
  line->setSpacing(8);
  auto* number = tolv::label(QStringLiteral("#") + QString::number(index + 1),
                             tolv::font(12, QFont::Bold, true), Palette::textTertiary(), row);
  number->setObjectName(QStringLiteral("itemTolv.bagRow.number"));
  number->setFixedWidth(28);
  line->addWidget(number);
  auto* title = tolv::label(name, tolv::font(13, QFont::Medium), Palette::bronzeText(), row);
  title->setObjectName(QStringLiteral("itemTolv.bagRow.name"));
  line->addWidget(title);
  line->addStretch(1);
  line->addSpacing(4);
  return row;
}

QToolButton* BagEditorBase::rowButton(SymbolName symbol, const QString& objectName, QWidget* row)
{
  auto* button = new QToolButton(row);
  button->setObjectName(objectName);
  button->setAutoRaise(true);
  const QColor tint = symbol == "trash"_sym ? Palette::textTertiary() : Palette::bronzeText();
  button->setIcon(SymbolIcon::icon(symbol, tint));
  row->layout()->addWidget(button);
  return button;
}

QLabel* BagEditorBase::emptyText(QWidget* parent)
{
  auto* text = tolv::label(emptyPocketText, tolv::font(13, QFont::Normal), Palette::textTertiary(), parent);
  text->setObjectName(QStringLiteral("itemTolv.bagEmpty"));
  // In line with the rows' numbers.
  tolv::setLabelPadding(text, QMargins(8, 8, 8, 8));
  text->setWordWrap(true);
  return text;
}

void BagEditorBase::setAddChoices(const std::vector<ItemChoice>& choices,
                                  const std::function<void(std::int64_t)>& add)
{
  addPicker_->setChoices(namedChoices(choices, false));
  add_ = add;
  addMenu_->setEnabled(!choices.empty());
}

void BagEditorBase::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Palette::hairline(), 1));
  p.setBrush(QColor(0, 0, 0, 51));
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

// --- Generation III --------------------------------------------------------------------------------------

BagEditPanel::BagEditPanel(SaveDocument& document, std::function<QString(std::int64_t)> itemName,
                           std::function<std::vector<ItemChoice>()> catalogue, QWidget* parent)
    : BagEditorBase(document, QStringLiteral("itemTolv.bagEditPanel"), gen3Labels, parent),
      itemName_(std::move(itemName)), catalogue_(std::move(catalogue))
{
  // Items are added from the empty row only, and the header counts nothing.
  addMenu_->hide();
  fillCount_->hide();
  refresh();
}

GBASave::BagPocket BagEditPanel::pocket() const
{
  return GBASave::allBagPockets[static_cast<std::size_t>(pocketIndex())];
}

const GBASave* BagEditPanel::save() const
{
  return std::get_if<GBASave>(&document_.loaded());
}

void BagEditPanel::setSelectedItem(std::optional<std::int64_t> item)
{
  if (selected_ == item)
    return;
  selected_ = item;
  refresh();
}

void BagEditPanel::bump(int index, int delta)
{
  const GBASave* current = save();
  if (!current)
    return;
  const auto entries = current->bagSlots(pocket());
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size())
    return;
  const auto& slot = entries[static_cast<std::size_t>(index)];
  const std::int64_t cap = current->quantityCap(pocket());
  std::int64_t quantity = slot.quantity + delta;
  // A damaged quantity above the cap steps down to the cap, so the entry can be repaired.
  if (delta < 0 && slot.quantity > cap)
    quantity = cap;
  if (quantity < 1)
    document_.setGen3BagItem(pocket(), index, 0, 0);
  else
    document_.setGen3BagItem(pocket(), index, slot.itemID, quantity);
}

void BagEditPanel::remove(int index)
{
  if (save())
    document_.setGen3BagItem(pocket(), index, 0, 0);
}

void BagEditPanel::add()
{
  if (selected_)
    add(*selected_);
}

void BagEditPanel::add(std::int64_t item)
{
  const GBASave* current = save();
  if (!current)
    return;
  // Only an item of the game's catalogue: an unknown number in the bag can upset the game itself.
  const auto known = catalogue_();
  if (std::none_of(known.begin(), known.end(), [item](const ItemChoice& c) { return c.id == item; }))
    return;
  // A new last entry in the shown pocket, whichever pocket the game files the item under and whether the
  // pocket holds it already; the save refuses it when every slot is in use.
  const std::size_t count = current->bagSlots(pocket()).size();
  document_.setGen3BagItem(pocket(), static_cast<std::int64_t>(count), item, 1);
}

void BagEditPanel::fill(QVBoxLayout* rows)
{
  header_->setTitle(QStringLiteral("BAG — ") + gen3Labels[pocketIndex()].toUpper());
  const GBASave* current = save();
  const auto entries = current ? current->bagSlots(pocket()) : std::vector<GBASave::BagSlot>{};
  QWidget* page = rows->parentWidget();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i);
    QWidget* row = makeRow(index, itemName_(entries[i].itemID), page);
    connect(rowButton("minus"_sym, QStringLiteral("itemTolv.bagRow.minus"), row), &QToolButton::clicked, this,
            [this, index] { bump(index, -1); });
    row->layout()->addWidget(
        quantityLabel(QString::number(entries[i].quantity), 0, Palette::bronzeText(), row));
    connect(rowButton("plus"_sym, QStringLiteral("itemTolv.bagRow.plus"), row), &QToolButton::clicked, this,
            [this, index] { bump(index, 1); });
    auto* trash = rowButton("trash"_sym, QStringLiteral("itemTolv.bagRow.remove"), row);
    trash->setToolTip(QStringLiteral("Remove from bag"));
    connect(trash, &QToolButton::clicked, this, [this, index] { remove(index); });
    rows->addWidget(row);
  }
  QWidget* empty = makeRow(static_cast<int>(entries.size()), QStringLiteral("— empty —"), page);
  if (selected_) {
    auto* add = new QToolButton(empty);
    add->setObjectName(QStringLiteral("itemTolv.bag.add"));
    add->setText(QStringLiteral("Add"));
    add->setFont(tolv::font(13, QFont::DemiBold));
    add->setAutoRaise(true);
    connect(add, &QToolButton::clicked, this, qOverload<>(&BagEditPanel::add));
    empty->layout()->addWidget(add);
  }
  rows->addWidget(empty);
}

// --- Generation II ---------------------------------------------------------------------------------------

Gen2BagView::Gen2BagView(SaveDocument& document, quarn::GameVersion version,
                         std::function<QString(std::int64_t)> itemName, QWidget* parent)
    : BagEditorBase(document, QStringLiteral("itemTolv.gen2BagView"), gen2PickerLabels, parent),
      version_(version), itemName_(std::move(itemName))
{
  addMenu_->setObjectName(QStringLiteral("itemTolv.gen2Bag.add"));
  refresh();
}

Gen2Save::BagPocket Gen2BagView::pocket() const
{
  return Gen2Save::allBagPockets[static_cast<std::size_t>(pocketIndex())];
}

int Gen2BagView::capacity(Gen2Save::BagPocket pocket)
{
  switch (pocket) {
  case Gen2Save::BagPocket::items:
    return 20;
  case Gen2Save::BagPocket::balls:
    return 12;
  case Gen2Save::BagPocket::keyItems:
    return 25;
  case Gen2Save::BagPocket::tmHM:
    return 57;
  }
  return 0;
}

std::vector<Gen2Save::BagSlot> Gen2BagView::pocketSlots() const
{
  const auto* save = std::get_if<Gen2Save>(&document_.loaded());
  return save ? save->bagSlots(pocket()) : std::vector<Gen2Save::BagSlot>{};
}

std::vector<ItemChoice> Gen2BagView::addableItems() const
{
  std::set<std::int64_t> present;
  for (const auto& slot : pocketSlots())
    present.insert(slot.itemID);
  std::vector<ItemChoice> candidates;
  if (pocket() == Gen2Save::BagPocket::tmHM) {
    for (std::int64_t n = 1; n <= 57; ++n) {
      const std::int64_t id = Gen2Save::tmHMItemID(n);
      candidates.push_back({id, itemName_(id)});
    }
  } else {
    // Every item of the version, whichever pocket the game puts it in.
    candidates = Gen2ItemCatalog::options(version_);
  }
  std::vector<ItemChoice> result;
  for (auto& candidate : candidates)
    if (!present.contains(candidate.id))
      result.push_back(std::move(candidate));
  return result;
}

void Gen2BagView::commit(const std::vector<Gen2Save::BagSlot>& entries)
{
  document_.setGen2Bag(pocket(), entries);
}

void Gen2BagView::add(std::int64_t item)
{
  auto list = pocketSlots();
  const auto cap = static_cast<std::size_t>(capacity(pocket()));
  if (list.size() >= cap)
    return;
  if (std::any_of(list.begin(), list.end(), [item](const auto& slot) { return slot.itemID == item; }))
    return;
  list.push_back({item, 1});
  commit(list);
}

void Gen2BagView::remove(std::int64_t item)
{
  auto list = pocketSlots();
  std::erase_if(list, [item](const auto& slot) { return slot.itemID == item; });
  commit(list);
}

void Gen2BagView::setQuantity(std::int64_t item, std::int64_t quantity)
{
  auto list = pocketSlots();
  for (auto& slot : list)
    if (slot.itemID == item)
      slot.quantity = std::clamp<std::int64_t>(quantity, 1, 99);
  commit(list);
}

void Gen2BagView::fill(QVBoxLayout* rows)
{
  const auto list = pocketSlots();
  const int cap = capacity(pocket());
  header_->setTitle(QStringLiteral("SAVE BAG — ") + gen2HeaderLabels[pocketIndex()].toUpper());
  fillCount_->setText(QStringLiteral("%1/%2").arg(list.size()).arg(cap));
  const bool full = static_cast<int>(list.size()) >= cap;
  setAddChoices(addableItems(), [this](std::int64_t id) { add(id); });
  if (full)
    addMenu_->setEnabled(false);
  addMenu_->setToolTip(full ? fullHelp : addHelp);
  QWidget* page = rows->parentWidget();
  if (list.empty()) {
    rows->addWidget(emptyText(page));
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto slot = list[i];
    const QString name = itemName_(slot.itemID);
    QWidget* row = makeRow(static_cast<int>(i), name, page);
    if (pocket() != Gen2Save::BagPocket::keyItems) {
      auto* minus = rowButton("minus"_sym, QStringLiteral("itemTolv.bagRow.minus"), row);
      minus->setEnabled(slot.quantity > 1);
      connect(minus, &QToolButton::clicked, this,
              [this, slot] { setQuantity(slot.itemID, slot.quantity - 1); });
      row->layout()->addWidget(
          quantityLabel(QStringLiteral("×") + QString::number(slot.quantity), 34, Palette::gold(), row));
      auto* plus = rowButton("plus"_sym, QStringLiteral("itemTolv.bagRow.plus"), row);
      plus->setEnabled(slot.quantity < 99);
      connect(plus, &QToolButton::clicked, this,
              [this, slot] { setQuantity(slot.itemID, slot.quantity + 1); });
    }
    auto* trash = rowButton("trash"_sym, QStringLiteral("itemTolv.bagRow.remove"), row);
    trash->setToolTip(QStringLiteral("Remove from bag"));
    trash->setAccessibleName(QStringLiteral("Remove ") + name);
    connect(trash, &QToolButton::clicked, this, [this, id = slot.itemID] { remove(id); });
    rows->addWidget(row);
  }
}

// --- Generation IV ---------------------------------------------------------------------------------------

Gen4BagView::Gen4BagView(SaveDocument& document, quarn::GameVersion version,
                         std::function<QString(std::int64_t)> itemName, QWidget* parent)
    : BagEditorBase(document, QStringLiteral("itemTolv.gen4BagView"), gen4ShortLabels, parent),
      version_(version), itemName_(std::move(itemName))
{
  addMenu_->setObjectName(QStringLiteral("itemTolv.gen4Bag.add"));
  refresh();
}

Gen4Save::BagPocket Gen4BagView::pocket() const
{
  return Gen4Save::allBagPockets[static_cast<std::size_t>(pocketIndex())];
}

std::vector<Gen4Save::BagEntry> Gen4BagView::entries() const
{
  const auto* save = std::get_if<Gen4Save>(&document_.loaded());
  return save ? save->bagItems(pocket()) : std::vector<Gen4Save::BagEntry>{};
}

std::vector<ItemChoice> Gen4BagView::addableItems() const
{
  std::set<std::int64_t> present;
  for (const auto& entry : entries())
    present.insert(entry.itemID);
  std::vector<ItemChoice> result;
  for (auto& choice : Gen4ItemCatalog::options(version_, gen4CatalogLabels[pocketIndex()]))
    if (!present.contains(choice.id))
      result.push_back(std::move(choice));
  return result;
}

void Gen4BagView::add(std::int64_t item)
{
  // A full pocket keeps its entries; the edit is still one step.
  document_.setGen4BagItem(pocket(), item, 1);
}

void Gen4BagView::setCount(std::int64_t item, std::int64_t count)
{
  document_.setGen4BagItem(pocket(), item, count);
}

void Gen4BagView::fill(QVBoxLayout* rows)
{
  const auto list = entries();
  header_->setTitle(QStringLiteral("SAVE BAG — ") + gen4ShortLabels[pocketIndex()].toUpper());
  fillCount_->setText(QString::number(list.size()));
  setAddChoices(addableItems(), [this](std::int64_t id) { add(id); });
  QWidget* page = rows->parentWidget();
  if (list.empty()) {
    rows->addWidget(emptyText(page));
    return;
  }
  const bool counted = pocket() != Gen4Save::BagPocket::keyItems && pocket() != Gen4Save::BagPocket::tmHMs;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto entry = list[i];
    const QString name = itemName_(entry.itemID);
    QWidget* row = makeRow(static_cast<int>(i), name, page);
    if (counted) {
      auto* minus = rowButton("minus"_sym, QStringLiteral("itemTolv.bagRow.minus"), row);
      minus->setEnabled(entry.count >= 2);
      connect(minus, &QToolButton::clicked, this, [this, entry] { setCount(entry.itemID, entry.count - 1); });
      row->layout()->addWidget(
          quantityLabel(QStringLiteral("×") + QString::number(entry.count), 42, Palette::gold(), row));
      auto* plus = rowButton("plus"_sym, QStringLiteral("itemTolv.bagRow.plus"), row);
      plus->setEnabled(entry.count < 999);
      connect(plus, &QToolButton::clicked, this, [this, entry] { setCount(entry.itemID, entry.count + 1); });
    }
    auto* trash = rowButton("trash"_sym, QStringLiteral("itemTolv.bagRow.remove"), row);
    trash->setToolTip(QStringLiteral("Remove from bag"));
    trash->setAccessibleName(QStringLiteral("Remove ") + name);
    connect(trash, &QToolButton::clicked, this, [this, id = entry.itemID] { setCount(id, 0); });
    rows->addWidget(row);
  }
}

} // namespace ostrel
