#include "QuarnKit/Progress/SaveState.h"

#include <bit>
#include <cstddef>

#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen1/Gen1SaveLayout.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/Gen3Progress.h"

namespace quarn {

namespace {

// HM01…HM08 in the Generation IV TM/HM pocket are items 420…427.
constexpr std::int64_t gen4FirstHMItem = 420;
constexpr std::int64_t gen4LastHMItem = 427;

// Generations I, II and V: badges, Pokédex and money only. The bag, postgame and Generation III story
// facts are not recorded, and ownership is not vouched for, so requirements on them stay unknown.
constexpr SaveFacts cartridgeBasics = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex,
                                       SaveFact::money};

void addOwned(SaveState& state, std::int64_t speciesKey)
{
  state.ownedSpecies.insert(speciesKey);
  ++state.ownedCounts[speciesKey];
}

std::int64_t bitCount(std::uint32_t bits)
{
  return std::popcount(bits);
}

// The Pokédex flags and money of a Generation I, II or V save, supplied with the badges and National Pokédex
// state the caller has set.
template <typename Save> void addCartridgeBasics(SaveState& state, const Save& save)
{
  state.seenSpecies = save.seenSpecies();
  state.caughtSpecies = save.caughtSpecies();
  state.money = save.money();
  state.supplied = cartridgeBasics;
}

// Every record in the boxes and the party whose species is not 0.
template <typename Save> void addOwnedRecords(SaveState& state, const Save& save)
{
  for (const auto& box : save.boxes()) {
    for (const auto& record : box) {
      if (record.species() != 0)
        addOwned(state, record.species());
    }
  }
  for (const auto& record : save.party()) {
    if (record.species() != 0)
      addOwned(state, record.species());
  }
}

} // namespace

std::int64_t SaveState::badgeSlots() const
{
  switch (version) {
  case GameVersion::gold:
  case GameVersion::silver:
  case GameVersion::crystal:
  case GameVersion::heartGold:
  case GameVersion::soulSilver:
    return 16;
  default:
    return 8;
  }
}

SaveState SaveState::from(const GBASave& save, GameVersion version, const DozoduzStore& store,
                          const std::vector<std::int64_t>& storyVarCandidates,
                          const std::vector<std::int64_t>& gameStatCandidates,
                          const std::vector<std::int64_t>& trainerCandidates,
                          const std::vector<std::int64_t>& extraFlagCandidates)
{
  SaveState state;
  state.version = version;

  const std::array<bool, 8> badges = save.badges();
  for (std::size_t i = 0; i < badges.size(); ++i) {
    if (badges[i]) {
      state.badges |= std::int64_t{1} << i;
      ++state.badgeCount;
    }
  }

  const auto own = [&](const Pk3& record) {
    if (const std::optional<SpeciesForm> form = store.resolve(version, record.decoded().species))
      addOwned(state, form->speciesKey);
  };
  for (const Pk3& record : save.party())
    own(record);
  for (const auto& box : save.boxes()) {
    for (const std::optional<Pk3>& slot : box) {
      if (slot)
        own(*slot);
    }
  }

  for (const StoryFlag& flag : store.storyFlagCatalog(version))
    state.knownStoryFlags.insert(flag.id);
  state.knownStoryFlags.merge(Gen3Progress::knownStoryFlagIDs(save));
  for (std::int64_t flag : extraFlagCandidates) {
    if (flag >= 0 && flag <= Gen3Progress::maxEventFlag)
      state.knownStoryFlags.insert(flag);
  }
  state.storyFlags = Gen3Progress::eventFlags(
      save, std::vector<std::int64_t>(state.knownStoryFlags.begin(), state.knownStoryFlags.end()));

  state.storyVars = Gen3Progress::storyVars(save, storyVarCandidates);
  for (std::int64_t stat : gameStatCandidates)
    state.gameStats[stat] = Gen3Progress::boundedGameStat(save, stat);
  state.defeatedTrainers = Gen3Progress::defeatedTrainers(save, trainerCandidates);

  state.nationalDexUnlocked = save.nationalDexUnlocked();
  state.seenSpecies = Gen3Progress::seenSpecies(save);
  state.caughtSpecies = Gen3Progress::caughtSpecies(save);

  state.hms = Gen3Progress::ownedHMs(save);
  state.keyItems = Gen3Progress::keyItems(save);
  state.bagItems = Gen3Progress::ownedItems(save);
  state.money = save.money();

  state.postgameComplete = Gen3Progress::isGameCleared(save);
  state.starterChoice = Gen3Progress::starterChoice(save);
  state.supplied = SaveFacts::all();
  return state;
}

