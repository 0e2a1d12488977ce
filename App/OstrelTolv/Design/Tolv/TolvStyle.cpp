#include "OstrelTolv/Design/Tolv/TolvStyle.h"

#include <algorithm>

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel::tolv {

QFont font(double pixelSize, QFont::Weight weight, bool monospaced, double tracking)
{
  QFont f = monospaced ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QFont();
  f.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  f.setWeight(weight);
  if (tracking != 0)
    f.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
  return f;
}

void setLabelColor(QLabel* label, const QColor& color)
{
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
}

void setLabelPadding(QLabel* label, const QMargins& padding)
{
  // As the style's padding the room is part of the frame, which the frame recomputes instead of dropping.
  label->setStyleSheet(QStringLiteral("QLabel { padding: %1px %2px %3px %4px; }")
                           .arg(padding.top())
                           .arg(padding.right())
                           .arg(padding.bottom())
                           .arg(padding.left()));
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(font);
  l->setAttribute(Qt::WA_TranslucentBackground);
  setLabelColor(l, color);
  return l;
}

SectionCaption::SectionCaption(const QString& title, const QColor& tint, double pixelSize, QWidget* parent)
    : QLabel(title.toUpper(), parent)
{
  setTextFormat(Qt::PlainText);
  setFont(tolv::font(pixelSize, QFont::Bold, false, 0.6));
  setLabelColor(this, tint);
}

QLinearGradient colourGradient(const QColor& color, const QRectF& rect)
{
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  g.setColorAt(0, color.lighter(118));
  g.setColorAt(1, color);
  return g;
}

double capsuleRadius(const QRectF& rect)
{
  return std::min(rect.width(), rect.height()) / 2;
}

} // namespace ostrel::tolv
