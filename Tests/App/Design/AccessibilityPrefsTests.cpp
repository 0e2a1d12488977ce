#include <gtest/gtest.h>

#include <QObject>

#include "OstrelTolv/Design/AccessibilityPrefs.h"

namespace ostrel {
namespace {

TEST(AccessibilityPrefs, StartOffAndSignalOnlyRealChanges)
{
  AccessibilityPrefs& prefs = AccessibilityPrefs::shared();
  EXPECT_FALSE(prefs.reduceMotion());
  EXPECT_FALSE(prefs.reduceTransparency());
  EXPECT_FALSE(prefs.differentiateWithoutColor());
  EXPECT_FALSE(prefs.increasedContrast());

  int changes = 0;
  const auto connection = QObject::connect(&prefs, &AccessibilityPrefs::changed, [&changes] { ++changes; });
  prefs.setReduceMotion(true);
  prefs.setReduceMotion(true);
  prefs.setIncreasedContrast(false);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(prefs.reduceMotion());
  prefs.setReduceMotion(false);
  EXPECT_EQ(changes, 2);
  QObject::disconnect(connection);
}

} // namespace
} // namespace ostrel
