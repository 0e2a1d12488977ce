#include "QuarnKit/Gen1/GameBoyParty.h"

#include <algorithm>
#include <utility>

#include "QuarnKit/Core/StatCalculator.h"

namespace quarn::GameBoyParty {

bool movesReadable(const std::array<std::int64_t, 4>& moves, std::int64_t lastMove)
{
  if (moves[0] == 0)
    return false;
  bool emptySeen = false;
  for (const std::int64_t move : moves) {
    if (move < 0 || move > lastMove)
      return false;
    if (move == 0)
      emptySeen = true;
    else if (emptySeen)
      return false;
  }
  return true;
}

std::array<std::int64_t, 4> firstFourMoves(const std::vector<std::int64_t>& moves)
{
  std::array<std::int64_t, 4> four{};
  for (std::size_t k = 0; k < 4 && k < moves.size(); ++k)
    four[k] = moves[k];
  return four;
}

std::uint16_t packDVs(std::int64_t attack, std::int64_t defense, std::int64_t speed, std::int64_t special)
{
  auto nibble = [](std::int64_t v) { return std::clamp<std::int64_t>(v, 0, 15); };
  return static_cast<std::uint16_t>(nibble(attack) * 4096 + nibble(defense) * 256 + nibble(speed) * 16 +
                                    nibble(special));
}

DVs readDVs(ByteSpan image, std::size_t offset)
{
  QUARN_PRECONDITION(offset + 2 <= image.size(), "DV bytes past the end of the image");
  return DVs{image[offset] >> 4, image[offset] & 0x0F, image[offset + 1] >> 4, image[offset + 1] & 0x0F};
}

std::set<std::int64_t> dexFlags(ByteSpan image, std::size_t offset, std::int64_t highest)
{
  std::set<std::int64_t> numbers;
  for (std::int64_t number = 1; number <= highest; ++number) {
    const auto bit = static_cast<std::size_t>(number - 1);
    if ((image[offset + bit / 8] >> (bit % 8)) & 1)
      numbers.insert(number);
  }
  return numbers;
}

Bytes trainerNameField(Bytes encoded, std::uint8_t terminator)
{
  encoded.resize(nameLength, terminator);
  return encoded;
}

std::size_t recordOffset(const PartyLayout& layout, int slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, layout.slotOutOfRange);
  return layout.start + 8 + layout.recordSize * static_cast<std::size_t>(slot);
}

bool slotLive(const PartyLayout& layout, ByteSpan image, int slot)
{
  QUARN_PRECONDITION(slot >= 0 && slot < maxParty, layout.slotOutOfRange);
  return slot < image[layout.start];
}

Bytes newRecord(const PartyLayout& layout, const NewRecord& member)
{
  const RecordLayout& R = layout.record;
  const std::int64_t level = std::clamp<std::int64_t>(member.level, 1, 100);
  Bytes record(layout.recordSize, 0);
  record[R.species] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(member.species) & 0xFF);
  for (std::size_t k = 0; k < 4; ++k) {
    record[R.moves + k] = static_cast<std::uint8_t>(member.moves[k]);
    record[R.pp + k] =
        k < member.pp.size() ? static_cast<std::uint8_t>(std::clamp<std::int64_t>(member.pp[k], 0, 63)) : 0;
  }
  writeU16BE(record, R.otID, static_cast<std::uint16_t>(std::clamp<std::int64_t>(member.otID, 0, 65535)));
  writeU24BE(record, R.experience, StatCalculator::experience(level, member.growthRate));
  writeU16BE(record, R.dvs,
             packDVs(member.dvs.attack, member.dvs.defense, member.dvs.speed, member.dvs.special));
  for (std::size_t k = 0; k < 5; ++k)
    writeU16BE(record, R.statExp + 2 * k,
               k < member.statExp.size()
                   ? static_cast<std::uint16_t>(std::clamp<std::int64_t>(member.statExp[k], 0, 65535))
                   : 0);
  record[R.level] = static_cast<std::uint8_t>(level);
  return record;
}

