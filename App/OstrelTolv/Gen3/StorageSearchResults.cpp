/*
 * Turns storage search results into list rows and paints them. The model takes a complete result
 * vector at a time and starts with no rows built; the first request for a row makes its display
 * data from the matching result and keeps it. The delegate gets that kept row from the model as an
 * address, so repainting rebuilds nothing. Two small text functions at the end word the result
 * count and the empty outcome.
 */
#include "OstrelTolv/Gen3/StorageSearchResults.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

SearchResultRow SearchResultRow::make(const SearchResult& result)
{
  const PokemonPresentation& p = result.presentation;
  SearchResultRow row;
  row.location = result.location;
  row.nickname = p.displayName();
  row.genderSymbol = p.genderSymbol();
  row.shiny = p.decoded().isShiny;
  // An egg's caption shows "Egg" in place of a level.
  row.caption = result.containerLabel + (p.isEgg() ? QStringLiteral(" \u00B7 Egg")
                                                   : QStringLiteral(" \u00B7 Lv. %1").arg(PartyRow::level(p)));
  row.sprite = ItemSpriteBadge::cachedImage(PartyRow::spriteURL(p));
  // Gray stays as the tint when the species lookup finds nothing or the species lists no types.
  row.tint = QColor(Qt::gray);
  if (const auto species = p.data().species(p.decoded().species)) {
    row.types = species->types;
    if (!species->types.empty())
      row.tint = ostrel::tint(species->types.front());
  }
  row.description = StorageGridLogic::describe(p);
  return row;
}

SearchResultsModel::SearchResultsModel(QObject* parent) : QAbstractListModel(parent) {}

// Replaces everything inside a model reset, because the old rows are destroyed here and addresses
// handed out through RowRole die with them.
void SearchResultsModel::setResults(std::vector<SearchResult> results)
{
  beginResetModel();
  results_ = std::move(results);
  // One empty slot per result keeps both containers the same length, so one index serves both.
  rows_.assign(results_.size(), std::nullopt);
  endResetModel();
}

// Builds the row on first use. The caller must pass a valid index, as nothing is checked here; the
// reference holds until the next setResults.
const SearchResultRow& SearchResultsModel::row(int index) const
{
  auto& row = rows_[static_cast<std::size_t>(index)];
  if (!row)
    row = SearchResultRow::make(results_[static_cast<std::size_t>(index)]);
  return *row;
}

// Reads the result directly, so asking for a location does not build a row.
const SlotLocation& SearchResultsModel::location(int index) const
{
  return results_[static_cast<std::size_t>(index)].location;
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(results_.size());
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= static_cast<int>(results_.size()))
    return {};
  switch (role) {
  case Qt::DisplayRole:
    return row(index.row()).nickname;
  case Qt::AccessibleTextRole:
    return row(index.row()).description;
  case RowRole:
    // Passes the cached row's address as an integer, which spares a copy of the sprite and texts
    // on each paint.
    return QVariant::fromValue(reinterpret_cast<quintptr>(&row(index.row())));
  default:
    return {};
  }
}

void SearchResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
  const auto* row =
      reinterpret_cast<const SearchResultRow*>(index.data(SearchResultsModel::RowRole).value<quintptr>());
  // An index that data() rejects yields an empty variant, which converts to 0 and so to a null
  // row.
  if (!row)
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // Leaves the bottom rowSpacing pixels unpainted as the gap between rows; sizeHint adds the same
  // amount.
  const QRectF rect = QRectF(option.rect).adjusted(0, 0, 0, -rowSpacing);
  QPainterPath ground;
  ground.addRoundedRect(rect, 10, 10);
  const bool hovered = option.state & QStyle::State_MouseOver;
  painter->fillPath(ground, withOpacity(Palette::surface(), hovered ? 0.85 : 0.6));

  const QRectF content = rect.adjusted(12, 8, -12, -8);
  const QRectF sprite(content.left(), content.center().y() - 16, 32, 32);
  PokemonSprite::paint(*painter, sprite, row->sprite, row->tint);

  // Type chips at the trailing edge, from pictures made once per type.
  double right = content.right();
  // Chips are laid from the right edge leftwards, so walking the types backwards keeps their order
  // when read left to right. Afterwards `right` bounds the text.
  for (auto it = row->types.rbegin(); it != row->types.rend(); ++it) {
    const QPixmap& chip = StorageGridPainting::typeChipPixmap(*it, true);
    // The device-independent size keeps the layout in logical pixels on high-density screens.
    const QSizeF size = chip.deviceIndependentSize();
    right -= size.width();
    painter->drawPixmap(QPointF(right, content.center().y() - size.height() / 2.0), chip);
    right -= 4;
  }

  const double textLeft = sprite.right() + 10;
  const QFont nameFont = StorageGridPainting::uiFont(16, QFont::DemiBold);
  painter->setFont(nameFont);
  painter->setPen(withOpacity(QColor(Qt::white), 0.92));
  const QFontMetricsF nameMetrics(nameFont);
  // The 40 reserved pixels hold the gender sign and sparkle: 5 + 14 + 5 + 11 = 35. In a narrow row
  // the result can turn negative, hence the clamp to 0 below.
  const double nameWidth = std::min(nameMetrics.horizontalAdvance(row->nickname), right - 6 - textLeft - 40);
  const QRectF nameRect(textLeft, content.top(), std::max(0.0, nameWidth), 20);
  LaidOutText::draw(*painter, nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                    nameMetrics.elidedText(row->nickname, Qt::ElideRight, nameRect.width()));
  // Advances only past a drawn gender sign, so without one the sparkle moves up beside the name.
  double x = nameRect.right() + 5;
  if (row->genderSymbol) {
    GenderGlyph::paint(*painter, QRectF(x, nameRect.top(), 14, 20), row->genderSymbol, 16, QFont::Bold);
    x += 14 + 5;
  }
  if (row->shiny)
    SymbolIcon::paint(*painter, QRectF(x, nameRect.center().y() - 5.5, 11, 11), "sparkles"_sym,
                      Palette::gold());

  painter->setFont(StorageGridPainting::monoFont(12, QFont::Medium));
  painter->setPen(Palette::textSecondary());
  LaidOutText::draw(*painter, QRectF(textLeft, nameRect.bottom() + 1, right - 6 - textLeft, 16),
                    Qt::AlignLeft | Qt::AlignVCenter, row->caption);
  painter->restore();
}

QSize SearchResultDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return QSize(200, rowHeight + rowSpacing);
}

QString resultCountText(std::size_t count)
{
  // Only a count of 1 drops the "s": 0 gives "0 results found", 1 gives "1 result found".
  return QStringLiteral("%1 result%2 found").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QString noMatchText(const QString& query)
{
  return QStringLiteral("No Pok\u00E9mon match \u201C") + query + QStringLiteral("\u201D.");
}

} // namespace ostrel
