/*
 * Turns the detail of a walkthrough step into texts, symbols and a view made of cards. setDetail
 * drives it: it sets the glitch block and route line above the grid, then goes through the cards,
 * making one the first time a detail needs it and hiding it when a later detail does not. Cards
 * can be made in any order, so place sorts them into the grid by rank, with ranks_ mirroring the
 * grid's order. The reward and requirement cards reuse their rows in the same manner and take
 * their wording from the text functions.
 */
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/TolvMiniMap.h"
#include "OstrelTolv/Presentation/PlaceName.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Walkthrough/WalkStepDetailBlocks.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Progress/RequirementEvaluator.h"

namespace ostrel {

// Empty pieces, as from a doubled underscore, are left as they are but stay in the list, so the
// join keeps their spaces. The tail of a word is lowered too: "hidden_ITEM" becomes "Hidden Item".
QString WalkStepText::capitalisedWords(const std::string& kind)
{
  QStringList words =
      QString::fromStdString(kind).replace(QLatin1Char('_'), QLatin1Char(' ')).split(QLatin1Char(' '));
  for (QString& word : words)
    if (!word.isEmpty())
      word = word.left(1).toUpper() + word.mid(1).toLower();
  return words.join(QLatin1Char(' '));
}

// The meaning of paramInt depends on the kind: a badge number, an item id, a level or an amount of
// money. Some kinds ignore it, so their sentence is the same whatever it holds.
QString WalkStepText::requirementText(const quarn::Requirement& requirement, const ItemName& itemName)
{
  using enum quarn::RequirementKind;
  const QString n = QString::number(requirement.paramInt);
  // Without a lookup function the id itself is shown, so 17 reads "Item #17".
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
  case storyFlagUnset:
    return QStringLiteral("Story progress not yet reached");
  case nationalDex:
    return QStringLiteral("National Pokédex unlocked");
  case regionalDex:
    return QStringLiteral("Regional Pokédex caught: first ") + n;
  case safariArea: {
    // The area numbers of the game's Safari Zone layout.
    static const std::array<const char*, 12> areas = {"Plains",      "Meadow",    "Savannah", "Peak",
                                                      "Rocky Beach", "Wetland",   "Forest",   "Swamp",
                                                      "Marshland",   "Wasteland", "Mountain", "Desert"};
    // The range is checked before the cast, since a negative number would turn into a huge index.
    // 4 gives "Rocky Beach", while 12 is past the end and gives "area 12".
    const QString area = requirement.paramInt >= 0 && requirement.paramInt < 12
                             ? QString::fromUtf8(areas[static_cast<std::size_t>(requirement.paramInt)])
                             : QStringLiteral("area ") + n;
    return QStringLiteral("The Safari Zone's layout holds the ") + area;
  }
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
    // A kind without a sentence of its own is shown by its raw name, so a kind added to the enum
    // still gets some text.
    return capitalisedWords(std::string(quarn::rawValue(requirement.kind)));
  }
}

// The event kind has a glyph here although requirementText leaves it to its default. Kinds not
// listed get the plain circle.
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
  case storyFlagUnset:
  case event:
    return "flag"_sym;
  case nationalDex:
  case regionalDex:
    return "book"_sym;
  case safariArea:
    return "map"_sym;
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

// The first rule that fits wins, so a reward's own label hides its kind and ref. Without one, ref
// is read as the kind demands: an item id, a badge number or a TM number. Other kinds ignore ref
// and show their name in capitalised words.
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

// Looks at the kind alone, not at the reward's label, so a row can show the label and the kind
// side by side.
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

// Kinds are compared as exact lower-case strings; one that matches none gets the gift.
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

