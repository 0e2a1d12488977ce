// The window chrome: header and backdrop, type orbs and chips, seals, badges and emblems, a sheet and a
// reference sheet.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/OrnateHeaderBar.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

QLabel* note(const QString& text)
{
  auto* label = new QLabel(text);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Palette::textSecondary());
  label->setPalette(p);
  return label;
}

// A backdrop holding a column of content with the header on top.
QWidget* onBackdrop(QWidget* content, bool withHeader)
{
  auto* root = new SuedeBackground;
  auto* column = new QVBoxLayout(root);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (withHeader) {
    HeaderBarConfig config;
    config.showsSaveActions = config.showsAdd = config.showsGuides = config.showsMoveDex =
        config.showsLocationDex = config.showsTrainers = config.showsEvents = config.showsCompare =
            config.showsEVTraining = true;
    column->addWidget(new OrnateHeaderBar(config));
  }
  if (content)
    column->addWidget(content, 1);
  else
    column->addStretch(1);
  return root;
}

QWidget* typesScene()
{
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(40, 30, 40, 30);
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(14);
  grid->addWidget(new SectionLabel(QStringLiteral("Gem orb")), 0, 0);
  grid->addWidget(new SectionLabel(QStringLiteral("Drawn orb")), 0, 1);
  grid->addWidget(new SectionLabel(QStringLiteral("Plain orb")), 0, 2);
  grid->addWidget(new SectionLabel(QStringLiteral("Compact chip")), 0, 3);
  grid->addWidget(new SectionLabel(QStringLiteral("Full chip")), 0, 4);
  int row = 1;
  for (quarn::MoveType type : quarn::allMoveTypes) {
    grid->addWidget(new GemOrb(type, 34), row, 0, Qt::AlignCenter);
    grid->addWidget(new ElementalOrb(type, 34, std::nullopt, true), row, 1, Qt::AlignCenter);
    grid->addWidget(new ElementalOrb(type, 34), row, 2, Qt::AlignCenter);
    grid->addWidget(new TypeChip(type, true), row, 3, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(new TypeChip(type, false), row, 4, Qt::AlignLeft | Qt::AlignVCenter);
    auto* bar = new StatBar((row * 37) % 256, 255, tint(type), 6);
    bar->setFixedWidth(220);
    grid->addWidget(bar, row, 5, Qt::AlignVCenter);
    ++row;
  }
  // The drawn orb large enough to judge its ring, gem, highlights and glow.
  auto* large = new QVBoxLayout;
  large->setSpacing(24);
  for (quarn::MoveType type : {quarn::MoveType::fire, quarn::MoveType::water, quarn::MoveType::grass})
    large->addWidget(new ElementalOrb(type, 120, std::nullopt, true), 0, Qt::AlignCenter);
  large->addWidget(new ElementalOrb(quarn::MoveType::mystery, 120), 0, Qt::AlignCenter);
  large->addStretch(1);
  grid->addLayout(large, 1, 6, 18, 1);
  grid->setColumnStretch(7, 1);
  return onBackdrop(panel, false);
}

QWidget* sealsScene()
{
  auto* panel = new QWidget;
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(60, 50, 60, 50);
  grid->setSpacing(36);
  const LegalityTone tones[] = {LegalityTone::legal, LegalityTone::warning, LegalityTone::illegal,
                                LegalityTone::unavailable};
  const char* names[] = {"legal", "warning", "illegal", "unavailable"};
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(new LegalitySeal(tones[i], 96), 0, i, Qt::AlignCenter);
    grid->addWidget(new LegalitySeal(tones[i], 32), 1, i, Qt::AlignCenter);
    grid->addWidget(note(QString::fromLatin1(names[i])), 2, i, Qt::AlignCenter);
  }
  grid->setRowStretch(3, 1);
  return onBackdrop(panel, false);
}

QWidget* badgesScene()
{
  auto* panel = new QWidget;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(40, 30, 40, 30);
  column->setSpacing(14);
  const std::pair<quarn::GameVariant, const char*> games[] = {
      {quarn::GameVariant::rubySapphire, "Ruby / Sapphire"},
      {quarn::GameVariant::emerald, "Emerald"},
      {quarn::GameVariant::fireRedLeafGreen, "FireRed / LeafGreen"},
  };
  for (const auto& [variant, name] : games) {
    column->addWidget(new SectionLabel(QString::fromLatin1(name)));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new GameEmblem(variant, 48));
    row->addSpacing(16);
    for (int i = 0; i < 8; ++i)
      row->addWidget(new GymBadgeArt(variant, i, i % 3 != 2, 40));
    row->addSpacing(24);
    for (int i = 0; i < 8; ++i)
      row->addWidget(new GymBadge(i, i % 3 != 2, 28));
    row->addStretch(1);
    column->addLayout(row);
  }
  column->addWidget(new SectionLabel(QStringLiteral("Crest")));
  auto* crests = new QHBoxLayout;
  crests->addWidget(new Crest(40));
  crests->addWidget(new Crest(96));
  crests->addStretch(1);
  column->addLayout(crests);
  column->addStretch(1);
  return onBackdrop(panel, false);
}

