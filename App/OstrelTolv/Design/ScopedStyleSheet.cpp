#include "OstrelTolv/Design/ScopedStyleSheet.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace ostrel {

namespace {

// The whole sheet a widget was given (the rules and its own), for `carried`.
constexpr const char* carriedProperty = "ostrelScopedStyleSheet";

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

bool ScopedStyleSheet::insideCarrier(const QWidget& widget) const
{
  for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
    if (carriers_.contains(parent))
      return true;
  return false;
}

bool ScopedStyleSheet::eventFilter(QObject* watched, QEvent* event)
{
  // Every widget's events pass here: the common ones leave at the first test.
  const QEvent::Type type = event->type();
  if ((type != QEvent::Polish && type != QEvent::ChildAdded && type != QEvent::StyleChange) ||
      !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  auto& widget = *static_cast<QWidget*>(watched);
  const auto given = carriers_.constFind(&widget);
  if (given == carriers_.constEnd()) {
    if (((type == QEvent::Polish && selects_(widget)) || (type == QEvent::ChildAdded && wraps_(widget))) &&
        !insideCarrier(widget))
      apply(widget);
  } else if (type == QEvent::StyleChange && widget.styleSheet() != *given) {
    // A sheet of its own set since replaced the whole one: the rules go back in front of it.
    apply(widget);
  }
  return QObject::eventFilter(watched, event);
}

void ScopedStyleSheet::apply(QWidget& widget)
{
  const QString own = widget.styleSheet();
  const QString whole = own.isEmpty() ? sheet_ : sheet_ + QLatin1Char('\n') + own;
  if (!carriers_.contains(&widget))
    connect(&widget, &QObject::destroyed, this, [this](QObject* gone) { carriers_.remove(gone); });
  carriers_.insert(&widget, whole);
  widget.setProperty(carriedProperty, whole);
  widget.setStyleSheet(whole);
}

} // namespace ostrel
