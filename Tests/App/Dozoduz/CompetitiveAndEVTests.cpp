#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include "Engines/ScoreTestSupport.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzEVTrainingView.h"
#include "OstrelTolv/Dozoduz/TolvCompetitiveCard.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeGameDataStore.h"

namespace {

using ostrel::StatKind;
using ostrel::TolvCompetitiveCard;
using quarn::CompetitiveSet;
using quarn::GameVersion;

CompetitiveSet set(std::string name, std::string format, std::vector<std::int64_t> moves = {1, 0},
                   std::string note = "")
{
  CompetitiveSet s;
  s.name = std::move(name);
  s.format = std::move(format);
  s.moves = std::move(moves);
  s.note = std::move(note);
  return s;
}

quarn::MoveInfo move(std::int64_t id, std::string name, quarn::MoveType type, std::int64_t power)
{
  quarn::MoveInfo info;
  info.id = id;
  info.name = std::move(name);
  info.type = type;
  info.power = power;
  return info;
}

QStringList names(const std::vector<CompetitiveSet>& sets)
{
  QStringList list;
  for (const auto& s : sets)
    list << QString::fromStdString(s.name);
  return list;
}

QStringList labelTexts(const QWidget& root, const QString& name)
{
  QStringList texts;
  for (auto* label : root.findChildren<QLabel*>(name))
    texts << label->text();
  return texts;
}

TEST(CompetitiveCardText, RankedSetsComeFirstAndTheCutKeepsSourceOrder)
{
  const std::vector<CompetitiveSet> mixed{set("A", "OU"), set("B", "Ingame"), set("C", " uu "),
                                          set("D", "Uber")};
  auto shown = TolvCompetitiveCard::select(mixed, 2);
  EXPECT_TRUE(shown.ranked);
  EXPECT_EQ(names(shown.sets), (QStringList{"A", "C"}));
  EXPECT_EQ(TolvCompetitiveCard::title(shown.ranked, shown.sets.size()), "Competitive Sets");
  shown = TolvCompetitiveCard::select({set("A", ""), set("B", "misspelt"), set("C", "x")}, 2);
  EXPECT_FALSE(shown.ranked);
  EXPECT_EQ(names(shown.sets), (QStringList{"A", "B"}));
  EXPECT_EQ(TolvCompetitiveCard::title(false, 2), "Recommended Sets");
  EXPECT_EQ(TolvCompetitiveCard::title(false, 0), "Recommended Set");
  EXPECT_EQ(TolvCompetitiveCard::title(true, 1), "Competitive Set");
  EXPECT_TRUE(TolvCompetitiveCard::select(mixed, 0).sets.empty());

  EXPECT_EQ(TolvCompetitiveCard::natureText(3), QStringLiteral("Adamant  (+Atk / \u2212SpA)"));
  EXPECT_EQ(TolvCompetitiveCard::natureText(0), QStringLiteral("Hardy  (neutral)"));
  EXPECT_EQ(TolvCompetitiveCard::natureText(25), QStringLiteral("Nature #25  (neutral)"));
  EXPECT_EQ(TolvCompetitiveCard::tierHelp(quarn::CompetitiveTier("OU"), 4), "Smogon Generation IV OU tier");
  EXPECT_EQ(TolvCompetitiveCard::tierHelp(quarn::CompetitiveTier("DOU"), 3),
            "Smogon Generation III Doubles OU tier");
  EXPECT_EQ(TolvCompetitiveCard::romanGeneration(6), "6");

  quarn::EVSpread evs;
  evs.hp = 4;
  evs.attack = 252;
  evs.speed = 252;
  EXPECT_EQ(TolvCompetitiveCard::evParts(evs),
            (std::vector<std::pair<StatKind, std::int64_t>>{
                {StatKind::attack, 252}, {StatKind::speed, 252}, {StatKind::hp, 4}}));
  EXPECT_TRUE(TolvCompetitiveCard::evParts({}).empty());

  quarn::MoveInfo fire = move(1, "Ember", quarn::MoveType::fire, 40);
  quarn::MoveInfo fighting = move(2, "Karate Chop", quarn::MoveType::fighting, 50);
  quarn::MoveInfo status = move(3, "Growl", quarn::MoveType::fire, 0);
  quarn::MoveInfo forced = move(4, "X", quarn::MoveType::fire, 60);
  forced.damageClassOverride = quarn::DamageClass::physical;
  EXPECT_EQ(ostrel::damageClassSymbol(fire.damageClass()).toString(), "sparkles");
  EXPECT_EQ(ostrel::damageClassSymbol(fighting.damageClass()).toString(), "burst.fill");
  EXPECT_EQ(ostrel::damageClassSymbol(status.damageClass()).toString(), "gearshape.fill");
  EXPECT_EQ(ostrel::damageClassSymbol(forced.damageClass()).toString(), "burst.fill");
}

struct CompetitiveCardTest : ::testing::Test {
  std::shared_ptr<quarn::test::FakeGameDataStore> store = std::make_shared<quarn::test::FakeGameDataStore>();
  std::unique_ptr<ostrel::GameDataService> data;
  std::vector<CompetitiveSet> loaded;

