#include <algorithm>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

struct Combatant {
  std::string name;
  std::vector<quarn::MoveType> types;
};

} // namespace

std::optional<CoachChallenge> CoachChallenge::build(quarn::GameVersion version, const quarn::SaveState& state,
                                                    const quarn::GBASave& save,
                                                    const quarn::DozoduzStore* store,
                                                    GameDataService& gameData)
{
  if (store == nullptr)
    return std::nullopt;
  auto roster = store->gymRoster(version);
  std::stable_sort(roster.begin(), roster.end(),
                   [](const quarn::GymTeam& a, const quarn::GymTeam& b) { return a.ord < b.ord; });
  const std::int64_t target = state.badgeCount < 8 ? state.badgeCount + 1 : 9;
  const auto team = std::find_if(roster.begin(), roster.end(),
                                 [target](const quarn::GymTeam& t) { return t.ord == target; });
  if (team == roster.end())
    return std::nullopt;

  CoachChallenge challenge;
  challenge.label = state.badgeCount < 8 ? "Next Gym" : "Elite Four";
  challenge.leader = team->leader;

  std::vector<Combatant> opponents;
  for (const auto& member : team->members) {
    challenge.opponentPeakLevel = std::max(challenge.opponentPeakLevel, member.level);
    const auto internal = store->internalID(version, member.speciesKey, "base");
    if (!internal)
      continue;
    if (const auto species = gameData.species(*internal))
      opponents.push_back({species->name, species->types});
  }

  std::vector<Combatant> party;
  std::int64_t levelSum = 0;
  std::int64_t hatched = 0;
  for (const quarn::Pk3& pokemon : save.party()) {
    const auto decoded = pokemon.decoded();
    if (decoded.isEgg || decoded.species == 0)
      continue;
    levelSum += pokemon.level();
    ++hatched;
    if (const auto species = gameData.species(decoded.species))
      party.push_back({species->name, species->types});
  }
  challenge.partyCount = static_cast<std::int64_t>(party.size());
  if (hatched > 0)
    challenge.partyAvgLevel = levelSum / hatched;

  const quarn::ResolvedTypeChart chart = gameData.typeChart(version);
  std::vector<MatchupThreat> threats;
  for (const auto& member : party) {
    const auto profile = chart.defensiveProfile(member.types);
    std::optional<MatchupThreat> worst;
    for (const auto& opponent : opponents)
      for (const quarn::MoveType type : opponent.types) {
        const auto has = [type](const std::vector<quarn::MoveType>& list) {
          return std::find(list.begin(), list.end(), type) != list.end();
        };
        const std::int64_t score = has(profile.veryWeak) ? 4 : has(profile.weak) ? 2 : 0;
        if (score > 0 && (!worst || score > worst->severity))
          worst = MatchupThreat{member.name, opponent.name, type, score};
      }
    if (worst)
      threats.push_back(*worst);
  }
  for (const auto& threat : threats)
    if (!challenge.headline || threat.severity > challenge.headline->severity)
      challenge.headline = threat;
  challenge.extraThreatCount = threats.empty() ? 0 : static_cast<std::int64_t>(threats.size()) - 1;
  return challenge;
}

} // namespace ostrel
