#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace ostrel::test {

// The texts of the labels named `name` under `view`, in child order.
inline QStringList labelTexts(const QWidget& view, const QString& name)
{
  QStringList list;
  for (auto* label : view.findChildren<QLabel*>(name))
    list << label->text();
  return list;
}

} // namespace ostrel::test
