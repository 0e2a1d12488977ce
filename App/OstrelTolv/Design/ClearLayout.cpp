#include "OstrelTolv/Design/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace ostrel {

void clearLayoutLater(QLayout* layout)
{
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
}

} // namespace ostrel
