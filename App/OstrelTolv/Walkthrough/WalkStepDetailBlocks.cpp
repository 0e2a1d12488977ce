#include "OstrelTolv/Walkthrough/WalkStepDetailBlocks.h"

#include <QFocusEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/TolvChipFlow.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

WalkRowButton::WalkRowButton(QWidget* parent) : QAbstractButton(parent)
{
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

QSize WalkRowButton::sizeHint() const
{
  return layout() != nullptr ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void WalkRowButton::focusInEvent(QFocusEvent* event)
{
  keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  QAbstractButton::focusInEvent(event);
}

void WalkRowButton::paintEvent(QPaintEvent*)
{
  if (!hasFocus() || !keyboardFocus_)
    return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(withOpacity(Palette::gold(), 0.6), 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

WalkWrapLabel::WalkWrapLabel(const QFont& font, const QColor& color, QWidget* parent) : QLabel(parent)
{
  setTextFormat(Qt::PlainText);
  setFont(font);
  setAttribute(Qt::WA_TranslucentBackground);
  tolv::setLabelColor(this, color);
  setWordWrap(true);
}

int WalkWrapLabel::heightForWidth(int width) const
{
  if (text() != measured_) {
    measured_ = text();
    heights_.clear();
  }
  return heights_.heightFor(width, [this](int w) { return QLabel::heightForWidth(w); });
}

void WalkWrapLabel::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ContentsRectChange)
    heights_.clear();
  QLabel::changeEvent(event);
}

namespace {

QString numbered(std::int64_t key)
{
  return QStringLiteral("#%1").arg(key, 3, 10, QLatin1Char('0'));
}

std::optional<std::int64_t> gen3InternalID(quarn::GameVersion version, std::int64_t key)
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return std::nullopt;
  return store->internalID(version, key, "base");
}

// A rounded panel in one fill and edge colour (a bronze tile when no fill is given).
class TilePanel : public QWidget {
public:
  TilePanel(std::optional<QColor> tint, QWidget* parent = nullptr) : QWidget(parent), tint_(tint) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!tint_) {
      paintBronzeTile(painter, QRectF(rect()), false, 10);
      return;
    }
    painter.setPen(QPen(withOpacity(*tint_, 0.3), 1));
    painter.setBrush(withOpacity(*tint_, 0.08));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }

private:
  std::optional<QColor> tint_;
};

QVBoxLayout* column(QWidget* box, int spacing)
{
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QHBoxLayout* row(int spacing)
{
  auto* layout = new QHBoxLayout;
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

// The row of `pool` at `index`, made by `make` when the pool is shorter.
template <typename Row, typename Make> Row* pooled(std::vector<Row*>& pool, std::size_t index, Make make)
{
  while (pool.size() <= index)
    pool.push_back(make());
  return pool[index];
}

} // namespace

QString WalkSpecies::name(quarn::GameVersion version, std::int64_t speciesKey)
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return numbered(speciesKey);
  if (quarn::generation(version) != 3) {
    if (const auto entry = store->entry(version, speciesKey, "base"); entry && !entry->name.empty())
      return QString::fromStdString(entry->name);
    return numbered(speciesKey);
  }
  if (const auto id = gen3InternalID(version, speciesKey)) {
    const QString name = GameDataService::shared().speciesName(*id);
    if (!name.isEmpty())
      return name;
  }
  return numbered(speciesKey);
}

std::vector<quarn::MoveType> WalkSpecies::types(quarn::GameVersion version, std::int64_t speciesKey)
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return {};
  if (quarn::generation(version) != 3) {
    const auto entry = store->entry(version, speciesKey, "base");
    return entry ? entry->types : std::vector<quarn::MoveType>{};
  }
  if (const auto id = gen3InternalID(version, speciesKey))
    if (const auto species = GameDataService::shared().species(*id))
      return species->types;
  return {};
}

namespace {
// The name a hidden reused widget's child had, given back when the widget shows again.
constexpr const char* parkedName = "walkParkedName";
} // namespace

