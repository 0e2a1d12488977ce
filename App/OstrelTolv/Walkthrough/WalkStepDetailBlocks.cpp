#include "OstrelTolv/Walkthrough/WalkStepDetailBlocks.h"

#include <QFocusEvent>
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

QWidget* card(const QString& title, QWidget* content, const QString& objectName)
{
  auto* result = new TolvCard(title, content);
  result->setObjectName(objectName);
  return result;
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

QWidget* makeWalkBattleCard(const quarn::GymTeam& team, quarn::GameVersion version,
                            const std::vector<std::int64_t>& partyLevels)
{
  auto* content = new QWidget;
  QVBoxLayout* layout = column(content, 10);

  const std::int64_t ace = WalkStepRules::aceLevel(team);
  auto* strip = row(8);
  auto* aim = new TagChip(QStringLiteral("Aim ~Lv %1").arg(ace), Palette::gold(), "target"_sym);
  aim->setObjectName(QStringLiteral("walkBattle.aim"));
  strip->addWidget(aim);
  if (!partyLevels.empty()) {
    const std::int64_t average = WalkStepRules::partyAverage(partyLevels);
    const bool behind = average < ace;
    auto* party = new TagChip(QStringLiteral("Party avg Lv %1").arg(average),
                              behind ? QColor(255, 149, 0) : QColor(52, 199, 89),
                              behind ? "arrow.down.right"_sym : "checkmark"_sym);
    party->setObjectName(QStringLiteral("walkBattle.party"));
    strip->addWidget(party);
  }
  strip->addStretch(1);
  layout->addLayout(strip);

  auto* members = new QWidget;
  auto* grid = new AdaptiveGridLayout(150, 8, 8, members);
  const quarn::ResolvedTypeChart chart = GameDataService::shared().typeChart(version);
  for (const auto& member : team.members) {
    auto* tile = new TilePanel(std::nullopt);
    QVBoxLayout* tileLayout = column(tile, 5);
    tileLayout->setContentsMargins(8, 8, 8, 8);
    auto* header = row(8);
    header->addWidget(new TolvSprite(member.speciesKey, false, 32, Palette::bronze()));
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    auto* name = tolv::label(WalkSpecies::name(version, member.speciesKey), tolv::font(13, QFont::DemiBold),
                             Palette::bronzeText());
    name->setObjectName(QStringLiteral("walkBattle.member.name"));
    names->addWidget(name);
    names->addWidget(tolv::label(QStringLiteral("Lv %1").arg(member.level), tolv::font(11, QFont::Bold, true),
                                 withOpacity(Palette::gold(), 0.9)));
    header->addLayout(names);
    header->addStretch(1);
    tileLayout->addLayout(header);

    const std::vector<quarn::MoveType> types = WalkSpecies::types(version, member.speciesKey);
    const auto weak = WalkStepRules::weaknesses(chart.defensiveProfile(types));
    if (weak.empty()) {
      auto* none = tolv::label(QStringLiteral("No type weakness"), tolv::font(11, QFont::Medium),
                               Palette::textTertiary());
      none->setObjectName(QStringLiteral("walkBattle.member.noWeakness"));
      tileLayout->addWidget(none);
    } else {
      auto* line = new QWidget;
      auto* lineLayout = new TolvChipFlow(3, 3, line);
      auto* caption = tolv::label(QStringLiteral("WEAK"), tolv::font(10, QFont::Black, false, 0.4),
                                  Palette::textTertiary());
      lineLayout->addWidget(caption);
      for (const auto& [type, quad] : weak) {
        auto* chip = new TagChip(WalkStepRules::typeName(type) + (quad ? QStringLiteral(" ×4") : QString()),
                                 tint(type));
        chip->setObjectName(QStringLiteral("walkBattle.weak"));
        lineLayout->addWidget(chip);
      }
      tileLayout->addWidget(line);
    }
    grid->addWidget(tile);
  }
  layout->addWidget(members);
  layout->addStretch(1);
  return card(QStringLiteral("Battle — ") + QString::fromStdString(team.leader), content,
              QStringLiteral("walkDetail.battle"));
}

QWidget* makeWalkItemsBlock(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                            const std::function<void(int)>& openItem)
{
  auto* content = new QWidget;
  QVBoxLayout* layout = column(content, 8);
  GameDataService& data = GameDataService::shared();
  for (const auto& find : finds) {
    auto* button = new WalkRowButton;
    button->setObjectName(QStringLiteral("walkDetail.item.%1").arg(find.itemID));
    auto* line = row(10);
    button->setLayout(line);
    line->addWidget(new TolvItemSprite(find.itemID, 24, hasItemSprites(version), data));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = tolv::label(WalkStepRules::findName(data.itemName(find.itemID, version), find.quantity),
                             tolv::font(13, QFont::Medium), Palette::bronzeText());
    name->setWordWrap(true);
    texts->addWidget(name);
    if (!find.note.empty())
      texts->addWidget(tolv::label(QString::fromStdString(find.note), tolv::font(11, QFont::Normal),
                                   Palette::textTertiary()));
    line->addLayout(texts, 1);
    line->addSpacing(6);
    const auto tag = WalkStepRules::methodTag(find.method);
    line->addWidget(new TagChip(tag.label, Palette::bronze(), tag.symbol));
    const std::int64_t itemID = find.itemID;
    QObject::connect(button, &QAbstractButton::clicked, button, [openItem, itemID] {
      if (openItem)
        openItem(static_cast<int>(itemID));
    });
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return card(QStringLiteral("Items Here"), content, QStringLiteral("walkDetail.items"));
}

QWidget* makeWalkTrainersBlock(const std::vector<quarn::TrainerInfo>& trainers,
                               const std::set<std::int64_t>& defeatedIDs, quarn::GameVersion version,
                               const std::function<void(int)>& openTrainer)
{
  auto* content = new QWidget;
  QVBoxLayout* layout = column(content, 8);
  int beaten = 0;
  for (const auto& trainer : trainers) {
    const bool done = defeatedIDs.contains(trainer.id);
    beaten += done ? 1 : 0;
    auto* button = new WalkRowButton;
    button->setObjectName(QStringLiteral("walkDetail.trainer.%1").arg(trainer.id));
    auto* line = row(10);
    button->setLayout(line);
    line->addWidget(done ? new SymbolView("checkmark.circle.fill"_sym, 14, QColor(52, 199, 89))
                         : new SymbolView("circle"_sym, 14, withOpacity(Palette::bronzeText(), 0.45)));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QFont nameFont = tolv::font(13, QFont::Medium);
    nameFont.setStrikeOut(done);
    texts->addWidget(tolv::label(QString::fromStdString(trainer.displayName()), nameFont,
                                 withOpacity(Palette::bronzeText(), done ? 0.65 : 0.95)));
    QStringList party;
    for (const auto& member : trainer.members)
      party.append(WalkSpecies::name(version, member.speciesKey) + QStringLiteral(" Lv") +
                   QString::number(member.level));
    auto* partyLine = tolv::label(party.join(QStringLiteral(" · ")), tolv::font(11, QFont::Normal),
                                  Palette::textTertiary());
    partyLine->setWordWrap(true);
    texts->addWidget(partyLine);
    line->addLayout(texts, 1);
    const std::int64_t id = trainer.id;
    QObject::connect(button, &QAbstractButton::clicked, button, [openTrainer, id] {
      if (openTrainer)
        openTrainer(static_cast<int>(id));
    });
    layout->addWidget(button);
  }
  layout->addStretch(1);
  return card(QStringLiteral("Trainers Here — %1/%2 beaten").arg(beaten).arg(trainers.size()), content,
              QStringLiteral("walkDetail.trainers"));
}

QWidget* makeWalkRouteLineBlock(const QString& routeLine)
{
  auto* block = new TilePanel(std::nullopt);
  block->setObjectName(QStringLiteral("walkRouteLine"));
  auto* line = new QHBoxLayout(block);
  line->setContentsMargins(10, 8, 10, 8);
  line->setSpacing(6);
  line->addWidget(
      new SymbolView("point.topleft.down.curvedto.point.bottomright.up"_sym, 12, Palette::textTertiary()));
  const QStringList hops = WalkStepRules::routeHops(routeLine);
  for (qsizetype i = 0; i < hops.size(); ++i) {
    if (i > 0)
      line->addWidget(new SymbolView("chevron.right"_sym, 10, withOpacity(Palette::bronzeText(), 0.45)));
    auto* hop = new TagChip(hops.at(i), Palette::bronze());
    hop->setObjectName(QStringLiteral("walkRouteLine.hop"));
    line->addWidget(hop);
  }
  line->addStretch(1);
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

QWidget* makeWalkCatchCard(const WalkStepRules::CatchGroup& group, bool hasSave,
                           const std::function<void(int)>& openInDozoduz)
{
  auto* content = new QWidget;
  QVBoxLayout* layout = column(content, 8);
  if (group.bucket != WalkStepRules::CatchBucket::now && group.toolHeld) {
    auto* line = row(5);
    const bool held = *group.toolHeld;
    line->addWidget(held ? new SymbolView("checkmark.circle.fill"_sym, 10, Palette::gold())
                         : new SymbolView("lock.fill"_sym, 10, Palette::textTertiary()));
    auto* text =
        tolv::label(held ? QStringLiteral("You have this tool") : QStringLiteral("Tool not yet held"),
                    tolv::font(11, QFont::DemiBold), withOpacity(Palette::bronzeText(), held ? 0.7 : 0.5));
    text->setObjectName(QStringLiteral("walkCatch.tool"));
    line->addWidget(text);
    line->addStretch(1);
    layout->addLayout(line);
  }
  auto* cells = new QWidget;
  auto* grid = new AdaptiveGridLayout(62, 8, 8, cells);
  const bool dimmed = group.toolHeld == std::optional<bool>(false);
  for (const auto& species : group.species) {
    auto* button = new WalkRowButton;
    button->setObjectName(QStringLiteral("walkCatch.species.%1").arg(species.key));
    button->setToolTip(walkTooltip(WalkStepRules::catchHelp(species)));
    auto* chip = column(button, 2);
    chip->setContentsMargins(4, 4, 4, 4);
    chip->addWidget(new TolvSprite(species.key, false, 40, Palette::bronze()), 0, Qt::AlignHCenter);
    const QColor textColour = withOpacity(Palette::bronzeText(), dimmed ? 0.5 : 1.0);
    chip->addWidget(tolv::label(species.percent != 0 ? QStringLiteral("%1%").arg(species.percent)
                                                     : QStringLiteral("Special"),
                                tolv::font(11, QFont::Bold), textColour),
                    0, Qt::AlignHCenter);
    chip->addWidget(tolv::label(WalkStepRules::levelText(species), tolv::font(10, QFont::Medium),
                                withOpacity(Palette::textTertiary(), dimmed ? 0.5 : 1.0)),
                    0, Qt::AlignHCenter);
    button->setProperty("walkDimmed", dimmed);
    const std::int64_t key = species.key;
    QObject::connect(button, &QAbstractButton::clicked, button, [openInDozoduz, key] {
      if (openInDozoduz)
        openInDozoduz(static_cast<int>(key));
    });
    grid->addWidget(button);
  }
  layout->addWidget(cells);
  layout->addStretch(1);
  return card(WalkStepRules::bucketTitle(group.bucket, hasSave), content,
              QStringLiteral("walkDetail.catch.%1").arg(static_cast<int>(group.bucket)));
}

} // namespace ostrel
