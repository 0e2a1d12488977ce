#include "QuarnKit/Progress/Gen3Progress.h"

#include <array>
#include <cstddef>
#include <utility>

#include "QuarnKit/Core/ByteIO.h"

namespace quarn::Gen3Progress {

namespace {

// A pocket: 4-byte slots (u16 item ID, u16 quantity) from `start` up to, not including, `end`.
struct PocketRange {
  std::size_t start;
  std::size_t end;
};

// Pocket order: items, key items, Poké Balls, TMs and HMs, berries.
enum Pocket : std::size_t { items = 0, keyItemsPocket = 1, pokeBalls = 2, tmHM = 3, berries = 4 };

struct FamilyNumbers {
  std::size_t flagBlock;  // event flags 0…0x3FFF, one bit each
  std::size_t varBlock;   // story variables 0x4000…0x40FF, u16 each
  std::size_t statBlock;  // game statistics, u32 each, stored XOR the security key
  std::int64_t statCount; // statistics the family stores
  std::int64_t gameClearedFlag;
  std::int64_t starterVar;
  std::array<PocketRange, 5> pockets;
};

constexpr FamilyNumbers rubySapphire = {
    0x1220,
    0x1340,
    0x1540,
    50,
    0x804,
    0x4023,
    {{{0x560, 0x5B0}, {0x5B0, 0x600}, {0x600, 0x640}, {0x640, 0x740}, {0x740, 0x7F8}}}};
constexpr FamilyNumbers emerald = {
    0x1270,
    0x139C,
    0x159C,
    64,
    0x864,
    0x4023,
    {{{0x560, 0x5D8}, {0x5D8, 0x650}, {0x650, 0x690}, {0x690, 0x790}, {0x790, 0x848}}}};
constexpr FamilyNumbers fireRedLeafGreen = {
    0x0EE0,
    0x1000,
    0x1200,
    64,
    0x82C,
    0x4031,
    {{{0x310, 0x3B8}, {0x3B8, 0x430}, {0x430, 0x464}, {0x464, 0x54C}, {0x54C, 0x5F8}}}};

// FireRed/LeafGreen story flags known besides the game-cleared flag.
constexpr std::array<std::int64_t, 3> fireRedLeafGreenStoryFlags = {0x845, 0x846, 0x849};

const FamilyNumbers& numbers(GameVariant variant)
{
  switch (variant) {
  case GameVariant::rubySapphire:
    return rubySapphire;
  case GameVariant::fireRedLeafGreen:
    return fireRedLeafGreen;
  case GameVariant::emerald:
    break;
  }
  return emerald;
}

// Bit flag % 8 of the byte at base + flag / 8; false for a negative flag or a byte outside the list.
bool flagBit(std::int64_t flag, std::size_t base, ByteSpan bytes)
{
  if (flag < 0)
    return false;
  const std::size_t index = base + static_cast<std::size_t>(flag / 8);
  if (index >= bytes.size())
    return false;
  return ((bytes[index] >> (flag % 8)) & 1) != 0;
}

// Non-zero item IDs of the slots of a pocket; a slot running past the block ends the walk.
void itemIDs(PocketRange range, ByteSpan block, std::set<std::int64_t>& into)
{
  for (std::size_t offset = range.start; offset < range.end; offset += 4) {
    if (offset + 1 >= block.size())
      break;
    const std::uint16_t item = readU16LE(block, offset);
    if (item != 0)
      into.insert(item);
  }
}

std::set<std::int64_t> pocketItems(const GBASave& save, Pocket pocket)
{
  const Bytes block = save.saveBlock1();
  std::set<std::int64_t> ids;
  itemIDs(numbers(save.variant()).pockets[pocket], block, ids);
  return ids;
}

// National numbers whose bit is set in the flag array at a section 0 offset; bytes outside the image
// contribute nothing.
std::set<std::int64_t> pokedexSet(const GBASave& save, std::size_t offset)
{
  const Bytes& image = save.raw();
  const std::size_t base = save.file().sectionOffsets()[0] + offset;
  std::set<std::int64_t> species;
  for (std::int64_t i = 0; i < pokedexBits; ++i) {
    const std::size_t index = base + static_cast<std::size_t>(i / 8);
    if (index < image.size() && ((image[index] >> (i % 8)) & 1) != 0)
      species.insert(i + 1);
  }
  return species;
}

// Personality halves, trainer ID and secret ID XOR to a value below 8.
bool recordIsShiny(const Bytes& record)
{
  if (record.size() < 8)
    return false;
  const std::uint32_t value = static_cast<std::uint32_t>(readU16LE(record, 0) ^ readU16LE(record, 2) ^
                                                         readU16LE(record, 4) ^ readU16LE(record, 6));
  return value < 8;
}

} // namespace

std::int64_t storedGameStatCount(GameVariant variant)
{
  return numbers(variant).statCount;
}

bool isGameCleared(const GBASave& save)
{
  const FamilyNumbers& n = numbers(save.variant());
  return flagBit(n.gameClearedFlag, n.flagBlock, save.saveBlock1());
}

std::set<std::int64_t> ownedItems(const GBASave& save)
{
  const Bytes block = save.saveBlock1();
  std::set<std::int64_t> ids;
  for (const PocketRange& range : numbers(save.variant()).pockets)
    itemIDs(range, block, ids);
  return ids;
}

std::set<std::int64_t> keyItems(const GBASave& save)
{
  return pocketItems(save, keyItemsPocket);
}

std::set<std::int64_t> ownedHMs(const GBASave& save)
{
  std::set<std::int64_t> hms;
  for (std::int64_t item : pocketItems(save, tmHM)) {
    if (item >= firstHMItem && item <= lastHMItem)
      hms.insert(item - (firstHMItem - 1));
  }
  return hms;
}

std::set<std::int64_t> knownStoryFlagIDs(GameVariant variant)
{
  std::set<std::int64_t> flags;
  if (variant == GameVariant::fireRedLeafGreen)
    flags.insert(fireRedLeafGreenStoryFlags.begin(), fireRedLeafGreenStoryFlags.end());
  flags.insert(numbers(variant).gameClearedFlag);
  return flags;
}

std::set<std::int64_t> knownStoryFlagIDs(const GBASave& save)
{
  return knownStoryFlagIDs(save.variant());
}

std::set<std::int64_t> storyProgressFlags(const GBASave& save)
{
  std::vector<std::int64_t> candidates;
  if (save.variant() == GameVariant::fireRedLeafGreen)
    candidates.assign(fireRedLeafGreenStoryFlags.begin(), fireRedLeafGreenStoryFlags.end());
  candidates.push_back(numbers(save.variant()).gameClearedFlag);
  return eventFlags(save, candidates);
}

std::set<std::int64_t> eventFlags(const GBASave& save, const std::vector<std::int64_t>& candidates)
{
  const Bytes block = save.saveBlock1();
  const std::size_t base = numbers(save.variant()).flagBlock;
  std::set<std::int64_t> set;
  for (std::int64_t flag : candidates) {
    if (flag < 0 || flag > maxEventFlag)
      continue;
    if (flagBit(flag, base, block))
      set.insert(flag);
  }
  return set;
}

std::optional<std::int64_t> storyVar(const GBASave& save, std::int64_t number)
{
  if (number < firstStoryVar || number > lastStoryVar)
    return std::nullopt;
  const Bytes block = save.saveBlock1();
  const std::size_t offset =
      numbers(save.variant()).varBlock + 2 * static_cast<std::size_t>(number - firstStoryVar);
  if (offset + 2 > block.size())
    return std::nullopt;
  return readU16LE(block, offset);
}

std::map<std::int64_t, std::int64_t> storyVars(const GBASave& save,
                                               const std::vector<std::int64_t>& candidates)
{
  std::map<std::int64_t, std::int64_t> values;
  for (std::int64_t number : candidates) {
    if (const std::optional<std::int64_t> value = storyVar(save, number))
      values[number] = *value;
  }
  return values;
}

std::set<std::int64_t> defeatedTrainers(const GBASave& save, const std::vector<std::int64_t>& candidates)
{
  // Trainer IDs are non-negative; a negative ID would otherwise land on an unrelated flag below 0x500.
  std::vector<std::int64_t> flags;
  for (std::int64_t trainer : candidates) {
    if (trainer >= 0 && trainer <= maxEventFlag - trainerFlagBase)
      flags.push_back(trainerFlagBase + trainer);
  }
  std::set<std::int64_t> defeated;
  for (std::int64_t flag : eventFlags(save, flags))
    defeated.insert(flag - trainerFlagBase);
  return defeated;
}

std::optional<std::int64_t> starterParam(std::int64_t fromVar, GameVariant variant)
{
  switch (fromVar) {
  case 0:
    return 0;
  case 1:
    return variant == GameVariant::fireRedLeafGreen ? 2 : 1;
  case 2:
    return variant == GameVariant::fireRedLeafGreen ? 1 : 2;
  default:
    return std::nullopt;
  }
}

std::optional<std::int64_t> starterChoice(const GBASave& save)
{
  const std::optional<std::int64_t> value = storyVar(save, numbers(save.variant()).starterVar);
  if (!value)
    return std::nullopt;
  return starterParam(*value, save.variant());
}

std::int64_t gameStat(const GBASave& save, std::int64_t index)
{
  const FamilyNumbers& n = numbers(save.variant());
  if (index < 0 || index >= n.statCount)
    return 0;
  const Bytes word = save.saveBlock1Slice(n.statBlock + 4 * static_cast<std::size_t>(index), 4);
  if (word.size() < 4)
    return 0;
  return readU32LE(word, 0) ^ save.encryptionKey();
}

std::int64_t boundedGameStat(const GBASave& save, std::int64_t index)
{
  const FamilyNumbers& n = numbers(save.variant());
  if (index < 0 || index >= n.statCount)
    return 0;
  const Bytes word = save.saveBlock1Slice(n.statBlock + 4 * static_cast<std::size_t>(index), 4);
  if (word.size() < 4)
    return 0;
  const std::uint32_t stored = readU32LE(word, 0);
  const std::uint32_t key = save.encryptionKey();
  // The game stores every statistic under the key from the start, so a zero word under a nonzero key was
  // never written; a value past the game's ceiling is not a count either.
  if (stored == 0 && key != 0)
    return 0;
  const std::uint32_t value = stored ^ key;
  return value > maxGameStatCount ? 0 : static_cast<std::int64_t>(value);
}

std::int64_t hallOfFameCount(const GBASave& save)
{
  return boundedGameStat(save, GameStat::enteredHallOfFame);
}

std::int64_t shinyCount(const GBASave& save)
{
  std::int64_t count = 0;
  for (const Pk3& record : save.party()) {
    if (recordIsShiny(record.raw()))
      ++count;
  }
  for (const auto& box : save.boxes()) {
    for (const std::optional<Pk3>& slot : box) {
      if (slot && recordIsShiny(slot->raw()))
        ++count;
    }
  }
  return count;
}

std::set<std::int64_t> seenSpecies(const GBASave& save)
{
  return pokedexSet(save, pokedexSeenOffset);
}

std::set<std::int64_t> caughtSpecies(const GBASave& save)
{
  return pokedexSet(save, pokedexCaughtOffset);
}

std::optional<MapPosition> currentMap(const GBASave& save)
{
  const Bytes block = save.saveBlock1();
  if (block.size() < 6)
    return std::nullopt;
  if (block[4] == 0xFF && block[5] == 0xFF)
    return std::nullopt;
  return MapPosition{static_cast<std::int8_t>(block[4]), static_cast<std::int8_t>(block[5])};
}

} // namespace quarn::Gen3Progress
