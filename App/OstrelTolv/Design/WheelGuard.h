#pragma once

#include <QObject>

class QApplication;
class QWidget;

namespace ostrel {

// The wheel scrolls; it edits a value control (slider, spin box, combo box, or a widget marked as one) only
// while that control has keyboard focus, taken by a click or Tab. Over an unfocused control the event goes
// on to the widgets around it, so the scroll area holding the control scrolls. Value controls never take
// focus from the wheel itself. One filter on the application does this for every view.
class WheelGuard : public QObject {
  Q_OBJECT

public:
  // Installs the guard on the application; later calls do nothing.
  static void install(QApplication& app);
  // A slider (not a scroll bar), spin box or combo box, or a widget marked with markValueControl.
  static bool isValueControl(const QWidget* widget);
  // Marks a custom widget that changes a value on the wheel.
  static void markValueControl(QWidget* widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  using QObject::QObject;
};

} // namespace ostrel
