/*
 * Shows the item browser: a searchable list, the detail of the chosen item and, on demand, an
 * editor for the open save's bag. The model holds the state (screen, game, search, selection, bag
 * mode); clicks, arrow keys and the search field write to it, and its signals lead back into the
 * refresh methods that update the widgets. Rows travel from the model through the list model's
 * roles to the delegate, which paints them. The build methods must run before the first refresh,
 * since the refreshes use the widgets they create without checking for null.
 */
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeSegmented.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Editors/ListKeyboard.h"
#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/ItemTolv/ItemTolvBagEditors.h"
#include "OstrelTolv/ItemTolv/ItemTolvDetailView.h"
#include "OstrelTolv/Presentation/PlaceName.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

// The tallest the bag editor below the columns gets.
constexpr int bagEditorMaximumHeight = 220;

// The length is passed along because a string_view need not end in a zero byte; without it
// fromUtf8 could read past the text.
QString qstr(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Every game name on this screen comes through here, so the chooser, the menu and the messages
// spell a game alike.
QString versionName(quarn::GameVersion version)
{
  return qstr(quarn::displayName(version));
}

// The panel decoration of the Item Tolv's two columns: black at 20 % in a rounded rectangle with a hairline.
class ContentBlock : public QWidget {
public:
  // The background is translucent because the panel leaves its corners unpainted and darkens the
  // rest only by a fifth; whatever lies behind has to show through.
  explicit ContentBlock(QWidget* parent = nullptr) : QWidget(parent)
  {
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    // The panel is drawn again only when its size changes.
    const qreal ratio = devicePixelRatioF();
    // The cached face is measured in device pixels: a 332 × 600 panel at ratio 2 needs 664 × 1200.
    // The ratio is compared as well, so moving to a screen with another scale also draws the face
    // anew.
    if (face_.size() != size() * ratio || face_.devicePixelRatio() != ratio) {
      face_ = QPixmap(size() * ratio);
      face_.setDevicePixelRatio(ratio);
      // A new QPixmap starts with undefined contents, so it must be cleared before the antialiased
      // corners are blended onto it.
      face_.fill(Qt::transparent);
      QPainter p(&face_);
      p.setRenderHint(QPainter::Antialiasing);
      // The half-point inset centres the one-point pen inside the widget; on the bare rectangle
      // the outer half of the hairline would be cut off.
      const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
      p.setPen(QPen(Palette::hairline(), 1));
      p.setBrush(QColor(0, 0, 0, 51));
      p.drawRoundedRect(r, 16, 16);
    }
    QPainter p(this);
    p.drawPixmap(0, 0, face_);
  }

private:
  QPixmap face_;
};

} // namespace

// MARK: ItemTolvListModel

ItemTolvListModel::ItemTolvListModel(QObject* parent) : QAbstractListModel(parent) {}

// Replaces all rows at once. The reset tells the view to drop its indexes, so the swap has to
// happen between the two calls. The selection is left as it is, because it is an item number and
// not a row, and it may name an item the new rows lack.
void ItemTolvListModel::setItems(std::vector<quarn::ItemSummary> items)
{
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

// Moves the highlight by announcing two rows at most: going from item 4 to item 7 repaints the
// rows of 4 and 7 and leaves the others alone. An unset side, or an item that the search has
// filtered out, has no row and is skipped.
void ItemTolvListModel::setSelection(std::optional<std::int64_t> selection)
{
  if (selection_ == selection)
    return;
  const auto before = selection_;
  // Stored before the signals go out, since a view answering dataChanged reads selectedRole and
  // must already see the new value.
  selection_ = selection;
  for (const auto id : {before, selection})
    if (id)
      if (const int row = rowOf(*id); row >= 0)
        emit dataChanged(index(row), index(row), {selectedRole});
}

// A linear search that returns the first match, or -1 when the item is not among the current rows.
// Callers have to check for -1 before they build an index from the result.
int ItemTolvListModel::rowOf(std::int64_t id) const
{
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id == id)
      return static_cast<int>(i);
  return -1;
}

int ItemTolvListModel::rowCount(const QModelIndex& parent) const
{
  // The list is flat: only the invisible root has children, so a valid parent reports none.
  return parent.isValid() ? 0 : static_cast<int>(items_.size());
}

QVariant ItemTolvListModel::data(const QModelIndex& index, int role) const
{
  // An index past the end, for example one kept from before the rows shrank, yields an empty value
  // instead of reading outside the vector.
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const quarn::ItemSummary& item = items_[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  // Screen readers get the bare name here; the price and the shop badge are only painted.
  case Qt::AccessibleTextRole:
    return QString::fromStdString(item.name);
  case idRole:
    // Wrapped as qlonglong to match the toLongLong() with which the delegate and the click
    // handlers read it back.
    return QVariant::fromValue<qlonglong>(item.id);
  case selectedRole:
    // With nothing selected this is false for every row, so no row gets the highlight.
    return selection_ && *selection_ == item.id;
  case priceRole:
    return QVariant::fromValue<qlonglong>(item.price);
  case soldRole:
    return item.isSold;
  case pocketRole:
    return QString::fromStdString(item.pocket);
  default:
    return {};
  }
}

// MARK: ItemTolvRowDelegate

ItemTolvRowDelegate::ItemTolvRowDelegate(const GameDataService& data, QObject* parent)
    : QStyledItemDelegate(parent), data_(data)
{
}

// The height is 58: 8 above, 38 of content, 8 below and a gap of 4 that paint() takes off the
// bottom again. It is the same for every row, which the list's uniform item sizes rely on, and the
// list's minimum height of two rows comes to 116 from it.
QSize ItemTolvRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return {280, 8 + 38 + 8 + 4};
}

