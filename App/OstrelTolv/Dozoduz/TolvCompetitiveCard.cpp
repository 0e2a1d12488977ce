#include "OstrelTolv/Dozoduz/TolvCompetitiveCard.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {
namespace {

constexpr std::int64_t legalEVTotal = 510;

QString qstr(const std::string& text)
{
  return QString::fromStdString(text);
}

bool isGen3(quarn::GameVersion version)
{
  return quarn::generation(version) == 3;
}

QWidget* hbox(int spacing, QHBoxLayout** layout)
{
  auto* widget = new QWidget;
  widget->setAttribute(Qt::WA_TranslucentBackground);
  *layout = new QHBoxLayout(widget);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(spacing);
  return widget;
}

QWidget* vbox(int spacing, QVBoxLayout** layout)
{
  auto* widget = new QWidget;
  widget->setAttribute(Qt::WA_TranslucentBackground);
  *layout = new QVBoxLayout(widget);
  (*layout)->setContentsMargins(0, 0, 0, 0);
  (*layout)->setSpacing(spacing);
  return widget;
}

QLabel* wrapping(const QString& text, double size, const QColor& color)
{
  auto* label = tolv::label(text, tolv::font(size, QFont::Normal), color);
  label->setWordWrap(true);
  return label;
}

// A capsule drawn from a top-to-bottom gradient with centred text.
class Capsule : public QWidget {
public:
  Capsule(QString text, QFont font, QColor foreground, QLinearGradient (*fill)(const QRectF&, const QColor&),
          QColor base, int sideInset, int topInset)
      : text_(std::move(text)), font_(std::move(font)), foreground_(std::move(foreground)), fill_(fill),
        base_(std::move(base))
  {
    const QFontMetrics metrics(font_);
    setFixedSize(metrics.horizontalAdvance(text_) + 2 * sideInset + 1, metrics.height() + 2 * topInset);
  }
  QString text() const { return text_; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(fill_(r, base_));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(font_);
    p.setPen(foreground_);
    LaidOutText::draw(p, r, Qt::AlignCenter, text_);
  }

private:
  QString text_;
  QFont font_;
  QColor foreground_;
  QLinearGradient (*fill_)(const QRectF&, const QColor&);
  QColor base_;
};

QLinearGradient goldFill(const QRectF& r, const QColor&)
{
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, Palette::goldBright());
  g.setColorAt(1, Palette::bronze());
  return g;
}

QLinearGradient statFill(const QRectF& r, const QColor& base)
{
  return tolv::colourGradient(base, r);
}

QWidget* tierBadge(const quarn::CompetitiveTier& tier, int generation)
{
  QWidget* badge = nullptr;
  if (tier.isRankedTier()) {
    QFont font = tolv::font(12, QFont::Black, false, 0.4);
    badge = new Capsule(qstr(tier.name()), font, Palette::onGold(), goldFill, QColor(), 8, 3);
  } else {
    badge = new TagChip(QStringLiteral("In-Game Set"), Palette::bronze());
  }
  badge->setObjectName(QStringLiteral("tolvCompetitive.tier"));
  badge->setToolTip(TolvCompetitiveCard::tierHelp(tier, generation));
  return badge;
}

QWidget* moveRow(std::int64_t moveID, quarn::GameVersion version, GameDataService& data)
{
  QHBoxLayout* row = nullptr;
  QWidget* widget = hbox(8, &row);
  widget->setObjectName(QStringLiteral("tolvCompetitive.move"));
  const auto move = moveID == 0 ? std::nullopt : data.move(moveID, version);
  if (!move) {
    auto* dot = new SymbolView("circle.dashed"_sym, 13, withOpacity(Palette::bronzeText(), 0.4));
    dot->setFixedWidth(16);
    row->addWidget(dot);
    row->addWidget(
        tolv::label(QStringLiteral("Empty slot"), tolv::font(14, QFont::Normal), Palette::textTertiary()));
    row->addStretch(1);
    return widget;
  }
  const quarn::DamageClass damageClass = move->damageClass();
  auto* symbol = new SymbolView(damageClassSymbol(damageClass), 13, damageClassColor(damageClass));
  symbol->setFixedWidth(16);
  row->addWidget(symbol);
  row->addWidget(tolv::label(qstr(move->name), tolv::font(14, QFont::Medium), Palette::bronzeText()));
  row->addStretch(1);
  row->addSpacing(6);
  row->addWidget(new TagChip(tolv::typeName(move->type), tint(move->type), glyph(move->type)));
  return widget;
}

