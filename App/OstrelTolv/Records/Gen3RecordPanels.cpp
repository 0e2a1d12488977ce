#include "OstrelTolv/Records/Gen3RecordPanels.h"

#include <algorithm>
#include <array>
#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Editors/SmallSprites.h"
#include "OstrelTolv/Records/RecordComponents.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel::records {

using namespace symbol_literals;
using quarn::TrainerRecords;

namespace {

QString text(const std::string& s)
{
  return QString::fromStdString(s);
}

QVBoxLayout* column(QWidget* owner, int spacing, const QMargins& margins = {})
{
  auto* layout = new QVBoxLayout(owner);
  layout->setContentsMargins(margins);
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

BronzeSectionHeader* sectionHeader(const QString& title)
{
  return new BronzeSectionHeader(title, Palette::labelMuted(), 10);
}

// A sentence on a panel card of radius 14, padded 12.
QWidget* emptyCard(const QString& sentence)
{
  auto* card = new RecordCard(14);
  card->setObjectName(QStringLiteral("empty"));
  column(card, 0, QMargins(12, 12, 12, 12))
      ->addWidget(wrappingLabel(sentence, tolv::font(13, QFont::Normal), Palette::textSecondary()));
  return card;
}

// A sprite of the species by national number, or nothing when the game data lacks the species.
QWidget* speciesSprite(std::int64_t internalID, int size, int frame)
{
  GameDataService& data = GameDataService::shared();
  const auto info = data.species(internalID);
  if (!info)
    return nullptr;
  SpeciesSpritePreview::Inputs inputs;
  inputs.nationalDex = info->nationalDex;
  inputs.tint = Palette::bronze();
  inputs.size = size;
  inputs.showsHeldCaption = true;
  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  holder->setObjectName(QStringLiteral("sprite"));
  holder->setFixedSize(frame, frame);
  auto* preview = new SpeciesSpritePreview(inputs, data, holder);
  preview->setGeometry((frame - preview->sizeHint().width()) / 2, (frame - preview->sizeHint().height()) / 2,
                       preview->sizeHint().width(), preview->sizeHint().height());
  return holder;
}

// A small capsule caption ("EARNED").
class CapsuleBadge : public QLabel {
public:
  explicit CapsuleBadge(const QString& caption) : QLabel(caption)
  {
    setTextFormat(Qt::PlainText);
    setFont(tolv::font(10, QFont::Black, false, 0.4));
    tolv::setLabelColor(this, Palette::gold());
    setContentsMargins(6, 2, 6, 2);
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::gold(), 0.14));
    const QRectF r(rect());
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.end();
    QLabel::paintEvent(event);
  }
};

} // namespace

// --- Hall of Fame
// -------------------------------------------------------------------------------------------

QString HallOfFamePanel::memberName(const quarn::HallOfFameMember& member)
{
  if (!member.nickname.empty())
    return text(member.nickname);
  return GameDataService::shared().speciesName(member.species);
}

HallOfFamePanel::HallOfFamePanel(const std::vector<quarn::HallOfFameEntry>& entries, QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("HALL OF FAME")));
  if (entries.empty()) {
    layout->addWidget(emptyCard(QStringLiteral("No Hall of Fame teams stored in this save file.")));
    return;
  }
  for (const auto& entry : entries) {
    auto* card = new RecordCard(14);
    card->setObjectName(QStringLiteral("records.hof.win") + QString::number(entry.winNumber));
    QVBoxLayout* cardColumn = column(card, 8, QMargins(12, 12, 12, 12));
    QLabel* title = tolv::label(QStringLiteral("Win #") + QString::number(entry.winNumber),
                                tolv::font(14, QFont::Bold, true), Palette::gold());
    title->setObjectName(QStringLiteral("title"));
    cardColumn->addWidget(title);
    auto* grid = new QWidget;
    grid->setAttribute(Qt::WA_TranslucentBackground);
    auto* cells = new AdaptiveGridLayout(140, 8, 6, grid);
    cells->setUniformRowHeight(true);
    for (const auto& member : entry.members) {
      auto* cell = new QWidget;
      cell->setObjectName(QStringLiteral("member"));
      cell->setAttribute(Qt::WA_TranslucentBackground);
      QHBoxLayout* cellRow = row(6);
      cell->setLayout(cellRow);
      if (QWidget* sprite = speciesSprite(member.species, 28, 30))
        cellRow->addWidget(sprite);
      auto* texts = new QVBoxLayout;
      texts->setSpacing(0);
      QLabel* name = tolv::label(memberName(member), tolv::font(13, QFont::DemiBold), Palette::bronzeText());
      name->setObjectName(QStringLiteral("name"));
      texts->addWidget(name);
      texts->addWidget(tolv::label(QStringLiteral("Lv. ") + QString::number(member.level),
                                   tolv::font(11, QFont::Medium, true), Palette::textSecondary()));
      cellRow->addLayout(texts, 1);
      cells->addWidget(cell);
    }
    cardColumn->addWidget(grid);
    layout->addWidget(card);
  }
}

