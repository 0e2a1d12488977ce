#include "OstrelTolv/Services/WalkthroughBoards.h"

#include <algorithm>
#include <cstdio>

#include <QString>

#include "QuarnKit/Legality/Legendaries.h"

namespace ostrel {

namespace {

std::string numbered(std::int64_t n)
{
  char text[32];
  std::snprintf(text, sizeof text, "#%03lld", static_cast<long long>(n));
  return text;
}

std::string speciesDisplayName(std::int64_t n, quarn::GameVersion version, const quarn::DozoduzStore* store)
{
  if (store != nullptr)
    if (auto entry = store->entry(version, n, "base"))
      return entry->name;
  return numbered(n);
}

bool isTrimmedSpace(QChar c)
{
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

namespace WalkthroughLegendaryRowsBuilder {

std::optional<LegendaryVerdict> verdict(const quarn::AcquisitionPath& path, bool hasSave)
{
  if (!hasSave)
    return std::nullopt;
  if (path.unmetCount > 0)
    return LegendaryVerdict::unmet(path.unmetCount);
  if (path.unknownCount > 0)
    return LegendaryVerdict::unknown(path.unknownCount);
  // Ready only on the save's own word: a path whose requirements the data does not record, or that are
  // all advice the save cannot check, leaves its real requirement unknown.
  const bool anyMet =
      std::any_of(path.steps.begin(), path.steps.end(), [](const quarn::AcquisitionStep& step) {
        return step.requirement && step.status == quarn::StepStatus::met;
      });
  if (!anyMet)
    return LegendaryVerdict::unknown(1);
  return LegendaryVerdict::ready();
}

bool isEvent(const quarn::AcquisitionPath& path)
{
  if (path.method == quarn::AcquisitionMethod::event)
    return true;
  return std::any_of(path.steps.begin(), path.steps.end(), [](const quarn::AcquisitionStep& step) {
    return step.requirement && step.requirement->kind == quarn::RequirementKind::event;
  });
}

std::string cleanedHint(const std::string& text)
{
  const QString whole = QString::fromStdString(text);
  const qsizetype marker = whole.indexOf(QLatin1String("event_kind:"), 0, Qt::CaseInsensitive);
  if (marker < 0)
    return text;
  qsizetype begin = 0;
  qsizetype end = marker;
  while (begin < end && isTrimmedSpace(whole.at(begin)))
    ++begin;
  while (end > begin && isTrimmedSpace(whole.at(end - 1)))
    --end;
  if (begin == end)
    return text;
  return whole.mid(begin, end - begin).toStdString();
}

LegendaryRow roamerRow(quarn::GameVersion version, const std::optional<quarn::SaveState>& save,
                       const quarn::DozoduzStore* store)
{
  LegendaryRow row;
  row.isRoamer = true;
  row.routeText = "Roaming";
  if (!save || !save->starterChoice) {
    row.nationalDex = 243;
    row.name = "Roamer";
    row.locationHint = "Bulbasaur→Entei · Charmander→Suicune · Squirtle→Raikou";
  } else {
    const std::int64_t starter = *save->starterChoice;
    row.nationalDex = starter == 0 ? 244 : starter == 1 ? 245 : 243;
    row.name = speciesDisplayName(row.nationalDex, version, store);
    row.locationHint = "Roams Kanto routes at Lv 50 after Celio's machine links";
  }
  if (save)
    row.caught = save->caughtSpecies.contains(row.nationalDex);
  return row;
}

std::vector<LegendaryRow> build(quarn::GameVersion version, const std::optional<quarn::SaveState>& save,
                                const quarn::DozoduzStore* store, const quarn::AcquisitionPlanner* planner)
{
  std::vector<LegendaryRow> rows;
  if (store == nullptr || planner == nullptr)
    return rows;
  std::vector<std::int64_t> numbers(quarn::Legendaries::nationalDex().begin(),
                                    quarn::Legendaries::nationalDex().end());
  std::sort(numbers.begin(), numbers.end());
  for (const std::int64_t n : numbers) {
    if (store->acquisitions(version, n, "base").empty())
      continue;
    LegendaryRow row;
    row.nationalDex = n;
    row.name = speciesDisplayName(n, version, store);
    if (save)
      row.caught = save->caughtSpecies.contains(n);
    const quarn::AcquisitionPlan plan = planner->plan(version, n, "base", save);
    if (!plan.paths.empty()) {
      const quarn::AcquisitionPath& path = plan.paths.front();
      row.verdict = verdict(path, save.has_value());
      row.isEvent = isEvent(path);
      row.routeText = path.summary;
      if (!path.steps.empty())
        row.locationHint = cleanedHint(path.steps.back().title);
    }
    rows.push_back(std::move(row));
  }
  if (version == quarn::GameVersion::fireRed || version == quarn::GameVersion::leafGreen)
    rows.push_back(roamerRow(version, save, store));
  return rows;
}

} // namespace WalkthroughLegendaryRowsBuilder

namespace GymRoster {

namespace {

std::vector<quarn::GymTeam> byOrd(std::vector<quarn::GymTeam> teams)
{
  std::stable_sort(teams.begin(), teams.end(),
                   [](const quarn::GymTeam& a, const quarn::GymTeam& b) { return a.ord < b.ord; });
  return teams;
}

} // namespace

std::vector<quarn::GymTeam> gymLeaders(const std::vector<quarn::GymTeam>& teams)
{
  std::vector<quarn::GymTeam> leaders;
  for (const auto& team : teams)
    if (team.bracket == "gym" && !team.rematch)
      leaders.push_back(team);
  return byOrd(std::move(leaders));
}

std::vector<quarn::GymTeam> league(const std::vector<quarn::GymTeam>& teams, bool showRematch)
{
  std::vector<quarn::GymTeam> shown;
  for (const auto& team : teams)
    if (team.bracket != "gym" && team.rematch == showRematch)
      shown.push_back(team);
  return byOrd(std::move(shown));
}

bool hasRematch(const std::vector<quarn::GymTeam>& teams)
{
  return std::any_of(teams.begin(), teams.end(), [](const quarn::GymTeam& team) { return team.rematch; });
}

bool isBeaten(const quarn::GymTeam& team, std::size_t gymLeaderCount,
              const std::optional<quarn::SaveState>& save)
{
  if (!save)
    return false;
  if (team.bracket != "gym")
    return save->postgameComplete;
  const auto highest = static_cast<std::int64_t>(std::max<std::size_t>(8, gymLeaderCount));
  if (team.ord < 1 || team.ord > highest || team.ord > 63)
    return false;
  return ((static_cast<std::uint64_t>(save->badges) >> (team.ord - 1)) & 1U) != 0;
}

std::map<std::int64_t, std::string> locationNames(const std::vector<quarn::TolvLocation>& locations)
{
  std::map<std::int64_t, std::string> names;
  for (const auto& place : locations)
    names.try_emplace(place.locationID, place.name);
  return names;
}

} // namespace GymRoster

} // namespace ostrel
