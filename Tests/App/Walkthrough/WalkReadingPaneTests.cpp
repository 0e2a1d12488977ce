#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVariantAnimation>

#include "App/Design/DesignTestSupport.h"
#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Walkthrough/WalkChapterScrubber.h"
#include "OstrelTolv/Walkthrough/WalkMissReportSheet.h"
#include "OstrelTolv/Walkthrough/WalkReadingPane.h"
#include "OstrelTolv/Walkthrough/WalkStepCard.h"
#include "OstrelTolv/Walkthrough/WalkTrainerStrip.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"
#include "WalkthroughViewSupport.h"

namespace {

using ostrel::StepStatusLook;
using ostrel::WalkReadingPane;
using ostrel::test::chapter;
using ostrel::test::step;
using quarn::GameVersion;
using quarn::WalkthroughSignal;
using State = quarn::WalkthroughStepState;

struct WalkReadingPaneTest : ostrel::test::WalkthroughViewTest {
  WalkReadingPane* pane() const { return view->readingPane(); }
  ostrel::WalkStepCard* card(std::int64_t stepID) const
  {
    return find<ostrel::WalkStepCard>(QStringLiteral("walkStep.s") + QString::number(stepID));
  }
  QString text(const QString& name) const
  {
    auto* label = find<QLabel>(name);
    return label ? label->text() : QString();
  }
  void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
  {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(pane(), &event);
    settle();
  }
};

// --- Header and grid ---------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheHeaderCountsTheChapterAndRingsOnlyWithASave)
{
  std::vector<quarn::WalkthroughStep> twelve;
  for (std::int64_t id = 101; id <= 112; ++id)
    twelve.push_back(step(id));
  sources.walkthrough.chapterLists[GameVersion::emerald] = {chapter(1, "gym", "Rustboro Gym")};
  sources.walkthrough.stepLists = {{1, twelve}};
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  EXPECT_EQ(text(QStringLiteral("walkReading.count")), QStringLiteral("12 steps"));
  EXPECT_FALSE(find(QStringLiteral("walkReading.ring"))->isVisibleTo(view.get()));
  EXPECT_EQ(text(QStringLiteral("walkReading.kind")), QStringLiteral("GYM"));

  openEmerald();
  settle();
  for (std::int64_t id = 101; id <= 105; ++id)
    model->toggleManual(step(id));
  settle();
  EXPECT_EQ(text(QStringLiteral("walkReading.count")), QStringLiteral("5 of 12 steps complete"));
  auto* ring = find<ostrel::WalkProgressRing>(QStringLiteral("walkReading.ring"));
  EXPECT_TRUE(ring->isVisibleTo(view.get()));
  EXPECT_EQ(ring->done(), 5);
  EXPECT_EQ(ring->total(), 12);
  EXPECT_EQ(pane()->cards().size(), 12u);
}

// The glyph stands on a faint gold disc with a hairline edge and the kind tag on a faint bronze capsule:
// inside each shape the fill shows, its outer corners stay clear.
TEST_F(WalkReadingPaneTest, TheChapterGlyphSitsOnACircleAndTheKindOnACapsule)
{
  sources.walkthrough.chapterLists[GameVersion::emerald] = {chapter(1, "gym", "Rustboro Gym")};
  sources.walkthrough.stepLists = {{1, {step(11)}}};
  sources.preferred = GameVersion::emerald;
  make();
  view->show();
  settle();
  const auto tinted = [](const QColor& seen, const QColor& tint, double opacity) {
    return std::abs(seen.alphaF() - opacity) < 0.05 && std::abs(seen.redF() - tint.redF()) < 0.08 &&
           std::abs(seen.greenF() - tint.greenF()) < 0.08 && std::abs(seen.blueF() - tint.blueF()) < 0.08;
  };

  auto* glyph = find(QStringLiteral("walkReading.glyph"));
  ASSERT_TRUE(glyph);
  EXPECT_EQ(glyph->size(), QSize(30, 30));
  const QImage disc = glyph->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(disc.pixelColor(1, 1).alpha(), 0) << "a circle, not a square";
  EXPECT_EQ(disc.pixelColor(28, 28).alpha(), 0);
  // Between the edge and the 17-point symbol: the gold fill.
  EXPECT_TRUE(tinted(disc.pixelColor(4, 15), ostrel::Palette::gold(), 0.1))
      << disc.pixelColor(4, 15).name(QColor::HexArgb).toStdString();
  // On the edge: the hairline over the fill, more opaque than the fill alone.
  EXPECT_GT(disc.pixelColor(15, 0).alphaF(), disc.pixelColor(4, 15).alphaF() + 0.05);

  auto* kind = find<QLabel>(QStringLiteral("walkReading.kind"));
  ASSERT_TRUE(kind);
  EXPECT_EQ(kind->text(), QStringLiteral("GYM"));
  EXPECT_EQ(kind->height(), kind->sizeHint().height())
      << "the capsule hugs its caption, whatever the row's height";
  const QImage capsule = kind->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const int middle = capsule.height() / 2;
  EXPECT_EQ(capsule.pixelColor(0, 0).alpha(), 0) << "round ends";
  EXPECT_EQ(capsule.pixelColor(capsule.width() - 1, capsule.height() - 1).alpha(), 0);
  // Left of the caption, inside the inset: the bronze fill.
  EXPECT_TRUE(tinted(capsule.pixelColor(capsule.height() / 2 + 1, middle), ostrel::Palette::bronze(), 0.14))
      << capsule.pixelColor(capsule.height() / 2 + 1, middle).name(QColor::HexArgb).toStdString();
}

TEST_F(WalkReadingPaneTest, FiltersHideCardsButTheSelectedStepKeepsItsBlock)
{
  standardSpine();
  sources.walkthrough.stepLists[1][0].body = "Leave the truck and meet Mom.";
  sources.walkthrough.stepLists[1][0].pointOfNoReturn = true;
  sources.walkthrough.stepLists[2][0].body = "Challenge the gym.";
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  model->selectChapter(1);
  settle();
  ASSERT_EQ(model->selectedStepID(), 11);
  const auto blockShows = [this](const char* body) {
    auto* note = find(QStringLiteral("walkNote.toggle"));
    auto* banner = find(QStringLiteral("walkPoNR"));
    auto* text = find<QLabel>(QStringLiteral("walkStep.body"));
    auto* detail = find(QStringLiteral("walkDetail"));
    EXPECT_TRUE(note && note->isVisibleTo(view.get())) << body;
    EXPECT_TRUE(text && text->text() == QString::fromUtf8(body) && text->isVisibleTo(view.get())) << body;
    EXPECT_TRUE(detail && detail->isVisibleTo(view.get())) << body;
    return banner != nullptr;
  };
  EXPECT_TRUE(blockShows("Leave the truck and meet Mom."));

  // The filter hides the selected step's card, not its block.
  model->setFilterMissables(true);
  settle();
  ASSERT_EQ(pane()->cards().size(), 1u);
  EXPECT_EQ(pane()->cards()[0]->look().step.id, 12);
  EXPECT_EQ(model->selectedStepID(), 11);
  EXPECT_TRUE(blockShows("Leave the truck and meet Mom.")) << "the banner stays with its step";

  // A chapter whose every step is filtered: an empty grid, every step counted, the block of the selected
  // step, and no text of its own in the grid's place.
  model->selectChapter(2);
  settle();
  EXPECT_TRUE(pane()->cards().empty());
  EXPECT_EQ(find<QLabel>(QStringLiteral("walkReading.count"))->text(), QStringLiteral("2 steps"));
  ASSERT_EQ(model->selectedStepID(), 21);
  EXPECT_FALSE(blockShows("Challenge the gym."));
  const QString noText = QStringLiteral("match the filters");
  for (auto* label : pane()->findChildren<QLabel*>())
    EXPECT_FALSE(label->isVisibleTo(view.get()) && label->text().contains(noText))
        << label->text().toStdString();
  model->selectChapter(1);
  settle();

  // Another step selected before its detail loads: neither body nor detail of the old one, the note bar
  // stays.
  model->selectStep(12);
  pane()->refresh();
  EXPECT_FALSE(find(QStringLiteral("walkStep.body")));
  EXPECT_FALSE(find(QStringLiteral("walkDetail")));
  EXPECT_TRUE(find(QStringLiteral("walkNote.toggle"))->isVisibleTo(view.get()));
}

// --- Status control ----------------------------------------------------------------------------------------

TEST(StepStatusLookTable, ClickableOnlyWhereAHandTickMeansSomething)
{
  struct Case {
    bool hasSignals;
    State state;
    bool hasSave;
    std::string symbol;
    bool clickable;
  };
  const std::vector<Case> cases{
      {true, State::verified, true, "checkmark.seal.fill", false},
      {true, State::open, true, "circle.dashed", false},
      {true, State::open, false, "circle.dashed", false},
      {true, State::unmetSignal, true, "circle", false},
      {true, State::presumed, true, "checkmark.circle", false},
      // A hand tick on a signalled step looks verified and is not clickable.
      {true, State::ticked, true, "checkmark.seal.fill", false},
      {true, State::ticked, false, "checkmark.seal.fill", false},
      {false, State::ticked, false, "circle", false},
      {false, State::open, false, "circle", false},
      {false, State::open, true, "circle", true},
      {false, State::ticked, true, "checkmark.circle.fill", true},
      {false, State::presumed, true, "checkmark.circle", true},
  };
  for (const auto& c : cases) {
    const auto look = StepStatusLook::of(c.hasSignals, c.state, c.hasSave);
    EXPECT_EQ(look.symbol, c.symbol) << c.hasSignals << static_cast<int>(c.state) << c.hasSave;
    EXPECT_EQ(look.clickable, c.clickable) << c.hasSignals << static_cast<int>(c.state) << c.hasSave;
  }
  EXPECT_EQ(StepStatusLook::of(true, State::ticked, true), StepStatusLook::of(true, State::verified, true));
  EXPECT_EQ(StepStatusLook::of(true, State::open, false).help,
            QStringLiteral("Open your save to check this"));
  EXPECT_EQ(StepStatusLook::of(true, State::open, true).help,
            QStringLiteral("Can’t be read from your save yet"));
}

TEST_F(WalkReadingPaneTest, OneClickOnTheStatusIsOneTick)
{
  standardSpine();
  openEmerald();
  make();
  settle();
  model->selectChapter(1);
  settle();
  auto* status = card(11)->status();
  ASSERT_TRUE(status->isEnabled());
  status->click();
  settle();
  EXPECT_EQ(model->manualTicks().size(), 1u);
  EXPECT_EQ(card(11)->status()->look().symbol, "checkmark.circle.fill");
}

TEST(WalkStepCardChips, EachPaintedChipCarriesItsOwnHelp)
{
  struct Case {
    const char* name;
    std::function<void(ostrel::StepCardLook&)> set;
    QStringList chips;
    QStringList helps;
  };
  const QString safe = QStringLiteral("No persistent risk — safe to try.");
  const QString caution = QStringLiteral("Persistent side effects — follow the steps exactly.");
  const QString risky = QStringLiteral("Save-corruption risk — read the warning before attempting.");
  const QString missable = QStringLiteral("Skipping this loses a one-off catch or gift.");
  const QString noReturn =
      QStringLiteral("A point of no return — check the banner in the detail below before continuing.");
  const QString here = QStringLiteral("Your save’s current location is on this part of the walkthrough.");
  const QString ahead =
      QStringLiteral("Ticked on a copy of this save that was played further than the one open now.");
  const std::vector<Case> cases = {
      {"plain story step", [](auto&) {}, {}, {}},
      {"safe glitch", [](auto& l) { l.step.glitchTier = "safe"; }, {"Safe"}, {safe}},
      {"caution glitch", [](auto& l) { l.step.glitchTier = "caution"; }, {"Caution"}, {caution}},
      {"advanced glitch", [](auto& l) { l.step.glitchTier = "advanced"; }, {"Advanced"}, {risky}},
      {"unknown tier", [](auto& l) { l.step.glitchTier = "risky"; }, {"Risky"}, {risky}},
      {"capitalised tier is unknown", [](auto& l) { l.step.glitchTier = "Caution"; }, {"Caution"}, {risky}},
      {"missable before no return",
       [](auto& l) {
         l.step.missable = true;
         l.step.pointOfNoReturn = true;
       },
       {"Missable", "No return"},
       {missable, noReturn}},
      {"player here with a save",
       [](auto& l) {
         l.hasSave = true;
         l.playerHere = true;
       },
       {"You are here"},
       {here}},
      {"player here without a save", [](auto& l) { l.playerHere = true; }, {}, {}},
      {"ahead of the save", [](auto& l) { l.ahead = true; }, {}, {ahead}},
      {"note", [](auto& l) { l.hasNote = true; }, {}, {QStringLiteral("This step has a personal note")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ostrel::StepCardLook look;
    look.step = step(11);
    c.set(look);
    ostrel::WalkStepCard card;
    card.setLook(look);
    card.resize(300, card.heightForWidth(300));
    EXPECT_EQ(card.chips(), c.chips);
    QStringList helps;
    for (const auto& region : card.helpRegions()) {
      helps << region.help;
      EXPECT_EQ(card.helpAt(region.rect.center().toPoint()), region.help);
    }
    EXPECT_EQ(helps, c.helps);
    EXPECT_EQ(card.helpAt(QPoint(150, card.height() - 2)), QStringLiteral("Read this step's detail"));
  }
}

TEST(WalkScrubberStopHelp, TheRingAndThePinSpeakForThemselves)
{
  ostrel::WalkScrubberStop stop;
  ostrel::ScrubberStopLook look;
  look.chapter.key = "c1";
  look.chapter.title = "Route 101";
  look.hasSave = true;
  look.done = 3;
  look.total = 7;
  look.located = true;
  stop.setLook(look);
  QStringList helps;
  for (const auto& region : stop.helpRegions()) {
    helps << region.help;
    EXPECT_EQ(stop.helpAt(region.rect.center().toPoint()), region.help);
  }
  EXPECT_EQ(helps, QStringList({QStringLiteral("Your save's current location is in this chapter"),
                                QStringLiteral("3 of 7 steps")}));
  EXPECT_EQ(stop.accessibleDescription(), QStringLiteral("Your save's current location is in this chapter"));
  EXPECT_EQ(stop.helpAt(QPoint(2, stop.height() - 2)), QStringLiteral("Read Route 101"));
  // Complete, elsewhere: no ring, no pin.
  look.done = 7;
  look.located = false;
  stop.setLook(look);
  EXPECT_TRUE(stop.helpRegions().empty());
  EXPECT_TRUE(stop.accessibleDescription().isEmpty());
}

// The short title under a stop keeps to two lines inside its rectangle and the stop, selected (bold) or not:
// a long word, a title of three lines' worth, and the two-line names of the gym chapters.
TEST(WalkScrubberStopTitle, AtMostTwoLinesThatFitTheStop)
{
  const char* titles[] = {"Chargestone Cave",
                          "Slowpoke Well",
                          "Lake of Rage",
                          "Victory Road",
                          "Pokémon League Reception Gate",
                          "Superlongsinglewordname"};
  for (const char* title : titles)
    for (const bool selected : {false, true})
      for (const bool hasSave : {false, true}) {
        SCOPED_TRACE(std::string(title) + (selected ? " selected" : "") + (hasSave ? " with a save" : ""));
        ostrel::WalkScrubberStop stop;
        ostrel::ScrubberStopLook look;
        look.chapter.key = "c1";
        look.chapter.title = title;
        look.selected = selected;
        look.hasSave = hasSave;
        stop.setLook(look);
        const QStringList lines = stop.titleLines();
        const QRectF room = stop.titleRect();
        const QFontMetricsF metrics(stop.titleFont());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_LE(lines.size(), 2);
        EXPECT_LE(lines.size() * metrics.lineSpacing(), room.height() + 1);
        for (const QString& line : lines)
          EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << line.toStdString();
        EXPECT_TRUE(QRectF(stop.rect()).contains(room));
        // Every character shows unless the second line says that more follows.
        if (!lines.last().endsWith(QChar(0x2026))) {
          EXPECT_EQ(QString(lines.join(QString())).remove(u' '), QString::fromUtf8(title).remove(u' '));
        }
      }
}

TEST(WalkProgressRingRule, EmptyNeverCompleteAndOverfullIs)
{
  ostrel::WalkProgressRing ring(28);
  ring.setProgress(0, 0);
  EXPECT_FALSE(ring.complete());
  ring.setProgress(13, 12);
  EXPECT_TRUE(ring.complete());
}

TEST(WalkProgressRingRule, AFractionChangeEasesOverAQuarterSecondUnlessMotionIsReduced)
{
  // The chapter ring and a scrubber stop's ring share the easing.
  struct Case {
    const char* name;
    bool reduceMotion;
  };
  for (const Case c : {Case{"motion", false}, Case{"reduce motion", true}}) {
    SCOPED_TRACE(c.name);
    ostrel::AccessibilityPrefs::shared().setReduceMotion(c.reduceMotion);
    ostrel::WalkProgressRing ring(28);
    ostrel::WalkScrubberStop stop;
    ostrel::ScrubberStopLook look;
    look.chapter.key = "c1";
    look.hasSave = true;
    look.total = 4;
    ring.setProgress(1, 4);
    stop.setLook(look);
    ring.show();
    stop.show();
    ring.setProgress(3, 4);
    look.done = 2;
    stop.setLook(look);
    for (const ostrel::WalkFractionTween* tween : {&ring.fraction(), &stop.ringFraction()}) {
      EXPECT_EQ(tween->animation() != nullptr, !c.reduceMotion);
      if (tween->animation()) {
        EXPECT_EQ(tween->animation()->duration(), 250);
        EXPECT_EQ(tween->animation()->easingCurve().type(), QEasingCurve::InOutQuad);
        EXPECT_LT(tween->shown(), tween->target());
        tween->animation()->setCurrentTime(250);
      }
    }
    EXPECT_DOUBLE_EQ(ring.fraction().shown(), 0.75);
    EXPECT_DOUBLE_EQ(stop.ringFraction().shown(), 0.5);
  }
  ostrel::AccessibilityPrefs::shared().setReduceMotion(false);
}

// --- Step detail -------------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheDetailCardsAndVerdictsOnlyForSuppliedFacts)
{
  standardSpine();
  using quarn::RequirementKind;
  sources.walkthrough.requirementLists[11] = {{RequirementKind::badge, 1, std::nullopt, 0},
                                              {RequirementKind::hm, 3, std::nullopt, 0}};
  sources.walkthrough.rewardLists[11] = {{"tm", 39, ""}};
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  model->selectChapter(1);
  settle();
  auto* detail = find(QStringLiteral("walkDetail"));
  ASSERT_TRUE(detail);
  const auto rewards = find(QStringLiteral("walkDetail.rewards"));
  const auto requirements = find(QStringLiteral("walkDetail.requirements"));
  ASSERT_TRUE(rewards && requirements);
  auto* cards = find(QStringLiteral("walkDetail.cards"));
  ASSERT_TRUE(cards);
  EXPECT_LT(cards->layout()->indexOf(rewards), cards->layout()->indexOf(requirements));
  EXPECT_FALSE(find(QStringLiteral("walkDetail.requirement.0.status")));

  // The save speaks for badges but not for the bag: the badge is met, the HM shows its UNKNOWN chip.
  openEmerald(0b1);
  sources.state->supplied = quarn::SaveFacts{quarn::SaveFact::badges};
  settle();
  model->selectChapter(1);
  model->selectStep(11);
  settle();
  auto* met = find<ostrel::TolvStatusChip>(QStringLiteral("walkDetail.requirement.0.status"));
  auto* unknown = find<ostrel::TolvStatusChip>(QStringLiteral("walkDetail.requirement.1.status"));
  ASSERT_TRUE(met && unknown);
  EXPECT_EQ(met->text(), QStringLiteral("MET"));
  EXPECT_EQ(unknown->text(), QStringLiteral("UNKNOWN"));
  EXPECT_TRUE(unknown->isVisibleTo(view.get()));
}

TEST_F(WalkReadingPaneTest, RewardRowsShowTheItemOrSpeciesSpriteOrTheKindSymbol)
{
  standardSpine();
  sources.walkthrough.rewardLists[11] = {
      {"item", 13, ""}, {"species", 25, ""}, {"tm", 5, ""}, {"badge", 3, ""}};
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  model->selectChapter(1);
  settle();
  auto* rewards = find(QStringLiteral("walkDetail.rewards"));
  ASSERT_TRUE(rewards);
  QStringList icons;
  for (auto* icon : rewards->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^walkReward\\."))))
    icons << icon->objectName();
  EXPECT_EQ(icons, QStringList({QStringLiteral("walkReward.item"), QStringLiteral("walkReward.species"),
                                QStringLiteral("walkReward.symbol"), QStringLiteral("walkReward.symbol")}));
  QStringList shown;
  for (auto* sprite : rewards->findChildren<ostrel::TolvSprite*>())
    if (sprite->isVisibleTo(rewards))
      shown << sprite->identity();
  EXPECT_EQ(shown, QStringList({QStringLiteral("25-false")}));
}

// Item pictures show for Generation III games only, though every generation has a folder of them; the
// label still names the item.
TEST_F(WalkReadingPaneTest, AnItemRewardShowsItsPictureOnlyInGenerationThree)
{
  ostrel::test::ResourceFolderOverride folder;
  for (const char* sub : {"items", "items-gen1", "items-gen2", "items-gen4", "items-gen5"}) {
    const QString path = QStringLiteral("Sprites/%1").arg(QLatin1String(sub));
    QDir(folder.path()).mkpath(path);
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(folder.filePath(path + QStringLiteral("/13.png"))));
  }
  const std::pair<GameVersion, bool> cases[] = {
      {GameVersion::emerald, true},  {GameVersion::leafGreen, true}, {GameVersion::red, false},
      {GameVersion::crystal, false}, {GameVersion::platinum, false}, {GameVersion::black, false}};
  for (const auto& [version, picture] : cases) {
    standardSpine(version);
    sources.walkthrough.rewardLists[11] = {{"item", 13, ""}};
    sources.preferred = version;
    make();
    settle();
    model->selectChapter(1);
    settle();
    const std::string name(quarn::rawValue(version));
    auto* icon = find(QStringLiteral("walkReward.item"));
    ASSERT_TRUE(icon) << name;
    auto* sprite = icon->findChild<ostrel::TolvItemSprite*>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(!sprite->image().isNull(), picture) << name;
    auto* rewards = find(QStringLiteral("walkDetail.rewards"));
    QStringList labels;
    for (auto* label : rewards->findChildren<QLabel*>())
      if (label->isVisibleTo(rewards))
        labels << label->text();
    EXPECT_TRUE(labels.contains(ostrel::GameDataService::shared().itemName(13, version)))
        << name << " " << labels.join(QLatin1Char('|')).toStdString();
  }
}

TEST_F(WalkReadingPaneTest, AnotherStepIsShownInTheSameDetailView)
{
  standardSpine();
  using quarn::RequirementKind;
  sources.walkthrough.requirementLists[11] = {{RequirementKind::badge, 1, std::nullopt, 0}};
  sources.walkthrough.rewardLists[12] = {{"tm", 39, ""}};
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  model->selectChapter(1);
  settle();
  auto* detail = find(QStringLiteral("walkDetail"));
  ASSERT_TRUE(detail);
  EXPECT_TRUE(find(QStringLiteral("walkDetail.requirements")));
  EXPECT_FALSE(find(QStringLiteral("walkDetail.rewards")));

  model->selectStep(12);
  pane()->refresh();
  EXPECT_FALSE(find(QStringLiteral("walkDetail")));
  settle();
  EXPECT_EQ(find(QStringLiteral("walkDetail")), detail);
  EXPECT_TRUE(detail->isVisibleTo(view.get()));
  EXPECT_FALSE(find(QStringLiteral("walkDetail.requirements")));
  auto* rewards = find(QStringLiteral("walkDetail.rewards"));
  ASSERT_TRUE(rewards);
  EXPECT_TRUE(rewards->isVisibleTo(view.get()));

  model->selectStep(11);
  settle();
  EXPECT_EQ(find(QStringLiteral("walkDetail")), detail);
  EXPECT_TRUE(find(QStringLiteral("walkDetail.requirements")));
  EXPECT_FALSE(find(QStringLiteral("walkDetail.rewards")));
}

// --- Point of no return ------------------------------------------------------------------------------------

TEST(PointOfNoReturn, ListsEarlierUnresolvedMissablesInWalkthroughOrder)
{
  ostrel::WalkthroughSpine spine;
  spine.chapters = {chapter(1, "story"), chapter(2, "story")};
  spine.stepsByChapter[1] = {step(11, "Early gift", true), step(12, "Done gift", true)};
  spine.stepsByChapter[2] = {step(21, "Late egg", true), step(22, "Ship leaves"), step(23, "After", true)};
  ostrel::StepGrader grader;
  std::vector<quarn::WalkthroughProgress::Item> items;
  for (std::int64_t id : {11, 12, 21, 22, 23})
    items.push_back({id, "s" + std::to_string(id), id != 22, {}});
  grader.progress = quarn::WalkthroughProgress(items, quarn::SaveState{}, {"s12"});
  const auto unresolved = WalkReadingPane::unresolvedMissablesBefore(&spine, grader, true, 22);
  ASSERT_EQ(unresolved.size(), 2u);
  EXPECT_EQ(unresolved[0].id, 11);
  EXPECT_EQ(unresolved[1].id, 21);
  EXPECT_TRUE(WalkReadingPane::unresolvedMissablesBefore(&spine, grader, false, 22).empty());
}

TEST_F(WalkReadingPaneTest, TheBannerShowsOnlyItsHeadingWithoutASave)
{
  standardSpine();
  sources.walkthrough.stepLists[3][0].pointOfNoReturn = true;
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  model->selectSearchResult(3, 31);
  settle();
  EXPECT_TRUE(find(QStringLiteral("walkPoNR")));
  EXPECT_FALSE(find(QStringLiteral("walkPoNR.count")));

  openEmerald();
  settle();
  model->selectSearchResult(3, 31);
  settle();
  EXPECT_EQ(text(QStringLiteral("walkPoNR.count")), QStringLiteral("1 missable still behind this point:"));
  EXPECT_TRUE(find(QStringLiteral("walkPoNR.step.s12")));
}

// --- Desk and jump chip ------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheDeskSitsOnTheCurrentChapterAndTheChipElsewhere)
{
  standardSpine();
  sources.preferred = GameVersion::emerald;
  make();
  settle();
  EXPECT_FALSE(find(QStringLiteral("walkDesk")));
  EXPECT_FALSE(find(QStringLiteral("walkJump")));

  // Badge 1: the next objective is in story chapter 3.
  openEmerald(0b1);
  settle();
  ASSERT_EQ(model->currentChapterID(), 3);
  model->selectChapter(3);
  settle();
  EXPECT_TRUE(find(QStringLiteral("walkDesk")));
  EXPECT_TRUE(find(QStringLiteral("walkDesk.missReport")));
  EXPECT_FALSE(find(QStringLiteral("walkJump")));

  model->selectChapter(4);
  settle();
  EXPECT_FALSE(find(QStringLiteral("walkDesk")));
  EXPECT_EQ(text(QStringLiteral("walkJump.text")), QStringLiteral("You’re reading ahead of your save"));
  model->selectChapter(2);
  settle();
  EXPECT_EQ(text(QStringLiteral("walkJump.text")), QStringLiteral("You’re reading behind your save"));
  find<QAbstractButton>(QStringLiteral("walkJump"))->click();
  EXPECT_EQ(model->selectedChapterID(), 3);
}

TEST_F(WalkReadingPaneTest, TheJumpChipIsNotDeletedInsideItsOwnClick)
{
  standardSpine();
  sources.preferred = GameVersion::emerald;
  make();
  openEmerald(0b1);
  model->selectChapter(2);
  settle();
  const QPointer<QAbstractButton> chip = find<QAbstractButton>(QStringLiteral("walkJump"));
  ASSERT_TRUE(chip);
  chip->click();
  EXPECT_TRUE(chip) << "deleted later, once the click is over";
  EXPECT_FALSE(find(QStringLiteral("walkJump"))) << "out of the view at once";
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(chip);
}

// --- Notes -------------------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheNotePopoverEditsTheStoredNote)
{
  standardSpine();
  sources.preferred = GameVersion::emerald;
  make();
  view->show();
  settle();
  model->selectChapter(1);
  settle();
  auto* toggle = find<ostrel::WalkRoundButton>(QStringLiteral("walkNote.toggle"));
  // Without a save the button shows and opens the popover, which says that nothing will be kept.
  EXPECT_TRUE(toggle->isEnabled());
  EXPECT_EQ(toggle->toolTip(), QStringLiteral("Add or edit a personal note for this step"));
  EXPECT_EQ(toggle->symbol(), "note.text");
  toggle->click();
  ASSERT_TRUE(pane()->notePopover());
  EXPECT_TRUE(pane()->notePopover()->findChild<QLabel*>(QStringLiteral("walkNote.noSave")));
  pane()->notePopover()->editor()->setPlainText(QStringLiteral("lost"));
  pane()->notePopover()->findChild<QAbstractButton*>(QStringLiteral("walkNote.save"))->click();
  settle();
  EXPECT_TRUE(model->notesByKey().empty());

  openEmerald();
  settle();
  model->saveNote("s11", "Grab the Potion first");
  settle();
  EXPECT_EQ(toggle->symbol(), "note.text.badge.plus");
  EXPECT_TRUE(card(11)->look().hasNote);
  toggle->click();
  auto* popover = pane()->notePopover();
  ASSERT_TRUE(popover);
  EXPECT_FALSE(popover->findChild<QLabel*>(QStringLiteral("walkNote.noSave")));
  EXPECT_EQ(popover->editor()->toPlainText(), QStringLiteral("Grab the Potion first"));
  EXPECT_EQ(popover->editor()->size(), QSize(260, 100));

  // Closing without saving keeps the stored note.
  popover->editor()->setPlainText(QStringLiteral("draft"));
  popover->close();
  settle();
  EXPECT_EQ(model->notesByKey().at("s11").text, "Grab the Potion first");

  toggle->click();
  popover = pane()->notePopover();
  ASSERT_TRUE(popover);
  popover->editor()->setPlainText(QStringLiteral("Visit the PC"));
  popover->findChild<QAbstractButton*>(QStringLiteral("walkNote.save"))->click();
  settle();
  EXPECT_FALSE(pane()->notePopover());
  EXPECT_EQ(model->notesByKey().at("s11").text, "Visit the PC");

  // A blank note removes the dog-ear.
  toggle->click();
  pane()->notePopover()->editor()->setPlainText(QStringLiteral("  \n "));
  pane()->notePopover()->findChild<QAbstractButton*>(QStringLiteral("walkNote.save"))->click();
  settle();
  EXPECT_FALSE(model->notesByKey().contains("s11"));
  EXPECT_FALSE(card(11)->look().hasNote);
  EXPECT_EQ(toggle->symbol(), "note.text");

  // Neither the editor nor the store limits a note: a note of 12,000 letters comes back whole, and the
  // editor keeps its size.
  toggle->click();
  const QString longNote(12000, QLatin1Char('x'));
  pane()->notePopover()->editor()->setPlainText(longNote);
  EXPECT_FALSE(pane()->notePopover()->findChild<QLabel*>(QStringLiteral("walkNote.count")));
  pane()->notePopover()->findChild<QAbstractButton*>(QStringLiteral("walkNote.save"))->click();
  settle();
  EXPECT_EQ(model->notesByKey().at("s11").text.size(), 12000u);
  toggle->click();
  ASSERT_TRUE(pane()->notePopover());
  EXPECT_EQ(pane()->notePopover()->editor()->toPlainText(), longNote);
  EXPECT_EQ(pane()->notePopover()->editor()->size(), QSize(260, 100));
  pane()->notePopover()->close();
}

// --- Miss report -------------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheMissSheetListsAndJumps)
{
  standardSpine();
  sources.preferred = GameVersion::emerald;
  make();
  view->show();
  settle();
  // Nothing missable has rewards here, and no save: the empty text.
  {
    ostrel::WalkMissReportSheet sheet(ostrel::WalkMissReport{}, {}, {});
    EXPECT_TRUE(sheet.findChild<QLabel*>(QStringLiteral("walkMissReport.empty")));
  }
  ostrel::WalkMissReport report;
  report.missableSteps.push_back({"miss-s12", ostrel::WalkMissReportRow::Kind::missableStep, "Pick a starter",
                                  "Littleroot Town", 1, 12, std::nullopt});
  report.versionExclusives.push_back({"excl-273", ostrel::WalkMissReportRow::Kind::versionExclusive, "Seedot",
                                      "Exclusive to Emerald", std::nullopt, std::nullopt, 273});
  std::optional<std::pair<std::int64_t, std::int64_t>> chosenStep;
  std::optional<std::int64_t> chosenSpecies;
  auto* sheet = new ostrel::WalkMissReportSheet(
      report,
      [&](std::int64_t c, std::int64_t s) {
        chosenStep = std::pair{c, s};
      },
      [&](std::int64_t species) { chosenSpecies = species; }, view.get());
  EXPECT_FALSE(sheet->findChild<QLabel*>(QStringLiteral("walkMissReport.empty")));
  EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("walkMissReport.missable")));
  EXPECT_TRUE(sheet->findChild<QWidget*>(QStringLiteral("walkMissReport.exclusives")));
  EXPECT_FALSE(sheet->findChild<QWidget*>(QStringLiteral("walkMissReport.rewards")));
  sheet->open();
  sheet->findChild<QAbstractButton*>(QStringLiteral("walkMissReport.row.excl-273"))->click();
  EXPECT_EQ(chosenSpecies, 273);
  EXPECT_FALSE(chosenStep);
  EXPECT_FALSE(sheet->isVisible());

  // From the desk: the row selects its step and the sheet closes.
  openEmerald();
  settle();
  model->selectChapter(model->currentChapterID());
  settle();
  find<QAbstractButton>(QStringLiteral("walkDesk.missReport"))->click();
  ASSERT_TRUE(pane()->missReportSheet());
  EXPECT_TRUE(pane()->missReportSheet()->isVisible());
}

// --- Keyboard ----------------------------------------------------------------------------------------------

TEST_F(WalkReadingPaneTest, TheKeyboardMap)
{
  standardSpine();
  openEmerald();
  make();
  settle();
  model->selectChapter(2);
  settle();
  key(Qt::Key_Right);
  EXPECT_EQ(model->selectedChapterID(), 3);
  key(Qt::Key_Left);
  EXPECT_EQ(model->selectedChapterID(), 2);
  ASSERT_EQ(model->selectedStepID(), 21);
  key(Qt::Key_Down);
  EXPECT_EQ(model->selectedStepID(), 22);
  // Step 22 carries a signal: Space does nothing.
  key(Qt::Key_Space);
  EXPECT_TRUE(model->manualTicks().empty());
  key(Qt::Key_Up);
  EXPECT_EQ(model->selectedStepID(), 21);
  key(Qt::Key_Space);
  EXPECT_EQ(model->manualTicks().size(), 1u);

  QKeyEvent plainF(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier);
  QCoreApplication::sendEvent(pane(), &plainF);
  EXPECT_FALSE(plainF.isAccepted());
  EXPECT_FALSE(model->searchExpanded());
  key(Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(model->searchExpanded());
}

TEST_F(WalkReadingPaneTest, AnArrowKeyLoadsTheNewStepAndRefreshesTheViewsOnce)
{
  standardSpine();
  openEmerald();
  make();
  settle();
  model->selectChapter(3);
  settle();
  int refreshes = 0;
  QObject::connect(model.get(), &ostrel::WalkthroughModel::changed, [&refreshes] { ++refreshes; });
  const auto press = [this](int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(pane(), &event);
  };
  press(Qt::Key_Left);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(model->selectedChapterID(), 2);
  ASSERT_TRUE(model->detail());
  EXPECT_EQ(model->detail()->step.id, model->selectedStepID());
  refreshes = 0;
  press(Qt::Key_Down);
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(model->detail()->step.id, model->selectedStepID());
}

TEST(WalkTrainerStripGroups, ShinyAndSeviiOnlyWhereTheyApply)
{
  ostrel::WalkTrainerStrip strip;
  ostrel::WalkthroughMilestones m;
  m.badges = std::vector<bool>(16, false);
  m.badges[0] = true;
  m.badgeCount = 1;
  m.money = 12345;
  m.playHours = 3;
  m.playMinutes = 7;
  m.hallOfFameCount = 2;
  strip.showMilestones(m);
  const auto label = [&strip](const char* id) {
    auto* found = strip.findChild<QLabel*>(QString::fromLatin1(id));
    return found ? found->text() : QString();
  };
  EXPECT_FALSE(strip.findChild<QWidget*>(QStringLiteral("walkStrip.shiny")));
  EXPECT_FALSE(strip.findChild<QWidget*>(QStringLiteral("walkStrip.sevii")));
  EXPECT_EQ(label("walkStrip.badges.value"), QStringLiteral("1/16"));
  EXPECT_EQ(label("walkStrip.time.value"), QStringLiteral("3:07"));
  EXPECT_EQ(label("walkStrip.money.value"), QStringLiteral("₽") + QLocale().toString(12345));
  EXPECT_EQ(label("walkStrip.dex.title"), QStringLiteral("KANTO DEX"));
  EXPECT_EQ(strip.findChild<QLabel*>(QStringLiteral("walkStrip.league.count"))->toolTip(),
            QStringLiteral("Pokémon League beaten 2 times"));

  m.shinyCount = 1;
  m.sevii = ostrel::WalkthroughMilestones::Sevii{};
  m.nationalDexUnlocked = true;
  strip.showMilestones(m);
  EXPECT_TRUE(strip.findChild<QWidget*>(QStringLiteral("walkStrip.shiny")));
  EXPECT_TRUE(strip.findChild<QWidget*>(QStringLiteral("walkStrip.sevii")));
  EXPECT_EQ(label("walkStrip.dex.title"), QStringLiteral("NATIONAL DEX"));
}

TEST(TwoLineText, ElidesTheSecondLine)
{
  const QFont font = QApplication::font();
  const QString longText = QStringLiteral("word ").repeated(200);
  const QStringList lines = ostrel::twoLineText(longText, font, 200);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("…")));
  EXPECT_EQ(ostrel::twoLineText(QStringLiteral("short"), font, 200), QStringList{QStringLiteral("short")});
  EXPECT_TRUE(ostrel::twoLineText(QString(), font, 200).isEmpty());
}

} // namespace
