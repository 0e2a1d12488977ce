#include "OstrelTolv/Design/AccessibilityPrefs.h"

namespace ostrel {

AccessibilityPrefs& AccessibilityPrefs::shared()
{
  static AccessibilityPrefs* instance = new AccessibilityPrefs;
  return *instance;
}

void AccessibilityPrefs::set(bool& field, bool on)
{
  if (field == on)
    return;
  field = on;
  emit changed();
}

void AccessibilityPrefs::setReduceMotion(bool on)
{
  set(reduceMotion_, on);
}
void AccessibilityPrefs::setReduceTransparency(bool on)
{
  set(reduceTransparency_, on);
}
void AccessibilityPrefs::setDifferentiateWithoutColor(bool on)
{
  set(differentiateWithoutColor_, on);
}
void AccessibilityPrefs::setIncreasedContrast(bool on)
{
  set(increasedContrast_, on);
}

} // namespace ostrel