QWidget* evChips(const quarn::EVSpread& evs)
{
  const auto parts = TolvCompetitiveCard::evParts(evs);
  if (parts.empty())
    return tolv::label(QStringLiteral("No EV training (all 0)"), tolv::font(13, QFont::Normal),
                       Palette::textSecondary());
  QHBoxLayout* row = nullptr;
  QWidget* widget = hbox(5, &row);
  widget->setObjectName(QStringLiteral("tolvCompetitive.evChips"));
  for (const auto& [kind, value] : parts) {
    const QColor base = tint(kind);
    auto* chip = new Capsule(QString::number(value) + QStringLiteral(" ") + tolv::statLabel(kind),
                             tolv::font(12, QFont::Black), legibleForeground(base), statFill, base, 6, 2);
    chip->setObjectName(QStringLiteral("tolvCompetitive.evChip"));
    row->addWidget(chip);
  }
  row->addStretch(1);
  return widget;
}

QWidget* setBlock(const quarn::CompetitiveSet& set, const TolvCompetitiveCard::Inputs& inputs,
                  GameDataService& data)
{
  const quarn::GameVersion version = inputs.entry.version;
  QVBoxLayout* column = nullptr;
  QWidget* block = vbox(10, &column);
  block->setObjectName(QStringLiteral("tolvCompetitive.set"));

  QHBoxLayout* header = nullptr;
  QWidget* headerWidget = hbox(8, &header);
  auto* name = tolv::label(qstr(set.name), tolv::font(16, QFont::DemiBold), Palette::gold());
  name->setObjectName(QStringLiteral("tolvCompetitive.setName"));
  header->addWidget(name);
  header->addStretch(1);
  header->addSpacing(6);
  header->addWidget(tierBadge(quarn::CompetitiveTier(set.format), quarn::generation(version)));
  column->addWidget(headerWidget);

  QVBoxLayout* moves = nullptr;
  QWidget* movesWidget = vbox(4, &moves);
  for (const std::int64_t moveID : set.moves)
    moves->addWidget(moveRow(moveID, version, data));
  column->addWidget(movesWidget);

  // Another generation's set shows its moves and note: its item, ability, nature and effort values (kept
  // in the data) are not shown.
  if (!isGen3(version)) {
    if (!set.note.empty()) {
      auto* note = wrapping(qstr(set.note), 13, Palette::textSecondary());
      note->setObjectName(QStringLiteral("tolvCompetitive.note"));
      column->addWidget(note);
    }
    return block;
  }

  QVBoxLayout* details = nullptr;
  QWidget* detailsWidget = vbox(6, &details);
  QWidget* itemValue = nullptr;
  if (set.item != 0) {
    QHBoxLayout* itemRow = nullptr;
    itemValue = hbox(6, &itemRow);
    itemRow->addWidget(new TolvItemSprite(set.item, 18, version, data));
    itemRow->addWidget(new TolvValueText(data.itemName(set.item, version)));
  } else {
    itemValue = new TolvValueText(QStringLiteral("None"));
  }
  details->addWidget(new TolvDetailRow(QStringLiteral("Item"), itemValue));
  details->addWidget(new TolvDetailRow(
      QStringLiteral("Ability"),
      new TolvValueText(TolvCompetitiveCard::abilityText(inputs.entry.internalID, set.abilitySlot, data))));
  details->addWidget(new TolvDetailRow(QStringLiteral("Nature"),
                                       new TolvValueText(TolvCompetitiveCard::natureText(set.nature))));
  column->addWidget(detailsWidget);

  QVBoxLayout* spread = nullptr;
  QWidget* spreadWidget = vbox(5, &spread);
  spread->addWidget(new BronzeSectionHeader(QStringLiteral("EV Spread"), Palette::labelMuted(), 12));
  spread->addWidget(evChips(set.evs));
  column->addWidget(spreadWidget);

  if (inputs.hasSaveState) {
    const std::optional<QString> reason =
        inputs.loadBlockReason
            ? inputs.loadBlockReason
            : TolvCompetitiveCard::setBlockReason(set, inputs.entry.internalID, version, data);
    column->addSpacing(2);
    auto* load = new ChromeButton(ChromeButtonStyle::bronzeProminent, QStringLiteral("Load into editor"));
    load->setObjectName(QStringLiteral("tolvCompetitive.load"));
    load->setLeadingSymbol("square.and.arrow.down.on.square"_sym);
    load->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    load->setEnabled(!reason);
    QObject::connect(load, &QAbstractButton::clicked, load, [set, onLoad = inputs.onLoadSet] {
      if (onLoad)
        onLoad(set);
    });
    column->addWidget(load);
    if (reason) {
      auto* why = wrapping(*reason, 12, Palette::textSecondary());
      why->setObjectName(QStringLiteral("tolvCompetitive.loadReason"));
      column->addWidget(why);
    }
  }
  return block;
}

