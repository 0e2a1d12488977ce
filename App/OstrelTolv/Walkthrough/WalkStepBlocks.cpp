#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"

#include <set>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/TolvMiniMap.h"
#include "OstrelTolv/Reference/PlaceName.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Walkthrough/WalkStepDetailBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace ostrel {

QString WalkStepText::capitalisedWords(const std::string& kind)
{
  QStringList words =
      QString::fromStdString(kind).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
  for (QString& word : words)
    if (!word.isEmpty())
      word = word.left(1).toUpper() + word.mid(1).toLower();
  return words.join(QLatin1Char(' '));
}

QString WalkStepText::requirementText(const quarn::Requirement& requirement, const ItemName& itemName)
{
  using enum quarn::RequirementKind;
  const QString n = QString::number(requirement.paramInt);
  const auto nameOfItem = [&] {
    return itemName ? itemName(requirement.paramInt) : QStringLiteral("Item #") + n;
  };
  switch (requirement.kind) {
  case badge:
    return QStringLiteral("Badge ") + n + QStringLiteral(" earned");
  case hm:
    return QStringLiteral("HM0") + n + QStringLiteral(" obtained");
  case keyItem:
    return nameOfItem();
  case storyFlag:
    return QStringLiteral("Story progress reached");
  case nationalDex:
    return QStringLiteral("National Pokédex unlocked");
  case trade:
    return QStringLiteral("Trade required");
  case giveSpecies:
    return QStringLiteral("Own the required Pokémon");
  case postgame:
    return QStringLiteral("Hall of Fame entered");
  case starterChoice:
    return QStringLiteral("Chose the matching starter");
  case friendship:
    return QStringLiteral("High friendship");
  case level:
    return QStringLiteral("Reach level ") + n;
  case item:
    return QStringLiteral("Carry ") + nameOfItem();
  case money:
    return QStringLiteral("At least ₽") + n;
  default:
    return capitalisedWords(std::string(quarn::rawValue(requirement.kind)));
  }
}

SymbolName WalkStepText::requirementGlyph(quarn::RequirementKind kind)
{
  using enum quarn::RequirementKind;
  switch (kind) {
  case badge:
    return "rosette"_sym;
  case hm:
    return "book.closed"_sym;
  case keyItem:
  case item:
    return "bag"_sym;
  case storyFlag:
  case event:
    return "flag"_sym;
  case nationalDex:
    return "book"_sym;
  case trade:
    return "arrow.left.arrow.right"_sym;
  case giveSpecies:
    return "pawprint"_sym;
  case postgame:
    return "crown"_sym;
  case starterChoice:
    return "leaf"_sym;
  case friendship:
  case level:
    return "chart.line.uptrend.xyaxis"_sym;
  case money:
    return "dollarsign.circle"_sym;
  default:
    return "circle"_sym;
  }
}

QString WalkStepText::rewardLabel(const quarn::WalkthroughReward& reward, const ItemName& itemName)
{
  if (!reward.label.empty())
    return QString::fromStdString(reward.label);
  if (reward.kind == "item")
    return itemName ? itemName(reward.ref) : QStringLiteral("Item #") + QString::number(reward.ref);
  if (reward.kind == "badge")
    return QStringLiteral("Badge ") + QString::number(reward.ref);
  if (reward.kind == "tm")
    return QStringLiteral("TM") + QString::number(reward.ref);
  return capitalisedWords(reward.kind);
}

QString WalkStepText::rewardKindLabel(const std::string& kind)
{
  if (kind == "item")
    return QStringLiteral("Item");
  if (kind == "species")
    return QStringLiteral("Pokémon");
  if (kind == "badge")
    return QStringLiteral("Badge");
  if (kind == "tm")
    return QStringLiteral("TM");
  return capitalisedWords(kind);
}

SymbolName WalkStepText::rewardSymbol(const std::string& kind)
{
  if (kind == "badge")
    return "rosette"_sym;
  if (kind == "tm")
    return "opticaldisc.fill"_sym;
  if (kind == "item")
    return "bag.fill"_sym;
  if (kind == "species")
    return "pawprint.fill"_sym;
  return "gift.fill"_sym;
}

namespace {

QWidget* column(int spacing, QVBoxLayout** layout)
{
  auto* box = new QWidget;
  *layout = new QVBoxLayout(box);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(spacing);
  return box;
}

} // namespace

