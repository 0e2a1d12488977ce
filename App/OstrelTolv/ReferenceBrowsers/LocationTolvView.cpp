#include "OstrelTolv/ReferenceBrowsers/LocationTolvView.h"

#include <algorithm>
#include <map>
#include <numeric>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Presentation/PlaceName.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

QString locationText(const std::string& text)
{
  return QString::fromStdString(text);
}

QFont rowFont()
{
  return tolv::font(16, QFont::DemiBold);
}

// Every word with its first letter in upper case and the rest in lower case; words are split at white space.
QString capitalisedWords(const QString& text)
{
  QString result = text.toLower();
  bool wordStart = true;
  for (QChar& c : result) {
    if (c.isSpace()) {
      wordStart = true;
    } else if (wordStart) {
      c = c.toUpper();
      wordStart = false;
    }
  }
  return result;
}

QVBoxLayout* section(QVBoxLayout* column, const QString& title, QWidget* parent)
{
  column->addWidget(new CodexDivider(parent));
  auto* heading = tolv::label(title, tolv::font(18, QFont::DemiBold), Palette::gold(), parent);
  heading->setObjectName(QStringLiteral("locations.sectionTitle"));
  column->addWidget(heading);
  auto* rows = new QVBoxLayout;
  rows->setSpacing(8);
  column->addLayout(rows);
  return rows;
}

QHBoxLayout* row(QVBoxLayout* rows)
{
  auto* line = new QHBoxLayout;
  line->setSpacing(10);
  rows->addLayout(line);
  return line;
}

void flexibleSpace(QHBoxLayout* line)
{
  line->addSpacing(4);
  line->addStretch(1);
}

} // namespace

// MARK: LocationRowDelegate

LocationRowDelegate::LocationRowDelegate(int rowSpacing, QObject* parent)
    : ReferenceRowDelegate(rowSpacing, parent)
{
}

// Rows ask for 200 wide; the list stretches them to its width.
QSize LocationRowDelegate::contentSize(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return {180, std::max(16, QFontMetrics(rowFont()).height())};
}

void LocationRowDelegate::paintContent(QPainter& painter, const QRectF& content,
                                       const QModelIndex& index) const
{
  const QRectF pin(content.left(), content.center().y() - 7, 14, 14);
  SymbolIcon::paint(painter, pin, "mappin.circle.fill"_sym, withOpacity(Palette::gold(), 0.8));
  const QRectF text(pin.right() + 8, content.top(), content.right() - pin.right() - 8, content.height());
  painter.setFont(rowFont());
  painter.setPen(Palette::bronzeText());
  LaidOutText::draw(painter, text, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(rowFont()).elidedText(index.data().toString(), Qt::ElideRight,
                                                       static_cast<int>(text.width())));
}

// MARK: LocationDetail

QString LocationDetail::WildLine::id() const
{
  QString text = QString::number(speciesKey) + u'|' + locationText(method) + u'|' +
                 locationText(timeOfDay.value_or(std::string())) + u'|' + locationText(season.value_or(std::string()));
  if (area)
    text += u'|' + locationText(*area);
  return text;
}

std::vector<std::string> LocationDetail::areas(const std::vector<quarn::LocationEncounterSpecies>& encounters)
{
  std::vector<std::string> names;
  for (const quarn::LocationEncounterSpecies& row : encounters)
    if (row.area && std::find(names.begin(), names.end(), *row.area) == names.end())
      names.push_back(*row.area);
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return naturalLess(locationText(a), locationText(b)); });
  return names;
}

QString LocationDetail::areasText(const std::vector<std::string>& areas)
{
  QStringList names;
  for (const std::string& area : areas)
    names << locationText(area);
  return QStringLiteral("Areas: ") + names.join(QStringLiteral(", "));
}

