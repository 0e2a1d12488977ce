#include "QuarnKit/Records/Gen3HallOfFame.h"

#include <algorithm>
#include <optional>

#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Records/RecordSpanReader.h"

namespace quarn::Gen3Records {

namespace {

namespace L = Gen3SaveLayout;

// The two sectors after the slots that hold the Hall of Fame, in the order their data is joined.
inline constexpr int firstSector = 28;
inline constexpr int secondSector = 29;
// Bytes of each sector that carry data.
inline constexpr std::size_t sectorDataSize = 0xF80;
// A team: six 20-byte members.
inline constexpr std::size_t memberSize = 20;
inline constexpr std::size_t membersPerTeam = 6;
inline constexpr std::size_t teamSize = memberSize * membersPerTeam;
// Member: trainer ID u32 +0, personality u32 +4, species (bits 0–8) and level (bits 9–15) u16 +8,
// nickname (10 bytes) +10.
inline constexpr std::size_t speciesLevelOffset = 8;
inline constexpr std::size_t nicknameOffset = 10;
inline constexpr std::size_t nicknameLength = 10;

static_assert(0x1C000 == firstSector * L::sectionSize);

// The data bytes of a special sector; nothing when the image ends inside it or its footer does not name it.
std::optional<ByteSpan> sectorData(const RecordSpanReader& image, int sector)
{
  const std::size_t start = static_cast<std::size_t>(sector) * L::sectionSize;
  const std::optional<RecordSpanReader> bytes = image.sub(start, L::sectionSize);
  if (!bytes)
    return std::nullopt;
  if (bytes->u32(L::footerSignatureOffset) != L::sectionSignature ||
      bytes->u16(L::footerSectionIDOffset) != static_cast<std::uint16_t>(sector))
    return std::nullopt;
  return bytes->bytes(0, sectorDataSize);
}

std::int64_t speciesOf(std::uint16_t packed)
{
  return packed & 0x1FF;
}

} // namespace

std::vector<HallOfFameEntry> parseHallOfFame(ByteSpan data)
{
  const RecordSpanReader reader(data);
  std::vector<HallOfFameEntry> teams;
  for (std::size_t t = 0; t < hallOfFameTeamLimit; ++t) {
    const std::size_t start = teamSize * t;
    if (!reader.reaches(start, memberSize))
      break;
    const std::optional<std::uint16_t> first = reader.u16(start + speciesLevelOffset);
    if (!first || speciesOf(*first) == 0)
      break;
    HallOfFameEntry entry{static_cast<std::int64_t>(t) + 1, {}};
    for (std::size_t m = 0; m < membersPerTeam; ++m) {
      const std::optional<RecordSpanReader> member = reader.sub(start + memberSize * m, memberSize);
      if (!member)
        break;
      const std::uint16_t packed = member->u16(speciesLevelOffset).value_or(0);
      if (speciesOf(packed) == 0)
        break;
      const std::optional<ByteSpan> nickname = member->bytes(nicknameOffset, nicknameLength);
      entry.members.push_back(HallOfFameMember{speciesOf(packed), packed >> 9,
                                               nickname ? Gen3Charset::decode(*nickname) : std::string(),
                                               member->u32(0).value_or(0), member->u32(4).value_or(0)});
    }
    if (entry.members.empty())
      break;
    teams.push_back(std::move(entry));
  }
  return teams;
}

std::vector<HallOfFameEntry> hallOfFameEntries(ByteSpan image)
{
  const RecordSpanReader reader(image);
  const std::optional<ByteSpan> first = sectorData(reader, firstSector);
  const std::optional<ByteSpan> second = sectorData(reader, secondSector);
  if (!first || !second)
    return {};
  Bytes data(first->begin(), first->end());
  data.insert(data.end(), second->begin(), second->end());
  return parseHallOfFame(data);
}

std::vector<HallOfFameEntry> hallOfFameEntries(const GBASaveFile& file)
{
  return hallOfFameEntries(ByteSpan(file.raw()));
}

std::vector<HallOfFameEntry> hallOfFameEntries(const GBASave& save)
{
  std::vector<HallOfFameEntry> teams = hallOfFameEntries(save.file());
  std::reverse(teams.begin(), teams.end());
  return teams;
}

} // namespace quarn::Gen3Records
