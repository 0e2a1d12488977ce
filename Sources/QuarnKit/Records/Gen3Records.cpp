#include "QuarnKit/Records/Gen3Records.h"

#include <array>

#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Records/RecordSpanReader.h"

namespace quarn::Gen3Records {

namespace {

// Places of the records. "Block 1" offsets are into save block 1, "section 0" offsets into the active
// slot's section 0.
namespace At {
// Block 1, u16 XOR the key's low half.
inline constexpr std::size_t coinsKanto = 0x294;
inline constexpr std::size_t coinsHoenn = 0x494;
// Five 16-byte records: name (8 bytes), trainer ID, wins, losses, draws (u16 each). Ruby and Sapphire keep
// the table in save block 1 (`SaveBlock1.linkBattleRecords` at 0x30B8 in the Ruby/Sapphire disassembly's
// include/global.h, just before `filler_3108`): their section 0 data ends at 0x890, so 0xA98 there is never
// written.
inline constexpr std::size_t linkRecordsRubySapphire = 0x30B8; // block 1
inline constexpr std::size_t linkRecordsEmerald = 0x3150;      // block 1
inline constexpr std::size_t linkRecordsKanto = 0xA98;         // section 0
inline constexpr std::size_t linkRecordSize = 16;
inline constexpr std::size_t linkRecordCount = 5;
// Block 1: four 12-byte mode records from the best time (u32 XOR the key), floors cleared at +4.
inline constexpr std::size_t trainerTower = 0x3D3C;
inline constexpr std::size_t trainerTowerRecordSize = 12;
inline constexpr std::size_t trainerTowerModes = 4;
// The tower's records are only read when block 1 reaches this far.
inline constexpr std::size_t trainerTowerEnd = 0x3D68;
// Section 0: four u16 pressing speeds, then the berry powder (u32 XOR the key).
inline constexpr std::size_t berryCrushEmerald = 0x1EC;
inline constexpr std::size_t berryCrushKanto = 0xAF0;
inline constexpr std::size_t berryCrushSize = 12;
// Section 0: jumps in a row u16 +0, excellents in a row u16 +4, full games u16 +6, best score u32 +12.
inline constexpr std::size_t pokemonJumpEmerald = 0x1FC;
inline constexpr std::size_t pokemonJumpKanto = 0xB00;
inline constexpr std::size_t pokemonJumpSize = 16;
// Section 0: best score u32 +0, berries picked u16 +4, berries picked in a row u16 +6.
inline constexpr std::size_t berryPickingEmerald = 0x20C;
inline constexpr std::size_t berryPickingKanto = 0xB10;
inline constexpr std::size_t berryPickingSize = 8;
// Section 0 (Emerald): the two singles streaks and the Battle Points, u16 each.
inline constexpr std::size_t towerSingles50 = 0x9F0;
inline constexpr std::size_t towerSinglesOpen = 0x9F2;
inline constexpr std::size_t battlePoints = 0xAB8;
// Block 1 (Emerald): thirteen 32-byte winners: species u16 +8, category +10, nickname (11 bytes) +11,
// trainer name (8 bytes) +22, rank +30.
inline constexpr std::size_t contestWinners = 0x2E90;
inline constexpr std::size_t contestWinnerSize = 32;
inline constexpr std::size_t contestWinnerCount = 13;
} // namespace At

static_assert(At::trainerTower + At::trainerTowerRecordSize * (At::trainerTowerModes - 1) + 5 <=
              At::trainerTowerEnd);
static_assert(At::contestWinners + At::contestWinnerSize * At::contestWinnerCount == 0x3030);

bool isKanto(const Gen3RecordSource& source)
{
  return source.variant == GameVariant::fireRedLeafGreen;
}

// A reader over `count` bytes at a section 0 offset of the image.
std::optional<RecordSpanReader> section0Bytes(const Gen3RecordSource& source, std::size_t offset,
                                              std::size_t count)
{
  const RecordSpanReader image(source.image);
  if (!image.reaches(source.section0, offset))
    return std::nullopt;
  return image.sub(source.section0 + offset, count);
}

std::optional<RecordSpanReader> block1Bytes(const Gen3RecordSource& source, std::size_t offset,
                                            std::size_t count)
{
  return RecordSpanReader(source.saveBlock1).sub(offset, count);
}

std::string name(const RecordSpanReader& record, std::size_t offset, std::size_t length)
{
  const std::optional<ByteSpan> bytes = record.bytes(offset, length);
  return bytes ? Gen3Charset::decode(*bytes) : std::string();
}

std::int64_t valueOr0(std::optional<std::uint32_t> value)
{
  return value ? static_cast<std::int64_t>(*value) : 0;
}

std::int64_t valueOr0(std::optional<std::uint16_t> value)
{
  return value ? static_cast<std::int64_t>(*value) : 0;
}

std::int64_t valueOr0(std::optional<std::uint8_t> value)
{
  return value ? static_cast<std::int64_t>(*value) : 0;
}

// The source for a loaded save; `block1` holds its save block 1 for as long as the source is used.
Gen3RecordSource sourceOf(const GBASave& save, const Bytes& block1)
{
  return Gen3RecordSource{save.variant(), save.encryptionKey(), save.raw(), save.file().sectionOffsets()[0],
                          block1};
}

template <typename Reader> auto readSave(const GBASave& save, Reader reader)
{
  const Bytes block1 = save.saveBlock1();
  return reader(sourceOf(save, block1));
}

} // namespace

std::int64_t gameCornerCoins(const Gen3RecordSource& source)
{
  const std::size_t offset = isKanto(source) ? At::coinsKanto : At::coinsHoenn;
  const std::optional<std::uint16_t> stored = RecordSpanReader(source.saveBlock1).u16(offset);
  if (!stored)
    return 0;
  return *stored ^ static_cast<std::uint16_t>(source.encryptionKey);
}

std::vector<LinkBattleRecordEntry> linkBattleRecords(const Gen3RecordSource& source)
{
  constexpr std::size_t tableSize = At::linkRecordSize * At::linkRecordCount;
  std::optional<RecordSpanReader> table;
  switch (source.variant) {
  case GameVariant::rubySapphire:
    table = block1Bytes(source, At::linkRecordsRubySapphire, tableSize);
    break;
  case GameVariant::emerald:
    table = block1Bytes(source, At::linkRecordsEmerald, tableSize);
    break;
  case GameVariant::fireRedLeafGreen:
    table = section0Bytes(source, At::linkRecordsKanto, tableSize);
    break;
  }
  std::vector<LinkBattleRecordEntry> entries;
  if (!table)
    return entries;
  for (std::size_t i = 0; i < At::linkRecordCount; ++i) {
    const std::optional<RecordSpanReader> record = table->sub(At::linkRecordSize * i, At::linkRecordSize);
    if (!record)
      break;
    LinkBattleRecordEntry entry{static_cast<std::int64_t>(i), name(*record, 0, 8),
                                valueOr0(record->u16(8)),     valueOr0(record->u16(10)),
                                valueOr0(record->u16(12)),    valueOr0(record->u16(14))};
    // A never-written record is all zero bytes, which the charset reads as spaces: a name of spaces is none.
    const bool unnamed = entry.trainerName.find_first_not_of(' ') == std::string::npos;
    const bool blank = unnamed && entry.trainerID == 0 && entry.wins + entry.losses == 0 && entry.draws == 0;
    if (!blank)
      entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<TrainerTowerModeRecord> trainerTowerRecords(const Gen3RecordSource& source)
{
  std::vector<TrainerTowerModeRecord> records;
  const RecordSpanReader block1(source.saveBlock1);
  if (!isKanto(source) || !block1.reaches(0, At::trainerTowerEnd))
    return records;
  for (std::size_t mode = 0; mode < At::trainerTowerModes; ++mode) {
    const std::size_t at = At::trainerTower + At::trainerTowerRecordSize * mode;
    const std::optional<std::uint32_t> stored = block1.u32(at);
    const std::optional<std::uint8_t> floors = block1.u8(at + 4);
    if (!stored || !floors)
      return {};
    std::int64_t time = *stored ^ source.encryptionKey;
    if (time >= TrainerTowerModeRecord::maximumTime)
      time = 0;
    const std::int64_t cleared = *floors > maximumFloors ? 0 : *floors;
    records.push_back(TrainerTowerModeRecord{static_cast<std::int64_t>(mode), time, cleared});
  }
  return records;
}

BerryCrushRecords berryCrushRecords(const Gen3RecordSource& source)
{
  if (source.variant == GameVariant::rubySapphire)
    return {};
  const std::optional<RecordSpanReader> record = section0Bytes(
      source, isKanto(source) ? At::berryCrushKanto : At::berryCrushEmerald, At::berryCrushSize);
  if (!record)
    return {};
  BerryCrushRecords records;
  for (std::size_t i = 0; i < 4; ++i)
    records.pressingSpeeds[i] = valueOr0(record->u16(2 * i));
  const std::optional<std::uint32_t> powder = record->u32(8);
  const std::int64_t amount = powder ? static_cast<std::int64_t>(*powder ^ source.encryptionKey) : 0;
  records.berryPowder = amount >= berryPowderLimit ? 0 : amount;
  return records;
}

PokemonJumpRecords pokemonJumpRecords(const Gen3RecordSource& source)
{
  if (source.variant == GameVariant::rubySapphire)
    return {};
  const std::optional<RecordSpanReader> record = section0Bytes(
      source, isKanto(source) ? At::pokemonJumpKanto : At::pokemonJumpEmerald, At::pokemonJumpSize);
  if (!record)
    return {};
  return PokemonJumpRecords{valueOr0(record->u16(0)), valueOr0(record->u16(4)), valueOr0(record->u16(6)),
                            valueOr0(record->u32(12))};
}

BerryPickingRecords berryPickingRecords(const Gen3RecordSource& source)
{
  if (source.variant == GameVariant::rubySapphire)
    return {};
  const std::optional<RecordSpanReader> record = section0Bytes(
      source, isKanto(source) ? At::berryPickingKanto : At::berryPickingEmerald, At::berryPickingSize);
  if (!record)
    return {};
  return BerryPickingRecords{valueOr0(record->u32(0)), valueOr0(record->u16(4)), valueOr0(record->u16(6))};
}

bool meetsRecordHolderStar(const Gen3RecordSource& source)
{
  if (source.variant == GameVariant::rubySapphire)
    return false;
  return pokemonJumpRecords(source).bestScore >= recordHolderScore &&
         berryPickingRecords(source).bestScore >= recordHolderScore;
}

std::optional<FrontierStreakSummary> frontierStreakSummary(const Gen3RecordSource& source)
{
  if (source.variant != GameVariant::emerald)
    return std::nullopt;
  // The Battle Points lie furthest in; all three fields must be inside the image.
  const std::optional<RecordSpanReader> fields =
      section0Bytes(source, At::towerSingles50, At::battlePoints + 2 - At::towerSingles50);
  if (!fields)
    return std::nullopt;
  return FrontierStreakSummary{valueOr0(fields->u16(0)),
                               valueOr0(fields->u16(At::towerSinglesOpen - At::towerSingles50)),
                               valueOr0(fields->u16(At::battlePoints - At::towerSingles50))};
}

std::vector<ContestWinnerRecord> contestWinnerRecords(const Gen3RecordSource& source)
{
  std::vector<ContestWinnerRecord> winners;
  if (source.variant != GameVariant::emerald)
    return winners;
  const std::optional<RecordSpanReader> table =
      block1Bytes(source, At::contestWinners, At::contestWinnerSize * At::contestWinnerCount);
  if (!table)
    return winners;
  for (std::size_t i = 0; i < At::contestWinnerCount; ++i) {
    const std::optional<RecordSpanReader> record =
        table->sub(At::contestWinnerSize * i, At::contestWinnerSize);
    if (!record)
      break;
    const std::int64_t species = valueOr0(record->u16(8));
    if (species == 0)
      continue;
    winners.push_back(ContestWinnerRecord{static_cast<std::int64_t>(i), species, valueOr0(record->u8(10)),
                                          valueOr0(record->u8(30)), name(*record, 11, 11),
                                          name(*record, 22, 8)});
  }
  return winners;
}

std::int64_t gameCornerCoins(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return gameCornerCoins(s); });
}

std::vector<LinkBattleRecordEntry> linkBattleRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return linkBattleRecords(s); });
}

std::vector<TrainerTowerModeRecord> trainerTowerRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return trainerTowerRecords(s); });
}

BerryCrushRecords berryCrushRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return berryCrushRecords(s); });
}

PokemonJumpRecords pokemonJumpRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return pokemonJumpRecords(s); });
}

BerryPickingRecords berryPickingRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return berryPickingRecords(s); });
}

bool meetsRecordHolderStar(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return meetsRecordHolderStar(s); });
}

std::optional<FrontierStreakSummary> frontierStreakSummary(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return frontierStreakSummary(s); });
}

std::vector<ContestWinnerRecord> contestWinnerRecords(const GBASave& save)
{
  return readSave(save, [](const Gen3RecordSource& s) { return contestWinnerRecords(s); });
}

std::int64_t collectedRibbonCount(const GBASave& save)
{
  std::int64_t count = 0;
  for (const Pk3& member : save.party())
    count += member.ribbonCount();
  for (const auto& box : save.boxes()) {
    for (const std::optional<Pk3>& slot : box) {
      if (slot)
        count += slot->ribbonCount();
    }
  }
  return count;
}

} // namespace quarn::Gen3Records
