#include "QuarnKit/Progress/SaveState.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <map>
#include <optional>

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

// Every record in the boxes and the party whose species is not 0; the Day Care's view of those that are no
// Eggs, their genders from `genderOf`.
template <typename Save, typename GenderOf>
void addOwnedRecords(SaveState& state, const Save& save, const GenderOf& genderOf)
{
  const auto add = [&](const auto& record) {
    if (record.species() == 0)
      return;
    addOwned(state, record.species());
    if (!record.isEgg())
      state.ownedPokemon.push_back({record.species(), genderOf(record), record.heldItem()});
  };
  for (const auto& box : save.boxes()) {
    for (const auto& record : box)
      add(record);
  }
  for (const auto& record : save.party())
    add(record);
}

// The ratio the lookup gives for a species key, asked once per key.
class RatioMemo {
public:
  explicit RatioMemo(const GenderRatioLookup& lookup) : lookup_(lookup) {}

  std::optional<std::int64_t> operator()(std::int64_t speciesKey)
  {
    if (!lookup_)
      return std::nullopt;
    const auto [it, added] = ratios_.try_emplace(speciesKey);
    if (added)
      it->second = lookup_(speciesKey);
    return it->second;
  }

private:
  const GenderRatioLookup& lookup_;
  std::map<std::int64_t, std::optional<std::int64_t>> ratios_;
};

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

  std::map<std::int64_t, std::optional<std::int64_t>> ratios;
  const auto ratioOf = [&](std::int64_t speciesKey) {
    const auto [it, added] = ratios.try_emplace(speciesKey);
    if (added) {
      if (const auto entry = store.entry(version, speciesKey, "base"))
        it->second = entry->genderRatio;
    }
    return it->second;
  };
  const auto own = [&](const Pk3& record) {
    const DecodedPk3 decoded = record.decoded();
    const std::optional<SpeciesForm> form = store.resolve(version, decoded.species);
    if (!form)
      return;
    addOwned(state, form->speciesKey);
    if (decoded.isEgg)
      return;
    std::optional<Gender> gender;
    if (const auto ratio = ratioOf(form->speciesKey))
      gender = Pk3::gender(decoded.pid, *ratio);
    state.ownedPokemon.push_back({form->speciesKey, gender, decoded.heldItem});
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
  std::vector<std::pair<std::int64_t, std::int64_t>> regional;
  for (const TolvListItem& item : store.speciesList(version)) {
    if (item.regionalDexNum && item.formKey == "base")
      regional.emplace_back(*item.regionalDexNum, item.nationalDex);
  }
  std::sort(regional.begin(), regional.end());
  for (const auto& [number, national] : regional)
    state.regionalDex.push_back(national);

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

SaveState SaveState::from(const Gen2Save& save, GameVersion version, const GenderRatioLookup& genderRatio)
{
  SaveState state;
  state.version = version;

  RatioMemo ratioOf(genderRatio);
  const auto own = [&](const Pk2& record) {
    addOwned(state, record.species);
    std::optional<Gender> gender;
    if (const auto ratio = ratioOf(record.species); ratio && *ratio >= 0 && *ratio <= 255) {
      switch (record.gender(static_cast<std::uint8_t>(*ratio))) {
      case Pk2::Gender::male:
        gender = Gender::male;
        break;
      case Pk2::Gender::female:
        gender = Gender::female;
        break;
      case Pk2::Gender::genderless:
        gender = Gender::genderless;
        break;
      }
    }
    state.ownedPokemon.push_back({record.species, gender, record.heldItem});
  };
  for (const std::vector<Pk2>& box : save.boxes()) {
    for (const Pk2& record : box)
      own(record);
  }
  for (const Pk2& record : save.party())
    own(record);

  const std::uint8_t johto = save.johtoBadges();
  const std::uint8_t kanto = save.kantoBadges();
  state.badges = std::int64_t{kanto} * 256 + johto;
  state.badgeCount = bitCount(johto) + bitCount(kanto);
  state.nationalDexUnlocked = true;
  addCartridgeBasics(state, save);
  return state;
}

SaveState SaveState::from(const Gen4Save& save, GameVersion version, const GenderRatioLookup& genderRatio)
{
  SaveState state;
  state.version = version;

  RatioMemo ratioOf(genderRatio);
  addOwnedRecords(state, save, [&](const Pk4& record) -> std::optional<Gender> {
    if (const auto ratio = ratioOf(record.species()))
      return record.gender(*ratio);
    return std::nullopt;
  });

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
  if (const auto layout = save.safariLayout())
    state.safariLayout = std::vector<std::int64_t>(layout->begin(), layout->end());
  // The save holds every event flag of the game, set or not.
  state.knownStoryFlagCount = static_cast<std::int64_t>(Gen4SaveLayout::eventFlagCount);
  state.storyFlags = save.eventFlags();
  state.supplied = {SaveFact::badges, SaveFact::nationalDex, SaveFact::pokedex,    SaveFact::ownedSpecies,
                    SaveFact::bag,    SaveFact::postgame,    SaveFact::storyFlags, SaveFact::money};
  return state;
}

SaveState SaveState::from(const Gen5Save& save, GameVersion version)
{
  SaveState state;
  state.version = version;

  // A Generation V record stores its gender.
  addOwnedRecords(state, save, [](const Pk5& record) -> std::optional<Gender> { return record.gender(0); });

  const std::int64_t badges = save.badges();
  state.badges = badges;
  state.badgeCount = bitCount(static_cast<std::uint32_t>(badges));
  state.nationalDexUnlocked = save.hasNationalDex();
  addCartridgeBasics(state, save);
  return state;
}

} // namespace quarn
