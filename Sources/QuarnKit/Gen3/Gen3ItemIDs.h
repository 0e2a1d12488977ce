#pragma once

#include <cstdint>

namespace quarn {

// Item numbers other parts of the system look for by name: Generation III's, and those of the other
// generations that sit beside them.
namespace Gen3ItemIDs {
inline constexpr std::int64_t oldRod = 262;
inline constexpr std::int64_t goodRod = 263;
inline constexpr std::int64_t superRod = 264;
// HM numbers, not item IDs: HM n is item 338 + n in the TM/HM pocket.
inline constexpr std::int64_t hmCut = 1;
inline constexpr std::int64_t hmFly = 2;
inline constexpr std::int64_t hmSurf = 3;
inline constexpr std::int64_t hmStrength = 4;
inline constexpr std::int64_t hmFlash = 5;
inline constexpr std::int64_t hmRockSmash = 6;
inline constexpr std::int64_t hmWaterfall = 7;
inline constexpr std::int64_t hmDive = 8;
// The twelve Mail items, Orange Mail to Retro Mail (pokefirered include/constants/items.h).
inline constexpr std::int64_t orangeMail = 121;
inline constexpr std::int64_t retroMail = 132;
constexpr bool isMail(std::int64_t item)
{
  return item >= orangeMail && item <= retroMail;
}
} // namespace Gen3ItemIDs

// Generation II Mail items: Flower Mail and Surf Mail to Mirage Mail (pokecrystal
// constants/item_constants.asm).
namespace Gen2ItemIDs {
inline constexpr std::int64_t flowerMail = 0x9E;
inline constexpr std::int64_t surfMail = 0xB5;
inline constexpr std::int64_t mirageMail = 0xBD;
constexpr bool isMail(std::int64_t item)
{
  return item == flowerMail || (item >= surfMail && item <= mirageMail);
}
} // namespace Gen2ItemIDs

// Generation IV item numbers other parts of the system look for by name.
namespace Gen4ItemIDs {
inline constexpr std::int64_t oldRod = 445;
inline constexpr std::int64_t goodRod = 446;
inline constexpr std::int64_t superRod = 447;
// The twelve Mail items of Generation IV, Grass Mail to Brick Mail (pokeplatinum include/constants/items.h),
// and of Generation V, Greet Mail to BridgeMail M, which take the same numbers.
inline constexpr std::int64_t firstMail = 137;
inline constexpr std::int64_t lastMail = 148;
constexpr bool isMail(std::int64_t item)
{
  return item >= firstMail && item <= lastMail;
}
} // namespace Gen4ItemIDs

} // namespace quarn