// --- Trainer card
// ---------------------------------------------------------------------------------------------

QString TrainerCardPanel::countText(const TrainerRecords& records)
{
  return QString::number(records.starsEarned()) + QStringLiteral(" of ") +
         QString::number(records.starsMax()) + QStringLiteral(" stars");
}

QString TrainerCardPanel::criterionText(const TrainerRecords::Star& star)
{
  QString criterion = text(star.criterion);
  if (!star.determinable)
    criterion += QStringLiteral(" · can’t be read from a save");
  return criterion;
}

TrainerCardPanel::TrainerCardPanel(const TrainerRecords& records, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.trainerCard"));
  auto* content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  QVBoxLayout* inner = column(content, 12);

  QHBoxLayout* strip = row(10);
  for (std::int64_t i = 0; i < records.starsMax(); ++i) {
    const bool filled = i < records.starsEarned();
    QWidget* star = filled ? glyph("star.fill"_sym, 19, Palette::gold())
                           : glyph("star"_sym, 19, withOpacity(Palette::bronzeText(), 0.3));
    star->setObjectName(filled ? QStringLiteral("strip.filled") : QStringLiteral("strip.empty"));
    strip->addWidget(star);
  }
  QLabel* count =
      tolv::label(countText(records), tolv::font(14, QFont::Bold, true), Palette::textSecondary());
  count->setObjectName(QStringLiteral("count"));
  count->setContentsMargins(4, 0, 0, 0);
  strip->addWidget(count);
  strip->addStretch(1);
  inner->addLayout(strip);

  auto* list = new QVBoxLayout;
  list->setSpacing(8);
  for (const auto& star : records.stars) {
    auto* starRow = new QWidget;
    starRow->setAttribute(Qt::WA_TranslucentBackground);
    starRow->setObjectName(QStringLiteral("star") + QString::number(star.index));
    QHBoxLayout* line = row(10);
    starRow->setLayout(line);
    QWidget* state = star.earned ? glyph("checkmark.seal.fill"_sym, 16, Palette::gold(), 18)
                     : star.determinable
                         ? glyph("circle"_sym, 16, withOpacity(Palette::bronzeText(), 0.5), 18)
                         : glyph("questionmark.circle"_sym, 16, withOpacity(Palette::bronzeText(), 0.35), 18);
    state->setObjectName(star.earned         ? QStringLiteral("state.earned")
                         : star.determinable ? QStringLiteral("state.open")
                                             : QStringLiteral("state.unknown"));
    line->addWidget(state, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    QLabel* title = tolv::label(text(star.title), tolv::font(14, QFont::DemiBold),
                                star.earned ? Palette::bronzeText() : Palette::textSecondary());
    title->setObjectName(QStringLiteral("title"));
    texts->addWidget(title);
    QLabel* criterion =
        wrappingLabel(criterionText(star), tolv::font(12, QFont::Normal), Palette::textSecondary());
    criterion->setObjectName(QStringLiteral("criterion"));
    texts->addWidget(criterion);
    line->addLayout(texts, 1);
    line->addSpacing(6);
    if (star.earned) {
      auto* badge = new CapsuleBadge(QStringLiteral("EARNED"));
      badge->setObjectName(QStringLiteral("earned"));
      line->addWidget(badge, 0, Qt::AlignTop);
    }
    list->addWidget(starRow);
  }
  inner->addLayout(list);

  QVBoxLayout* outer = column(this, 0);
  outer->addWidget(new TolvCard(QStringLiteral("Trainer Card"), content));
}

// --- Achievements
// -----------------------------------------------------------------------------------------------

std::vector<TrainerRecords::Achievement>
AchievementWall::ordered(std::vector<TrainerRecords::Achievement> list)
{
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
    if (a.isComplete() != b.isComplete())
      return a.isComplete();
    if (a.earnedTier() != b.earnedTier())
      return a.earnedTier() > b.earnedTier();
    return a.value > b.value;
  });
  return list;
}

