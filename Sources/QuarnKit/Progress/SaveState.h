#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"

namespace quarn {

class DozoduzStore;
class GBASave;
class Gen1Save;
class Gen2Save;
class Gen4Save;
class Gen5Save;

// A group of save-state facts a save's generation can speak for.
enum class SaveFact : std::uint8_t {
  badges,           // badges, badgeCount
  nationalDex,      // nationalDexUnlocked
  pokedex,          // seenSpecies, caughtSpecies
  ownedSpecies,     // ownedSpecies, ownedCounts, ownedPokemon: every Pokémon the player has is listed
  bag,              // hms, keyItems, bagItems
  storyFlags,       // storyFlags, knownStoryFlags
  postgame,         // postgameComplete
  money,            // money
  starter,          // starterChoice
  storyVars,        // storyVars
  gameStats,        // gameStats
  defeatedTrainers, // defeatedTrainers
};

// The facts a state vouches for: for these, what is absent from the state is absent from the save. A fact
// left out may still hold entries (what was found), but its absence proves nothing.
class SaveFacts {
public:
  constexpr SaveFacts() = default;
  constexpr SaveFacts(std::initializer_list<SaveFact> facts)
  {
    for (SaveFact fact : facts)
      bits_ |= bit(fact);
  }

  static constexpr SaveFacts all()
  {
    SaveFacts facts;
    facts.bits_ = (1u << (static_cast<unsigned>(SaveFact::defeatedTrainers) + 1)) - 1;
    return facts;
  }

  constexpr bool contains(SaveFact fact) const { return (bits_ & bit(fact)) != 0; }

  friend constexpr bool operator==(const SaveFacts&, const SaveFacts&) = default;

private:
  static constexpr std::uint32_t bit(SaveFact fact) { return 1u << static_cast<unsigned>(fact); }
  std::uint32_t bits_ = 0;
};

// A Pokémon the player has that the Day Care would take (Eggs are left out where the save tells them).
struct OwnedPokemon {
  std::int64_t speciesKey = 0;
  // Absent when the builder had no gender ratio for the species.
  std::optional<Gender> gender;
  // The generation's item ID; 0 for none.
  std::int64_t heldItem = 0;

  friend bool operator==(const OwnedPokemon&, const OwnedPokemon&) = default;
};

// The gender ratio of a species key in the save's version (0 always male, 254 always female, 255 genderless);
// nothing when unknown.
using GenderRatioLookup = std::function<std::optional<std::int64_t>(std::int64_t speciesKey)>;

// The facts of one save, read for one exact game version, that requirements, planners and engines judge
// against. Built once per save revision by one of the `from` builders, which only read the save and never
// fail. Invariants: ownedCounts has exactly the keys of ownedSpecies, each count at least 1; every flag of
// storyFlags is one the state knows (knowsStoryFlag). A fact the generation does not record is empty, false
// or absent, and is left out of `supplied`.
struct SaveState {
  GameVersion version = GameVersion::ruby;
  // Bit i set when badge i + 1 is held; a second region's badges (Gold/Silver/Crystal,
  // HeartGold/SoulSilver) are bits 8–15.
  std::int64_t badges = 0;
  std::int64_t badgeCount = 0;
  bool nationalDexUnlocked = false;
  // National Pokédex numbers.
  std::set<std::int64_t> seenSpecies;
  std::set<std::int64_t> caughtSpecies;
  // The version's regional Pokédex in its order, as National Pokédex numbers; empty where the builder had no
  // store to read it from.
  std::vector<std::int64_t> regionalDex;
  // Species keys of the Pokémon in the party and the PC, and how many of each.
  std::set<std::int64_t> ownedSpecies;
  std::map<std::int64_t, std::int64_t> ownedCounts;
  // The same Pokémon one by one (Generations II–V), with what breeding asks of them.
  std::vector<OwnedPokemon> ownedPokemon;
  // HM numbers 1–8 held.
  std::set<std::int64_t> hms;
  std::set<std::int64_t> keyItems;
  std::set<std::int64_t> bagItems;
  // The known story flags that are set.
  std::set<std::int64_t> storyFlags;
  // The story flags the state can speak for, set or not, beside every flag below knownStoryFlagCount (a save
  // that holds all of its game's flags).
  std::set<std::int64_t> knownStoryFlags;
  std::int64_t knownStoryFlagCount = 0;
  bool postgameComplete = false;
  std::int64_t money = 0;
  // 0, 1 or 2 in one order for every Generation III family.
  std::optional<std::int64_t> starterChoice;
  std::map<std::int64_t, std::int64_t> storyVars;
  std::map<std::int64_t, std::int64_t> gameStats;
  std::set<std::int64_t> defeatedTrainers;
  // HeartGold/SoulSilver: the areas of the save's Safari Zone layout (0 Plains … 11 Desert), slot order;
  // absent where the save cannot tell.
  std::optional<std::vector<std::int64_t>> safariLayout;
  // Which facts the save's generation supplies.
  SaveFacts supplied = SaveFacts::all();

  // Whether the state can speak for story flag `flag`, set or not.
  bool knowsStoryFlag(std::int64_t flag) const
  {
    return (flag >= 0 && flag < knownStoryFlagCount) || knownStoryFlags.contains(flag);
  }
  // Whether the save's generation supplies the fact.
  bool supplies(SaveFact fact) const { return supplied.contains(fact); }
  // Badges the version's save carries: 16 in Gold/Silver/Crystal and HeartGold/SoulSilver, 8 elsewhere.
  std::int64_t badgeSlots() const;

  // Generation III. The store resolves species keys and lists the version's story flags; the lists name the
  // story variables, game statistics, trainers and extra story flags to read (empty lists are normal).
  static SaveState from(const GBASave& save, GameVersion version, const DozoduzStore& store,
                        const std::vector<std::int64_t>& storyVarCandidates,
                        const std::vector<std::int64_t>& gameStatCandidates,
                        const std::vector<std::int64_t>& trainerCandidates,
                        const std::vector<std::int64_t>& extraFlagCandidates);
  // Generation I. `nationalDex` maps an internal species index to its National Pokédex number.
  static SaveState from(const Gen1Save& save, GameVersion version,
                        const std::function<std::optional<std::int64_t>(std::int64_t)>& nationalDex);
  // Generations II and IV take their Pokémon's genders from the species' gender ratios, when given.
  static SaveState from(const Gen2Save& save, GameVersion version, const GenderRatioLookup& genderRatio = {});
  static SaveState from(const Gen4Save& save, GameVersion version, const GenderRatioLookup& genderRatio = {});
  static SaveState from(const Gen5Save& save, GameVersion version);

  friend bool operator==(const SaveState&, const SaveState&) = default;
};

} // namespace quarn
