#include "QuarnKit/Gen4/Pk4Frame.h"

#include <algorithm>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Gen4/Pk4Crypto.h"

namespace quarn::Pk4Frame {

namespace {
constexpr std::size_t regionStart = Pk4Layout::blockRegionOffset;
constexpr std::size_t regionSize = Pk4Layout::blockRegionSize;
constexpr std::size_t boxSize = Pk4Layout::boxSize;
constexpr std::size_t blockSize = Pk4Layout::blockSize;

std::size_t position(Pk4Block block, std::uint32_t pid)
{
  return static_cast<std::size_t>(Pk4Layout::offset(block, pid));
}
} // namespace

PlainBlocks readBlocks(ByteSpan record)
{
  QUARN_PRECONDITION(record.size() >= boxSize, "a Generation IV/V record holds at least 136 bytes");
  const std::uint32_t pid = readU32LE(record, Pk4Layout::personalityOffset);
  const std::uint16_t stored = readU16LE(record, Pk4Layout::checksumOffset);
  std::array<std::uint8_t, regionSize> region;
  std::copy_n(record.data() + regionStart, regionSize, region.data());
  Pk4Crypto::cryptInPlace(region, stored);
  PlainBlocks blocks{};
  for (Pk4Block block : allPk4Blocks)
    std::copy_n(region.data() + position(block, pid), blockSize, blocks.data() + at(block, 0));
  return blocks;
}

std::uint16_t plainU16(ByteSpan record, Pk4Block block, std::size_t offset)
{
  QUARN_PRECONDITION(record.size() >= boxSize, "a Generation IV/V record holds at least 136 bytes");
  QUARN_PRECONDITION(offset % 2 == 0 && offset + 2 <= blockSize, "a 16-bit field inside the block");
  const std::uint32_t pid = readU32LE(record, Pk4Layout::personalityOffset);
  const std::size_t at = position(block, pid) + offset;
  // Word i of the region is masked with the upper half of the generator's (i + 1)-th state.
  std::uint32_t state = readU16LE(record, Pk4Layout::checksumOffset);
  for (std::size_t word = 0; word <= at / 2; ++word)
    state = state * Pk4Crypto::lcrngMultiplier + Pk4Crypto::lcrngIncrement;
  return static_cast<std::uint16_t>(readU16LE(record, regionStart + at) ^ (state >> 16));
}

std::uint16_t checksum(const PlainBlocks& blocks)
{
  return Pk4Crypto::checksum(blocks);
}

void storeBlocks(Bytes& record, const PlainBlocks& blocks, std::uint32_t pid)
{
  QUARN_PRECONDITION(record.size() >= boxSize, "a Generation IV/V record holds at least 136 bytes");
  Bytes region(regionSize, 0);
  for (Pk4Block block : allPk4Blocks) {
    const std::size_t to = position(block, pid);
    std::copy_n(blocks.begin() + static_cast<std::ptrdiff_t>(at(block, 0)), blockSize,
                region.begin() + static_cast<std::ptrdiff_t>(to));
  }
  const std::uint16_t sum = checksum(blocks);
  const Bytes encrypted = Pk4Crypto::crypt(region, sum);
  writeU32LE(record, Pk4Layout::personalityOffset, pid);
  writeU16LE(record, Pk4Layout::checksumOffset, sum);
  std::copy(encrypted.begin(), encrypted.end(), record.begin() + static_cast<std::ptrdiff_t>(regionStart));
}

Bytes readTail(ByteSpan record, std::size_t tailSize)
{
  QUARN_PRECONDITION(record.size() >= boxSize + tailSize, "party tail past the end of the record");
  return Pk4Crypto::crypt(record.subspan(boxSize, tailSize), readU32LE(record, Pk4Layout::personalityOffset));
}

void storeTail(Bytes& record, ByteSpan tail)
{
  QUARN_PRECONDITION(record.size() >= boxSize + tail.size(), "party tail past the end of the record");
  const Bytes encrypted = Pk4Crypto::crypt(tail, readU32LE(record, Pk4Layout::personalityOffset));
  std::copy(encrypted.begin(), encrypted.end(), record.begin() + static_cast<std::ptrdiff_t>(boxSize));
}

std::optional<Bytes> encryptPlaintext(ByteSpan file, std::size_t tailSize)
{
  if (file.size() < boxSize)
    return std::nullopt;
  const std::uint16_t stored = readU16LE(file, Pk4Layout::checksumOffset);
  if (Pk4Crypto::checksum(file.subspan(regionStart, regionSize)) != stored)
    return std::nullopt;
  Bytes record(file.begin(), file.end());
  const Bytes region = Pk4Crypto::crypt(file.subspan(regionStart, regionSize), stored);
  std::copy(region.begin(), region.end(), record.begin() + static_cast<std::ptrdiff_t>(regionStart));
  if (record.size() >= boxSize + tailSize)
    storeTail(record, file.subspan(boxSize, tailSize));
  return record;
}

const Bytes& emptyBoxRecord()
{
  static const Bytes record = [] {
    Bytes bytes(boxSize, 0);
    const Bytes region = Pk4Crypto::crypt(Bytes(regionSize, 0), 0);
    std::copy(region.begin(), region.end(), bytes.begin() + static_cast<std::ptrdiff_t>(regionStart));
    return bytes;
  }();
  return record;
}

// Generations III to V give gender from the PID alike.
Gender gender(std::uint32_t pid, std::int64_t ratio)
{
  return Pk3::gender(pid, ratio);
}

std::uint8_t genderBits(std::uint32_t pid, std::int64_t ratio)
{
  if (ratio == 254)
    return 0x02;
  if (ratio == 255)
    return 0x04;
  return static_cast<std::int64_t>(pid & 0xFF) < ratio ? 0x02 : 0x00;
}

std::uint8_t u8(const PlainBlocks& b, Pk4Block block, std::size_t offset)
{
  return readU8(b, at(block, offset));
}

std::uint16_t u16(const PlainBlocks& b, Pk4Block block, std::size_t offset)
{
  return readU16LE(b, at(block, offset));
}

std::uint32_t u32(const PlainBlocks& b, Pk4Block block, std::size_t offset)
{
  return readU32LE(b, at(block, offset));
}

std::vector<std::uint16_t> units(const PlainBlocks& b, Pk4Block block, std::size_t offset, std::size_t count)
{
  std::vector<std::uint16_t> out(count);
  for (std::size_t i = 0; i < count; ++i)
    out[i] = u16(b, block, offset + 2 * i);
  return out;
}

void setU8(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint8_t value)
{
  b[at(block, offset)] = value;
}

void setU16(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint16_t value)
{
  writeU16LE(b, at(block, offset), value);
}

void setU32(PlainBlocks& b, Pk4Block block, std::size_t offset, std::uint32_t value)
{
  writeU32LE(b, at(block, offset), value);
}

void setUnits(PlainBlocks& b, Pk4Block block, std::size_t offset, const std::vector<std::uint16_t>& units)
{
  for (std::size_t i = 0; i < units.size(); ++i)
    setU16(b, block, offset + 2 * i, units[i]);
}

void writeHeldItem(PlainBlocks& b, std::int64_t item)
{
  setU16(b, Pk4Block::growth, Growth::heldItem, static_cast<std::uint16_t>(item & 0xFFFF));
}

void writeFriendship(PlainBlocks& b, std::int64_t friendship)
{
  setU8(b, Pk4Block::growth, Growth::friendship, static_cast<std::uint8_t>(clamp(friendship, 0, 255)));
}

void writeLanguage(PlainBlocks& b, std::int64_t language)
{
  setU8(b, Pk4Block::growth, Growth::language, static_cast<std::uint8_t>(language & 0xFF));
}

void writeEVs(PlainBlocks& b, const std::array<std::int64_t, 6>& evs)
{
  for (std::size_t i = 0; i < 6; ++i)
    setU8(b, Pk4Block::growth, Growth::evs + i, static_cast<std::uint8_t>(clamp(evs[i], 0, 255)));
}

void writeMove(PlainBlocks& b, std::size_t index, std::int64_t move)
{
  QUARN_PRECONDITION(index < 4, "move index must be 0 to 3");
  setU16(b, Pk4Block::attacks, Attacks::moves + 2 * index, static_cast<std::uint16_t>(move & 0xFFFF));
}

void writePP(PlainBlocks& b, std::size_t index, std::int64_t pp)
{
  QUARN_PRECONDITION(index < 4, "move index must be 0 to 3");
  setU8(b, Pk4Block::attacks, Attacks::pp + index, static_cast<std::uint8_t>(clamp(pp, 0, 255)));
}

void writePPUps(PlainBlocks& b, std::size_t index, std::int64_t ppUps)
{
  QUARN_PRECONDITION(index < 4, "move index must be 0 to 3");
  // A move takes at most three PP Ups.
  setU8(b, Pk4Block::attacks, Attacks::ppUps + index, static_cast<std::uint8_t>(clamp(ppUps, 0, 3)));
}

void writeIVs(PlainBlocks& b, const std::array<std::int64_t, 6>& ivs)
{
  std::uint32_t word = u32(b, Pk4Block::attacks, Attacks::ivWord) & 0xC0000000u;
  for (std::size_t i = 0; i < 6; ++i)
    word |= static_cast<std::uint32_t>(clamp(ivs[i], 0, 31)) << (5 * i);
  setU32(b, Pk4Block::attacks, Attacks::ivWord, word);
}

void writeForm(PlainBlocks& b, std::int64_t form)
{
  const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
  const auto formBits = static_cast<std::uint8_t>((form << 3) & 0xFF);
  setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>((old & 0x07) | formBits));
}

