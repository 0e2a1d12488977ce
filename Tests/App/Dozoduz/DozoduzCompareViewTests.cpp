#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include "App/Dozoduz/CompareFixture.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Dozoduz/CompareCard.h"
#include "OstrelTolv/Dozoduz/CompareSpeciesPicker.h"
#include "OstrelTolv/Dozoduz/DozoduzCompareView.h"

namespace {

using namespace cmpfix;
using ostrel::CompareCard;
using ostrel::CompareSpeciesPicker;
using ostrel::DozoduzCompareView;

void drain()
{
  for (int turn = 0; turn < 3; ++turn)
    QApplication::processEvents();
}

struct CompareView : ::testing::Test {
  World world;
  std::unique_ptr<DozoduzCompareView> view;

  void SetUp() override
  {
    for (const GameVersion v : {GameVersion::emerald, GameVersion::ruby, GameVersion::sapphire})
      world.add(v, {item(25, "Pikachu"), item(26, "Raichu"), item(335, "Zangoose")});
    world.plans[{GameVersion::ruby, 335, "base"}] = {path(quarn::AcquisitionMethod::wild, "Route 114")};
  }

  DozoduzCompareView& open(std::int64_t species, GameVersion left = GameVersion::emerald,
                           GameVersion right = GameVersion::ruby)
  {
    view = std::make_unique<DozoduzCompareView>(world.sources(), species, left, right,
                                                [](std::int64_t) { return std::optional<int>(); });
    view->resize(980, 720);
    view->show();
    drain();
    return *view;
  }

  template <typename T> T* find(const QString& name) const { return view->findChild<T*>(name); }
};

TEST_F(CompareView, SixCardsInOrderWithTheirBadges)
{
  view = std::make_unique<DozoduzCompareView>(world.sources(), 335, GameVersion::emerald, GameVersion::ruby,
                                              nullptr);
  EXPECT_TRUE(find<QWidget>("tolvCompare.prompt")) << "before the first load";
  EXPECT_TRUE(view->cards().empty());
  drain();
  const auto cards = view->cards();
  ASSERT_EQ(cards.size(), 6u);
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_EQ(cards[i]->accessibleName(), QString::fromUtf8(DozoduzCompareView::cardTitles()[i]));
  // Zangoose is caught only in Ruby: availability differs, with the exclusivity banner; the rest agree.
  const auto* availability = find<CompareCard>("tolvCompare.card.availability");
  ASSERT_TRUE(availability);
  EXPECT_TRUE(availability->differs());
  EXPECT_EQ(find<ostrel::DiffBadge>("tolvCompare.card.availability.badge")->text(),
            QStringLiteral("DIFFERS"));
  const auto* banner = availability->findChild<QWidget*>("compare.banner");
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->findChild<QLabel*>()->text().contains(
      QStringLiteral("obtainable in Ruby, but not in Emerald")));
  for (const char* key : {"encounters", "flavor", "learnset", "score", "stats"}) {
    const QString name = QStringLiteral("tolvCompare.card.") + QLatin1String(key);
    EXPECT_FALSE(find<CompareCard>(name)->differs()) << key;
    EXPECT_EQ(find<ostrel::DiffBadge>(name + ".badge")->text(), QStringLiteral("IDENTICAL")) << key;
  }

  // A species missing on one side keeps all six cards, with that side's placeholders.
  world.store->speciesLists[GameVersion::ruby].push_back(item(386, "Deoxys"));
  world.store->addEntry(entry(GameVersion::ruby, item(386, "Deoxys")));
  view->model().setLinked(false);
  view->model().selectRight(item(386, "Deoxys"));
  view->model().selectLeft(item(386, "Deoxys"));
  drain();
  EXPECT_EQ(view->cards().size(), 6u);
  EXPECT_TRUE(find<CompareCard>("tolvCompare.card.stats")->differs());
  bool sawNotAvailable = false;
  for (const QLabel* label : view->findChildren<QLabel*>())
    sawNotAvailable |= label->text() == QStringLiteral("Not available in Emerald");
  EXPECT_TRUE(sawNotAvailable);
}

TEST_F(CompareView, LinkControlsTheRightPicker)
{
  open(25);
  CompareSpeciesPicker* right = view->picker(false);
  auto* link = find<QAbstractButton>("tolvCompare.link");
  ASSERT_TRUE(right && link);
  EXPECT_TRUE(view->picker(true)->isEnabled());
  EXPECT_FALSE(right->isEnabled());
  EXPECT_TRUE(right->linkedHint());
  EXPECT_EQ(right->toolTip(),
            QStringLiteral("Linked to the other side \u2014 break the link to choose separately."));
  right->openPopup();
  EXPECT_FALSE(right->isOpen()) << "a disabled picker does not open";

  link->click();
  EXPECT_TRUE(right->isEnabled());
  EXPECT_FALSE(right->linkedHint());
  EXPECT_TRUE(link->toolTip().startsWith(QStringLiteral("Species unlinked")));
  link->click();
  EXPECT_FALSE(right->isEnabled());
  EXPECT_TRUE(link->toolTip().startsWith(QStringLiteral("Species linked")));
}

