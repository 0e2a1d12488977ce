// Transitions: the looks between hidden and shown, and what an entering or leaving widget leaves behind once
// its transition ends, with and without reduce motion.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/Motion.h"

namespace ostrel {
namespace {

TEST(MotionLook, MovesFromTheHiddenLookToTheShownOne)
{
  const MotionLook hidden{0.2, QPointF(100, -40), 0.98};
  struct Case {
    double progress;
    double opacity;
    QPointF offset;
    double scale;
  };
  const Case cases[] = {
      {0.0, 0.2, QPointF(100, -40), 0.98},
      {0.5, 0.6, QPointF(50, -20), 0.99},
      {1.0, 1.0, QPointF(0, 0), 1.0},
      // A spring's overshoot never pushes the look past either end.
      {1.3, 1.0, QPointF(0, 0), 1.0},
      {-0.2, 0.2, QPointF(100, -40), 0.98},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    const MotionLook look = hidden.towardShown(c.progress);
    EXPECT_DOUBLE_EQ(look.opacity, c.opacity);
    EXPECT_DOUBLE_EQ(look.offset.x(), c.offset.x());
    EXPECT_DOUBLE_EQ(look.offset.y(), c.offset.y());
    EXPECT_DOUBLE_EQ(look.scale, c.scale);
  }
  EXPECT_EQ(MotionTiming::easeInOut(0.2).milliseconds, 200);
  EXPECT_EQ(MotionTiming::spring(0.18, 1.0).milliseconds, 180);
}

TEST(MotionEffect, CoversWhereThePictureSlides)
{
  MotionEffect effect;
  effect.setLook({0.5, QPointF(30, 0), 1.0});
  EXPECT_EQ(effect.boundingRectFor(QRectF(0, 0, 100, 50)), QRectF(0, 0, 130, 50));
  effect.setLook({0.5, QPointF(0, -20), 0.98});
  EXPECT_EQ(effect.boundingRectFor(QRectF(10, 10, 100, 50)), QRectF(10, -10, 100, 70));
}

class MotionTest : public ::testing::TestWithParam<bool> {
protected:
  void SetUp() override
  {
    AccessibilityPrefs::shared().setReduceMotion(GetParam());
    host.resize(400, 300);
    child = new ChromeButton(ChromeButtonStyle::bronze, QStringLiteral("Go"), &host);
    child->setGeometry(100, 100, 80, 30);
    host.show();
    QApplication::processEvents();
  }
  void TearDown() override { AccessibilityPrefs::shared().setReduceMotion(false); }

  // The ghosts still on screen.
  int visibleGhosts() const
  {
    int count = 0;
    for (auto* ghost : host.findChildren<MotionGhost*>())
      count += ghost->isVisible() ? 1 : 0;
    return count;
  }

  QWidget host;
  ChromeButton* child = nullptr;
};

TEST_P(MotionTest, EnteringEndsShownInPlaceWithoutAnEffect)
{
  const bool reduce = GetParam();
  QVariantAnimation* animation =
      Motion::enter(child, {0.0, QPointF(50, 0), 0.98}, MotionTiming::easeInOut(0.2));
  EXPECT_EQ(animation != nullptr, !reduce);
  EXPECT_EQ(child->graphicsEffect() != nullptr, !reduce);
  Motion::finishAll(&host);
  EXPECT_EQ(child->graphicsEffect(), nullptr);
  EXPECT_EQ(child->geometry(), QRect(100, 100, 80, 30));
  EXPECT_TRUE(child->isVisible());
}

TEST_P(MotionTest, LeavingLeavesAGhostOnlyUntilTheTransitionEnds)
{
  const bool reduce = GetParam();
  MotionGhost* ghost = Motion::leave(child, {0.0, QPointF(0, -120), 1.0}, MotionTiming::spring(0.2, 0.85));
  child->hide();
  EXPECT_EQ(ghost != nullptr, !reduce);
  EXPECT_EQ(visibleGhosts(), reduce ? 0 : 1);
  if (ghost) {
    // The ghost covers the widget's place and where it slides to, within the host, and takes no clicks.
    EXPECT_EQ(ghost->geometry(), QRect(100, 0, 80, 130));
    EXPECT_TRUE(ghost->testAttribute(Qt::WA_TransparentForMouseEvents));
  }
  Motion::finishAll(&host);
  EXPECT_EQ(visibleGhosts(), 0);
  // Nothing plays for a widget that is not on screen.
  EXPECT_EQ(Motion::crossfade(child, MotionTiming::easeInOut(0.2)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(ReduceMotion, MotionTest, ::testing::Bool());

TEST(ChromeButton, LeadingSymbolWidensTheTextButton)
{
  ChromeButton plain(ChromeButtonStyle::ghostBronze, QStringLiteral("Auto Heal"));
  ChromeButton withSymbol(ChromeButtonStyle::ghostBronze, QStringLiteral("Auto Heal"));
  withSymbol.setLeadingSymbol("cross.case.fill"_sym);
  EXPECT_EQ(withSymbol.leadingSymbol(), QStringLiteral("cross.case.fill"));
  EXPECT_GT(withSymbol.sizeHint().width(), plain.sizeHint().width() + 15);
  EXPECT_EQ(withSymbol.sizeHint().height(), plain.sizeHint().height());
  withSymbol.resize(withSymbol.sizeHint());
  plain.resize(withSymbol.sizeHint());
  EXPECT_NE(withSymbol.grab().toImage(), plain.grab().toImage());
}

} // namespace
} // namespace ostrel
