#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>

#include "App/Dozoduz/DozoduzFixture.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvTypeFilterStrip.h"
#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzBrowserColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryCards.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryColumn.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"

namespace {

using quarn::GameVersion;

template <class T = QWidget> T* child(const QWidget* root, const QString& name)
{
  return root->findChild<T*>(name);
}

struct DozoduzRootViewTest : dzfix::RootModelTest {
  std::unique_ptr<ostrel::DozoduzRootView> view;

  ostrel::DozoduzRootView& makeView()
  {
    if (!service)
      makeServices();
    view = std::make_unique<ostrel::DozoduzRootView>(document, *service, *profile, *data, *defaults, nullptr);
    view->resize(1440, 860);
    drain();
    view->refresh();
    return *view;
  }
};

TEST_F(DozoduzRootViewTest, WithoutAStoreTheTabSaysTheDataIsUnavailableEvenWithASave)
{
  service = std::make_unique<ostrel::DozoduzService>(
      []() -> std::shared_ptr<const quarn::DozoduzStore> { throw std::runtime_error("missing"); },
      [] { return std::shared_ptr<const quarn::GameDataStore>(); });
  profile = std::make_unique<ostrel::DozoduzProfile>(*defaults);
  data = std::make_unique<ostrel::GameDataService>(gameStore);
  open(emerald({}));
  EXPECT_EQ(makeView().state().toStdString(), "unavailable");
}

TEST_F(DozoduzRootViewTest, TheChooserOffersTwentyGamesAndAChoiceShowsTheColumns)
{
  auto& root = makeView();
  ASSERT_EQ(root.state().toStdString(), "chooser");
  int buttons = 0;
  for (auto* button : root.findChildren<QAbstractButton*>()) {
    if (button->objectName().startsWith(QStringLiteral("dozoduz.chooser.")))
      ++buttons;
  }
  EXPECT_EQ(buttons, 20);
  auto* fireRed = child<QAbstractButton>(&root, QStringLiteral("dozoduz.chooser.fireRed"));
  ASSERT_TRUE(fireRed);
  EXPECT_EQ(fireRed->toolTip().toStdString(), "Browse the Dozoduz for Pok\u00E9mon FireRed");
  fireRed->click();
  drain();
  EXPECT_EQ(defaults->stringValue(ostrel::SettingsKeys::preferredGame).value_or(QString()).toStdString(),
            "fireRed");
  EXPECT_EQ(root.state().toStdString(), "columns");
  EXPECT_EQ(root.browserColumn()->listModel()->rowCount(), 3);
}

// A FireRed/LeafGreen save: the menu names both games whichever is in use (its check mark tells which), and
// the chosen game counts among the owned games.
TEST_F(DozoduzRootViewTest, ChoosingLeafGreenKeepsBothNamesAndOwnsIt)
{
  g3fix::SaveContents contents;
  contents.variant = quarn::GameVariant::fireRedLeafGreen;
  open(g3fix::buildSave(contents), "FireRed.sav");
  auto& root = makeView();
  ASSERT_EQ(root.state().toStdString(), "columns");
  auto* menu = child<QAbstractButton>(&root, QStringLiteral("dozoduz.version"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->text().toStdString(), "FireRed / LeafGreen");
  profile->setPreferredGame(GameVersion::leafGreen);
  drain();
  root.refresh();
  EXPECT_EQ(root.model().resolvedVersion(), GameVersion::leafGreen);
  EXPECT_EQ(menu->text().toStdString(), "FireRed / LeafGreen");
  const auto& owned = profile->ownedGames();
  EXPECT_NE(std::find(owned.begin(), owned.end(), GameVersion::leafGreen), owned.end());
}

TEST_F(DozoduzRootViewTest, TheAcquisitionColumnStacksBelow1250Pixels)
{
  profile = nullptr;
  makeServices();
  profile->setPreferredGame(GameVersion::fireRed);
  auto& root = makeView();
  root.show();
  auto* host = child(&root, QStringLiteral("dozoduz.columns"));
  ASSERT_TRUE(host);
  QWidget* block = root.acquisitionColumn()->parentWidget();
  host->resize(1250, 800);
  EXPECT_EQ(block->width(), 380);
  EXPECT_EQ(block->y(), 0);
  host->resize(1249, 800);
  EXPECT_GT(block->y(), 0);
  EXPECT_EQ(block->height(), 380) << "the room for the best path, more than 40 %";
  host->resize(1249, 1100);
  EXPECT_EQ(block->height(), 440) << "40 %";
  host->resize(1000, 500);
  EXPECT_EQ(block->height(), 250);
}

// In the smallest window (1100 × 720: the pane beside the rail and under the header is 1040 × 640) the
// acquisition column below the entry shows the best path's verdict and summary without scrolling, under a
// species header whose flavour text takes three lines.
TEST_F(DozoduzRootViewTest, AtTheMinimumWindowTheVerdictAndBestPathNeedNoScrolling)
{
  profile = nullptr;
  makeServices();
  profile->setPreferredGame(GameVersion::fireRed);
  auto& root = makeView();
  root.resize(1040, 640);
  root.show();
  ostrel::TolvDetail detail;
  detail.entry.version = GameVersion::fireRed;
  detail.entry.speciesKey = 25;
  detail.entry.nationalDex = 25;
  detail.entry.name = "Pikachu";
  detail.entry.types = {quarn::MoveType::electric};
  quarn::SpeciesFlavor flavor;
  flavor.category = "Mouse";
  flavor.text = "A line of flavour text long enough to wrap in the stacked column: it goes on about the "
                "species, its habits and the places it is found, and then it goes on a little more so that "
                "the header is as tall as it is for the wordier entries of the encyclopedia.";
  detail.entry.flavor = flavor;
  quarn::AcquisitionStep seen;
  seen.title = "Encountered in the wild";
  seen.detail = "Not yet seen in this save.";
  quarn::AcquisitionStep caught;
  caught.title = "Catch a Pikachu in Viridian Forest";
  caught.detail = "Around Lv 3";
  detail.plan.paths = {
      quarn::AcquisitionPath::make(1, quarn::AcquisitionMethod::wild, {seen, caught}, "Wild")};
  ostrel::DozoduzAcquisitionColumn::Inputs inputs;
  inputs.detail = detail;
  inputs.hasSave = true;
  inputs.tab = ostrel::TolvAcqTab::path;
  inputs.create.description = QStringLiteral("Creates one");
  root.acquisitionColumn()->setInputs(inputs);
  drain();

  auto* scroll = child<QScrollArea>(root.acquisitionColumn(), QStringLiteral("dozoduz.acq.scroll"));
  ASSERT_TRUE(scroll);
  const QRect viewport = scroll->viewport()->rect();
  for (const char* name : {"dozoduz.acq.verdict", "dozoduz.acq.summary"}) {
    SCOPED_TRACE(name);
    auto* shown = child(root.acquisitionColumn(), QString::fromLatin1(name));
    ASSERT_TRUE(shown);
    const QRect at(shown->mapTo(scroll->viewport(), QPoint()), shown->size());
    EXPECT_TRUE(viewport.contains(at))
        << "viewport height " << viewport.height() << ", widget bottom " << at.bottom();
  }
}

TEST_F(DozoduzRootViewTest, BrowserPillsNeedASaveAndTheEmptyStateNamesTheNarrowing)
{
  makeServices();
  profile->setPreferredGame(GameVersion::fireRed);
  auto& root = makeView();
  auto* seen = child<QAbstractButton>(&root, QStringLiteral("dozoduz.filter.Seen"));
  ASSERT_TRUE(seen);
  EXPECT_FALSE(seen->isEnabled());
  EXPECT_TRUE(child<QAbstractButton>(&root, QStringLiteral("dozoduz.filter.All"))->isEnabled());
  auto* list = root.browserColumn()->listView();
  EXPECT_EQ(list->model()->index(1, 0).data(Qt::AccessibleTextRole).toString().toStdString(),
            "Pikachu, Pok\u00E9dex 25");
  root.model().setSearch(QStringLiteral("zzz"));
  drain();
  root.refresh();
  auto* narrowing = child<QLabel>(&root, QStringLiteral("dozoduz.emptyState.narrowing"));
  ASSERT_TRUE(narrowing);
  EXPECT_EQ(narrowing->text().toStdString(), "regional dex only \u00B7 \u201Czzz\u201D");
}

TEST_F(DozoduzRootViewTest, ShinyTogglesAndRowClicksReachTheModel)
{
  makeServices();
  profile->setPreferredGame(GameVersion::fireRed);
  auto& root = makeView();
  child<QAbstractButton>(&root, QStringLiteral("dozoduz.browser.shiny"))->click();
  EXPECT_TRUE(root.model().browserShiny());
  auto* list = root.browserColumn()->listView();
  emit list->clicked(list->model()->index(2, 0));
  EXPECT_EQ(root.model().selection(), (ostrel::TolvSelection{26, "base"}));
}

// --- Entry cards -------------------------------------------------------------------------------------------

TEST_F(DozoduzRootViewTest, TheHeroShimmerSweepsOnlyForANewSpeciesOrWhenItTurnsShiny)
{
  makeServices();
  ostrel::DozoduzEntryColumn column(*defaults, {});
  const auto shimmer = [&column] {
    return column.findChild<ostrel::ShinyShimmer*>(QStringLiteral("dozoduz.hero.shimmer"));
  };
  ostrel::TolvDetail pikachu;
  pikachu.entry.speciesKey = 25;
  pikachu.entry.nationalDex = 25;
  ostrel::TolvDetail raichu = pikachu;
  raichu.entry.speciesKey = 26;
  raichu.entry.nationalDex = 26;
  quarn::SaveState state;
  struct Step {
    const char* name;
    const ostrel::TolvDetail* detail;
    std::optional<quarn::SaveState> saveState;
    bool shiny;
    bool sweeps;
  };
  const std::vector<Step> steps = {
      {"first species", &pikachu, std::nullopt, true, true},
      {"same species, another save state", &pikachu, state, true, false},
      {"another species", &raichu, state, true, true},
      {"same species, no longer shiny", &raichu, state, false, false},
      {"same species, shiny again", &raichu, state, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    column.setInputs(*step.detail, step.saveState, step.shiny, {});
    ASSERT_TRUE(shimmer());
    EXPECT_EQ(shimmer()->isAnimating(), step.sweeps);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(DozoduzEvolutionChain, ACyclicLineRendersEachSpeciesOnceAndTheCurrentOneStillSelects)
{
  quarn::EvolutionLine line;
  line.nodes = {{5, "base", "Five", 5}, {6, "base", "Six", 6}};
  line.edges = {{5, 6, 4, 16, "Level 16"}, {6, 5, 4, 30, "Level 30"}};
  std::optional<std::int64_t> picked;
  std::unique_ptr<QWidget> chain(
      ostrel::entrycards::evolutionChain(line, false, 5, [&picked](std::int64_t key) { picked = key; }));
  EXPECT_EQ(chain->findChildren<QAbstractButton*>(QStringLiteral("dozoduz.evolution.5")).size(), 1);
  EXPECT_EQ(chain->findChildren<QAbstractButton*>(QStringLiteral("dozoduz.evolution.6")).size(), 1);
  auto* current = chain->findChild<QAbstractButton*>(QStringLiteral("dozoduz.evolution.5"));
  EXPECT_EQ(current->toolTip().toStdString(), "Five");
  EXPECT_EQ(
      chain->findChild<QAbstractButton*>(QStringLiteral("dozoduz.evolution.6"))->toolTip().toStdString(),
      "View Six");
  current->click();
  EXPECT_EQ(picked, 5);

  quarn::EvolutionLine single;
  single.nodes = {{7, "base", "Seven", 7}};
  std::unique_ptr<QWidget> alone(ostrel::entrycards::evolutionChain(single, false, 7, nullptr));
  auto* label = qobject_cast<QLabel*>(alone.get());
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text().toStdString(), "Does not evolve.");
}

TEST(DozoduzLearnsetCard, ADisabledTabIgnoresClicksAndANewSpeciesFallsBack)
{
  ostrel::TolvDetail detail;
  detail.entry.speciesKey = 1;
  detail.levelUpMoves = {{1, 33}, {7, 45}};
  detail.eggMoves = {};
  ostrel::TolvLearnsetCard card(detail, nullptr);
  using ostrel::dozoduz::LearnTab;
  auto* egg = card.tabButton(LearnTab::egg);
  ASSERT_TRUE(egg);
  EXPECT_FALSE(egg->isEnabled());
  EXPECT_EQ(card.tabButton(LearnTab::levelUp)->toolTip().toStdString(), "Level: 2 moves");
  card.selectTab(LearnTab::egg);
  EXPECT_EQ(card.tab(), LearnTab::levelUp);

  detail.eggMoves = {10};
  card.setDetail(detail);
  card.selectTab(LearnTab::egg);
  EXPECT_EQ(card.tab(), LearnTab::egg);
  ostrel::TolvDetail other;
  other.entry.speciesKey = 2;
  other.machineMoves = {{15, 6, false}};
  card.setDetail(other);
  EXPECT_EQ(card.tab(), LearnTab::machine);
}

// --- Acquisition column ------------------------------------------------------------------------------------

struct AcquisitionColumnTest : ::testing::Test {
  std::optional<ostrel::TolvAcqTab> askedTab;
  std::optional<QString> openedGuide;
  ostrel::DozoduzAcquisitionColumn column{{[this](ostrel::TolvAcqTab tab) { askedTab = tab; },
                                           [this](const QString& id) { openedGuide = id; },
                                           {}}};

  static ostrel::TolvDetail detail()
  {
    ostrel::TolvDetail d;
    d.entry.version = GameVersion::emerald;
    d.entry.speciesKey = 7;
    d.entry.nationalDex = 7;
    d.entry.name = "Squirtle";
    quarn::AcquisitionStep step;
    step.title = "Event";
    step.detail = "A distribution";
    step.requirement = quarn::Requirement{quarn::RequirementKind::event, 0, std::nullopt, 0};
    d.plan.paths = {quarn::AcquisitionPath::make(1, quarn::AcquisitionMethod::event, {step}, "Event gift")};
    return d;
  }

  ostrel::DozoduzAcquisitionColumn::Inputs inputs(ostrel::TolvAcqTab tab, std::optional<QString> reason)
  {
    ostrel::DozoduzAcquisitionColumn::Inputs in;
    in.detail = detail();
    in.hasSave = true;
    in.tab = tab;
    in.create.description = QStringLiteral("Creates one");
    in.create.disabledReason = reason;
    in.create.markers = {{"k", "A marker", quarn::ProvenanceMarker::Emphasis::info}};
    in.create.errors = {QStringLiteral("An error")};
    in.tradeEvo.enabled = false;
    in.tradeEvo.helper = QStringLiteral("No pre-evolution in the party.");
    return in;
  }
};

TEST_F(AcquisitionColumnTest, WithoutASpeciesOnlyThePlaceholderShows)
{
  column.setInputs({});
  EXPECT_TRUE(child(&column, QStringLiteral("dozoduz.acq.placeholder")));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.tabs")));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.footer")));
}

TEST_F(AcquisitionColumnTest, TheFooterBelongsToThePathTabAndFollowsTheDisabledReason)
{
  column.setInputs(inputs(ostrel::TolvAcqTab::path, QStringLiteral("Open a save file first.")));
  auto* button = child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.footer.create"));
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->toolTip().toStdString(), "Open a save file first.");
  EXPECT_EQ(child<QLabel>(&column, QStringLiteral("dozoduz.acq.footer.note"))->text().toStdString(),
            "Open a save file first.");
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.legalityChip")));