SaveState SaveState::from(const Gen1Save& save, GameVersion version,
                          const std::function<std::optional<std::int64_t>(std::int64_t)>& nationalDex)
{
  SaveState state;
  state.version = version;

  const auto own = [&](std::int64_t internalSpecies) {
    if (!nationalDex)
      return;
    if (const std::optional<std::int64_t> number = nationalDex(internalSpecies))
      addOwned(state, *number);
  };
  for (const Gen1Save::PartyMember& member : save.party())
    own(member.internalSpecies);

  // The selected box lives in the checksummed main data; the other boxes come from the banks, and a bank
  // whose checksum does not match is not trusted.
  std::set<int> untrustedBanks;
  for (const Gen1Save::BoxBankWarning& warning : save.boxBankWarnings())
    untrustedBanks.insert(warning.bank);
  const std::size_t selected = save.file.raw()[Gen1SaveLayout::selectedBox] & 0x7F;
  const std::vector<std::vector<Gen1Save::BoxMember>> boxes = save.boxes();
  for (std::size_t box = 0; box < boxes.size(); ++box) {
    if (box != selected && untrustedBanks.contains(static_cast<int>(box / Gen1SaveLayout::boxesPerBank)))
      continue;
    for (const Gen1Save::BoxMember& member : boxes[box])
      own(member.internalSpecies);
  }

  state.badges = save.badges();
  state.badgeCount = bitCount(save.badges());
  state.nationalDexUnlocked = true;
  addCartridgeBasics(state, save);
  return state;
}

SaveState SaveState::from(const Gen2Save& save, GameVersion version)
{
  SaveState state;
  state.version = version;

  for (const std::vector<Pk2>& box : save.boxes()) {
    for (const Pk2& record : box)
      addOwned(state, record.species);
  }
  for (const Pk2& record : save.party())
    addOwned(state, record.species);

  const std::uint8_t johto = save.johtoBadges();
  const std::uint8_t kanto = save.kantoBadges();
  state.badges = std::int64_t{kanto} * 256 + johto;
  state.badgeCount = bitCount(johto) + bitCount(kanto);
  state.nationalDexUnlocked = true;
  addCartridgeBasics(state, save);
  return state;
}

SaveState SaveState::from(const Gen4Save& save, GameVersion version)
{
  SaveState state;
  state.version = version;

  addOwnedRecords(state, save);

  for (const Gen4Save::BagEntry& entry : save.bagItems()) {
    state.bagItems.insert(entry.itemID);
    if (entry.pocket == Gen4Save::BagPocket::keyItems)
      state.keyItems.insert(entry.itemID);
    if (entry.pocket == Gen4Save::BagPocket::tmHMs && entry.itemID >= gen4FirstHMItem &&
        entry.itemID <= gen4LastHMItem)
      state.hms.insert(entry.itemID - (gen4FirstHMItem - 1));
  }

  state.badges = save.badges();
  state.badgeCount = save.badgeCount();
  state.postgameComplete = save.isMainStoryCleared();
  state.nationalDexUnlocked = save.hasNationalDex();
  state.seenSpecies = save.seenSpecies();
  // Caught flags count only where the species is also seen.
  state.caughtSpecies = save.caughtSpecies();
  state.money = save.money();
  state.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex, SaveFact::ownedSpecies,
                    SaveFact::bag,    SaveFact::postgame,    SaveFact::money};
  return state;
}

SaveState SaveState::from(const Gen5Save& save, GameVersion version)
{
  SaveState state;
  state.version = version;

  addOwnedRecords(state, save);

  const std::int64_t badges = save.badges();
  state.badges = badges;
  state.badgeCount = bitCount(static_cast<std::uint32_t>(badges));
  state.nationalDexUnlocked = save.hasNationalDex();
  addCartridgeBasics(state, save);
  return state;
}

} // namespace quarn