namespace {

// Built once and shared, as it is both measured for the badge and drawn in it for each sold row.
const QString& inShopsText()
{
  static const QString text = QStringLiteral("In shops");
  return text;
}

// The row fonts are functions because painting and the badge's hit area must measure with the same
// ones. A size changed in only one of the two places would move the badge away from its text.
QFont inShopsFont()
{
  return tolv::font(11, QFont::DemiBold);
}

// Its height also sets where the second line begins: the content's top plus this font's height
// plus 3.
QFont rowNameFont()
{
  return tolv::font(16, QFont::DemiBold);
}

QFont buyFont()
{
  return tolv::font(10, QFont::Black, false, 0.4);
}

QFont priceFont()
{
  return tolv::font(11, QFont::DemiBold, true);
}

QFont notSoldFont()
{
  return tolv::font(10, QFont::Bold);
}

} // namespace

// Works out the badge's place from the row rectangle and the model's roles alone, so the tooltip
// can find it without painting. Rows not sold in a shop give an empty rectangle, which contains no
// point. paint() draws the badge's outline from this same result.
QRectF ItemTolvRowDelegate::inShopsBadgeRect(const QRect& rowRect, const QModelIndex& index)
{
  if (!index.data(ItemTolvListModel::soldRole).toBool())
    return {};
  // The same walk along the second line as paint().
  const QRectF content = QRectF(rowRect).adjusted(0, 0, 0, -4).adjusted(8, 8, -8, -8);
  // The left edge of the text: a sprite 30 wide and a gap of 10, the same figures paint() uses.
  double x = content.left() + 30 + 10;
  const double y = content.top() + QFontMetrics(rowNameFont()).height() + 3;
  const std::int64_t price = index.data(ItemTolvListModel::priceRole).toLongLong();
  if (price < 1)
    x += QFontMetrics(notSoldFont()).horizontalAdvance(QStringLiteral("NOT SOLD"));
  else
    x += QFontMetrics(buyFont()).horizontalAdvance(QStringLiteral("BUY")) + 3 +
         QFontMetrics(priceFont()).horizontalAdvance(ItemTolvModel::priceText(price));
  x += 6;
  // The width adds up as 5 padding, a 10-wide cart, a gap of 2, the text and 5 padding again: a
  // text 44 wide gives a badge of 66. The extra 3 in height and the 1 taken from the top leave
  // room around the letters.
  const QFontMetrics metrics(inShopsFont());
  return {x, y - 1, 5.0 + 10 + 2 + metrics.horizontalAdvance(inShopsText()) + 5, metrics.height() + 3.0};
}