  column.setInputs(inputs(ostrel::TolvAcqTab::path, std::nullopt));
  button = child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.footer.create"));
  EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(button->toolTip().toStdString(), "Creates one");
  EXPECT_EQ(child<QLabel>(&column, QStringLiteral("dozoduz.acq.footer.note"))->text().toStdString(),
            "More save edits in the Actions tab.");
  EXPECT_TRUE(child(&column, QStringLiteral("dozoduz.acq.legalityChip")));

  column.setInputs(inputs(ostrel::TolvAcqTab::actions, std::nullopt));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.footer")));
  child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.tab.Competitive"))->click();
  EXPECT_EQ(askedTab, ostrel::TolvAcqTab::competitive);
}

TEST_F(AcquisitionColumnTest, EventStepsCarryTheGuideButtonAndTheVerdictNeedsASave)
{
  auto in = inputs(ostrel::TolvAcqTab::path, std::nullopt);
  column.setInputs(in);
  auto* help = child<ostrel::GuideHelpButton>(&column, QStringLiteral("dozoduz.acq.eventGuide"));
  ASSERT_TRUE(help);
  help->click();
  EXPECT_EQ(openedGuide, QStringLiteral("event-types"));
  EXPECT_TRUE(child(&column, QStringLiteral("dozoduz.acq.verdict")));
  in.hasSave = false;
  column.setInputs(in);
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.verdict")));
  in.detail->plan.paths.clear();
  column.setInputs(in);
  EXPECT_TRUE(child(&column, QStringLiteral("dozoduz.acq.empty")));
}

