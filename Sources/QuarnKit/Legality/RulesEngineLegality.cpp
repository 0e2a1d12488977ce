// The legality report of a Generation III record, and the rules engine's access to the shared provenance
// resolver and species pools.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3MetLocations.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/RulesEngine.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"

namespace quarn {

namespace {

using Severity = LegalityIssue::Severity;

constexpr std::int64_t maxIV = 31;
constexpr std::int64_t maxEVTotal = 510;
constexpr std::int64_t maxLevel = 100;
constexpr std::uint32_t fatefulEncounterBit = 0x80000000u;
constexpr std::int64_t mewNationalDex = 151;
constexpr std::int64_t deoxysNationalDex = 386;
// The level the games give an Egg (and the Pokémon hatching from it).
constexpr std::int64_t eggLevel = 5;

// "level 50" or "levels 20, 30 or 40".
std::string levelList(const std::set<std::int64_t>& levels)
{
  if (levels.size() == 1)
    return "level " + std::to_string(*levels.begin());
  std::string text = "levels ";
  const std::int64_t last = *levels.rbegin();
  bool first = true;
  for (auto it = levels.begin(); *it != last; ++it) {
    if (!first)
      text += ", ";
    text += std::to_string(*it);
    first = false;
  }
  return text + " or " + std::to_string(last);
}

// 12. A Pokémon that was met (not hatched) carries a place where it, or a Pokémon its line evolves from, can
// be met in its origin game. Gift eggs and fateful encounters have places of their own that say nothing of
// the species.
std::optional<std::string> metPlaceProblem(const DecodedPk3& pokemon, const std::string& name,
                                           const std::string& game, GameVersion origin,
                                           const Gen3ProvenanceResolver& resolver)
{
  const std::int64_t place = pokemon.metLocation;
  if (pokemon.metLevel <= 0 || place == Gen3Meeting::giftEggLocation ||
      place == Gen3Meeting::fatefulEncounterLocation)
    return std::nullopt;
  // The underwater sections are named alike and the data places their encounters on the routes above.
  const auto placeName = Gen3MetLocations::name(place, origin);
  if (placeName && *placeName == "Underwater")
    return std::nullopt;
  if (place == Gen3Meeting::inGameTradeLocation && !resolver.knowsInGameTrades(origin))
    return std::nullopt;
  const auto places = resolver.metPlaces(pokemon.species, origin);
  if (!places || places->contains(place))
    return std::nullopt;
  // Sections that share a name are one place (Meteor Falls, Fiery Path and Jagged Pass have two each).
  if (placeName && std::any_of(places->begin(), places->end(), [&](std::int64_t other) {
        return Gen3MetLocations::name(other, origin) == placeName;
      }))
    return std::nullopt;
  if (places->empty())
    return name + " can't have been met in " + game +
           " — neither it nor a Pokémon it evolves from is found there.";
  if (place == Gen3Meeting::inGameTradeLocation)
    return name + " can't come from an in-game trade in " + game +
           " — no one there trades it or a Pokémon it evolves from.";
  const std::string where = placeName ? std::string(*placeName) : "met location " + std::to_string(place);
  return name + " can't have been met at " + where + " in " + game +
         " — neither it nor a Pokémon it evolves from is found there.";
}

// "level 7", "levels 5–10" or "levels 5–10, 20 or 25–30": the levels as runs of consecutive levels.
std::string levelRuns(const std::set<std::int64_t>& levels)
{
  std::vector<std::string> runs;
  for (auto it = levels.begin(); it != levels.end();) {
    const std::int64_t first = *it;
    std::int64_t last = first;
    while (++it != levels.end() && *it == last + 1)
      last = *it;
    runs.push_back(first == last ? std::to_string(first)
                                 : std::to_string(first) + "\u2013" + std::to_string(last));
  }
  std::string text = levels.size() == 1 ? "level " : "levels ";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0)
      text += i + 1 == runs.size() ? " or " : ", ";
    text += runs[i];
  }
  return text;
}

