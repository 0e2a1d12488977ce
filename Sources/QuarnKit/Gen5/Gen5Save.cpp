#include "QuarnKit/Gen5/Gen5Save.h"

#include <algorithm>
#include <array>
#include <bit>

#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Gen5/Gen5Charset.h"
#include "QuarnKit/Gen5/Gen5SaveLayout.h"

namespace quarn {
namespace {

constexpr std::size_t partyRecordSize = 220;
constexpr std::size_t boxRecordSize = 136;

using Gen5SaveLayout::badgesOffset;
using Gen5SaveLayout::caughtOffset;
using Gen5SaveLayout::genderOffset;
using Gen5SaveLayout::hoursOffset;
using Gen5SaveLayout::languageOffset;
using Gen5SaveLayout::minutesOffset;
using Gen5SaveLayout::moneyOffset;
using Gen5SaveLayout::nameOffset;
using Gen5SaveLayout::nationalDexOffset;
using Gen5SaveLayout::partyCountOffset;
using Gen5SaveLayout::partyOffset;
using Gen5SaveLayout::secondsOffset;
using Gen5SaveLayout::seenOffsets;
using Gen5SaveLayout::trainerIDOffset;

bool isPartyForm(const Pk5& pk)
{
  return pk.isParty() && pk.raw().size() >= partyRecordSize;
}

} // namespace

Gen5Save::Gen5Save(ByteSpan data) : file_(data) {}

Gen5Save::Gen5Save(Bytes&& data) : file_(std::move(data)) {}

// --- Party and boxes ---

std::int64_t Gen5Save::partyCount() const
{
  return readU8(file_.block(partyBlock), partyCountOffset);
}

std::vector<Pk5> Gen5Save::party() const
{
  std::vector<Pk5> out;
  const ByteSpan block = file_.block(partyBlock);
  const std::int64_t n = std::min(partyCount(), partySlots);
  for (std::int64_t i = 0; i < n; ++i)
    out.emplace_back(
        block.subspan(partyOffset + static_cast<std::size_t>(i) * partyRecordSize, partyRecordSize), true);
  return out;
}

std::size_t Gen5Save::boxSlotOffset(std::int64_t box, std::int64_t slot) const
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount && slot >= 0 && slot < monsPerBox, "box slot out of range");
  return file_.activeCopyBase() + 0x400 + 0x1000 * static_cast<std::size_t>(box) +
         boxRecordSize * static_cast<std::size_t>(slot);
}

ByteSpan Gen5Save::boxRecord(std::int64_t box, std::int64_t slot) const
{
  return ByteSpan(file_.raw()).subspan(boxSlotOffset(box, slot), boxRecordSize);
}

std::vector<Pk5> Gen5Save::box(std::int64_t index) const
{
  std::vector<Pk5> out;
  for (std::int64_t slot = 0; slot < monsPerBox; ++slot) {
    // Empty slots (species 0) are told from their species block alone, without decoding the record.
    const ByteSpan record = boxRecord(index, slot);
    if (!Pk5::isEmpty(record))
      out.emplace_back(record, false);
  }
  return out;
}

std::vector<std::vector<Pk5>> Gen5Save::boxes() const
{
  std::vector<std::vector<Pk5>> out;
  for (std::int64_t b = 0; b < boxCount; ++b)
    out.push_back(box(b));
  return out;
}

std::int64_t Gen5Save::boxedCount() const
{
  std::int64_t total = 0;
  for (std::int64_t b = 0; b < boxCount; ++b)
    for (std::int64_t slot = 0; slot < monsPerBox; ++slot)
      total += Pk5::isEmpty(boxRecord(b, slot)) ? 0 : 1;
  return total;
}

// --- Trainer ---

std::string Gen5Save::trainerName() const
{
  return Gen5Charset::decode(file_.block(trainerBlock).subspan(nameOffset, 14));
}

std::uint32_t Gen5Save::fullTrainerID() const
{
  return readU32LE(file_.block(trainerBlock), trainerIDOffset);
}

std::int64_t Gen5Save::language() const
{
  return readU8(file_.block(trainerBlock), languageOffset);
}