// Gives a tooltip to the badge alone, not to the whole row. Each tooltip event is answered with
// true, so the base class never adds one of its own; other help events go on to it.
bool ItemTolvRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
  if (event && event->type() == QEvent::ToolTip) {
    if (inShopsBadgeRect(option.rect, index).contains(event->pos())) {
      QToolTip::showText(event->globalPos(), QStringLiteral("Sold in a shop in this game"), view);
      return true;
    }
    // Clears a tooltip still showing from a badge when the pointer has come to rest elsewhere on
    // the row.
    QToolTip::hideText();
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// The sprite cache is keyed by item number only, so pictures from another generation would turn up
// under the same numbers if it were kept. Games of one generation share the cache. At the first
// call there is no earlier version and nothing to clear.
void ItemTolvRowDelegate::setVersion(quarn::GameVersion version)
{
  if (version_ && quarn::generation(*version_) != quarn::generation(version))
    sprites_.clear();
  version_ = version;
}

// Loads a sprite on first use and then serves it from the cache, as paint() asks for it at each
// repaint. A null image tells paint() to draw the bag symbol.
QImage ItemTolvRowDelegate::rowSprite(qlonglong itemID) const
{
  // Rows outside Generation III draw the bag.
  if (!version_ || quarn::generation(*version_) != 3)
    return {};
  auto cached = sprites_.find(itemID);
  if (cached == sprites_.end()) {
    QImage loaded;
    if (const auto url = data_.itemSpriteURL(itemID, *version_))
      loaded.load(url->toLocalFile());
    // The result is stored even when no file was found or loading failed; otherwise such a row
    // would try the disk again at every repaint.
    cached = sprites_.insert(itemID, loaded);
  }
  return *cached;
}

// Draws one row in two passes from left to right: the name on the first line, then price, shop
// badge and pocket on the second, with x moving along as each piece is drawn. Only the model's
// roles and the delegate's own settings are read. The painter is shared by all rows, hence the
// save and restore around everything.
void ItemTolvRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QRectF row = QRectF(option.rect).adjusted(0, 0, 0, -4);
  if (index.data(ItemTolvListModel::selectedRole).toBool()) {
    // Bronze at 28 %, blurred 4, one point down, under the gold fill and the ring.
    ChromePaint::softShadow(*painter, ChromePaint::roundedRect(row, 10), withOpacity(Palette::bronze(), 0.28),
                            4, QPointF(0, 1));
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(Palette::gold(), 0.1));
    painter->drawRoundedRect(row, 10, 10);
    paintBronzeSelectionRing(*painter, row, true, 10);
  }
  // From a row of 58, less the gap of 4 and the two paddings of 8, 38 remain. The sprite of 30 is
  // centred in it, with 4 free above and below.
  const QRectF content = row.adjusted(8, 8, -8, -8);
  const QRectF sprite(content.left(), content.center().y() - 15, 30, 30);
  const QImage image = rowSprite(index.data(ItemTolvListModel::idRole).toLongLong());
  if (!image.isNull()) {
    // Smoothing is off so that the small sprite keeps hard pixel edges when it is enlarged.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The image fills the 30-point square as far as its shape allows: 24 × 32 becomes 22.5 × 30
    // and is then centred, leaving 3.75 free at either side.
    const QSizeF fitted = QSizeF(image.size()).scaled(sprite.size(), Qt::KeepAspectRatio);
    painter->drawImage(QRectF(sprite.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted),
                       image);
  } else {
    // The symbol is 15.6 wide, about half the sprite's square, and is centred in that square so
    // that the text starts at the same place with or without a sprite.
    const double side = 30 * 0.52;
    SymbolIcon::paint(*painter, QRectF(sprite.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                      "bag.fill"_sym, withOpacity(Palette::bronzeText(), 0.45));
  }
  const double left = sprite.right() + 10;
  const QFont nameFont = rowNameFont();
  const QFontMetrics nameMetrics(nameFont);
  painter->setFont(nameFont);
  painter->setPen(Palette::bronzeText());
  LaidOutText::draw(*painter, QRectF(left, content.top(), content.right() - left, nameMetrics.height()),
                    Qt::AlignLeft | Qt::AlignTop,
                    nameMetrics.elidedText(index.data().toString(), Qt::ElideRight,
                                           static_cast<int>(content.right() - left)));
  double x = left;
  const double y = content.top() + nameMetrics.height() + 3;
  const std::int64_t price = index.data(ItemTolvListModel::priceRole).toLongLong();
  // Draws one piece of the second line and moves x past it, so the order of the calls is the order
  // on screen. drawText takes a baseline, hence the ascent added to y: pieces in different fonts
  // line up at the top.
  const auto drawText = [&](const QString& text, const QFont& font, const QColor& color) {
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetrics metrics(font);
    painter->drawText(QPointF(x, y + metrics.ascent()), text);
    x += metrics.horizontalAdvance(text);
  };
  const qlonglong id = index.data(ItemTolvListModel::idRole).toLongLong();
  // The price text depends on more than the price: whether this game sells the item, whether its
  // shop lists are known at all, and whether the kindred games sell it. While no kindred set is
  // given, the item counts as sold there. A result other than the two handled below leaves the
  // price out.
  const ItemPriceShown shown = itemPriceShown(price, index.data(ItemTolvListModel::soldRole).toBool(),
                                              shopDataKnown_, !kindredSold_ || kindredSold_->contains(id));
  if (shown == ItemPriceShown::notSold) {
    drawText(QStringLiteral("NOT SOLD"), notSoldFont(), withOpacity(Palette::bronzeText(), 0.45));
  } else if (shown == ItemPriceShown::buyPrice) {
    const QColor gold = withOpacity(Palette::gold(), 0.9);
    drawText(QStringLiteral("BUY"), buyFont(), gold);
    x += 3;
    drawText(ItemTolvModel::priceText(price), priceFont(), gold);
  }
  x += 6;
  if (index.data(ItemTolvListModel::soldRole).toBool()) {
    const QFont font = inShopsFont();
    const QString& text = inShopsText();
    const QRectF badge = inShopsBadgeRect(option.rect, index);
    painter->setPen(QPen(withOpacity(Palette::gold(), 0.3), 1));
    painter->setBrush(withOpacity(Palette::gold(), 0.1));
    painter->drawRoundedRect(badge, badge.height() / 2, badge.height() / 2);
    SymbolIcon::paint(*painter, QRectF(x + 5, badge.center().y() - 5, 10, 10), "cart.fill"_sym,
                      withOpacity(Palette::gold(), 0.85));
    x += 5 + 10 + 2;
    drawText(text, font, withOpacity(Palette::gold(), 0.85));
    // Passes the badge's right padding of 5 and then a gap of 6 before the pocket.
    x += 5 + 6;
  }
  // The pocket is named only where it tells something: an empty one and the general "Items" pocket
  // are left out.
  const QString pocket = index.data(ItemTolvListModel::pocketRole).toString();
  if (!pocket.isEmpty() && pocket != QStringLiteral("Items"))
    drawText(pocket, tolv::font(11, QFont::Medium), Palette::textTertiary());
  painter->restore();
}

// MARK: ItemTolvRootView

ItemTolvRootView::ItemTolvRootView(SaveDocument& document, std::function<void()> openSpecialEvents,
                                   std::optional<std::int64_t> jumpTarget, DozoduzService& service,
                                   DozoduzProfile& profile, GameDataService& data, QWidget* parent)
    : QWidget(parent), document_(document), openSpecialEvents_(std::move(openSpecialEvents)), data_(data)
{
  setObjectName(QStringLiteral("itemTolv"));
  // Made before the pages, since the connections and first refreshes below need it. This widget is
  // its parent and so deletes it.
  model_ = new ItemTolvModel(document, service, profile, data, jumpTarget, this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 0, 16, 16);
  screens_ = new QStackedWidget(this);
  column->addWidget(screens_);
  unavailable_ = buildUnavailable();
  chooser_ = buildChooser();
  columns_ = buildColumns();
  screens_->addWidget(unavailable_);
  screens_->addWidget(chooser_);
  screens_->addWidget(columns_);

  connect(model_, &ItemTolvModel::screenChanged, this, &ItemTolvRootView::refreshScreen);
  // A changed item list resets the rows, while a changed selection keeps them and scrolls to the
  // chosen one. The flag passed to refreshList makes that difference.
  connect(model_, &ItemTolvModel::itemsChanged, this, [this] { refreshList(false); });
  connect(model_, &ItemTolvModel::selectionChanged, this, [this] { refreshList(true); });
  connect(model_, &ItemTolvModel::detailChanged, this, &ItemTolvRootView::refreshDetail);
  connect(&document_, &SaveDocument::loadedChanged, this, &ItemTolvRootView::refreshBrowser);
  connect(&document_, &SaveDocument::loadedChanged, this, &ItemTolvRootView::refreshBag);
  connect(model_, &ItemTolvModel::bagEditModeChanged, this, &ItemTolvRootView::refreshBag);
  connect(model_, &ItemTolvModel::itemsChanged, this, &ItemTolvRootView::refreshBag);
  // Only BagEditPanel follows the list's selection. With another editor, or none, the cast gives
  // null and nothing happens.
  connect(model_, &ItemTolvModel::selectionChanged, this, [this] {
    if (auto* panel = qobject_cast<BagEditPanel*>(bagEditor_))
      panel->setSelectedItem(model_->selection());
  });
  // The first state is fetched by hand: whatever the model settled while it was being constructed
  // could not reach connections made afterwards.
  refreshScreen();
  refreshBag();
  refreshList(false);
  refreshDetail();
}