// --- Editor ---

Editor::Editor(const Bytes& image, Write write, Refresh refresh, const PartyLayout& layout)
    : image_(image), write_(std::move(write)), refresh_(std::move(refresh)), layout_(layout)
{
}

void Editor::put8(std::size_t offset, std::uint8_t value)
{
  const std::array<std::uint8_t, 1> bytes = {value};
  write_(bytes, offset);
}

void Editor::put16(std::size_t offset, std::uint16_t value)
{
  std::array<std::uint8_t, 2> bytes{};
  writeU16BE(bytes, 0, value);
  write_(bytes, offset);
}

void Editor::put24(std::size_t offset, std::uint32_t value)
{
  std::array<std::uint8_t, 3> bytes{};
  writeU24BE(bytes, 0, value);
  write_(bytes, offset);
}

std::size_t Editor::nameOffset(std::size_t table, int slot) const
{
  return layout_.start + table + nameLength * static_cast<std::size_t>(slot);
}

void Editor::copyBytes(std::size_t source, std::size_t length, std::size_t target)
{
  const Bytes bytes(image_.begin() + static_cast<std::ptrdiff_t>(source),
                    image_.begin() + static_cast<std::ptrdiff_t>(source + length));
  write_(bytes, target);
}

void Editor::storeStats(int slot, std::span<const StatSlot> stats)
{
  const std::size_t r = recordOffset(slot);
  const RecordLayout& R = layout_.record;
  const std::int64_t level = std::clamp<std::int64_t>(image_[r + R.level], 1, 100);
  const DVs dv = readDVs(image_, r + R.dvs);
  const std::array<std::int64_t, 5> dvBySource = {dv.hp(), dv.attack, dv.defense, dv.speed, dv.special};
  for (const StatSlot& stat : stats) {
    const std::int64_t statExp = readU16BE(image_, r + R.statExp + 2 * stat.source);
    const std::int64_t value =
        StatCalculator::gen1Stat(stat.base, dvBySource[stat.source], statExp, level, stat.source == 0);
    put16(r + stat.target, static_cast<std::uint16_t>(value));
  }
  const std::uint16_t maxHP = readU16BE(image_, r + R.maxHP);
  if (readU16BE(image_, r + R.currentHP) > maxHP)
    put16(r + R.currentHP, maxHP);
}

void Editor::recomputeStats(int slot, std::span<const StatSlot> stats)
{
  if (!slotLive(slot))
    return;
  storeStats(slot, stats);
  refresh_();
}

void Editor::setLevel(int slot, std::int64_t level, std::int64_t growthRate, std::span<const StatSlot> stats)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  const std::int64_t clamped = std::clamp<std::int64_t>(level, 1, 100);
  put8(r + layout_.record.level, static_cast<std::uint8_t>(clamped));
  put24(r + layout_.record.experience, StatCalculator::experience(clamped, growthRate));
  recomputeStats(slot, stats);
}

void Editor::setDVs(int slot, const DVs& dvs, std::span<const StatSlot> stats)
{
  if (!slotLive(slot))
    return;
  put16(recordOffset(slot) + layout_.record.dvs, packDVs(dvs.attack, dvs.defense, dvs.speed, dvs.special));
  recomputeStats(slot, stats);
}

void Editor::setStatExp(int slot, int index, std::int64_t value, std::span<const StatSlot> stats)
{
  if (!slotLive(slot) || index < 0 || index > 4)
    return;
  put16(recordOffset(slot) + layout_.record.statExp + 2 * static_cast<std::size_t>(index),
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 65535)));
  recomputeStats(slot, stats);
}

