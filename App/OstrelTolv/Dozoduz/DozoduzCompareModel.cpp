#include "OstrelTolv/Dozoduz/DozoduzCompareModel.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <unordered_set>
#include <utility>

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Engines/EncounterChance.h"

namespace ostrel {

namespace {

QString qstr(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

DozoduzCompareModel::Sources DozoduzCompareModel::Sources::from(const DozoduzService& service)
{
  Sources sources;
  if (!service.store() || !service.planner() || !service.scoreEngine())
    return sources;
  sources.store = service.store();
  const quarn::AcquisitionPlanner* planner = &*service.planner();
  const quarn::InGameScoreEngine* engine = &*service.scoreEngine();
  sources.plan = [planner](quarn::GameVersion version, std::int64_t key, std::string_view form) {
    return planner->plan(version, key, form, std::nullopt);
  };
  sources.score = [engine](quarn::GameVersion version, std::int64_t key, std::string_view form) {
    return engine->score(version, key, form, std::nullopt).intrinsic;
  };
  return sources;
}

DozoduzCompareModel::DozoduzCompareModel(Sources sources, std::optional<std::int64_t> initialSpeciesKey,
                                         quarn::GameVersion leftVersion, quarn::GameVersion rightVersion,
                                         QObject* parent)
    : QObject(parent), sources_(std::move(sources)), initialSpeciesKey_(initialSpeciesKey),
      leftVersion_(leftVersion),
      rightVersion_(quarn::generation(rightVersion) == quarn::generation(leftVersion)
                        ? rightVersion
                        : sameGenCounterpart(leftVersion))
{
  scheduleSettle();
}

quarn::GameVersion DozoduzCompareModel::sameGenCounterpart(quarn::GameVersion v)
{
  for (const quarn::GameVersion candidate : quarn::allGameVersions)
    if (candidate != v && quarn::generation(candidate) == quarn::generation(v))
      return candidate;
  return v;
}

DozoduzCompareModel::LoadKey DozoduzCompareModel::loadKey() const
{
  LoadKey key;
  if (leftItem_)
    key.leftID = leftItem_->id();
  if (rightItem_)
    key.rightID = rightItem_->id();
  key.leftVersion = leftVersion_;
  key.rightVersion = rightVersion_;
  return key;
}

void DozoduzCompareModel::setVersion(bool isLeft, quarn::GameVersion v)
{
  quarn::GameVersion& mine = isLeft ? leftVersion_ : rightVersion_;
  quarn::GameVersion& other = isLeft ? rightVersion_ : leftVersion_;
  if (mine == v)
    return;
  mine = v;
  if (quarn::generation(other) != quarn::generation(v))
    other = sameGenCounterpart(v);
  changed();
}

void DozoduzCompareModel::selectLeft(const quarn::TolvListItem& item)
{
  leftItem_ = item;
  if (linked_)
    rightItem_ = item;
  changed();
}

void DozoduzCompareModel::selectRight(const quarn::TolvListItem& item)
{
  rightItem_ = item;
  linked_ = false;
  changed();
}

void DozoduzCompareModel::setLinked(bool on)
{
  linked_ = on;
  if (on)
    rightItem_ = leftItem_;
  changed();
}

void DozoduzCompareModel::swap()
{
  std::swap(leftVersion_, rightVersion_);
  if (!linked_)
    std::swap(leftItem_, rightItem_);
  changed();
}

void DozoduzCompareModel::setShiny(bool on)
{
  if (shiny_ == on)
    return;
  shiny_ = on;
  emit stateChanged();
}

void DozoduzCompareModel::changed()
{
  emit stateChanged();
  scheduleSettle();
}

void DozoduzCompareModel::scheduleSettle()
{
  settleQueue_.schedule(this, [this] { settle(); });
}

void DozoduzCompareModel::settle()
{
  settleQueue_.done();
  if (loadedPair_ != versionPair()) {
    loadedPair_ = versionPair();
    loadCatalog();
  }
  if (loadedKey_ != loadKey()) {
    loadedKey_ = loadKey();
    reload();
  }
}

void DozoduzCompareModel::loadCatalog()
{
  if (!sources_.store)
    return;
  std::vector<quarn::TolvListItem> items;
  std::unordered_set<std::string> seen;
  for (const quarn::GameVersion version : {leftVersion_, rightVersion_})
    for (quarn::TolvListItem& item : sources_.store->speciesList(version))
      if (seen.insert(item.id()).second)
        items.push_back(std::move(item));
  std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
    if (a.nationalDex != b.nationalDex)
      return a.nationalDex < b.nationalDex;
    return a.formKey < b.formKey;
  });
  catalog_ = std::move(items);
  const bool itemsWereAbsent = !leftItem_ || !rightItem_;
  if (!leftItem_) {
    const auto withKey = [this](bool baseOnly) -> std::optional<quarn::TolvListItem> {
      for (const auto& item : catalog_)
        if (item.speciesKey == *initialSpeciesKey_ && (!baseOnly || item.formKey == "base"))
          return item;
      return std::nullopt;
    };
    if (initialSpeciesKey_)
      leftItem_ = withKey(true);
    if (!leftItem_ && initialSpeciesKey_)
      leftItem_ = withKey(false);
    if (!leftItem_ && !catalog_.empty())
      leftItem_ = catalog_.front();
  }
  if (!rightItem_) {
    if (linked_)
      rightItem_ = leftItem_;
    else if (!catalog_.empty())
      rightItem_ = catalog_.front();
  }
  emit catalogChanged();
  if (itemsWereAbsent)
    emit stateChanged();
}

void DozoduzCompareModel::reload()
{
  leftSide_ = makeSide(leftItem_, leftVersion_);
  rightSide_ = makeSide(rightItem_, rightVersion_);
  emit sidesChanged();
}

CompareSide DozoduzCompareModel::makeSide(const std::optional<quarn::TolvListItem>& item,
                                          quarn::GameVersion version) const
{
  CompareSide side;
  side.version = version;
  side.item = item;
  if (!sources_.store || !item)
    return side;
  side.entry = sources_.store->entry(version, item->speciesKey, item->formKey);
  if (!side.entry)
    return side;
  if (sources_.score)
    side.score = sources_.score(version, item->speciesKey, item->formKey);
  if (sources_.plan) {
    quarn::AcquisitionPlan plan = sources_.plan(version, item->speciesKey, item->formKey);
    side.pathCount = static_cast<std::int64_t>(plan.paths.size());
    if (!plan.paths.empty())
      side.bestPath = std::move(plan.paths.front());
  }
  side.levelUpMoves = sources_.store->levelUpMoves(version, item->speciesKey, item->formKey);
  side.encounters = compareEncounters(*sources_.store, version, *item);
  return side;
}

std::vector<CompareEncRow> DozoduzCompareModel::compareEncounters(const quarn::DozoduzStore& store,
                                                                  quarn::GameVersion version,
                                                                  const quarn::TolvListItem& item)
{
  const std::vector<quarn::Encounter> encounters = store.encounters(version, item.speciesKey, item.formKey);
  if (encounters.empty())
    return {};
  std::map<std::int64_t, QString> names;
  for (const quarn::TolvLocation& location : store.locations(version))
    names.emplace(location.locationID, qstr(location.name));

  std::vector<std::int64_t> order;
  std::map<std::int64_t, std::vector<quarn::Encounter>> groups;
  for (const quarn::Encounter& encounter : encounters) {
    auto [it, inserted] = groups.try_emplace(encounter.locationID);
    if (inserted)
      order.push_back(encounter.locationID);
    it->second.push_back(encounter);
  }

  std::vector<CompareEncRow> rows;
  rows.reserve(order.size());
  for (const std::int64_t id : order) {
    const auto& group = groups[id];
    std::set<QString> labels;
    std::int64_t low = group.front().minLevel;
    std::int64_t high = group.front().maxLevel;
    for (const quarn::Encounter& encounter : group) {
      labels.insert(compare::methodLabel(encounter.method));
      low = std::min(low, encounter.minLevel);
      high = std::max(high, encounter.maxLevel);
    }
    CompareEncRow row;
    row.id = id;
    const auto name = names.find(id);
    row.location = name == names.end() ? QStringLiteral("Unknown Area") : name->second;
    row.methods = QStringList(labels.begin(), labels.end()).join(QStringLiteral(", "));
    row.levels = dozoduz::levelsText(low, high);
    row.rate = quarn::EncounterChance::bestPercentAtLocation(group);
    rows.push_back(std::move(row));
  }
  std::stable_sort(rows.begin(), rows.end(), [](const CompareEncRow& a, const CompareEncRow& b) {
    if (a.rate != b.rate)
      return a.rate > b.rate;
    return a.location < b.location;
  });
  return rows;
}

namespace compare {

QString methodLabel(std::string_view code)
{
  QStringList words;
  for (const QString& chunk : qstr(code).split(QLatin1Char('_'), Qt::SkipEmptyParts)) {
    QString word = chunk.toLower();
    bool boundary = true;
    for (QChar& c : word) {
      if (boundary && c.isLetter())
        c = c.toUpper();
      boundary = !c.isLetterOrNumber();
    }
    words.push_back(word);
  }
  return words.join(QLatin1Char(' '));
}

QString methodName(quarn::AcquisitionMethod method)
{
  using M = quarn::AcquisitionMethod;
  switch (method) {
  case M::wild:
    return QStringLiteral("Wild encounter");
  case M::staticEncounter:
    return QStringLiteral("Static encounter");
  case M::gift:
    return QStringLiteral("Gift");
  case M::purchase:
    return QStringLiteral("Purchase");
  case M::tradeNPC:
    return QStringLiteral("In-game trade");
  case M::tradeCrossVersion:
    return QStringLiteral("Cross-version trade");
  case M::roaming:
    return QStringLiteral("Roaming encounter");
  case M::evolution:
    return QStringLiteral("Evolution");
  case M::breed:
    return QStringLiteral("Breeding");
  case M::event:
    break;
  }
  return QStringLiteral("Event");
}

QString versionName(quarn::GameVersion version)
{
  return qstr(quarn::displayName(version));
}

std::optional<QString> placeholderText(const CompareSide& side)
{
  if (!side.item)
    return QStringLiteral("No species picked");
  if (!side.entry)
    return QStringLiteral("Not available in ") + versionName(side.version);
  return std::nullopt;
}

bool availabilityDiffers(const CompareSide& left, const CompareSide& right)
{
  if (left.entry.has_value() != right.entry.has_value())
    return true;
  if (left.isObtainable() != right.isObtainable())
    return true;
  if (!left.bestPath || !right.bestPath)
    return false;
  return left.bestPath->method != right.bestPath->method || left.bestPath->summary != right.bestPath->summary;
}

std::optional<QString> exclusivityText(const CompareSide& left, const CompareSide& right)
{
  if (!left.entry || !right.entry || left.isObtainable() == right.isObtainable())
    return std::nullopt;
  const CompareSide& yes = left.isObtainable() ? left : right;
  const CompareSide& no = left.isObtainable() ? right : left;
  return QStringLiteral("Version exclusive \u2014 obtainable in ") + versionName(yes.version) +
         QStringLiteral(", but not in ") + versionName(no.version) + QStringLiteral(".");
}

std::optional<QString> routesText(std::int64_t pathCount)
{
  if (pathCount < 2)
    return std::nullopt;
  return QString::number(pathCount) + QStringLiteral(" routes in total");
}

QString notObtainableText(quarn::GameVersion version)
{
  return QStringLiteral("Can\u2019t be caught, bred, or evolved in ") + versionName(version) +
         QStringLiteral(". Trade it in from another ") + qstr(quarn::generationName(version)) +
         QStringLiteral(" game.");
}

std::set<QString> locationSet(const CompareSide& side)
{
  std::set<QString> names;
  for (const CompareEncRow& row : side.encounters)
    names.insert(row.location);
  return names;
}

bool encountersDiffer(const CompareSide& left, const CompareSide& right)
{
  return locationSet(left) != locationSet(right);
}

QString noEncountersText(quarn::GameVersion version)
{
  return QStringLiteral("No wild encounters in ") + versionName(version) + QStringLiteral(".");
}

std::optional<std::string> flavorText(const CompareSide& side)
{
  if (!side.entry || !side.entry->flavor)
    return std::nullopt;
  return side.entry->flavor->text;
}

bool flavorDiffers(const CompareSide& left, const CompareSide& right)
{
  return flavorText(left) != flavorText(right);
}

QString noFlavorText(quarn::GameVersion version)
{
  return QStringLiteral("No Pok\u00e9dex entry in ") + versionName(version) + QStringLiteral(".");
}

QString learnsetKey(const quarn::LevelUpMove& move)
{
  return QString::number(move.level) + QLatin1Char('-') + QString::number(move.moveID);
}

std::set<QString> learnsetKeys(const CompareSide& side)
{
  std::set<QString> keys;
  for (const quarn::LevelUpMove& move : side.levelUpMoves)
    keys.insert(learnsetKey(move));
  return keys;
}

bool learnsetDiffers(const CompareSide& left, const CompareSide& right)
{
  return learnsetKeys(left) != learnsetKeys(right);
}

bool scoreDiffers(const CompareSide& left, const CompareSide& right)
{
  if (left.score.has_value() != right.score.has_value())
    return true;
  if (!left.score)
    return false;
  return left.score->numeric != right.score->numeric || left.score->letter != right.score->letter;
}

ScoreDelta scoreDelta(const CompareSide& left, const CompareSide& right)
{
  ScoreDelta delta;
  if (!left.score || !right.score || left.score->numeric == right.score->numeric)
    return delta;
  delta.shown = true;
  delta.leftHigher = left.score->numeric > right.score->numeric;
  delta.text =
      QStringLiteral("\u0394") + QString::number(std::llabs(left.score->numeric - right.score->numeric));
  return delta;
}

QString noScoreText(quarn::GameVersion version)
{
  return QStringLiteral("No score in ") + versionName(version) + QStringLiteral(".");
}

namespace {

std::optional<std::vector<quarn::MoveType>> typesOf(const CompareSide& side)
{
  if (!side.entry)
    return std::nullopt;
  return side.entry->types;
}

std::optional<std::int64_t> statOf(const CompareSide& side, StatKind kind)
{
  if (!side.entry)
    return std::nullopt;
  const quarn::BaseStats& s = side.entry->baseStats;
  switch (kind) {
  case StatKind::hp:
    return s.hp;
  case StatKind::attack:
    return s.attack;
  case StatKind::defense:
    return s.defense;
  case StatKind::spAttack:
    return s.specialAttack;
  case StatKind::spDefense:
    return s.specialDefense;
  case StatKind::speed:
    break;
  }
  return s.speed;
}

} // namespace

bool typesDiffer(const CompareSide& left, const CompareSide& right)
{
  return typesOf(left) != typesOf(right);
}

bool statsDiffer(const CompareSide& left, const CompareSide& right)
{
  if (typesDiffer(left, right) || left.entry.has_value() != right.entry.has_value())
    return true;
  return left.entry && !(left.entry->baseStats == right.entry->baseStats);
}

bool oneSpecialLayout(const CompareSide& left, const CompareSide& right)
{
  return quarn::generation(left.version) == 1 || quarn::generation(right.version) == 1;
}

std::vector<StatLine> statLines(const CompareSide& left, const CompareSide& right)
{
  const bool oneSpecial = oneSpecialLayout(left, right);
  std::vector<StatLine> lines;
  for (const StatKind kind : allStatKinds) {
    if (oneSpecial && kind == StatKind::spDefense)
      continue;
    StatLine line;
    line.kind = kind;
    switch (kind) {
    case StatKind::hp:
      line.label = QStringLiteral("HP");
      break;
    case StatKind::attack:
      line.label = QStringLiteral("Atk");
      break;
    case StatKind::defense:
      line.label = QStringLiteral("Def");
      break;
    case StatKind::spAttack:
      line.label = oneSpecial ? QStringLiteral("Spc") : QStringLiteral("SpA");
      break;
    case StatKind::spDefense:
      line.label = QStringLiteral("SpD");
      break;
    case StatKind::speed:
      line.label = QStringLiteral("Spe");
      break;
    }
    line.left = statOf(left, kind);
    line.right = statOf(right, kind);
    lines.push_back(std::move(line));
  }
  return lines;
}

bool totalsDiffer(const CompareSide& left, const CompareSide& right)
{
  const auto total = [](const CompareSide& side) -> std::optional<std::int64_t> {
    if (!side.entry)
      return std::nullopt;
    return side.entry->bst;
  };
  return total(left) != total(right);
}

double statBarWidth(double trackWidth, std::int64_t value)
{
  const double fraction = std::clamp(static_cast<double>(value) / 200.0, 0.0, 1.0);
  return std::min(trackWidth, std::max(3.0, trackWidth * fraction));
}

std::optional<int> heroGenderRatio(quarn::GameVersion version, const std::optional<CompareSide>& side,
                                   const std::optional<quarn::TolvListItem>& item,
                                   const std::function<std::optional<int>(std::int64_t)>& gen3Ratio)
{
  if (quarn::generation(version) == 1 || !item)
    return std::nullopt;
  if (side && side->entry && side->item && side->item->id() == item->id())
    return static_cast<int>(side->entry->genderRatio);
  if (gen3Ratio)
    if (const auto ratio = gen3Ratio(item->internalID))
      return *ratio;
  return 255;
}

} // namespace compare

} // namespace ostrel