TEST_F(AcquisitionColumnTest, AnotherSpeciesUpdatesTheColumnInPlace)
{
  auto in = inputs(ostrel::TolvAcqTab::path, std::nullopt);
  const auto encounter = [](std::int64_t location, const char* method, std::int64_t chance) {
    quarn::Encounter e;
    e.locationID = location;
    e.method = method;
    e.minLevel = 3;
    e.maxLevel = 5;
    e.slotChance = chance;
    return e;
  };
  in.detail->encounters = {encounter(1, "walk", 20), encounter(2, "surf", 30), encounter(2, "walk", 5)};
  for (const auto& [id, name] : {std::pair{1, "Route 101"}, std::pair{2, "Route 102"}}) {
    quarn::TolvLocation place;
    place.locationID = id;
    place.name = name;
    in.detail->encounterLocations.push_back(place);
  }
  column.setInputs(in);
  auto* scroll = child(&column, QStringLiteral("dozoduz.acq.scroll"));
  auto* footer = child(&column, QStringLiteral("dozoduz.acq.footer"));
  ASSERT_TRUE(scroll && footer);
  const auto visibleMethods = [this] {
    int shown = 0;
    for (auto* row : column.findChildren<QWidget*>())
      if (row->objectName().startsWith(QStringLiteral("dozoduz.acq.method.")) && row->isVisibleTo(&column))
        ++shown;
    return shown;
  };
  EXPECT_EQ(visibleMethods(), 3);

  auto other = in;
  other.detail->entry.speciesKey = 8;
  other.detail->entry.nationalDex = 8;
  other.detail->entry.name = "Wartortle";
  other.detail->encounters = {encounter(1, "surf", 10)};
  column.setInputs(other);
  EXPECT_EQ(child(&column, QStringLiteral("dozoduz.acq.scroll")), scroll);
  EXPECT_EQ(child(&column, QStringLiteral("dozoduz.acq.footer")), footer);
  EXPECT_EQ(child<QLabel>(&column, QStringLiteral("dozoduz.acq.number"))->text(), QStringLiteral("#008"));
  EXPECT_EQ(visibleMethods(), 1);

  other.detail->encounters.clear();
  column.setInputs(other);
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.places"))->isVisibleTo(&column));
}

