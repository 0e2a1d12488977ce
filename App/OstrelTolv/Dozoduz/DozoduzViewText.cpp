#include "OstrelTolv/Dozoduz/DozoduzViewText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <QLocale>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "QuarnKit/Engines/CatchBand.h"

namespace ostrel::dozoduz {

namespace {

QString fromStdText(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString versionLabel(const std::vector<quarn::GameVersion>& candidates, quarn::GameVersion version)
{
  if (candidates.size() == 2)
    return fromStdText(quarn::displayName(candidates[0])) + QStringLiteral(" / ") +
           fromStdText(quarn::displayName(candidates[1]));
  return fromStdText(quarn::displayName(version));
}

std::optional<TrainerMeta> trainerMeta(const LoadedSave& loaded)
{
  if (const auto* save = std::get_if<quarn::GBASave>(&loaded))
    return TrainerMeta{save->trainerID(), save->playTimeHours(), save->playTimeMinutes()};
  if (const auto* save = std::get_if<quarn::Gen1Save>(&loaded)) {
    const auto time = save->playTime();
    return TrainerMeta{save->trainerID(), time.hours, time.minutes};
  }
  if (const auto* save = std::get_if<quarn::Gen2Save>(&loaded)) {
    const auto time = save->playTime();
    return TrainerMeta{save->trainerID(), time.hours, time.minutes};
  }
  if (const auto* save = std::get_if<quarn::Gen4Save>(&loaded)) {
    const auto time = save->playTime();
    return TrainerMeta{static_cast<std::int64_t>(save->fullTrainerID() & 0xFFFFu), time.hours, time.minutes};
  }
  if (const auto* save = std::get_if<quarn::Gen5Save>(&loaded)) {
    const auto time = save->playTime();
    return TrainerMeta{static_cast<std::int64_t>(save->fullTrainerID() & 0xFFFFu), time.hours, time.minutes};
  }
  return std::nullopt;
}

QString playTimeText(const TrainerMeta& meta)
{
  return QString::asprintf("%lld:%02lld", static_cast<long long>(meta.hours),
                           static_cast<long long>(meta.minutes));
}

QString activeNarrowing(const SpeciesListPipeline::Controls& controls)
{
  QStringList parts;
  if (controls.sort == TolvSort::regional)
    parts << QStringLiteral("regional dex only");
  if (controls.typeFilter)
    parts << SpeciesListPipeline::typeDisplayName(*controls.typeFilter) + QStringLiteral(" type");
  if (const QString trimmed = controls.search.trimmed(); !trimmed.isEmpty())
    parts << QStringLiteral("\u201C") + trimmed + QStringLiteral("\u201D");
  if (controls.filter != TolvFilter::all)
    parts << rawValue(controls.filter).toLower();
  return parts.join(QStringLiteral(" \u00B7 "));
}

QString speciesAccessibleName(const quarn::TolvListItem& item)
{
  return QString::fromStdString(item.name) + QStringLiteral(", Pok\u00E9dex ") +
         QString::number(item.nationalDex);
}

QString regionName(quarn::GameVersion version)
{
  return fromStdText(quarn::region(version));
}

std::vector<std::int64_t> abilityList(const quarn::DozoduzEntry& entry)
{
  std::vector<std::int64_t> out;
  for (const std::int64_t id : entry.abilityIDs) {
    if (id != 0 && std::find(out.begin(), out.end(), id) == out.end())
      out.push_back(id);
  }
  return out;
}

std::optional<QString> heightText(const quarn::DozoduzEntry& entry)
{
  if (!entry.flavor || entry.flavor->heightDm < 1)
    return std::nullopt;
  return QString::asprintf("%.1f m", static_cast<double>(entry.flavor->heightDm) / 10.0);
}

std::optional<QString> weightText(const quarn::DozoduzEntry& entry)
{
  if (!entry.flavor || entry.flavor->weightHg < 1)
    return std::nullopt;
  return QString::asprintf("%.1f kg", static_cast<double>(entry.flavor->weightHg) / 10.0);
}

QString catchChanceText(std::int64_t catchRate, quarn::GameVersion version)
{
  if (catchRate < 1)
    return QStringLiteral("\u2014");
  double percent = 0;
  if (quarn::generation(version) == 1) {
    percent = std::min((static_cast<double>(catchRate) + 1.0) / 256.0, 1.0) * 0.3359375 * 100.0;
  } else {
    const double a = static_cast<double>(catchRate) / 3.0;
    if (a >= 255.0)
      return QStringLiteral("\u2248100%");
    const double b = 1048560.0 / std::pow(16711680.0 / a, 0.25);
    percent = std::pow(b / 65536.0, 4.0) * 100.0;
  }
  if (percent >= 1.0)
    return QStringLiteral("\u2248") + QString::number(static_cast<long long>(std::round(percent))) +
           QStringLiteral("%");
  return QStringLiteral("<1%");
}

QString difficultyLabel(std::int64_t catchRate)
{
  return fromStdText(quarn::label(quarn::catchBand(catchRate)));
}

QColor difficultyColor(std::int64_t catchRate)
{
  switch (quarn::catchBand(catchRate)) {
  case quarn::CatchBand::veryEasy:
    return QColor::fromRgbF(0.46f, 0.77f, 0.40f);
  case quarn::CatchBand::easy:
    return QColor::fromRgbF(0.44f, 0.78f, 0.62f);
  case quarn::CatchBand::moderate:
    return QColor::fromRgbF(0.88f, 0.64f, 0.27f);
  case quarn::CatchBand::hard:
    return QColor::fromRgbF(0.91f, 0.49f, 0.27f);
  case quarn::CatchBand::veryHard:
    break;
  }
  return QColor::fromRgbF(0.88f, 0.42f, 0.31f);
}

std::optional<QString> eggGroupName(std::int64_t group)
{
  static const std::array<const char*, 15> names = {
      "Monster", "Water 1", "Bug",       "Flying",  "Field", "Fairy",  "Grass",       "Human-Like",
      "Water 3", "Mineral", "Amorphous", "Water 2", "Ditto", "Dragon", "Undiscovered"};
  if (group < 1 || group > 15)
    return std::nullopt;
  return QString::fromUtf8(names[static_cast<std::size_t>(group - 1)]);
}

QString eggCyclesText(std::int64_t eggCycles)
{
  return QString::number(eggCycles) + QStringLiteral("  \u00B7  \u2248") +
         QString::number((eggCycles + 1) * 255) + QStringLiteral(" steps");
}

std::vector<MatchupBucket> matchupBuckets(const quarn::DefensiveProfile& profile)
{
  std::vector<MatchupBucket> all = {
      {QStringLiteral("\u00D74"), Palette::negative(), profile.veryWeak},
      {QStringLiteral("\u00D72"), Palette::negative(), profile.weak},
      {QStringLiteral("\u00D70.5"), Palette::positive(), profile.resistant},
      {QStringLiteral("\u00D70.25"), Palette::positive(), profile.veryResistant},
      {QStringLiteral("\u00D70"), Palette::bronzeMuted(), profile.immune},
  };
  std::erase_if(all, [](const MatchupBucket& bucket) { return bucket.types.empty(); });
  return all;
}

FlowLayout flowLayout(const std::vector<QSize>& sizes, int spacing, int lineSpacing, std::optional<int> limit)
{
  FlowLayout out;
  const long long widthLimit = limit ? *limit : std::numeric_limits<long long>::max();
  long long x = 0;
  int y = 0;
  int h = 0;
  long long w = 0;
  for (const QSize& size : sizes) {
    if (x > 0 && x + size.width() > widthLimit) {
      w = std::max(w, x - spacing);
      y += h + lineSpacing;
      x = 0;
      h = 0;
    }
    out.positions.emplace_back(static_cast<int>(x), y);
    x += size.width() + spacing;
    h = std::max(h, size.height());
  }
  long long width = sizes.empty() ? 0 : std::max(w, x - spacing);
  if (limit)
    width = std::min<long long>(width, *limit);
  out.size = QSize(static_cast<int>(std::max<long long>(width, 0)), y + h);
  return out;
}

QString rawValue(LearnTab tab)
{
  switch (tab) {
  case LearnTab::levelUp:
    return QStringLiteral("Level");
  case LearnTab::machine:
    return QStringLiteral("TM/HM");
  case LearnTab::tutor:
    return QStringLiteral("Tutor");
  case LearnTab::egg:
    break;
  }
  return QStringLiteral("Egg");
}

std::optional<LearnTab> learnTabFromRawValue(const QString& text)
{
  for (const LearnTab tab : allLearnTabs) {
    if (rawValue(tab) == text)
      return tab;
  }
  return std::nullopt;
}

namespace {

std::size_t tabCount(LearnTab tab, const LearnsetCounts& counts)
{
  switch (tab) {
  case LearnTab::levelUp:
    return counts.levelUp;
  case LearnTab::machine:
    return counts.machine;
  case LearnTab::tutor:
    return counts.tutor;
  case LearnTab::egg:
    break;
  }
  return counts.egg;
}

} // namespace

bool tabEnabled(LearnTab tab, const LearnsetCounts& counts)
{
  if (tab == LearnTab::tutor)
    return counts.tutor > 0 || counts.hasReminder;
  return tabCount(tab, counts) > 0;
}

QString tabHelp(LearnTab tab, const LearnsetCounts& counts)
{
  return rawValue(tab) + QStringLiteral(": ") + QString::number(tabCount(tab, counts)) +
         QStringLiteral(" moves");
}

LearnTab fallbackTab(LearnTab current, const LearnsetCounts& counts)
{
  if (tabEnabled(current, counts))
    return current;
  for (const LearnTab tab : allLearnTabs) {
    if (tabEnabled(tab, counts))
      return tab;
  }
  return LearnTab::levelUp;
}

QString levelLabel(std::int64_t level)
{
  return level == 0 ? QStringLiteral("\u2014") : QStringLiteral("Lv ") + QString::number(level);
}

QString machineLabel(const quarn::MachineMove& move)
{
  return (move.isHM ? QStringLiteral("HM") : QStringLiteral("TM")) +
         QString::asprintf("%02lld", static_cast<long long>(move.number));
}

QString figuresText(const quarn::MoveInfo& move)
{
  const QString power = move.power >= 1 ? QString::number(move.power) : QStringLiteral("\u2014");
  const QString accuracy =
      move.accuracy >= 1 ? QString::number(move.accuracy) + QStringLiteral("%") : QStringLiteral("\u2014");
  return power + QStringLiteral("/") + accuracy + QStringLiteral("  \u00B7  ") + QString::number(move.pp) +
         QStringLiteral(" PP");
}

std::optional<QString> priorityText(std::int64_t priority)
{
  if (priority == 0)
    return std::nullopt;
  return QStringLiteral("PRI ") + (priority > 0 ? QStringLiteral("+") : QString()) +
         QString::number(priority);
}

std::vector<std::int64_t> evolutionRootKeys(const quarn::EvolutionLine& line)
{
  std::set<std::int64_t> targets;
  for (const auto& edge : line.edges)
    targets.insert(edge.toSpeciesKey);
  std::vector<std::int64_t> roots;
  for (const auto& node : line.nodes) {
    if (!targets.contains(node.speciesKey) &&
        std::find(roots.begin(), roots.end(), node.speciesKey) == roots.end())
      roots.push_back(node.speciesKey);
  }
  if (roots.empty() && !line.nodes.empty())
    roots.push_back(line.nodes.front().speciesKey);
  return roots;
}

std::optional<QString> evolutionMethodCaption(const quarn::EvolutionLine& line)
{
  if (line.edges.empty())
    return std::nullopt;
  QStringList labels;
  for (const auto& edge : line.edges) {
    const QString label = QString::fromStdString(edge.label);
    if (!labels.contains(label))
      labels << label;
  }
  return labels.join(QStringLiteral(", "));
}

int evolutionSpriteSize(const quarn::EvolutionLine& line)
{
  std::map<std::int64_t, int> counts;
  for (const auto& edge : line.edges) {
    if (++counts[edge.fromSpeciesKey] >= 2)
      return 42;
  }
  return 52;
}

Verdict pathVerdict(const quarn::AcquisitionPath& path)
{
  if (path.unmetCount > 0)
    return {QString::number(path.unmetCount) + QStringLiteral(" UNMET"), tolv::statusRed()};
  if (path.unknownCount > 0)
    return {QString::number(path.unknownCount) + QStringLiteral(" UNKNOWN"), Palette::bronzeText()};
  return {QStringLiteral("READY"), tolv::statusGreen()};
}

std::optional<Tip> contextualTip(const TolvDetail& detail, const quarn::AcquisitionPath& path)
{
  using M = quarn::AcquisitionMethod;
  switch (path.method) {
  case M::wild:
  case M::staticEncounter:
  case M::roaming:
    return Tip{"circle.circle.fill"_sym,
               QString::fromStdString(quarn::catchBandDisplayLine(detail.entry.catchRate))};
  case M::evolution:
    for (const auto& edge : detail.evolutionLine.edges) {
      if (edge.toSpeciesKey == detail.entry.speciesKey && (edge.methodRaw == 5 || edge.methodRaw == 6))
        return Tip{
            "arrow.left.arrow.right"_sym,
            QStringLiteral("Trade evolution \u2014 use Evolve As If Traded in the Actions tab to skip the "
                           "link cable.")};
    }
    return std::nullopt;
  case M::breed:
    return Tip{"heart.circle.fill"_sym,
               QStringLiteral("Breed a compatible pair at the Day Care; the egg hatches in about ") +
                   QLocale().toString(static_cast<qlonglong>((detail.entry.eggCycles + 1) * 255)) +
                   QStringLiteral(" steps.")};
  default:
    return std::nullopt;
  }
}

std::set<std::int64_t> pinnedLocationIDs(const TolvDetail& detail)
{
  std::set<std::int64_t> ids;
  for (const auto& location : detail.encounterLocations)
    ids.insert(location.locationID);
  for (const auto& location : detail.acquisitionLocations)
    ids.insert(location.locationID);
  return ids;
}

SymbolName methodSymbol(quarn::AcquisitionMethod method)
{
  using M = quarn::AcquisitionMethod;
  switch (method) {
  case M::wild:
  case M::staticEncounter:
  case M::roaming:
    return "mappin.and.ellipse"_sym;
  case M::gift:
    return "gift.fill"_sym;
  case M::purchase:
    return "cart.fill"_sym;
  case M::tradeNPC:
  case M::tradeCrossVersion:
    return "arrow.left.arrow.right"_sym;
  case M::evolution:
    return "arrow.triangle.2.circlepath"_sym;
  case M::breed:
    return "heart.fill"_sym;
  case M::event:
    break;
  }
  return "star.circle.fill"_sym;
}

QString otherRoutesText(std::size_t count)
{
  return QString::number(count) + QStringLiteral(" other route") +
         (count == 1 ? QString() : QStringLiteral("s"));
}

QString pathEmptyMessage(const quarn::DozoduzEntry& entry)
{
  return QStringLiteral("The bundled data has no catch, gift, trade, breeding, or evolution route for ") +
         QString::fromStdString(entry.name) + QStringLiteral(" in ") +
         fromStdText(quarn::displayName(entry.version)) +
         QStringLiteral(
             ". This is not proof that every obscure source is impossible; trade it from another ") +
         fromStdText(quarn::generationName(entry.version)) +
         QStringLiteral(" game or use Actions to create one directly.");
}

QString MethodLine::id() const
{
  QString text = QString::fromStdString(method) + QStringLiteral("|") +
                 QString::fromStdString(timeOfDay.value_or("")) + QStringLiteral("|") +
                 QString::fromStdString(season.value_or(""));
  if (area)
    text += QStringLiteral("|") + QString::fromStdString(*area);
  return text;
}

std::vector<LocationGroup> locationGroups(const std::vector<quarn::Encounter>& encounters,
                                          const std::vector<quarn::TolvLocation>& locations)
{
  std::map<std::int64_t, QString> names;
  for (const auto& location : locations)
    names.try_emplace(location.locationID, QString::fromStdString(location.name));
  std::map<std::int64_t, std::vector<const quarn::Encounter*>> byPlace;
  for (const auto& encounter : encounters)
    byPlace[encounter.locationID].push_back(&encounter);
  std::vector<LocationGroup> groups;
  for (const auto& [locationID, rows] : byPlace) {
    std::vector<MethodLine> lines;
    std::map<QString, std::size_t> lineIndex;
    for (const quarn::Encounter* row : rows) {
      MethodLine probe{row->method, row->timeOfDay, row->season, row->minLevel, row->maxLevel, 0, row->area};
      const QString key = probe.id();
      const auto found = lineIndex.find(key);
      if (found == lineIndex.end()) {
        probe.rate = row->slotChance;
        lineIndex.emplace(key, lines.size());
        lines.push_back(std::move(probe));
        continue;
      }
      MethodLine& line = lines[found->second];
      line.minLevel = std::min(line.minLevel, row->minLevel);
      line.maxLevel = std::max(line.maxLevel, row->maxLevel);
      line.rate += row->slotChance;
    }
    std::sort(lines.begin(), lines.end(), [](const MethodLine& a, const MethodLine& b) {
      if (a.rate != b.rate)
        return a.rate > b.rate;
      return a.id() < b.id();
    });
    const auto name = names.find(locationID);
    groups.push_back(
        {locationID, name == names.end() ? QStringLiteral("Unknown Area") : name->second, std::move(lines)});
  }
  std::sort(groups.begin(), groups.end(), [](const LocationGroup& a, const LocationGroup& b) {
    if (a.methods.front().rate != b.methods.front().rate)
      return a.methods.front().rate > b.methods.front().rate;
    return a.name.normalized(QString::NormalizationForm_C) < b.name.normalized(QString::NormalizationForm_C);
  });
  return groups;
}

namespace {

std::string normalisedMethod(std::string method)
{
  std::replace(method.begin(), method.end(), '-', '_');
  return method;
}

bool isGeneration3(quarn::GameVersion version)
{
  return quarn::generation(version) == 3;
}

} // namespace

SymbolName methodGlyph(const std::string& method)
{
  static const std::map<std::string, SymbolName> glyphs = {
      {"grass", "leaf.fill"_sym},          {"walk", "leaf.fill"_sym},
      {"dark_grass", "leaf.fill"_sym},     {"grass_spots", "leaf.fill"_sym},
      {"surf", "drop.fill"_sym},           {"surf_spots", "drop.fill"_sym},
      {"old_rod", "figure.fishing"_sym},   {"good_rod", "figure.fishing"_sym},
      {"super_rod", "figure.fishing"_sym}, {"super_rod_spots", "figure.fishing"_sym},
      {"rock_smash", "hammer.fill"_sym},   {"cave_spots", "hammer.fill"_sym},
      {"bridge_spots", "bird.fill"_sym},   {"gift", "gift.fill"_sym},
      {"gift_egg", "gift.fill"_sym},       {"npc_trade", "arrow.left.arrow.right"_sym},
      {"hidden_grotto", "tree.fill"_sym},
  };
  const auto found = glyphs.find(normalisedMethod(method));
  return found == glyphs.end() ? "pawprint.fill"_sym : found->second;
}

QString methodLabel(const std::string& method)
{
  const std::string code = normalisedMethod(method);
  if (const char* label = knownEncounterMethodLabel(code))
    return QString::fromUtf8(label);
  QStringList words;
  for (const QString& piece : QString::fromStdString(code).split(QLatin1Char('_'), Qt::SkipEmptyParts))
    words << piece.left(1).toUpper() + piece.mid(1).toLower();
  return words.join(QLatin1Char(' '));
}

QString specialRateLabel(const std::string& method, quarn::GameVersion version)
{
  const std::string code = normalisedMethod(method);
  if (isGeneration3(version) && code == "super_rod")
    return QStringLiteral("Hidden tiles");
  if (code == "gift" || code == "gift_egg" || code == "npc_trade" || code == "only_one")
    return QStringLiteral("Scripted");
  return QStringLiteral("Variable rate");
}

QString specialRateHelp(const std::string& method, quarn::GameVersion version)
{
  if (isGeneration3(version) && normalisedMethod(method) == "super_rod")
    return QStringLiteral(
        "Feebas appears only on a small set of hidden fishing tiles on Route 119 \u2014 not a "
        "normal slot-table percentage.");
  return QStringLiteral(
      "The source table does not provide a reliable standalone percentage for this encounter "
      "bucket.");
}

QString rarityWord(std::int64_t rate)
{
  if (rate >= 20)
    return QStringLiteral("Common");
  if (rate >= 10)
    return QStringLiteral("Uncommon");
  if (rate >= 5)
    return QStringLiteral("Rare");
  return QStringLiteral("Very Rare");
}

QString levelsText(std::int64_t minLevel, std::int64_t maxLevel)
{
  if (minLevel == maxLevel)
    return QStringLiteral("Lv ") + QString::number(minLevel);
  return QStringLiteral("Lv ") + QString::number(minLevel) + QStringLiteral("\u2013") +
         QString::number(maxLevel);
}

QString tradeCardDescription(const quarn::DozoduzEntry& entry)
{
  return QStringLiteral("Evolve an owned pre-evolution into ") + QString::fromStdString(entry.name) +
         QStringLiteral(" as though it were traded \u2014 no link cable needed.");
}

} // namespace ostrel::dozoduz
