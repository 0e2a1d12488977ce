#include "OstrelTolv/Design/ScopedStyleSheet.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace ostrel {

namespace {

// The whole sheet a widget was given (the rules and its own), so a later sheet of its own is noticed.
constexpr const char* carriedProperty = "ostrelScopedStyleSheet";

bool insideCarrier(const QWidget& widget)
{
  for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (parent->property(carriedProperty).isValid())
      return true;
  return false;
}

} // namespace

ScopedStyleSheet::ScopedStyleSheet(QString sheet, Selects selects, Selects wraps, QObject* parent)
    : QObject(parent), sheet_(std::move(sheet)), selects_(std::move(selects)), wraps_(std::move(wraps))
{
}

void ScopedStyleSheet::install(QApplication& app, QString sheet, Selects selects, Selects wraps)
{
  if (app.findChild<ScopedStyleSheet*>(QString(), Qt::FindDirectChildrenOnly))
    return;
  app.installEventFilter(new ScopedStyleSheet(std::move(sheet), std::move(selects), std::move(wraps), &app));
}

QString ScopedStyleSheet::carried(const QWidget& widget)
{
  return widget.property(carriedProperty).toString();
}

bool ScopedStyleSheet::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  if ((type != QEvent::Polish && type != QEvent::ChildAdded && type != QEvent::StyleChange) ||
      !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  auto& widget = *static_cast<QWidget*>(watched);
  const QVariant given = widget.property(carriedProperty);
  if (!given.isValid() && !insideCarrier(widget) &&
      ((type == QEvent::Polish && selects_(widget)) || (type == QEvent::ChildAdded && wraps_(widget))))
    apply(widget);
  // A sheet of its own set since replaced the whole one: the rules go back in front of it.
  else if (type == QEvent::StyleChange && given.isValid() && widget.styleSheet() != given.toString())
    apply(widget);
  return QObject::eventFilter(watched, event);
}

void ScopedStyleSheet::apply(QWidget& widget) const
{
  const QString own = widget.styleSheet();
  const QString whole = own.isEmpty() ? sheet_ : sheet_ + QLatin1Char('\n') + own;
  widget.setProperty(carriedProperty, whole);
  widget.setStyleSheet(whole);
}

} // namespace ostrel