void WalkReuse::show(QWidget* widget, bool shown, const QString& name)
{
  if (shown) {
    if (widget->objectName() != name)
      widget->setObjectName(name);
    if (widget->isHidden()) {
      // Not those of a part hidden on its own: they come back when that part shows. A name given since wins.
      for (QWidget* child : widget->findChildren<QWidget*>())
        if (const QVariant parked = child->property(parkedName); parked.isValid() && child->isVisibleTo(widget)) {
          if (child->objectName().isEmpty())
            child->setObjectName(parked.toString());
          child->setProperty(parkedName, QVariant());
        }
      widget->show();
    }
    return;
  }
  if (widget->isHidden() && widget->objectName().isEmpty())
    return;
  widget->hide();
  widget->setObjectName(QString());
  for (QObject* child : widget->findChildren<QObject*>())
    if (!child->objectName().isEmpty()) {
      child->setProperty(parkedName, child->objectName());
      child->setObjectName(QString());
    }
}

// --- Battle card -------------------------------------------------------------------------------------------

// A member of the team: sprite, name and level, then its weaknesses or "No type weakness".
class WalkBattleCard::MemberTile : public TilePanel {
public:
  explicit MemberTile(std::int64_t speciesKey) : TilePanel(std::nullopt)
  {
    QVBoxLayout* tileLayout = column(this, 5);
    tileLayout->setContentsMargins(8, 8, 8, 8);
    auto* header = row(8);
    sprite_ = new TolvSprite(speciesKey, false, 32, Palette::bronze());
    header->addWidget(sprite_);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    name_ = tolv::label(QString(), tolv::font(13, QFont::DemiBold), Palette::bronzeText());
    names->addWidget(name_);
    level_ = tolv::label(QString(), tolv::font(11, QFont::Bold, true), withOpacity(Palette::gold(), 0.9));
    names->addWidget(level_);
    header->addLayout(names);
    header->addStretch(1);
    tileLayout->addLayout(header);
    none_ = tolv::label(QStringLiteral("No type weakness"), tolv::font(11, QFont::Medium),
                        Palette::textTertiary());
    tileLayout->addWidget(none_);
    weakLine_ = new QWidget;
    weakFlow_ = new TolvChipFlow(3, 3, weakLine_);
    weakFlow_->addWidget(tolv::label(QStringLiteral("WEAK"), tolv::font(10, QFont::Black, false, 0.4),
                                     Palette::textTertiary()));
    tileLayout->addWidget(weakLine_);
  }

  void setMember(const quarn::TeamMember& member, quarn::GameVersion version,
                 const quarn::ResolvedTypeChart& chart)
  {
    sprite_->setNationalDex(member.speciesKey);
    name_->setText(WalkSpecies::name(version, member.speciesKey));
    name_->setObjectName(QStringLiteral("walkBattle.member.name"));
    level_->setText(QStringLiteral("Lv %1").arg(member.level));
    const std::vector<quarn::MoveType> types = WalkSpecies::types(version, member.speciesKey);
    const auto weak = WalkStepRules::weaknesses(chart.defensiveProfile(types));
    WalkReuse::show(none_, weak.empty(), QStringLiteral("walkBattle.member.noWeakness"));
    WalkReuse::show(weakLine_, !weak.empty(), QString());
    for (std::size_t i = 0; i < weak.size(); ++i) {
      const quarn::MoveType type = weak[i].first;
      const bool quad = weak[i].second;
      const QString text = WalkStepRules::typeName(type) + (quad ? QStringLiteral(" ×4") : QString());
      TagChip* chip = pooled(chips_, i, [&] {
        auto* made = new TagChip(text, tint(type));
        weakFlow_->addWidget(made);
        return made;
      });
      chip->setText(text);
      chip->setColor(tint(type));
      WalkReuse::show(chip, true, QStringLiteral("walkBattle.weak"));
    }
    WalkReuse::hideFrom(chips_, weak.size());
  }

private:
  TolvSprite* sprite_;
  QLabel* name_;
  QLabel* level_;
  QLabel* none_;
  QWidget* weakLine_;
  TolvChipFlow* weakFlow_;
  std::vector<TagChip*> chips_;
};

