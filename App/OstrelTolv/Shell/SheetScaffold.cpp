#include "OstrelTolv/Shell/SheetScaffold.h"

#include <QColor>
#include <QGraphicsDropShadowEffect>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"

namespace ostrel {

QVBoxLayout* sheetColumn(QWidget* sheet, const QString& objectName, QSize size)
{
  sheet->setObjectName(objectName);
  sheet->setFixedSize(size);
  auto* outer = new QVBoxLayout(sheet);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  return outer;
}

BronzeIconTile* shadowedHeaderTile(const QString& name, SymbolName symbol, const QColor& shadow, int offsetY,
                                   QWidget* parent)
{
  auto* tile = new BronzeIconTile(name, 36, symbol, parent);
  auto* effect = new QGraphicsDropShadowEffect(tile);
  effect->setColor(shadow);
  effect->setBlurRadius(6);
  effect->setOffset(0, offsetY);
  tile->setGraphicsEffect(effect);
  return tile;
}

QScrollArea* sheetScrollArea(QWidget* parent, QWidget** body)
{
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  *body = new QWidget(scroll);
  (*body)->setAutoFillBackground(false);
  return scroll;
}

} // namespace ostrel
