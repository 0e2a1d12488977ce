#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>

#include "DesignTestSupport.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvScoreBadge.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatBars.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/Tolv/TolvTypeFilterStrip.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "Support/FakeGameDataStore.h"

namespace ostrel {
namespace {

using quarn::StepIcon;
using quarn::StepStatus;

void clickAt(QWidget& widget, QPoint at)
{
  QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      {});
  QApplication::sendEvent(&widget, &press);
  QApplication::sendEvent(&widget, &release);
}

quarn::AcquisitionStep step(const std::string& title, const std::string& detail,
                            StepIcon icon = StepIcon::seen)
{
  quarn::AcquisitionStep s;
  s.title = title;
  s.detail = detail;
  s.icon = icon;
  return s;
}

// The encyclopedia's labels remember the heights they reported; every answer must still be the one a plain
// label gives for the same text, font, wrapping and margins, whatever changed in between.
TEST(TolvLabel, HeightForWidthFollowsTextFontAndMargins)
{
  const QString words = QStringLiteral("Heal first, then head north through the tall grass of the route.");
  QLabel* tolvLabel = tolv::label(words, tolv::font(13, QFont::Normal), Palette::textSecondary());
  QLabel plain(words);
  plain.setTextFormat(Qt::PlainText);
  plain.setFont(tolvLabel->font());
  const auto same = [&](const char* step) {
    for (const int width : {60, 120, 240, 60, 500})
      EXPECT_EQ(tolvLabel->heightForWidth(width), plain.heightForWidth(width)) << step << " at " << width;
  };
  for (QLabel* l : {tolvLabel, &plain})
    l->setWordWrap(true);
  same("wrapped");
  for (QLabel* l : {tolvLabel, &plain})
    l->setText(words + words);
  same("longer text");
  for (QLabel* l : {tolvLabel, &plain})
    l->setFont(tolv::font(20, QFont::Bold));
  same("larger font");
  for (QLabel* l : {tolvLabel, &plain})
    l->setContentsMargins(10, 4, 10, 4);
  same("margins");
  for (QLabel* l : {tolvLabel, &plain})
    l->setWordWrap(false);
  same("unwrapped");
  delete tolvLabel;
}

TEST(TolvStepDisplay, SplitsOneSentenceAtTheFirstUsableDash)
{
  struct Case {
    std::string text;
    StepIcon icon;
    std::string title;
    std::string detail;
  };
  const Case cases[] = {
      {"Route 119 \u2014 Surf", StepIcon::location, "Route 119", "Surf"},
      {"Evolve \u2013 Level 16", StepIcon::evolve, "Evolve", "Level 16"},
      {"Trade - ", StepIcon::trade, "Trade", "Trade - "},
      // Nothing before the em dash: the en dash further on splits instead.
      {" \u2014 Safari \u2013 Zone", StepIcon::location, "\u2014 Safari", "Zone"},
      {"Meet the old man", StepIcon::event, "Event", "Meet the old man"},
      // Tabs and non-breaking spaces are trimmed, line breaks are kept.
      {"\tCave\u00A0 - \nDeep", StepIcon::location, "Cave", "\nDeep"},
  };
  for (const Case& c : cases) {
    const quarn::AcquisitionStep shown = tolv::display(step(c.text, c.text, c.icon));
    EXPECT_EQ(shown.title, c.title) << c.text;
    EXPECT_EQ(shown.detail, c.detail) << c.text;
  }
  // Title and detail that differ, or are both empty, pass through untouched.
  EXPECT_EQ(tolv::display(step("Surf", "Route 119 \u2014 Surf")), step("Surf", "Route 119 \u2014 Surf"));
  EXPECT_EQ(tolv::display(step("", "")), step("", ""));
}

TEST(TolvStepDisplay, EveryStepKindAndStatusHasItsTextAndSymbol)
{
  struct Kind {
    StepIcon icon;
    const char* title;
    const char* symbol;
  };
  const Kind kinds[] = {
      {StepIcon::seen, "Register", "eye.fill"},
      {StepIcon::location, "Wild Encounter", "mappin.and.ellipse"},
      {StepIcon::level, "Level Up", "arrow.up.circle.fill"},
      {StepIcon::trade, "Trade", "arrow.left.arrow.right"},
      {StepIcon::item, "Use Item", "wand.and.stars"},
      {StepIcon::evolve, "Evolve", "arrow.triangle.2.circlepath"},
      {StepIcon::breed, "Breed", "heart.fill"},
      {StepIcon::roam, "Roaming Encounter", "dot.radiowaves.left.and.right"},
      {StepIcon::event, "Event", "star.circle.fill"},
      {StepIcon::gift, "Gift", "gift.fill"},
  };
  for (const Kind& k : kinds) {
    EXPECT_EQ(tolv::stepTitle(k.icon), QString::fromUtf8(k.title));
    EXPECT_EQ(tolv::symbolName(k.icon).toString(), QString::fromUtf8(k.symbol));
    EXPECT_NE(findSymbol(tolv::symbolName(k.icon).name), nullptr) << k.symbol;
  }

  struct Mark {
    StepStatus status;
    bool showChips;
    const char* text; // empty: no chip
  };
  const Mark marks[] = {
      {StepStatus::met, true, "MET"},         {StepStatus::unmet, true, "UNMET"},
      {StepStatus::unknown, true, "UNKNOWN"}, {StepStatus::descriptive, true, ""},
      {StepStatus::met, false, ""},
  };
  for (const Mark& m : marks) {
    TolvStatusChip chip(m.status, m.showChips);
    EXPECT_EQ(chip.text(), QString::fromUtf8(m.text));
    EXPECT_EQ(chip.sizeHint().isEmpty(), *m.text == '\0');
  }
  EXPECT_EQ(tolv::statusChipStyle(StepStatus::unknown)->base, Palette::bronzeText());

  struct Owned {
    std::int64_t count;
    bool compact;
    std::optional<QString> trailing;
  };
  const Owned owned[] = {
      {0, false, std::nullopt}, {1, false, QStringLiteral("\u00D71")}, {1, true, QStringLiteral("1")}};
  for (const Owned& o : owned)
    EXPECT_EQ(tolv::ownedTrailing(o.count, o.compact), o.trailing);
}

TEST(TolvStepRow, AnUnmetTradeReplacesTheDetail)
{
  quarn::AcquisitionStep s = step("Trade for it", "From a friend's Sapphire", StepIcon::trade);
  s.requirement = quarn::Requirement();
  s.requirement->kind = quarn::RequirementKind::trade;
  s.status = StepStatus::unmet;
  EXPECT_EQ(TolvStepRow(s, true).secondLine(), QStringLiteral("Trade Required."));
  s.status = StepStatus::met;
  EXPECT_EQ(TolvStepRow(s, true).secondLine(), QStringLiteral("From a friend's Sapphire"));
  s.detail.clear();
  EXPECT_TRUE(TolvStepRow(s, true).secondLine().isEmpty());
}

TEST(TolvGenderBar, TextsAndProportionsFollowTheRatio)
{
  struct Case {
    int ratio;
    std::optional<tolv::GenderSplit> split;
    QStringList texts;
    QString glyph;
  };
  const Case cases[] = {
      {0, tolv::GenderSplit{100, 0}, {QStringLiteral("\u2642 100%")}, QStringLiteral("\u2642")},
      {31,
       tolv::GenderSplit{87.5, 12.5},
       {QStringLiteral("\u2642 87.5%"), QStringLiteral("\u2640 12.5%")},
       QStringLiteral("\u26A5")},
      {127,
       tolv::GenderSplit{50, 50},
       {QStringLiteral("\u2642 50%"), QStringLiteral("\u2640 50%")},
       QStringLiteral("\u26A5")},
      {254, tolv::GenderSplit{0, 100}, {QStringLiteral("\u2640 100%")}, QStringLiteral("\u2640")},
      {255, std::nullopt, {QStringLiteral("\u26B2 Genderless")}, QStringLiteral("\u26B2")},
      {100,
       tolv::GenderSplit{61, 39},
       {QStringLiteral("\u2642 61%"), QStringLiteral("\u2640 39%")},
       QStringLiteral("\u26A5")},
      // 12.5 rounds half away from zero.
      {32,
       tolv::GenderSplit{87, 13},
       {QStringLiteral("\u2642 87%"), QStringLiteral("\u2640 13%")},
       QStringLiteral("\u26A5")},
  };
  for (const Case& c : cases) {
    TolvGenderBar bar(c.ratio);
    EXPECT_EQ(bar.split(), c.split) << c.ratio;
    EXPECT_EQ(bar.texts(), c.texts) << c.ratio;
    EXPECT_EQ(TolvGenderGlyph(c.ratio, 12).symbol(), c.glyph) << c.ratio;
    bar.resize(200, bar.sizeHint().height());
    const QImage image = bar.grab().toImage();
    if (!c.split) {
      EXPECT_TRUE(bar.barRect().isEmpty());
      continue;
    }
    // The bar's colour a quarter and three quarters along: blue where the male share reaches.
    const int y = static_cast<int>(bar.barRect().center().y());
    for (const double at : {0.25, 0.75}) {
      const QColor pixel = image.pixelColor(static_cast<int>(200 * at), y);
      const bool blue = pixel.blue() > pixel.red();
      EXPECT_EQ(blue, c.split->male / 100 > at) << c.ratio << " at " << at;
    }
  }
}

TEST(TolvScoreBadge, SignedPointsRoundHalvesAwayFromZero)
{
  const std::pair<double, const char*> cases[] = {{4.5, "+5"}, {-0.5, "\u22121"}, {0.4, "0"},
                                                  {-0.2, "0"}, {0, "0"},          {-12.4, "\u221212"}};
  for (const auto& [points, text] : cases)
    EXPECT_EQ(tolv::signedPoints(points), QString::fromUtf8(text)) << points;
}

TEST(TolvScoreBadge, OpensItsFactorsOnlyWhenItHasSome)
{
  quarn::InGameScore score{"B", 72, "Good", {}};
  TolvScoreBadge empty(QStringLiteral("Intrinsic Score"), score);
  EXPECT_FALSE(empty.isEnabled());
  EXPECT_TRUE(empty.toolTip().isEmpty());
  EXPECT_EQ(empty.accessibleName(), QStringLiteral("Intrinsic Score: 72 out of 100, grade B"));
  empty.toggleBreakdown();
  EXPECT_EQ(empty.breakdownPopup(), nullptr);

  score.factors = {{"Stats", 4.5, "Strong attack"}, {"Ownership", -0.5, ""}, {"Moves", 0, "No coverage"}};
  TolvScoreBadge badge(QStringLiteral("Intrinsic Score"), score);
  badge.resize(badge.sizeHint());
  badge.show();
  EXPECT_TRUE(badge.isEnabled());
  EXPECT_EQ(badge.toolTip(), QStringLiteral("Why this grade?"));
  clickAt(badge, badge.rect().center());
  ASSERT_TRUE(badge.isBreakdownShown());
  QWidget* popup = badge.breakdownPopup();
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::Popup));
  EXPECT_GE(popup->geometry().top(), badge.mapToGlobal(QPoint(0, badge.height())).y());
  // Factor names and points in the given order.
  QStringList shown;
  for (const QLabel* label : popup->findChildren<QLabel*>())
    shown << label->text();
  const QStringList expected = {QStringLiteral("Stats"),     QStringLiteral("+5"),
                                QStringLiteral("Ownership"), QString::fromUtf8("\u22121"),
                                QStringLiteral("Moves"),     QStringLiteral("0")};
  qsizetype from = 0;
  for (const QString& text : expected) {
    const qsizetype at = shown.indexOf(text, from);
    EXPECT_GE(at, from) << text.toStdString();
    from = at + 1;
  }
  // With its factors gone the open popup says so.
  badge.setScore({"B", 72, "Good", {}});
  ASSERT_TRUE(badge.breakdownPopup());
  QStringList after;
  for (const QLabel* label : badge.breakdownPopup()->findChildren<QLabel*>())
    after << label->text();
  EXPECT_TRUE(after.contains(QStringLiteral("No score factors.")));
  badge.breakdownPopup()->close();
}

