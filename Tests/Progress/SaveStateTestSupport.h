#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "Support/Gen3ImageBuilder.h"

namespace quarn::test {

// Save block 1 places the progress tests poke, per family, written down here from the games' layout.
struct ProgressPlaces {
  GameVariant variant;
  std::size_t flagBlock;
  std::size_t varBlock;
  std::size_t statBlock;
  std::int64_t gameClearedFlag;
  std::int64_t starterVar;
};

inline constexpr ProgressPlaces progressPlaces[] = {
    {GameVariant::rubySapphire, 0x1220, 0x1340, 0x1540, 0x804, 0x4023},
    {GameVariant::emerald, 0x1270, 0x139C, 0x159C, 0x864, 0x4023},
    {GameVariant::fireRedLeafGreen, 0x0EE0, 0x1000, 0x1200, 0x82C, 0x4031},
};

inline const ProgressPlaces& places(GameVariant variant)
{
  return progressPlaces[variant == GameVariant::rubySapphire ? 0 : variant == GameVariant::emerald ? 1 : 2];
}

// Sets event flags by writing their bytes into save block 1 (any number 0…0x3FFF, past the game's array).
inline void pokeFlags(Gen3ImageBuilder& builder, std::initializer_list<std::int64_t> flags)
{
  const std::size_t base = places(builder.variant()).flagBlock;
  std::map<std::size_t, std::uint8_t> bytes;
  for (std::int64_t flag : flags)
    bytes[base + static_cast<std::size_t>(flag / 8)] |= static_cast<std::uint8_t>(1u << (flag % 8));
  for (const auto& [offset, value] : bytes)
    builder.block1(offset, Bytes{value});
}

inline void pokeU16(Gen3ImageBuilder& builder, std::size_t offset, std::uint16_t value)
{
  Bytes b(2);
  writeU16LE(b, 0, value);
  builder.block1(offset, b);
}

inline void pokeU32(Gen3ImageBuilder& builder, std::size_t offset, std::uint32_t value)
{
  Bytes b(4);
  writeU32LE(b, 0, value);
  builder.block1(offset, b);
}

// A valid record of an internal species with a chosen PID and trainer word (trainer ID | secret ID << 16).
inline Pk3 gen3Record(std::uint16_t species, bool party, std::uint32_t pid = 0x01020304,
                      std::uint32_t trainerWord = 0x0BADF00D)
{
  Bytes raw(party ? 100 : 80, 0);
  writeU32LE(raw, 0, pid);
  writeU32LE(raw, 4, trainerWord);
  if (party)
    raw[0x54] = 5; // level
  Pk3 record = *Pk3::fromRaw(raw);
  record.setSpecies(species);
  return record;
}

inline Gen3ImageBuilder& withParty(Gen3ImageBuilder& builder, const std::vector<Pk3>& members)
{
  builder.partyCount(static_cast<std::uint8_t>(members.size()));
  for (std::size_t i = 0; i < members.size(); ++i)
    builder.partyRecord(static_cast<int>(i), members[i].raw());
  return builder;
}

} // namespace quarn::test
