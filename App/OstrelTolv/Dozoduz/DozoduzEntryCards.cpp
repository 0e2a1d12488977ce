#include "OstrelTolv/Dozoduz/DozoduzEntryCards.h"

#include <map>
#include <set>

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Dozoduz/TolvChipFlow.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/MechanicsContext.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {

using dozoduz::kit::box;
using dozoduz::kit::text;

TolvTabButton::TolvTabButton(const QString& title, double fontSize, QWidget* parent)
    : QAbstractButton(parent), fontSize_(fontSize)
{
  setText(title);
  setAccessibleName(title);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TolvTabButton::setSelected(bool selected)
{
  selected_ = selected;
  update();
}

QSize TolvTabButton::sizeHint() const
{
  const QFontMetrics metrics(tolv::font(fontSize_, QFont::DemiBold));
  return {metrics.horizontalAdvance(text()) + 16, metrics.height() + (fontSize_ > 12.5 ? 12 : 10)};
}

void TolvTabButton::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath shape;
  shape.addRoundedRect(r, 8, 8);
  if (selected_) {
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    p.fillPath(shape, fill);
    p.setPen(QPen(withOpacity(Palette::gold(), 0.6), 1));
  } else {
    p.fillPath(shape, QColor(0, 0, 0, 46));
    p.setPen(QPen(Palette::hairline(), 1));
  }
  p.drawPath(shape);
  QColor colour =
      selected_ ? Palette::onGold() : withOpacity(Palette::bronzeText(), isEnabled() ? 0.8 : 0.35);
  p.setPen(colour);
  p.setFont(tolv::font(fontSize_, QFont::DemiBold));
  LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
}

TolvShinyToggle::TolvShinyToggle(bool on, QWidget* parent) : QAbstractButton(parent)
{
  setCheckable(true);
  setChecked(on);
  setText(QStringLiteral("Shiny"));
  setAccessibleName(QStringLiteral("Shiny"));
  setCursor(Qt::PointingHandCursor);
}

QSize TolvShinyToggle::sizeHint() const
{
  return {QFontMetrics(tolv::font(12, QFont::DemiBold)).horizontalAdvance(text()) + 34, 24};
}

void TolvShinyToggle::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(withOpacity(Palette::gold(), isChecked() ? 0.8 : 0.35), 1));
  p.setBrush(isChecked() ? withOpacity(Palette::gold(), 0.85) : withOpacity(Palette::gold(), 0.12));
  p.drawRoundedRect(r, 6, 6);
  const QColor ink = isChecked() ? Palette::onGold() : Palette::gold();
  SymbolIcon::paint(p, QRectF(8, (height() - 13) / 2.0, 13, 13), "sparkles"_sym, ink);
  p.setPen(ink);
  p.setFont(tolv::font(12, QFont::DemiBold));
  LaidOutText::draw(p, QRectF(25, 0, width() - 29, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace entrycards {

namespace {

std::optional<quarn::MechanicsProfile> profile(quarn::GameVersion version)
{
  const auto& store = GameDataService::shared().store();
  if (!store)
    return std::nullopt;
  return store->mechanicsProfile(static_cast<std::int64_t>(quarn::generation(version)));
}

QWidget* divider(double opacity)
{
  auto* line = new QFrame;
  line->setFixedHeight(1);
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, withOpacity(Palette::hairline(), opacity));
  line->setPalette(palette);
  return line;
}

QWidget* heading(const QString& title)
{
  return text(title, 13, QFont::Medium, Palette::textSecondary());
}

QWidget* chipFlow(const std::vector<QWidget*>& chips)
{
  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  auto* flow = new TolvChipFlow(6, 6, holder);
  for (QWidget* chip : chips)
    flow->addWidget(chip);
  holder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return holder;
}

QWidget* typeChip(quarn::MoveType type)
{
  return new TagChip(tolv::typeName(type), tint(type), glyph(type));
}

QString fromStd(const std::string& s)
{
  return QString::fromStdString(s);
}

} // namespace

bool versionHasGenders(quarn::GameVersion version)
{
  const auto p = profile(version);
  return !p || p->hasGenders;
}

bool versionHasBreeding(quarn::GameVersion version)
{
  const auto p = profile(version);
  return !p || p->hasBreeding;
}

bool versionHasFriendship(quarn::GameVersion version)
{
  const auto p = profile(version);
  return !p || p->hasFriendship;
}

QWidget* matchupCard(const std::vector<quarn::MoveType>& types, quarn::GameVersion version)
{
  const auto chart = GameDataService::shared().typeChart(version);
  const auto buckets = dozoduz::matchupBuckets(chart.defensiveProfile(types));
  QBoxLayout* rows = nullptr;
  QWidget* content = box(QBoxLayout::TopToBottom, 10, &rows);
  if (buckets.empty())
    rows->addWidget(text(QStringLiteral("No notable weaknesses, resistances or immunities."), 14,
                         QFont::Normal, Palette::textSecondary(), true));
  for (const auto& bucket : buckets) {
    QBoxLayout* row = nullptr;
    QWidget* line = box(QBoxLayout::LeftToRight, 8, &row);
    auto* pill = new dozoduz::kit::PillLabel(bucket.label, tolv::font(13, QFont::Black), Palette::onGold(),
                                             bucket.tint, 8, QMargins(0, 3, 0, 3));
    pill->setObjectName(QStringLiteral("dozoduz.matchup.") + bucket.label);
    pill->setAlignment(Qt::AlignCenter);
    pill->setFixedWidth(46);
    row->addWidget(pill, 0, Qt::AlignTop);
    std::vector<QWidget*> chips;
    for (const auto type : bucket.types)
      chips.push_back(typeChip(type));
    row->addWidget(chipFlow(chips), 1);
    rows->addWidget(line);
  }
  return new TolvCard(QStringLiteral("Type Matchups"), content);
}

namespace {

QWidget* abilityRow(std::int64_t id, bool hidden)
{
  const auto& store = GameDataService::shared().store();
  std::optional<std::string> name = store ? store->abilityName(id) : std::nullopt;
  std::optional<std::string> description = store ? store->abilityDescription(id) : std::nullopt;
  const QString nameText = name ? fromStd(*name) : QStringLiteral("Ability #") + QString::number(id);
  QString descriptionText = description ? fromStd(*description) : QString();
  if (descriptionText == QStringLiteral("No description available."))
    descriptionText.clear();
  QBoxLayout* stack = nullptr;
  QWidget* row = box(QBoxLayout::TopToBottom, 2, &stack);
  QBoxLayout* top = nullptr;
  QWidget* head = box(QBoxLayout::LeftToRight, 6, &top);
  top->addWidget(text(nameText, 14, QFont::DemiBold, Palette::gold()));
  if (hidden) {
    auto* tag = new dozoduz::kit::PillLabel(
        QStringLiteral("Hidden"), tolv::font(11, QFont::DemiBold), Palette::textSecondary(),
        withOpacity(Palette::textSecondary(), 0.12), -1, QMargins(5, 1, 5, 1));
    tag->setToolTip(QStringLiteral("Hidden Ability \u2014 obtained via Dream World / Hidden Grotto routes in "
                                   "Generation V, not the normal ability slot."));
    top->addWidget(tag);
  }
  top->addStretch();
  stack->addWidget(head);
  if (!descriptionText.isEmpty())
    stack->addWidget(text(descriptionText, 13, QFont::Normal, Palette::textSecondary(), true));
  row->setToolTip(descriptionText.isEmpty() ? nameText : descriptionText);
  return row;
}

} // namespace

QWidget* biologyCard(const quarn::DozoduzEntry& entry)
{
  QBoxLayout* column = nullptr;
  QWidget* content = box(QBoxLayout::TopToBottom, 10, &column);
  const auto abilities = dozoduz::abilityList(entry);
  if (!abilities.empty() || entry.hiddenAbilityID) {
    const std::size_t count = abilities.size() + (entry.hiddenAbilityID ? 1 : 0);
    QBoxLayout* block = nullptr;
    QWidget* blockWidget = box(QBoxLayout::TopToBottom, 8, &block);
    block->addWidget(heading(count < 2 ? QStringLiteral("Ability") : QStringLiteral("Abilities")));
    for (const auto id : abilities)
      block->addWidget(abilityRow(id, false));
    if (entry.hiddenAbilityID)
      block->addWidget(abilityRow(*entry.hiddenAbilityID, true));
    column->addWidget(blockWidget);
    column->addWidget(divider(0.5));
  }
  if (const auto height = dozoduz::heightText(entry))
    column->addWidget(new TolvDetailRow(QStringLiteral("Height"), new TolvValueText(*height)));
  if (const auto weight = dozoduz::weightText(entry))
    column->addWidget(new TolvDetailRow(QStringLiteral("Weight"), new TolvValueText(*weight)));
  if (versionHasGenders(entry.version)) {
    QBoxLayout* gender = nullptr;
    QWidget* genderWidget = box(QBoxLayout::TopToBottom, 5, &gender);
    gender->addWidget(heading(QStringLiteral("Gender Ratio")));
    gender->addWidget(new TolvGenderBar(static_cast<int>(entry.genderRatio)));
    column->addWidget(genderWidget);
  }
  return new TolvCard(QStringLiteral("Biology"), content);
}

QWidget* trainingCard(const quarn::DozoduzEntry& entry)
{
  QBoxLayout* column = nullptr;
  QWidget* content = box(QBoxLayout::TopToBottom, 10, &column);
  QBoxLayout* catchBlock = nullptr;
  QWidget* catchWidget = box(QBoxLayout::TopToBottom, 3, &catchBlock);
  QBoxLayout* rateRow = nullptr;
  QWidget* rateWidget = box(QBoxLayout::LeftToRight, 6, &rateRow);
  rateRow->addWidget(new TolvValueText(QString::number(entry.catchRate)));
  rateRow->addWidget(
      new TagChip(dozoduz::difficultyLabel(entry.catchRate), dozoduz::difficultyColor(entry.catchRate)));
  catchBlock->addWidget(new TolvDetailRow(QStringLiteral("Catch Rate"), rateWidget));
  auto* chance = text(dozoduz::catchChanceText(entry.catchRate, entry.version) +
                          QStringLiteral(" with a Pok\u00E9 Ball at full HP"),
                      12, QFont::Normal, Palette::textSecondary(), true);
  chance->setObjectName(QStringLiteral("dozoduz.training.catchChance"));
  catchBlock->addWidget(chance);
  column->addWidget(catchWidget);
  column->addWidget(
      new TolvDetailRow(QStringLiteral("Base EXP"), new TolvValueText(QString::number(entry.baseExp))));
  const auto growth = entry.growthRateName();
  column->addWidget(new TolvDetailRow(QStringLiteral("Growth Rate"),
                                      new TolvValueText(QString::fromUtf8(growth.data(), growth.size()))));
  if (versionHasFriendship(entry.version))
    column->addWidget(new TolvDetailRow(QStringLiteral("Base Friendship"),
                                        new TolvValueText(QString::number(entry.baseFriendship))));
  const std::array<std::tuple<std::optional<std::int64_t>, const char*, int>, 4> held = {{
      {entry.heldGuaranteedItem, "Guaranteed", 100},
      {entry.heldCommonItem, "Common", 50},
      {entry.heldRareItem, "Rare", 5},
      {entry.heldVeryRareItem, "Very Rare", 1},
  }};
  bool any = false;
  for (const auto& [item, rarity, percent] : held) {
    if (!item)
      continue;
    if (!any) {
      column->addWidget(divider(0.5));
      column->addWidget(heading(QStringLiteral("Wild Held Items")));
      any = true;
    }
    column->addWidget(new TolvHeldItemRow(*item, percent, QString::fromUtf8(rarity), entry.version,
                                          GameDataService::shared()));
  }
  return new TolvCard(QStringLiteral("Training"), content);
}

QWidget* breedingCard(const quarn::DozoduzEntry& entry)
{
  QBoxLayout* column = nullptr;
  QWidget* content = nullptr;
  if (entry.isBreedable()) {
    content = box(QBoxLayout::TopToBottom, 10, &column);
    std::vector<QWidget*> chips;
    for (const auto group : entry.eggGroups) {
      if (const auto name = dozoduz::eggGroupName(group))
        chips.push_back(new TagChip(*name, Palette::bronze(), "heart.fill"_sym));
    }
    QBoxLayout* groups = nullptr;
    QWidget* groupWidget = box(QBoxLayout::TopToBottom, 6, &groups);
    groups->addWidget(heading(chips.size() < 2 ? QStringLiteral("Egg Group") : QStringLiteral("Egg Groups")));
    groups->addWidget(chipFlow(chips));
    column->addWidget(groupWidget);
    auto* cycles = new TolvValueText(dozoduz::eggCyclesText(entry.eggCycles));
    cycles->setObjectName(QStringLiteral("dozoduz.breeding.eggCycles"));
    column->addWidget(new TolvDetailRow(QStringLiteral("Egg Cycles"), cycles));
    column->addWidget(
        text(QStringLiteral("Breeds at the Day Care with a Pok\u00E9mon that shares an egg group (or "
                            "Ditto)."),
             12, QFont::Normal, Palette::textSecondary(), true));
  } else {
    content = box(QBoxLayout::TopToBottom, 8, &column);
    auto* chip = new TagChip(QStringLiteral("Undiscovered"), Palette::bronzeMuted(), "nosign"_sym);
    chip->setObjectName(QStringLiteral("dozoduz.breeding.undiscovered"));
    column->addWidget(chip, 0, Qt::AlignLeft);
    column->addWidget(text(QStringLiteral("Cannot breed (Undiscovered egg group)."), 14, QFont::Normal,
                           Palette::textSecondary(), true));
  }
  return new TolvCard(QStringLiteral("Breeding"), content);
}

namespace {

// A chip that is a button: the tag chip's look, the guide's summary as tooltip.
class GuideChipButton : public QAbstractButton {
public:
  GuideChipButton(const QString& title, const QString& summary, QWidget* parent = nullptr)
      : QAbstractButton(parent),
        chip_(new TagChip(title, Palette::gold(), "book.closed.fill"_sym, std::nullopt, this))
  {
    setText(title);
    setToolTip(summary);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    chip_->setAttribute(Qt::WA_TransparentForMouseEvents);
    chip_->move(0, 0);
    chip_->resize(chip_->sizeHint());
  }
  QSize sizeHint() const override { return chip_->sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override {}

private:
  TagChip* chip_;
};

} // namespace

QWidget* relatedMechanicsCard(const TolvDetail& detail, GuideAction onOpenGuide)
{
  const auto& entry = detail.entry;
  bool isEvent = false;
  for (const auto& path : detail.plan.paths)
    isEvent = isEvent || path.method == quarn::AcquisitionMethod::event;
  const std::set<std::int64_t> groups(entry.eggGroups.begin(), entry.eggGroups.end());
  const quarn::MechanicsContext context(entry, detail.evolutionLine, quarn::generation(entry.version), groups,
                                        entry.isBreedable(), isEvent, {});
  const auto guides = DozoduzService::shared().mechanics().guides(context);
  QWidget* content = nullptr;
  if (guides.empty()) {
    content = text(QStringLiteral("No related guides for this species."), 14, QFont::Normal,
                   Palette::textSecondary(), true);
  } else {
    std::vector<QWidget*> chips;
    for (const auto& guide : guides) {
      auto* button = new GuideChipButton(fromStd(guide.title), fromStd(guide.summary));
      const QString id = fromStd(guide.id);
      QObject::connect(button, &QAbstractButton::clicked, button, [onOpenGuide, id] {
        if (onOpenGuide)
          onOpenGuide(id);
      });
      chips.push_back(button);
    }
    content = chipFlow(chips);
  }
  return new TolvCard(QStringLiteral("Related Mechanics"), content);
}

namespace {

struct EvolutionContext {
  std::map<std::int64_t, quarn::EvolutionNode> nodeByKey;
  std::map<std::int64_t, std::vector<quarn::EvolutionEdge>> childrenOf;
  bool shiny = false;
  int spriteSize = 52;
  std::optional<std::int64_t> currentKey;
  std::function<void(std::int64_t)> onSelect;
};

// One species of the tree: the sprite on its disc (gold when current) and the name under it.
class EvolutionNodeButton : public QAbstractButton {
public:
  EvolutionNodeButton(const quarn::EvolutionNode& node, const EvolutionContext& context,
                      QWidget* parent = nullptr)
      : QAbstractButton(parent), current_(context.currentKey == node.speciesKey),
        spriteSize_(context.spriteSize)
  {
    const QString name = fromStd(node.name);
    setObjectName(QStringLiteral("dozoduz.evolution.") + QString::number(node.speciesKey));
    setText(name);
    setAccessibleName(name);
    setToolTip(current_ ? name : QStringLiteral("View ") + name);
    setCursor(Qt::PointingHandCursor);
    setFixedWidth(spriteSize_ + 14);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(3);
    sprite_ = new TolvSprite(node.speciesKey, context.shiny, spriteSize_, Palette::bronze());
    sprite_->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(sprite_, 0, Qt::AlignHCenter);
    auto* label =
        dozoduz::kit::text(name, 11, QFont::DemiBold, current_ ? Palette::gold() : Palette::bronzeText());
    label->setAlignment(Qt::AlignHCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(label);
  }
  bool isCurrent() const { return current_; }
  int spriteSize() const { return spriteSize_; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    if (!current_)
      return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc = QRectF(sprite_->geometry()).adjusted(0.75, 0.75, -0.75, -0.75);
    p.setBrush(withOpacity(Palette::gold(), 0.16));
    p.setPen(QPen(withOpacity(Palette::gold(), 0.7), 1.5));
    p.drawEllipse(disc);
  }

private:
  bool current_;
  int spriteSize_;
  TolvSprite* sprite_ = nullptr;
};

QWidget* edgeView(const QString& label)
{
  QBoxLayout* column = nullptr;
  QWidget* edge = box(QBoxLayout::TopToBottom, 2, &column);
  column->addWidget(new SymbolView("arrow.right"_sym, 14, Palette::gold()), 0, Qt::AlignHCenter);
  auto* caption = text(label, 11, QFont::Medium, Palette::textSecondary(), true);
  caption->setAlignment(Qt::AlignHCenter);
  column->addWidget(caption);
  edge->setFixedWidth(56);
  return edge;
}

QWidget* subtree(std::int64_t speciesKey, const EvolutionContext& context, std::vector<std::int64_t>& path)
{
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 6, &row);
  if (const auto node = context.nodeByKey.find(speciesKey); node != context.nodeByKey.end()) {
    auto* button = new EvolutionNodeButton(node->second, context);
    const auto onSelect = context.onSelect;
    QObject::connect(button, &QAbstractButton::clicked, button, [onSelect, speciesKey] {
      if (onSelect)
        onSelect(speciesKey);
    });
    row->addWidget(button, 0, Qt::AlignVCenter);
  }
  const auto children = context.childrenOf.find(speciesKey);
  // A species already on the path (a cycle) or a path deeper than any real family ends the branch.
  if (children != context.childrenOf.end() && static_cast<int>(path.size()) < dozoduz::evolutionMaxDepth) {
    QBoxLayout* branches = nullptr;
    QWidget* branchWidget = box(QBoxLayout::TopToBottom, 10, &branches);
    path.push_back(speciesKey);
    for (const auto& edge : children->second) {
      QBoxLayout* edgeRow = nullptr;
      QWidget* edgeWidget = box(QBoxLayout::LeftToRight, 6, &edgeRow);
      edgeRow->addWidget(edgeView(fromStd(edge.label)), 0, Qt::AlignVCenter);
      if (std::find(path.begin(), path.end(), edge.toSpeciesKey) == path.end())
        edgeRow->addWidget(subtree(edge.toSpeciesKey, context, path), 0, Qt::AlignVCenter);
      edgeRow->addStretch();
      branches->addWidget(edgeWidget);
    }
    path.pop_back();
    row->addWidget(branchWidget, 0, Qt::AlignVCenter);
  }
  row->addStretch();
  return widget;
}

} // namespace

QWidget* evolutionChain(const quarn::EvolutionLine& line, bool shiny, std::optional<std::int64_t> currentKey,
                        std::function<void(std::int64_t)> onSelect)
{
  if (line.nodes.size() <= 1)
    return text(QStringLiteral("Does not evolve."), 14, QFont::Normal, Palette::textSecondary());
  EvolutionContext context;
  for (const auto& edge : line.edges)
    context.childrenOf[edge.fromSpeciesKey].push_back(edge);
  for (const auto& node : line.nodes)
    context.nodeByKey.emplace(node.speciesKey, node);
  context.spriteSize = dozoduz::evolutionSpriteSize(line);
  context.shiny = shiny;
  context.currentKey = currentKey;
  context.onSelect = std::move(onSelect);

  QBoxLayout* column = nullptr;
  QWidget* chain = box(QBoxLayout::TopToBottom, 8, &column);
  QBoxLayout* trees = nullptr;
  QWidget* treeWidget = box(QBoxLayout::TopToBottom, 12, &trees);
  trees->setContentsMargins(0, 2, 4, 2);
  for (const auto root : dozoduz::evolutionRootKeys(line)) {
    std::vector<std::int64_t> path;
    trees->addWidget(subtree(root, context, path));
  }
  auto* scroll = new QScrollArea;
  scroll->setObjectName(QStringLiteral("dozoduz.evolution"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(treeWidget);
  scroll->setWidgetResizable(true);
  dozoduz::kit::clearScrollGround(scroll);
  scroll->setMinimumHeight(treeWidget->sizeHint().height());
  column->addWidget(scroll);
  if (const auto caption = dozoduz::evolutionMethodCaption(line); caption && !caption->isEmpty()) {
    auto* label =
        text(QStringLiteral("Method: ") + *caption, 13, QFont::Normal, Palette::textSecondary(), true);
    label->setObjectName(QStringLiteral("dozoduz.evolution.caption"));
    column->addWidget(label);
  }
  return chain;
}

} // namespace entrycards

// --- Learnset ---------------------------------------------------------------------------------------------

namespace {

using dozoduz::LearnTab;

std::optional<std::pair<QString, QString>> tabGuide(LearnTab tab)
{
  switch (tab) {
  case LearnTab::levelUp:
    return std::nullopt;
  case LearnTab::machine:
    return std::pair{QStringLiteral("tm-locations"), QStringLiteral("Where to find each TM & HM")};
  case LearnTab::tutor:
    return std::pair{QStringLiteral("move-tutors"), QStringLiteral("How move tutors work")};
  case LearnTab::egg:
    break;
  }
  return std::pair{QStringLiteral("breeding-basics"), QStringLiteral("Breeding & egg moves")};
}

QColor categoryColour(quarn::DamageClass damageClass)
{
  switch (damageClass) {
  case quarn::DamageClass::physical:
    return QColor::fromRgbF(0.78f, 0.36f, 0.30f);
  case quarn::DamageClass::special:
    return QColor::fromRgbF(0.30f, 0.50f, 0.78f);
  default:
    return QColor::fromRgbF(0.55f, 0.55f, 0.58f);
  }
}

SymbolName categorySymbol(quarn::DamageClass damageClass)
{
  switch (damageClass) {
  case quarn::DamageClass::physical:
    return "burst.fill"_sym;
  case quarn::DamageClass::special:
    return "sparkles"_sym;
  default:
    return "gearshape.fill"_sym;
  }
}

QLabel* mechBadge(const QString& label, const QColor& tint)
{
  auto* badge = new dozoduz::kit::PillLabel(label, tolv::font(10, QFont::Bold), tint, withOpacity(tint, 0.16),
                                            -1, QMargins(4, 1, 4, 1));
  return badge;
}

QWidget* moveStatsLine(const quarn::MoveInfo& move)
{
  QBoxLayout* column = nullptr;
  QWidget* widget = box(QBoxLayout::TopToBottom, 2, &column);
  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 5, &row);
  const auto damageClass = move.damageClass();
  row->addWidget(new SymbolView(categorySymbol(damageClass), 10, categoryColour(damageClass)));
  row->addWidget(text(dozoduz::figuresText(move), 11, QFont::Medium, Palette::textSecondary()));
  if (const auto priority = dozoduz::priorityText(move.priority))
    row->addWidget(mechBadge(*priority, move.priority > 0 ? QColor::fromRgbF(0.66f, 0.48f, 0.85f)
                                                          : QColor::fromRgbF(0.75f, 0.27f, 0.22f)));
  if (move.secondaryChance >= 1)
    row->addWidget(mechBadge(QString::number(move.secondaryChance) + QStringLiteral("%"), Palette::gold()));
  row->addStretch();
  column->addWidget(rowWidget);
  if (move.power < 1 && !move.effect.empty()) {
    auto* effect =
        text(QString::fromStdString(move.effect), 11, QFont::Normal, Palette::textTertiary(), true);
    effect->setMaximumHeight(QFontMetrics(effect->font()).lineSpacing() * 2 + 2);
    column->addWidget(effect);
  }
  widget->setToolTip(editorHelpText(move));
  return widget;
}

QWidget* nameLine(std::int64_t moveID, const std::optional<quarn::MoveInfo>& info, quarn::GameVersion version)
{
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 8, &row);
  row->addWidget(
      text(GameDataService::shared().moveName(moveID, version), 14, QFont::Medium, Palette::bronzeText()));
  row->addStretch();
  if (info)
    row->addWidget(new TagChip(tolv::typeName(info->type), tint(info->type), glyph(info->type)));
  return widget;
}

QWidget* moveRow(std::int64_t moveID, const std::optional<QString>& leading, quarn::GameVersion version)
{
  const auto info = GameDataService::shared().move(moveID, version);
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 8, &row);
  if (leading) {
    auto* label = text(*leading, 12, QFont::Bold, Palette::bronzeText());
    label->setFont(tolv::font(12, QFont::Bold, true));
    label->setFixedWidth(40);
    label->setContentsMargins(0, 1, 0, 0);
    row->addWidget(label, 0, Qt::AlignTop);
  }
  QBoxLayout* column = nullptr;
  QWidget* stack = box(QBoxLayout::TopToBottom, 3, &column);
  column->addWidget(nameLine(moveID, info, version));
  if (info)
    column->addWidget(moveStatsLine(*info));
  row->addWidget(stack, 1);
  return widget;
}

QWidget* moveGrid(const std::vector<QWidget*>& cells)
{
  auto* grid = new QWidget;
  grid->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QGridLayout(grid);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(14);
  layout->setVerticalSpacing(5);
  layout->setColumnStretch(0, 1);
  layout->setColumnStretch(1, 1);
  for (std::size_t i = 0; i < cells.size(); ++i)
    layout->addWidget(cells[i], static_cast<int>(i / 2), static_cast<int>(i % 2), Qt::AlignTop);
  return grid;
}

QWidget* emptyLine(const QString& message)
{
  return text(message, 14, QFont::Normal, Palette::textSecondary(), true);
}

} // namespace

TolvLearnsetCard::TolvLearnsetCard(const TolvDetail& detail, entrycards::GuideAction onOpenGuide,
                                   QWidget* parent)
    : QWidget(parent), detail_(detail), onOpenGuide_(std::move(onOpenGuide))
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* host = new QWidget;
  host->setAttribute(Qt::WA_TranslucentBackground);
  body_ = new QVBoxLayout(host);
  body_->setContentsMargins(0, 0, 0, 0);
  body_->setSpacing(10);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* card = new TolvCard(QStringLiteral("Learnset"), host);
  card->setObjectName(QStringLiteral("dozoduz.learnset"));
  outer->addWidget(card);
  rebuild();
}

