#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"

#include <algorithm>
#include <set>

#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel::Gen1MoveCatalog {

std::vector<std::int64_t> familyWithAncestors(std::int64_t species, const quarn::EvolutionLine& line)
{
  std::vector<std::int64_t> family{species};
  std::vector<std::int64_t> work{species};
  while (!work.empty()) {
    const std::int64_t current = work.back();
    work.pop_back();
    for (const auto& edge : line.edges) {
      if (edge.toSpeciesKey == current &&
          std::find(family.begin(), family.end(), edge.fromSpeciesKey) == family.end()) {
        family.push_back(edge.fromSpeciesKey);
        work.push_back(edge.fromSpeciesKey);
      }
    }
  }
  return family;
}

QString moveName(std::int64_t id, quarn::GameVersion version)
{
  if (id == 0)
    return QStringLiteral("—");
  if (const auto info = GameDataService::shared().move(id, version))
    return QString::fromStdString(info->name);
  return QStringLiteral("Move #%1").arg(id);
}

void sortByName(std::vector<MoveChoice>& choices)
{
  std::stable_sort(choices.begin(), choices.end(), [](const MoveChoice& a, const MoveChoice& b) {
    return browser::codePointLess(a.name, b.name);
  });
}

std::vector<MoveChoice> options(std::optional<std::int64_t> nationalDex, quarn::GameVersion version,
                                const std::array<std::int64_t, 4>& current)
{
  if (!nationalDex)
    return {};
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return {};
  const auto line = store->evolutionLine(version, *nationalDex, "");
  std::set<std::int64_t> moves;
  for (const std::int64_t species : familyWithAncestors(*nationalDex, line)) {
    for (const auto& row : store->levelUpMoves(version, species, ""))
      moves.insert(row.moveID);
    for (const auto& row : store->machineMoves(version, species, ""))
      moves.insert(row.moveID);
  }
  for (const std::int64_t move : current)
    if (move != 0)
      moves.insert(move);
  std::vector<MoveChoice> choices;
  for (const std::int64_t move : moves)
    choices.push_back({move, moveName(move, version)});
  sortByName(choices);
  return choices;
}

} // namespace ostrel::Gen1MoveCatalog
