#include <gtest/gtest.h>

#include <QMenu>

#include "Support/ChoicePickerTesting.h"

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Editors/RefusalNote.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"
#include "OstrelTolv/Gen2/Gen2InspectorView.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

using namespace ostrel;
using quarn::test::Gen2ImageBuilder;
using quarn::test::Gen2Mon;
using Family = quarn::Gen2SaveFile::Family;

namespace {

std::vector<Gen2Mon> gen2Pikachus(int count)
{
  return std::vector<Gen2Mon>(static_cast<std::size_t>(count), Gen2Mon{});
}

Gen2Mon shinyMon()
{
  Gen2Mon mon;
  mon.dvAttackDefense = 0x2A; // Atk 2, Def 10
  mon.dvSpeedSpecial = 0xAA;  // Spe 10, Spc 10
  return mon;
}

} // namespace

class Gen2Browser : public BrowserFixture {
protected:
  std::unique_ptr<Gen2BrowserView> show(const quarn::Bytes& image, int width = 1440)
  {
    open(image);
    auto view = std::make_unique<Gen2BrowserView>(document, quarn::GameVersion::gold);
    view->resize(width, 900);
    view->show();
    QApplication::processEvents();
    return view;
  }
  std::unique_ptr<Gen2BrowserView> showParty(const std::vector<Gen2Mon>& party,
                                             Family family = Family::goldSilver)
  {
    return show(Gen2ImageBuilder(family).trainerName("GOLD").party(party).build());
  }
};