// 13. A Pokémon that was met (not hatched) at a place carries a met level at which it, or a Pokémon its line
// evolves from, is met there. Sections that share a name are one place.
std::optional<std::string> metLevelProblem(const DecodedPk3& pokemon, const std::string& name,
                                           const std::string& game, GameVersion origin,
                                           const Gen3ProvenanceResolver& resolver)
{
  const std::int64_t place = pokemon.metLocation;
  if (pokemon.metLevel <= 0 || place == Gen3Meeting::giftEggLocation ||
      place == Gen3Meeting::inGameTradeLocation || place == Gen3Meeting::fatefulEncounterLocation)
    return std::nullopt;
  const auto placeName = Gen3MetLocations::name(place, origin);
  if (!placeName || *placeName == "Underwater")
    return std::nullopt;
  const auto places = resolver.metPlaces(pokemon.species, origin);
  if (!places)
    return std::nullopt;
  std::set<std::int64_t> levels;
  std::set<std::int64_t> sections = {place};
  for (const std::int64_t other : *places)
    if (Gen3MetLocations::name(other, origin) == placeName)
      sections.insert(other);
  for (const std::int64_t section : sections) {
    const auto met = resolver.metLevels(pokemon.species, origin, section);
    if (!met)
      return std::nullopt;
    levels.insert(met->begin(), met->end());
  }
  // A place where the line is not met at all is the place rule's to report.
  if (levels.empty() || levels.contains(pokemon.metLevel))
    return std::nullopt;
  return name + " can't have been met at level " + std::to_string(pokemon.metLevel) + " at " +
         std::string(*placeName) + " in " + game + " — it or a Pokémon it evolves from is met there at " +
         levelRuns(levels) + ".";
}

} // namespace

std::shared_ptr<Gen3ProvenanceResolver> RulesEngine::provenanceResolver() const
{
  return Gen3ProvenanceResolver::shared(data_);
}

SpeciesPoolPolicy RulesEngine::speciesPool() const
{
  return SpeciesPoolPolicy(data_, provenanceResolver());
}

