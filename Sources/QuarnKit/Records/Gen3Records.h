#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/GBASave.h"

// The small records a Generation III save keeps beside its Pokémon: Game Corner coins, link battle results,
// the Trainer Tower times, the minigame results, the Battle Tower streaks, the contest winners and the
// ribbons of the player's Pokémon. Every reader is read-only and never fails: a record the family does not
// keep, or one that would lie past the end of its data, reads as the empty value of its type.
namespace quarn {

// One opponent of the link battle table.
struct LinkBattleRecordEntry {
  std::int64_t index = 0; // place in the table, 0–4
  std::string trainerName;
  std::int64_t trainerID = 0;
  std::int64_t wins = 0;
  std::int64_t losses = 0;
  std::int64_t draws = 0;

  friend bool operator==(const LinkBattleRecordEntry&, const LinkBattleRecordEntry&) = default;
};

// The best result of one Trainer Tower challenge mode (FireRed/LeafGreen).
struct TrainerTowerModeRecord {
  // The games keep this time for a mode without a record, and stop the clock there. Times count display
  // frames, which the games show at sixty to the second, so this is 59:59 and 59 frames.
  static constexpr std::int64_t maximumTime = 215999;
  static constexpr std::int64_t framesPerSecond = 60;

  std::int64_t modeIndex = 0; // 0–3
  std::int64_t bestTime = 0;  // frames
  std::int64_t floorsCleared = 0;

  bool hasRecord() const { return bestTime > 0 && bestTime < maximumTime; }
  // The best time as the tower's board shows it: whole minutes, seconds and hundredths of a second (the
  // games turn the frames left over into hundredths as frames × 168 / 100).
  std::int64_t minutes() const { return bestTime / (60 * framesPerSecond); }
  std::int64_t seconds() const { return bestTime % (60 * framesPerSecond) / framesPerSecond; }
  std::int64_t hundredths() const { return bestTime % framesPerSecond * 168 / 100; }

  friend bool operator==(const TrainerTowerModeRecord&, const TrainerTowerModeRecord&) = default;
};

struct BerryCrushRecords {
  std::vector<std::int64_t> pressingSpeeds = std::vector<std::int64_t>(4, 0); // always four
  std::int64_t berryPowder = 0;

  friend bool operator==(const BerryCrushRecords&, const BerryCrushRecords&) = default;
};

struct PokemonJumpRecords {
  std::int64_t jumpsInRow = 0;
  std::int64_t excellentsInRow = 0;
  std::int64_t gamesWithMaxPlayers = 0;
  std::int64_t bestScore = 0;

  friend bool operator==(const PokemonJumpRecords&, const PokemonJumpRecords&) = default;
};

struct BerryPickingRecords {
  std::int64_t bestScore = 0;
  std::int64_t berriesPicked = 0;
  std::int64_t berriesPickedInRow = 0;

  friend bool operator==(const BerryPickingRecords&, const BerryPickingRecords&) = default;
};

// A contest winner whose portrait the save keeps (Emerald).
struct ContestWinnerRecord {
  std::int64_t index = 0;   // place in the table, 0–12
  std::int64_t species = 0; // internal species number
  std::int64_t category = 0;
  std::int64_t rank = 0;
  std::string pokemonName;
  std::string trainerName;

  friend bool operator==(const ContestWinnerRecord&, const ContestWinnerRecord&) = default;
};

// The Battle Tower streaks and the Battle Points (Emerald).
struct FrontierStreakSummary {
  std::int64_t battleTowerSingles50 = 0;
  std::int64_t battleTowerSinglesOpen = 0;
  std::int64_t battlePoints = 0;