QWidget* sheetContent()
{
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(20, 4, 20, 20);
  column->setSpacing(14);

  auto* search = new BronzeSearchField(QStringLiteral("Search moves"));
  search->setText(QStringLiteral("thunder"));
  column->addWidget(search);

  auto* cards = new QHBoxLayout;
  for (int i = 0; i < 3; ++i) {
    auto* card = new PanelCard(12, i == 1, tint(quarn::MoveType::electric));
    card->setMinimumHeight(90);
    auto* inner = new QVBoxLayout(card);
    inner->setContentsMargins(14, 12, 14, 12);
    auto* paneTitle =
        new PaneTitleLabel(QStringLiteral("Card %1").arg(i + 1),
                           i == 1 ? std::optional<QString>(QStringLiteral("selected")) : std::nullopt);
    inner->addWidget(paneTitle);
    auto* bar = new StatBar(40 + 80 * i, 255, tint(allStatKinds[static_cast<std::size_t>(i)]), 6);
    inner->addWidget(bar);
    cards->addWidget(card);
  }
  column->addLayout(cards);

  auto* statsBody = new QWidget;
  auto* stats = new QGridLayout(statsBody);
  stats->setContentsMargins(0, 0, 0, 0);
  const char* statNames[] = {"HP", "Attack", "Defense", "Sp. Atk", "Sp. Def", "Speed"};
  for (int i = 0; i < 6; ++i) {
    stats->addWidget(note(QString::fromLatin1(statNames[i])), i, 0);
    stats->addWidget(new StatBar(30 + 35 * i, 255, tint(allStatKinds[static_cast<std::size_t>(i)]), 6), i, 1);
  }
  auto* help = new GuideHelpButton(QStringLiteral("ivs-evs-natures"), nullptr,
                                   QStringLiteral("How natures shape stats"));
  column->addWidget(new CodexSection(QStringLiteral("Stats"), Palette::gold(), statsBody, help));
  column->addWidget(new CodexDivider);

  auto* card = new BronzeInspectorCard;
  auto* cardRow = new QHBoxLayout(card);
  cardRow->setContentsMargins(14, 14, 14, 14);
  cardRow->setSpacing(10);
  auto* well = new FieldWell(8);
  well->setFixedSize(160, 30);
  cardRow->addWidget(well);
  const auto add = [cardRow](ChromeButton* button, bool down, bool enabled) {
    button->setDown(down);
    button->setEnabled(enabled);
    cardRow->addWidget(button);
  };
  add(new ChromeButton(ChromeButtonStyle::bronze, QStringLiteral("Bronze")), false, true);
  add(new ChromeButton(ChromeButtonStyle::bronzeProminent, QStringLiteral("Prominent")), false, true);
  add(new ChromeButton(ChromeButtonStyle::bronzeProminent, QStringLiteral("Pressed")), true, true);
  add(new ChromeButton(ChromeButtonStyle::bronzeProminent, QStringLiteral("Disabled")), false, false);
  add(new ChromeButton(ChromeButtonStyle::primaryAction, QStringLiteral("Primary")), false, true);
  add(new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Ghost")), false, true);
  add(new ChromeButton(ChromeButtonStyle::ghostBronze, QStringLiteral("Disabled")), false, false);
  add(new ChromeButton(ChromeButtonStyle::bronzeIcon, "gearshape.fill"_sym), false, true);
  add(new ChromeButton(ChromeButtonStyle::squareIcon, "plus"_sym), false, true);
  cardRow->addStretch(1);
  column->addWidget(card);
  column->addStretch(1);
  return body;
}

QWidget* sheetScene()
{
  auto* sheet = new ModalSheet(nullptr);
  auto* column = new QVBoxLayout(sheet->frame());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ModalHeader(QStringLiteral("Move Dex"), QStringLiteral("Every move of the open game"),
                                    new GameEmblem(quarn::GameVariant::emerald, 36), [] {}));
  column->addWidget(sheetContent(), 1);
  return sheet;
}

QWidget* referenceScene()
{
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(28, 24, 28, 24);
  column->addWidget(new PaneTitleLabel(QStringLiteral("Mechanics guides"), QStringLiteral("12 articles")));
  auto* text =
      note(QStringLiteral("A reference sheet: the content at a fixed size on the sheet card, with the close "
                          "button 12 px from the top-right corner."));
  text->setWordWrap(true);
  column->addWidget(text);
  column->addStretch(1);
  return tolvReferenceSheet(nullptr, content, 920, 640, [] {});
}

OSTREL_SCREENSHOT("chrome-header", QSize(1440, 900), [] { return onBackdrop(nullptr, true); });
OSTREL_SCREENSHOT("chrome-types", QSize(1200, 820), typesScene);
OSTREL_SCREENSHOT("chrome-seals", QSize(720, 360), sealsScene);
OSTREL_SCREENSHOT("chrome-badges", QSize(1000, 520), badgesScene);
OSTREL_SCREENSHOT("chrome-sheet", QSize(1000, 640), sheetScene);
OSTREL_SCREENSHOT("chrome-reference-sheet", QSize(920, 640), referenceScene);

} // namespace
} // namespace ostrel::screenshots