std::vector<LocationDetail::WildLine>
LocationDetail::wildLines(const std::vector<quarn::LocationEncounterSpecies>& encounters)
{
  std::vector<WildLine> lines;
  std::map<QString, std::size_t> byID;
  for (const quarn::LocationEncounterSpecies& row : encounters) {
    WildLine line{row.speciesKey, row.method,   row.timeOfDay,  row.season,
                  row.levelMin,   row.levelMax, row.slotChance, row.area};
    const auto [it, added] = byID.try_emplace(line.id(), lines.size());
    if (added) {
      lines.push_back(std::move(line));
      continue;
    }
    WildLine& merged = lines[it->second];
    merged.levelMin = std::min(merged.levelMin, row.levelMin);
    merged.levelMax = std::max(merged.levelMax, row.levelMax);
    merged.rate += row.slotChance;
  }
  std::vector<std::pair<QList<uint>, std::size_t>> keys;
  keys.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    keys.emplace_back(plainOrderKey(lines[i].id()), i);
  std::sort(keys.begin(), keys.end(), [&lines](const auto& a, const auto& b) {
    const WildLine& x = lines[a.second];
    const WildLine& y = lines[b.second];
    if (x.speciesKey != y.speciesKey)
      return x.speciesKey < y.speciesKey;
    if (x.rate != y.rate)
      return x.rate > y.rate;
    return a.first < b.first;
  });
  std::vector<WildLine> sorted;
  sorted.reserve(lines.size());
  for (const auto& key : keys)
    sorted.push_back(lines[key.second]);
  return sorted;
}

QString LocationDetail::methodLabel(const QString& code)
{
  static const std::pair<const char*, const char*> ownLabels[] = {
      {"headbutt", "Headbutt"},
      {"headbutt_rare", "Headbutt (Rare)"},
      {"swarm", "Swarm"},
  };
  QString normalised = code;
  normalised.replace(u'-', u'_');
  for (const auto& [key, label] : ownLabels)
    if (normalised == QLatin1String(key))
      return QString::fromUtf8(label);
  if (const char* label = knownEncounterMethodLabel(normalised.toStdString()))
    return QString::fromUtf8(label);
  QStringList pieces = normalised.split(u'_', Qt::SkipEmptyParts);
  for (QString& piece : pieces)
    piece = capitalisedWords(piece);
  return pieces.join(u' ');
}

std::optional<QString> LocationDetail::timeBandLabel(const std::optional<std::string>& code)
{
  return ostrel::timeBandLabel(code);
}

std::optional<QString> LocationDetail::seasonLabel(const std::optional<std::string>& code)
{
  return ostrel::seasonLabel(code);
}

QString LocationDetail::levelText(std::int64_t levelMin, std::int64_t levelMax)
{
  QString text = QStringLiteral("Lv ") + QString::number(levelMin);
  if (levelMax != levelMin)
    text += u'–' + QString::number(levelMax);
  return text;
}

QString LocationDetail::timeHelp(const QString& label)
{
  return QStringLiteral("Grass encounters differ by time of day — this species appears in the ") +
         label.toLower() + u'.';
}

QString LocationDetail::seasonHelp(const QString& label)
{
  return QStringLiteral("Generation V wild tables differ by season — this species appears in ") + label +
         u'.';
}

QString LocationDetail::findMethodLabel(const QString& method)
{
  return capitalisedWords(method);
}

