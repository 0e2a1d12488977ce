#include "QuarnKit/Engines/AcquisitionPlanner.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Engines/EncounterAccess.h"

namespace quarn {

namespace {

// Order among paths equal in every count and badge; lower first.
int methodRank(AcquisitionMethod method)
{
  switch (method) {
  case AcquisitionMethod::wild:
    return 0;
  case AcquisitionMethod::staticEncounter:
    return 1;
  case AcquisitionMethod::gift:
    return 2;
  case AcquisitionMethod::purchase:
    return 3;
  case AcquisitionMethod::breed:
    return 4;
  case AcquisitionMethod::roaming:
    return 5;
  case AcquisitionMethod::evolution:
    return 6;
  case AcquisitionMethod::tradeNPC:
    return 7;
  case AcquisitionMethod::tradeCrossVersion:
    return 8;
  case AcquisitionMethod::event:
    return 9;
  }
  return 10;
}

// The picture of the single step of a path that is neither wild nor an evolution.
StepIcon oneStepIcon(AcquisitionMethod method)
{
  switch (method) {
  case AcquisitionMethod::staticEncounter:
    return StepIcon::location;
  case AcquisitionMethod::gift:
    return StepIcon::gift;
  case AcquisitionMethod::purchase:
    return StepIcon::item;
  case AcquisitionMethod::tradeNPC:
  case AcquisitionMethod::tradeCrossVersion:
    return StepIcon::trade;
  case AcquisitionMethod::roaming:
    return StepIcon::roam;
  case AcquisitionMethod::breed:
    return StepIcon::breed;
  case AcquisitionMethod::event:
    return StepIcon::event;
  case AcquisitionMethod::wild:
    return StepIcon::location;
  case AcquisitionMethod::evolution:
    return StepIcon::evolve;
  }
  return StepIcon::event;
}

// The Egg groups that decide a pair (pokeemerald src/daycare.c, pokeplatinum src/overlay005/daycare.c).
constexpr std::int64_t dittoEggGroup = 13;
constexpr std::int64_t undiscoveredEggGroup = 15;

// A baby that hatches only while a parent holds its incense; without it the Egg is the next stage. From
// Generation III: Azurill and Wynaut (pokeemerald src/daycare.c, AlterEggSpeciesWithIncenseItem); from
// Generation IV seven more, with the incenses renumbered (pokeplatinum src/overlay005/daycare.c,
// sIncenseBabyTable, the same in pokeheartgold); Generation V keeps the Generation IV item numbers and rule.
struct IncenseBaby {
  std::int64_t baby;
  std::int64_t withoutIncense;
  std::int64_t item;
  std::string_view itemName;
};

std::optional<IncenseBaby> incenseBaby(std::int64_t speciesKey, int generation)
{
  static constexpr std::array<IncenseBaby, 2> third = {{
      {298, 183, 220, "Sea Incense"},
      {360, 202, 221, "Lax Incense"},
  }};
  static constexpr std::array<IncenseBaby, 9> later = {{
      {360, 202, 255, "Lax Incense"},
      {298, 183, 254, "Sea Incense"},
      {439, 122, 314, "Odd Incense"},
      {438, 185, 315, "Rock Incense"},
      {446, 143, 316, "Full Incense"},
      {458, 226, 317, "Wave Incense"},
      {406, 315, 318, "Rose Incense"},
      {440, 113, 319, "Luck Incense"},
      {433, 358, 320, "Pure Incense"},
  }};
  if (generation < 3)
    return std::nullopt;
  const auto find = [speciesKey](const auto& table) -> std::optional<IncenseBaby> {
    for (const IncenseBaby& entry : table)
      if (entry.baby == speciesKey)
        return entry;
    return std::nullopt;
  };
  return generation == 3 ? find(third) : find(later);
}

// Mothers whose Eggs may be another line's species: a Nidoran♀ line Egg can be Nidoran♂, an Illumise Egg
// Volbeat, a Manaphy Egg Phione (pokeplatinum Egg_DetermineEggSpeciesAndParentSlots).
std::vector<std::int64_t> otherLineMothers(std::int64_t speciesKey)
{
  switch (speciesKey) {
  case 32:
    return {29, 30};
  case 313:
    return {314};
  case 489:
    return {490};
  default:
    return {};
  }
}

// The key of a species and form on the chain being planned: "25-base".
std::string visitedKey(std::int64_t speciesKey, std::string_view formKey)
{
  return std::to_string(speciesKey) + "-" + std::string(formKey);
}

} // namespace

AcquisitionPlanner::AcquisitionPlanner(std::shared_ptr<const DozoduzStore> store) : store_(std::move(store))
{
  QUARN_PRECONDITION(store_ != nullptr, "AcquisitionPlanner needs a store");
}

AcquisitionPlan AcquisitionPlanner::plan(GameVersion version, std::int64_t speciesKey,
                                         std::string_view formKey, const std::optional<SaveState>& save) const
{
  const Judge judge(save);
  return AcquisitionPlan{buildPaths(version, speciesKey, formKey, judge, {}), save.has_value()};
}

std::vector<AcquisitionPath> AcquisitionPlanner::buildPaths(GameVersion version, std::int64_t speciesKey,
                                                            std::string_view formKey, const Judge& judge,
                                                            const std::set<std::string>& visited) const
{
  std::vector<AcquisitionPath> paths;
  for (const auto& row : store().acquisitions(version, speciesKey, formKey)) {
    switch (row.method) {
    case AcquisitionMethod::wild:
      paths.push_back(wildPath(row, version, speciesKey, formKey, judge));
      break;
    case AcquisitionMethod::evolution:
      paths.push_back(evolutionPath(row, version, speciesKey, formKey, judge, visited));
      break;
    default:
      paths.push_back(descriptivePath(row, version, speciesKey, formKey, judge));
      break;
    }
  }
  return ranked(std::move(paths));
}

std::string AcquisitionPlanner::speciesName(GameVersion version, std::int64_t speciesKey,
                                            std::string_view formKey) const
{
  if (const auto entry = store().entry(version, speciesKey, formKey))
    return entry->name;
  return "#" + std::to_string(speciesKey);
}

AcquisitionPath AcquisitionPlanner::wildPath(const AcquisitionRow& row, GameVersion version,
                                             std::int64_t speciesKey, std::string_view formKey,
                                             const Judge& judge) const
{
  const std::string name = speciesName(version, speciesKey, formKey);
  std::vector<AcquisitionStep> steps;
  if (judge.evaluator) {
    const bool seen = judge.evaluator->save.seenSpecies.contains(speciesKey);
    steps.push_back(AcquisitionStep{
        0, "Encountered in the wild", seen ? "Already registered as seen." : "Not yet seen in this save.",
        std::nullopt, seen ? StepStatus::met : StepStatus::unknown, StepIcon::seen});
  }
  const auto best = bestLocation(version, store().encounters(version, speciesKey, formKey), judge);
  AcquisitionStep catchStep;
  catchStep.title = "Catch a " + name + " in " + (best ? best->name : std::string("the wild"));
  catchStep.detail = best ? best->levelText : std::string();
  catchStep.requirement = best ? best->badgeRequirement : std::nullopt;
  catchStep.status = judge.evaluator && best ? best->status : StepStatus::unknown;
  catchStep.icon = StepIcon::location;
  steps.push_back(std::move(catchStep));
  return AcquisitionPath::make(row.acqID, AcquisitionMethod::wild, std::move(steps),
                               methodSummary(AcquisitionMethod::wild, name));
}

AcquisitionPath AcquisitionPlanner::descriptivePath(const AcquisitionRow& row, GameVersion version,
                                                    std::int64_t speciesKey, std::string_view formKey,
                                                    const Judge& judge) const
{
  const std::string name = speciesName(version, speciesKey, formKey);
  const std::vector<Requirement> requirements = store().requirements(row.acqID);
  const bool hasNote = row.note && !row.note->empty();

  AcquisitionStep step;
  step.detail = row.note.value_or(std::string());
  const auto give = std::find_if(requirements.begin(), requirements.end(),
                                 [](const Requirement& r) { return r.kind == RequirementKind::giveSpecies; });
  if (row.method == AcquisitionMethod::tradeNPC && give != requirements.end()) {
    step.title = "In-game trade \u2014 give " + speciesName(version, give->paramInt, "base");
    step.requirement = *give;
    step.status = judge.single(*give);
    step.icon = StepIcon::trade;
  } else {
    step.title = hasNote ? *row.note : defaultTitle(row.method, name);
    if (!requirements.empty())
      step.requirement = requirements.front();
    step.status = judge.combined(requirements);
    step.icon = oneStepIcon(row.method);
  }
  // A way that happens at a place is open only once the save reaches the place.
  if (row.sourceLocationID && row.method != AcquisitionMethod::breed &&
      row.method != AcquisitionMethod::roaming) {
    const std::vector<Requirement> placeGates =
        EncounterAccess::of(store(), version, *row.sourceLocationID).placeAccess();
    if (!placeGates.empty())
      step.status = combineAND({step.status, judge.combined(placeGates)});
  }
  // Breeding needs a pair the Day Care would breed, and an incense where the game asks for one.
  if (row.method == AcquisitionMethod::breed && judge.evaluator) {
    const BreedingJudgement breeding = judgeBreeding(version, speciesKey, formKey, judge.evaluator->save);
    step.status = combineAND({step.status, breeding.status});
    if (breeding.status != StepStatus::met && !breeding.detail.empty())
      step.detail = step.detail.empty() ? breeding.detail : step.detail + " " + breeding.detail;
  }
  return AcquisitionPath::make(row.acqID, row.method, {std::move(step)}, methodSummary(row.method, name));
}

AcquisitionPlanner::BreedingJudgement AcquisitionPlanner::judgeBreeding(GameVersion version,
                                                                        std::int64_t speciesKey,
                                                                        std::string_view formKey,
                                                                        const SaveState& save) const
{
  // The Pokémon whose Eggs are the species: its line (the baby itself never breeds) and the other lines'
  // mothers that can lay it.
  std::set<std::int64_t> parents{speciesKey};
  for (const EvolutionNode& node : store().evolutionLine(version, speciesKey, formKey).nodes)
    parents.insert(node.speciesKey);
  for (const std::int64_t mother : otherLineMothers(speciesKey))
    parents.insert(mother);
  const std::optional<IncenseBaby> incense = incenseBaby(speciesKey, generation(version));

  const bool vouched = save.supplies(SaveFact::ownedSpecies);
  const auto& owned = save.ownedPokemon;
  if (std::none_of(owned.begin(), owned.end(),
                   [&parents](const OwnedPokemon& p) { return parents.contains(p.speciesKey); })) {
    if (!vouched)
      return {StepStatus::unknown, {}};
    return {StepStatus::unmet, "No Pokémon of its line to breed from in this save."};
  }

  // Each species' Egg groups and gender ratio, read once.
  std::map<std::int64_t, std::vector<std::int64_t>> groups;
  const auto eggGroupsOf = [&](std::int64_t key) -> const std::vector<std::int64_t>& {
    const auto [it, added] = groups.try_emplace(key);
    if (added) {
      if (const auto entry = store().entry(version, key, "base"))
        it->second = entry->eggGroups;
    }
    return it->second;
  };
  const auto has = [](const std::vector<std::int64_t>& list, std::int64_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };

  // A pair the Day Care breeds, as the games decide it: no Undiscovered parent and not two Dittos; a Ditto
  // with anything else; otherwise a male and a female sharing an Egg group. The Egg is the female's (or
  // the one that is not a Ditto).
  bool pairFound = false, pairPossible = false, pairHoldsIncense = false;
  for (std::size_t i = 0; i < owned.size(); ++i) {
    for (std::size_t j = 0; j < owned.size(); ++j) {
      if (i == j)
        continue;
      const OwnedPokemon& layer = owned[i];
      const OwnedPokemon& partner = owned[j];
      if (!parents.contains(layer.speciesKey))
        continue;
      const auto& layerGroups = eggGroupsOf(layer.speciesKey);
      const auto& partnerGroups = eggGroupsOf(partner.speciesKey);
      if (layerGroups.empty() || partnerGroups.empty() || has(layerGroups, undiscoveredEggGroup) ||
          has(partnerGroups, undiscoveredEggGroup) || has(layerGroups, dittoEggGroup))
        continue;
      bool breeds = has(partnerGroups, dittoEggGroup);
      bool unsure = false;
      if (!breeds) {
        const bool shared = std::any_of(layerGroups.begin(), layerGroups.end(),
                                        [&](std::int64_t group) { return has(partnerGroups, group); });
        if (!shared)
          continue;
        if (!layer.gender || !partner.gender)
          unsure = true;
        else
          breeds = *layer.gender == Gender::female && *partner.gender == Gender::male;
      }
      if (unsure) {
        pairPossible = true;
        continue;
      }
      if (!breeds)
        continue;
      pairFound = true;
      if (incense && (layer.heldItem == incense->item || partner.heldItem == incense->item))
        pairHoldsIncense = true;
    }
  }

  const std::string lineName = speciesName(version, speciesKey, formKey);
  if (!pairFound) {
    if (pairPossible || !vouched)
      return {StepStatus::unknown, {}};
    return {StepStatus::unmet, "No pair the Day Care would breed for " + lineName +
                                   ": a female of its line with a male sharing an Egg group, or a Pokémon "
                                   "of its line with a Ditto."};
  }
  if (!incense || pairHoldsIncense)
    return {StepStatus::met, {}};
  const bool atHand = save.bagItems.contains(incense->item) ||
                      std::any_of(owned.begin(), owned.end(),
                                  [&](const OwnedPokemon& p) { return p.heldItem == incense->item; });
  if (atHand)
    return {StepStatus::met, {}};
  const std::string need = "A parent must hold a " + std::string(incense->itemName) + ", or the Egg is a " +
                           speciesName(version, incense->withoutIncense, "base") + ".";
  if (!save.supplies(SaveFact::bag))
    return {StepStatus::unknown, need};
  return {StepStatus::unmet, need + " This save has none."};
}

AcquisitionPath AcquisitionPlanner::evolutionPath(const AcquisitionRow& row, GameVersion version,
                                                  std::int64_t speciesKey, std::string_view formKey,
                                                  const Judge& judge,
                                                  const std::set<std::string>& visited) const
{
  std::string preName = "the pre-evolution";
  std::vector<AcquisitionStep> steps;
  if (row.sourceSpeciesKey) {
    const std::int64_t source = *row.sourceSpeciesKey;
    const std::string sourceForm = row.sourceFormKey.value_or("base");
    preName = speciesName(version, source, sourceForm);
    // Every descent adds the current species, so a chain that returns to a species on it stops here.
    if (!visited.contains(visitedKey(source, sourceForm))) {
      std::set<std::string> deeper = visited;
      deeper.insert(visitedKey(speciesKey, formKey));
      auto sourcePaths = buildPaths(version, source, sourceForm, judge, deeper);
      if (!sourcePaths.empty())
        steps = std::move(sourcePaths.front().steps);
      else
        steps.push_back(obtainStep(source, preName, judge));
    }
  }
  steps.push_back(evolveStep(row, preName, judge));
  return AcquisitionPath::make(row.acqID, AcquisitionMethod::evolution, std::move(steps),
                               methodSummary(AcquisitionMethod::evolution, preName));
}

AcquisitionStep AcquisitionPlanner::obtainStep(std::int64_t sourceKey, const std::string& preName,
                                               const Judge& judge) const
{
  // The version records no way to get the pre-evolution, so only one already in the save makes the path
  // ready; without the save's word on its Pokémon the step stays open.
  AcquisitionStep step;
  step.title = "Obtain " + preName;
  step.icon = StepIcon::event;
  const SaveState* save = judge.evaluator ? &judge.evaluator->save : nullptr;
  if (save && save->ownedSpecies.contains(sourceKey)) {
    step.detail = "One is already in the party or PC.";
    step.status = StepStatus::met;
  } else if (save && save->supplies(SaveFact::ownedSpecies)) {
    step.detail = "None in the party or PC, and no way to get one in this game is recorded.";
    step.status = StepStatus::unmet;
  } else {
    step.detail = "No way to get one in this game is recorded.";
    step.status = StepStatus::unknown;
  }
  return step;
}

AcquisitionStep AcquisitionPlanner::evolveStep(const AcquisitionRow& row, const std::string& preName,
                                               const Judge& judge) const
{
  const std::vector<Requirement> requirements = store().requirements(row.acqID);
  std::optional<Requirement> first;
  if (!requirements.empty())
    first = requirements.front();

  AcquisitionStep step;
  step.title = "Evolve " + preName;
  step.icon = StepIcon::evolve;
  if (first) {
    switch (first->kind) {
    case RequirementKind::trade:
      step.title = "Trade " + preName + " to evolve";
      step.icon = StepIcon::trade;
      break;
    case RequirementKind::friendship:
      step.title = "Raise " + preName + "'s friendship";
      step.icon = StepIcon::evolve;
      break;
    case RequirementKind::level:
      step.title = "Level " + preName + " up to Lv " + std::to_string(first->paramInt);
      step.icon = StepIcon::level;
      break;
    case RequirementKind::item:
      step.title = "Use an evolution item on " + preName;
      step.icon = StepIcon::item;
      break;
    default:
      break;
    }
  }
  step.detail = row.note.value_or(std::string());
  step.requirement = first;
  step.status = judge.single(first);
  return step;
}

std::string AcquisitionPlanner::defaultTitle(AcquisitionMethod method, const std::string& name)
{
  switch (method) {
  case AcquisitionMethod::staticEncounter:
    return "Find " + name + " (fixed encounter)";
  case AcquisitionMethod::gift:
    return "Receive " + name + " as a gift";
  case AcquisitionMethod::purchase:
    return "Purchase " + name;
  case AcquisitionMethod::tradeNPC:
    return "In-game trade for " + name;
  case AcquisitionMethod::tradeCrossVersion:
    return "Trade " + name + " from another game";
  case AcquisitionMethod::roaming:
    return "Track down the roaming " + name;
  case AcquisitionMethod::breed:
    return "Breed for " + name;
  case AcquisitionMethod::event:
    return "Obtain " + name + " via an event";
  case AcquisitionMethod::wild:
    return "Catch a " + name + " in the wild";
  case AcquisitionMethod::evolution:
    return "Evolve into " + name;
  }
  return name;
}

std::string AcquisitionPlanner::methodSummary(AcquisitionMethod method, const std::string& preName)
{
  switch (method) {
  case AcquisitionMethod::wild:
    return "Wild";
  case AcquisitionMethod::staticEncounter:
    return "Static encounter";
  case AcquisitionMethod::gift:
    return "Gift";
  case AcquisitionMethod::purchase:
    return "Purchase";
  case AcquisitionMethod::tradeNPC:
    return "In-game trade";
  case AcquisitionMethod::tradeCrossVersion:
    return "Trade (other version)";
  case AcquisitionMethod::roaming:
    return "Roaming";
  case AcquisitionMethod::evolution:
    return "Evolve from " + preName;
  case AcquisitionMethod::breed:
    return "Breed";
  case AcquisitionMethod::event:
    return "Event";
  }
  return {};
}

std::int64_t AcquisitionPlanner::earliestAccess(const AcquisitionPath& path)
{
  std::int64_t latest = 0;
  bool found = false;
  for (const auto& step : path.steps) {
    if (step.requirement && step.requirement->kind == RequirementKind::badge) {
      latest = found ? std::max(latest, step.requirement->paramInt) : step.requirement->paramInt;
      found = true;
    }
  }
  return latest;
}

std::vector<AcquisitionPath> AcquisitionPlanner::ranked(std::vector<AcquisitionPath> paths)
{
  const auto key = [](const AcquisitionPath& p) {
    return std::make_tuple(p.unmetCount, p.unknownCount, static_cast<std::int64_t>(p.steps.size()),
                           earliestAccess(p), methodRank(p.method), p.id);
  };
  std::stable_sort(paths.begin(), paths.end(),
                   [&key](const AcquisitionPath& a, const AcquisitionPath& b) { return key(a) < key(b); });
  return paths;
}

} // namespace quarn
