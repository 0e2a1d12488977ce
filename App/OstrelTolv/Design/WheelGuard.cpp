#include "OstrelTolv/Design/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace ostrel {
namespace {

constexpr const char* valueControlProperty = "ostrelValueControl";
constexpr const char* installedProperty = "ostrelWheelGuard";

bool focused(const QWidget* widget)
{
  const QWidget* focus = QApplication::focusWidget();
  return widget->hasFocus() || (focus && widget->isAncestorOf(focus));
}

// Hands the event to the control's ancestors, nearest first, until one takes it, as the application does for
// a widget that ignores the wheel; the enclosing scroll area's viewport takes it and scrolls.
void passToAncestors(QWidget* control, const QWheelEvent& wheel)
{
  QPointF position = wheel.position();
  QWidget* widget = control;
  while (!widget->isWindow() && !widget->testAttribute(Qt::WA_NoMousePropagation)) {
    position += widget->pos();
    widget = widget->parentWidget();
    if (!widget)
      return;
    QWheelEvent passed(position, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(), wheel.buttons(),
                       wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                       wheel.pointingDevice());
    passed.setTimestamp(wheel.timestamp());
    QCoreApplication::sendEvent(widget, &passed);
    if (passed.isAccepted())
      return;
  }
}

} // namespace

void WheelGuard::install(QApplication& app)
{
  if (app.property(installedProperty).toBool())
    return;
  app.setProperty(installedProperty, true);
  app.installEventFilter(new WheelGuard(&app));
}

bool WheelGuard::isValueControl(const QWidget* widget)
{
  if (!widget)
    return false;
  if (widget->property(valueControlProperty).toBool())
    return true;
  if (qobject_cast<const QAbstractSlider*>(widget))
    return !qobject_cast<const QScrollBar*>(widget);
  return qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

void WheelGuard::markValueControl(QWidget* widget)
{
  widget->setProperty(valueControlProperty, true);
  if (widget->focusPolicy() == Qt::WheelFocus)
    widget->setFocusPolicy(Qt::StrongFocus);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event)
{
  const QEvent::Type type = event->type();
  if (type != QEvent::Wheel && type != QEvent::Polish)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!isValueControl(widget))
    return false;
  if (type == QEvent::Polish) {
    // A click or Tab gives a value control focus; the wheel passing over it does not.
    if (widget->focusPolicy() == Qt::WheelFocus)
      widget->setFocusPolicy(Qt::StrongFocus);
    return false;
  }
  if (focused(widget))
    return false;
  passToAncestors(widget, *static_cast<QWheelEvent*>(event));
  // Taken here, so the application does not offer it to the ancestors a second time.
  event->accept();
  return true;
}

} // namespace ostrel