// Where to Catch shows each floor of a place as its own line, named by a chip.
TEST_F(AcquisitionColumnTest, AFloorOfAPlaceShowsItsOwnChance)
{
  auto in = inputs(ostrel::TolvAcqTab::path, std::nullopt);
  const auto floor = [](const char* area, std::int64_t chance) {
    quarn::Encounter e;
    e.locationID = 139;
    e.method = "grass";
    e.minLevel = 22;
    e.maxLevel = 26;
    e.slotChance = chance;
    e.area = area;
    return e;
  };
  in.detail->encounters = {floor("1F", 55), floor("B1F", 40), floor("B4F", 10)};
  quarn::TolvLocation seafoam;
  seafoam.locationID = 139;
  seafoam.name = "Seafoam Islands";
  in.detail->encounterLocations = {seafoam};
  column.setInputs(in);
  QStringList shown;
  for (auto* chip : column.findChildren<QLabel*>(QStringLiteral("dozoduz.acq.area")))
    if (chip->isVisibleTo(&column))
      shown << chip->text();
  EXPECT_EQ(shown, (QStringList{QStringLiteral("1F"), QStringLiteral("B1F"), QStringLiteral("B4F")}));
  auto* b4f = child(&column, QStringLiteral("dozoduz.acq.method.grass|||B4F"));
  ASSERT_TRUE(b4f);
  QStringList texts;
  for (auto* label : b4f->findChildren<QLabel*>())
    if (label->isVisibleTo(b4f))
      texts << label->text();
  EXPECT_TRUE(texts.contains(QStringLiteral("10%"))) << texts.join(u',').toStdString();
}

