#include "OstrelTolv/Gen3/BoxTile.h"

#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

BoxTileContent BoxTileContent::make(const quarn::Pk3& pk, GameDataService& data)
{
  const PokemonPresentation presentation(pk, data);
  BoxTileContent content;
  content.occupied = true;
  const auto species = data.species(presentation.decoded().species);
  content.tint = QColor(Qt::gray);
  if (species && !species->types.empty()) {
    content.tint = ostrel::tint(species->types.front());
    content.firstType = species->types.front();
  }
  content.sprite = ItemSpriteBadge::cachedImage(PartyRow::spriteURL(presentation));
  content.level = PartyRow::level(presentation);
  content.shiny = presentation.decoded().isShiny;
  content.genderSymbol = presentation.genderSymbol();
  return content;
}

namespace BoxTile {

void paint(QPainter& painter, const QRectF& rect, const BoxTileContent& content, int slotNumber,
           bool selected)
{
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);

  if (selected) {
    // The gold glow under a selected tile.
    for (int i = 4; i >= 1; --i) {
      QPainterPath glow;
      const double grow = i * 1.5;
      glow.addRoundedRect(rect.adjusted(-grow, -grow + 1, grow, grow + 1), cornerRadius + grow,
                          cornerRadius + grow);
      painter.fillPath(glow, withOpacity(Palette::gold(), 0.4 / 6));
    }
  }
  painter.fillPath(shape, withOpacity(Palette::surfaceInk(), content.occupied ? 0.7 : 0.35));

  if (content.occupied) {
    const QRectF spriteRect(rect.center().x() - 25, rect.center().y() - 25 - 3, 50, 50);
    PokemonSprite::paint(painter, spriteRect, content.sprite, content.tint);

    painter.setFont(StorageGridPainting::monoFont(11, QFont::DemiBold));
    painter.setPen(withOpacity(Palette::bronzeText(), 0.85));
    LaidOutText::draw(painter, rect.adjusted(6, 0, -6, -5), Qt::AlignLeft | Qt::AlignBottom,
                      levelText(content));

    if (content.firstType) {
      const double orb = 19.55;
      GemOrb::paint(painter, QRectF(rect.right() - 5 - orb, rect.bottom() - 5 - orb, orb, orb),
                    *content.firstType, orb);
    }

    double x = rect.right() - 6;
    const double top = rect.top() + 5;
    if (content.genderSymbol) {
      // Room for the whole glyph, whichever font draws it; the sign stays at the top right.
      const QRectF mark(x - 18, top, 18, 22);
      GenderGlyph::paint(painter, mark, content.genderSymbol, 16, QFont::Bold, Qt::AlignRight | Qt::AlignTop);
      x -= 14 + 2;
    }
    if (content.shiny)
      SymbolIcon::paint(painter, QRectF(x - 11, top + 2, 11, 11), "sparkles"_sym, Palette::gold());
  }

  painter.setFont(StorageGridPainting::monoFont(11, QFont::Bold));
  painter.setPen(withOpacity(Palette::bronzeText(), content.occupied ? 0.7 : 0.4));
  LaidOutText::draw(painter, rect.adjusted(6, 6, -6, -6), Qt::AlignLeft | Qt::AlignTop,
                    QString::number(slotNumber));

  const double width = selected ? 2.0 : 1.0;
  QPainterPath border;
  border.addRoundedRect(rect.adjusted(width / 2, width / 2, -width / 2, -width / 2), cornerRadius - width / 2,
                        cornerRadius - width / 2);
  painter.strokePath(border, QPen(selected ? Palette::gold() : withOpacity(Palette::hairline(), 0.6), width));
  painter.restore();
}

QString levelText(const BoxTileContent& content)
{
  return QStringLiteral("Lv. %1").arg(content.level);
}

void paintSelectionCheck(QPainter& painter, const QRectF& cell)
{
  const double side = 14;
  const QRectF mark(cell.right() - 5 - side, cell.top() + 5, side, side);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Palette::bronze());
  painter.drawEllipse(mark);
  SymbolIcon::paint(painter, mark.adjusted(2, 2, -2, -2), "checkmark"_sym, QColor(Qt::white));
  painter.restore();
}

} // namespace BoxTile

} // namespace ostrel