WalkBattleCard::WalkBattleCard(QWidget* parent) : TolvCard(QString(), nullptr, parent)
{
  QVBoxLayout* layout = walkCardContent(this, 10);
  auto* strip = row(8);
  aim_ = new TagChip(QString(), Palette::gold(), "target"_sym);
  aim_->setObjectName(QStringLiteral("walkBattle.aim"));
  strip->addWidget(aim_);
  party_ = new TagChip(QString(), QColor(52, 199, 89), "checkmark"_sym);
  strip->addWidget(party_);
  strip->addStretch(1);
  layout->addLayout(strip);
  members_ = new QWidget;
  grid_ = new AdaptiveGridLayout(150, 8, 8, members_);
  layout->addWidget(members_);
  layout->addStretch(1);
  setObjectName(QStringLiteral("walkDetail.battle"));
}

void WalkBattleCard::setTeam(const quarn::GymTeam& team, quarn::GameVersion version,
                             const std::vector<std::int64_t>& partyLevels)
{
  setTitle(QStringLiteral("Battle — ") + QString::fromStdString(team.leader));
  const std::int64_t ace = WalkStepRules::aceLevel(team);
  aim_->setText(QStringLiteral("Aim ~Lv %1").arg(ace));
  WalkReuse::show(party_, !partyLevels.empty(), QStringLiteral("walkBattle.party"));
  if (!partyLevels.empty()) {
    const std::int64_t average = WalkStepRules::partyAverage(partyLevels);
    const bool behind = average < ace;
    party_->setText(QStringLiteral("Party avg Lv %1").arg(average));
    party_->setColor(behind ? QColor(255, 149, 0) : QColor(52, 199, 89));
    party_->setSymbol(behind ? "arrow.down.right"_sym : "checkmark"_sym);
  }
  const quarn::ResolvedTypeChart chart = GameDataService::shared().typeChart(version);
  for (std::size_t i = 0; i < team.members.size(); ++i) {
    MemberTile* tile = pooled(tiles_, i, [&] {
      auto* made = new MemberTile(team.members[i].speciesKey);
      grid_->addWidget(made);
      return made;
    });
    WalkReuse::show(tile, true, QString());
    tile->setMember(team.members[i], version, chart);
  }
  WalkReuse::hideFrom(tiles_, team.members.size());
}

QWidget* makeWalkBattleCard(const quarn::GymTeam& team, quarn::GameVersion version,
                            const std::vector<std::int64_t>& partyLevels)
{
  auto* card = new WalkBattleCard;
  card->setTeam(team, version, partyLevels);
  return card;
}

// --- Items here --------------------------------------------------------------------------------------------

// One find: the item's icon, name and note, and how it is found.
class WalkItemsCard::Row : public WalkRowButton {
public:
  Row(std::int64_t itemID, quarn::GameVersion version)
  {
    auto* line = row(10);
    setLayout(line);
    sprite_ = new TolvItemSprite(itemID, 24, version, GameDataService::shared());
    line->addWidget(sprite_);
    texts_ = new QVBoxLayout;
    texts_->setSpacing(1);
    name_ = new WalkWrapLabel(tolv::font(13, QFont::Medium), Palette::bronzeText());
    texts_->addWidget(name_);
    line->addLayout(texts_, 1);
    line->addSpacing(6);
    tag_ = new TagChip(QString(), Palette::bronze());
    line->addWidget(tag_);
  }

  void setFind(const quarn::LocatedItemFind& find, quarn::GameVersion version)
  {
    itemID = find.itemID;
    GameDataService& data = GameDataService::shared();
    sprite_->setItem(find.itemID, version);
    name_->setText(WalkStepRules::findName(data.itemName(find.itemID, version), find.quantity));
    if (!find.note.empty() && !note_) {
      note_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::textTertiary());
      texts_->addWidget(note_);
    }
    if (note_) {
      note_->setText(QString::fromStdString(find.note));
      note_->setVisible(!find.note.empty());
    }
    const auto tag = WalkStepRules::methodTag(find.method);
    tag_->setText(tag.label);
    tag_->setSymbol(tag.symbol);
  }

  std::int64_t itemID = 0;