TEST_F(Gen2Browser, TrainerCardAndBadgeRow)
{
  const auto view = show(Gen2ImageBuilder(Family::crystal)
                             .trainerName("")
                             .trainerID(42)
                             .money(3000)
                             .playTime(300, 7, 0, false)
                             .badges(0b0000'0001, 0xFF)
                             .party(gen2Pikachus(1))
                             .build());
  EXPECT_EQ(text(view.get(), "gen2.trainerName"), QStringLiteral("—"));
  EXPECT_EQ(text(view.get(), "gen2.trainerCard.id"), QStringLiteral("00042"));
  EXPECT_EQ(text(view.get(), "gen2.trainerCard.money"), QStringLiteral("₽3,000"));
  EXPECT_EQ(text(view.get(), "gen2.trainerCard.playTime"), QStringLiteral("300:07"));
  EXPECT_EQ(find(view.get(), "gen2.badges.johto")->property("earned").toInt(), 0b1);
  EXPECT_EQ(find(view.get(), "gen2.badges.kanto")->property("earned").toInt(), 0xFF);
  EXPECT_EQ(text(view.get(), "gen2.badges.caption"), QStringLiteral("9 / 16 badges  ·  Johto + Kanto"));
  EXPECT_EQ(find(view.get(), "gen2.badges")->accessibleName(), QStringLiteral("9 of 16 badges earned"));
}

TEST_F(Gen2Browser, ShinyMembersSparkleWithTheirRegularSprite)
{
  Gen2Mon notShiny = shinyMon();
  notShiny.dvAttackDefense = 0x1A; // Atk 1: bit of value 2 clear
  const auto view = showParty({shinyMon(), notShiny});
  const auto sparkles = [&](const char* name) {
    return find(view.get(), QString::fromLatin1(name))->findChild<QWidget*>(QStringLiteral("shiny")) !=
           nullptr;
  };
  EXPECT_TRUE(sparkles("gen2.partyRow.0"));
  EXPECT_FALSE(sparkles("gen2.partyRow.1"));
  EXPECT_TRUE(sparkles("gen2.partyCard.0"));
  EXPECT_FALSE(sparkles("gen2.partyCard.1"));
  EXPECT_TRUE(find(view.get(), "gen2.shinyChip")->isVisible());
}

TEST_F(Gen2Browser, FourteenBoxesStepBackToTheParty)
{
  Gen2Mon unnamed;
  unnamed.species = 152; // no encyclopedia entry
  unnamed.nickname = "";
  const auto view = show(Gen2ImageBuilder(Family::goldSilver)
                             .party(gen2Pikachus(1))
                             .box(13, {Gen2Mon{}, unnamed})
                             .box(1, {}, std::uint8_t{30})
                             .build());
  click(view.get(), "gen2.boxJump");
  EXPECT_EQ(view->center(), Gen2Center::boxAt(0));
  EXPECT_EQ(text(view.get(), "gen2.boxFooter"), QStringLiteral("0 stored  ·  Box 1 of 14"));
  click(view.get(), "gen2.boxBack");
  EXPECT_EQ(view->center(), Gen2Center::party());

  view->setCenter(Gen2Center::boxAt(1));
  EXPECT_EQ(text(view.get(), "gen2.boxJumpLine"), QStringLiteral("Box 2  ·  20 stored")) << "capped at 20";
  view->setCenter(Gen2Center::boxAt(13));
  EXPECT_EQ(text(view.get(), "gen2.boxFooter"), QStringLiteral("2 stored  ·  Box 14 of 14"));
  QStringList help;
  for (auto* cell : find(view.get(), "gen2.board")->findChildren<QWidget*>())
    if (!cell->toolTip().isEmpty())
      help << cell->toolTip();
  EXPECT_TRUE(help.contains(QStringLiteral("PIKACHU")));
  EXPECT_TRUE(help.contains(QStringLiteral("#152")));
  click(view.get(), "gen2.boxForward");
  EXPECT_EQ(view->center(), Gen2Center::party());
}

TEST_F(Gen2Browser, PartyOfSixHasNoRoom)
{
  for (const int members : {5, 6}) {
    SCOPED_TRACE(members);
    const auto view = showParty(gen2Pikachus(members));
    EXPECT_EQ(find(view.get(), "gen2.duplicate")->isEnabled(), members == 5);
    EXPECT_EQ(find(view.get(), "gen2.addZone")->isVisibleTo(view.get()), members == 5);
  }
}

// A Generation II letter stays in its member's own mail slot, so a copy would hold Mail without one:
// duplicating a Mail holder is refused in words over the browser and writes nothing; another member still
// duplicates.
TEST_F(Gen2Browser, DuplicatingAMailHolderIsRefusedInWords)
{
  constexpr std::uint8_t flowerMail = 0x9E;
  std::vector<Gen2Mon> party = gen2Pikachus(2);
  party[0].heldItem = flowerMail;
  const auto view = showParty(party);
  auto* note = view->findChild<RefusalNote*>(QStringLiteral("refusalNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->isVisible());
  const auto start = undos();
  find<QAbstractButton>(view.get(), "gen2.duplicate")->click();
  QApplication::processEvents();
  EXPECT_EQ(gen2().partyCount(), 2);
  EXPECT_EQ(undos(), start);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text(), QStringLiteral("A copy of a Pok\u00E9mon holding Mail comes without its letter, so it "
                                         "can\u2019t join the party."));
  EXPECT_TRUE(document.duplicateGen2PartyMember(1));
  EXPECT_EQ(gen2().partyCount(), 3);
  EXPECT_EQ(gen2().party()[2].heldItem, 0);
}

TEST_F(Gen2Browser, FriendshipStepsOneUndoEach)
{
  const auto view = showParty(gen2Pikachus(1));
  auto* stepper = find<BronzeStepper>(view.get(), "gen2.friendship");
  const auto start = undos();
  stepper->incrementButton()->click();
  QApplication::processEvents();
  EXPECT_EQ(gen2().party()[0].friendship, 71);
  EXPECT_EQ(undos(), start + 1);
  EXPECT_EQ(text(view.get(), "gen2.friendshipValue"), QStringLiteral("71"));
  EXPECT_EQ(gen2().party()[0].attack, 11) << "friendship leaves the stats alone";
}

TEST_F(Gen2Browser, DVEditsMoveGenderAndShininess)
{
  const auto view = showParty(gen2Pikachus(1)); // Atk 10, Spe 3 against ratio 127: male
  EXPECT_EQ(text(view.get(), "gen2.gender"), QStringLiteral("♂"));
  EXPECT_FALSE(find(view.get(), "gen2.shinyChip")->isVisibleTo(view.get()));
  click(view.get(), "gen2.dvMax");
  EXPECT_EQ(gen2().party()[0].dvSpecial, 15);
  document.setGen2PartyDVs(0, 2, 10, 10, 10);
  QApplication::processEvents();
  EXPECT_EQ(text(view.get(), "gen2.gender"), QStringLiteral("♀")) << "2 × 16 + 10 ≤ 127";
  EXPECT_TRUE(find(view.get(), "gen2.shinyChip")->isVisibleTo(view.get()));
  EXPECT_TRUE(text(view.get(), "gen2.hpDV").endsWith(QStringLiteral(" (derived)  ·  drives gender & shiny")));
}

// The menu offers None and then the whole catalogue of the version, key items, machines and mail included.
TEST_F(Gen2Browser, HeldItemMenuOffersNoneThenTheWholeCatalogueAndWrites)
{
  store->itemLists[quarn::GameVersion::gold] = {
      {4, "Poké Ball", 200, true, "Poké Balls"}, {82, "King's Rock", 0, false, "Items"},
      {7, "Bicycle", 0, false, "Key Items"},     {191, "TM01", 0, false, "TMs & HMs"},
      {158, "Flower Mail", 50, true, "Items"}};
  const auto view = showParty(gen2Pikachus(1));
  EXPECT_EQ(find(view.get(), "gen2.heldItem")->findChild<QLabel*>(QStringLiteral("name"))->text(),
            QStringLiteral("None"));
  ostrel::ChoicePicker* picker = view->inspector()->heldItemPicker();
  EXPECT_EQ(ostrel::test::pickerTitles(picker),
            (QStringList{QStringLiteral("None"), QStringLiteral("Bicycle"), QStringLiteral("Flower Mail"),
                         QStringLiteral("King's Rock"), QStringLiteral("Poké Ball"), QStringLiteral("TM01")}));
  const auto start = undos();
  picker->pick(picker->choices().front().id);
  EXPECT_EQ(undos(), start + 1) << "None while no item is held is still one step";
  ostrel::test::pickTitled(view->inspector()->heldItemPicker(), QStringLiteral("TM01"));
  EXPECT_EQ(gen2().party()[0].heldItem, 191);
}

// Only the game writes a party member's letter: Mail picked here is refused in words beside the card, which
// keeps the item held; any other item goes through and clears the words.
TEST_F(Gen2Browser, MailIsRefusedInWordsAndAnotherItemStillWrites)
{
  constexpr std::int64_t flowerMail = 0x9E, berry = 0xAD;
  const auto view = showParty(gen2Pikachus(1));
  ostrel::ChoicePicker* picker = view->inspector()->heldItemPicker();
  auto* refusal = view->findChild<QLabel*>(QStringLiteral("gen2.heldItem.refusal"));
  ASSERT_NE(refusal, nullptr);
  EXPECT_TRUE(refusal->isHidden());
  const auto start = undos();
  picker->pick(flowerMail);
  EXPECT_EQ(undos(), start);
  EXPECT_EQ(std::get<quarn::Gen2Save>(document.loaded()).party()[0].heldItem, 0);
  EXPECT_FALSE(refusal->isHidden());
  EXPECT_EQ(refusal->text(),
            QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it."));
  EXPECT_EQ(find(view.get(), "gen2.heldItem")->findChild<QLabel*>(QStringLiteral("name"))->text(),
            QStringLiteral("None"));
  picker->pick(berry);
  EXPECT_EQ(std::get<quarn::Gen2Save>(document.loaded()).party()[0].heldItem, berry);
  EXPECT_TRUE(refusal->isHidden());
}

TEST(Gen2Presentation, GenderRatioIsClampedAndDefaultsToGenderless)
{
  const quarn::Bytes record(48, 0), name(11, 0x50);
  Gen2PokemonPresentation member{0, quarn::Pk2(record, name, name, true), std::nullopt};
  EXPECT_EQ(member.genderRatio(), 255);
  EXPECT_EQ(member.speciesName(), QStringLiteral("Species #0"));
  for (const auto& [stored, expected] :
       std::vector<std::pair<std::int64_t, int>>{{300, 255}, {-4, 0}, {31, 31}}) {
    member.entry = quarn::DozoduzEntry{};
    member.entry->genderRatio = stored;
    EXPECT_EQ(member.genderRatio(), expected) << stored;
  }
  member.pk.dvAttack = 1;
  member.pk.dvSpeed = 15;
  EXPECT_EQ(gen2GenderSymbol(member.pk.gender(member.genderRatio())), QStringLiteral("♀"));
  member.pk.dvAttack = 2;
  member.pk.dvSpeed = 0;
  EXPECT_EQ(gen2GenderSymbol(member.pk.gender(member.genderRatio())), QStringLiteral("♂"));
}