void writeGenderForm(PlainBlocks& b, std::int64_t form, std::uint8_t genderBits)
{
  const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
  const auto formBits = static_cast<std::uint8_t>((static_cast<std::uint64_t>(form) << 3) & 0xFF);
  setU8(b, Pk4Block::attacks, Attacks::genderForm,
        static_cast<std::uint8_t>(formBits | genderBits | (old & 1)));
}

void writeGenderBits(PlainBlocks& b, std::uint8_t genderBits)
{
  const std::uint8_t old = u8(b, Pk4Block::attacks, Attacks::genderForm);
  setU8(b, Pk4Block::attacks, Attacks::genderForm, static_cast<std::uint8_t>((old & 0xF9) | genderBits));
}

void writeNicknameFlag(PlainBlocks& b, bool nicknamed)
{
  std::uint32_t word = u32(b, Pk4Block::attacks, Attacks::ivWord);
  word = nicknamed ? (word | 0x80000000u) : (word & 0x7FFFFFFFu);
  setU32(b, Pk4Block::attacks, Attacks::ivWord, word);
}

void writeOriginGame(PlainBlocks& b, std::int64_t game)
{
  setU8(b, Pk4Block::condition, Condition::originGame, static_cast<std::uint8_t>(game & 0xFF));
}

void writeMetLevel(PlainBlocks& b, std::int64_t level)
{
  const std::uint8_t old = u8(b, Pk4Block::misc, Misc::metLevel);
  setU8(b, Pk4Block::misc, Misc::metLevel,
        static_cast<std::uint8_t>((old & 0x80) | static_cast<std::uint8_t>(clamp(level, 0, 127))));
}

