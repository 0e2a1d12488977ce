#include "OstrelTolv/Services/WalkthroughMilestones.h"

#include <algorithm>

#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/Gen3Progress.h"

namespace ostrel {

namespace {

constexpr std::int64_t firstNonKanto = 152;

// Species among the first 151 national numbers, whatever the game's own region.
std::int64_t countKanto(const std::set<std::int64_t>& species)
{
  return std::count_if(species.begin(), species.end(), [](std::int64_t n) { return n < firstNonKanto; });
}

// The fields every generation takes from its state.
WalkthroughMilestones common(const quarn::SaveState& state)
{
  WalkthroughMilestones m;
  m.badgeCount = state.badgeCount;
  m.nationalDexUnlocked = state.nationalDexUnlocked;
  m.money = state.money;
  m.uniqueOwned = static_cast<std::int64_t>(state.ownedSpecies.size());
  m.nationalCaught = static_cast<std::int64_t>(state.caughtSpecies.size());
  m.nationalSeen = static_cast<std::int64_t>(state.seenSpecies.size());
  m.kantoCaught = countKanto(state.caughtSpecies);
  m.kantoSeen = countKanto(state.seenSpecies);
  m.leagueCleared = state.postgameComplete;
  return m;
}

std::vector<bool> badgeBits(std::int64_t bits, int count)
{
  std::vector<bool> badges(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    badges[static_cast<std::size_t>(i)] = ((bits >> i) & 1) != 0;
  return badges;
}

// Personality XOR OT ID folded to 16 bits below 8.
bool isShinyPID(std::uint32_t personality, std::uint32_t otID)
{
  const std::uint32_t x = personality ^ otID;
  return (((x >> 16) ^ x) & 0xFFFF) < 8;
}

template <class Save, class Shiny> std::int64_t countShinies(const Save& save, Shiny isShiny)
{
  std::int64_t count = 0;
  for (const auto& pokemon : save.party())
    count += isShiny(pokemon) ? 1 : 0;
  for (const auto& box : save.boxes())
    for (const auto& pokemon : box)
      count += isShiny(pokemon) ? 1 : 0;
  return count;
}

// The shiny test of the saves whose Pokémon carry a personality value.
constexpr auto shinyByPID = [](const auto& pokemon) {
  return isShinyPID(pokemon.personality(), pokemon.otID());
};

// The fields of the saves with a play clock: the common ones, `badgeSlots` badge bits, the time and the
// party.
template <class Save>
WalkthroughMilestones clocked(const Save& save, const quarn::SaveState& state, int badgeSlots)
{
  WalkthroughMilestones m = common(state);
  m.badges = badgeBits(state.badges, badgeSlots);
  const auto time = save.playTime();
  m.playHours = time.hours;
  m.playMinutes = time.minutes;
  m.partyCount = save.partyCount();
  return m;
}

// As `clocked`, with the boxed count and the shinies `isShiny` finds in the party and boxes.
template <class Save, class Shiny>
WalkthroughMilestones clockedWithShinies(const Save& save, const quarn::SaveState& state, int badgeSlots,
                                         Shiny isShiny)
{
  WalkthroughMilestones m = clocked(save, state, badgeSlots);
  m.storedCount = save.boxedCount();
  m.shinyCount = countShinies(save, isShiny);
  return m;
}

} // namespace

WalkthroughMilestones WalkthroughMilestones::build(const quarn::GBASave& save, const quarn::SaveState& state,
                                                   quarn::GameVersion version)
{
  WalkthroughMilestones m = common(state);
  const auto flags = save.badges();
  m.badges.assign(flags.begin(), flags.end());
  m.hallOfFameCount = quarn::Gen3Progress::hallOfFameCount(save);
  if (version == quarn::GameVersion::fireRed || version == quarn::GameVersion::leafGreen)
    m.sevii = Sevii{state.storyFlags.contains(isles123Flag), state.storyFlags.contains(isles4567Flag),
                    state.storyFlags.contains(tanobyFlag)};
  m.playHours = save.playTimeHours();
  m.playMinutes = save.playTimeMinutes();
  m.partyCount = save.partyCount();
  m.storedCount = save.storedCount();
  m.shinyCount = quarn::Gen3Progress::shinyCount(save);
  return m;
}

WalkthroughMilestones WalkthroughMilestones::build(const quarn::Gen1Save& gen1Save,
                                                   const quarn::SaveState& state, quarn::GameVersion)
{
  WalkthroughMilestones m = clocked(gen1Save, state, 8);
  for (const auto& box : gen1Save.boxes())
    m.storedCount += static_cast<std::int64_t>(box.size());
  return m;
}

WalkthroughMilestones WalkthroughMilestones::build(const quarn::Gen2Save& gen2Save,
                                                   const quarn::SaveState& state, quarn::GameVersion)
{
  return clockedWithShinies(gen2Save, state, 16, [](const quarn::Pk2& pk) {
    return pk.dvDefense == 10 && pk.dvSpeed == 10 && pk.dvSpecial == 10 && (pk.dvAttack & 2) != 0;
  });
}

WalkthroughMilestones WalkthroughMilestones::build(const quarn::Gen4Save& gen4Save,
                                                   const quarn::SaveState& state, quarn::GameVersion)
{
  const bool hgss = gen4Save.layout() == quarn::Gen4SaveFile::Layout::heartGoldSoulSilver;
  return clockedWithShinies(gen4Save, state, hgss ? 16 : 8, shinyByPID);
}

WalkthroughMilestones WalkthroughMilestones::build(const quarn::Gen5Save& gen5Save,
                                                   const quarn::SaveState& state, quarn::GameVersion)
{
  WalkthroughMilestones m = clockedWithShinies(gen5Save, state, 8, shinyByPID);
  m.leagueCleared = false;
  return m;
}

} // namespace ostrel