WalkStepDetailView::WalkStepDetailView(const WalkthroughStepDetail& detail,
                                       const std::optional<quarn::SaveState>& saveState,
                                       quarn::GameVersion version, Actions actions, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("walkDetail"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 2, 0, 0);
  outer->setSpacing(10);
  const quarn::WalkthroughStep& step = detail.step;
  if (step.glitchTier)
    outer->addWidget(makeWalkGlitchBlock(step));
  if (!step.routeLine.empty())
    outer->addWidget(makeWalkRouteLineBlock(QString::fromStdString(step.routeLine)));
  auto* cards = new QWidget;
  cards->setObjectName(QStringLiteral("walkDetail.cards"));
  outer->addWidget(cards);
  auto* grid = new AdaptiveGridLayout(264, 10, 10, cards);
  grid->setUniformRowHeight(true);
  const WalkStepText::ItemName itemName = [version](std::int64_t id) {
    return GameDataService::shared().itemName(id, version);
  };

  for (const auto& team : detail.battleTeams)
    grid->addWidget(makeWalkBattleCard(team, version, detail.partyLevels));

  if (detail.step.locationID) {
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(8, &layout);
    if (detail.locationName) {
      auto* row = new QHBoxLayout;
      row->setSpacing(6);
      row->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, withOpacity(Palette::gold(), 0.85)));
      auto* name = tolv::label(prettifiedPlaceName(QString::fromStdString(*detail.locationName)),
                               tolv::font(14, QFont::DemiBold), Palette::bronzeText());
      name->setObjectName(QStringLiteral("walkDetail.where.name"));
      row->addWidget(name, 1);
      layout->addLayout(row);
    }
    auto* map = new TolvMiniMap;
    map_ = map;
    map->setObjectName(QStringLiteral("walkDetail.where.map"));
    map->setVersion(version);
    map->setPinnedLocationIDs({*detail.step.locationID});
    map->setFixedHeight(120);
    layout->addWidget(map);
    layout->addStretch(1);
    auto* card = new TolvCard(QStringLiteral("Where"), content);
    card->setObjectName(QStringLiteral("walkDetail.where"));
    grid->addWidget(card);
  }

  if (!detail.locatedItems.empty())
    grid->addWidget(makeWalkItemsBlock(detail.locatedItems, version, actions.openItem));
  if (!detail.routeTrainers.empty())
    grid->addWidget(makeWalkTrainersBlock(detail.routeTrainers,
                                          saveState ? saveState->defeatedTrainers : std::set<std::int64_t>{},
                                          version, actions.openTrainer));

  if (!detail.rewards.empty()) {
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(10, &layout);
    for (const auto& reward : detail.rewards) {
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      row->addWidget(
          new SymbolView(WalkStepText::rewardSymbol(reward.kind), 17, withOpacity(Palette::gold(), 0.85)));
      auto* label = tolv::label(WalkStepText::rewardLabel(reward, itemName), tolv::font(14, QFont::Medium),
                                Palette::bronzeText());
      label->setWordWrap(true);
      row->addWidget(label, 1);
      row->addWidget(new TagChip(WalkStepText::rewardKindLabel(reward.kind), Palette::bronze()));
      layout->addLayout(row);
    }
    layout->addStretch(1);
    auto* card = new TolvCard(QStringLiteral("Rewards"), content);
    card->setObjectName(QStringLiteral("walkDetail.rewards"));
    grid->addWidget(card);
  }

  if (!detail.requirements.empty()) {
    QVBoxLayout* layout = nullptr;
    QWidget* content = column(8, &layout);
    const std::optional<quarn::RequirementEvaluator> evaluator =
        saveState ? std::optional<quarn::RequirementEvaluator>(*saveState) : std::nullopt;
    int index = 0;
    for (const auto& requirement : detail.requirements) {
      auto* row = new QHBoxLayout;
      row->setSpacing(10);
      row->addWidget(
          new SymbolView(WalkStepText::requirementGlyph(requirement.kind), 13, Palette::textSecondary()), 0,
          Qt::AlignTop);
      auto* text = tolv::label(WalkStepText::requirementText(requirement, itemName),
                               tolv::font(14, QFont::Normal), withOpacity(Palette::bronzeText(), 0.9));
      text->setWordWrap(true);
      row->addWidget(text, 1);
      // A fact the save does not supply gives no verdict at all.
      if (evaluator) {
        const auto status = evaluator->status(requirement);
        if (status != quarn::StepStatus::unknown) {
          auto* chip = new TolvStatusChip(status, true);
          chip->setObjectName(QStringLiteral("walkDetail.requirement.%1.status").arg(index));
          row->addWidget(chip, 0, Qt::AlignTop);
        }
      }
      layout->addLayout(row);
      ++index;
    }
    layout->addStretch(1);
    auto* card = new TolvCard(QStringLiteral("Requirements"), content);
    card->setObjectName(QStringLiteral("walkDetail.requirements"));
    grid->addWidget(card);
  }

  if (step.locationID)
    for (const auto& group : WalkStepRules::newSpeciesGroups(detail.encounters, saveState))
      grid->addWidget(makeWalkCatchCard(group, saveState.has_value(), actions.openInDozoduz));
}

void WalkStepDetailView::setPlayerLocationID(std::optional<std::int64_t> locationID)
{
  if (map_)
    map_->setPlayerLocationID(locationID);
}

} // namespace ostrel
