/*
 * Paints and sizes a segment button whose title follows either a text glyph or a symbol, the glyph
 * taking precedence once it is non-empty. The button is not checkable, so a click leaves its look
 * alone: the owner listens to the click and calls setOn. Size hint and painting measure with the
 * same fonts and gaps, so a change to one needs the same change in the other.
 */
#include "OstrelTolv/Editors/CreationSegment.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

CreationSegment::CreationSegment(const QString& title, SymbolName symbol, int fontSize, int radius,
                                 QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), fontSize_(fontSize), radius_(radius)
{
  setText(title);
  setAccessibleName(title);
  setCheckable(false);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CreationSegment::setOn(bool on)
{
  if (on_ == on)
    return;
  on_ = on;
  update();
}

QSize CreationSegment::sizeHint() const
{
  // With fontSize_ 13, a symbol and a title 50 wide, the hint is 50 + (13 + 8) + 24 = 95, which
  // leaves 12 free on each side.
  const QFontMetrics metrics(tolv::font(fontSize_, QFont::DemiBold));
  int symbolWidth = symbol_.name.empty() ? 0 : fontSize_ + 8;
  if (!glyph_.isEmpty())
    symbolWidth = QFontMetrics(tolv::font(16, QFont::Bold)).horizontalAdvance(glyph_) + 5;
  return {metrics.horizontalAdvance(text()) + symbolWidth + 24, metrics.height() + 12};
}

void CreationSegment::setGlyph(const QString& glyph)
{
  glyph_ = glyph;
  // The glyph counts towards sizeHint, so the layout has to ask for it again; a repaint alone
  // would keep the old width.
  updateGeometry();
  update();
}

void CreationSegment::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A disabled segment fades unless it is the active one.
  if (!isEnabled() && !on_)
    p.setOpacity(0.45);
  const QRectF r = rect();
  if (on_) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, radius_, radius_);
  }
  const QColor color = on_ ? Palette::onGold() : Palette::bronzeText();
  const QFont font = tolv::font(fontSize_, QFont::DemiBold);
  const QFontMetrics metrics(font);
  if (!glyph_.isEmpty()) {
    const QFont glyphFont = tolv::font(16, QFont::Bold);
    const QFontMetrics glyphMetrics(glyphFont);
    const int glyphWidth = glyphMetrics.horizontalAdvance(glyph_);
    const int gap = 5;
    const int width = glyphWidth + gap + metrics.horizontalAdvance(text());
    // Glyph, gap and title are centred as one group: in a segment 100 wide a group of 60 starts at
    // 20.
    const double x = r.center().x() - width / 2.0;
    // When off, the two compared glyphs get their own colours and other glyphs stay bronze; when
    // on, the glyph takes the title's colour to stand out from the gold.
    QColor glyphColor = Palette::bronzeText();
    if (on_)
      glyphColor = Palette::onGold();
    else if (glyph_ == QStringLiteral("\u2640"))
      glyphColor = Palette::femalePink();
    else if (glyph_ == QStringLiteral("\u2642"))
      glyphColor = Palette::maleBlue();
    p.setFont(glyphFont);
    p.setPen(glyphColor);
    LaidOutText::draw(p, QRectF(x, r.top(), glyphWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft,
                      glyph_);
    p.setFont(font);
    p.setPen(color);
    LaidOutText::draw(p, QRectF(x + glyphWidth + gap, r.top(), width, r.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, text());
    return;
  }
  // Without a symbol both side and gap are 0, so the title alone is centred.
  const int symbolSide = symbol_.name.empty() ? 0 : fontSize_;
  const int gap = symbol_.name.empty() ? 0 : 8;
  const int width = symbolSide + gap + metrics.horizontalAdvance(text());
  double x = r.center().x() - width / 2.0;
  if (!symbol_.name.empty()) {
    const QPixmap icon = SymbolIcon::pixmap(symbol_, symbolSide, color, devicePixelRatioF());
    p.drawPixmap(QPointF(x, r.center().y() - symbolSide / 2.0), icon);
    x += symbolSide + gap;
  }
  p.setFont(font);
  p.setPen(color);
  LaidOutText::draw(p, QRectF(x, r.top(), width, r.height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace ostrel
