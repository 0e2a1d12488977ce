#include <functional>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>

#include "App/PartyBrowser/BrowserTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/PartyBrowser/BronzeStepper.h"
#include "Support/ChoicePickerTesting.h"

using namespace ostrel;
using quarn::GameVersion;
using quarn::test::Gen2ImageBuilder;
using quarn::test::Gen2Mon;
using Family = quarn::Gen2SaveFile::Family;
using SpeciesRef = quarn::test::FakeDozoduzStore::SpeciesRef;

namespace {

constexpr std::int64_t chikorita = 152, kingsRock = 82, antidote = 30, bicycle = 7, tm01 = 191, mail = 158;

quarn::Bytes gen2Save(int members, Family family = Family::goldSilver)
{
  return Gen2ImageBuilder(family)
      .trainerName("KRIS")
      .trainerID(4711)
      .party(std::vector<Gen2Mon>(static_cast<std::size_t>(members), Gen2Mon{}))
      .build();
}

bool choose(ostrel::ChoicePicker* picker, const QString& text)
{
  return ostrel::test::pickTitled(picker, text);
}

QStringList titles(ostrel::ChoicePicker* picker)
{
  return ostrel::test::pickerTitles(picker);
}

} // namespace

class Gen2Creation : public BrowserFixture {
protected:
  void SetUp() override
  {
    for (const GameVersion version : {GameVersion::gold, GameVersion::silver, GameVersion::crystal}) {
      for (const auto& [key, name] : std::vector<std::pair<std::int64_t, std::string>>{
               {g45::pikachu, "Pikachu"}, {g45::raichu, "Raichu"}}) {
        quarn::TolvListItem row;
        row.speciesKey = key;
        row.nationalDex = key;
        row.formKey = "base";
        row.name = name;
        store->speciesLists[version].push_back(row);
      }
      store->levelUpMoveLists[SpeciesRef{version, g45::pikachu, "base"}] = {
          {1, g45::thunderShock}, {1, g45::growl}, {9, g45::thunderbolt}};
      store->itemLists[version] = {{kingsRock, "King's Rock", 0, false, "Items"},
                                   {bicycle, "Bicycle", 0, false, "Key Items"},
                                   {tm01, "TM01", 0, false, "TMs & HMs"},
                                   {mail, "Flower Mail", 0, false, "Items"},
                                   {antidote, "Antidote", 0, false, "Items"}};
    }
    // Species 152 learns differently in each version; it has no species row and no Gold entry.
    store->levelUpMoveLists[SpeciesRef{GameVersion::gold, chikorita, "base"}] = {{1, g45::growl}};
    store->levelUpMoveLists[SpeciesRef{GameVersion::crystal, chikorita, "base"}] = {{1, g45::quickAttack},
                                                                                    {5, g45::thunderShock},
                                                                                    {1, g45::growl},
                                                                                    {3, g45::thunderbolt},
                                                                                    {2, 33},
                                                                                    {6, 10}};
    // A Crystal entry unlike Gold's: new members must still take Gold's.
    store->addEntry(
        g45::entry(GameVersion::crystal, g45::pikachu, "base", "Pikachu", g45::raichuBase, 5, 127));
  }

  std::unique_ptr<Gen2CreationSheet> sheet(int members, GameVersion version = GameVersion::gold,
                                           Family family = Family::goldSilver)
  {
    open(gen2Save(members, family));
    return std::make_unique<Gen2CreationSheet>(document, version);
  }
  static QString heldItemText(QWidget* sheet)
  {
    auto* button = sheet->findChild<QToolButton*>(QStringLiteral("gen2.create.heldItem"));
    auto* label = button ? button->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QStringLiteral("<missing>");
  }
};

