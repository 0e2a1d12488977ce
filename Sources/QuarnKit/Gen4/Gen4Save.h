#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen4/Gen4HallOfFame.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "QuarnKit/Gen4/Pk4.h"

namespace quarn {

// A Generation IV save as the rest of the system sees it: trainer, party, PC boxes, bag, badges, progress
// and Pokédex read from the active general and storage blocks, and the edits the document offers. Each edit
// writes into the active copy of one block and refreshes that block's CRC, nothing else.
class Gen4Save {
public:
  using Layout = Gen4SaveFile::Layout;

  static constexpr std::int64_t boxCount = 18;
  static constexpr std::int64_t monsPerBox = 30;
  static constexpr std::int64_t partySlots = 6;

  struct PlayTime {
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    bool operator==(const PlayTime&) const = default;
  };

  enum class BagPocket : std::uint8_t { items, keyItems, tmHMs, mail, medicine, berries, balls, battleItems };
  static constexpr std::array<BagPocket, 8> allBagPockets = {
      BagPocket::items,    BagPocket::keyItems, BagPocket::tmHMs, BagPocket::mail,
      BagPocket::medicine, BagPocket::berries,  BagPocket::balls, BagPocket::battleItems};
  static std::optional<BagPocket> bagPocketFromRawValue(std::string_view text);

  struct BagEntry {
    BagPocket pocket = BagPocket::items;
    std::int64_t itemID = 0;
    std::int64_t count = 0;
    bool operator==(const BagEntry&) const = default;
  };

  // Loads through Gen4SaveFile; throws its LoadError unchanged.
  explicit Gen4Save(ByteSpan data);
  // Loads a handed buffer without copying it.
  explicit Gen4Save(Bytes&& data);

  const Gen4SaveFile& file() const { return file_; }
  Bytes serialized() const { return file_.serialized(); }
  Layout layout() const { return file_.layout(); }

  // --- Trainer ---
  std::string trainerName() const;
  std::uint32_t fullTrainerID() const;
  std::uint16_t trainerID() const { return static_cast<std::uint16_t>(fullTrainerID() & 0xFFFF); }
  std::uint16_t secretID() const { return static_cast<std::uint16_t>(fullTrainerID() >> 16); }
  std::int64_t money() const;
  // The raw byte.
  std::int64_t trainerGender() const;
  PlayTime playTime() const;
  std::int64_t playTimeHours() const { return playTime().hours; }
  std::int64_t playTimeMinutes() const { return playTime().minutes; }
  // The badge byte (Johto badges in HeartGold/SoulSilver), in every layout.
  std::uint8_t johtoBadges() const;
  // The Kanto badge byte in HeartGold/SoulSilver, 0 otherwise.
  std::uint8_t kantoBadges() const;
  // The badge byte; in HeartGold/SoulSilver plus the Kanto byte × 256.
  std::int64_t badges() const;
  std::int64_t badgeSlots() const { return layout() == Layout::heartGoldSoulSilver ? 16 : 8; }
  std::int64_t badgeCount() const;
  bool isMainStoryCleared() const;
  bool hasNationalDex() const;
  // The game the save belongs to, where the save records it. HeartGold, SoulSilver and Platinum keep it in
  // the trainer data (7, 8, 12). Diamond and Pearl leave that byte 0, but stamp their own number (10, 11) as
  // the origin game of every Pokémon they make for the player: for them it is the origin game of the first
  // Pokémon, party first and then the boxes, whose original trainer ID (with the secret ID) is the player's.
  // Nothing when neither says (or says a game of another layout).
  std::optional<GameVersion> recordedVersion() const;
  // The empty letter the save's game writes (Pk4Frame::emptyLetter with the trainer data's language and the
  // recorded game's number, 0 when the save records none).
  Bytes emptyLetter() const;
  // HeartGold/SoulSilver: the areas of the player's Safari Zone layout (0 Plains … 11 Desert), slot order.
  // Nothing in the other layouts, or where the six slots do not name six different areas.
  std::optional<std::array<std::uint8_t, 6>> safariLayout() const;
  // The event flags that are set, each 0 ... Gen4SaveLayout::eventFlagCount - 1 (the games' flag numbers).
  std::set<std::int64_t> eventFlags() const;

  // --- Pokédex (national numbers) ---
  std::set<std::int64_t> seenSpecies() const;
  // Caught and seen.
  std::set<std::int64_t> caughtSpecies() const;
  std::int64_t pokedexSeenCount() const { return static_cast<std::int64_t>(seenSpecies().size()); }
  std::int64_t pokedexCaughtCount() const { return static_cast<std::int64_t>(caughtSpecies().size()); }

