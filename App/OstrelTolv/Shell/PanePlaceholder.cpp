#include "OstrelTolv/Shell/PanePlaceholder.h"

#include <QPainter>

#include "OstrelTolv/Shell/ShellDesign.h"

namespace ostrel {

PanePlaceholder::PanePlaceholder(const QString& title, QWidget* parent) : QWidget(parent), title_(title)
{
  setAccessibleName(title);
}

void PanePlaceholder::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  ShellDesign::paintPanelCard(painter, QRectF(rect()), 16);
  QFont font = painter.font();
  font.setPixelSize(18);
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  painter.setPen(ShellDesign::textSecondary());
  painter.drawText(rect(), Qt::AlignCenter, title_);
}

} // namespace ostrel