  friend bool operator==(const FrontierStreakSummary&, const FrontierStreakSummary&) = default;
};

// What the record readers read: the family, the security key, the cartridge image with the place of the
// active slot's section 0 in it, and save block 1. The spans must outlive the source.
struct Gen3RecordSource {
  GameVariant variant = GameVariant::emerald;
  std::uint32_t encryptionKey = 0;
  ByteSpan image;
  std::size_t section0 = 0;
  ByteSpan saveBlock1;
};

namespace Gen3Records {

// Most Trainer Tower floors a record can hold; larger bytes read as 0.
inline constexpr std::int64_t maximumFloors = 8;
// Berry powder of this amount or more reads as 0.
inline constexpr std::int64_t berryPowderLimit = 100000;
// Both minigame best scores must reach this for the record-holder star.
inline constexpr std::int64_t recordHolderScore = 200;

// Game Corner coins, 0–65,535.
std::int64_t gameCornerCoins(const Gen3RecordSource& source);
// The table's records that hold anything, in table order, each with its own place as `index`.
std::vector<LinkBattleRecordEntry> linkBattleRecords(const Gen3RecordSource& source);
// Modes 0–3 on FireRed/LeafGreen (a mode never played still has its record); empty elsewhere.
std::vector<TrainerTowerModeRecord> trainerTowerRecords(const Gen3RecordSource& source);
BerryCrushRecords berryCrushRecords(const Gen3RecordSource& source);
PokemonJumpRecords pokemonJumpRecords(const Gen3RecordSource& source);
BerryPickingRecords berryPickingRecords(const Gen3RecordSource& source);
// Both minigame best scores at 200 or more; false on Ruby/Sapphire, which have neither minigame.
bool meetsRecordHolderStar(const Gen3RecordSource& source);
// Emerald only; present even when every value is 0.
std::optional<FrontierStreakSummary> frontierStreakSummary(const Gen3RecordSource& source);
// Emerald's winners with a species, in table order, each with its own place as `index`.
std::vector<ContestWinnerRecord> contestWinnerRecords(const Gen3RecordSource& source);

// The same readers on a loaded save.
std::int64_t gameCornerCoins(const GBASave& save);
std::vector<LinkBattleRecordEntry> linkBattleRecords(const GBASave& save);
std::vector<TrainerTowerModeRecord> trainerTowerRecords(const GBASave& save);
BerryCrushRecords berryCrushRecords(const GBASave& save);
PokemonJumpRecords pokemonJumpRecords(const GBASave& save);
BerryPickingRecords berryPickingRecords(const GBASave& save);
bool meetsRecordHolderStar(const GBASave& save);
std::optional<FrontierStreakSummary> frontierStreakSummary(const GBASave& save);
std::vector<ContestWinnerRecord> contestWinnerRecords(const GBASave& save);
// Ribbons held by the party and by every occupied box slot.
std::int64_t collectedRibbonCount(const GBASave& save);

} // namespace Gen3Records

} // namespace quarn

// Hashes over every field, so the record values can key hashed containers.
template <> struct std::hash<quarn::LinkBattleRecordEntry> {
  std::size_t operator()(const quarn::LinkBattleRecordEntry& r) const noexcept
  {
    return quarn::detail::hashFields(r.index, r.trainerName, r.trainerID, r.wins, r.losses, r.draws);
  }
};
template <> struct std::hash<quarn::TrainerTowerModeRecord> {
  std::size_t operator()(const quarn::TrainerTowerModeRecord& r) const noexcept
  {
    return quarn::detail::hashFields(r.modeIndex, r.bestTime, r.floorsCleared);
  }
};
template <> struct std::hash<quarn::BerryCrushRecords> {
  std::size_t operator()(const quarn::BerryCrushRecords& r) const noexcept
  {
    return quarn::detail::hashFields(quarn::detail::hashRange(r.pressingSpeeds), r.berryPowder);
  }
};
template <> struct std::hash<quarn::PokemonJumpRecords> {
  std::size_t operator()(const quarn::PokemonJumpRecords& r) const noexcept
  {
    return quarn::detail::hashFields(r.jumpsInRow, r.excellentsInRow, r.gamesWithMaxPlayers, r.bestScore);
  }
};
template <> struct std::hash<quarn::BerryPickingRecords> {
  std::size_t operator()(const quarn::BerryPickingRecords& r) const noexcept
  {
    return quarn::detail::hashFields(r.bestScore, r.berriesPicked, r.berriesPickedInRow);
  }
};
template <> struct std::hash<quarn::ContestWinnerRecord> {
  std::size_t operator()(const quarn::ContestWinnerRecord& r) const noexcept
  {
    return quarn::detail::hashFields(r.index, r.species, r.category, r.rank, r.pokemonName, r.trainerName);
  }
};
template <> struct std::hash<quarn::FrontierStreakSummary> {
  std::size_t operator()(const quarn::FrontierStreakSummary& r) const noexcept
  {
    return quarn::detail::hashFields(r.battleTowerSingles50, r.battleTowerSinglesOpen, r.battlePoints);
  }
};
