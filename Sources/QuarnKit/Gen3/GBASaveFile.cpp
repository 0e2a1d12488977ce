#include "QuarnKit/Gen3/GBASaveFile.h"

#include <algorithm>
#include <string>

#include "QuarnKit/Gen3/Checksum.h"

namespace quarn {

namespace L = Gen3SaveLayout;

namespace {

using SectionOffsets = std::array<std::size_t, L::sectionCount>;

struct ScannedSlot {
  SectionOffsets offsets{};
  std::uint32_t counter = 0;
};

// A slot is usable when each of its fourteen sections carries the signature and a distinct ID 0–13.
// Checksums are not part of this test: the games pick the slot by its counter alone.
std::optional<ScannedSlot> scanSlot(ByteSpan image, std::size_t base)
{
  ScannedSlot slot;
  std::array<bool, L::sectionCount> seen{};
  for (std::size_t position = 0; position < L::sectionCount; ++position) {
    const std::size_t section = base + position * L::sectionSize;
    if (readU32LE(image, section + L::footerSignatureOffset) != L::sectionSignature)
      return std::nullopt;
    const std::uint16_t id = readU16LE(image, section + L::footerSectionIDOffset);
    if (id >= L::sectionCount || seen[id])
      return std::nullopt;
    seen[id] = true;
    slot.offsets[id] = section;
  }
  slot.counter = readU32LE(image, slot.offsets[0] + L::footerCounterOffset);
  return slot;
}

// Ruby and Sapphire keep no game code: the word at 0xAC of section 0 is 0 until the player battles in the
// Battle Tower, after which the tower's record of the player (name, then trainer ID) starts there. Emerald
// stores its random security key there and FireRed/LeafGreen the game code 1.
bool holdsBattleTowerRecord(ByteSpan section0)
{
  constexpr std::size_t nameOffset = 0x00;
  constexpr std::size_t nameFieldLength = 8;
  constexpr std::size_t trainerIDOffset = 0x0A;
  constexpr std::size_t towerNameOffset = L::gameCodeOffset;
  constexpr std::size_t towerTrainerIDOffset = 0xB4;

  std::size_t compared = nameFieldLength;
  for (std::size_t i = 0; i < nameFieldLength; ++i) {
    if (section0[nameOffset + i] == 0xFF) {
      compared = i + 1;
      break;
    }
  }
  const auto name = section0.subspan(nameOffset, compared);
  const auto towerName = section0.subspan(towerNameOffset, compared);
  const auto id = section0.subspan(trainerIDOffset, 4);
  const auto towerID = section0.subspan(towerTrainerIDOffset, 4);
  return std::equal(name.begin(), name.end(), towerName.begin()) &&
         std::equal(id.begin(), id.end(), towerID.begin());
}

GameVariant recogniseFamily(ByteSpan section0)
{
  const std::uint32_t word = readU32LE(section0, L::gameCodeOffset);
  if (word == 0 || holdsBattleTowerRecord(section0))
    return GameVariant::rubySapphire;
  if (word == 1)
    return GameVariant::fireRedLeafGreen;
  return GameVariant::emerald;
}

struct ActiveSlot {
  GBASaveFile::Slot slot;
  ScannedSlot scanned;
};

// The slot the games load: of two usable slots the one with the larger counter (no wrap-around rule; a tie
// keeps slot A).
std::optional<ActiveSlot> pickActiveSlot(ByteSpan image)
{
  const auto slotA = scanSlot(image, L::slotAOffset);
  const auto slotB = scanSlot(image, L::slotBOffset);
  if (slotA && slotB)
    return slotA->counter < slotB->counter ? ActiveSlot{GBASaveFile::Slot::b, *slotB}
                                           : ActiveSlot{GBASaveFile::Slot::a, *slotA};
  if (slotA)
    return ActiveSlot{GBASaveFile::Slot::a, *slotA};
  if (slotB)
    return ActiveSlot{GBASaveFile::Slot::b, *slotB};
  return std::nullopt;
}

} // namespace

std::optional<GameVariant> GBASaveFile::recogniseVariant(ByteSpan image)
{
  if (image.size() < L::imageSize)
    return std::nullopt;
  const auto active = pickActiveSlot(image);
  if (!active)
    return std::nullopt;
  return recogniseFamily(image.subspan(active->scanned.offsets[0], L::sectionSize));
}

std::optional<GBASaveFile::Slot> GBASaveFile::slotFromRawValue(std::int64_t raw)
{
  if (raw == 0)
    return Slot::a;
  if (raw == 1)
    return Slot::b;
  return std::nullopt;
}

GBASaveFile::LoadError::LoadError(Kind kind, const char* message) : Error(message), kind_(kind) {}

GBASaveFile::LoadError GBASaveFile::LoadError::invalidImageSize(std::int64_t byteCount)
{
  LoadError error(Kind::invalidImageSize, "invalid Generation III image size");
  error.byteCount_ = byteCount;
  return error;
}

GBASaveFile::LoadError GBASaveFile::LoadError::sectionChecksumMismatch(int sectionID, std::uint16_t stored,
                                                                       std::uint16_t computed)
{
  LoadError error(Kind::sectionChecksumMismatch, "Generation III section checksum mismatch");
  error.sectionID_ = sectionID;
  error.stored_ = stored;
  error.computed_ = computed;
  return error;
}

GBASaveFile::LoadError GBASaveFile::LoadError::noValidSlot()
{
  return LoadError(Kind::noValidSlot, "no valid Generation III save slot");
}

GBASaveFile::GBASaveFile(ByteSpan data)
{
  if (data.size() < L::imageSize || data.size() > L::imageSize + maxTrailer)
    throw LoadError::invalidImageSize(static_cast<std::int64_t>(data.size()));
  const ByteSpan image = data.first(L::imageSize);

  const auto active = pickActiveSlot(image);
  if (!active)
    throw LoadError::noValidSlot();
  activeSlot_ = active->slot;
  sectionOffsets_ = active->scanned.offsets;
  saveCounter_ = active->scanned.counter;
  variant_ = recogniseFamily(image.subspan(sectionOffsets_[0], L::sectionSize));

  const auto& lengths = L::checksumLengths(variant_);
  for (std::size_t id = 0; id < L::sectionCount; ++id) {
    const std::size_t start = sectionOffsets_[id];
    const std::uint16_t computed = Checksum::section(image.subspan(start, lengths[id]));
    const std::uint16_t stored = readU16LE(image, start + L::footerChecksumOffset);
    if (computed != stored)
      throw LoadError::sectionChecksumMismatch(static_cast<int>(id), stored, computed);
  }

  raw_.assign(image.begin(), image.end());
  trailer_.assign(data.begin() + static_cast<std::ptrdiff_t>(L::imageSize), data.end());
}

Bytes GBASaveFile::serialized() const
{
  Bytes out;
  out.reserve(raw_.size() + trailer_.size());
  out.insert(out.end(), raw_.begin(), raw_.end());
  out.insert(out.end(), trailer_.begin(), trailer_.end());
  return out;
}

std::size_t GBASaveFile::offset(int sectionID) const
{
  QUARN_PRECONDITION(sectionID >= 0 && static_cast<std::size_t>(sectionID) < L::sectionCount,
                     "section ID outside 0-13");
  return sectionOffsets_[static_cast<std::size_t>(sectionID)];
}

std::size_t GBASaveFile::checksumLength(int sectionID) const
{
  return L::checksumLength(variant_, sectionID);
}

ByteSpan GBASaveFile::dataArea(int sectionID) const
{
  return ByteSpan(raw_).subspan(offset(sectionID), checksumLength(sectionID));
}

void GBASaveFile::write(ByteSpan bytes, int sectionID, std::size_t at)
{
  const std::size_t start = offset(sectionID);
  const std::size_t length = checksumLength(sectionID);
  QUARN_PRECONDITION(at <= length && bytes.size() <= length - at, "write outside the section's data area");
  std::copy(bytes.begin(), bytes.end(), raw_.begin() + static_cast<std::ptrdiff_t>(start + at));
}

void GBASaveFile::recomputeChecksum(int sectionID)
{
  const std::uint16_t sum = Checksum::section(dataArea(sectionID));
  writeU16LE(raw_, offset(sectionID) + L::footerChecksumOffset, sum);
}

} // namespace quarn