AchievementWall::AchievementWall(const std::vector<TrainerRecords::Achievement>& achievements,
                                 QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.achievements"));
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("ACHIEVEMENTS")));
  auto* grid = new QWidget;
  grid->setAttribute(Qt::WA_TranslucentBackground);
  auto* tiles = new AdaptiveGridLayout(230, 10, 10, grid);
  tiles->setUniformRowHeight(true);
  for (const auto& achievement : ordered(achievements)) {
    const bool complete = achievement.isComplete();
    const std::int64_t tier = achievement.earnedTier();
    auto* tile = new BronzeTile(complete);
    tile->setObjectName(QStringLiteral("achievement.") + text(achievement.key));
    QVBoxLayout* tileColumn = column(tile, 6, QMargins(12, 12, 12, 12));

    QHBoxLayout* head = row(8);
    const QColor medalColor = complete    ? Palette::gold()
                              : tier >= 1 ? Palette::bronze()
                                          : withOpacity(Palette::bronzeText(), 0.35);
    head->addWidget(glyph(complete ? "medal.fill"_sym : "medal"_sym, 17, medalColor));
    QLabel* title = wrappingLabel(text(achievement.title), tolv::font(14, QFont::DemiBold),
                                  tier >= 1 ? Palette::bronzeText() : Palette::textSecondary());
    title->setObjectName(QStringLiteral("title"));
    head->addWidget(title, 1);
    std::vector<bool> lit;
    for (std::int64_t i = 0; i < achievement.tierCount(); ++i)
      lit.push_back(i < tier);
    auto* pips = new PipRow(std::move(lit), 6, 3);
    pips->setObjectName(QStringLiteral("pips"));
    head->addWidget(pips);
    tileColumn->addLayout(head);

    QHBoxLayout* values = row(4);
    QLabel* value = tolv::label(grouped(achievement.value), tolv::font(14, QFont::Bold, true),
                                complete ? Palette::gold() : withOpacity(Palette::bronzeText(), 0.85));
    value->setObjectName(QStringLiteral("value"));
    values->addWidget(value);
    QLabel* unit =
        tolv::label(text(achievement.unit), tolv::font(11, QFont::Medium), Palette::textTertiary());
    unit->setObjectName(QStringLiteral("unit"));
    values->addWidget(unit);
    values->addStretch(1);
    const auto next = achievement.nextThreshold();
    QLabel* trailing =
        next ? tolv::label(QStringLiteral("next ") + grouped(*next), tolv::font(11, QFont::DemiBold, true),
                           Palette::textTertiary())
             : tolv::label(QStringLiteral("MAX"), tolv::font(10, QFont::Black, false, 0.4), Palette::gold());
    trailing->setObjectName(QStringLiteral("next"));
    values->addWidget(trailing);
    tileColumn->addLayout(values);
    tiles->addWidget(tile);
  }
  layout->addWidget(grid);
}

// --- Frontier
// -----------------------------------------------------------------------------------------------

QString FrontierPanel::levelLabel(const TrainerRecords::FrontierSymbol& symbol)
{
  if (symbol.gold)
    return QStringLiteral("GOLD");
  if (symbol.silver)
    return QStringLiteral("SILVER");
  return QStringLiteral("—");
}

FrontierPanel::FrontierPanel(const std::vector<TrainerRecords::FrontierSymbol>& symbols, QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.frontier"));
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("BATTLE FRONTIER SYMBOLS")));
  auto* grid = new QWidget;
  grid->setAttribute(Qt::WA_TranslucentBackground);
  auto* tiles = new AdaptiveGridLayout(150, 8, 8, grid);
  tiles->setUniformRowHeight(true);
  for (const auto& symbol : symbols) {
    const QColor tint = symbol.gold     ? Palette::gold()
                        : symbol.silver ? Palette::bronze()
                                        : withOpacity(Palette::bronzeText(), 0.35);
    auto* tile = new BronzeTile(symbol.gold);
    tile->setObjectName(QStringLiteral("frontier.") + text(symbol.facility));
    auto* line = new QHBoxLayout(tile);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(8);
    line->addWidget(glyph(symbol.earned() ? "seal.fill"_sym : "seal"_sym, 17, tint));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(
        tolv::label(text(symbol.symbol), tolv::font(14, QFont::DemiBold), Palette::bronzeText()));
    texts->addWidget(
        tolv::label(text(symbol.facility), tolv::font(11, QFont::Medium), Palette::textTertiary()));
    line->addLayout(texts);
    line->addStretch(1);
    QLabel* level = tolv::label(levelLabel(symbol), tolv::font(10, QFont::Black, false, 0.4), tint);
    level->setObjectName(QStringLiteral("level"));
    line->addWidget(level);
    tiles->addWidget(tile);
  }
  layout->addWidget(grid);
}

