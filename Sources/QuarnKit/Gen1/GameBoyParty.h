#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Precondition.h"

// The party logic the Generation I and II save models share. Both keep the party as a count byte, a species
// list (six entries and 0xFF), six records, six OT names and six nicknames of 11 bytes; their records hold
// the same fields at different offsets. Multi-byte numbers are big-endian.
namespace quarn::GameBoyParty {

inline constexpr int maxParty = 6;
inline constexpr std::size_t nameLength = 11;

// Offsets of the fields both generations' party records hold.
struct RecordLayout {
  std::size_t species;
  std::size_t moves;      // 4 move IDs
  std::size_t otID;       // 2 bytes
  std::size_t experience; // 3 bytes
  std::size_t statExp;    // 5 × 2 bytes: HP, Attack, Defense, Speed, Special
  std::size_t dvs;        // 2 bytes: attack|defense, speed|special nibbles
  std::size_t pp;         // 4 bytes: PP-ups in the top 2 bits, PP in the low 6
  std::size_t level;
  std::size_t status;
  std::size_t currentHP; // 2 bytes
  std::size_t maxHP;     // 2 bytes
};

// Where a save keeps its party. The species list is at start + 1 and the records at start + 8.
struct PartyLayout {
  std::size_t start;      // the count byte
  std::size_t recordSize; // of a party record
  std::size_t otNames;    // from start
  std::size_t nicknames;  // from start
  RecordLayout record;
  std::int64_t lastMove;      // highest move ID of the games' move table
  const char* slotOutOfRange; // precondition text for a slot outside 0–5
};

// The four DVs of a record and the HP DV they give.
struct DVs {
  std::int64_t attack = 0;
  std::int64_t defense = 0;
  std::int64_t speed = 0;
  std::int64_t special = 0;

  std::int64_t hp() const { return (attack & 1) * 8 + (defense & 1) * 4 + (speed & 1) * 2 + (special & 1); }
};

// One stat a record stores: its base value, which of HP, Attack, Defense, Speed and Special (0–4) gives its
// DV and stat experience, and its offset in the record.
struct StatSlot {
  std::int64_t base;
  std::size_t source;
  std::size_t target;
};

// Whether the games can read this move list: every ID in the move table, a first move, and no move after an
// empty slot (the games stop at the first empty slot).
bool movesReadable(const std::array<std::int64_t, 4>& moves, std::int64_t lastMove);

// The first four of `moves`; 0 for missing ones.
std::array<std::int64_t, 4> firstFourMoves(const std::vector<std::int64_t>& moves);

// Four DVs, each clamped to 0–15, packed as the records store them.
std::uint16_t packDVs(std::int64_t attack, std::int64_t defense, std::int64_t speed, std::int64_t special);
DVs readDVs(ByteSpan image, std::size_t offset);

// National Pokédex numbers 1–`highest` whose flag is set: bit i of byte b is number 8b + i + 1.
std::set<std::int64_t> dexFlags(ByteSpan image, std::size_t offset, std::int64_t highest);

// An 11-byte trainer or original-trainer name field from an encoded name of at most eight bytes (seven
// characters and a terminator), padded with the terminator.
Bytes trainerNameField(Bytes encoded, std::uint8_t terminator);

// A slot's record offset; `slot` is 0–5 (a precondition).
std::size_t recordOffset(const PartyLayout& layout, int slot);
// Whether `slot` (0–5, a precondition) is below the count byte.
bool slotLive(const PartyLayout& layout, ByteSpan image, int slot);

// A new member's record with the fields both generations set the same way: species, moves and PP (clamped
// to 0–63), OT ID, experience for the level (clamped to 1–100), DVs, stat experience and level. The caller
// has checked the moves.
struct NewRecord {
  std::int64_t species = 0;
  std::int64_t level = 1;
  std::int64_t growthRate = 0;
  std::array<std::int64_t, 4> moves{};
  std::vector<std::int64_t> pp;
  std::int64_t otID = 0;
  DVs dvs;
  std::vector<std::int64_t> statExp;
};
Bytes newRecord(const PartyLayout& layout, const NewRecord& member);

// The party edits both save models make, through the save file's `write(bytes, offset)`. The complete edits
// change nothing for a slot not below the count byte (`slot` itself is 0–5, a precondition) and refresh the
// file's checksums when they change something.
class Editor {
public:
  using Write = std::function<void(ByteSpan bytes, std::size_t offset)>;
  using Refresh = std::function<void()>;

