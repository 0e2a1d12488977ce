/*
 * Draws a dragged Pokémon's name and sprite as a pill and hands that picture to a Qt drag. The
 * widget is never shown here: startSlotDrag asks for a pixmap, which builds a temporary
 * DragPreview, renders it off screen and lets it go. The constructor gathers name, sprite and tint
 * up front, so painting needs no further lookups.
 */
#include "OstrelTolv/Gen3/DragPreview.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

DragPreview::DragPreview(const PokemonPresentation& presentation, QWidget* parent)
    : QWidget(parent), name_(presentation.displayName()),
      sprite_(ItemSpriteBadge::cachedImage(PartyRow::spriteURL(presentation))), tint_(Qt::gray)
{
  setAttribute(Qt::WA_TranslucentBackground);
  // The first listed type gives the tint; gray stays when the species is not found or has no
  // types.
  if (const auto species = presentation.data().species(presentation.decoded().species);
      species && !species->types.empty())
    tint_ = ostrel::tint(species->types.front());
  // No layout sizes this widget, and pixmap() reads its size right after construction, so it must
  // be set here.
  resize(sizeHint());
}

QSize DragPreview::sizeHint() const
{
  // Must be the same font as in paintEvent, or the measured width no longer fits the drawn name.
  const QFontMetrics metrics(StorageGridPainting::uiFont(14, QFont::DemiBold));
  return QSize(10 + 28 + 8 + metrics.horizontalAdvance(name_) + 10 + 2, 6 + 28 + 6);
}

void DragPreview::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the 1 px outline inside the widget: at height 40 the pill is 39
  // high with a radius of 19.5.
  const QRectF pill = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath capsule;
  capsule.addRoundedRect(pill, pill.height() / 2, pill.height() / 2);
  painter.fillPath(capsule, Palette::surfaceRaised());
  painter.strokePath(capsule, QPen(Palette::hairlineStrong(), 1));
  PokemonSprite::paint(painter, QRectF(10, 6, 28, 28), sprite_, tint_);
  painter.setFont(StorageGridPainting::uiFont(14, QFont::DemiBold));
  painter.setPen(Qt::white);
  LaidOutText::draw(painter, QRectF(10 + 28 + 8, 0, width() - 46, height()), Qt::AlignLeft | Qt::AlignVCenter,
                    name_);
}

QPixmap DragPreview::pixmap(const PokemonPresentation& presentation)
{
  DragPreview preview(presentation);
  QPixmap picture(preview.size() * 2);
  picture.setDevicePixelRatio(2);
  picture.fill(Qt::transparent);
  // Leaving out DrawWindowBackground keeps the corners outside the capsule transparent.
  preview.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
  return picture;
}

void startSlotDrag(QWidget* source, const SlotLocation& location, const PokemonPresentation& presentation)
{
  auto* drag = new QDrag(source);
  // QDrag takes ownership of the mime data, hence the release.
  drag->setMimeData(SlotTransfer::from(location).mimeData().release());
  const QPixmap picture = DragPreview::pixmap(presentation);
  drag->setPixmap(picture);
  drag->setHotSpot(QPoint(20, static_cast<int>(picture.deviceIndependentSize().height() / 2)));
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

} // namespace ostrel