void Editor::setMove(int slot, int index, std::int64_t moveID, std::int64_t pp)
{
  if (!slotLive(slot) || index < 0 || index > 3)
    return;
  const std::size_t r = recordOffset(slot);
  const RecordLayout& R = layout_.record;
  std::array<std::int64_t, 4> moves{};
  for (std::size_t k = 0; k < 4; ++k)
    moves[k] = image_[r + R.moves + k];
  moves[static_cast<std::size_t>(index)] = moveID;
  if (!movesReadable(moves, layout_.lastMove))
    return;
  put8(r + R.moves + static_cast<std::size_t>(index), static_cast<std::uint8_t>(moveID));
  put8(r + R.pp + static_cast<std::size_t>(index),
       static_cast<std::uint8_t>(std::clamp<std::int64_t>(pp, 0, 63)));
  refresh_();
}

void Editor::setOTID(int slot, std::int64_t id)
{
  if (!slotLive(slot))
    return;
  put16(recordOffset(slot) + layout_.record.otID,
        static_cast<std::uint16_t>(std::clamp<std::int64_t>(id, 0, 65535)));
  refresh_();
}

void Editor::setNickname(int slot, ByteSpan field)
{
  if (!slotLive(slot))
    return;
  write_(field, nameOffset(layout_.nicknames, slot));
  refresh_();
}

void Editor::setOTName(int slot, ByteSpan field)
{
  if (!slotLive(slot))
    return;
  write_(field, nameOffset(layout_.otNames, slot));
  refresh_();
}

void Editor::heal(int slot, std::span<const StatSlot> stats, const std::vector<std::int64_t>& maxPP)
{
  if (!slotLive(slot))
    return;
  const std::size_t r = recordOffset(slot);
  const RecordLayout& R = layout_.record;
  put8(r + R.status, 0);
  storeStats(slot, stats);
  put16(r + R.currentHP, readU16BE(image_, r + R.maxHP));
  for (std::size_t k = 0; k < 4 && k < maxPP.size(); ++k) {
    const std::uint8_t ppUps = image_[r + R.pp + k] & 0xC0;
    put8(r + R.pp + k, static_cast<std::uint8_t>(ppUps | std::clamp<std::int64_t>(maxPP[k], 0, 63)));
  }
  refresh_();
}

bool Editor::copyMember(int from, int to)
{
  QUARN_PRECONDITION(from >= 0 && from < maxParty && to >= 0 && to <= maxParty, layout_.slotOutOfRange);
  // Slot 6 is the append position of a full party: refused like any copy onto a full party.
  if (to == maxParty)
    return false;
  const int count = image_[layout_.start];
  if (count <= maxParty && (from >= count || to > count || (to == count && count == maxParty)))
    return false;
  copyBytes(recordOffset(from), layout_.recordSize, recordOffset(to));
  copyBytes(nameOffset(layout_.nicknames, from), nameLength, nameOffset(layout_.nicknames, to));
  copyBytes(nameOffset(layout_.otNames, from), nameLength, nameOffset(layout_.otNames, to));
  // The species list follows the record in every case, so it never disagrees with the party.
  const auto t = static_cast<std::size_t>(to);
  put8(speciesList() + t, image_[recordOffset(to) + layout_.record.species]);
  if (to == count) {
    put8(layout_.start, static_cast<std::uint8_t>(count + 1));
    if (to <= 4)
      put8(speciesList() + t + 1, 0xFF);
  }
  refresh_();
  return true;
}

std::optional<int> Editor::append(const Bytes& record, std::span<const StatSlot> stats, ByteSpan nickname,
                                  ByteSpan otName)
{
  const int t = image_[layout_.start];
  if (t > 5)
    return std::nullopt;
  const std::size_t r = recordOffset(t);
  write_(record, r);
  const auto slot = static_cast<std::size_t>(t);
  put8(layout_.start, static_cast<std::uint8_t>(t + 1));
  put8(speciesList() + slot, record[layout_.record.species]);
  if (t != 5)
    put8(speciesList() + slot + 1, 0xFF);
  storeStats(t, stats);
  put16(r + layout_.record.currentHP, readU16BE(image_, r + layout_.record.maxHP));
  write_(nickname, nameOffset(layout_.nicknames, t));
  write_(otName, nameOffset(layout_.otNames, t));
  refresh_();
  return t;
}

} // namespace quarn::GameBoyParty
