// The encyclopedia components: sprites and badges, score badge and breakdown, stat grids, marks and step
// rows, filter pills and type strips, cards with detail rows, gender bars and held-item rows.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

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
#include "OstrelTolv/Services/GameDataService.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

using quarn::MoveType;

class Sheet : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    QLinearGradient ink(0, 0, 0, height());
    ink.setColorAt(0, Palette::inkTop());
    ink.setColorAt(1, Palette::inkBottom());
    p.fillRect(rect(), ink);
  }
};

QLabel* heading(const QString& text)
{
  return tolv::label(text, tolv::font(11, QFont::DemiBold), Palette::labelMuted());
}

QWidget* column(std::initializer_list<QWidget*> parts, int spacing = 8)
{
  auto* w = new QWidget;
  auto* layout = new QVBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* part : parts)
    layout->addWidget(part);
  layout->addStretch(1);
  return w;
}

QWidget* row(std::initializer_list<QWidget*> parts, int spacing = 8,
             Qt::Alignment alignment = Qt::AlignVCenter)
{
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* part : parts)
    layout->addWidget(part, 0, alignment);
  layout->addStretch(1);
  return w;
}

// A shiny card frozen half-way through its sweep.
QWidget* shinyCard()
{
  static double now = 0;
  auto* card = new TolvCard(QStringLiteral("Shiny"), new TolvSprite(6, true, 96, Palette::gold()));
  card->setFixedSize(150, 160);
  auto* shimmer = new ShinyShimmer(
      true, [] { return now; }, card);
  shimmer->setReduceMotion(false);
  now = 0;
  shimmer->appear();
  now = 0.12 + 0.3;
  auto* overlay = new ShinyShimmerOverlay(shimmer, 14, card);
  shimmer->setReduceMotion(false);
  overlay->show();
  return card;
}

quarn::AcquisitionStep step(const char* title, const char* detail, quarn::StepIcon icon,
                            quarn::StepStatus status, bool trade = false)
{
  quarn::AcquisitionStep s;
  s.title = title;
  s.detail = detail;
  s.icon = icon;
  s.status = status;
  if (trade)
    s.requirement = quarn::Requirement();
  s.requirement->kind = quarn::RequirementKind::trade;
  return tolv::display(s);
}