// The model takes the item as its jump target, the same thing as the constructor's jumpTarget, so
// a view already open can be sent to an item too.
void ItemTolvRootView::openItem(std::int64_t item)
{
  model_->setJumpTarget(item);
}

// The search field and the mode switch are widgets with a state of their own, so they are put back
// here beside the model. Id 0 is the "Browse Items" segment.
void ItemTolvRootView::showDefaultState()
{
  search_->setText(QString());
  modeSwitch_->setCurrentId(0);
  model_->showDefaultState();
  list_->scrollToTop();
}

// A fixed page with nothing to refresh; the equal stretches above and below keep its text in the
// middle.
QWidget* ItemTolvRootView::buildUnavailable()
{
  auto* page = new QWidget(this);
  page->setObjectName(QStringLiteral("itemTolv.unavailable"));
  auto* column = new QVBoxLayout(page);
  column->setSpacing(14);
  column->addStretch(1);
  column->addWidget(new SymbolView("exclamationmark.icloud"_sym, 42, Palette::textTertiary(), page), 0,
                    Qt::AlignHCenter);
  column->addWidget(tolv::label(QStringLiteral("Item Data Unavailable"), tolv::font(22, QFont::DemiBold),
                                Palette::titleText(), page),
                    0, Qt::AlignHCenter);
  column->addWidget(tolv::label(QStringLiteral("The bundled game-data library couldn’t be opened."),
                                tolv::font(12, QFont::Normal), Palette::textSecondary(), page),
                    0, Qt::AlignHCenter);
  column->addStretch(1);
  return page;
}

// Builds one page for two screens: the choice of a game and the message that a game has no item
// data. The symbol, title and text stay empty here, and refreshChooser() fills them according to
// the screen.
QWidget* ItemTolvRootView::buildChooser()
{
  // The twenty buttons are taller than a small window: the frame scrolls.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; border: none; }"));
  scroll->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll);
  // Has no parent yet; setWidget() below hands it to the scroll area, which then deletes it.
  auto* page = new QWidget;
  auto* outer = new QVBoxLayout(page);
  outer->addStretch(1);
  auto* card = new PanelCard(22, false, Palette::selection(), page);
  card->setObjectName(QStringLiteral("itemTolv.chooser"));
  card->setMaximumWidth(520);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(22);
  auto* head = new QVBoxLayout;
  head->setSpacing(10);
  chooserSymbol_ = new QLabel(card);
  head->addWidget(chooserSymbol_, 0, Qt::AlignHCenter);
  chooserTitle_ = tolv::label(QString(), tolv::font(24, QFont::DemiBold), Palette::titleText(), card);
  chooserTitle_->setObjectName(QStringLiteral("itemTolv.chooserTitle"));
  head->addWidget(chooserTitle_, 0, Qt::AlignHCenter);
  chooserText_ = tolv::label(QString(), tolv::font(12, QFont::Normal), Palette::textSecondary(), card);
  chooserText_->setObjectName(QStringLiteral("itemTolv.chooserText"));
  chooserText_->setWordWrap(true);
  chooserText_->setAlignment(Qt::AlignHCenter);
  head->addWidget(chooserText_); // no alignment: a wrapping label needs its height for the width
  column->addLayout(head);
  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(10);
  for (const quarn::GameVersion version : quarn::allGameVersions) {
    auto* button = new ChromeButton(ChromeButtonStyle::ghostBronzeProminent, QString(), card);
    // The object name is more than a label for tests or styles: refreshChooser() finds the button
    // again by this same prefix and raw value, so both places have to change together.
    button->setObjectName(QStringLiteral("itemTolv.choose.") + qstr(quarn::rawValue(version)));
    button->setAccessibleName(versionName(version));
    button->setMinimumHeight(34);
    button->setFixedWidth(300);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    auto* symbol = new SymbolView("cartridge.fill"_sym, 14, withOpacity(Palette::gold(), 0.85), button);
    // The symbol and labels lie on top of the button; letting the mouse through keeps clicks and
    // hover with the button over its whole face.
    symbol->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(symbol);
    auto* name =
        tolv::label(versionName(version), tolv::font(16, QFont::DemiBold), Palette::bronzeText(), button);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name);
    row->addStretch(1);
    auto* region = tolv::label(ItemTolvModel::regionLabel(version), tolv::font(12, QFont::Medium),
                               Palette::textSecondary(), button);
    region->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(region);
    // The version is captured by value, since the loop variable is gone by the time of a click.
    connect(button, &QAbstractButton::clicked, this, [this, version] { model_->setVersion(version); });
    buttons->addWidget(button, 0, Qt::AlignHCenter);
  }
  column->addLayout(buttons);
  outer->addWidget(card, 0, Qt::AlignHCenter);
  outer->addStretch(1);
  scroll->setWidget(page);
  // Has to follow setWidget(), which switches the page's background fill on; set earlier, it would
  // be undone.
  page->setAutoFillBackground(false);
  return scroll;
}

