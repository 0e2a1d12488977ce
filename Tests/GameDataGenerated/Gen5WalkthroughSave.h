#pragma once

#include <cstddef>
#include <cstdint>
#include <set>

#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/Gen5ImageBuilder.h"

namespace quarn::test {

// A Generation V image of the layout holding the given badge bits, caught species and National Pokédex flag, as
// the walkthrough reads it.
inline SaveState gen5WalkthroughState(Gen5Save::Layout layout, GameVersion version, std::uint8_t badges,
                                      const std::set<int>& caught, bool nationalDex)
{
  Gen5ImageBuilder builder(layout);
  const std::size_t dex = Gen5Save::pokedexBlock(layout);
  Bytes caughtBits((Gen5Save::nationalDexCount + 7) / 8, 0);
  for (int n : caught)
    caughtBits[static_cast<std::size_t>(n - 1) / 8] |= static_cast<std::uint8_t>(1u << ((n - 1) % 8));
  builder.setU8(Gen5Save::moneyBlock, 0x04, badges)
      .setU8(dex, 0x04, nationalDex ? 0x01 : 0x00)
      .write(dex, 0x08, caughtBits);
  return SaveState::from(Gen5Save(builder.build()), version);
}

} // namespace quarn::test
