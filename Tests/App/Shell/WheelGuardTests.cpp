#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QElapsedTimer>
#include <QWheelEvent>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Design/WheelGuard.h"
#include "OstrelTolv/Gen3/InspectorView.h"
#include "OstrelTolv/Gen45/ModernBrowserView.h"

namespace {

using shellfix::Generation;

QAbstractScrollArea* enclosingScrollArea(QWidget* widget)
{
  for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
      return area;
  return nullptr;
}

// The value a control shows: a slider's or spin box's value, a combo box's current row.
int valueOf(QWidget* control)
{
  if (auto* slider = qobject_cast<QAbstractSlider*>(control))
    return slider->value();
  if (auto* spin = qobject_cast<QSpinBox*>(control))
    return spin->value();
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->currentIndex();
  return -1;
}

// A notch in the direction in which the control can still move.
int controlNotch(QWidget* control)
{
  if (auto* slider = qobject_cast<QAbstractSlider*>(control))
    return slider->value() < slider->maximum() ? 120 : -120;
  if (auto* combo = qobject_cast<QComboBox*>(control))
    return combo->currentIndex() > 0 ? 120 : -120;
  return 120;
}

void wheel(QWidget* control, int delta)
{
  const QPointF centre = QRectF(control->rect()).center();
  QWheelEvent event(centre, control->mapToGlobal(centre), QPoint(), QPoint(0, delta), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(control, &event);
  QApplication::processEvents();
}

class WheelGuardTest : public shellfix::ShellTest {
protected:
  // A stray edit never holds the next open on a question.
  WheelGuardTest() { alerts.answer = 0; }
  shellfix::AlertRecorder alerts;
  void SetUp() override
  {
    ShellTest::SetUp();
    // Species data for every generation, so the edits a focused control asks for are taken.
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(g45::makeEncyclopedia()));
    ostrel::WheelGuard::install(*qApp);
  }
};

// Over every kind of value control, in a real inspector inside its scroll area: without focus the wheel
// scrolls the pane and edits nothing; once the control has focus (a click or Tab) the wheel edits it.
TEST_F(WheelGuardTest, TheWheelEditsAValueControlOnlyWhileItHasFocus)
{
  struct Row {
    const char* name;
    Generation generation;
    std::function<void(ostrel::OstrelTolvApp&)> prepare;
    std::function<QWidget*(QWidget* pane)> control;
  };
  const auto named = [](const char* objectName, bool inner) {
    return [objectName, inner](QWidget* pane) -> QWidget* {
      auto* widget = pane->findChild<QWidget*>(QString::fromLatin1(objectName));
      if (widget && inner)
        return widget->findChild<QSlider*>();
      return widget;
    };
  };
  const auto gen3Tab = [](ostrel::InspectorTab tab) {
    return [tab](ostrel::OstrelTolvApp& app) {
      auto* inspector = app.rootView().pane()->findChild<ostrel::InspectorView*>();
      ASSERT_NE(inspector, nullptr);
      inspector->setTab(tab);
    };
  };
  const auto firstMember = [](ostrel::OstrelTolvApp& app) {
    auto* pane = qobject_cast<ostrel::ModernBrowserView*>(app.rootView().pane());
    ASSERT_NE(pane, nullptr);
    pane->setSelectedSlot(ostrel::ModernSlot::party(0));
  };
  const auto modernIV = [](QWidget* pane) -> QWidget* {
    for (auto* widget : pane->findChildren<QWidget*>())
      if (widget->objectName().contains(QLatin1String(".iv.")))
        return widget->findChild<QSlider*>();
    return nullptr;
  };
  const std::vector<Row> rows{
      {"Red DV slider", Generation::gen1, {}, named("gen1.dv.Def", true)},
      {"Gold DV slider", Generation::gen2, {}, named("gen2.dv.Def", true)},
      {"Emerald IV slider", Generation::gen3, gen3Tab(ostrel::InspectorTab::stats), named("inspector.iv.Atk", true)},
      {"Emerald friendship slider", Generation::gen3, gen3Tab(ostrel::InspectorTab::info),
       named("inspector.friendship", false)},
      {"Diamond IV slider", Generation::gen4, firstMember, modernIV},
      {"Black IV slider", Generation::gen5, firstMember, modernIV},
  };
  makeApp();
  app->window().resize(1100, 720);
  app->window().show();
  app->window().activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!app->window().isActiveWindow() && waited.elapsed() < 5000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(app->window().isActiveWindow());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    open(row.generation);
    drain();
    if (row.prepare)
      row.prepare(*app);
    drain();
    QWidget* control = row.control(app->rootView().pane());
    ASSERT_NE(control, nullptr);
    ASSERT_TRUE(ostrel::WheelGuard::isValueControl(control));
    EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus) << "the wheel never gives a value control focus";
    QAbstractScrollArea* area = enclosingScrollArea(control);
    ASSERT_NE(area, nullptr);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the pane has room to scroll";
    bar->setValue(bar->maximum() / 2);
    if (QApplication::focusWidget() && control->isAncestorOf(QApplication::focusWidget()))
      QApplication::focusWidget()->clearFocus();
    control->clearFocus();

    const int value = valueOf(control);
    const qint64 revision = app->document().saveGeneration();
    const int scrolled = bar->value();
    wheel(control, controlNotch(control));
    EXPECT_EQ(valueOf(control), value);
    EXPECT_EQ(app->document().saveGeneration(), revision) << "no edit, no undo step";
    EXPECT_NE(bar->value(), scrolled) << "the pane scrolled";

    // Focus as a click gives it: now the wheel edits the control.
    control->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(control->hasFocus());
    wheel(control, controlNotch(control));
    drain();
    control = row.control(app->rootView().pane());
    ASSERT_NE(control, nullptr);
    EXPECT_NE(valueOf(control), value);
    EXPECT_GT(app->document().saveGeneration(), revision) << "the focused control wrote its value";
    app->document().undo();
  }
}

TEST(WheelGuard, ScrollBarsAndPlainWidgetsAreNotValueControls)
{
  QScrollBar bar;
  QWidget plain;
  QSlider slider;
  QSpinBox spin;
  QComboBox combo;
  EXPECT_FALSE(ostrel::WheelGuard::isValueControl(&bar));
  EXPECT_FALSE(ostrel::WheelGuard::isValueControl(&plain));
  EXPECT_TRUE(ostrel::WheelGuard::isValueControl(&slider));
  EXPECT_TRUE(ostrel::WheelGuard::isValueControl(&spin));
  EXPECT_TRUE(ostrel::WheelGuard::isValueControl(&combo));
  ostrel::WheelGuard::markValueControl(&plain);
  EXPECT_TRUE(ostrel::WheelGuard::isValueControl(&plain));
}

} // namespace