private:
  TolvItemSprite* sprite_;
  QVBoxLayout* texts_;
  QLabel* name_;
  QLabel* note_ = nullptr;
  TagChip* tag_;
};

WalkItemsCard::WalkItemsCard(QWidget* parent) : TolvCard(QStringLiteral("Items Here"), nullptr, parent)
{
  layout_ = walkCardContent(this, 8);
  layout_->addStretch(1);
  setObjectName(QStringLiteral("walkDetail.items"));
}

void WalkItemsCard::setFinds(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                             std::function<void(int)> openItem)
{
  openItem_ = std::move(openItem);
  for (std::size_t i = 0; i < finds.size(); ++i) {
    Row* line = pooled(rows_, i, [&] {
      auto* made = new Row(finds[i].itemID, version);
      connect(made, &QAbstractButton::clicked, this, [this, made] {
        if (openItem_)
          openItem_(static_cast<int>(made->itemID));
      });
      layout_->insertWidget(layout_->count() - 1, made);
      return made;
    });
    line->setFind(finds[i], version);
    WalkReuse::show(line, true, QStringLiteral("walkDetail.item.%1").arg(finds[i].itemID));
  }
  WalkReuse::hideFrom(rows_, finds.size());
}

QWidget* makeWalkItemsBlock(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                            const std::function<void(int)>& openItem)
{
  auto* card = new WalkItemsCard;
  card->setFinds(finds, version, openItem);
  return card;
}

// --- Trainers here -----------------------------------------------------------------------------------------