// --- Lifetime statistics
// --------------------------------------------------------------------------------------

std::vector<TrainerRecords::StatValue>
LifetimeStatsPanel::main(const std::vector<TrainerRecords::StatValue>& stats)
{
  std::vector<TrainerRecords::StatValue> result;
  std::copy_if(stats.begin(), stats.end(), std::back_inserter(result),
               [](const auto& s) { return !s.info.novelty; });
  return result;
}

std::vector<TrainerRecords::StatValue>
LifetimeStatsPanel::novelties(const std::vector<TrainerRecords::StatValue>& stats)
{
  std::vector<TrainerRecords::StatValue> result;
  std::copy_if(stats.begin(), stats.end(), std::back_inserter(result),
               [](const auto& s) { return s.info.novelty && s.value > 0; });
  return result;
}

QString LifetimeStatsPanel::phrase(const TrainerRecords::StatValue& stat)
{
  return text(stat.info.phrase(stat.value, [](std::int64_t v) { return grouped(v).toStdString(); }));
}

LifetimeStatsPanel::LifetimeStatsPanel(const std::vector<TrainerRecords::StatValue>& stats, QWidget* parent)
    : QWidget(parent)
{
  // The statistic the league counts shows its value in gold.
  constexpr std::int64_t leagueChampionID = 10;
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.lifetimeStats"));
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("LIFETIME STATS")));
  auto* card = new RecordCard(14);
  card->setObjectName(QStringLiteral("grid"));
  auto* cells = new AdaptiveGridLayout(200, 10, 6, card);
  cells->setUniformRowHeight(true);
  cells->setContentsMargins(12, 12, 12, 12);
  for (const auto& stat : main(stats)) {
    auto* line = new QWidget;
    line->setAttribute(Qt::WA_TranslucentBackground);
    line->setObjectName(QStringLiteral("stat") + QString::number(stat.info.id));
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 1, 0, 1);
    h->setSpacing(8);
    h->addWidget(tolv::label(text(stat.info.label), tolv::font(13, QFont::Medium), Palette::textSecondary()));
    h->addStretch(1);
    h->addSpacing(6);
    QLabel* value = tolv::label(grouped(stat.value), tolv::font(13, QFont::Bold, true),
                                stat.info.id == leagueChampionID ? Palette::gold() : Palette::bronzeText());
    value->setObjectName(QStringLiteral("value"));
    h->addWidget(value);
    cells->addWidget(line);
  }
  layout->addWidget(card);
  const auto facts = novelties(stats);
  if (facts.empty())
    return;
  auto* funFacts = new QWidget;
  funFacts->setAttribute(Qt::WA_TranslucentBackground);
  funFacts->setObjectName(QStringLiteral("funFacts"));
  QVBoxLayout* factColumn = column(funFacts, 5, QMargins(0, 2, 0, 0));
  factColumn->addWidget(tolv::label(QStringLiteral("FUN FACTS"), tolv::font(10, QFont::Black, false, 0.8),
                                    Palette::textTertiary()));
  for (const auto& fact : facts) {
    QLabel* sentence = wrappingLabel(phrase(fact), tolv::font(13, QFont::Normal), Palette::textSecondary());
    sentence->setObjectName(QStringLiteral("fact"));
    factColumn->addWidget(sentence);
  }
  layout->addWidget(funFacts);
}

// --- Minigames
// ------------------------------------------------------------------------------------------------

QString MinigameRecordsPanel::towerModeName(std::int64_t modeIndex)
{
  static const std::array<const char*, 4> names{"Open Mode", "Open Mode (Hard)", "Direct Mode",
                                                "Direct Mode (Hard)"};
  if (modeIndex < 0 || modeIndex >= static_cast<std::int64_t>(names.size()))
    return QStringLiteral("Mode ") + QString::number(modeIndex);
  return QString::fromUtf8(names[static_cast<std::size_t>(modeIndex)]);
}