LegalityReport RulesEngine::legality(const DecodedPk3& pokemon, GameVariant family,
                                     const SpeciesPoolContext& context) const
{
  const std::int64_t species = pokemon.species;
  const auto info = data_->species(species);
  if (!info || info->nationalDex <= 0)
    return LegalityReport{
        {LegalityIssue(Severity::error, "Not a valid Generation III species")}, {}, std::nullopt};

  const std::string& name = info->name;
  const GameVersion version = context.version;
  const std::optional<GameVersion> origin = gameVersionFromOriginGameID(pokemon.originGame);
  std::vector<LegalityIssue> issues;

  const auto resolver = provenanceResolver();

  // 1. Moves: learnable here or in the origin version; without learnset data for either, in the family.
  // The learnsets come from the resolver's memo of legalMoves.
  std::shared_ptr<const std::set<std::int64_t>> here, atOrigin;
  for (const std::uint16_t move : pokemon.moves) {
    if (move == 0)
      continue;
    if (!here) {
      here = resolver->legalMoveIDs(species, version);
      atOrigin = origin ? (*origin == version ? here : resolver->legalMoveIDs(species, *origin))
                        : std::make_shared<const std::set<std::int64_t>>();
    }
    bool learnable = here->contains(move) || atOrigin->contains(move);
    if (!learnable && here->empty() && atOrigin->empty())
      learnable = resolver->legalMoveIDs(species, family)->contains(move);
    if (!learnable) {
      const auto moveInfo = data_->move(move);
      const std::string moveName = moveInfo ? moveInfo->name : "Move #" + std::to_string(move);
      issues.emplace_back(Severity::warning, name + " can't legally learn " + moveName + " in this game");
    }
  }

  // 2. Individual values.
  const IVSpread& ivs = pokemon.ivs;
  const std::array<std::pair<const char*, std::uint8_t>, 6> ivFields = {{
      {"HP", ivs.hp},
      {"Attack", ivs.attack},
      {"Defense", ivs.defense},
      {"Speed", ivs.speed},
      {"Sp. Atk", ivs.specialAttack},
      {"Sp. Def", ivs.specialDefense},
  }};
  for (const auto& [label, value] : ivFields) {
    if (value > maxIV) {
      issues.emplace_back(Severity::error, std::string(label) + " IV (" + std::to_string(value) +
                                               ") exceeds the maximum of 31");
    }
  }

  // 3. Effort values.
  if (const std::int64_t total = pokemon.evs.total(); total > maxEVTotal)
    issues.emplace_back(Severity::warning,
                        "EV total (" + std::to_string(total) + ") exceeds the legal maximum of 510");

  // 4. Mew and Deoxys need the fateful-encounter flag outside Ruby/Sapphire.
  if (family != GameVariant::rubySapphire &&
      (info->nationalDex == mewNationalDex || info->nationalDex == deoxysNationalDex) &&
      (pokemon.ribbons & fatefulEncounterBit) == 0) {
    issues.emplace_back(
        Severity::error,
        "Mew and Deoxys need their fateful-encounter flag: without it this Pokémon disobeys in "
        "battle and can never be traded on FireRed/LeafGreen/Emerald.");
  }

  // 5 and 6. Ability bit against the species and the personality value.
  const auto abilityCount = static_cast<std::int64_t>(info->abilityIDs.size());
  if (pokemon.abilitySlot >= std::max<std::int64_t>(abilityCount, 1)) {
    issues.emplace_back(Severity::warning, name + " doesn't have a second ability");
  } else if (abilityCount >= 2 && pokemon.abilitySlot != static_cast<std::int64_t>(pokemon.pid & 1u)) {
    issues.emplace_back(Severity::warning,
                        name + "'s ability doesn't match its PID — Gen III sets the ability from PID bit 0");
  }

  // 7 and 8. Met level against 100 and the current level.
  const std::int64_t metLevel = pokemon.metLevel;
  const std::int64_t level = StatCalculator::level(pokemon.experience, data_->growthRate(species));
  if (metLevel > maxLevel) {
    issues.emplace_back(Severity::error, "Met level (" + std::to_string(metLevel) + ") exceeds 100");
  } else {
    if (level < metLevel) {
      issues.emplace_back(Severity::error, "Met at level " + std::to_string(metLevel) +
                                               " but is only level " + std::to_string(level) +
                                               " — impossible");
    }
  }

  // 9. Fixed met levels, for a Pokémon met in one of the handheld versions (the GameCube games met their
  // Pokémon at other levels).
  if (metLevel > 0 && origin) {
    const auto levels = resolver->fixedMetLevels(species);
    if (levels && !levels->empty() && !levels->contains(metLevel)) {
      issues.emplace_back(Severity::error,
                          name + " can't have been met at level " + std::to_string(metLevel) +
                              " — its only Generation III encounters are at " + levelList(*levels) + ".");
    }
  }

  // 10 to 13. A Pokémon from one of the handheld games is at least the lowest level its species can have
  // from there (an in-game trade takes the level of the Pokémon given for it, so it is left out) and was met
  // at one of that game's places, at a level met there. Eggs have neither yet.
  if (origin && !pokemon.isEgg) {
    const std::string game(displayName(*origin));
    if (pokemon.metLocation != Gen3Meeting::inGameTradeLocation) {
      if (const auto floor = resolver->lowestPossibleLevel(species, *origin); floor && level < *floor) {
        issues.emplace_back(Severity::error, name + " from " + game + " is at least level " +
                                                 std::to_string(*floor) + " — level " +
                                                 std::to_string(level) + " is impossible");
      }
    }
    if (!Gen3Meeting::isPlaceOf(pokemon.metLocation, *origin)) {
      issues.emplace_back(Severity::error, "Met location " + std::to_string(pokemon.metLocation) +
                                               " is not a place in " + game);
    } else if (const auto problem = metPlaceProblem(pokemon, name, game, *origin, *resolver)) {
      issues.emplace_back(Severity::error, *problem);
    } else if (const auto levelProblem = metLevelProblem(pokemon, name, game, *origin, *resolver)) {
      issues.emplace_back(Severity::error, *levelProblem);
    }
  }

  // 14 and 15. An Egg holds a species that hatches from Eggs, at the level every Egg has until it hatches.
  if (pokemon.isEgg) {
    if (resolver->hatchesFromEggs(species) == false)
      issues.emplace_back(Severity::error, name + " can't be an Egg — no Egg hatches as " + name + ".");
    if (level != eggLevel)
      issues.emplace_back(Severity::error, "An Egg is level " + std::to_string(eggLevel) +
                                               " until it hatches — level " + std::to_string(level) +
                                               " is impossible");
  }

  SpeciesProvenance provenance = resolver->provenance(species, version);
  std::vector<ProvenanceMarker> markers = SpeciesPoolPolicy(data_, resolver).markers(provenance, context);
  return LegalityReport{std::move(issues), std::move(markers), std::move(provenance)};
}

LegalityReport RulesEngine::legality(const DecodedPk3& pokemon, GameVariant family,
                                     std::optional<GameVersion> concreteVersion,
                                     std::optional<bool> nationalDexUnlocked) const
{
  SpeciesPoolContext context;
  if (concreteVersion) {
    context.version = *concreteVersion;
  } else {
    const auto versions = GameVersions::versions(family);
    context.version = versions.empty() ? GameVersion::emerald : versions.front();
  }
  context.nationalDexUnlocked = nationalDexUnlocked.value_or(true);
  return legality(pokemon, family, context);
}

LegalityReport RulesEngine::legality(const DecodedPk3& pokemon, const GBASave& save,
                                     std::optional<GameVersion> version) const
{
  GameVersion played = GameVersion::emerald;
  if (version) {
    played = *version;
  } else if (const auto versions = GameVersions::versions(save.variant()); !versions.empty()) {
    played = versions.front();
  }
  return legality(pokemon, save.variant(), SpeciesPoolContext::from(save, played));
}

} // namespace quarn
