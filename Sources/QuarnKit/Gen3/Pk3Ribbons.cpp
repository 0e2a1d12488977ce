#include <algorithm>
#include <array>
#include <string>

#include "QuarnKit/Gen3/Pk3.h"

namespace quarn {

namespace {

struct ContestCategory {
  const char* key;
  const char* name;
};

struct FlagRibbon {
  const char* key;
  const char* name;
  const char* detail;
};

// Bits 0-14: five three-bit contest ranks.
constexpr std::array<ContestCategory, 5> contestCategories = {{
    {"cool", "Cool"},
    {"beauty", "Beauty"},
    {"cute", "Cute"},
    {"smart", "Smart"},
    {"tough", "Tough"},
}};

// Bits 15-26, one ribbon each. Bits 27-30 are not decoded; bit 31 is the fateful-encounter flag.
constexpr std::array<FlagRibbon, 12> flagRibbons = {{
    {"champion", "Champion", "Defeated the Champion"},
    {"winning", "Winning", "Battle Tower Lv. 50 streak ≥ 56"},
    {"victory", "Victory", "Battle Tower Open Level streak ≥ 56"},
    {"artist", "Artist", "Master Rank contest portrait (≥ 800 pts)"},
    {"effort", "Effort", "Maximum EVs (Slateport Market)"},
    {"marine", "Marine", "Event distribution (never shipped in Gen III)"},
    {"land", "Land", "Event distribution (never shipped in Gen III)"},
    {"sky", "Sky", "Event distribution (never shipped in Gen III)"},
    {"country", "Country", "Pokémon Festa tournament winner"},
    {"national", "National", "Purified Shadow Pokémon (Colosseum/XD)"},
    {"earth", "Earth", "Mt. Battle 100-battle challenge (Colosseum/XD)"},
    {"world", "World", "Pokémon Festa tournament winner"},
}};

constexpr std::array<const char*, 4> rankNames = {"Normal", "Super", "Hyper", "Master"};

} // namespace

std::vector<Pk3Ribbon> Pk3::decodeRibbonWord(std::uint32_t word)
{
  std::vector<Pk3Ribbon> ribbons;
  ribbons.reserve(contestCategories.size() + flagRibbons.size());
  for (std::size_t i = 0; i < contestCategories.size(); ++i) {
    const auto rank = static_cast<std::int64_t>((word >> (3 * i)) & 7u);
    const std::string name = contestCategories[i].name;
    const std::string detail =
        rank == 0 ? "No " + name + " contest ribbon"
                  : std::string(rankNames[static_cast<std::size_t>(std::min<std::int64_t>(rank, 4) - 1)]) +
                        " Rank " + name;
    ribbons.push_back({contestCategories[i].key, name, detail, rank});
  }
  for (std::size_t i = 0; i < flagRibbons.size(); ++i) {
    const auto value = static_cast<std::int64_t>((word >> (15 + i)) & 1u);
    ribbons.push_back({flagRibbons[i].key, flagRibbons[i].name, flagRibbons[i].detail, value});
  }
  return ribbons;
}

std::vector<Pk3Ribbon> Pk3::namedRibbons() const
{
  return decodeRibbonWord(decoded().ribbons);
}

std::int64_t Pk3::ribbonCount(std::uint32_t word)
{
  std::int64_t count = 0;
  for (std::size_t i = 0; i < contestCategories.size(); ++i)
    count += ((word >> (3 * i)) & 7u) != 0 ? 1 : 0;
  for (std::size_t i = 0; i < flagRibbons.size(); ++i)
    count += (word >> (15 + i)) & 1u;
  return count;
}

std::int64_t Pk3::ribbonCount() const
{
  return ribbonCount(decoded().ribbons);
}

} // namespace quarn