  // --- Party and boxes ---
  // The stored count, unclamped.
  std::int64_t partyCount() const;
  // min(count, 6) party records, slot 0 first.
  std::vector<Pk4> party() const;
  // The 136 bytes of a box slot (box 0...17, slot 0...29).
  ByteSpan boxRecord(std::int64_t box, std::int64_t slot) const;
  // The records of one box in slot order, empty slots (species 0) left out.
  std::vector<Pk4> box(std::int64_t index) const;
  std::vector<std::vector<Pk4>> boxes() const;
  std::int64_t boxedCount() const;
  // Storage-block offset of a box slot.
  std::size_t boxSlotOffset(std::int64_t box, std::int64_t slot) const;

  // --- Bag ---
  // Every non-empty slot (item ID not 0), pockets in case order, slots in order.
  std::vector<BagEntry> bagItems() const;
  std::vector<BagEntry> bagItems(BagPocket pocket) const;
  // General-block offset and slot count of a pocket.
  std::pair<std::size_t, std::size_t> bagPocketRange(BagPocket pocket) const;

  // --- Hall of Fame (read only) ---
  std::vector<Gen4HallOfFameEntry> hallOfFameEntries() const { return file_.hallOfFameEntries(); }
  std::int64_t hallOfFameLifetimeClears() const { return file_.hallOfFameLifetimeClears(); }
  bool hasHallOfFameRoster() const { return !file_.hallOfFameEntries().empty(); }

  // --- Edits ---
  // Slot 0...5, party-form record; the count is not changed.
  void setPartyPokemon(const Pk4& pk, std::int64_t slot);
  // The slot used, or nothing for a full party (count 6 or more) or a boxed-form record.
  std::optional<std::int64_t> addToParty(const Pk4& pk);
  // False, with nothing changed, for a slot at or beyond the party count (clamped to 6) or a party of one.
  bool removeFromParty(std::int64_t slot);
  // Box 0...17, slot 0...29, boxed-form record.
  void setBoxPokemon(const Pk4& pk, std::int64_t box, std::int64_t slot);
  // Rewrites the pocket compacted: entries with item 0 or count 0 or less dropped, at most the pocket's
  // slots kept, counts clamped to 1...65,535, item IDs cut to 16 bits.
  void setBagPocket(BagPocket pocket, const std::vector<std::pair<std::int64_t, std::int64_t>>& entries);
  // Sets, adds (count above 0) or removes (count 0 or less) one item. Returns false, with nothing changed,
  // for item 0 or when a new item does not fit into a full pocket.
  bool setBagItem(BagPocket pocket, std::int64_t itemID, std::int64_t count);
  // The first 7 characters, terminated.
  void setTrainerName(std::string_view name);
  // Clamped to 0...999,999.
  void setMoney(std::int64_t amount);
  // Hours 0...999, minutes and seconds 0...59.
  void setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);

  bool operator==(const Gen4Save&) const = default;

private:
  using Offsets = Gen4SaveLayout::GeneralOffsets;
  const Offsets& offsets() const;
  void writeGeneral(ByteSpan bytes, std::size_t offset);
  void writeStorage(ByteSpan bytes, std::size_t offset);
  void finalizeGeneral();
  void finalizeStorage();
  std::set<std::int64_t> flagSet(std::size_t offset) const;
  std::int64_t clampedPartyCount() const;

  // Reads go straight to the active blocks of the image, so they always see the latest edit.
  ByteSpan general() const { return file_.activeBlock(Gen4SaveFile::BlockKind::general); }
  ByteSpan storage() const { return file_.activeBlock(Gen4SaveFile::BlockKind::storage); }

  Gen4SaveFile file_;
};

std::string_view rawValue(Gen4Save::BagPocket pocket);

} // namespace quarn

template <> struct std::hash<quarn::Gen4Save::PlayTime> {
  std::size_t operator()(const quarn::Gen4Save::PlayTime& t) const noexcept
  {
    return std::hash<std::int64_t>{}(t.hours) ^ (std::hash<std::int64_t>{}(t.minutes) << 1) ^
           (std::hash<std::int64_t>{}(t.seconds) << 2);
  }
};

template <> struct std::hash<quarn::Gen4Save::BagEntry> {
  std::size_t operator()(const quarn::Gen4Save::BagEntry& e) const noexcept
  {
    return std::hash<int>{}(static_cast<int>(e.pocket)) ^ (std::hash<std::int64_t>{}(e.itemID) << 1) ^
           (std::hash<std::int64_t>{}(e.count) << 2);
  }
};