QWidget* components()
{
  auto* sheet = new Sheet;
  auto* grid = new QGridLayout(sheet);
  grid->setContentsMargins(24, 20, 24, 20);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(14);

  // Column 1: identity.
  const quarn::BaseStats charizard{
      .hp = 78, .attack = 84, .defense = 78, .speed = 100, .specialAttack = 109, .specialDefense = 85};
  auto* gen1 = new TolvCard(
      QStringLiteral("Base Stats · Gen I"),
      new TolvBaseStatsGrid(
          {.hp = 78, .attack = 84, .defense = 78, .speed = 100, .specialAttack = 85, .specialDefense = 85},
          425, std::nullopt, true));
  grid->addWidget(
      column({heading(QStringLiteral("Sprite, types, numbers")),
              row({new TolvSprite(6, false, 160, Palette::gold()), shinyCard()}, 12),
              new TolvTypeBadges({MoveType::fire, MoveType::flying}),
              new TolvTypeBadges({MoveType::mystery, MoveType::dragon}),
              row({new DozoDuzNumber(6), new DozoDuzNumber(1000),
                   new TolvRegionalDexNumber(QStringLiteral("Hoenn"), 7)}),
              row({new TolvGenderGlyph(0, 16), new TolvGenderGlyph(254, 16), new TolvGenderGlyph(127, 16),
                   new TolvGenderGlyph(255, 16), new TolvSprite(std::nullopt, false, 40, Palette::gold())}),
              heading(QStringLiteral("Marks")), new TolvSeenCaughtOwned(true, true, 3, false),
              new TolvSeenCaughtOwned(true, false, 0, false), new TolvSeenCaughtOwned(false, true, 12, true),
              heading(QStringLiteral("Filter pills")),
              row({new TolvFilterPill(QStringLiteral("All"), true, true),
                   new TolvFilterPill(QStringLiteral("Caught"), false, true),
                   new TolvFilterPill(QStringLiteral("Missing"), false, false)},
                  6),
              gen1}),
      0, 0);

  // Column 2: score and stats.
  const quarn::InGameScore score{"B",
                                 72,
                                 "Good",
                                 {{"Stats", 18.4, "Base stat total 534, strong special attack."},
                                  {"Availability", 6.5, ""},
                                  {"Move pool", -4.5,
                                   "Few strong moves before the late game; learns its best "
                                   "attack only at level 46."},
                                  {"Ownership", 0, "Not in the save."}}};
  auto* badges = row({new TolvScoreBadge(QStringLiteral("Intrinsic Score"), score),
                      new TolvScoreBadge(QStringLiteral("Save-Adjusted Score"), {"D", 41, "Fair", {}})},
                     12);
  auto* breakdown = new TolvScoreBreakdown(QStringLiteral("Intrinsic Score"), score);
  auto* gen2 = new TolvCard(QStringLiteral("Base Stats · Gen II"), new TolvBaseStatsGrid(charizard, 534));
  auto* gen3 = new TolvCard(QStringLiteral("Base Stats · Gen III"),
                            new TolvBaseStatsGrid(charizard, 534, quarn::BaseStats{.specialAttack = 3}));
  grid->addWidget(
      column({heading(QStringLiteral("Score badge and breakdown")), row({badges, breakdown}, 12), gen2, gen3},
             10),
      0, 1);

  // Column 3: strips, cards, steps.
  std::vector<MoveType> types(quarn::allMoveTypes.begin(), quarn::allMoveTypes.end());
  auto* wide = new TolvTypeFilterStrip(types, MoveType::fire);
  wide->setFixedWidth(320);
  auto* narrow = new TolvTypeFilterStrip(types, std::nullopt);
  narrow->setFixedWidth(160);

  auto& data = GameDataService::shared();
  auto* details = column(
      {new TolvDetailRow(QStringLiteral("Height"), new TolvValueText(QStringLiteral("1.7 m"))),
       new TolvDetailRow(QStringLiteral("Egg groups"), new TolvValueText(QStringLiteral("Monster\nDragon"))),
       new TolvDetailRow(QStringLiteral("Gender"), new TolvValueText(QString())), new TolvGenderBar(31),
       new TolvGenderBar(127), new TolvGenderBar(254), new TolvGenderBar(100), new TolvGenderBar(255),
       new TolvHeldItemRow(139, 50, QStringLiteral("Common"), quarn::GameVersion::emerald, data),
       new TolvHeldItemRow(13, 5, QStringLiteral("Rare"), quarn::GameVersion::emerald, data),
       new TolvHeldItemRow(13, std::nullopt, QStringLiteral("Rare"), quarn::GameVersion::platinum, data)},
      6);
  auto* card = new TolvCard(QStringLiteral("Breeding"), details);
  auto* steps = column({new TolvStepRow(step("Route 119 \u2014 Surf", "Route 119 \u2014 Surf",
                                             quarn::StepIcon::location, quarn::StepStatus::met),
                                        true),
                        new TolvStepRow(step("Trade from Sapphire", "A friend's game holds it.",
                                             quarn::StepIcon::trade, quarn::StepStatus::unmet, true),
                                        true),
                        new TolvStepRow(step("Evolve at level 36", "Evolve at level 36",
                                             quarn::StepIcon::evolve, quarn::StepStatus::unknown),
                                        true),
                        new TolvStepRow(step("Visit the Pokémon Center", "", quarn::StepIcon::event,
                                             quarn::StepStatus::descriptive),
                                        true)},
                       0);
  grid->addWidget(column({heading(QStringLiteral("Type strip at 320 and 160 px")),
                          row({wide, narrow}, 16, Qt::AlignTop), card, steps},
                         10),
                  0, 2);
  grid->setColumnStretch(2, 1);
  return sheet;
}

// The sheet scrolls in a window smaller than its three columns.
OSTREL_SCREENSHOT("tolv-components", QSize(1440, 900), [] {
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(components());
  return scroll;
});

} // namespace
} // namespace ostrel::screenshots
