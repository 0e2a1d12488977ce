// The storage grid's rules without widgets: box stepping and titles, the pager, select-or-create, the
// spoken description, Auto Heal and the slot menu.
#include <gtest/gtest.h>

#include "App/Document/Gen3DocumentFixture.h"
#include "App/Gen3/StorageGridTestSupport.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "QuarnKit/Gen3/Pk3Layout.h"

namespace {

using namespace ostrel;
namespace logic = ostrel::StorageGridLogic;
using g3fix::Gen3DocumentTest;

TEST(StorageGridLogic, BoxSteppingWrapsAndWritesOnlyChanges)
{
  struct Case {
    std::optional<int> from;
    int step;
    int to;
  };
  for (const Case& c : {Case{std::nullopt, 1, 0}, Case{std::nullopt, -1, 13}, Case{13, 1, 0}, Case{0, -1, 13},
                        Case{5, 1, 6}, Case{5, -1, 4}})
    EXPECT_EQ(logic::boxAfterStep(c.from, c.step), c.to) << c.from.value_or(-1) << " " << c.step;

  BrowserModel browser;
  browser.setSelectedSlot(SlotLocation::party(3));
  int notifications = 0;
  QObject::connect(&browser, &BrowserModel::selectionChanged, [&] { ++notifications; });
  logic::advanceBoxWrapping(browser, 1);
  EXPECT_EQ(browser.selection(), StorageSelection::box(0));
  logic::advanceBoxWrapping(browser, -1);
  EXPECT_EQ(browser.selection(), StorageSelection::box(13));
  EXPECT_EQ(notifications, 2);
  // The selected slot in another container stays selected.
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::party(3));
}

TEST(StorageGridLogic, BoxNamesAndPager)
{
  EXPECT_EQ(logic::boxDisplayName(QStringLiteral("   "), 4), QStringLiteral("Box 5"));
  EXPECT_EQ(logic::boxDisplayName(QStringLiteral("\t"), 0), QStringLiteral("Box 1"));
  EXPECT_EQ(logic::boxDisplayName(QStringLiteral(" MY  BOX "), 2), QStringLiteral("MY  BOX"));
  EXPECT_EQ(logic::pagerText(0, 0), QStringLiteral("0 of 30 stored  \u00B7  Box 1 of 14"));
  EXPECT_EQ(logic::pagerText(30, 13), QStringLiteral("30 of 30 stored  \u00B7  Box 14 of 14"));
}

TEST(StorageGridLogic, ClickSelectsOrOpensCreation)
{
  BrowserModel browser;
  logic::selectOrCreate(browser, SlotLocation::box(2, 7), true);
  EXPECT_EQ(browser.selectedSlot(), SlotLocation::box(2, 7));
  EXPECT_TRUE(browser.inspectorPresented());
  EXPECT_FALSE(browser.creationPresented());

  logic::selectOrCreate(browser, SlotLocation::party(4), false);
  EXPECT_EQ(browser.selectedSlot(), std::nullopt);
  EXPECT_TRUE(browser.creationPresented());
  EXPECT_EQ(browser.creationDestination(), SaveDocument::CreateDestination::toParty());

  browser.setCreationPresented(false);
  logic::selectOrCreate(browser, SlotLocation::box(3, 9), false);
  EXPECT_EQ(browser.creationDestination(), SaveDocument::CreateDestination::toBox(3, 9));
}

class StorageGridDocumentTest : public Gen3DocumentTest {};