// A one-pixel hairline across the card.
class Rule : public QWidget {
public:
  Rule() { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.fillRect(rect(), Palette::hairline());
  }
};

} // namespace

TolvCompetitiveCard::TolvCompetitiveCard(Inputs inputs, GameDataService& data, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("tolvCompetitive.card"));
  setAttribute(Qt::WA_TranslucentBackground);
  const Selection shown = select(sourceSets(inputs.entry, data), inputs.maxSets);
  QVBoxLayout* column = nullptr;
  QWidget* content = nullptr;
  if (shown.sets.empty()) {
    content = vbox(4, &column);
    column->addWidget(tolv::label(QStringLiteral("None available"), tolv::font(16, QFont::DemiBold),
                                  Palette::bronzeText()));
    auto* sentence =
        wrapping(QStringLiteral("No recommended moveset could be built for ") + qstr(inputs.entry.name) +
                     QStringLiteral(" in ") + QString::fromUtf8(quarn::displayName(inputs.entry.version)) +
                     QStringLiteral("."),
                 13, Palette::textSecondary());
    sentence->setObjectName(QStringLiteral("tolvCompetitive.none"));
    column->addWidget(sentence);
  } else {
    content = vbox(12, &column);
    for (std::size_t i = 0; i < shown.sets.size(); ++i) {
      if (i > 0)
        column->addWidget(new Rule);
      column->addWidget(setBlock(shown.sets[i], inputs, data));
    }
    if (inputs.hasSaveState && inputs.loadRefusal) {
      auto* refusal =
          wrapping(QStringLiteral("Not loaded: ") + *inputs.loadRefusal, 12, Palette::textSecondary());
      refusal->setObjectName(QStringLiteral("tolvCompetitive.loadRefusal"));
      column->addWidget(refusal);
    }
  }
  const QString cardTitle = title(shown.ranked, shown.sets.size());
  setProperty("title", cardTitle);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new TolvCard(cardTitle, content));
}

std::vector<quarn::CompetitiveSet> TolvCompetitiveCard::sourceSets(const quarn::DozoduzEntry& entry,
                                                                   GameDataService& data)
{
  if (const auto variant = quarn::variant(entry.version))
    return data.suggestedSets(entry.internalID, *variant);
  const auto& store = data.store();
  if (!store)
    return {};
  try {
    switch (quarn::generation(entry.version)) {
    case 1:
      return store->gen1CompetitiveSets(entry.speciesKey);
    case 2:
      return store->gen2CompetitiveSets(entry.speciesKey);
    case 4:
      return store->gen4CompetitiveSets(entry.speciesKey);
    case 5:
      return store->gen5CompetitiveSets(entry.speciesKey);
    default:
      return {};
    }
  } catch (const std::exception&) {
    // A failed query shows as no sets.
    return {};
  }
}

TolvCompetitiveCard::Selection TolvCompetitiveCard::select(const std::vector<quarn::CompetitiveSet>& sets,
                                                           int maxSets)
{
  Selection selection;
  for (const quarn::CompetitiveSet& set : sets)
    if (quarn::CompetitiveTier(set.format).isRankedTier())
      selection.sets.push_back(set);
  selection.ranked = !selection.sets.empty();
  if (!selection.ranked)
    selection.sets = sets;
  selection.sets.resize(std::min(selection.sets.size(), static_cast<std::size_t>(std::max(0, maxSets))));
  return selection;
}