TEST(TolvTypeFilterStrip, GemsSetAndClearTheFilter)
{
  using quarn::MoveType;
  TolvTypeFilterStrip strip({MoveType::fire, MoveType::water, MoveType::mystery}, std::nullopt);
  strip.resize(300, strip.heightForWidth(300));
  strip.show();
  std::vector<std::optional<MoveType>> changes;
  QObject::connect(&strip, &TolvTypeFilterStrip::selectionChanged, [&](auto s) { changes.push_back(s); });
  auto* fire = strip.findChild<QAbstractButton*>(QStringLiteral("dozoduz.typeFilter.fire"));
  auto* mystery = strip.findChild<QAbstractButton*>(QStringLiteral("dozoduz.typeFilter.mystery"));
  auto* clear = strip.findChild<QAbstractButton*>(QStringLiteral("dozoduz.typeFilter.clear"));
  ASSERT_TRUE(fire && mystery && clear);
  EXPECT_EQ(mystery->accessibleName(), QStringLiteral("Typeless type"));
  EXPECT_TRUE(clear->isHidden());

  fire->click();
  EXPECT_EQ(strip.selection(), MoveType::fire);
  EXPECT_TRUE(fire->isChecked());
  EXPECT_FALSE(clear->isHidden());
  EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear the Fire type filter"));
  fire->click();
  EXPECT_EQ(strip.selection(), std::nullopt);
  mystery->click();
  EXPECT_EQ(clear->text(), QStringLiteral("TYPELESS"));
  fire->click();
  EXPECT_EQ(strip.selection(), MoveType::fire);
  clear->click();
  EXPECT_EQ(strip.selection(), std::nullopt);
  EXPECT_EQ(changes, (std::vector<std::optional<MoveType>>{MoveType::fire, std::nullopt, MoveType::mystery,
                                                           MoveType::fire, std::nullopt}));
}