namespace {

// Keeps the selected row of a list in view when the list changes height (the bag editor below takes room
// or gives it back).
class SelectionInView : public QObject {
public:
  // The list is the parent, so this object lives exactly as long as the list it points to.
  SelectionInView(QListView* list, std::function<std::optional<int>()> selectedRow)
      : QObject(list), list_(list), selectedRow_(std::move(selectedRow))
  {
    // The viewport is watched and not the list itself, because the rows are laid out in the
    // viewport's size.
    list->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    // Once the list has taken its new size in (its scroll range follows the resize).
    if (event->type() == QEvent::Resize)
      QMetaObject::invokeMethod(
          this,
          [this] {
            // With nothing selected, or the selected item filtered out, the scroll position is
            // left alone. The running animations are found as children of the scroll bar, which is
            // where refreshList() puts them.
            if (const auto row = selectedRow_()) {
              // A scroll still on its way aims at the old height: the new one decides.
              for (auto* animation : list_->verticalScrollBar()->findChildren<QPropertyAnimation*>())
                animation->stop();
              // EnsureVisible moves the list no further than needed, so a row already in full view
              // does not shift.
              list_->scrollTo(list_->model()->index(*row, 0), QAbstractItemView::EnsureVisible);
            }
          },
          Qt::QueuedConnection);
    // The base class returns false, so the viewport still handles the resize itself.
    return QObject::eventFilter(watched, event);
  }

private:
  QListView* list_;
  std::function<std::optional<int>()> selectedRow_;
};

} // namespace

// Builds the left column from top to bottom: title, mode switch, game menu, trainer line, search,
// count and list. The parts that depend on the game or the save are left empty for
// refreshBrowser() and refreshList(). With 16 of margin on each side, the width of 332 leaves 300
// for the content.
QWidget* ItemTolvRootView::buildBrowserColumn()
{
  auto* block = new ContentBlock(this);
  block->setObjectName(QStringLiteral("itemTolv.browser"));
  block->setFixedWidth(332);
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(12);
  column->addWidget(new BronzeSectionHeader(QStringLiteral("Item Tolv"), Palette::labelMuted(), 12, block));

  modeSwitch_ = new BronzeSegmentedControl({}, block);
  modeSwitch_->setObjectName(QStringLiteral("itemTolv.bagEditToggle"));
  modeSwitch_->setAccessibleName(QStringLiteral("Item Tolv mode"));
  modeSwitch_->addSegment(QStringLiteral("Browse Items"), 0);
  modeSwitch_->addSegment(QStringLiteral("Edit Save Bag"), 1);
  modeSwitch_->setCurrentId(0);
  modeButtons_ = modeSwitch_->group();
  // The switch only asks the model for the mode; the editor itself appears when bagEditModeChanged
  // brings refreshBag() in.
  connect(modeSwitch_, &BronzeSegmentedControl::chosen, this,
          [this](int which) { model_->setBagEditMode(which == 1); });
  column->addWidget(modeSwitch_);

  gameMenu_ = new ItemTolvGameMenuButton(block);
  gameMenu_->setObjectName(QStringLiteral("itemTolv.gameMenu"));
  // The menu starts empty, but it has to exist: refreshBrowser() clears and fills it without
  // checking for null.
  gameMenu_->setMenu(new QMenu(gameMenu_));
  column->addWidget(gameMenu_);
  trainerLine_ = new QWidget(block);
  trainerLine_->setObjectName(QStringLiteral("itemTolv.trainerLine"));
  // The layout installs itself on the widget. refreshBrowser() casts it back to QHBoxLayout, so
  // its type must not change here alone.
  new QHBoxLayout(trainerLine_);
  trainerLine_->layout()->setContentsMargins(0, 0, 0, 0);
  column->addWidget(trainerLine_);

  search_ = new BronzeSearchField(QStringLiteral("Search items…"), block);
  search_->setObjectName(QStringLiteral("itemTolv.search"));
  // The list is refreshed right here after the text is stored. The order matters, since
  // filteredItems() has to see the new search.
  connect(search_, &BronzeSearchField::textChanged, this, [this](const QString& text) {
    model_->setSearch(text);
    refreshList(false);
  });
  column->addWidget(search_);
  auto* countRow = new QHBoxLayout;
  countRow->setSpacing(6);
  auto* countIcon = new SymbolView("bag"_sym, 13, Palette::textSecondary(), block);
  countIcon->setObjectName(QStringLiteral("itemTolv.countLine.icon"));
  countRow->addWidget(countIcon);
  countLine_ = tolv::label(QString(), tolv::font(13, QFont::Medium), Palette::textSecondary(), block);
  countLine_->setObjectName(QStringLiteral("itemTolv.countLine"));
  countRow->addWidget(countLine_);
  countRow->addStretch(1);
  column->addLayout(countRow);
  // Where the data holds no shop lists for the game, the list says so as the detail does.
  noShopData_ = tolv::label(QString(), tolv::font(12, QFont::Medium), Palette::textTertiary(), block);
  noShopData_->setObjectName(QStringLiteral("itemTolv.noShopData"));
  noShopData_->setWordWrap(true);
  noShopData_->hide();
  column->addWidget(noShopData_);

  list_ = new QListView(block);
  list_->setObjectName(QStringLiteral("itemTolv.list"));
  list_->setFrameShape(QFrame::NoFrame);
  list_->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
  // The view's own selection is off because the model holds the chosen item and the delegate
  // paints it through selectedRole; otherwise two highlights could disagree.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  // Lets the view measure one row for all of them, which holds because the delegate's size hint is
  // constant.
  list_->setUniformItemSizes(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  slimBronzeScrollbar(list_);
  listModel_ = new ItemTolvListModel(this);
  delegate_ = new ItemTolvRowDelegate(data_, this);
  list_->setModel(listModel_);
  list_->setItemDelegate(delegate_);
  // Two rows stay in view when the bag editor below takes the rest of the height.
  list_->setMinimumHeight(2 * delegate_->sizeHint({}, {}).height());
  // Hands over the item's number and not its row, since rows shift with each change of the search.
  connect(list_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    model_->setSelection(index.data(ItemTolvListModel::idRole).toLongLong());
  });
  // Turns the selected item into its current row, or nothing when there is no selection or the
  // search hides it. Keeping the row in view and moving by arrow keys both start from this answer.
  const auto selectedRow = [this]() -> std::optional<int> {
    const int row = model_->selection() ? listModel_->rowOf(*model_->selection()) : -1;
    return row >= 0 ? std::optional<int>(row) : std::nullopt;
  };
  new SelectionInView(list_, selectedRow);
  // The arrow keys deal in rows, so the row is turned into an item number and sent down the same
  // path as a click.
  chooseRowsWithArrows(
      list_, selectedRow,
      [this](int row) {
        model_->setSelection(listModel_->index(row).data(ItemTolvListModel::idRole).toLongLong());
      });
  column->addWidget(list_, 1);
  return block;
}