QString TolvCompetitiveCard::title(bool ranked, std::size_t kept)
{
  return (ranked ? QStringLiteral("Competitive Set") : QStringLiteral("Recommended Set")) +
         (kept >= 2 ? QStringLiteral("s") : QString());
}

QString TolvCompetitiveCard::natureText(std::int64_t nature)
{
  const int n = static_cast<int>(std::clamp<std::int64_t>(nature, -1, 1000));
  const QString name =
      n >= 0 && n <= 24 ? Gen3Reference::natureName(n) : QStringLiteral("Nature #") + QString::number(nature);
  if (const auto effect = n >= 0 && n <= 24 ? Gen3Reference::natureEffect(n) : std::nullopt)
    return name + QStringLiteral("  (+") + effect->up + QStringLiteral(" / \u2212") + effect->down + u')';
  return name + QStringLiteral("  (neutral)");
}

QString TolvCompetitiveCard::romanGeneration(int generation)
{
  static const char* const numerals[] = {"I", "II", "III", "IV", "V"};
  if (generation >= 1 && generation <= 5)
    return QString::fromLatin1(numerals[generation - 1]);
  return QString::number(generation);
}

QString TolvCompetitiveCard::tierHelp(const quarn::CompetitiveTier& tier, int generation)
{
  if (!tier.isRankedTier())
    return QStringLiteral("A loadout built from this game's data \u2014 not a competitive tier");
  return QStringLiteral("Smogon Generation ") + romanGeneration(generation) + u' ' + qstr(tier.name()) +
         QStringLiteral(" tier");
}

std::vector<std::pair<StatKind, std::int64_t>> TolvCompetitiveCard::evParts(const quarn::EVSpread& evs)
{
  std::vector<std::pair<StatKind, std::int64_t>> parts{{StatKind::hp, evs.hp},
                                                       {StatKind::attack, evs.attack},
                                                       {StatKind::defense, evs.defense},
                                                       {StatKind::spAttack, evs.specialAttack},
                                                       {StatKind::spDefense, evs.specialDefense},
                                                       {StatKind::speed, evs.speed}};
  std::erase_if(parts, [](const auto& part) { return part.second == 0; });
  std::stable_sort(parts.begin(), parts.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return parts;
}

QString TolvCompetitiveCard::abilityText(std::int64_t speciesInternalID, std::int64_t abilitySlot,
                                         GameDataService& data)
{
  std::vector<std::int64_t> ids;
  if (data.rules())
    ids = data.rules()->abilities(speciesInternalID);
  else if (data.store())
    if (const auto row = data.store()->species(speciesInternalID))
      ids = row->abilityIDs;
  if (ids.empty())
    return QStringLiteral("\u2014");
  const std::int64_t id = ids[static_cast<std::size_t>(
      std::clamp<std::int64_t>(abilitySlot, 0, static_cast<std::int64_t>(ids.size()) - 1))];
  if (data.store())
    if (const auto name = data.store()->abilityName(id))
      return qstr(*name);
  return QStringLiteral("Ability #") + QString::number(id);
}

std::optional<QString> TolvCompetitiveCard::setBlockReason(const quarn::CompetitiveSet& set,
                                                           std::int64_t speciesInternalID,
                                                           quarn::GameVersion version, GameDataService& data)
{
  if (set.evs.total() > legalEVTotal)
    return QStringLiteral("This set's effort values add up to more than 510.");
  const auto legal = data.legalMoves(speciesInternalID, version);
  if (legal.empty())
    return std::nullopt;
  for (const std::int64_t moveID : set.moves) {
    if (moveID == 0)
      continue;
    if (std::none_of(legal.begin(), legal.end(), [&](const quarn::MoveInfo& m) { return m.id == moveID; }))
      return QStringLiteral("This species can't learn ") + data.moveName(moveID, version) +
             QStringLiteral(" in this game.");
  }
  return std::nullopt;
}

} // namespace ostrel
