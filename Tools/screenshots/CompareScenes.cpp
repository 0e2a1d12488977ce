// The version comparison sheet over the generated game data: a Ruby exclusive against Emerald, a species of
// Platinum against Diamond, and a Red exclusive against Blue in the one-special stats layout, drawn tall
// enough to show every card.
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Dozoduz/DozoduzCompareView.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

QWidget* compareSheet(std::int64_t species, quarn::GameVersion left, quarn::GameVersion right,
                      int height = 720)
{
  auto* view = new DozoduzCompareView(species, left, right);
  view->model().settle();
  return tolvReferenceSheet(nullptr, view, 1080, height, [] {});
}

} // namespace

OSTREL_SCREENSHOT("compare-emerald", QSize(1080, 720),
                  [] { return compareSheet(335, quarn::GameVersion::emerald, quarn::GameVersion::ruby); });
OSTREL_SCREENSHOT("compare-platinum", QSize(1080, 720),
                  [] { return compareSheet(25, quarn::GameVersion::platinum, quarn::GameVersion::diamond); });
OSTREL_SCREENSHOT("compare-red", QSize(980, 1760),
                  [] { return compareSheet(23, quarn::GameVersion::red, quarn::GameVersion::blue, 1760); });

} // namespace ostrel::screenshots