// Passing the box to the constructor installs the layout on it, so the box owns the layout and the
// caller just adds widgets.
QHBoxLayout* rowIn(QWidget* box, int spacing)
{
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// Ranks of the cards in their grid; the battles take the ranks below `whereRank`.
constexpr int whereRank = 100;
constexpr int itemsRank = 101;
constexpr int trainersRank = 102;
constexpr int rewardsRank = 103;
constexpr int requirementsRank = 104;
// A catch group takes this rank plus its bucket index, so this has to stay the highest of the
// constants; a rank added above it would collide with a group.
constexpr int catchRank = 105;

// The 30-point icon of a reward: the item's sprite, the species' sprite, or the kind's symbol on a faint
// gold disc.
class RewardIcon : public QWidget {
public:
  // Builds the three pages once; setReward then only switches between them, which lets a reused
  // row change from an item to a species without new widgets.
  RewardIcon()
  {
    setFixedSize(30, 30);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    item_ = new TolvItemSprite(0, 28, false, GameDataService::shared());
    species_ = new TolvSprite(std::nullopt, false, 30, Palette::bronze());
    auto* disc = new QWidget;
    auto* centre = new QVBoxLayout(disc);
    centre->setContentsMargins(0, 0, 0, 0);
    symbol_ = new SymbolView("gift.fill"_sym, 17, withOpacity(Palette::gold(), 0.85));
    centre->addWidget(symbol_, 0, Qt::AlignCenter);
    // Kept apart because paintEvent has to tell whether this page is the one on show.
    symbolPage_ = disc;
    for (QWidget* page : {static_cast<QWidget*>(item_), static_cast<QWidget*>(species_), disc})
      stack_->addWidget(page);
  }

  // Fills just the page the kind calls for and brings it to the front. The other pages keep their
  // former content, which stays out of sight. The object name follows the page, so it tells which
  // sort of picture is shown.
  void setReward(const quarn::WalkthroughReward& reward, quarn::GameVersion version)
  {
    if (reward.kind == "item") {
      // Item pictures are looked up for Generation III games only; other games show the bag placeholder.
      item_->setItem(reward.ref, quarn::generation(version) == 3);
      stack_->setCurrentWidget(item_);
      setObjectName(QStringLiteral("walkReward.item"));
    } else if (reward.kind == "species") {
      species_->setNationalDex(reward.ref);
      stack_->setCurrentWidget(species_);
      setObjectName(QStringLiteral("walkReward.species"));
    } else {
      // Reached by badges, TMs and unknown kinds alike; rewardSymbol picks the glyph or falls back
      // to the gift.
      symbol_->setSymbol(WalkStepText::rewardSymbol(reward.kind));
      stack_->setCurrentWidget(symbolPage_);
      setObjectName(QStringLiteral("walkReward.symbol"));
    }
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    // The disc belongs to the symbol page alone, as the sprites stand without a ground. It is
    // painted by the icon itself and so lies under the page, which is a child widget. The icon is
    // square, so the ellipse is a circle.
    if (stack_->currentWidget() != symbolPage_)
      return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Palette::gold(), 0.1));
    painter.drawEllipse(QRectF(rect()));
  }

private:
  QStackedLayout* stack_;
  TolvItemSprite* item_;
  TolvSprite* species_;
  SymbolView* symbol_;
  QWidget* symbolPage_;
};

} // namespace

// "Rewards": a row per reward with its symbol, label and kind.
class WalkStepDetailView::RewardsCard : public TolvCard {
public:
  RewardsCard() : TolvCard(QStringLiteral("Rewards"), nullptr)
  {
    layout_ = walkCardContent(this, 10);
    // The stretch stays the last entry of the layout and takes the spare height, which keeps the
    // rows together at the top when the grid makes the card taller than its content.
    layout_->addStretch(1);
    setObjectName(QStringLiteral("walkDetail.rewards"));
  }

  void setRewards(const std::vector<quarn::WalkthroughReward>& rewards,
                  const WalkStepText::ItemName& itemName, quarn::GameVersion version)
  {
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      const auto& reward = rewards[i];
      // The index grows by one at a time, so a single new row is enough to catch up. With three
      // rows and five rewards, rows 0 to 2 are reused and rows 3 and 4 are made.
      if (i == rows_.size()) {
        auto* line = new QWidget;
        QHBoxLayout* layout = rowIn(line, 10);
        Row made{line, new RewardIcon,
                 new WalkWrapLabel(tolv::font(14, QFont::Medium), Palette::bronzeText()),
                 new TagChip(WalkStepText::rewardKindLabel(reward.kind), Palette::bronze())};
        layout->addWidget(made.icon);
        layout->addWidget(made.label, 1);
        layout->addSpacing(6);
        layout->addWidget(made.kind);
        // Goes in before the trailing stretch, so count() - 1 is the place right after the last
        // row.
        layout_->insertWidget(layout_->count() - 1, line);
        rows_.push_back(made);
      }
      // A row made just now passes through here as well, so old and new rows are filled by the
      // same lines.
      const Row& line = rows_[i];
      line.icon->setReward(reward, version);
      line.label->setText(WalkStepText::rewardLabel(reward, itemName));
      line.kind->setText(WalkStepText::rewardKindLabel(reward.kind));
      WalkReuse::show(line.line, true, QString());
    }
    // Surplus rows are hidden, not deleted: after five rewards, a detail with two hides rows 2, 3
    // and 4, and they are there for the next longer list.
    for (std::size_t i = rewards.size(); i < rows_.size(); ++i)
      WalkReuse::show(rows_[i].line, false, QString());
    // Measured anew now (the rows' content column, then the card), not when the hidden rows' layout
    // requests arrive.
    layout_->parentWidget()->updateGeometry();
    updateGeometry();
  }