// One trainer: beaten or not, the name (struck through once beaten) and the party.
class WalkTrainersCard::Row : public WalkRowButton {
public:
  Row()
  {
    auto* line = row(10);
    setLayout(line);
    mark_ = new SymbolView("circle"_sym, 14, withOpacity(Palette::bronzeText(), 0.45));
    line->addWidget(mark_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    name_ = tolv::label(QString(), tolv::font(13, QFont::Medium), withOpacity(Palette::bronzeText(), 0.95));
    texts->addWidget(name_);
    party_ = new WalkWrapLabel(tolv::font(11, QFont::Normal), Palette::textTertiary());
    texts->addWidget(party_);
    line->addLayout(texts, 1);
  }

  // `done` absent: the save does not say.
  void setTrainer(const quarn::TrainerInfo& trainer, std::optional<bool> beaten, quarn::GameVersion version)
  {
    trainerID = trainer.id;
    const bool done = beaten.value_or(false);
    mark_->setSymbol(done ? "checkmark.circle.fill"_sym : beaten ? "circle"_sym : "questionmark.circle"_sym);
    mark_->setColor(done ? QColor(52, 199, 89) : withOpacity(Palette::bronzeText(), 0.45));
    mark_->setToolTip(beaten ? QString()
                             : QStringLiteral("This save doesn’t record whether you beat this trainer."));
    QFont nameFont = tolv::font(13, QFont::Medium);
    nameFont.setStrikeOut(done);
    name_->setFont(nameFont);
    tolv::setLabelColor(name_, withOpacity(Palette::bronzeText(), done ? 0.65 : 0.95));
    name_->setText(QString::fromStdString(trainer.displayName()));
    QStringList party;
    for (const auto& member : trainer.members)
      party.append(WalkSpecies::name(version, member.speciesKey) + QStringLiteral(" Lv") +
                   QString::number(member.level));
    party_->setText(party.join(QStringLiteral(" · ")));
  }

  std::int64_t trainerID = 0;

private:
  SymbolView* mark_;
  QLabel* name_;
  QLabel* party_;
};

WalkTrainersCard::WalkTrainersCard(QWidget* parent) : TolvCard(QString(), nullptr, parent)
{
  layout_ = walkCardContent(this, 8);
  layout_->addStretch(1);
  setObjectName(QStringLiteral("walkDetail.trainers"));
}

void WalkTrainersCard::setTrainers(const std::vector<quarn::TrainerInfo>& trainers,
                                   const std::optional<std::set<std::int64_t>>& defeatedIDs,
                                   quarn::GameVersion version, std::function<void(int)> openTrainer)
{
  openTrainer_ = std::move(openTrainer);
  int beaten = 0;
  for (std::size_t i = 0; i < trainers.size(); ++i) {
    const auto& trainer = trainers[i];
    const std::optional<bool> done =
        defeatedIDs ? std::optional<bool>(defeatedIDs->contains(trainer.id)) : std::nullopt;
    beaten += done.value_or(false) ? 1 : 0;
    Row* line = pooled(rows_, i, [this] {
      auto* made = new Row;
      connect(made, &QAbstractButton::clicked, this, [this, made] {
        if (openTrainer_)
          openTrainer_(static_cast<int>(made->trainerID));
      });
      layout_->insertWidget(layout_->count() - 1, made);
      return made;
    });
    line->setTrainer(trainer, done, version);
    WalkReuse::show(line, true, QStringLiteral("walkDetail.trainer.%1").arg(trainer.id));
  }
  WalkReuse::hideFrom(rows_, trainers.size());
  setTitle(defeatedIDs ? QStringLiteral("Trainers Here — %1/%2 beaten").arg(beaten).arg(trainers.size())
                       : QStringLiteral("Trainers Here — %1").arg(trainers.size()));
}

QWidget* makeWalkTrainersBlock(const std::vector<quarn::TrainerInfo>& trainers,
                               const std::optional<std::set<std::int64_t>>& defeatedIDs,
                               quarn::GameVersion version, const std::function<void(int)>& openTrainer)
{
  auto* card = new WalkTrainersCard;
  card->setTrainers(trainers, defeatedIDs, version, openTrainer);
  return card;
}

// --- Route line and glitch ---------------------------------------------------------------------------------

WalkRouteLineBlock::WalkRouteLineBlock(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkRouteLine"));
  line_ = new QHBoxLayout(this);
  line_->setContentsMargins(10, 8, 10, 8);
  line_->setSpacing(6);
  line_->addWidget(
      new SymbolView("point.topleft.down.curvedto.point.bottomright.up"_sym, 12, Palette::textTertiary()));
  line_->addStretch(1);
}

void WalkRouteLineBlock::setRouteLine(const QString& routeLine)
{
  const QStringList hops = WalkStepRules::routeHops(routeLine);
  const auto count = static_cast<std::size_t>(hops.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (i == hops_.size()) {
      auto* chevron = new SymbolView("chevron.right"_sym, 10, withOpacity(Palette::bronzeText(), 0.45));
      auto* hop = new TagChip(QString(), Palette::bronze());
      line_->insertWidget(line_->count() - 1, chevron);
      line_->insertWidget(line_->count() - 1, hop);
      chevrons_.push_back(chevron);
      hops_.push_back(hop);
    }
    WalkReuse::show(chevrons_[i], i > 0, QString());
    hops_[i]->setText(hops.at(static_cast<qsizetype>(i)));
    WalkReuse::show(hops_[i], true, QStringLiteral("walkRouteLine.hop"));
  }
  WalkReuse::hideFrom(chevrons_, count);
  WalkReuse::hideFrom(hops_, count);
}

void WalkRouteLineBlock::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBronzeTile(painter, QRectF(rect()), false, 10);
}

QWidget* makeWalkRouteLineBlock(const QString& routeLine)
{
  auto* block = new WalkRouteLineBlock;
  block->setRouteLine(routeLine);
  return block;
}

