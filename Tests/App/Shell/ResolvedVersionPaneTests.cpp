#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include <QLabel>

#include "App/Shell/ShellTestSupport.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"
#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"
#include "OstrelTolv/Gen2/Gen2InspectorView.h"
#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/Gen45/ModernBrowserView.h"
#include "OstrelTolv/Gen45/ModernInspectorView.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "Support/FakeDozoduzStore.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

namespace {

using quarn::GameVersion;

constexpr std::int64_t pikachu = 25;

// Each game teaches Pikachu one move of its own, so a move menu tells which game's data it was built from.
std::int64_t moveOf(GameVersion version)
{
  switch (version) {
  case GameVersion::diamond:
    return 85;
  case GameVersion::heartGold:
    return 87;
  case GameVersion::crystal:
    return 9;
  case GameVersion::gold:
    return 21;
  default:
    return 1;
  }
}

QStringList choiceTitles(ostrel::ChoicePicker* picker)
{
  QStringList texts;
  if (!picker)
    return texts;
  for (const auto& choice : picker->choices())
    texts << choice.title;
  return texts;
}

class ResolvedVersionPane : public shellfix::ShellTest {
protected:
  void SetUp() override
  {
    ShellTest::SetUp();
    ostrel::DozoduzProfile::shared().setPreferredGame(std::nullopt);
    auto store = std::make_shared<quarn::test::FakeDozoduzStore>();
    for (const auto version : {GameVersion::diamond, GameVersion::pearl, GameVersion::heartGold,
                               GameVersion::crystal, GameVersion::gold}) {
      store->levelUpMoveLists[{version, pikachu, "base"}] = {{1, moveOf(version)}};
      quarn::TolvListItem row;
      row.speciesKey = pikachu;
      row.nationalDex = pikachu;
      row.formKey = "base";
      row.name = "Pikachu";
      store->speciesLists[version].push_back(row);
    }
    ostrel::DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store));
  }
  void TearDown() override { ostrel::DozoduzProfile::shared().setPreferredGame(std::nullopt); }

  void openImage(const quarn::Bytes& image, const char* name)
  {
    const auto path = world.saves() / name;
    docfix::writeFile(path, image);
    app->openFile(docfix::qpath(path));
    ASSERT_FALSE(app->document().errorMessage().has_value());
    drain();
  }

  // The game named on the trainer card of the shown editor.
  bool trainerCardNames(const QString& prefix, const QString& game) const
  {
    auto* card = find(prefix + QStringLiteral(".trainerCard"));
    if (!card)
      return false;
    for (auto* label : card->findChildren<QLabel*>())
      if (label->text() == game)
        return true;
    return false;
  }

  // The first move menu of the shown Generation IV editor's first party member.
  QStringList gen4MoveMenu()
  {
    auto* pane = qobject_cast<ostrel::ModernBrowserView*>(app->rootView().pane());
    if (!pane)
      return {};
    pane->setSelectedSlot(ostrel::ModernSlot::party(0));
    drain();
    auto* inspector = qobject_cast<ostrel::ModernInspectorView*>(pane->inspector());
    return inspector ? choiceTitles(inspector->movePicker(0)) : QStringList();
  }

  QStringList gen2MoveMenu()
  {
    auto* pane = qobject_cast<ostrel::Gen2BrowserView*>(app->rootView().pane());
    if (!pane || !pane->inspector())
      return {};
    return choiceTitles(pane->inspector()->movePicker(0));
  }
};

// Choosing LeafGreen for a FireRed/LeafGreen save, from any tab, makes LeafGreen one of the owned games.
TEST_F(ResolvedVersionPane, ChoosingTheOtherGameOfThePairOwnsIt)
{
  makeApp();
  g3fix::SaveContents contents;
  contents.variant = quarn::GameVariant::fireRedLeafGreen;
  openImage(g3fix::buildSave(contents), "FireRed.sav");
  auto& profile = ostrel::DozoduzProfile::shared();
  const auto owns = [&profile](GameVersion version) {
    const auto& owned = profile.ownedGames();
    return std::find(owned.begin(), owned.end(), version) != owned.end();
  };
  profile.setOwned(GameVersion::leafGreen, false);
  ASSERT_FALSE(owns(GameVersion::leafGreen));
  profile.setPreferredGame(GameVersion::leafGreen);
  drain();
  EXPECT_TRUE(owns(GameVersion::leafGreen));
}