namespace {

// The browser and detail columns above the bag editor. They ask for no more than their minimum, so that the
// editor below gets the height its rows need first and the columns take whatever is left.
class YieldingRow : public QWidget {
public:
  using QWidget::QWidget;
  // The preferred height shrinks to the minimum, so when the page's height is shared out the bag
  // editor's preferred height is met first. The stretch of 1 then gives the remaining height back
  // to the columns.
  QSize sizeHint() const override { return minimumSizeHint(); }
};

} // namespace

// Stacks the two columns over the bag editor's host. The browser has a fixed width, so the detail
// column takes all the extra width through its stretch of 1.
QWidget* ItemTolvRootView::buildColumns()
{
  auto* page = new QWidget(this);
  auto* stack = new QVBoxLayout(page);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(12);
  auto* columns = new YieldingRow(page);
  columns->setObjectName(QStringLiteral("itemTolv.columns"));
  auto* row = new QHBoxLayout(columns);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  stack->addWidget(columns, 1);
  bagHost_ = new QWidget(page);
  bagHost_->setObjectName(QStringLiteral("itemTolv.bagHost"));
  // The editor is as tall as its rows need, at most 220 pixels; the columns take the rest.
  bagHost_->setMaximumHeight(bagEditorMaximumHeight);
  auto* bagLayout = new QVBoxLayout(bagHost_);
  bagLayout->setContentsMargins(0, 0, 0, 0);
  // Stays hidden until refreshBag() puts an editor in; a visible empty host would still cost the
  // 12 of spacing.
  bagHost_->hide();
  stack->addWidget(bagHost_, 0);
  row->addWidget(buildBrowserColumn());
  auto* detail = new ContentBlock(columns);
  detail->setObjectName(QStringLiteral("itemTolv.detail"));
  auto* detailColumn = new QVBoxLayout(detail);
  detailColumn->setContentsMargins(0, 0, 0, 0);
  detailPane_ = new QStackedWidget(detail);
  detailPlaceholder_ = new QWidget(detailPane_);
  detailPlaceholder_->setObjectName(QStringLiteral("itemTolv.detailPlaceholder"));
  auto* placeholder = new QVBoxLayout(detailPlaceholder_);
  placeholder->addStretch(1);
  placeholder->addWidget(
      new SymbolView("bag"_sym, 40, withOpacity(Palette::bronzeText(), 0.5), detailPlaceholder_), 0,
      Qt::AlignHCenter);
  placeholder->addWidget(tolv::label(QStringLiteral("Select an item"), tolv::font(15, QFont::Normal),
                                     Palette::textSecondary(), detailPlaceholder_),
                         0, Qt::AlignHCenter);
  placeholder->addStretch(1);
  detailPane_->addWidget(detailPlaceholder_);
  detailScroll_ = new QScrollArea(detailPane_);
  detailScroll_->setObjectName(QStringLiteral("itemTolv.detailScroll"));
  detailScroll_->setWidgetResizable(true);
  slimBronzeScrollbar(detailScroll_);
  // Made without a parent, as setWidget() on the next line passes it to the scroll area.
  detailView_ = new ItemTolvDetailView(data_, openSpecialEvents_);
  detailScroll_->setWidget(detailView_);
  dozoduz::kit::clearScrollGround(detailScroll_);
  detailPane_->addWidget(detailScroll_);
  detailColumn->addWidget(detailPane_);
  row->addWidget(detail, 1);
  return page;
}

// Each page is brought up to date before it is shown, so no old text flashes up. The chooser page
// serves two of the screens.
void ItemTolvRootView::refreshScreen()
{
  switch (model_->screen()) {
  case ItemTolvScreen::unavailable:
    screens_->setCurrentWidget(unavailable_);
    break;
  case ItemTolvScreen::gameChooser:
  case ItemTolvScreen::noItemContent:
    refreshChooser();
    screens_->setCurrentWidget(chooser_);
    break;
  case ItemTolvScreen::columns:
    refreshBrowser();
    screens_->setCurrentWidget(columns_);
    break;
  }
}