TEST_F(Gen2Creation, OpensWithTheSavesTrainerAndTheVersionsSeededMoves)
{
  struct Case {
    GameVersion version;
    Family family;
    std::array<std::int64_t, 4> moves;
  };
  for (const Case& c : {
           Case{GameVersion::gold, Family::goldSilver, {g45::growl, 0, 0, 0}},
           Case{GameVersion::silver, Family::goldSilver, {0, 0, 0, 0}},
           // Level 5 keeps the last four learnt, equal levels in the store's order; level 6 is not yet
           // learnt.
           Case{GameVersion::crystal, Family::crystal, {g45::growl, 33, g45::thunderbolt, g45::thunderShock}},
       }) {
    SCOPED_TRACE(static_cast<int>(c.version));
    const auto s = sheet(3, c.version, c.family);
    EXPECT_EQ(s->objectName(), QStringLiteral("gen2.create"));
    EXPECT_EQ(s->size(), QSize(560, 740));
    EXPECT_EQ(find<QLineEdit>(s.get(), "gen2.create.otName")->text(), QStringLiteral("KRIS"));
    EXPECT_EQ(find<QLineEdit>(s.get(), "gen2.create.otID")->text(), QStringLiteral("4,711"));
    EXPECT_EQ(s->species(), chikorita);
    EXPECT_EQ(s->level(), 5);
    EXPECT_EQ(s->heldItem(), 0);
    EXPECT_EQ(heldItemText(s.get()), QStringLiteral("None"));
    EXPECT_EQ(s->friendship(), 70);
    EXPECT_EQ(text(s.get(), "gen2.create.friendshipValue"), QStringLiteral("70"));
    EXPECT_EQ(find<QLineEdit>(s.get(), "gen2.create.nickname")->placeholderText(), QStringLiteral("#152"))
        << "no species row: the number";
    EXPECT_EQ(s->moves(), c.moves);
    EXPECT_TRUE(find<QAbstractButton>(s.get(), "gen2.create.add")->isEnabled());
    EXPECT_TRUE(find(s.get(), "gen2.create.full")->isHidden());
  }
}

TEST_F(Gen2Creation, HeldItemAndFriendshipLeaveHandPickedMovesAlone)
{
  const auto s = sheet(1);
  EXPECT_TRUE(choose(s->speciesPicker(), QStringLiteral("Pikachu")));
  EXPECT_EQ(s->moves(), (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, 0, 0}));
  EXPECT_TRUE(choose(s->movePicker(3), QStringLiteral("Move 85")));
  const std::array<std::int64_t, 4> picked{g45::thunderShock, g45::growl, 0, g45::thunderbolt};
  ASSERT_EQ(s->moves(), picked);

  EXPECT_EQ(titles(s->heldItemPicker()), (QStringList{"None", "Antidote", "Bicycle", "King's Rock", "TM01"}))
      << "the whole catalogue by name, after None, without Mail (a new member has no letter)";
  EXPECT_TRUE(choose(s->heldItemPicker(), QStringLiteral("King's Rock")));
  EXPECT_EQ(s->heldItem(), kingsRock);
  EXPECT_EQ(heldItemText(s.get()), QStringLiteral("King's Rock"));
  EXPECT_TRUE(choose(s->heldItemPicker(), QStringLiteral("None")));
  EXPECT_EQ(s->heldItem(), 0);

  auto* friendship = find<BronzeStepper>(s.get(), "gen2.create.friendship");
  for (int i = 0; i < 300; ++i)
    friendship->incrementButton()->click();
  EXPECT_EQ(s->friendship(), 255);
  EXPECT_FALSE(friendship->incrementButton()->isEnabled());
  for (int i = 0; i < 300; ++i)
    friendship->decrementButton()->click();
  EXPECT_EQ(s->friendship(), 0);
  EXPECT_EQ(text(s.get(), "gen2.create.friendshipValue"), QStringLiteral("0"));
  EXPECT_EQ(s->moves(), picked);
  EXPECT_EQ(undos(), 0u) << "editing the sheet writes nothing";

  find<BronzeStepper>(s.get(), "gen2.create.level")->incrementButton()->click();
  EXPECT_EQ(s->moves(), (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, 0, 0}))
      << "a level change re-seeds";
}

TEST_F(Gen2Creation, AddingTheSixthMemberIsOneUndoStep)
{
  const auto s = sheet(5);
  choose(s->speciesPicker(), QStringLiteral("Pikachu"));
  choose(s->heldItemPicker(), QStringLiteral("King's Rock"));
  find<BronzeStepper>(s.get(), "gen2.create.friendship")->incrementButton()->click();
  find<QLineEdit>(s.get(), "gen2.create.nickname")->setText(QStringLiteral(" \t "));
  find<QLineEdit>(s.get(), "gen2.create.otName")->setText(QStringLiteral(" ETHAN "));
  find<QLineEdit>(s.get(), "gen2.create.otID")->setText(QStringLiteral("70000"));
  const quarn::Bytes before = bytes();

  find<QAbstractButton>(s.get(), "gen2.create.add")->click();
  ASSERT_EQ(gen2().partyCount(), 6);
  EXPECT_EQ(undos(), 1u);
  EXPECT_FALSE(document.canRedo());
  const quarn::Pk2 added = gen2().party()[5];
  EXPECT_EQ(added.species, g45::pikachu);
  EXPECT_EQ(added.level, 5);
  EXPECT_EQ(added.heldItem, kingsRock);
  EXPECT_EQ(added.friendship, 71) << "the sheet's value, not the species' base friendship";
  EXPECT_EQ(added.moves, (std::array<std::int64_t, 4>{g45::thunderShock, g45::growl, 0, 0}));
  EXPECT_EQ(added.pp, (std::array<std::int64_t, 4>{30, 40, 0, 0}));
  EXPECT_EQ(added.nickname, "PIKACHU") << "a blank nickname is the species name";
  EXPECT_EQ(added.otName, "ETHAN");
  EXPECT_EQ(added.otID, 65535);
  EXPECT_EQ(added.dvAttack, 15);
  EXPECT_EQ(added.currentHP, added.maxHP);

  EXPECT_FALSE(find<QAbstractButton>(s.get(), "gen2.create.add")->isEnabled());
  EXPECT_FALSE(find(s.get(), "gen2.create.full")->isHidden());
  EXPECT_EQ(text(s.get(), "gen2.create.full"), QStringLiteral("Party is full (6/6)"));
  EXPECT_FALSE(s->add());
  EXPECT_EQ(undos(), 1u);
  document.undo();
  EXPECT_EQ(bytes(), before);
  EXPECT_TRUE(find<QAbstractButton>(s.get(), "gen2.create.add")->isEnabled()) << "follows the document";
}