void writeOTGender(PlainBlocks& b, std::int64_t gender)
{
  const std::uint8_t old = u8(b, Pk4Block::misc, Misc::metLevel);
  setU8(b, Pk4Block::misc, Misc::metLevel, static_cast<std::uint8_t>((old & 0x7F) | ((gender & 1) << 7)));
}

void writeTemplate(PlainBlocks& b, const Pk4Template& t, std::int64_t growthRate,
                   const std::vector<std::uint16_t>& nickname, const std::vector<std::uint16_t>& otName)
{
  const std::int64_t level = clamp(t.level, 1, 100);
  setU16(b, Pk4Block::growth, Growth::species, static_cast<std::uint16_t>(t.species & 0xFFFF));
  writeHeldItem(b, t.heldItem);
  setU16(b, Pk4Block::growth, Growth::otID, t.tid);
  setU16(b, Pk4Block::growth, Growth::otID + 2, t.sid);
  setU32(b, Pk4Block::growth, Growth::experience, StatCalculator::experience(level, growthRate));
  writeFriendship(b, t.friendship);
  setU8(b, Pk4Block::growth, Growth::ability, static_cast<std::uint8_t>(t.ability & 0xFF));
  writeLanguage(b, t.language);
  writeEVs(b,
           {t.evs.hp, t.evs.attack, t.evs.defense, t.evs.speed, t.evs.specialAttack, t.evs.specialDefense});

  for (std::size_t i = 0; i < 4; ++i) {
    writeMove(b, i, i < t.moves.size() ? t.moves[i] : 0);
    writePP(b, i, i < t.pp.size() ? t.pp[i] : 0);
    writePPUps(b, i, i < t.ppUps.size() ? t.ppUps[i] : 0);
  }
  writeIVs(b,
           {t.ivs.hp, t.ivs.attack, t.ivs.defense, t.ivs.speed, t.ivs.specialAttack, t.ivs.specialDefense});
  writeNicknameFlag(b, t.isNicknamed);

  setUnits(b, Pk4Block::condition, Condition::nickname, nickname);
  writeOriginGame(b, t.originGame);

  setUnits(b, Pk4Block::misc, Misc::otName, otName);
  setU8(b, Pk4Block::misc, Misc::metDate, static_cast<std::uint8_t>(t.metYear & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 1, static_cast<std::uint8_t>(t.metMonth & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metDate + 2, static_cast<std::uint8_t>(t.metDay & 0xFF));
  setU8(b, Pk4Block::misc, Misc::metLevel,
        static_cast<std::uint8_t>(((t.otGender & 1) << 7) | clamp(t.metLevel, 0, 127)));
}

std::array<std::int64_t, 6> ivs(std::uint32_t ivWord)
{
  std::array<std::int64_t, 6> out{};
  for (std::size_t i = 0; i < 6; ++i)
    out[i] = (ivWord >> (5 * i)) & 31;
  return out;
}

BaseStats battleStats(std::int64_t species, const BaseStats& base, const std::array<std::int64_t, 6>& ivs,
                      const std::array<std::int64_t, 6>& evs, std::int64_t level, std::int64_t nature)
{
  auto byte = [](std::int64_t v) { return static_cast<std::uint8_t>(clamp(v, 0, 255)); };
  const IVSpread iv{byte(ivs[0]), byte(ivs[1]), byte(ivs[2]), byte(ivs[3]), byte(ivs[4]), byte(ivs[5])};
  const EVSpread ev{byte(evs[0]), byte(evs[1]), byte(evs[2]), byte(evs[3]), byte(evs[4]), byte(evs[5])};
  constexpr std::int64_t shedinja = 292;
  return StatCalculator::stats(base, iv, ev, clamp(level, 1, 100), nature, std::nullopt, species == shedinja);
}

void writeBattleStats(Bytes& tail, const BaseStats& stats)
{
  auto word = [](std::int64_t v) { return static_cast<std::uint16_t>(clamp(v, 0, 65535)); };
  writeU16LE(tail, Tail::currentHP, word(stats.hp));
  writeU16LE(tail, Tail::maxHP, word(stats.hp));
  const std::array<std::int64_t, 5> five = {stats.attack, stats.defense, stats.speed, stats.specialAttack,
                                            stats.specialDefense};
  for (std::size_t i = 0; i < 5; ++i)
    writeU16LE(tail, Tail::stats + 2 * i, word(five[i]));
}

bool isWrittenLetter(ByteSpan letter)
{
  return letter.size() == Letter::size && letter[Letter::design] <= Letter::lastDesign;
}

Bytes emptyLetter(int generation, std::uint8_t language, std::uint8_t version)
{
  Bytes letter(Letter::size, 0);
  writeU8(letter, Letter::language, language);
  writeU8(letter, Letter::version, version);
  writeU8(letter, Letter::design, 0xFF);
  for (std::size_t i = 0; i < 8; ++i)
    writeU16LE(letter, Letter::authorName + 2 * i, 0xFFFF);
  for (std::size_t i = 0; i < 3; ++i)
    writeU16LE(letter, Letter::icons + 2 * i, 0xFFFF);
  writeU16LE(letter, Letter::extraWord, generation == 5 ? 0xFFFF : 0);
  for (std::size_t i = 0; i < Letter::sentenceCount; ++i) {
    const std::size_t at = Letter::sentences + Letter::sentenceSize * i;
    writeU16LE(letter, at, 0xFFFF);
    writeU16LE(letter, at + 4, 0xFFFF);
    writeU16LE(letter, at + 6, 0xFFFF);
  }
  return letter;
}

Bytes newPartyTail(std::size_t tailSize, std::int64_t level, ByteSpan letter)
{
  Bytes tail(tailSize, 0);
  writeU8(tail, Tail::level, static_cast<std::uint8_t>(clamp(level, 0, 255)));
  if (tailSize >= Tail::mail + Letter::size && letter.size() == Letter::size)
    std::copy(letter.begin(), letter.end(), tail.begin() + static_cast<std::ptrdiff_t>(Tail::mail));
  return tail;
}

} // namespace quarn::Pk4Frame