std::optional<GameVersion> Gen5Save::recordedVersion() const
{
  const bool sequel = layout() == Layout::black2White2;
  switch (readU8(file_.block(trainerBlock), Gen5SaveLayout::versionOffset)) {
  case 20:
    return sequel ? std::nullopt : std::optional(GameVersion::white);
  case 21:
    return sequel ? std::nullopt : std::optional(GameVersion::black);
  case 22:
    return sequel ? std::optional(GameVersion::white2) : std::nullopt;
  case 23:
    return sequel ? std::optional(GameVersion::black2) : std::nullopt;
  default:
    return std::nullopt;
  }
}

std::int64_t Gen5Save::trainerGender() const
{
  return readU8(file_.block(trainerBlock), genderOffset);
}

std::int64_t Gen5Save::money() const
{
  return readU32LE(file_.block(moneyBlock), moneyOffset);
}

std::int64_t Gen5Save::badges() const
{
  return readU8(file_.block(moneyBlock), badgesOffset);
}

std::int64_t Gen5Save::badgeCount() const
{
  return std::popcount(static_cast<std::uint8_t>(badges()));
}

Gen5Save::PlayTime Gen5Save::playTime() const
{
  const ByteSpan t = file_.block(trainerBlock);
  return {readU16LE(t, hoursOffset), readU8(t, minutesOffset), readU8(t, secondsOffset)};
}

// --- Pokédex ---

bool Gen5Save::hasNationalDex() const
{
  return (readU8(file_.block(pokedexBlock(layout())), nationalDexOffset) & 0x01) != 0;
}

std::set<std::int64_t> Gen5Save::flagSet(ByteSpan dex, std::size_t offset) const
{
  std::set<std::int64_t> out;
  for (std::int64_t n = 0; n < nationalDexCount; ++n)
    if ((readU8(dex, offset + static_cast<std::size_t>(n / 8)) >> (n % 8)) & 1)
      out.insert(n + 1);
  return out;
}

std::set<std::int64_t> Gen5Save::seenSpecies() const
{
  const ByteSpan dex = file_.block(pokedexBlock(layout()));
  std::set<std::int64_t> out;
  for (std::size_t offset : seenOffsets)
    out.merge(flagSet(dex, offset));
  return out;
}

std::set<std::int64_t> Gen5Save::caughtSpecies() const
{
  return flagSet(file_.block(pokedexBlock(layout())), caughtOffset);
}

// --- Edits ---

void Gen5Save::writeAndRefresh(ByteSpan bytes, std::size_t block, std::size_t at)
{
  file_.write(bytes, block, at);
  file_.recomputeBlockChecksum(block);
}

void Gen5Save::setPartyPokemon(const Pk5& pk, std::int64_t slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < partySlots, "party slot out of range");
  QUARN_PRECONDITION(isPartyForm(pk), "party slots take party-form records");
  writeAndRefresh(ByteSpan(pk.raw()).first(partyRecordSize), partyBlock,
                  partyOffset + static_cast<std::size_t>(slot) * partyRecordSize);
}

std::optional<std::int64_t> Gen5Save::addToParty(const Pk5& pk)
{
  const std::int64_t n = partyCount();
  if (n >= partySlots || !isPartyForm(pk))
    return std::nullopt;
  writeAndRefresh(ByteSpan(pk.raw()).first(partyRecordSize), partyBlock,
                  partyOffset + static_cast<std::size_t>(n) * partyRecordSize);
  writeAndRefresh(Bytes{static_cast<std::uint8_t>(n + 1)}, partyBlock, partyCountOffset);
  return n;
}

bool Gen5Save::removeFromParty(std::int64_t slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < partySlots, "party slot out of range");
  // A stored count above 6 is taken as 6: nothing beyond the sixth slot is read or written.
  const std::int64_t n = std::min(partyCount(), partySlots);
  if (n < 2 || slot >= n)
    return false;
  const ByteSpan block = file_.block(partyBlock);
  const Bytes before(block.begin(), block.end());
  for (std::int64_t i = slot; i + 1 < n; ++i) {
    const std::size_t from = partyOffset + static_cast<std::size_t>(i + 1) * partyRecordSize;
    writeAndRefresh(ByteSpan(before).subspan(from, partyRecordSize), partyBlock,
                    partyOffset + static_cast<std::size_t>(i) * partyRecordSize);
  }
  writeAndRefresh(Bytes(partyRecordSize, 0), partyBlock,
                  partyOffset + static_cast<std::size_t>(n - 1) * partyRecordSize);
  writeAndRefresh(Bytes{static_cast<std::uint8_t>(n - 1)}, partyBlock, partyCountOffset);
  return true;
}