QString MinigameRecordsPanel::towerTimeText(const quarn::TrainerTowerModeRecord& record)
{
  // The stored time counts frames at sixty to the second; the board shows minutes and seconds of it.
  return QString::asprintf("%lld:%02lld", static_cast<long long>(record.minutes()),
                           static_cast<long long>(record.seconds()));
}

QString MinigameRecordsPanel::speedsText(const std::vector<std::int64_t>& speeds)
{
  QStringList parts;
  for (std::size_t i = 0; i < speeds.size(); ++i) {
    if (speeds[i] > 0)
      parts << QString::number(i + 2) + QStringLiteral("P: ") + QString::number(speeds[i]);
  }
  return parts.join(QStringLiteral(" · "));
}

std::vector<std::pair<QString, QString>> MinigameRecordsPanel::rows(const MinigameReadings& r,
                                                                    quarn::GameVersion version)
{
  const bool tower = std::any_of(r.trainerTower.begin(), r.trainerTower.end(),
                                 [](const auto& mode) { return mode.hasRecord(); });
  const auto& speeds = r.berryCrush.pressingSpeeds;
  const bool anySpeed = std::any_of(speeds.begin(), speeds.end(), [](std::int64_t s) { return s > 0; });
  const bool berryCrush = r.berryCrush.berryPowder > 0 || anySpeed;
  const bool jump = r.pokemonJump.bestScore > 0;
  const bool picking = r.berryPicking.bestScore > 0;
  const bool frontier = r.frontierStreaks && (r.frontierStreaks->battleTowerSingles50 > 0 ||
                                              r.frontierStreaks->battleTowerSinglesOpen > 0 ||
                                              r.frontierStreaks->battlePoints > 0);
  const bool present =
      r.gameCornerCoins > 0 || tower || berryCrush || jump || picking || frontier || !r.linkBattles.empty();
  std::vector<std::pair<QString, QString>> out;
  if (!present)
    return out;
  const bool kanto = version == quarn::GameVersion::fireRed || version == quarn::GameVersion::leafGreen;
  if (r.gameCornerCoins > 0)
    out.emplace_back(QStringLiteral("Game Corner coins"), grouped(r.gameCornerCoins));
  else if (kanto)
    out.emplace_back(QStringLiteral("Game Corner coins"), QStringLiteral("0"));
  for (const auto& mode : r.trainerTower) {
    if (!mode.hasRecord())
      continue;
    QString value;
    if (mode.floorsCleared >= 1)
      value = QStringLiteral("Floor ") + QString::number(mode.floorsCleared) + QStringLiteral(" · ");
    out.emplace_back(towerModeName(mode.modeIndex), value + towerTimeText(mode));
  }
  if (berryCrush) {
    out.emplace_back(QStringLiteral("Berry Crush powder"), grouped(r.berryCrush.berryPowder));
    if (anySpeed)
      out.emplace_back(QStringLiteral("Berry Crush speeds"), speedsText(speeds));
  }
  if (jump)
    out.emplace_back(QStringLiteral("Pokémon Jump best"), grouped(r.pokemonJump.bestScore));
  if (picking)
    out.emplace_back(QStringLiteral("Dodrio Berry-Picking best"), grouped(r.berryPicking.bestScore));
  for (const auto& link : r.linkBattles) {
    const QString name = link.trainerName.empty() ? QStringLiteral("???") : text(link.trainerName);
    out.emplace_back(QStringLiteral("Link vs ") + name,
                     QStringLiteral("W ") + QString::number(link.wins) + QStringLiteral(" · L ") +
                         QString::number(link.losses) + QStringLiteral(" · D ") +
                         QString::number(link.draws));
  }
  if (frontier) {
    out.emplace_back(QStringLiteral("Battle Tower streaks"),
                     QStringLiteral("Lv50 ") + QString::number(r.frontierStreaks->battleTowerSingles50) +
                         QStringLiteral(" · Open ") +
                         QString::number(r.frontierStreaks->battleTowerSinglesOpen));
    if (r.frontierStreaks->battlePoints > 0)
      out.emplace_back(QStringLiteral("Battle Points"), grouped(r.frontierStreaks->battlePoints));
  }
  return out;
}