dozoduz::LearnsetCounts TolvLearnsetCard::counts() const
{
  return {detail_.levelUpMoves.size(), detail_.machineMoves.size(), detail_.tutorMoves.size(),
          detail_.eggMoves.size(), detail_.moveReminder.has_value()};
}

void TolvLearnsetCard::setDetail(const TolvDetail& detail)
{
  const bool newSpecies = detail.entry.id() != detail_.entry.id();
  detail_ = detail;
  if (newSpecies)
    tab_ = dozoduz::fallbackTab(tab_, counts());
  rebuild();
}

void TolvLearnsetCard::selectTab(LearnTab tab)
{
  if (!dozoduz::tabEnabled(tab, counts()) || tab == tab_)
    return;
  tab_ = tab;
  rebuild();
}

QAbstractButton* TolvLearnsetCard::tabButton(LearnTab tab) const
{
  const auto index = static_cast<std::size_t>(tab);
  return index < buttons_.size() ? buttons_[index] : nullptr;
}

void TolvLearnsetCard::rebuild()
{
  clearLayoutLater(body_);
  buttons_.clear();
  const auto c = counts();
  const auto version = detail_.entry.version;

  QBoxLayout* header = nullptr;
  QWidget* headerWidget = box(QBoxLayout::LeftToRight, 8, &header);
  QBoxLayout* bar = nullptr;
  QWidget* barWidget = box(QBoxLayout::LeftToRight, 5, &bar);
  for (const LearnTab tab : dozoduz::allLearnTabs) {
    auto* button = new TolvTabButton(dozoduz::rawValue(tab), 12);
    button->setObjectName(QStringLiteral("dozoduz.learnset.tab.") + dozoduz::rawValue(tab));
    button->setSelected(tab == tab_);
    button->setEnabled(dozoduz::tabEnabled(tab, c));
    button->setToolTip(dozoduz::tabHelp(tab, c));
    connect(button, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
    bar->addWidget(button, 1);
    buttons_.push_back(button);
  }
  header->addWidget(barWidget, 1);
  if (const auto guide = tabGuide(tab_)) {
    const auto action = onOpenGuide_;
    header->addWidget(new GuideHelpButton(
        guide->first,
        [action](const QString& id) {
          if (action)
            action(id);
        },
        guide->second));
  }
  body_->addWidget(headerWidget);
  body_->addWidget(entrycards::divider(0.4));

  std::vector<QWidget*> cells;
  switch (tab_) {
  case LearnTab::levelUp:
    if (detail_.levelUpMoves.empty()) {
      body_->addWidget(emptyLine(QStringLiteral("No level-up moves.")));
      return;
    }
    for (const auto& move : detail_.levelUpMoves)
      cells.push_back(moveRow(move.moveID, dozoduz::levelLabel(move.level), version));
    break;
  case LearnTab::machine:
    if (detail_.machineMoves.empty()) {
      body_->addWidget(emptyLine(QStringLiteral("Learns no TMs or HMs.")));
      return;
    }
    for (const auto& move : detail_.machineMoves)
      cells.push_back(moveRow(move.moveID, dozoduz::machineLabel(move), version));
    break;
  case LearnTab::egg:
    if (detail_.eggMoves.empty()) {
      body_->addWidget(emptyLine(QStringLiteral("No egg moves.")));
      return;
    }
    for (const auto id : detail_.eggMoves)
      cells.push_back(moveRow(id, std::nullopt, version));
    break;
  case LearnTab::tutor: {
    if (detail_.tutorMoves.empty()) {
      body_->addWidget(emptyLine(detail_.tutorInfo.empty()
                                     ? QStringLiteral("No move tutors in this game.")
                                     : QStringLiteral("No tutor moves for this Pok\u00E9mon.")));
    }
    for (const auto id : detail_.tutorMoves) {
      const auto info = GameDataService::shared().move(id, version);
      QBoxLayout* column = nullptr;
      QWidget* row = box(QBoxLayout::TopToBottom, 3, &column);
      column->addWidget(nameLine(id, info, version));
      if (info)
        column->addWidget(moveStatsLine(*info));
      if (const auto tutor = detail_.tutorInfo.find(id); tutor != detail_.tutorInfo.end()) {
        QBoxLayout* line = nullptr;
        QWidget* lineWidget = box(QBoxLayout::LeftToRight, 4, &line);
        line->addWidget(new SymbolView("mappin.and.ellipse"_sym, 10, withOpacity(Palette::gold(), 0.8)));
        const QString cost =
            tutor->second.cost.empty() ? QStringLiteral("free") : QString::fromStdString(tutor->second.cost);
        line->addWidget(
            text(QString::fromStdString(tutor->second.locationName) + QStringLiteral(" \u00B7 ") + cost +
                     QStringLiteral(" \u00B7 ") +
                     (tutor->second.repeatable ? QStringLiteral("repeatable") : QStringLiteral("once")),
                 12, QFont::Normal, Palette::textSecondary(), true),
            1);
        column->addWidget(lineWidget);
      }
      body_->addWidget(row);
    }
    if (detail_.moveReminder) {
      if (!detail_.tutorMoves.empty())
        body_->addWidget(entrycards::divider(0.4));
      QBoxLayout* footer = nullptr;
      QWidget* footerWidget = box(QBoxLayout::LeftToRight, 6, &footer);
      auto* icon = new SymbolView("arrow.uturn.backward.circle"_sym, 12, Palette::gold());
      icon->setFixedWidth(14);
      footer->addWidget(icon, 0, Qt::AlignTop);
      QString line =
          QStringLiteral("Move Reminder: ") + QString::fromStdString(detail_.moveReminder->locationName);
      if (!detail_.moveReminder->cost.empty())
        line += QStringLiteral(" \u2014 ") + QString::fromStdString(detail_.moveReminder->cost);
      auto* label = text(line, 12, QFont::Normal, Palette::textSecondary(), true);
      label->setObjectName(QStringLiteral("dozoduz.learnset.reminder"));
      footer->addWidget(label, 1);
      body_->addWidget(footerWidget);
    }
    return;
  }
  }
  body_->addWidget(moveGrid(cells));
}

} // namespace ostrel