void Gen5Save::setBoxPokemon(const Pk5& pk, std::int64_t box, std::int64_t slot)
{
  QUARN_PRECONDITION(box >= 0 && box < boxCount && slot >= 0 && slot < monsPerBox, "box slot out of range");
  QUARN_PRECONDITION(!pk.isParty() && pk.raw().size() >= boxRecordSize, "box slots take boxed-form records");
  writeAndRefresh(ByteSpan(pk.raw()).first(boxRecordSize), static_cast<std::size_t>(box) + 1,
                  boxRecordSize * static_cast<std::size_t>(slot));
}

void Gen5Save::setTrainerName(std::string_view name)
{
  const std::vector<std::uint16_t> units =
      Gen5Charset::encodeName(TextUnicode::prefixCharacters(name, 7), 8, language());
  Bytes bytes(units.size() * 2);
  for (std::size_t i = 0; i < units.size(); ++i)
    writeU16LE(bytes, 2 * i, units[i]);
  writeAndRefresh(bytes, trainerBlock, nameOffset);
}

void Gen5Save::setMoney(std::int64_t amount)
{
  Bytes b(4);
  writeU32LE(b, 0, static_cast<std::uint32_t>(std::clamp<std::int64_t>(amount, 0, 999999)));
  writeAndRefresh(b, moneyBlock, moneyOffset);
}

void Gen5Save::setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  Bytes h(2);
  writeU16LE(h, 0, static_cast<std::uint16_t>(std::clamp<std::int64_t>(hours, 0, 999)));
  writeAndRefresh(h, trainerBlock, hoursOffset);
  writeAndRefresh(Bytes{static_cast<std::uint8_t>(std::clamp<std::int64_t>(minutes, 0, 59))}, trainerBlock,
                  minutesOffset);
  writeAndRefresh(Bytes{static_cast<std::uint8_t>(std::clamp<std::int64_t>(seconds, 0, 59))}, trainerBlock,
                  secondsOffset);
}

Bytes Gen5Save::mailboxLetter(std::int64_t slot) const
{
  QUARN_PRECONDITION(slot >= 0 && slot < static_cast<std::int64_t>(Gen5SaveLayout::mailboxSlots),
                     "mailbox slot out of range");
  const ByteSpan letter =
      file_.block(Gen5SaveLayout::mailboxBlock)
          .subspan(static_cast<std::size_t>(slot) * Pk4Frame::Letter::size, Pk4Frame::Letter::size);
  return Bytes(letter.begin(), letter.end());
}

std::optional<std::int64_t> Gen5Save::firstFreeMailboxSlot() const
{
  for (std::int64_t slot = 0; slot < static_cast<std::int64_t>(Gen5SaveLayout::mailboxSlots); ++slot)
    if (!Pk4Frame::isWrittenLetter(mailboxLetter(slot)))
      return slot;
  return std::nullopt;
}

void Gen5Save::setMailboxLetter(std::int64_t slot, ByteSpan letter)
{
  QUARN_PRECONDITION(slot >= 0 && slot < static_cast<std::int64_t>(Gen5SaveLayout::mailboxSlots),
                     "mailbox slot out of range");
  QUARN_PRECONDITION(letter.size() == Pk4Frame::Letter::size, "a letter holds 56 bytes");
  writeAndRefresh(letter, Gen5SaveLayout::mailboxBlock,
                  static_cast<std::size_t>(slot) * Pk4Frame::Letter::size);
}

Bytes Gen5Save::emptyLetter() const
{
  const ByteSpan trainer = file_.block(trainerBlock);
  return Pk4Frame::emptyLetter(5, readU8(trainer, languageOffset),
                               readU8(trainer, Gen5SaveLayout::versionOffset));
}

} // namespace quarn