  void SetUp() override
  {
    quarn::SpeciesInfo species;
    species.internalID = 7;
    species.name = "Testmon";
    species.abilityIDs = {11};
    store->addSpecies(species);
    store->abilityNames[11] = "Blaze";
    store->moves[1] = move(1, "Ember", quarn::MoveType::fire, 40);
    store->gen4Moves[1] = move(1, "Ember", quarn::MoveType::fire, 40);
    CompetitiveSet full = set("Sweeper", "OU", {1, 0, 999});
    full.abilitySlot = 5;
    full.nature = 3;
    CompetitiveSet heavy = set("Heavy", "UU");
    heavy.evs.hp = 255;
    heavy.evs.attack = 255;
    heavy.evs.speed = 4;
    store->competitiveSetLists[{7, quarn::GameVariant::emerald}] = {full, set("Ingame", "walkthrough"),
                                                                    heavy};
    store->gen4Sets[7] = {set("Plain", "", {1}), set("Noted", "", {1}, "Lead with it.")};
    data = std::make_unique<ostrel::GameDataService>(store);
  }

  std::unique_ptr<TolvCompetitiveCard> card(GameVersion version, bool hasSave,
                                            std::optional<QString> reason = std::nullopt,
                                            std::optional<QString> refusal = std::nullopt)
  {
    quarn::DozoduzEntry entry;
    entry.version = version;
    entry.speciesKey = 7;
    entry.internalID = 7;
    entry.name = "Testmon";
    TolvCompetitiveCard::Inputs inputs{
        entry, hasSave, 2, reason, [this](const CompetitiveSet& s) { loaded.push_back(s); }, refusal};
    return std::make_unique<TolvCompetitiveCard>(std::move(inputs), *data);
  }
};

TEST_F(CompetitiveCardTest, LoadShowsOnlyOnGenerationThreeWithASaveAndExplainsWhyItIsBlocked)
{
  auto noSave = card(GameVersion::emerald, false);
  EXPECT_EQ(noSave->property("title").toString(), "Competitive Sets");
  EXPECT_EQ(labelTexts(*noSave, "tolvCompetitive.setName"), (QStringList{"Sweeper", "Heavy"}));
  EXPECT_TRUE(noSave->findChildren<QAbstractButton*>("tolvCompetitive.load").isEmpty());
  // Three move entries, two of them empty slots (0 and an unknown move).
  auto* first = noSave->findChildren<QWidget*>("tolvCompetitive.set").at(0);
  EXPECT_EQ(first->findChildren<QWidget*>("tolvCompetitive.move").size(), 3);
  QStringList firstTexts;
  for (auto* label : first->findChildren<QLabel*>())
    firstTexts << label->text();
  EXPECT_EQ(firstTexts.count("Empty slot"), 2);
  EXPECT_TRUE(firstTexts.contains("Blaze")); // slot past the end takes the last ability
  EXPECT_TRUE(firstTexts.contains(QStringLiteral("Adamant  (+Atk / \u2212SpA)")));

  auto blocked = card(GameVersion::emerald, true, QStringLiteral("Open a Generation III save."));
  const auto buttons = blocked->findChildren<QAbstractButton*>("tolvCompetitive.load");
  ASSERT_EQ(buttons.size(), 2);
  EXPECT_FALSE(buttons[0]->isEnabled());
  EXPECT_EQ(labelTexts(*blocked, "tolvCompetitive.loadReason").count("Open a Generation III save."), 2);

  auto open = card(GameVersion::emerald, true);
  const auto loads = open->findChildren<QAbstractButton*>("tolvCompetitive.load");
  ASSERT_EQ(loads.size(), 2);
  EXPECT_TRUE(loads[0]->isEnabled());
  EXPECT_EQ(qobject_cast<ostrel::ChromeButton*>(loads[0])->leadingSymbol(),
            QStringLiteral("square.and.arrow.down.on.square"));
  // Over 510 effort values can never be loaded legally.
  EXPECT_FALSE(loads[1]->isEnabled());
  EXPECT_EQ(labelTexts(*open, "tolvCompetitive.loadReason"),
            (QStringList{"This set's effort values add up to more than 510."}));
  loads[0]->click();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].name, "Sweeper");
  EXPECT_TRUE(labelTexts(*open, "tolvCompetitive.loadRefusal").isEmpty());

  // A refused load is said in words under the sets.
  auto refused =
      card(GameVersion::emerald, true, std::nullopt, QStringLiteral("Your party and every PC box are full."));
  EXPECT_EQ(labelTexts(*refused, "tolvCompetitive.loadRefusal"),
            (QStringList{"Not loaded: Your party and every PC box are full."}));
}

