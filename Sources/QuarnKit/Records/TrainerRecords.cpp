#include "QuarnKit/Records/TrainerRecords.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Progress/Gen3Progress.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Records/Gen3Records.h"
#include "QuarnKit/Records/RecordSpanReader.h"

namespace quarn {

namespace {

// Statistics the records read: indices 0–63 of the table.
constexpr std::int64_t statisticSlots = 64;
constexpr std::int64_t championStat = 10;

// Save block 1 offset of the statistics table: u32 words, each XOR the security key.
std::size_t statisticsBase(GameVariant variant)
{
  switch (variant) {
  case GameVariant::rubySapphire:
    return 0x1540;
  case GameVariant::fireRedLeafGreen:
    return 0x1200;
  case GameVariant::emerald:
    break;
  }
  return 0x159C;
}

// The Battle Frontier facilities in display order; facility k's silver symbol is flag 2244 + 2k and its
// gold symbol the flag after it.
struct Facility {
  std::string_view facility;
  std::string_view symbol;
};
constexpr std::array<Facility, 7> facilities = {{{"Battle Tower", "Ability"},
                                                 {"Battle Dome", "Tactics"},
                                                 {"Battle Palace", "Spirits"},
                                                 {"Battle Arena", "Guts"},
                                                 {"Battle Factory", "Knowledge"},
                                                 {"Battle Pike", "Luck"},
                                                 {"Battle Pyramid", "Brave"}}};
constexpr std::int64_t firstSymbolFlag = 2244;
constexpr std::int64_t symbolCount = 2 * static_cast<std::int64_t>(facilities.size());

bool caughtAll(const std::set<std::int64_t>& caught, std::int64_t last, const std::set<std::int64_t>& except)
{
  for (std::int64_t dex = 1; dex <= last; ++dex) {
    if (!except.contains(dex) && !caught.contains(dex))
      return false;
  }
  return true;
}

TrainerRecords::Achievement achievement(std::string key, std::string title, std::string unit,
                                        std::int64_t value, std::vector<std::int64_t> tiers)
{
  return TrainerRecords::Achievement{std::move(key), std::move(title), std::move(unit), value,
                                     std::move(tiers)};
}

std::vector<TrainerRecords::StatValue> statistics(const GBASave& save, GameVersion version)
{
  const Bytes block1 = save.saveBlock1();
  const RecordSpanReader reader(block1);
  const std::size_t base = statisticsBase(save.variant());
  // Ruby and Sapphire keep fewer statistics than the other games; the words after their table belong to
  // other data and are not statistics.
  const std::int64_t stored = std::min(statisticSlots, Gen3Progress::storedGameStatCount(save.variant()));
  const std::uint32_t key = save.encryptionKey();
  std::vector<TrainerRecords::StatValue> values;
  for (const GameStatInfo& info : GameStatCatalog::entries(version)) {
    if (info.id < 0 || info.id >= statisticSlots)
      continue;
    std::optional<std::uint32_t> word;
    if (info.id < stored)
      word = reader.u32(base + 4 * static_cast<std::size_t>(info.id));
    if (word && *word != key)
      values.push_back({info, static_cast<std::int64_t>(*word ^ key)});
    else if (info.id == championStat)
      values.push_back({info, 0});
  }
  return values;
}

} // namespace

std::int64_t TrainerRecords::Achievement::earnedTier() const
{
  for (std::size_t i = tiers.size(); i > 0; --i) {
    if (value >= tiers[i - 1])
      return static_cast<std::int64_t>(i);
  }
  return 0;
}

std::optional<std::int64_t> TrainerRecords::Achievement::nextThreshold() const
{
  for (std::int64_t tier : tiers) {
    if (tier > value)
      return tier;
  }
  return std::nullopt;
}

bool TrainerRecords::Achievement::isComplete() const
{
  return !tiers.empty() && value >= tiers.back();
}

TrainerRecords::TrainerRecords(GameVersion version, std::vector<Star> stars, std::vector<StatValue> stats,
                               std::vector<Achievement> achievements,
                               std::vector<FrontierSymbol> frontierSymbols)
    : version(version), stars(std::move(stars)), stats(std::move(stats)),
      achievements(std::move(achievements)), frontierSymbols(std::move(frontierSymbols))
{
}

std::int64_t TrainerRecords::starsEarned() const
{
  std::int64_t earned = 0;
  for (const Star& star : stars) {
    if (star.earned)
      ++earned;
  }
  return earned;
}

const std::set<std::int64_t>& TrainerRecords::eventExcluded()
{
  static const std::set<std::int64_t> excluded = {151, 249, 250, 251, 385, 386};
  return excluded;
}

TrainerRecords TrainerRecords::build(const GBASave& save, const SaveState& state, GameVersion version)
{
  const auto stat = [&save](std::int64_t index) { return Gen3Progress::gameStat(save, index); };
  const bool emerald = version == GameVersion::emerald;

  const std::int64_t champion = stat(championStat);
  const bool kantoComplete = caughtAll(state.caughtSpecies, 150, {});
  const bool nationalComplete = caughtAll(state.caughtSpecies, 386, eventExcluded());

  std::vector<FrontierSymbol> symbols;
  std::int64_t symbolsHeld = 0;
  if (emerald) {
    std::vector<std::int64_t> candidates;
    for (std::int64_t flag = firstSymbolFlag; flag < firstSymbolFlag + symbolCount; ++flag)
      candidates.push_back(flag);
    const std::set<std::int64_t> set = Gen3Progress::eventFlags(save, candidates);
    symbolsHeld = static_cast<std::int64_t>(set.size());
    for (std::size_t k = 0; k < facilities.size(); ++k) {
      const std::int64_t silverFlag = firstSymbolFlag + 2 * static_cast<std::int64_t>(k);
      symbols.push_back(FrontierSymbol{std::string(facilities[k].facility), std::string(facilities[k].symbol),
                                       set.contains(silverFlag), set.contains(silverFlag + 1)});
    }
  }

  std::vector<Star> stars;
  stars.push_back({1, "Champion", champion > 0, true, "Enter the Hall of Fame"});
  if (emerald) {
    stars.push_back({2, "Hoenn Dex", false, false, "Complete the Hoenn Pokédex (all but Jirachi & Deoxys)"});
    stars.push_back({3, "Contest Master", false, false, "Win a Master-Rank Contest in all five categories"});
    stars.push_back({4, "Frontier Brain", symbolsHeld >= symbolCount, true,
                     "Earn all 14 Battle Frontier symbols (" + std::to_string(symbolsHeld) + "/14)"});
  } else if (version == GameVersion::ruby || version == GameVersion::sapphire) {
    // Ruby and Sapphire's own card: the Hoenn Pokédex, a 50-win Battle Tower streak and the five Master
    // Rank paintings in the museum. None of the three is read from a save here, so none is judged.
    stars.push_back({2, "Hoenn Dex", false, false, "Complete the Hoenn Pokédex (all but Jirachi & Deoxys)"});
    stars.push_back({3, "Tower Streak", false, false, "Win 50 battles in a row at the Battle Tower"});
    stars.push_back(
        {4, "Contest Master", false, false, "Hang all five Master Rank paintings in the Lilycove Museum"});
  } else {
    stars.push_back({2, "Kanto Dex", kantoComplete, true, "Catch every Kanto Pokémon (#1–150)"});
    stars.push_back(
        {3, "National Dex", nationalComplete, true, "Complete the National Pokédex (all non-event species)"});
    stars.push_back({4, "Record Holder", Gen3Records::meetsRecordHolderStar(save), true,
                     "Score 200+ in both Dodrio Berry-Picking and Pokémon Jump"});
  }

  std::vector<Achievement> achievements = {
      achievement("league", "League Champion", "wins", champion, {1, 10, 50, 100}),
      achievement("walker", "Marathon Walker", "steps", stat(5), {10000, 100000, 500000, 1000000}),
      achievement("catcher", "Master Catcher", "caught", stat(11), {50, 250, 1000, 5000}),
      achievement("pokedex", "Pokédex Filler", "species",
                  static_cast<std::int64_t>(state.caughtSpecies.size()), {50, 150, 386}),
      achievement("angler", "Angler", "reeled in", stat(12), {25, 100, 500}),
      achievement("breeder", "Breeder", "eggs", stat(13), {10, 50, 100, 500}),
      achievement("evolver", "Evolver", "evolutions", stat(14), {10, 50, 150}),
      achievement("battler", "Battle-Hardened", "battles", stat(7), {100, 1000, 5000}),
      achievement("trader", "Trader", "trades", stat(21), {5, 25, 100}),
      achievement("tycoon", "Tycoon", "₽", state.money, {100000, 500000, 999999}),
      achievement("badges", "Gym Circuit", "badges", state.badgeCount, {1, 4, 8}),
      achievement("shiny", "Shiny Hunter", "shinies", Gen3Progress::shinyCount(save), {1, 5, 25}),
      achievement("ribbons", "Ribbon Collector", "ribbons", Gen3Records::collectedRibbonCount(save),
                  {5, 25, 50}),
      achievement("splash", "Splash Enjoyer", "Splashes", stat(26), {10, 100, 1000}),
  };
  if (emerald)
    achievements.push_back(achievement("frontier", "Frontier Conqueror", "symbols", symbolsHeld, {7, 14}));

  return TrainerRecords(version, std::move(stars), statistics(save, version), std::move(achievements),
                        std::move(symbols));
}

std::vector<TrainerRecords::Achievement> TrainerRecords::gen2Achievements(const Gen2Save& save)
{
  const std::int64_t stored = save.boxedCount() + save.partyCount();
  return {
      achievement("badges", "Gym Circuit", "badges", save.badgeCount(), {1, 4, 8, 16}),
      achievement("pokedex", "Pokédex Filler", "species", save.pokedexCaughtCount(), {50, 150, 251}),
      achievement("seer", "Field Researcher", "seen", save.pokedexSeenCount(), {50, 150, 251}),
      achievement("tycoon", "Tycoon", "₽", save.money(), {100000, 500000, 999999}),
      achievement("collector", "Collector", "stored", stored, {30, 120, 251}),
      achievement("clock", "Dedicated Trainer", "hours", save.playTime().hours, {10, 50, 100}),
  };
}

} // namespace quarn