// A place whose line carries a long area and a time band: the chips take a line of their own under the label,
// so nothing pushes the verdict, the steps' chips or the tab strip past the column's edge.
TEST_F(AcquisitionColumnTest, LongChipsWrapUnderTheLabelAndKeepTheColumnItsWidth)
{
  auto in = inputs(ostrel::TolvAcqTab::path, std::nullopt);
  in.detail->entry.version = GameVersion::platinum;
  quarn::Encounter e;
  e.locationID = 5;
  e.method = "good_rod";
  e.minLevel = 10;
  e.maxLevel = 25;
  e.slotChance = 45;
  e.timeOfDay = "morn";
  e.area = "North, towards Hearthome City";
  in.detail->encounters = {e};
  quarn::TolvLocation route;
  route.locationID = 5;
  route.name = "Route 212";
  in.detail->encounterLocations = {route};
  column.resize(380, 900);
  column.show();
  column.setInputs(in);
  QApplication::processEvents();

  auto* scroll = child<QScrollArea>(&column, QStringLiteral("dozoduz.acq.scroll"));
  ASSERT_TRUE(scroll);
  const QRect viewport = scroll->viewport()->rect();
  EXPECT_LE(scroll->widget()->width(), viewport.width())
      << "the scrolling content is no wider than the column";
  const auto inView = [&](const QString& name) {
    auto* widget = child(&column, name);
    if (!widget)
      return ::testing::AssertionFailure() << name.toStdString() << " missing";
    const QRect rect(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    if (rect.left() < 0 || rect.right() > viewport.right())
      return ::testing::AssertionFailure() << name.toStdString() << " spans " << rect.left() << "–"
                                           << rect.right() << " of 0–" << viewport.right();
    return ::testing::AssertionSuccess();
  };
  EXPECT_TRUE(inView(QStringLiteral("dozoduz.acq.verdict")));
  EXPECT_TRUE(inView(QStringLiteral("dozoduz.acq.tab.Competitive")));
  EXPECT_TRUE(inView(QStringLiteral("dozoduz.acq.area")));
  auto* row =
      child(&column, QStringLiteral("dozoduz.acq.method.good_rod|morn||North, towards Hearthome City"));
  ASSERT_TRUE(row);
  auto* area = child<QLabel>(row, QStringLiteral("dozoduz.acq.area"));
  QLabel* label = nullptr;
  for (auto* candidate : row->findChildren<QLabel*>())
    if (candidate->text() == QStringLiteral("Good Rod"))
      label = candidate;
  ASSERT_TRUE(area && label);
  EXPECT_GE(area->y(), label->geometry().bottom()) << "the chips sit under the label";
  EXPECT_EQ(area->x(), label->x()) << "aligned with the label";
  EXPECT_LE(row->geometry().right(), row->parentWidget()->contentsRect().right());
}

TEST_F(AcquisitionColumnTest, OtherRoutesOpenOnDemand)
{
  auto in = inputs(ostrel::TolvAcqTab::path, std::nullopt);
  auto& paths = in.detail->plan.paths;
  for (std::int64_t id = 2; id <= 4; ++id)
    paths.push_back(quarn::AcquisitionPath::make(id, quarn::AcquisitionMethod::event, {}, "Another way"));
  column.setInputs(in);
  auto* toggle = child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.otherRoutes"));
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->text(), QStringLiteral("3 other routes"));
  EXPECT_TRUE(column.findChildren<QWidget*>(QStringLiteral("dozoduz.acq.altPath")).isEmpty());
  toggle->click();
  EXPECT_TRUE(column.showAllPaths());
  toggle = child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.otherRoutes"));
  EXPECT_EQ(toggle->text(), QStringLiteral("Hide other routes"));
  EXPECT_EQ(column.findChildren<QWidget*>(QStringLiteral("dozoduz.acq.altPath")).size(), 3);
  toggle->click();
  EXPECT_TRUE(column.findChildren<QWidget*>(QStringLiteral("dozoduz.acq.altPath")).isEmpty());
}

