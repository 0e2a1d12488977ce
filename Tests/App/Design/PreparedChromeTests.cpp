#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Gen3/InspectorHeader.h"
#include "OstrelTolv/Gen3/PartyCards.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {
namespace {

// A widget that draws its chrome and symbols ahead asks for exactly the pixmaps and masks its paint draws:
// the first frame of its window renders none of them itself. A key, size or render hints that differ
// between the two would have the paint draw them again on the GUI thread, with nothing else to show for it.
TEST(PreparedChrome, AWindowsFirstFrameTakesWhatItsWidgetsPrepared)
{
  struct Case {
    const char* name;
    std::function<QWidget*(QWidget*)> make;
    // Whether it draws chrome, not only symbols.
    bool chrome = true;
  };
  const Case cases[] = {
      {"art tile button without art",
       [](QWidget* parent) {
         return ChromeButton::artTile(QStringLiteral("no-such-art"), "star.fill"_sym, 44, parent);
       }},
      {"icon tile without art",
       [](QWidget* parent) {
         return new BronzeIconTile(QStringLiteral("no-such-art"), 30, "bag.fill"_sym, parent);
       }},
      {"navigation tile",
       [](QWidget* parent) {
         return new BronzeIconTile(QStringLiteral("nav-records"), 44, "star"_sym, parent);
       }},
      {"type gem", [](QWidget* parent) { return new GemOrb(quarn::MoveType::fire, 36, parent); }},
      {"game emblem",
       [](QWidget* parent) { return new GameEmblem(quarn::GameVariant::emerald, 56, parent); }},
      {"earned gym badge",
       [](QWidget* parent) { return new GymBadgeArt(quarn::GameVariant::emerald, 2, true, 32, parent); }},
      {"drawn gym badge", [](QWidget* parent) { return new GymBadge(5, false, 32, parent); }},
      {"box card",
       [](QWidget* parent) { return new BoxJumpCard(QStringLiteral("Box 3"), 2, true, {}, parent); }},
      {"inspector type chip",
       [](QWidget* parent) { return new InspectorTypeChip(quarn::MoveType::grass, parent); }},
      {"panel card", [](QWidget* parent) { return new PanelCard(12, true, QColor(200, 160, 60), parent); }},
      {"add zone", [](QWidget* parent) { return new AddMonsterZone([] {}, parent); }},
      {"symbol button",
       [](QWidget* parent) { return new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym, parent); },
       false},
      {"symbol view", [](QWidget* parent) { return new SymbolView("xmark"_sym, 18, Qt::white, parent); }, false},
      {"tag chip with a symbol",
       [](QWidget* parent) {
         return new TagChip(QStringLiteral("Fire"), QColor(230, 110, 60), "flame.fill"_sym, std::nullopt, parent);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChromeCache::clear();
    QWidget window;
    window.resize(420, 320);
    QWidget* widget = c.make(&window);
    widget->move(13, 17);
    widget->resize(widget->sizeHint().expandedTo(QSize(120, 60)).boundedTo(QSize(400, 300)));
    window.show();
    PoolTask::waitForAll();
    const int before = ChromeCache::drawnInPlace();
    const int masks = SymbolIcon::masksRendered();
    QApplication::processEvents();
    window.repaint();
    EXPECT_EQ(ChromeCache::drawnInPlace(), before);
    EXPECT_EQ(SymbolIcon::masksRendered(), masks);
    // Its paint does draw chrome from the cache: without the pixmaps, it renders some itself.
    if (!c.chrome)
      continue;
    ChromeCache::clear();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_GT(ChromeCache::drawnInPlace(), before);
  }
  ChromeCache::clear();
}

} // namespace
} // namespace ostrel