TEST_F(StorageGridDocumentTest, DescribeNamesTypesLevelItemAndMarks)
{
  store->speciesByID[g3fix::pikachu].types = {quarn::MoveType::electric, quarn::MoveType::mystery};
  auto& data = GameDataService::shared();
  struct Case {
    quarn::Pk3 pk;
    QString expected;
  };
  quarn::Pk3 nicknamed = g3fix::makePokemon(g3fix::pikachu, 12, true, "SPARKY");
  nicknamed.setHeldItem(13);
  const std::vector<Case> cases{
      {nicknamed,
       QStringLiteral("Pikachu nicknamed SPARKY, level 12, Electric Typeless type, holding Potion")},
      // A nickname differing only in case is no nickname; a boxed record has no level part.
      {g3fix::makePokemon(g3fix::pikachu, 12, false, "PiKaChU"),
       QStringLiteral("Pikachu, Electric Typeless type")},
      {g3fix::makePokemon(g3fix::unknownSpecies, 5, true), QStringLiteral("#999 nicknamed POKEMON, level 5")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(logic::describe(PokemonPresentation(c.pk, data)), c.expected);
  EXPECT_EQ(logic::emptySlotDescription(SlotLocation::box(1, 29)), QStringLiteral("Empty box slot 30"));
  EXPECT_EQ(logic::emptySlotDescription(SlotLocation::party(0)), QStringLiteral("Empty party slot 1"));
}

// A party record whose status and HP read as after a fight.
quarn::Pk3 worn(const quarn::Pk3& pk)
{
  quarn::Bytes raw = pk.raw();
  raw[quarn::Pk3Layout::statusOffset] = 0x08; // poisoned
  raw[quarn::Pk3Layout::currentHPOffset] = 1;
  raw[quarn::Pk3Layout::currentHPOffset + 1] = 0;
  return *quarn::Pk3::fromRaw(raw);
}

TEST_F(StorageGridDocumentTest, AutoHealRestoresEveryKnownMemberOneUndoStepEach)
{
  // Base PP 35, 40 and 5 with 3, 3 and 2 PP Ups; the fourth slot's move has 40 with 1.
  const auto move = [](std::int64_t id, std::int64_t pp) {
    quarn::MoveInfo info;
    info.id = id;
    info.name = "Move";
    info.pp = pp;
    return info;
  };
  store->moves[200] = move(200, 40);
  store->moves[201] = move(201, 5);
  store->moves[202] = move(202, 40);
  quarn::Pk3 first = g3fix::makePokemon(g3fix::pikachu, 20, true);
  first.setMove(2, 200);
  first.setMove(3, 202);
  for (const auto& [slot, ups] : std::vector<std::pair<int, int>>{{0, 3}, {2, 3}, {3, 1}})
    first.setPPUps(slot, ups);
  for (int k = 0; k < 4; ++k)
    first.setPP(k, 0);
  quarn::Pk3 second = g3fix::makePokemon(g3fix::bulbasaur, 9, true);
  second.setMove(1, 201);
  second.setPPUps(1, 2);
  const quarn::Pk3 stranger = worn(g3fix::makePokemon(g3fix::unknownSpecies, 7, true));
  open(gridfix::saveWith({worn(first), second, stranger, g3fix::makePokemon(g3fix::chansey, 30, true)}));

  const quarn::GBASave snapshot = save();
  EXPECT_EQ(logic::autoHeal(document, snapshot, GameDataService::shared(), quarn::GameVersion::emerald), 3);
  EXPECT_EQ(undoCount(), 3u);

  const auto healed = save().party();
  const auto pp = healed[0].decoded().pp;
  EXPECT_EQ(pp[0], 56);                    // Tackle 35, 3 ups
  EXPECT_EQ(pp[1], 30);                    // Quick Attack, none
  EXPECT_EQ(pp[2], 64);                    // 40, 3 ups
  EXPECT_EQ(pp[3], 48);                    // 40, 1 up
  EXPECT_EQ(healed[1].decoded().pp[1], 7); // 5, 2 ups
  EXPECT_EQ(healed[0].currentHP(), healed[0].maxHP());
  EXPECT_EQ(healed[0].raw()[quarn::Pk3Layout::statusOffset], 0);
  // The unknown species is left as it was.
  EXPECT_EQ(healed[2].raw(), stranger.raw());

  for (int i = 0; i < 3; ++i)
    document.undo();
  EXPECT_EQ(save().party()[0].raw(), worn(first).raw());
}

TEST_F(StorageGridDocumentTest, SlotMenuFollowsTheDocument)
{
  using Action = logic::SlotMenuEntry::Action;
  using Entry = logic::SlotMenuEntry;
  open(gridfix::saveWith(g3fix::partyOf(1), {{0, 0, g3fix::makePokemon(g3fix::pikachu, 5, false)}}));
  EXPECT_EQ(logic::slotMenuEntries(document, SlotLocation::box(0, 1), false),
            (std::vector<Entry>{{Action::paste, false, false}}));
  EXPECT_EQ(logic::slotMenuEntries(document, SlotLocation::party(0), true),
            (std::vector<Entry>{{Action::copy, true, false}, {Action::release, false, true}}));
  EXPECT_TRUE(logic::slotMenuEntries(document, SlotLocation::party(3), false).empty());

  logic::performSlotMenuAction(document, SlotLocation::box(0, 0), Action::copy);
  EXPECT_EQ(logic::slotMenuEntries(document, SlotLocation::box(0, 0), true),
            (std::vector<Entry>{
                {Action::copy, true, false}, {Action::paste, true, false}, {Action::release, true, true}}));
  logic::performSlotMenuAction(document, SlotLocation::box(0, 5), Action::paste);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 5)), g3fix::pikachu);
  logic::performSlotMenuAction(document, SlotLocation::box(0, 0), Action::release);
  EXPECT_EQ(speciesAt(SlotLocation::box(0, 0)), 0);
  EXPECT_EQ(undoCount(), 2u);
}

} // namespace