  Editor(const Bytes& image, Write write, Refresh refresh, const PartyLayout& layout);

  // An editor for a save file with `raw()`, `write(bytes, offset)` and the given checksum refresh.
  template <typename File> static Editor of(File& file, void (File::*refresh)(), const PartyLayout& layout)
  {
    return Editor(
        file.raw(), [&file](ByteSpan bytes, std::size_t offset) { file.write(bytes, offset); },
        [&file, refresh] { (file.*refresh)(); }, layout);
  }

  std::size_t recordOffset(int slot) const { return GameBoyParty::recordOffset(layout_, slot); }
  bool slotLive(int slot) const { return GameBoyParty::slotLive(layout_, image_, slot); }
  // One byte, without a checksum refresh.
  void put8(std::size_t offset, std::uint8_t value);

  // --- Complete edits ---
  // Recomputes the stats from base values, DVs, stat experience and level (clamped to 1–100); the current HP
  // is capped at the new maximum.
  void recomputeStats(int slot, std::span<const StatSlot> stats);
  // Level (clamped to 1–100), the experience it takes, and the stats again.
  void setLevel(int slot, std::int64_t level, std::int64_t growthRate, std::span<const StatSlot> stats);
  // Each DV clamped to 0–15; the stats again.
  void setDVs(int slot, const DVs& dvs, std::span<const StatSlot> stats);
  // index 0–4 (any other changes nothing), clamped to 0–65535; the stats again.
  void setStatExp(int slot, int index, std::int64_t value, std::span<const StatSlot> stats);
  // index 0–3 (any other changes nothing). The PP byte becomes `pp` clamped to 0–63; nothing changes when the
  // moves would not be readable.
  void setMove(int slot, int index, std::int64_t moveID, std::int64_t pp);
  // Clamped to 0–65535.
  void setOTID(int slot, std::int64_t id);
  void setNickname(int slot, ByteSpan field);
  void setOTName(int slot, ByteSpan field);
  // Clears the status, recomputes the stats, fills the HP and sets each move's PP count to maxPP[k] (clamped
  // to 0–63), keeping its PP-ups.
  void heal(int slot, std::span<const StatSlot> stats, const std::vector<std::int64_t>& maxPP);
  // Copies a member's record and names to slot `to`; appending (to == count) also extends the species list.
  // False, and nothing changed, when `from` is empty, `to` lies beyond the end or the party is full.
  // `from` is 0–5 and `to` 0–6 (preconditions); `to` 6 is always refused.
  bool copyMember(int from, int to);
  // Appends a member: its record, the count byte and species list, stats from `stats` with full HP, and its
  // names. Nothing (and nothing changed) when the party is full.
  std::optional<int> append(const Bytes& record, std::span<const StatSlot> stats, ByteSpan nickname,
                            ByteSpan otName);

private:
  void put16(std::size_t offset, std::uint16_t value);
  void put24(std::size_t offset, std::uint32_t value);
  void storeStats(int slot, std::span<const StatSlot> stats);
  std::size_t speciesList() const { return layout_.start + 1; }
  std::size_t nameOffset(std::size_t table, int slot) const;
  void copyBytes(std::size_t source, std::size_t length, std::size_t target);

  const Bytes& image_;
  Write write_;
  Refresh refresh_;
  PartyLayout layout_;
};

} // namespace quarn::GameBoyParty