QWidget* makeWalkGlitchBlock(const quarn::WalkthroughStep& step)
{
  const auto look = WalkStepRules::glitchLook(step.glitchTier.value_or(std::string()));
  auto* block = new TilePanel(look.color);
  block->setObjectName(QStringLiteral("walkGlitchMeta"));
  QVBoxLayout* layout = column(block, 8);
  layout->setContentsMargins(10, 8, 10, 8);
  auto* header = row(6);
  header->addWidget(new SymbolView(look.symbol, 12, look.color));
  auto* title = tolv::label((look.label + QStringLiteral(" glitch")).toUpper(), tolv::font(12, QFont::Black),
                            look.color);
  title->setObjectName(QStringLiteral("walkGlitchMeta.title"));
  title->setToolTip(walkTooltip(look.help));
  header->addWidget(title);
  header->addStretch(1);
  layout->addLayout(header);

  const auto addRow = [layout](SymbolName icon, const QString& label, const QString& value) {
    auto* line = row(6);
    auto* symbol = new SymbolView(icon, 10, Palette::textTertiary());
    symbol->setFixedWidth(14);
    line->addWidget(symbol, 0, Qt::AlignTop);
    auto* caption = tolv::label(label, tolv::font(11, QFont::Bold), Palette::textTertiary());
    caption->setFixedWidth(58);
    line->addWidget(caption, 0, Qt::AlignTop);
    auto* text = tolv::label(value, tolv::font(13, QFont::Normal), withOpacity(Palette::bronzeText(), 0.9));
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("walkGlitchMeta.") + label);
    line->addWidget(text, 1);
    layout->addLayout(line);
  };
  if (step.glitchApplies && !step.glitchApplies->empty())
    addRow("cartridge"_sym, QStringLiteral("Works on"), QString::fromStdString(*step.glitchApplies));
  if (step.glitchPatch && !step.glitchPatch->empty())
    addRow("bandage"_sym, QStringLiteral("Patch"), QString::fromStdString(*step.glitchPatch));
  if (const QStringList sources = WalkStepRules::glitchSources(step.glitchSources); !sources.isEmpty())
    addRow("book"_sym, QStringLiteral("Sources"), sources.join(QStringLiteral(" · ")));
  return block;
}

// --- Catch groups ------------------------------------------------------------------------------------------

// One species of a group on a bronze tile: sprite, dex number, chance and levels. The whole cell is drawn at
// half opacity while the group's tool is not held; it stays clickable.
class WalkCatchCard::Cell : public WalkRowButton {
public:
  explicit Cell(std::int64_t speciesKey)
  {
    auto* chip = column(this, 2);
    chip->setContentsMargins(4, 5, 4, 5);
    sprite_ = new TolvSprite(speciesKey, false, 48, Palette::bronze());
    chip->addWidget(sprite_, 0, Qt::AlignHCenter);
    number_ = tolv::label(QString(), tolv::font(12, QFont::DemiBold, true), Palette::textSecondary());
    number_->setObjectName(QStringLiteral("walkCatch.number"));
    chip->addWidget(number_, 0, Qt::AlignHCenter);
    percent_ =
        tolv::label(QString(), tolv::font(12, QFont::Bold, true), withOpacity(Palette::bronzeText(), 0.85));
    chip->addWidget(percent_, 0, Qt::AlignHCenter);
    levels_ = tolv::label(QString(), tolv::font(12, QFont::Bold, true), withOpacity(Palette::gold(), 0.85));
    chip->addWidget(levels_, 0, Qt::AlignHCenter);
    opacity_ = new QGraphicsOpacityEffect(this);
    opacity_->setOpacity(1.0);
    opacity_->setEnabled(false);
    setGraphicsEffect(opacity_);
  }

  void setSpecies(const WalkStepRules::CatchSpecies& species, bool dimmed)
  {
    key = species.key;
    setToolTip(walkTooltip(WalkStepRules::catchHelp(species)));
    sprite_->setNationalDex(species.key);
    number_->setText(QString::asprintf("#%03lld", static_cast<long long>(species.key)));
    percent_->setText(species.percent != 0 ? QStringLiteral("%1%").arg(species.percent)
                                           : QStringLiteral("Special"));
    const QString levels = WalkStepRules::levelText(species);
    levels_->setText(levels);
    levels_->setVisible(!levels.isEmpty());
    opacity_->setOpacity(dimmed ? 0.5 : 1.0);
    opacity_->setEnabled(dimmed);
    setProperty("walkDimmed", dimmed);
  }