TEST(TolvTypeFilterStrip, ColumnsFollowTheWidth)
{
  const std::pair<int, int> cases[] = {{10, 1}, {28, 1}, {59, 1}, {60, 2}, {200, 6}, {316, 10}, {600, 18}};
  std::vector<quarn::MoveType> types(quarn::allMoveTypes.begin(), quarn::allMoveTypes.end());
  TolvTypeFilterStrip strip(types, std::nullopt);
  strip.show();
  for (const auto& [width, columns] : cases) {
    EXPECT_EQ(tolv::filterStripColumns(width), columns) << width;
    strip.resize(width, strip.heightForWidth(width));
    EXPECT_EQ(strip.columnCount(), columns) << width;
    const int rows = (18 + columns - 1) / columns;
    auto* last = strip.findChild<QAbstractButton*>(QStringLiteral("dozoduz.typeFilter.mystery"));
    EXPECT_LE(last->geometry().bottom(), strip.height()) << width;
    EXPECT_EQ(strip.heightForWidth(width) - strip.heightForWidth(100000), (rows - 1) * 32) << width;
  }
}

TEST(TolvFilterPill, DisabledPillsIgnorePresses)
{
  int presses = 0;
  TolvFilterPill pill(QStringLiteral("Caught"), true, false);
  QObject::connect(&pill, &QAbstractButton::clicked, [&] { ++presses; });
  pill.resize(pill.sizeHint());
  pill.show();
  pill.click();
  EXPECT_EQ(presses, 0);
  pill.setEnabled(true);
  pill.click();
  EXPECT_EQ(presses, 1);
}

