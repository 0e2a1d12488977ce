/*
 * Draws a species field and runs its popup, where a search text narrows a list of catalog rows.
 * The list holds no items of its own: `shown_` maps list rows to catalog indices, and both
 * painting and choosing look the item up through it. `names_` runs parallel to `catalog_`, so the
 * two must be filled together and followed by `refilter()`, which recomputes `shown_` and resets
 * the row model. A choice leaves through the `selected` signal, while the displayed species
 * changes only through `setCurrent()`.
 */
#include "OstrelTolv/Dozoduz/CompareSpeciesPicker.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/PopupPlacement.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzBrowserColumn.h"
#include "OstrelTolv/Editors/PickerPopup.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

// The list's 304 plus the column's 12-point margin on both sides gives 328; change the three
// together.
constexpr int popupWidth = 328;
constexpr int listWidth = 304;
constexpr int listHeight = 320;

// The popup's ground: the surface ink with a strong hairline.
class PickerPanel : public QFrame {
public:
  // The popup flag makes this a top-level window in spite of its parent, so Qt closes it on a
  // press outside. The parent still owns it.
  explicit PickerPanel(QWidget* parent) : QFrame(parent, Qt::Popup) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.fillRect(rect(), Palette::surfaceInk());
    p.setPen(QPen(Palette::hairlineStrong(), 1));
    // Insetting by half a pixel centres the one-pixel pen on the pixel row, so the border is not
    // cut off at the widget's edge.
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
};

// The rows whose name contains the trimmed query, ignoring case; every row for a blank query.
std::vector<int> matchingRows(const std::vector<QString>& names, const QString& query)
{
  std::vector<int> rows;
  rows.reserve(names.size());
  const QString needle = query.trimmed();
  // The result keeps catalog order and holds positions, not names: for "Alpha", "Beta", "Gamma"
  // the query " ET " is trimmed to "ET" and yields {1}.
  for (std::size_t i = 0; i < names.size(); ++i)
    if (needle.isEmpty() || names[i].contains(needle, Qt::CaseInsensitive))
      rows.push_back(static_cast<int>(i));
  return rows;
}

} // namespace

CompareSpeciesPicker::CompareSpeciesPicker(const QColor& accent, QWidget* parent)
    : QAbstractButton(parent), accent_(accent)
{
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  refreshHelp();
  connect(this, &QAbstractButton::clicked, this, &CompareSpeciesPicker::openPopup);

  popup_ = new PickerPanel(this);
  auto* column = new QVBoxLayout(popup_);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);

  auto* well = new FieldWell(10, popup_);
  auto* searchRow = new QHBoxLayout(well);
  searchRow->setContentsMargins(10, 8, 10, 8);
  searchRow->setSpacing(8);
  searchRow->addWidget(new SymbolView("magnifyingglass"_sym, 13, Palette::bronzeMuted(), well));
  search_ = new QLineEdit(well);
  search_->setPlaceholderText(QStringLiteral("Search species\u2026"));
  search_->setFrame(false);
  search_->setFont(tolv::font(14, QFont::Normal));
  search_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; padding: 0; }"));
  searchRow->addWidget(search_, 1);
  clear_ = makePickerClearButton(well);
  searchRow->addWidget(clear_);
  column->addWidget(well);

  // The model is told just a row count; the delegate's callback paints the contents from `shown_`.
  // A view owns neither its model nor its delegate, so each gets a parent here.
  rows_ = new PickerRows(this);
  list_ = new QListView(popup_);
  list_->setModel(rows_);
  list_->setItemDelegate(new PickerRowDelegate(
      rowHeight, [this](QPainter& painter, const QRect& rect, int row) { paintRow(painter, rect, row); },
      list_));
  stylePickerList(list_);
  list_->setFixedSize(listWidth, listHeight);
  column->addWidget(list_);
  popup_->setFixedWidth(popupWidth);
  popup_->hide();

  connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) {
    if (index.isValid())
      choose(index.row());
  });
  // Typing, the clear button and the clearing after a choice all reach `refilter()` through this
  // one signal.
  connect(search_, &QLineEdit::textChanged, this, [this] { refilter(); });
  connect(clear_, &QToolButton::clicked, this, [this] {
    search_->clear();
    search_->setFocus();
  });
}

void CompareSpeciesPicker::setAccent(const QColor& accent)
{
  // The accent colours the link symbol in the field and the checkmark in the list, so both
  // surfaces are repainted.
  accent_ = accent;
  update();
  list_->viewport()->update();
}