private:
  // Plain pointers to widgets that belong to their Qt parents; copying a Row copies no widget.
  struct Row {
    QWidget* line;
    RewardIcon* icon;
    QLabel* label;
    TagChip* kind;
  };
  QVBoxLayout* layout_;
  std::vector<Row> rows_;
};

// "Requirements": a row per requirement with its glyph, text and, where the save tells, its verdict.
class WalkStepDetailView::RequirementsCard : public TolvCard {
public:
  RequirementsCard() : TolvCard(QStringLiteral("Requirements"), nullptr)
  {
    layout_ = walkCardContent(this, 8);
    layout_->addStretch(1);
    setObjectName(QStringLiteral("walkDetail.requirements"));
  }

  // Fills the rows as the rewards card does, by index, and adds the verdicts. An empty saveState
  // means that no save is open, which is not the same as a save that cannot tell.
  void setRequirements(const std::vector<quarn::Requirement>& requirements,
                       const std::optional<quarn::SaveState>& saveState,
                       const WalkStepText::ItemName& itemName)
  {
    // Made once for the whole list and left empty without a save; the loop tests it to decide
    // whether a row has a verdict.
    const std::optional<quarn::RequirementEvaluator> evaluator =
        saveState ? std::optional<quarn::RequirementEvaluator>(*saveState) : std::nullopt;
    for (std::size_t i = 0; i < requirements.size(); ++i) {
      const auto& requirement = requirements[i];
      if (i == rows_.size()) {
        auto* line = new QWidget;
        QHBoxLayout* layout = rowIn(line, 10);
        Row made{
            line, layout,
            new SymbolView(WalkStepText::requirementGlyph(requirement.kind), 13, Palette::textSecondary()),
            new WalkWrapLabel(tolv::font(14, QFont::Normal), withOpacity(Palette::bronzeText(), 0.9)),
            nullptr};
        layout->addWidget(made.glyph, 0, Qt::AlignTop);
        layout->addWidget(made.text, 1);
        layout_->insertWidget(layout_->count() - 1, line);
        rows_.push_back(made);
      }
      // A reference that can be written through, because the chip may be added to a row long after
      // the row was made.
      Row& line = rows_[i];
      line.glyph->setSymbol(WalkStepText::requirementGlyph(requirement.kind));
      line.text->setText(WalkStepText::requirementText(requirement, itemName));
      // With a save every row has a verdict, "UNKNOWN" where the save does not tell; without one, none.
      if (evaluator) {
        const auto status = evaluator->status(requirement);
        if (!line.chip) {
          line.chip = new TolvStatusChip(status, true);
          line.layout->addWidget(line.chip, 0, Qt::AlignTop);
        } else {
          line.chip->setStatus(status, true);
        }
        line.chip->setObjectName(QStringLiteral("walkDetail.requirement.%1.status").arg(i));
      } else if (line.chip) {
        WalkReuse::show(line.chip, false, QString());
      }
      WalkReuse::show(line.line, true, QString());
    }
    for (std::size_t i = requirements.size(); i < rows_.size(); ++i)
      WalkReuse::show(rows_[i].line, false, QString());
    layout_->parentWidget()->updateGeometry();
    updateGeometry();
  }

private:
  struct Row {
    QWidget* line;
    QHBoxLayout* layout;
    SymbolView* glyph;
    QLabel* text;
    // Null until the row is first filled with a save at hand.
    TolvStatusChip* chip;
  };
  QVBoxLayout* layout_;
  std::vector<Row> rows_;
};