TEST_F(Gen2Creation, RefusedAdditionsWriteNothing)
{
  struct Case {
    const char* name;
    std::function<quarn::Bytes()> image;
    bool pickPikachu;
    bool enabled;
  };
  for (const Case& c : {
           Case{"party of six", [] { return gen2Save(6); }, true, false},
           Case{"a Generation I save", [] { return g45::gen1Image(1); }, true, false},
           Case{"no Gold entry for the species", [] { return gen2Save(2); }, false, true},
       }) {
    SCOPED_TRACE(c.name);
    open(c.image());
    Gen2CreationSheet s(document, GameVersion::gold);
    if (c.pickPikachu)
      choose(s.speciesPicker(), QStringLiteral("Pikachu"));
    const quarn::Bytes before = bytes();
    EXPECT_EQ(find<QAbstractButton>(&s, "gen2.create.add")->isEnabled(), c.enabled);
    EXPECT_EQ(find(&s, "gen2.create.full")->isHidden(), c.enabled);
    EXPECT_FALSE(s.add());
    EXPECT_EQ(undos(), 0u);
    EXPECT_EQ(bytes(), before);
  }
}

TEST_F(Gen2Creation, GoldSilverAndCrystalWriteTheSameMember)
{
  std::vector<quarn::Pk2> added;
  for (const auto& [version, family] :
       std::vector<std::pair<GameVersion, Family>>{{GameVersion::gold, Family::goldSilver},
                                                   {GameVersion::silver, Family::goldSilver},
                                                   {GameVersion::crystal, Family::crystal}}) {
    const auto s = sheet(0, version, family);
    choose(s->speciesPicker(), QStringLiteral("Pikachu"));
    for (int i = 0; i < 5; ++i)
      find<BronzeStepper>(s.get(), "gen2.create.level")->incrementButton()->click();
    ASSERT_TRUE(s->add());
    added.push_back(gen2().party()[0]);
  }
  for (std::size_t i = 1; i < added.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(added[i].maxHP, added[0].maxHP);
    EXPECT_EQ(added[i].attack, added[0].attack);
    EXPECT_EQ(added[i].speed, added[0].speed);
    EXPECT_EQ(added[i].spAttack, added[0].spAttack);
    EXPECT_EQ(added[i].experience, added[0].experience);
    EXPECT_EQ(added[i].pp, added[0].pp);
  }
  EXPECT_EQ(added[0].level, 10);
  EXPECT_EQ(added[0].experience, 1000) << "Gold's medium-fast growth, not Crystal's entry";
}