TEST_F(ResolvedVersionPane, TheSecondSaveOfAGenerationShowsItsOwnGame)
{
  using L = quarn::Gen4SaveFile::Layout;
  makeApp();
  openImage(g45::storedImage<quarn::Gen4Save, quarn::Pk4>(quarn::test::Gen4ImageBuilder(L::diamondPearl).build(),
                                                          1, {}, false),
            "Diamond.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen4"), QStringLiteral("Diamond")));
  EXPECT_TRUE(gen4MoveMenu().contains(ostrel::Gen4MoveCatalog::name(moveOf(GameVersion::diamond))));

  openImage(g45::storedImage<quarn::Gen4Save, quarn::Pk4>(
                quarn::test::Gen4ImageBuilder(L::heartGoldSoulSilver).build(), 1, {}, false),
            "HeartGold.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen4"), QStringLiteral("HeartGold")));
  EXPECT_FALSE(trainerCardNames(QStringLiteral("gen4"), QStringLiteral("Diamond")));
  const QStringList heartGoldMoves = gen4MoveMenu();
  EXPECT_TRUE(heartGoldMoves.contains(ostrel::Gen4MoveCatalog::name(moveOf(GameVersion::heartGold))));
  EXPECT_FALSE(heartGoldMoves.contains(ostrel::Gen4MoveCatalog::name(moveOf(GameVersion::diamond))));

  using Family = quarn::Gen2SaveFile::Family;
  const auto gen2 = [](Family family) {
    return quarn::test::Gen2ImageBuilder(family).trainerName("GOLD").party({quarn::test::Gen2Mon{}}).build();
  };
  openImage(gen2(Family::crystal), "Crystal.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen2"), QStringLiteral("Crystal")));
  EXPECT_TRUE(gen2MoveMenu().contains(ostrel::Gen1MoveCatalog::moveName(moveOf(GameVersion::crystal), GameVersion::crystal)));
  openImage(gen2(Family::goldSilver), "Gold.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen2"), QStringLiteral("Gold")));
  const QStringList goldMoves = gen2MoveMenu();
  EXPECT_TRUE(goldMoves.contains(ostrel::Gen1MoveCatalog::moveName(moveOf(GameVersion::gold), GameVersion::gold)));
  EXPECT_FALSE(goldMoves.contains(ostrel::Gen1MoveCatalog::moveName(moveOf(GameVersion::crystal), GameVersion::crystal)));
}

TEST_F(ResolvedVersionPane, APreferredGameChangeRebuildsTheEditor)
{
  makeApp();
  openImage(g45::gen4Image(1), "Diamond.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen4"), QStringLiteral("Diamond")));
  ostrel::DozoduzProfile::shared().setPreferredGame(GameVersion::pearl);
  drain();
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen4"), QStringLiteral("Pearl")));
}

// A save that records its own game shows that game whatever the preferred game: Black 2 preferred, a White 2
// save's trainer card reads White 2.
TEST_F(ResolvedVersionPane, ASaveThatRecordsItsGameShowsItWhateverThePreference)
{
  using L = quarn::Gen5SaveFile::Layout;
  makeApp();
  ostrel::DozoduzProfile::shared().setPreferredGame(GameVersion::black2);
  constexpr std::uint8_t white2 = 22;
  openImage(g45::storedImage<quarn::Gen5Save, quarn::Pk5>(
                quarn::test::Gen5ImageBuilder(L::black2White2).setU8(27, 0x1F, white2).build(), 1, {}, false),
            "White 2.sav");
  EXPECT_TRUE(trainerCardNames(QStringLiteral("gen5"), QStringLiteral("White 2")));
  EXPECT_FALSE(trainerCardNames(QStringLiteral("gen5"), QStringLiteral("Black 2")));
  EXPECT_EQ(ostrel::DozoduzProfile::shared().resolvedVersion(app->document()), GameVersion::white2);
}

TEST_F(ResolvedVersionPane, TheDozoduzJumpTargetIsUsedOnce)
{
  makeApp();
  openImage(g45::gen4Image(1), "Diamond.sav");
  app->rootView().setTab(ostrel::AppTab::walkthrough);
  app->rootView().openInDozoduz(pikachu);
  drain();
  auto* view = qobject_cast<ostrel::DozoduzRootView*>(app->rootView().pane());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->model().selection().has_value());
  EXPECT_EQ(view->model().selection()->speciesKey, pikachu);
  EXPECT_FALSE(app->rootView().presentation().dozoduzJumpTarget.has_value()) << "cleared once used";
}

} // namespace