// Sets up the frame: outer_ stacks the blocks over the grid widget, and grid_ starts without
// cards. The first fill goes through setDetail like later ones, so there is no second path to keep
// in step.
WalkStepDetailView::WalkStepDetailView(const WalkthroughStepDetail& detail,
                                       const std::optional<quarn::SaveState>& saveState,
                                       quarn::GameVersion version, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions))
{
  setObjectName(QStringLiteral("walkDetail"));
  outer_ = new QVBoxLayout(this);
  outer_->setContentsMargins(0, 2, 0, 0);
  outer_->setSpacing(10);
  auto* cards = new QWidget;
  cards->setObjectName(QStringLiteral("walkDetail.cards"));
  outer_->addWidget(cards);
  grid_ = new AdaptiveGridLayout(264, 10, 10, cards);
  grid_->setUniformRowHeight(true);
  // Has to come last, since it inserts into outer_ and grid_ and hands out actions_.
  setDetail(detail, saveState, version);
}

// Keeps ranks_ sorted and equal in length to the grid, so that an index in one is the index in the
// other. This holds as long as cards enter the grid through here and are hidden, not taken out.
void WalkStepDetailView::place(QWidget* card, int rank)
{
  // With ranks 0, 100 and 103 in place, rank 1 finds index 1: the card goes in front of the where
  // card and ranks_ becomes 0, 1, 100, 103.
  const auto at = std::lower_bound(ranks_.begin(), ranks_.end(), rank);
  grid_->insertWidget(static_cast<int>(at - ranks_.begin()), card);
  // Must follow the grid insertion, because inserting into the vector invalidates the iterator the
  // index is worked out from.
  ranks_.insert(at, rank);
}

// Can be called any number of times. Each part below follows one pattern: make the card if it is
// needed and missing, fill it if it has content, then show or hide it. A hidden card keeps its old
// content until it is filled again.
void WalkStepDetailView::setDetail(const WalkthroughStepDetail& detail,
                                   const std::optional<quarn::SaveState>& saveState,
                                   quarn::GameVersion version)
{
  const quarn::WalkthroughStep& step = detail.step;
  // Glitch notes are rare: their block is made afresh.
  delete glitch_;
  // Cleared together with the delete, as the route line's position below depends on whether there
  // is a glitch block now.
  glitch_ = nullptr;
  if (step.glitchTier) {
    glitch_ = makeWalkGlitchBlock(step);
    // Index 0 puts it over a route line that is already there and moves that line down.
    outer_->insertWidget(0, glitch_);
  }
  if (!step.routeLine.empty() && !routeLine_) {
    routeLine_ = new WalkRouteLineBlock;
    outer_->insertWidget(glitch_ ? 1 : 0, routeLine_);
  }
  if (routeLine_) {
    // An empty line is not passed on; the block is merely hidden.
    if (!step.routeLine.empty())
      routeLine_->setRouteLine(QString::fromStdString(step.routeLine));
    WalkReuse::show(routeLine_, !step.routeLine.empty(), QStringLiteral("walkRouteLine"));
  }

  // The version is captured by value. As this lookup is set, the texts made for this view do not
  // come to their "Item #" fallback.
  const WalkStepText::ItemName itemName = [version](std::int64_t id) {
    return GameDataService::shared().itemName(id, version);
  };

  for (std::size_t i = 0; i < detail.battleTeams.size(); ++i) {
    if (i == battles_.size()) {
      battles_.push_back(new WalkBattleCard);
      // The battle's index is its rank, so a second battle made later still lands between the
      // first one and the where card. The order relies on the indices staying below whereRank.
      place(battles_.back(), static_cast<int>(i));
    }
    battles_[i]->setTeam(detail.battleTeams[i], version, detail.partyLevels);
    WalkReuse::show(battles_[i], true, QStringLiteral("walkDetail.battle"));
  }
  WalkReuse::hideFrom(battles_, detail.battleTeams.size());

  // Without a place there is no where, items, trainers or catch card.
  const bool located = step.locationID.has_value();
  // setWhere reads the location id without testing it, so it may be called only under this check.
  if (located)
    setWhere(detail, version);
  if (where_)
    WalkReuse::show(where_, located, QStringLiteral("walkDetail.where"));

  // Finds are ignored while the step has no place, even if the detail holds some.
  const bool hasItems = located && !detail.locatedItems.empty();
  if (hasItems && !items_) {
    items_ = new WalkItemsCard;
    place(items_, itemsRank);
  }
  if (items_) {
    if (hasItems)
      items_->setFinds(detail.locatedItems, version, actions_.openItem);
    WalkReuse::show(items_, hasItems, QStringLiteral("walkDetail.items"));
  }

  const bool hasTrainers = located && !detail.routeTrainers.empty();
  if (hasTrainers && !trainers_) {
    trainers_ = new WalkTrainersCard;
    place(trainers_, trainersRank);
  }
  if (trainers_) {
    // An empty optional and an empty set say different things: the first that defeated trainers
    // are not known, the second that the save knows them and there are none. So the set is passed
    // on only if the save supplies that fact.
    if (hasTrainers)
      trainers_->setTrainers(detail.routeTrainers,
                             saveState && saveState->supplies(quarn::SaveFact::defeatedTrainers)
                                 ? std::optional<std::set<std::int64_t>>(saveState->defeatedTrainers)
                                 : std::nullopt,
                             version, actions_.openTrainer);
    WalkReuse::show(trainers_, hasTrainers, QStringLiteral("walkDetail.trainers"));
  }

  // Rewards and requirements belong to the step itself and are shown with or without a place.
  if (!detail.rewards.empty() && !rewards_) {
    rewards_ = new RewardsCard;
    place(rewards_, rewardsRank);
  }
  if (rewards_) {
    if (!detail.rewards.empty())
      rewards_->setRewards(detail.rewards, itemName, version);
    WalkReuse::show(rewards_, !detail.rewards.empty(), QStringLiteral("walkDetail.rewards"));
  }

  if (!detail.requirements.empty() && !requirements_) {
    requirements_ = new RequirementsCard;
    place(requirements_, requirementsRank);
  }
  if (requirements_) {
    if (!detail.requirements.empty())
      requirements_->setRequirements(detail.requirements, saveState, itemName);
    WalkReuse::show(requirements_, !detail.requirements.empty(), QStringLiteral("walkDetail.requirements"));
  }

  // Sized from catches_, so both arrays follow the number of buckets, and the braces start it with
  // no bucket shown.
  std::array<bool, std::tuple_size_v<decltype(catches_)>> shown{};
  if (located)
    for (const auto& group : WalkStepRules::newSpeciesGroups(detail.encounters, saveState)) {
      // The bucket is at once the index into catches_ and the offset of the card's rank, so the
      // enum's order decides the order of the groups on screen.
      const auto bucket = static_cast<std::size_t>(group.bucket);
      if (!catches_[bucket]) {
        catches_[bucket] = new WalkCatchCard;
        place(catches_[bucket], catchRank + static_cast<int>(bucket));
      }
      catches_[bucket]->setGroup(group, saveState.has_value(), actions_.openInDozoduz);
      WalkReuse::show(catches_[bucket], true, QStringLiteral("walkDetail.catch.%1").arg(bucket));
      shown[bucket] = true;
    }
  // The loop above meets just the buckets that have a group now. Cards left from an earlier detail
  // are hidden here, including those of a step without a place.
  for (std::size_t bucket = 0; bucket < catches_.size(); ++bucket)
    if (catches_[bucket] && !shown[bucket])
      WalkReuse::show(catches_[bucket], false, QString());
}