void CompareSpeciesPicker::setCatalog(const std::vector<quarn::TolvListItem>& catalog)
{
  // An equal catalog leaves the model alone, which spares an open list a reset.
  if (catalog == catalog_)
    return;
  catalog_ = catalog;
  names_.clear();
  names_.reserve(catalog_.size());
  for (const auto& item : catalog_)
    names_.push_back(QString::fromStdString(item.name));
  // `shown_` still indexes the old catalog up to this call, so nothing may read it between the
  // assignment above and here.
  refilter();
}

void CompareSpeciesPicker::setCurrent(const std::optional<quarn::TolvListItem>& current)
{
  current_ = current;
  setAccessibleName(current_ ? QString::fromStdString(current_->name)
                             : QStringLiteral("Select species\u2026"));
  update();
  // The highlight and checkmark follow the current species, so the rows need repainting although
  // their number is unchanged.
  list_->viewport()->update();
}

void CompareSpeciesPicker::setLinkedHint(bool linked)
{
  linkedHint_ = linked;
  refreshHelp();
  update();
}

void CompareSpeciesPicker::refreshHelp()
{
  setToolTip(linkedHint_
                 ? QStringLiteral("Linked to the other side \u2014 break the link to choose separately.")
                 : QStringLiteral("Choose a species"));
}

std::vector<int> CompareSpeciesPicker::filter(const std::vector<quarn::TolvListItem>& catalog,
                                              const QString& query)
{
  // Converts the names on each call, as it has no picker to keep them; it shares `matchingRows()`
  // with `refilter()`, so both follow the same rule.
  std::vector<QString> names;
  names.reserve(catalog.size());
  for (const auto& item : catalog)
    names.push_back(QString::fromStdString(item.name));
  return matchingRows(names, query);
}

QString CompareSpeciesPicker::query() const
{
  return search_->text();
}

std::vector<quarn::TolvListItem> CompareSpeciesPicker::filtered() const
{
  std::vector<quarn::TolvListItem> items;
  items.reserve(shown_.size());
  for (const int row : shown_)
    items.push_back(catalog_[static_cast<std::size_t>(row)]);
  return items;
}

void CompareSpeciesPicker::refilter()
{
  // The names are kept as text, so a keystroke converts nothing.
  shown_ = matchingRows(names_, search_->text());
  clear_->setVisible(!search_->text().isEmpty());
  // Reset last: the view asks for rows again after this, and the delegate then reads `shown_`,
  // which must already match the new count.
  rows_->reset(static_cast<int>(shown_.size()));
}

bool CompareSpeciesPicker::isOpen() const
{
  return popup_->isVisible();
}

void CompareSpeciesPicker::openPopup()
{
  if (!isEnabled())
    return;
  // The size has to be settled before the move, because `keptOnScreen()` is given it to place the
  // popup.
  popup_->adjustSize();
  popup_->move(keptOnScreen(this, mapToGlobal(QPoint(0, height() + 4)), popup_->size()));
  popup_->show();
  popup_->raise();
  search_->setFocus(Qt::PopupFocusReason);
}

void CompareSpeciesPicker::choose(int row)
{
  if (row < 0 || row >= static_cast<int>(shown_.size()))
    return;
  // A list row is translated through `shown_`: with {3, 7, 12}, row 1 means catalog entry 7. The
  // item is copied because a slot on `selected` may call `setCatalog()`, which would leave a
  // reference dangling.
  const quarn::TolvListItem item = catalog_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
  emit selected(item);
  popup_->hide();
  // Emptying the search runs `refilter()`, so the popup next opens on the full catalog. It comes
  // after the item has been read, since it changes `shown_`.
  search_->clear();
}

QSize CompareSpeciesPicker::sizeHint() const
{
  // The extra 16 leaves 8 above and 8 below one line of the title font.
  return {220, QFontMetrics(tolv::font(14, QFont::DemiBold)).height() + 16};
}

void CompareSpeciesPicker::changeEvent(QEvent* event)
{
  QAbstractButton::changeEvent(event);
  if (event->type() == QEvent::EnabledChange)
    update();
}