// A clock the test moves by hand.
struct FakeClock {
  double now = 100;
  ShimmerClock clock()
  {
    return [this] { return now; };
  }
};

TEST(ShinyShimmer, ParksReplaysAndHonoursReduceMotion)
{
  FakeClock time;
  ShinyShimmer shimmer(true, time.clock());
  shimmer.appear();
  EXPECT_EQ(shimmer.phase(), 0);
  time.now += 0.05;
  EXPECT_EQ(shimmer.phase(), 0); // still in its start delay
  // Without replays, a trigger change inside the delay parks the band for good.
  shimmer.triggerChanged();
  time.now += 2;
  EXPECT_EQ(shimmer.phase(), 0);
  EXPECT_FALSE(shimmer.isAnimating());

  // A change after the delay leaves the sweep running.
  ShinyShimmer late(true, time.clock());
  late.appear();
  time.now += 0.5;
  const double mid = late.phase();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1);
  late.triggerChanged();
  time.now += 1;
  EXPECT_EQ(late.phase(), 1);

  // With replays a change sweeps once more, with a haptic request; appearing again does not sweep.
  late.setReplayWhen(true);
  late.setHaptics(true);
  late.triggerChanged();
  EXPECT_TRUE(late.isAnimating());
  EXPECT_EQ(late.hapticRequests(), 1);
  time.now += 0.12 + 0.45;
  EXPECT_GT(late.phase(), 0.3);
  EXPECT_LT(late.phase(), 0.7);
  time.now += 1;
  late.appear();
  EXPECT_FALSE(late.isAnimating());
  EXPECT_EQ(late.phase(), 1);

  // Losing shininess parks at once; regaining it sweeps.
  late.setShiny(false);
  EXPECT_EQ(late.phase(), 0);
  late.setShiny(true);
  EXPECT_TRUE(late.isAnimating());
  EXPECT_EQ(late.hapticRequests(), 2);

  // Reduce motion: the state changes, nothing animates and nothing is painted.
  ShinyShimmer calm(true, time.clock());
  calm.setReduceMotion(true);
  calm.appear();
  EXPECT_TRUE(calm.hasSwept());
  EXPECT_FALSE(calm.isAnimating());
  EXPECT_EQ(calm.phase(), 1);
  const QImage untouched =
      test::renderImage(QSize(40, 40), [&](QPainter& p) { calm.paint(p, QRectF(0, 0, 40, 40), 10); });
  EXPECT_EQ(test::brightPixels(untouched, untouched.rect()), 0);

  // A sweep half-way paints light only inside the card's rectangle.
  ShinyShimmer shown(true, time.clock());
  shown.appear();
  time.now += 0.12 + 0.45;
  const QImage swept = test::renderImage(QSize(80, 80), [&](QPainter& p) {
    p.fillRect(QRect(0, 0, 80, 80), QColor(40, 40, 40));
    shown.paint(p, QRectF(20, 20, 40, 40), 0);
  });
  EXPECT_GT(test::brightPixels(swept, QRect(20, 20, 40, 40)), 0);
  EXPECT_EQ(test::brightPixels(swept, QRect(0, 0, 80, 19)), 0);
  EXPECT_EQ(test::brightPixels(swept, QRect(61, 0, 19, 80)), 0);
}

