#include "Support/Gen1ImageBuilder.h"

#include <algorithm>

#include "QuarnKit/Gen1/Gen1Charset.h"
#include "Support/GameBoyImageSupport.h"

namespace quarn::test {

namespace {
constexpr std::size_t imageSize = 0x8000;
constexpr std::size_t mainStart = 0x2598;
using gameboy::nameLength;
constexpr std::array<std::size_t, 2> bankStarts = {0x4000, 0x6000};
constexpr std::size_t bankChecksumDistance = 0x1A4C; // from the bank start to its bank checksum
constexpr gameboy::MonListLayout partyLayout{
    6, Gen1ImageBuilder::partyRecordsOffset - Gen1ImageBuilder::partyOffset, 44,
    Gen1ImageBuilder::partyOTNamesOffset - Gen1ImageBuilder::partyOffset,
    Gen1ImageBuilder::partyNicknamesOffset - Gen1ImageBuilder::partyOffset};
constexpr gameboy::MonListLayout boxLayout{20, 0x16, 33, 0x2AA, 0x386};
} // namespace

std::uint8_t gen1Checksum(ByteSpan bytes)
{
  unsigned sum = 0;
  for (const std::uint8_t b : bytes)
    sum += b;
  return static_cast<std::uint8_t>(0xFF - (sum % 256));
}

Bytes gen1Name(std::string_view text)
{
  return Gen1Charset::encode(text, nameLength);
}

Bytes gen1Record(const Gen1Mon& mon)
{
  Bytes r(44, 0);
  r[0x00] = mon.species;
  writeU16BE(r, 0x01, mon.currentHP);
  r[0x03] = mon.level;
  r[0x04] = mon.status;
  r[0x05] = mon.type1;
  r[0x06] = mon.type2;
  r[0x07] = mon.catchRate;
  for (std::size_t k = 0; k < 4; ++k) {
    r[0x08 + k] = mon.moves[k];
    r[0x1D + k] = mon.pp[k];
  }
  writeU16BE(r, 0x0C, mon.otID);
  writeU24BE(r, 0x0E, mon.experience);
  for (std::size_t k = 0; k < 5; ++k)
    writeU16BE(r, 0x11 + 2 * k, mon.statExp[k]);
  r[0x1B] = mon.dvAttackDefense;
  r[0x1C] = mon.dvSpeedSpecial;
  r[0x21] = mon.level;
  writeU16BE(r, 0x22, mon.maxHP);
  writeU16BE(r, 0x24, mon.attack);
  writeU16BE(r, 0x26, mon.defense);
  writeU16BE(r, 0x28, mon.speed);
  writeU16BE(r, 0x2A, mon.special);
  return r;
}

std::size_t Gen1ImageBuilder::bankBoxOffset(int box)
{
  const auto b = static_cast<std::size_t>(box);
  return bankStarts[b / 6] + boxSize * (b % 6);
}

Gen1ImageBuilder::Gen1ImageBuilder() : raw_(imageSize, 0)
{
  raw_[partyOffset + 1] = 0xFF;
  raw_[currentBoxOffset + 1] = 0xFF;
}

Gen1ImageBuilder& Gen1ImageBuilder::bytes(std::size_t offset, ByteSpan data)
{
  std::copy(data.begin(), data.end(), raw_.begin() + static_cast<std::ptrdiff_t>(offset));
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::byte(std::size_t offset, std::uint8_t value)
{
  raw_.at(offset) = value;
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::trainerName(std::string_view text)
{
  return bytes(trainerNameOffset, gen1Name(text));
}

Gen1ImageBuilder& Gen1ImageBuilder::trainerID(std::uint16_t id)
{
  writeU16BE(raw_, trainerIDOffset, id);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::moneyBytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2)
{
  raw_[moneyOffset] = b0;
  raw_[moneyOffset + 1] = b1;
  raw_[moneyOffset + 2] = b2;
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::badges(std::uint8_t bits)
{
  return byte(badgesOffset, bits);
}

Gen1ImageBuilder& Gen1ImageBuilder::playTime(std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds,
                                             bool maxed)
{
  raw_[playTimeOffset] = hours;
  raw_[playTimeOffset + 1] = maxed ? 1 : 0;
  raw_[playTimeOffset + 2] = minutes;
  raw_[playTimeOffset + 3] = seconds;
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::dexOwned(const std::set<int>& numbers)
{
  gameboy::setFlags(raw_, dexOwnedOffset, numbers);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::dexSeen(const std::set<int>& numbers)
{
  gameboy::setFlags(raw_, dexSeenOffset, numbers);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::selectedBoxByte(std::uint8_t value)
{
  return byte(selectedBoxOffset, value);
}

Gen1ImageBuilder& Gen1ImageBuilder::party(const std::vector<Gen1Mon>& members)
{
  gameboy::writeMonList(raw_, partyOffset, static_cast<std::uint8_t>(members.size()), members, partyLayout,
                        gen1Record, gen1Name);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::partyCountByte(std::uint8_t count)
{
  return byte(partyOffset, count);
}

Gen1ImageBuilder& Gen1ImageBuilder::writeBox(std::size_t start, const std::vector<Gen1Mon>& members)
{
  gameboy::writeMonList(raw_, start, static_cast<std::uint8_t>(members.size()), members, boxLayout,
                        gen1Record, gen1Name);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::bankBox(int box, const std::vector<Gen1Mon>& members)
{
  return writeBox(bankBoxOffset(box), members);
}

Gen1ImageBuilder& Gen1ImageBuilder::currentBox(const std::vector<Gen1Mon>& members)
{
  return writeBox(currentBoxOffset, members);
}

Gen1ImageBuilder& Gen1ImageBuilder::bankFill(std::uint8_t value)
{
  for (const std::size_t start : bankStarts)
    std::fill(raw_.begin() + static_cast<std::ptrdiff_t>(start),
              raw_.begin() + static_cast<std::ptrdiff_t>(start + bankChecksumDistance + 7), value);
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::trailer(ByteSpan data)
{
  trailer_.assign(data.begin(), data.end());
  return *this;
}

Gen1ImageBuilder& Gen1ImageBuilder::bankChecksums(bool write)
{
  bankChecksums_ = write;
  return *this;
}

Bytes Gen1ImageBuilder::build() const
{
  Bytes image = raw_;
  const ByteSpan view(image);
  image[mainChecksumOffset] = gen1Checksum(view.subspan(mainStart, mainChecksumOffset - mainStart));
  if (bankChecksums_) {
    for (const std::size_t start : bankStarts) {
      for (std::size_t i = 0; i < 6; ++i)
        image[start + bankChecksumDistance + 1 + i] =
            gen1Checksum(view.subspan(start + boxSize * i, boxSize));
      image[start + bankChecksumDistance] = gen1Checksum(view.subspan(start, bankChecksumDistance));
    }
  }
  image.insert(image.end(), trailer_.begin(), trailer_.end());
  return image;
}

} // namespace quarn::test