  double drawnOpacity() const { return opacity_->isEnabled() ? opacity_->opacity() : 1.0; }

  std::int64_t key = 0;

protected:
  void paintEvent(QPaintEvent* event) override
  {
    {
      QPainter painter(this);
      painter.setRenderHint(QPainter::Antialiasing);
      paintBronzeTile(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), false, 10);
    }
    WalkRowButton::paintEvent(event);
  }

private:
  TolvSprite* sprite_;
  QLabel* number_;
  QLabel* percent_;
  QLabel* levels_;
  QGraphicsOpacityEffect* opacity_;
};

WalkCatchCard::WalkCatchCard(QWidget* parent) : TolvCard(QString(), nullptr, parent)
{
  QVBoxLayout* layout = walkCardContent(this, 8);
  toolLine_ = new QWidget;
  auto* line = new QHBoxLayout(toolLine_);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(5);
  toolSymbol_ = new SymbolView("lock.fill"_sym, 10, Palette::textTertiary());
  line->addWidget(toolSymbol_);
  toolText_ = tolv::label(QString(), tolv::font(11, QFont::DemiBold), Palette::bronzeText());
  line->addWidget(toolText_);
  line->addStretch(1);
  layout->addWidget(toolLine_);
  auto* cells = new QWidget;
  grid_ = new AdaptiveGridLayout(72, 8, 8, cells);
  layout->addWidget(cells);
  layout->addStretch(1);
}

void WalkCatchCard::setGroup(const WalkStepRules::CatchGroup& group, bool hasSave,
                             std::function<void(int)> openInDozoduz)
{
  openInDozoduz_ = std::move(openInDozoduz);
  setTitle(WalkStepRules::bucketTitle(group.bucket, hasSave));
  const bool toolShown = group.bucket != WalkStepRules::CatchBucket::now && group.toolHeld;
  WalkReuse::show(toolLine_, toolShown, QString());
  if (toolShown) {
    const bool held = *group.toolHeld;
    toolSymbol_->setSymbol(held ? "checkmark.circle.fill"_sym : "lock.fill"_sym);
    toolSymbol_->setColor(held ? Palette::gold() : Palette::textTertiary());
    toolText_->setText(held ? QStringLiteral("You have this tool") : QStringLiteral("Tool not yet held"));
    tolv::setLabelColor(toolText_, withOpacity(Palette::bronzeText(), held ? 0.7 : 0.5));
    toolText_->setObjectName(QStringLiteral("walkCatch.tool"));
  }
  const bool dimmed = group.toolHeld == std::optional<bool>(false);
  for (std::size_t i = 0; i < group.species.size(); ++i) {
    Cell* cell = pooled(cells_, i, [&] {
      auto* made = new Cell(group.species[i].key);
      connect(made, &QAbstractButton::clicked, this, [this, made] {
        if (openInDozoduz_)
          openInDozoduz_(static_cast<int>(made->key));
      });
      grid_->addWidget(made);
      return made;
    });
    cell->setSpecies(group.species[i], dimmed);
    WalkReuse::show(cell, true, QStringLiteral("walkCatch.species.%1").arg(group.species[i].key));
  }
  WalkReuse::hideFrom(cells_, group.species.size());
  setObjectName(QStringLiteral("walkDetail.catch.%1").arg(static_cast<int>(group.bucket)));
}

QWidget* makeWalkCatchCard(const WalkStepRules::CatchGroup& group, bool hasSave,
                           const std::function<void(int)>& openInDozoduz)
{
  auto* card = new WalkCatchCard;
  card->setGroup(group, hasSave, openInDozoduz);
  return card;
}

} // namespace ostrel