TEST_F(CompetitiveCardTest, OtherGenerationsShowNotesOnlyAndAnEmptySourceSaysNoneAvailable)
{
  auto platinum = card(GameVersion::platinum, true);
  EXPECT_EQ(platinum->property("title").toString(), "Recommended Sets");
  EXPECT_TRUE(platinum->findChildren<QAbstractButton*>("tolvCompetitive.load").isEmpty());
  EXPECT_EQ(labelTexts(*platinum, "tolvCompetitive.note"), (QStringList{"Lead with it."}));
  EXPECT_TRUE(platinum->findChildren<QWidget*>("tolvCompetitive.evChips").isEmpty());

  auto ruby = card(GameVersion::ruby, true);
  EXPECT_EQ(ruby->property("title").toString(), "Recommended Set");
  EXPECT_EQ(labelTexts(*ruby, "tolvCompetitive.none"),
            (QStringList{"No recommended moveset could be built for Testmon in Ruby."}));
  EXPECT_TRUE(ruby->findChildren<QAbstractButton*>("tolvCompetitive.load").isEmpty());
}

// A set of Generation I, II, IV or V shows its header, its moves and its note; whatever item, ability,
// nature and effort values the data gives it, none of them has a row, and there is no load button.
TEST_F(CompetitiveCardTest, OtherGenerationsShowNoItemAbilityNatureOrEffortValues)
{
  CompetitiveSet full = set("Tank", "OU", {1}, "Hidden Power Ice");
  full.item = 234;
  full.abilitySlot = 1;
  full.nature = 3;
  full.evs.hp = 252;
  full.evs.attack = 4;
  store->gen1Sets[7] = store->gen2Sets[7] = store->gen4Sets[7] = store->gen5Sets[7] = {full};
  store->abilityNames[12] = "Torrent";
  for (const GameVersion version : {GameVersion::red, GameVersion::crystal, GameVersion::platinum,
                                    GameVersion::black}) {
    SCOPED_TRACE(quarn::displayName(version));
    quarn::DozoduzEntry entry;
    entry.version = version;
    entry.speciesKey = 7;
    entry.internalID = 7;
    entry.name = "Testmon";
    entry.abilityIDs = {11, 12};
    TolvCompetitiveCard card({entry, true, 2, std::nullopt, nullptr, std::nullopt}, *data);
    const auto blocks = card.findChildren<QWidget*>("tolvCompetitive.set");
    ASSERT_EQ(blocks.size(), 1);
    QStringList texts;
    for (auto* label : blocks[0]->findChildren<QLabel*>())
      texts << label->text();
    EXPECT_EQ(labelTexts(card, "tolvCompetitive.setName"), QStringList{"Tank"});
    EXPECT_EQ(blocks[0]->findChildren<QWidget*>("tolvCompetitive.move").size(), 1);
    EXPECT_EQ(labelTexts(card, "tolvCompetitive.note"), QStringList{"Hidden Power Ice"});
    for (const char* hidden : {"Item", "Item #234", "Ability", "Torrent", "Nature",
                               "Adamant  (+Atk / \u2212SpA)", "EV Spread"})
      EXPECT_FALSE(texts.contains(QString::fromUtf8(hidden))) << hidden;
    EXPECT_TRUE(card.findChildren<QWidget*>("tolvCompetitive.evChip").isEmpty());
    EXPECT_TRUE(card.findChildren<ostrel::TolvDetailRow*>().isEmpty());
    EXPECT_TRUE(card.findChildren<QAbstractButton*>("tolvCompetitive.load").isEmpty());
  }
}

