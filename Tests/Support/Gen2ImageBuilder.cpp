#include "Support/Gen2ImageBuilder.h"

#include <algorithm>

#include "QuarnKit/Gen2/Gen2Charset.h"
#include "Support/GameBoyImageSupport.h"

namespace quarn::test {

namespace {
constexpr std::size_t gen2ImageSize = 0x8000;
using gameboy::nameLength;
constexpr gameboy::MonListLayout gen2PartyLayout{6, 8, 48, 0x128, 0x16A};
constexpr gameboy::MonListLayout gen2BoxLayout{20, 0x16, 32, 0x296, 0x372};
constexpr std::size_t summedStart = 0x2009;

void storeChecksum(Bytes& raw, const Gen2FieldOffsets& o)
{
  unsigned sum = 0;
  for (std::size_t i = summedStart; i < o.checksumEnd; ++i)
    sum += raw[i];
  raw[o.checksum] = static_cast<std::uint8_t>(sum & 0xFF); // low byte first
  raw[o.checksum + 1] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
}
} // namespace

const Gen2FieldOffsets& gen2FieldOffsets(Gen2SaveFile::Family family)
{
  static const Gen2FieldOffsets goldSilver{0x2053, 0x23DB, 0x23E4, 0x23E5, 0x23E6, 0x241F, 0x2449, 0x2464,
                                           0x2724, 0x288A, 0x2A4C, 0x2A6C, 0x2D69, 0x2D69, 0x2D6B};
  static const Gen2FieldOffsets crystal{0x2052, 0x23DC, 0x23E5, 0x23E6, 0x23E7, 0x2420, 0x244A, 0x2465,
                                        0x2700, 0x2865, 0x2A27, 0x2A47, 0x2B83, 0x2D0D, 0x2D0F};
  return family == Gen2SaveFile::Family::crystal ? crystal : goldSilver;
}

Bytes gen2Name(std::string_view text)
{
  return Gen2Charset::encode(text, nameLength);
}

Bytes gen2Record(const Gen2Mon& mon)
{
  Bytes r(48, 0);
  r[0x00] = mon.species;
  r[0x01] = mon.heldItem;
  for (std::size_t k = 0; k < 4; ++k) {
    r[0x02 + k] = mon.moves[k];
    r[0x17 + k] = mon.pp[k];
  }
  writeU16BE(r, 0x06, mon.otID);
  writeU24BE(r, 0x08, mon.experience);
  for (std::size_t k = 0; k < 5; ++k)
    writeU16BE(r, 0x0B + 2 * k, mon.statExp[k]);
  r[0x15] = mon.dvAttackDefense;
  r[0x16] = mon.dvSpeedSpecial;
  r[0x1B] = mon.friendship;
  r[0x1C] = mon.pokerus;
  r[0x1D] = mon.caughtData[0];
  r[0x1E] = mon.caughtData[1];
  r[0x1F] = mon.level;
  r[0x20] = mon.status;
  writeU16BE(r, 0x22, mon.currentHP);
  writeU16BE(r, 0x24, mon.maxHP);
  writeU16BE(r, 0x26, mon.attack);
  writeU16BE(r, 0x28, mon.defense);
  writeU16BE(r, 0x2A, mon.speed);
  writeU16BE(r, 0x2C, mon.spAttack);
  writeU16BE(r, 0x2E, mon.spDefense);
  return r;
}

std::size_t Gen2ImageBuilder::boxOffset(int box)
{
  const auto b = static_cast<std::size_t>(box);
  return b < 7 ? 0x4000 + boxSize * b : 0x6000 + boxSize * (b - 7);
}

std::size_t Gen2ImageBuilder::activeBoxOffset(Family family)
{
  return family == Family::crystal ? 0x2D10 : 0x2D6C;
}

Gen2ImageBuilder::Gen2ImageBuilder(Family family) : family_(family), raw_(gen2ImageSize, 0)
{
  const Gen2FieldOffsets& o = offsets();
  raw_[0x2008] = 99;
  raw_[o.marker] = 0x7F;
  raw_[o.party + 1] = 0xFF;
  raw_[o.items + 1] = 0xFF;
  raw_[o.balls + 1] = 0xFF;
  raw_[o.keyItems + 1] = 0xFF;
}

Gen2ImageBuilder& Gen2ImageBuilder::bytes(std::size_t offset, ByteSpan data)
{
  std::copy(data.begin(), data.end(), raw_.begin() + static_cast<std::ptrdiff_t>(offset));
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::byte(std::size_t offset, std::uint8_t value)
{
  raw_.at(offset) = value;
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::trainerName(std::string_view text)
{
  return bytes(trainerNameOffset, gen2Name(text));
}

Gen2ImageBuilder& Gen2ImageBuilder::trainerID(std::uint16_t id)
{
  writeU16BE(raw_, trainerIDOffset, id);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::money(std::uint32_t value)
{
  writeU24BE(raw_, offsets().money, value);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::badges(std::uint8_t johto, std::uint8_t kanto)
{
  raw_[offsets().johtoBadges] = johto;
  raw_[offsets().kantoBadges] = kanto;
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::playTime(std::uint16_t hours, std::uint8_t minutes, std::uint8_t seconds,
                                             std::uint8_t frames)
{
  const std::size_t at = offsets().playTime;
  writeU16BE(raw_, at, hours);
  raw_[at + 2] = minutes;
  raw_[at + 3] = seconds;
  raw_[at + 4] = frames;
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::dexOwned(const std::set<int>& numbers)
{
  gameboy::setFlags(raw_, offsets().dexOwned, numbers);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::dexSeen(const std::set<int>& numbers)
{
  gameboy::setFlags(raw_, offsets().dexSeen, numbers);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::currentBox(std::uint8_t value)
{
  return byte(offsets().currentBox, value);
}

Gen2ImageBuilder& Gen2ImageBuilder::genderByte(std::uint8_t value)
{
  return byte(crystalGenderOffset, value);
}

Gen2ImageBuilder& Gen2ImageBuilder::itemsPocket(ByteSpan data)
{
  return bytes(offsets().items, data);
}

Gen2ImageBuilder& Gen2ImageBuilder::ballsPocket(ByteSpan data)
{
  return bytes(offsets().balls, data);
}

Gen2ImageBuilder& Gen2ImageBuilder::keyItemsPocket(ByteSpan data)
{
  return bytes(offsets().keyItems, data);
}

Gen2ImageBuilder& Gen2ImageBuilder::tmHMPocket(ByteSpan counts)
{
  return bytes(offsets().tmHM, counts);
}

Gen2ImageBuilder& Gen2ImageBuilder::party(const std::vector<Gen2Mon>& members)
{
  gameboy::writeMonList(raw_, offsets().party, static_cast<std::uint8_t>(members.size()), members,
                        gen2PartyLayout, gen2Record, gen2Name);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::partyCountByte(std::uint8_t count)
{
  return byte(offsets().party, count);
}

Gen2ImageBuilder& Gen2ImageBuilder::box(int box, const std::vector<Gen2Mon>& members,
                                        std::optional<std::uint8_t> countByte)
{
  gameboy::writeMonList(raw_, boxOffset(box), countByte.value_or(static_cast<std::uint8_t>(members.size())),
                        members, gen2BoxLayout, gen2Record, gen2Name);
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::activeBox(const std::vector<Gen2Mon>& members)
{
  gameboy::writeMonList(raw_, activeBoxOffset(family_), static_cast<std::uint8_t>(members.size()), members,
                        gen2BoxLayout, gen2Record, gen2Name);
  activeWritten_ = true;
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::trailer(ByteSpan data)
{
  trailer_.assign(data.begin(), data.end());
  return *this;
}

Gen2ImageBuilder& Gen2ImageBuilder::validForBothFamilies()
{
  both_ = true;
  return *this;
}

Bytes Gen2ImageBuilder::build() const
{
  Bytes image = raw_;
  const std::uint8_t selected = image[offsets().currentBox];
  if (!activeWritten_ && selected < 14) {
    const auto bank = image.begin() + static_cast<std::ptrdiff_t>(boxOffset(selected));
    std::copy(bank, bank + static_cast<std::ptrdiff_t>(boxSize),
              image.begin() + static_cast<std::ptrdiff_t>(activeBoxOffset(family_)));
  }
  const Gen2FieldOffsets& crystal = gen2FieldOffsets(Family::crystal);
  const Gen2FieldOffsets& goldSilver = gen2FieldOffsets(Family::goldSilver);
  if (both_) {
    image[crystal.marker] = 0x7F;
    image[goldSilver.marker] = 0x7F;
  }
  // The Gold/Silver range covers the Crystal checksum and marker, so Crystal's sum goes in first.
  if (both_ || family_ == Family::crystal)
    storeChecksum(image, crystal);
  if (both_ || family_ == Family::goldSilver)
    storeChecksum(image, goldSilver);
  image.insert(image.end(), trailer_.begin(), trailer_.end());
  return image;
}

} // namespace quarn::test