QImage solid(const QColor& color)
{
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(color);
  return image;
}

TEST(TolvSprite, ShinyTogglesSwapTheImageAtOnce)
{
  test::ResourceFolderOverride folder;
  QDir(folder.path()).mkpath(QStringLiteral("Sprites/regular"));
  QDir(folder.path()).mkpath(QStringLiteral("Sprites/shiny"));
  ASSERT_TRUE(solid(Qt::red).save(folder.filePath(QStringLiteral("Sprites/regular/25.png"))));
  ASSERT_TRUE(solid(Qt::blue).save(folder.filePath(QStringLiteral("Sprites/shiny/25.png"))));

  TolvSprite sprite(25, false, 64, Qt::gray);
  EXPECT_EQ(sprite.identity(), QStringLiteral("25-false"));
  EXPECT_EQ(sprite.image().pixelColor(0, 0), QColor(Qt::red));
  sprite.setShiny(true);
  EXPECT_EQ(sprite.identity(), QStringLiteral("25-true"));
  EXPECT_EQ(sprite.image().pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_EQ(sprite.grab().toImage().pixelColor(32, 32), QColor(Qt::blue));

  // No sprite file, or no number: the placeholder ball.
  sprite.setNationalDex(26);
  EXPECT_TRUE(sprite.image().isNull());
  TolvSprite none(std::nullopt, false, 64, Qt::gray);
  EXPECT_EQ(none.identity(), QStringLiteral("0-false"));
  EXPECT_TRUE(none.image().isNull());
}

TEST(TolvItemSprite, OnlyGenerationThreeGamesShowItemFiles)
{
  test::ResourceFolderOverride folder;
  QDir(folder.path()).mkpath(QStringLiteral("Sprites/items"));
  ASSERT_TRUE(solid(Qt::green).save(folder.filePath(QStringLiteral("Sprites/items/13.png"))));
  GameDataService data(
      GameDataService::StoreOpener([]() -> std::shared_ptr<const quarn::GameDataStore> { return nullptr; }));
  struct Case {
    std::int64_t item;
    quarn::GameVersion version;
    bool sprite;
  };
  const Case cases[] = {{13, quarn::GameVersion::emerald, true},  {13, quarn::GameVersion::fireRed, true},
                        {13, quarn::GameVersion::diamond, false}, {13, quarn::GameVersion::black, false},
                        {14, quarn::GameVersion::emerald, false}, {0, quarn::GameVersion::emerald, false}};
  for (const Case& c : cases) {
    TolvHeldItemRow row(c.item, std::nullopt, QStringLiteral("Rare"), c.version, data);
    EXPECT_EQ(!row.sprite()->image().isNull(), c.sprite) << c.item << " " << quarn::rawValue(c.version);
  }
  // The bag symbol is drawn in place of a missing sprite.
  TolvItemSprite bag(14, 44, true, data);
  EXPECT_GT(test::brightPixels(bag.grab().toImage(), QRect(0, 0, 44, 44)), 0);
  // Switching items reads the new file.
  bag.setItem(13, true);
  EXPECT_EQ(bag.image().pixelColor(0, 0), QColor(Qt::green));

  EXPECT_EQ(TolvHeldItemRow(13, 5, QStringLiteral("Rare"), quarn::GameVersion::emerald, data).toolTip(),
            QStringLiteral("Wild held-item roll: ~5% rare slot (Gen III decomp held-item tables)."));
  EXPECT_EQ(TolvHeldItemRow(13, std::nullopt, QStringLiteral("Common"), quarn::GameVersion::emerald, data)
                .toolTip(),
            QStringLiteral("Wild held-item roll: ~0% common slot (Gen III decomp held-item tables)."));
}

TEST(TolvBaseStatsGrid, RowsAndChipsFollowTheLayout)
{
  const quarn::BaseStats stats{
      .hp = 45, .attack = 49, .defense = 48, .speed = 45, .specialAttack = 65, .specialDefense = 66};
  const auto six = tolv::baseStatRows(stats, false);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six.back().kind, StatKind::speed);
  const auto five = tolv::baseStatRows(stats, true);
  QStringList labels;
  for (const auto& row : five)
    labels << row.label.value_or(tolv::statLabel(row.kind));
  EXPECT_EQ(labels, (QStringList{"HP", "Atk", "Def", "Spc", "Spe"}));
  EXPECT_EQ(five[3].value, 65);

  const quarn::BaseStats yield{.speed = 1, .specialAttack = 2, .specialDefense = 3};
  const auto chips = tolv::evChips(six, yield);
  QStringList chipTexts;
  for (const auto& chip : chips)
    chipTexts << tolv::evChipText(chip);
  EXPECT_EQ(chipTexts, (QStringList{"+2 SpA", "+3 SpD", "+1 Spe"}));
  EXPECT_EQ(tolv::evChips(five, yield).size(), 2u); // no special-defense row to carry its yield
  EXPECT_TRUE(tolv::evChips(six, quarn::BaseStats{}).empty());
  EXPECT_TRUE(tolv::evChips(six, std::nullopt).empty());

  EXPECT_EQ(tolv::statBarFillWidth(100, 0), 4);
  EXPECT_EQ(tolv::statBarFillWidth(100, 200), 100);
  EXPECT_EQ(tolv::statBarFillWidth(100, 255), 100);
  EXPECT_EQ(tolv::statBarFillWidth(100, 50), 25);

  // The total is printed as passed.
  TolvBaseStatsGrid grid(stats, 999, std::nullopt, true);
  EXPECT_EQ(grid.findChild<QLabel*>(QStringLiteral("total"))->text(), QStringLiteral("999"));
  EXPECT_EQ(grid.findChildren<TolvStatBar*>().size(), 5);
}