using ostrel::DozoduzEVTrainingView;

TEST(EVTrainingText, MethodLabelsAndFigureLines)
{
  EXPECT_EQ(DozoduzEVTrainingView::methodLabel("grass"), "Grass");
  EXPECT_EQ(DozoduzEVTrainingView::methodLabel("old_rod"), "Old Rod");
  EXPECT_EQ(DozoduzEVTrainingView::methodLabel("headbutt"), "Headbutt");
  EXPECT_EQ(DozoduzEVTrainingView::methodLabel("DARK grass"), "Dark Grass");
  const quarn::EVTrainingSpot spot{1, 10, "Route 1", "grass", 4, 4, 24, 12, 2};
  EXPECT_EQ(DozoduzEVTrainingView::formulaLine(spot), QStringLiteral("12% \u00d7 2 = 24"));
  EXPECT_EQ(DozoduzEVTrainingView::yieldLine(spot, quarn::EVStat::speed), "+2 Spe");
  EXPECT_EQ(DozoduzEVTrainingView::detailLine(spot),
            QStringLiteral("Route 1 \u00b7 Grass \u00b7 Lv 4\u20134"));
  EXPECT_EQ(DozoduzEVTrainingView::noSpotMessage(quarn::EVStat::spAttack),
            "No reachable wild species award SpA EVs with your current access.");
}

TEST(EVTrainingSheet, StartsOnSpeedRanksAtMostFiveAndNeedsASave)
{
  using namespace quarn::test::score;
  ScoreStore s;
  s.place(10);
  for (std::int64_t key = 1; key <= 7; ++key) {
    s.species(key).evYield = quarn::BaseStats{0, 0, 0, 1, 0, 0};
    s.encounter(10, key, "walk", 10 + key);
  }
  DozoduzEVTrainingView view(kVersion, gen3State(0), s.store);
  auto* picker = view.findChild<QWidget*>("tolvEVTraining.statPicker");
  ASSERT_NE(picker, nullptr);
  QStringList segments;
  QString checked;
  for (auto* button : picker->findChildren<QAbstractButton*>()) {
    segments << button->text();
    if (button->isChecked())
      checked = button->text();
  }
  EXPECT_EQ(segments, (QStringList{"HP", "Atk", "Def", "SpA", "SpD", "Spe"}));
  EXPECT_EQ(checked, "Spe");
  EXPECT_EQ(labelTexts(view, "tolvEVTraining.rank"), (QStringList{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(labelTexts(view, "tolvEVTraining.formula").front(), QStringLiteral("17% \u00d7 1 = 17"));

  view.setStat(quarn::EVStat::hp);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(labelTexts(view, "tolvEVTraining.rank").isEmpty());
  EXPECT_EQ(labelTexts(view, "tolvEVTraining.empty"),
            (QStringList{"No reachable wild species award HP EVs with your current access."}));

  DozoduzEVTrainingView noSave(kVersion, std::nullopt, s.store);
  EXPECT_EQ(labelTexts(noSave, "tolvEVTraining.empty"),
            (QStringList{"Open a matching save to see reachable EV spots."}));
}

} // namespace