MinigameRecordsPanel::MinigameRecordsPanel(const MinigameReadings& readings, quarn::GameVersion version,
                                           QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.minigames"));
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("MINIGAME & LINK RECORDS")));
  auto* card = new RecordCard(14);
  QVBoxLayout* cardColumn = column(card, 6, QMargins(12, 12, 12, 12));
  const auto lines = rows(readings, version);
  if (lines.empty()) {
    QLabel* sentence =
        wrappingLabel(QStringLiteral("No minigame or link records stored in this save yet — Game "
                                     "Corner coins, wireless scores, and Trainer Tower times "
                                     "appear here once you earn them."),
                      tolv::font(13, QFont::Normal), Palette::textSecondary());
    sentence->setObjectName(QStringLiteral("empty"));
    cardColumn->addWidget(sentence);
  }
  for (const auto& [label, value] : lines) {
    auto* line = new QWidget;
    line->setAttribute(Qt::WA_TranslucentBackground);
    line->setObjectName(QStringLiteral("row"));
    auto* h = new QHBoxLayout(line);
    h->setContentsMargins(0, 1, 0, 1);
    h->setSpacing(8);
    QLabel* name = wrappingLabel(label, tolv::font(13, QFont::Medium), Palette::textSecondary());
    name->setObjectName(QStringLiteral("label"));
    h->addWidget(name, 1);
    h->addSpacing(6);
    QLabel* shown = wrappingLabel(value, tolv::font(13, QFont::Bold, true), Palette::bronzeText());
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setObjectName(QStringLiteral("value"));
    h->addWidget(shown);
    cardColumn->addWidget(line);
  }
  layout->addWidget(card);
}

// --- Contest museum
// -------------------------------------------------------------------------------------------

QString ContestMuseumPanel::categoryLabel(std::int64_t category)
{
  static const std::array<const char*, 5> categories{"Cool", "Beauty", "Cute", "Smart", "Tough"};
  if (category < 0 || category >= static_cast<std::int64_t>(categories.size()))
    return QStringLiteral("Contest");
  return QString::fromUtf8(categories[static_cast<std::size_t>(category)]) + QStringLiteral(" · Master");
}

ContestMuseumPanel::ContestMuseumPanel(const std::vector<quarn::ContestWinnerRecord>& winners,
                                       QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.contestMuseum"));
  QVBoxLayout* layout = column(this, 8);
  layout->addWidget(sectionHeader(QStringLiteral("CONTEST MUSEUM")));
  if (winners.empty()) {
    layout->addWidget(emptyCard(QStringLiteral(
        "No contest portraits hang in Lilycove Museum yet — win a Master Rank contest to see one here.")));
    return;
  }
  auto* grid = new QWidget;
  grid->setAttribute(Qt::WA_TranslucentBackground);
  auto* cards = new AdaptiveGridLayout(200, 8, 8, grid);
  cards->setUniformRowHeight(true);
  for (const auto& winner : winners) {
    auto* card = new RecordCard(14);
    card->setObjectName(QStringLiteral("records.contestMuseum.winner") + QString::number(winner.index));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(10, 10, 10, 10);
    line->setSpacing(10);
    if (QWidget* sprite = speciesSprite(winner.species, 36, 38))
      line->addWidget(sprite);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    const QString name = winner.pokemonName.empty() ? GameDataService::shared().speciesName(winner.species)
                                                    : text(winner.pokemonName);
    QLabel* nameLabel = tolv::label(name, tolv::font(14, QFont::DemiBold), Palette::bronzeText());
    nameLabel->setObjectName(QStringLiteral("name"));
    texts->addWidget(nameLabel);
    QLabel* category =
        tolv::label(categoryLabel(winner.category), tolv::font(12, QFont::Medium), Palette::textSecondary());
    category->setObjectName(QStringLiteral("category"));
    texts->addWidget(category);
    if (!winner.trainerName.empty())
      texts->addWidget(tolv::label(text(winner.trainerName), tolv::font(12, QFont::DemiBold),
                                   withOpacity(Palette::gold(), 0.85)));
    line->addLayout(texts);
    line->addStretch(1);
    cards->addWidget(card);
  }
  layout->addWidget(grid);
}

// --- Ribbons line
// ---------------------------------------------------------------------------------------------

RibbonsCollectedLine::RibbonsCollectedLine(std::int64_t count, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("records.ribbonsCollected"));
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(4, 0, 4, 0);
  line->setSpacing(8);
  line->addWidget(glyph("rosette"_sym, 16, Palette::gold()));
  QLabel* label = tolv::label(QStringLiteral("Ribbons collected: ") + grouped(count),
                              tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  label->setObjectName(QStringLiteral("text"));
  line->addWidget(label);
  line->addStretch(1);
}

} // namespace ostrel::records