void CompareSpeciesPicker::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(isEnabled() ? 1.0 : 0.55);
  const QRectF area(rect());
  FieldWell::paint(p, area, 10);
  SymbolIcon::paint(p, QRectF(10, (height() - 13) / 2.0, 13, 13), "magnifyingglass"_sym,
                    Palette::bronzeMuted());
  const QString title =
      current_ ? QString::fromStdString(current_->name) : QStringLiteral("Select species\u2026");
  p.setFont(tolv::font(14, QFont::DemiBold));
  p.setPen(Palette::bronzeText());
  // The text starts at 31: margin 10, symbol 13, gap 8. On the right 30 are kept for the trailing
  // symbol, so a field 220 wide has 159 for the name before it is elided.
  const QRectF label(31, 0, width() - 31 - 30, height());
  LaidOutText::draw(
      p, label, Qt::AlignVCenter | Qt::AlignLeft,
      QFontMetrics(p.font()).elidedText(title, Qt::ElideRight, static_cast<int>(label.width())));
  if (linkedHint_)
    SymbolIcon::paint(p, QRectF(width() - 10 - 11, (height() - 11) / 2.0, 11, 11), "link"_sym,
                      withOpacity(accent_, 0.85));
  else
    SymbolIcon::paint(p, QRectF(width() - 10 - 10, (height() - 10) / 2.0, 10, 10), "chevron.down"_sym,
                      Palette::textSecondary());
}

void CompareSpeciesPicker::paintRow(QPainter& p, const QRect& rect, int row) const
{
  // A paint request may carry a row outside the filtered rows; it is ignored instead of indexing
  // past `shown_`.
  if (row < 0 || row >= static_cast<int>(shown_.size()))
    return;
  const quarn::TolvListItem& item = catalog_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])];
  const bool isCurrent = current_ && current_->id() == item.id();
  // The painter is borrowed from the view, so pen, brush, font and hints are restored before the
  // next row.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The 3 taken off the bottom form the gap between rows: a row 50 high paints 47, and the inset
  // below leaves 37 for the sprite and text.
  const QRectF area = QRectF(rect).adjusted(0, 0, -8, -3);
  if (isCurrent) {
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::gold(), 0.10));
    p.drawRoundedRect(area, 10, 10);
  }
  const QRectF content = area.adjusted(8, 5, -8, -5);
  const QColor spriteTint = item.types.empty() ? Palette::bronze() : tint(item.types.front());
  const QRectF sprite(content.x(), content.center().y() - 15, 30, 30);
  PokemonSprite::paint(p, sprite, loadSpriteImage(GameDataService::spriteURL(item.nationalDex, false)),
                       spriteTint);

  const double textLeft = sprite.right() + 10;
  // The current row gives up 18 on the right, 14 for the checkmark and 4 for a gap, so a long name
  // cannot run under it.
  const double trailing = isCurrent ? 14 + 4 : 0;
  const QString number = tolv::dexNumberText(item.nationalDex);
  const QFont numberFont = tolv::font(11, QFont::Medium, true);
  const double numberWidth = QFontMetricsF(numberFont).horizontalAdvance(number);
  const QFont nameFont = tolv::font(14, QFont::DemiBold);
  // The number is measured first and keeps its full width; the name is elided into what remains.
  // The floor of zero covers a very narrow row.
  const double nameSpace = std::max(0.0, content.right() - trailing - textLeft - numberWidth - 5);
  const QString name = QFontMetricsF(nameFont).elidedText(
      names_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(row)])], Qt::ElideRight, nameSpace);
  const double nameWidth = QFontMetricsF(nameFont).horizontalAdvance(name);
  const QRectF topLine(textLeft, content.y(), nameWidth + 1, 18);
  p.setFont(nameFont);
  p.setPen(Palette::bronzeText());
  LaidOutText::draw(p, topLine, Qt::AlignLeft | Qt::AlignVCenter, name);
  p.setFont(numberFont);
  p.setPen(Palette::textTertiary());
  LaidOutText::draw(p, QRectF(topLine.right() + 5, topLine.y(), numberWidth + 2, 18),
                    Qt::AlignLeft | Qt::AlignVCenter, number);
  double chipX = textLeft;
  // Chips are laid left to right from the name's left edge, 4 apart, using the width obtained from
  // painting the previous one.
  for (const auto type : item.types) {
    double width = 0;
    paintTypeChip(p, QPointF(chipX, content.y() + 20), type, width);
    chipX += width + 4;
  }
  if (isCurrent)
    SymbolIcon::paint(p, QRectF(content.right() - 14, content.center().y() - 7, 14, 14),
                      "checkmark.circle.fill"_sym, accent_);
  p.restore();
}

} // namespace ostrel