// Rewrites the shared page for whichever of its two screens is current: choosing is true when a
// game must be picked, and false when the current game has no item list.
void ItemTolvRootView::refreshChooser()
{
  const bool choosing = model_->screen() == ItemTolvScreen::gameChooser;
  chooserSymbol_->setPixmap(SymbolIcon::pixmap(choosing ? "gamecontroller"_sym : "bag.badge.questionmark"_sym,
                                               42, Palette::textTertiary(), devicePixelRatioF()));
  chooserTitle_->setText(choosing ? QStringLiteral("Choose Your Game") : QStringLiteral("No Item Data Yet"));
  chooserText_->setText(
      choosing ? QStringLiteral(
                     "Item Tolv is version-exact — every price, shop, and find-spot is tuned to one specific "
                     "game. Pick the one you’re playing, or just open a save file and it’s detected for you.")
               : QStringLiteral("Item Tolv is version-exact, and the ") + versionName(model_->version()) +
                     QStringLiteral(
                         " item list hasn’t been built yet — Generation I ships as a Pokédex & walkthrough "
                         "companion for now. Pick a Generation III game to browse its items."));
  // Runs over the same list of games from which buildChooser() made the buttons, so each lookup
  // finds its button.
  for (const quarn::GameVersion version : quarn::allGameVersions) {
    auto* button = chooser_->findChild<QAbstractButton*>(QStringLiteral("itemTolv.choose.") +
                                                         qstr(quarn::rawValue(version)));
    // Every game stays choosable: the choice is stored as the preferred game even when the open save
    // belongs to another one (its own version then stays the one shown).
    button->setEnabled(true);
    button->setToolTip(QStringLiteral("Browse Item Tolv for Pokémon ") + versionName(version));
  }
}