// Both generations' sheets: the name fields take any text (the record keeps what the games' naming screens
// allow), and text in the ID field that reads as no whole number in the locale leaves the last one it read.
TEST_F(Gen2Creation, NameFieldsTakeAnyTextAndAnUnreadableIDLeavesTheLastNumber)
{
  struct Generation {
    const char* prefix;
    std::function<std::unique_ptr<PartyCreationSheet>()> sheet; // over a save of trainer ID 4711
    std::function<std::tuple<std::string, std::string, std::int64_t>()> added; // nickname, OT name, OT ID
  };
  const std::vector<Generation> generations = {
      {"gen1",
       [this] {
         open(quarn::test::Gen1ImageBuilder()
                  .trainerName("RED")
                  .trainerID(4711)
                  .party(std::vector<quarn::test::Gen1Mon>(2, g45::gen1Mon()))
                  .build());
         store->levelUpMoveLists[SpeciesRef{GameVersion::red, g45::pikachu, "base"}] = {{1, g45::growl}};
         auto s = std::make_unique<Gen1CreationSheet>(document, GameVersion::red);
         choose(s->speciesPicker(), QStringLiteral("Pikachu"));
         return std::unique_ptr<PartyCreationSheet>(std::move(s));
       },
       [this] {
         const auto member = gen1().partyPokemon().back();
         return std::tuple{member.nickname, member.otName, member.otID};
       }},
      {"gen2",
       [this] {
         auto s = sheet(2);
         choose(s->speciesPicker(), QStringLiteral("Pikachu"));
         return std::unique_ptr<PartyCreationSheet>(std::move(s));
       },
       [this] {
         const auto member = gen2().party().back();
         return std::tuple{member.nickname, member.otName, member.otID};
       }},
  };
  // What is typed into the ID field, each entry followed by leaving the field (the last one only when
  // `leave`), the text the field then shows and the ID Add writes.
  struct Typing {
    std::vector<QString> entries;
    bool leave;
    QString shown;
    std::int64_t written;
  };
  const std::vector<Typing> typings = {
      {{}, true, "4,711", 4711},
      {{"abc"}, true, "4,711", 4711},
      {{""}, true, "4,711", 4711},
      {{"12a"}, true, "4,711", 4711},
      {{"1,234"}, true, "1,234", 1234},
      {{"1,234", "x"}, true, "1,234", 1234},
      {{"1,234", "99999999999999999999"}, true, "1,234", 1234},
      {{"70000"}, true, "70,000", 65535},
      {{"-5"}, true, "-5", 0},
      {{"321"}, false, "321", 321},
      {{"1,234", "abc"}, false, "abc", 1234},
  };
  for (const Generation& g : generations) {
    SCOPED_TRACE(g.prefix);
    const QString prefix = QString::fromLatin1(g.prefix) + QStringLiteral(".create.");
    for (const Typing& typing : typings) {
      SCOPED_TRACE(typing.entries.empty() ? std::string("untouched") : typing.entries.back().toStdString());
      const auto s = g.sheet();
      auto* nickname = find<QLineEdit>(s.get(), prefix + "nickname");
      auto* otName = find<QLineEdit>(s.get(), prefix + "otName");
      auto* otID = find<QLineEdit>(s.get(), prefix + "otID");
      for (QLineEdit* field : {nickname, otName}) {
        EXPECT_EQ(field->maxLength(), QLineEdit().maxLength()) << "no cap of the sheet's own";
        EXPECT_TRUE(field->toolTip().isEmpty()) << "no help text of the sheet's own";
      }
      QTest::keyClicks(nickname, QStringLiteral("Sparkyvolt99"));
      EXPECT_EQ(nickname->text(), QStringLiteral("Sparkyvolt99"));
      otName->clear();
      QTest::keyClicks(otName, QStringLiteral("Gabriella"));
      EXPECT_EQ(otName->text(), QStringLiteral("Gabriella"));
      for (std::size_t i = 0; i < typing.entries.size(); ++i) {
        otID->clear();
        QTest::keyClicks(otID, typing.entries[i]);
        if (typing.leave || i + 1 < typing.entries.size())
          emit otID->editingFinished();
      }
      EXPECT_EQ(otID->text(), typing.shown);
      ASSERT_TRUE(s->add());
      const auto [writtenNickname, writtenOT, writtenID] = g.added();
      EXPECT_EQ(writtenNickname, "Sparkyvolt") << "the record keeps ten characters";
      EXPECT_EQ(writtenOT, "Gabriel") << "the record keeps the seven of the games' naming screen";
      EXPECT_EQ(writtenID, typing.written);
    }
  }
}

TEST_F(Gen2Creation, TheBrowsersAddZoneOpensTheSheet)
{
  open(gen2Save(2));
  Gen2BrowserView view(document, GameVersion::crystal);
  view.resize(1440, 900);
  view.show();
  QApplication::processEvents();
  auto* zone = find(&view, "gen2.addZone");
  ASSERT_NE(zone, nullptr);
  QMetaObject::invokeMethod(zone, "activated");
  QApplication::processEvents();
  auto* opened = view.findChild<Gen2CreationSheet*>(QStringLiteral("gen2.create"));
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(opened->isVisible());
  EXPECT_EQ(opened->windowModality(), Qt::WindowModal);
  find<QAbstractButton>(opened, "gen2.create.cancel")->click();
  QApplication::processEvents();
  EXPECT_EQ(undos(), 0u);
}
