#include "OstrelTolv/Walkthrough/WalkStepRules.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "OstrelTolv/Walkthrough/WalkShortTitle.h"
#include "OstrelTolv/Walkthrough/WalkStepBlocks.h"
#include "QuarnKit/Engines/EncounterChance.h"

namespace ostrel::WalkStepRules {

std::int64_t aceLevel(const quarn::GymTeam& team)
{
  std::int64_t ace = 0;
  for (const auto& member : team.members)
    ace = std::max(ace, member.level);
  return ace;
}

std::int64_t partyAverage(const std::vector<std::int64_t>& levels)
{
  if (levels.empty())
    return 0;
  std::int64_t sum = 0;
  for (std::int64_t level : levels)
    sum += level;
  return sum / static_cast<std::int64_t>(levels.size());
}

std::vector<std::pair<quarn::MoveType, bool>> weaknesses(const quarn::DefensiveProfile& profile)
{
  std::vector<std::pair<quarn::MoveType, bool>> result;
  for (quarn::MoveType type : profile.veryWeak)
    if (type != quarn::MoveType::mystery)
      result.emplace_back(type, true);
  for (quarn::MoveType type : profile.weak)
    if (type != quarn::MoveType::mystery)
      result.emplace_back(type, false);
  return result;
}

QString typeName(quarn::MoveType type)
{
  const QString raw = QString::fromUtf8(quarn::rawValue(type));
  return raw.left(1).toUpper() + raw.mid(1);
}

namespace {

QStringList trimmedPieces(const QString& text, const QString& separator)
{
  QStringList result;
  for (const QString& piece : text.split(separator)) {
    const QString trimmed = WalkShortTitle::trimSpaces(piece);
    if (!trimmed.isEmpty())
      result.append(trimmed);
  }
  return result;
}

} // namespace

QStringList routeHops(const QString& routeLine)
{
  return trimmedPieces(routeLine, QStringLiteral("→"));
}

GlitchLook glitchLook(const std::string& tier)
{
  static const QString risky = QStringLiteral("Save-corruption risk — read the warning before attempting.");
  if (tier == "safe")
    return {QStringLiteral("Safe"), "checkmark.shield.fill"_sym, QColor(52, 199, 89),
            QStringLiteral("No persistent risk — safe to try.")};
  if (tier == "caution")
    return {QStringLiteral("Caution"), "exclamationmark.triangle.fill"_sym, QColor(255, 149, 0),
            QStringLiteral("Persistent side effects — follow the steps exactly.")};
  return {WalkStepText::capitalisedWords(tier), "exclamationmark.octagon.fill"_sym, QColor(255, 59, 48),
          risky};
}

QStringList glitchSources(const std::optional<std::string>& sources)
{
  return trimmedPieces(QString::fromStdString(sources.value_or(std::string())), QStringLiteral(";"));
}

MethodTag methodTag(const std::string& method)
{
  if (method == "hidden")
    return {"eye.slash"_sym, QStringLiteral("Hidden")};
  if (method == "gift")
    return {"gift"_sym, QStringLiteral("Gift")};
  return {"circle.circle"_sym, QStringLiteral("Ball")};
}

QString findName(const QString& itemName, std::int64_t quantity)
{
  return quantity >= 2 ? itemName + QStringLiteral(" ×") + QString::number(quantity) : itemName;
}

CatchBucket bucketOf(const std::string& method)
{
  std::string name = method;
  std::replace(name.begin(), name.end(), '-', '_');
  constexpr std::string_view spots = "_spots";
  if (name.size() >= spots.size() && name.ends_with(spots))
    name.resize(name.size() - spots.size());
  if (name == "surf" || name == "swarm_surf")
    return CatchBucket::surf;
  if (name == "rock_smash")
    return CatchBucket::rockSmash;
  if (name == "old_rod")
    return CatchBucket::oldRod;
  if (name == "good_rod")
    return CatchBucket::goodRod;
  if (name == "super_rod")
    return CatchBucket::superRod;
  if (name.starts_with("headbutt"))
    return CatchBucket::headbutt;
  return CatchBucket::now;
}

std::optional<bool> toolHeld(CatchBucket bucket, const quarn::SaveState& state)
{
  if (bucket == CatchBucket::now)
    return true;
  if (bucket == CatchBucket::headbutt)
    return std::nullopt;
  // Only a save that reports its bag and HMs can tell.
  const int generation = quarn::generation(state.version);
  if ((generation != 3 && generation != 4) || !state.supplies(quarn::SaveFact::bag))
    return std::nullopt;
  switch (bucket) {
  case CatchBucket::surf:
    return state.hms.contains(3);
  case CatchBucket::rockSmash:
    return state.hms.contains(6);
  default:
    break;
  }
  const std::int64_t firstRod = generation == 3 ? 262 : 445;
  const std::int64_t rod = firstRod + (static_cast<int>(bucket) - static_cast<int>(CatchBucket::oldRod));
  return state.bagItems.contains(rod);
}

QString bucketTitle(CatchBucket bucket, bool hasSave)
{
  switch (bucket) {
  case CatchBucket::now:
    return hasSave ? QStringLiteral("Catchable Now") : QStringLiteral("Catchable Here");
  case CatchBucket::surf:
    return QStringLiteral("Needs Surf");
  case CatchBucket::rockSmash:
    return QStringLiteral("Needs Rock Smash");
  case CatchBucket::oldRod:
    return QStringLiteral("Needs Old Rod");
  case CatchBucket::goodRod:
    return QStringLiteral("Needs Good Rod");
  case CatchBucket::superRod:
    return QStringLiteral("Needs Super Rod");
  case CatchBucket::headbutt:
    return QStringLiteral("Needs Headbutt");
  }
  return {};
}

std::vector<CatchGroup> newSpeciesGroups(const std::vector<quarn::LocationEncounterSpecies>& encounters,
                                         const std::optional<quarn::SaveState>& state)
{
  const std::set<std::int64_t> none;
  const std::set<std::int64_t>& caught = state ? state->caughtSpecies : none;
  std::vector<quarn::AggregatedEncounter> kept;
  for (auto& entry : quarn::EncounterChance::aggregateAtLocation(encounters))
    if (!caught.contains(entry.speciesKey))
      kept.push_back(std::move(entry));

  std::map<std::int64_t, CatchBucket> best;
  for (const auto& entry : kept) {
    const CatchBucket bucket = bucketOf(entry.method);
    const auto [it, added] = best.emplace(entry.speciesKey, bucket);
    if (!added)
      it->second = std::min(it->second, bucket);
  }

  constexpr int bucketCount = static_cast<int>(CatchBucket::headbutt) + 1;
  std::vector<CatchSpecies> lists[bucketCount];
  // A chance belongs to one method in one area: forms met by one method in one area add up, methods and areas
  // never do; a species shows its best chance.
  std::map<std::tuple<std::int64_t, std::string, std::optional<std::string>>, std::int64_t> byMethod;
  for (const auto& entry : kept) {
    const CatchBucket bucket = bucketOf(entry.method);
    if (bucket != best[entry.speciesKey])
      continue;
    const std::int64_t methodChance = byMethod[{entry.speciesKey, entry.method, entry.area}] += entry.percent;
    auto& list = lists[static_cast<int>(bucket)];
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&entry](const CatchSpecies& s) { return s.key == entry.speciesKey; });
    if (found == list.end()) {
      list.push_back({entry.speciesKey, methodChance, entry.levelMin, entry.levelMax});
    } else {
      found->percent = std::max(found->percent, methodChance);
      found->lvMin = std::min(found->lvMin, entry.levelMin);
      found->lvMax = std::max(found->lvMax, entry.levelMax);
    }
  }

  std::vector<CatchGroup> groups;
  for (int i = 0; i < bucketCount; ++i) {
    if (lists[i].empty())
      continue;
    std::stable_sort(lists[i].begin(), lists[i].end(),
                     [](const CatchSpecies& a, const CatchSpecies& b) { return a.percent < b.percent; });
    const auto bucket = static_cast<CatchBucket>(i);
    groups.push_back({bucket, std::move(lists[i]), state ? toolHeld(bucket, *state) : std::nullopt});
  }
  return groups;
}

QString levelText(const CatchSpecies& species)
{
  QString text = QStringLiteral("Lv ") + QString::number(species.lvMin);
  if (species.lvMax != species.lvMin)
    text += QStringLiteral("–") + QString::number(species.lvMax);
  return text;
}

QString catchHelp(const CatchSpecies& species)
{
  const QString number = QStringLiteral("#%1").arg(species.key, 3, 10, QLatin1Char('0'));
  if (species.percent != 0)
    return QStringLiteral("Base %1% chance per encounter · %2 · Abilities, Safari Zone, and Repel tricks not "
                          "included · View %3 in the Dozoduz")
        .arg(species.percent)
        .arg(levelText(species), number);
  return QStringLiteral(
             "Tile-gated encounter — not a normal slot-table percentage · %1 · View %2 in the Dozoduz")
      .arg(levelText(species), number);
}

} // namespace ostrel::WalkStepRules