TEST(ShinyShimmer, OverlayCoversItsCardOnlyAndLetsClicksThrough)
{
  FakeClock time;
  QWidget card;
  card.resize(100, 60);
  card.show();
  ShinyShimmer shimmer(true, time.clock());
  ShinyShimmerOverlay overlay(&shimmer, 14, &card);
  EXPECT_TRUE(shimmer.hasSwept()); // the card was already on screen
  EXPECT_TRUE(overlay.testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(overlay.geometry(), card.rect());
  card.resize(140, 80);
  EXPECT_EQ(overlay.geometry(), card.rect());
}

TEST(ShinyShimmer, AccentFollowsTheFirstType)
{
  auto store = std::make_shared<quarn::test::FakeGameDataStore>();
  quarn::SpeciesInfo charmander;
  charmander.internalID = 4;
  charmander.types = {quarn::MoveType::fire};
  store->speciesByID[4] = charmander;
  GameDataService data(store);
  quarn::DecodedPk3 decoded;
  decoded.species = 4;
  EXPECT_EQ(accentColor(PokemonPresentation(quarn::Pk3::fromPk3Data(quarn::Bytes(80, 0)), decoded, data)),
            desaturated(tint(quarn::MoveType::fire), 0.22));
  decoded.species = 999;
  EXPECT_EQ(accentColor(PokemonPresentation(quarn::Pk3::fromPk3Data(quarn::Bytes(80, 0)), decoded, data)),
            QApplication::palette().color(QPalette::Highlight));
}

TEST(TolvNumbers, DexNumbersAndTypeNames)
{
  EXPECT_EQ(tolv::dexNumberText(0), QStringLiteral("#000"));
  EXPECT_EQ(tolv::dexNumberText(25), QStringLiteral("#025"));
  EXPECT_EQ(tolv::dexNumberText(1000), QStringLiteral("#1000"));
  EXPECT_EQ(tolv::typeName(quarn::MoveType::fire), QStringLiteral("Fire"));
  EXPECT_EQ(tolv::typeName(quarn::MoveType::mystery), QStringLiteral("Typeless"));
  EXPECT_EQ(TolvRegionalDexNumber(QStringLiteral("Hoenn"), 7).toolTip(),
            QStringLiteral("Hoenn Regional Dex #7"));
  EXPECT_EQ(tolv::percentText(87.5), QStringLiteral("87.5%"));
  EXPECT_EQ(tolv::percentText(50), QStringLiteral("50%"));
}

} // namespace
} // namespace ostrel