TEST_F(CompareView, PickerKeepsItsQueryUntilAChoice)
{
  open(25);
  CompareSpeciesPicker* left = view->picker(true);
  left->openPopup();
  ASSERT_TRUE(left->isOpen());
  EXPECT_EQ(left->shownCount(), 3);
  left->searchField()->setText(QStringLiteral("  RAI "));
  EXPECT_EQ(left->shownCount(), 1);
  left->popup()->close(); // a click outside closes the popup
  EXPECT_FALSE(left->isOpen());
  left->openPopup();
  EXPECT_EQ(left->query(), QStringLiteral("  RAI "));
  EXPECT_EQ(left->shownCount(), 1);

  left->choose(0);
  EXPECT_FALSE(left->isOpen());
  EXPECT_TRUE(left->query().isEmpty());
  EXPECT_EQ(left->shownCount(), 3);
  ASSERT_TRUE(view->model().leftItem());
  EXPECT_EQ(view->model().leftItem()->name, "Raichu");
  EXPECT_EQ(view->model().rightItem(), view->model().leftItem()) << "linked";

  // Digits find no names; nothing matching leaves the list empty.
  EXPECT_TRUE(CompareSpeciesPicker::filter(view->model().catalog(), QStringLiteral("25")).empty());
  EXPECT_EQ(CompareSpeciesPicker::filter(view->model().catalog(), QStringLiteral("   ")).size(), 3u);
}

TEST_F(CompareView, VersionMenusListEveryVersionAndReloadOnce)
{
  open(25);
  QMenu* menu = view->versionMenu(false);
  ASSERT_TRUE(menu);
  const auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 20);
  EXPECT_EQ(actions.front()->text(), QStringLiteral("Ruby"));
  EXPECT_EQ(actions.back()->text(), QStringLiteral("White 2"));
  int checked = 0;
  for (const QAction* action : actions)
    checked += action->isChecked() ? 1 : 0;
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(actions.front()->isChecked());

  const int plans = *world.planCalls;
  const int scores = *world.scoreCalls;
  actions[1]->trigger(); // Sapphire on the right
  drain();
  EXPECT_EQ(*world.planCalls - plans, 2) << "one reload runs the planner once per side";
  EXPECT_EQ(*world.scoreCalls - scores, 2);
  EXPECT_EQ(view->model().rightVersion(), GameVersion::sapphire);
  EXPECT_TRUE(view->versionMenu(false)->actions()[1]->isChecked());
  // Choosing the shown version again loads nothing and keeps its check mark.
  view->versionMenu(false)->actions()[1]->trigger();
  drain();
  EXPECT_TRUE(view->versionMenu(false)->actions()[1]->isChecked());
  EXPECT_EQ(*world.planCalls - plans, 2);

  // Another generation on one side moves the other side with it.
  view->versionMenu(true)->actions()[10]->trigger(); // Crystal
  drain();
  EXPECT_EQ(view->model().rightVersion(), GameVersion::gold);
}

TEST_F(CompareView, UnavailableWithoutAStore)
{
  view = std::make_unique<DozoduzCompareView>(ostrel::DozoduzCompareModel::Sources{}, 25, GameVersion::ruby,
                                              GameVersion::sapphire, nullptr);
  drain();
  EXPECT_TRUE(find<QWidget>("tolvCompare.unavailable"));
  EXPECT_FALSE(find<QWidget>("tolvCompare.header"));
  EXPECT_TRUE(view->cards().empty());
}

} // namespace

namespace {

TEST(CompareAccent, SidesTakeTheirVersionsAccent)
{
  const auto rgb = [](GameVersion v) {
    const QColor c = ostrel::accent(v);
    return std::tuple(qRound(c.redF() * 100), qRound(c.greenF() * 100), qRound(c.blueF() * 100));
  };
  EXPECT_EQ(rgb(GameVersion::ruby), std::tuple(91, 49, 27));
  EXPECT_EQ(rgb(GameVersion::sapphire), std::tuple(36, 56, 92));
  EXPECT_EQ(rgb(GameVersion::crystal), rgb(GameVersion::diamond));
  EXPECT_EQ(rgb(GameVersion::yellow), rgb(GameVersion::gold));
  EXPECT_EQ(rgb(GameVersion::gold), rgb(GameVersion::heartGold));
  EXPECT_NE(rgb(GameVersion::black2), rgb(GameVersion::white2));
}

} // namespace
