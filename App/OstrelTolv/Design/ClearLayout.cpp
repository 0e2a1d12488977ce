#include "OstrelTolv/Design/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace ostrel {

void deleteDetachedLater(QWidget* widget)
{
  if (!widget)
    return;
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

void clearLayoutLater(QLayout* layout)
{
  while (QLayoutItem* item = layout->takeAt(0)) {
    deleteDetachedLater(item->widget());
    delete item;
  }
}

} // namespace ostrel