TEST_F(AcquisitionColumnTest, TheActionsTabHidesNotesWhileBlockedAndExplainsTheTradeOnlyWhileDisabled)
{
  column.setInputs(inputs(ostrel::TolvAcqTab::actions, QStringLiteral("Blocked.")));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.create.notes")));
  EXPECT_FALSE(child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.create.button"))->isEnabled());
  EXPECT_EQ(child<QLabel>(&column, QStringLiteral("dozoduz.acq.create.reason"))->text().toStdString(),
            "Blocked.");
  EXPECT_EQ(child<QLabel>(&column, QStringLiteral("dozoduz.acq.trade.reason"))->text().toStdString(),
            "No pre-evolution in the party.");

  auto in = inputs(ostrel::TolvAcqTab::actions, std::nullopt);
  in.tradeEvo.enabled = true;
  bool traded = false;
  in.tradeEvo.action = [&traded] { traded = true; };
  column.setInputs(in);
  EXPECT_TRUE(child(&column, QStringLiteral("dozoduz.acq.create.notes")));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.create.reason")));
  EXPECT_FALSE(child(&column, QStringLiteral("dozoduz.acq.trade.reason")));
  child<QAbstractButton>(&column, QStringLiteral("dozoduz.acq.trade.button"))->click();
  EXPECT_TRUE(traded);
}

} // namespace