// Brings the upper part of the browser column in line with the model and the open save. It can run
// repeatedly, and while another page is showing, so the menu and trainer line are emptied before
// they are filled.
void ItemTolvRootView::refreshBrowser()
{
  modeSwitch_->setVisible(model_->bagAvailable());
  const auto candidates = model_->candidateVersions();
  const quarn::GameVersion version = model_->version();
  // Two candidates are shown together as "A / B", because the save alone does not tell them apart.
  // For any other number the name of the current version stands alone.
  const QString label = candidates.size() == 2
                            ? versionName(candidates[0]) + QStringLiteral(" / ") + versionName(candidates[1])
                            : versionName(version);
  gameMenu_->setText(label);
  gameMenu_->setShowsChevron(model_->isAmbiguous());
  gameMenu_->setEnabled(model_->isAmbiguous());
  QMenu* menu = gameMenu_->menu();
  // Clearing also deletes the old actions, which belong to the menu; without it each refresh would
  // add the candidates again.
  menu->clear();
  for (const quarn::GameVersion candidate : candidates) {
    QAction* action = menu->addAction(versionName(candidate));
    if (candidate == version)
      action->setIcon(SymbolIcon::icon("checkmark"_sym, Palette::gold()));
    connect(action, &QAction::triggered, this, [this, candidate] { model_->setVersion(candidate); });
  }

  QLayout* line = trainerLine_->layout();
  // takeAt() hands the item over but leaves its widget alive, so both are deleted. The stretch at
  // the end has no widget, and deleting the null pointer does nothing.
  while (QLayoutItem* item = line->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  if (const auto trainer = ItemTolvModel::trainerLine(document_.loaded())) {
    const auto chip = [&](SymbolName symbol, const QString& text, const QString& help, const QString& name) {
      auto* holder = new QWidget(trainerLine_);
      holder->setObjectName(name);
      holder->setToolTip(help);
      auto* row = new QHBoxLayout(holder);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(4);
      row->addWidget(new SymbolView(symbol, 11, Palette::textSecondary(), holder));
      auto* label =
          tolv::label(text, tolv::font(13, QFont::DemiBold, true), Palette::textSecondary(), holder);
      // The holder and its text need different names so that each can be looked up alone:
      // itemTolv.trainerID and itemTolv.trainerIDText, for instance.
      label->setObjectName(name + QStringLiteral("Text"));
      row->addWidget(label);
      line->addWidget(holder);
    };
    chip("number"_sym, QString::number(trainer->trainerID), QStringLiteral("Trainer ID"),
         QStringLiteral("itemTolv.trainerID"));
    chip("clock"_sym, ItemTolvModel::playTimeText(trainer->hours, trainer->minutes),
         QStringLiteral("Play time"), QStringLiteral("itemTolv.playTime"));
  } else {
    line->addWidget(tolv::label(QStringLiteral("No save loaded"), tolv::font(13, QFont::Medium),
                                Palette::textTertiary(), trainerLine_));
  }
  // The stretch was removed with the other items above, so it is added again to keep the line to
  // the left.
  static_cast<QHBoxLayout*>(line)->addStretch(1);
}

// Refreshes the count, the delegate's settings and the rows. With scrollToSelection false the rows
// are replaced and the scroll position is not steered; with true the rows stay and the list moves
// to the selected one.
void ItemTolvRootView::refreshList(bool scrollToSelection)
{
  const auto items = model_->filteredItems();
  const std::size_t total = model_->allItems().size();
  // Equal counts mean the search hides nothing: "340 items", as against "12 of 340 items" while it
  // narrows the list.
  countLine_->setText(items.size() == total ? QString::number(total) + QStringLiteral(" items")
                                            : QString::number(items.size()) + QStringLiteral(" of ") +
                                                  QString::number(total) + QStringLiteral(" items"));
  delegate_->setVersion(model_->version());
  // Judged by all items and not the filtered ones, so a search that happens to match no sold item
  // does not bring up the notice about missing shop lists.
  const bool shopsKnown = ItemTolvModel::shopListsKnown(model_->allItems());
  delegate_->setShopDataKnown(shopsKnown);
  noShopData_->setText(ItemTolvModel::noShopDataText(model_->version()));
  noShopData_->setVisible(!shopsKnown);
  delegate_->setKindredSoldItems(model_->kindredSoldItems());
  if (!scrollToSelection)
    listModel_->setItems(items);
  // Comes after setItems(), because the changed rows are looked up among the current items.
  listModel_->setSelection(model_->selection());
  if (!scrollToSelection || !model_->selection())
    return;
  // The selected item can be missing from the rows when the search hides it; then there is nothing
  // to scroll to.
  const int row = listModel_->rowOf(*model_->selection());
  if (row < 0)
    return;
  // The list works out the target itself: scrollTo() jumps there, the bar's value is read, and the
  // bar is put back so that the move can be animated. From 0 to 580, say, the bar goes to 580,
  // back to 0 and then glides.
  QScrollBar* bar = list_->verticalScrollBar();
  const int from = bar->value();
  list_->scrollTo(listModel_->index(row), QAbstractItemView::PositionAtCenter);
  const int to = bar->value();
  // In these cases the jump already made is left to stand: there is no distance to cover, the user
  // wants less motion, or nobody can see the view.
  if (from == to || AccessibilityPrefs::shared().reduceMotion() || !isVisible())
    return;
  bar->setValue(from);
  // The scroll bar has to be the parent, because SelectionInView looks for running animations
  // among its children to stop them when the list changes height.
  auto* animation = new QPropertyAnimation(bar, "value", bar);
  animation->setDuration(200);
  animation->setEasingCurve(QEasingCurve::InOutQuad);
  animation->setStartValue(from);
  animation->setEndValue(to);
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Shows the model's detail, or the placeholder when there is none. The detail view is one widget
// used for all items, so it is filled first and shown afterwards.
void ItemTolvRootView::refreshDetail()
{
  const auto& detail = model_->detail();
  if (!detail) {
    detailPane_->setCurrentWidget(detailPlaceholder_);
    return;
  }
  detailView_->setDetail(*detail);
  // The scroll area is kept from item to item; without this a new item would open at the depth
  // where the last one was left.
  detailScroll_->verticalScrollBar()->setValue(0);
  detailPane_->setCurrentWidget(detailScroll_);
}

// Chooses the bag editor that fits the mode and the kind of save, and keeps the present one if it
// still fits. It is called for many signals, itemsChanged among them, so the early return matters:
// rebuilding each time would throw away the state of an editor in use.
void ItemTolvRootView::refreshBag()
{
  // Brings the switch into line when the mode was changed in the model and not by a click on the
  // switch.
  modeSwitch_->setCurrentId(model_->bagEditMode() ? 1 : 0);
  const LoadedSaveKind loaded = kind(document_.loaded());
  // The names are compared with the editor's className(), which includes the namespace. They have
  // to match the classes built below, or the editor would be rebuilt at every call. Null means no
  // editor: the bag mode is off, or the open save is of no kind handled here.
  const char* wanted = !model_->bagEditMode()           ? nullptr
                       : loaded == LoadedSaveKind::gen3 ? "ostrel::BagEditPanel"
                       : loaded == LoadedSaveKind::gen2 ? "ostrel::Gen2BagView"
                       : loaded == LoadedSaveKind::gen4 ? "ostrel::Gen4BagView"
                                                        : nullptr;
  // The shown editor follows the document's edits itself; it is built anew for another kind, file or game.
  if (bagEditor_ && wanted && qstrcmp(bagEditor_->metaObject()->className(), wanted) == 0 &&
      bagVersion_ == model_->version() && bagOpenGeneration_ == document_.openGeneration())
    return;
  // These two record what the new editor is built for. The next call compares them, so a second
  // file of the same kind and game still gets a fresh editor through its open generation.
  bagVersion_ = model_->version();
  bagOpenGeneration_ = document_.openGeneration();
  if (bagEditor_) {
    // Out of the tree at once; deleted once the event that led here (maybe one of its own) is done.
    bagEditor_->hide();
    // Without a parent the old editor no longer belongs to the host, so it cannot share the space
    // with its successor while it waits to be deleted.
    bagEditor_->setParent(nullptr);
    bagEditor_->deleteLater();
  }
  bagEditor_ = nullptr;
  bagHost_->setVisible(wanted != nullptr);
  if (!wanted)
    return;
  if (loaded == LoadedSaveKind::gen3) {
    auto* panel = new BagEditPanel(
        document_, [this](std::int64_t id) { return data_.itemName(id); },
        [this] {
          // Gathered whenever the panel asks for it and not once at construction, so the choices
          // follow the model's current items. Entries that are not real items are left out.
          std::vector<ItemChoice> items;
          for (const quarn::ItemSummary& item : model_->allItems())
            if (ItemTolvModel::isRealItem(item))
              items.push_back({item.id, QString::fromStdString(item.name)});
          return items;
        },
        bagHost_);
    // A new panel has missed the selectionChanged signals sent before it existed, so it is given
    // the current selection directly.
    panel->setSelectedItem(model_->selection());
    bagEditor_ = panel;
  } else if (loaded == LoadedSaveKind::gen2) {
    bagEditor_ = new Gen2BagView(
        document_, model_->version(), [this](std::int64_t id) { return model_->gen2BagItemName(id); },
        bagHost_);
  } else {
    // Only the fourth generation is left here, since a null choice has already returned. The name
    // lookup asks the model for its version at each call, while the view receives the version
    // once.
    bagEditor_ = new Gen4BagView(
        document_, model_->version(),
        [this](std::int64_t id) { return Gen4ItemCatalog::name(id, model_->version()); }, bagHost_);
  }
  bagHost_->layout()->addWidget(bagEditor_);
}

} // namespace ostrel