LocationDetail::LocationDetail(const quarn::TolvLocation& location, quarn::GameVersion version,
                               const quarn::DozoduzStore* store, GameDataService& data, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("locations.detail"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* title = tolv::label(prettifiedPlaceName(locationText(location.name)), tolv::font(26, QFont::Bold),
                            Palette::titleText(), this);
  title->setObjectName(QStringLiteral("locations.detailTitle"));
  title->setWordWrap(true);
  column->addWidget(title);
  if (location.parentRegion && !location.parentRegion->empty()) {
    auto* region = tolv::label(prettifiedPlaceName(locationText(*location.parentRegion)),
                               tolv::font(14, QFont::Medium), Palette::textSecondary(), this);
    region->setObjectName(QStringLiteral("locations.region"));
    column->addWidget(region);
  }

  const auto encounters = store ? store->encountersAtLocation(version, location.locationID)
                                : std::vector<quarn::LocationEncounterSpecies>{};
  const std::vector<std::string> areaNames = areas(encounters);
  if (!areaNames.empty()) {
    auto* summary =
        tolv::label(areasText(areaNames), tolv::font(14, QFont::Medium), Palette::textSecondary(), this);
    summary->setObjectName(QStringLiteral("locations.areas"));
    summary->setWordWrap(true);
    summary->setToolTip(
        QStringLiteral("Each area has its own wild table: a chance below holds in its area only."));
    column->addWidget(summary);
  }
  const auto finds = store ? store->itemFindsAtLocation(version, location.locationID)
                           : std::vector<quarn::LocatedItemFind>{};
  const auto trainers =
      store ? store->trainersAtLocation(version, location.locationID) : std::vector<quarn::TrainerInfo>{};

  if (encounters.empty() && finds.empty() && trainers.empty()) {
    auto* empty = tolv::label(QStringLiteral("No catalogued encounters, items, or trainers here."),
                              tolv::font(14, QFont::Normal), Palette::textSecondary(), this);
    empty->setObjectName(QStringLiteral("locations.emptySentence"));
    column->addWidget(empty);
  }

  const auto lines = wildLines(encounters);
  if (!lines.empty()) {
    QVBoxLayout* rows = section(column, QStringLiteral("Wild Pokémon"), this);
    // A place of several areas shows its lines area by area: first those that hold everywhere in it.
    std::vector<std::optional<std::string>> groups;
    if (areaNames.empty()) {
      groups.emplace_back(std::nullopt);
    } else {
      if (std::any_of(lines.begin(), lines.end(), [](const WildLine& wild) { return !wild.area; }))
        groups.emplace_back(std::nullopt);
      groups.insert(groups.end(), areaNames.begin(), areaNames.end());
    }
    // Level, rate and method sit in columns of one width down the section.
    std::vector<QWidget*> methods;
    for (const std::optional<std::string>& group : groups) {
      if (!areaNames.empty()) {
        auto* heading = tolv::label(group ? locationText(*group) : QStringLiteral("Every area"),
                                    tolv::font(14, QFont::DemiBold), Palette::textSecondary(), this);
        heading->setObjectName(QStringLiteral("locations.areaHeading"));
        rows->addWidget(heading);
      }
      for (const WildLine& wild : lines) {
        if (wild.area != group)
          continue;
        QHBoxLayout* line = row(rows);
        line->addWidget(new TolvSprite(wild.speciesKey, false, 28, Palette::bronze(), this));
        auto* name = tolv::label(referenceSpeciesName(store, data, version, wild.speciesKey),
                                 tolv::font(14, QFont::Medium), Palette::bronzeText(), this);
        name->setObjectName(QStringLiteral("locations.wildSpecies"));
        line->addWidget(name);
        if (const auto time = timeBandLabel(wild.timeOfDay)) {
          auto* chip = new TagChip(*time, Palette::textSecondary());
          chip->setObjectName(QStringLiteral("locations.timeChip"));
          chip->setToolTip(timeHelp(*time));
          line->addWidget(chip);
        }
        if (const auto season = seasonLabel(wild.season)) {
          auto* chip = new TagChip(*season, Palette::textSecondary());
          chip->setObjectName(QStringLiteral("locations.seasonChip"));
          chip->setToolTip(seasonHelp(*season));
          line->addWidget(chip);
        }
        flexibleSpace(line);
        auto* level = tolv::label(levelText(wild.levelMin, wild.levelMax),
                                  tolv::font(12, QFont::Normal, true), Palette::textSecondary(), this);
        level->setObjectName(QStringLiteral("locations.levelText"));
        level->setMinimumWidth(level->fontMetrics().horizontalAdvance(QStringLiteral("Lv 100–100")));
        level->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(level);
        if (wild.rate > 0) {
          auto* rate = tolv::label(QString::number(wild.rate) + u'%', tolv::font(12, QFont::Bold, true),
                                   Palette::gold(), this);
          rate->setObjectName(QStringLiteral("locations.rateText"));
          rate->setFixedWidth(40);
          rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
          line->addWidget(rate);
        } else {
          line->addSpacing(40 + line->spacing());
        }
        auto* method = new TagChip(methodLabel(locationText(wild.method)), Palette::bronze());
        method->setObjectName(QStringLiteral("locations.methodChip"));
        line->addWidget(method);
        methods.push_back(method);
      }
    }
    int methodWidth = 0;
    for (QWidget* method : methods)
      methodWidth = std::max(methodWidth, method->sizeHint().width());
    for (QWidget* method : methods)
      method->setMinimumWidth(methodWidth);
  }

  if (!finds.empty()) {
    QVBoxLayout* rows = section(column, QStringLiteral("Items"), this);
    for (const quarn::LocatedItemFind& find : finds) {
      QHBoxLayout* line = row(rows);
      line->addWidget(new TolvItemSprite(find.itemID, 24, version, data, this));
      QString text = data.itemName(find.itemID, version);
      if (find.quantity >= 2)
        text += QStringLiteral(" ×") + QString::number(find.quantity);
      auto* name = tolv::label(text, tolv::font(14, QFont::Medium), Palette::bronzeText(), this);
      name->setObjectName(QStringLiteral("locations.itemName"));
      line->addWidget(name);
      flexibleSpace(line);
      line->addWidget(new TagChip(findMethodLabel(locationText(find.method)), Palette::bronze()));
    }
  }

  if (!trainers.empty()) {
    QVBoxLayout* rows =
        section(column, QStringLiteral("Trainers — ") + QString::number(trainers.size()), this);
    for (const quarn::TrainerInfo& trainer : trainers) {
      QHBoxLayout* line = row(rows);
      line->addWidget(new SymbolView("person.fill"_sym, 13, Palette::gold(), this));
      auto* name = tolv::label(locationText(trainer.displayName()), tolv::font(14, QFont::Medium),
                               Palette::bronzeText(), this);
      name->setObjectName(QStringLiteral("locations.trainerName"));
      line->addWidget(name);
      flexibleSpace(line);
      line->addWidget(tolv::label(QString::number(trainer.members.size()) + QStringLiteral(" Pokémon"),
                                  tolv::font(12, QFont::Normal), Palette::textSecondary(), this));
    }
  }
  column->addStretch(1);
}

// MARK: LocationTolvView

std::vector<quarn::TolvLocation> LocationTolvView::sortedLocations(std::vector<quarn::TolvLocation> locations)
{
  std::vector<std::pair<QList<uint>, std::size_t>> keys;
  keys.reserve(locations.size());
  for (std::size_t i = 0; i < locations.size(); ++i)
    keys.emplace_back(plainOrderKey(prettifiedPlaceName(locationText(locations[i].name))), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<quarn::TolvLocation> sorted;
  sorted.reserve(locations.size());
  for (const auto& key : keys)
    sorted.push_back(std::move(locations[key.second]));
  return sorted;
}

LocationTolvView::LocationTolvView(quarn::GameVersion version,
                                   std::shared_ptr<const quarn::DozoduzStore> store, QWidget* parent)
    : ReferenceListBrowser(dexLook(QStringLiteral("locations"), "map.fill"_sym,
                                   QStringLiteral("Location Dex"), QStringLiteral("Find a place by name"),
                                   "map"_sym, QStringLiteral("Select a place to see what's there.")),
                           QStringLiteral("places"), version, std::move(store), std::nullopt, parent)
{
  frame()->masterList()->setItemDelegate(new LocationRowDelegate(dexRowSpacing, this));
  locations_ = sortedLocations(store_ ? store_->locations(version_) : std::vector<quarn::TolvLocation>{});
  displayNames_.reserve(locations_.size());
  lowerNames_.reserve(locations_.size());
  for (const quarn::TolvLocation& location : locations_) {
    displayNames_.push_back(prettifiedPlaceName(locationText(location.name)));
    lowerNames_.push_back(displayNames_.back().toLower());
  }
  showList(locations_.size(), false);
}

std::vector<ReferenceRow> LocationTolvView::matchingRows(const QString& query) const
{
  std::vector<ReferenceRow> rows;
  for (std::size_t i = 0; i < locations_.size(); ++i)
    if (query.isEmpty() || lowerNames_[i].contains(query))
      rows.push_back({locations_[i].locationID, displayNames_[i], QString(), 0});
  return rows;
}

QWidget* LocationTolvView::makeDetail(std::int64_t id) const
{
  for (const quarn::TolvLocation& location : locations_)
    if (location.locationID == id)
      return new LocationDetail(location, version_, store_.get(), GameDataService::shared());
  return nullptr;
}

} // namespace ostrel