// Needs a detail whose step has a location id. The card and its parts are made on the first call
// and refilled from then on.
void WalkStepDetailView::setWhere(const WalkthroughStepDetail& detail, quarn::GameVersion version)
{
  if (!where_) {
    where_ = new TolvCard(QStringLiteral("Where"), nullptr);
    QVBoxLayout* layout = walkCardContent(where_, 8);
    whereName_ = new QWidget;
    QHBoxLayout* row = rowIn(whereName_, 6);
    row->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, withOpacity(Palette::gold(), 0.85)));
    whereText_ = tolv::label(QString(), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
    row->addWidget(whereText_, 1);
    layout->addWidget(whereName_);
    map_ = new TolvMiniMap;
    map_->setFixedHeight(120);
    layout->addWidget(map_);
    layout->addStretch(1);
    place(where_, whereRank);
  }
  // A place without a known name loses the name row, while the map still pins it by its id.
  WalkReuse::show(whereName_, detail.locationName.has_value(), QString());
  if (detail.locationName) {
    whereText_->setText(prettifiedPlaceName(QString::fromStdString(*detail.locationName)));
    whereText_->setObjectName(QStringLiteral("walkDetail.where.name"));
  }
  map_->setObjectName(QStringLiteral("walkDetail.where.map"));
  map_->setVersion(version);
  map_->setPinnedLocationIDs({*detail.step.locationID});
}

// Works once a detail with a place has made the map. An id given earlier is not kept, so it has to
// be given again after that.
void WalkStepDetailView::setPlayerLocationID(std::optional<std::int64_t> locationID)
{
  if (map_)
    map_->setPlayerLocationID(locationID);
}

} // namespace ostrel
