#include "OstrelTolv/Shell/PanePlaceholder.h"

#include <QPainter>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"

namespace ostrel {

PanePlaceholder::PanePlaceholder(const QString& title, bool ownMargins, QWidget* parent)
    : QWidget(parent), title_(title), ownMargins_(ownMargins)
{
  setAccessibleName(title);
}

void PanePlaceholder::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect card = ownMargins_ ? rect().adjusted(16, 0, -16, -16) : rect();
  PanelCard::paint(painter, QRectF(card), 16, false, Palette::selection());
  QFont font = painter.font();
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(painter, card, Qt::AlignCenter, title_);
}

} // namespace ostrel
