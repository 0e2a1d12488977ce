#include "QuarnKit/Gen5/Gen5MetLocations.h"

#include <algorithm>
#include <array>

namespace quarn::Gen5MetLocations {

namespace {

struct Entry {
  std::int64_t code;
  std::string_view name;
};

// From the pokedex data set (npm package pokedex 1.1.0): data/csv/location_game_indices.csv, the rows of
// generation 5 (game index = the stored place code), named by data/csv/location_names.csv in English
// (language 9). Codes 3 and 138 have no row there.
constexpr std::array entries = std::to_array<Entry>({{1, "Mystery Zone"},
                                                     {2, "Faraway Place"},
                                                     {4, "Nuvema Town"},
                                                     {5, "Accumula Town"},
                                                     {6, "Striaton City"},
                                                     {7, "Nacrene City"},
                                                     {8, "Castelia City"},
                                                     {9, "Nimbasa City"},
                                                     {10, "Driftveil City"},
                                                     {11, "Mistralton City"},
                                                     {12, "Icirrus City"},
                                                     {13, "Opelucid City"},
                                                     {14, "Route 1"},
                                                     {15, "Route 2"},
                                                     {16, "Route 3"},
                                                     {17, "Route 4"},
                                                     {18, "Route 5"},
                                                     {19, "Route 6"},
                                                     {20, "Route 7"},
                                                     {21, "Route 8"},
                                                     {22, "Route 9"},
                                                     {23, "Route 10"},
                                                     {24, "Route 11"},
                                                     {25, "Route 12"},
                                                     {26, "Route 13"},
                                                     {27, "Route 14"},
                                                     {28, "Route 15"},
                                                     {29, "Route 16"},
                                                     {30, "Route 17"},
                                                     {31, "Route 18"},
                                                     {32, "Dreamyard"},
                                                     {33, "Pinwheel Forest"},
                                                     {34, "Desert Resort"},
                                                     {35, "Relic Castle"},
                                                     {36, "Cold Storage"},
                                                     {37, "Chargestone Cave"},
                                                     {38, "Twist Mountain"},
                                                     {39, "Dragonspiral Tower"},
                                                     {40, "Victory Road"},
                                                     {41, "Lacunosa Town"},
                                                     {42, "Undella Town"},
                                                     {43, "Anville Town"},
                                                     {44, "Pokémon League"},
                                                     {45, "N's Castle"},
                                                     {46, "Royal Unova"},
                                                     {47, "Gear Station"},
                                                     {48, "Battle Subway"},
                                                     {49, "Musical Theater"},
                                                     {50, "Black City"},
                                                     {51, "White Forest"},
                                                     {52, "Unity Tower"},
                                                     {53, "Wellspring Cave"},
                                                     {54, "Mistralton Cave"},
                                                     {55, "Rumination Field"},
                                                     {56, "Celestial Tower"},
                                                     {57, "Moor of Icirrus"},
                                                     {58, "Shopping Mall"},
                                                     {59, "Challenger's Cave"},
                                                     {60, "Poké Transfer Lab"},
                                                     {61, "Giant Chasm"},
                                                     {62, "Liberty Garden"},
                                                     {63, "P2 Laboratory"},
                                                     {64, "Skyarrow Bridge"},
                                                     {65, "Driftveil Drawbridge"},
                                                     {66, "Tubeline Bridge"},
                                                     {67, "Village Bridge"},
                                                     {68, "Marvelous Bridge"},
                                                     {69, "Entralink"},
                                                     {70, "Abundant Shrine"},
                                                     {71, "Undella Bay"},
                                                     {72, "Lostlorn Forest"},
                                                     {73, "Trial Chamber"},
                                                     {74, "Guidance Chamber"},
                                                     {75, "Entree Forest"},
                                                     {76, "Nimbasa City"},
                                                     {77, "Driftveil City"},
                                                     {78, "Mistralton City"},
                                                     {79, "Icirrus City"},
                                                     {80, "Opelucid City"},
                                                     {81, "Nuvema Town"},
                                                     {82, "White Forest"},
                                                     {83, "Black City"},
                                                     {84, "Cold Storage"},
                                                     {85, "Chargestone Cave"},
                                                     {86, "Twist Mountain"},
                                                     {87, "Dragonspiral Tower"},
                                                     {88, "Giant Chasm"},
                                                     {89, "Driftveil Drawbridge"},
                                                     {90, "Tubeline Bridge"},
                                                     {91, "Village Bridge"},
                                                     {92, "Marvelous Bridge"},
                                                     {93, "Route 5"},
                                                     {94, "Route 6"},
                                                     {95, "Route 7"},
                                                     {96, "Route 8"},
                                                     {97, "Route 9"},
                                                     {98, "Route 11"},
                                                     {99, "Route 12"},
                                                     {100, "Route 13"},
                                                     {101, "Route 14"},
                                                     {102, "Route 15"},
                                                     {103, "Route 16"},
                                                     {104, "Lacunosa Town"},
                                                     {105, "Undella Town"},
                                                     {106, "Accumula Gate"},
                                                     {107, "Undella Gate"},
                                                     {108, "Nacrene Gate"},
                                                     {109, "Castelia Gate"},
                                                     {110, "Nimbasa Gate"},
                                                     {111, "Opelucid Gate"},
                                                     {112, "Black Gate"},
                                                     {113, "White Gate"},
                                                     {114, "Bridge Gate"},
                                                     {115, "Route Gate"},
                                                     {116, "Abyssal Ruins"},
                                                     {117, "Aspertia City"},
                                                     {118, "Virbank City"},
                                                     {119, "Humilau City"},
                                                     {120, "PokéStar Studios"},
                                                     {121, "Join Avenue"},
                                                     {122, "Floccesy Town"},
                                                     {123, "Lentimas Town"},
                                                     {124, "Route 19"},
                                                     {125, "Route 20"},
                                                     {126, "Route 21"},
                                                     {127, "Route 22"},
                                                     {128, "Route 23"},
                                                     {129, "Castelia Sewers"},
                                                     {130, "Floccesy Ranch"},
                                                     {131, "Virbank Complex"},
                                                     {132, "Reversal Mountain"},
                                                     {133, "Strange House"},
                                                     {134, "Victory Road"},
                                                     {135, "Plasma Frigate"},
                                                     {136, "Relic Passage"},
                                                     {137, "Clay Tunnel"},
                                                     {139, "White Treehollow"},
                                                     {140, "Black Tower"},
                                                     {141, "Seaside Cave"},
                                                     {142, "Cave of Being"},
                                                     {143, "Hidden Grotto"},
                                                     {144, "Marine Tube"},
                                                     {145, "Virbank Gate"},
                                                     {146, "Aspertia Gate"},
                                                     {147, "Nature Sanctuary"},
                                                     {148, "Medal Secretariat"},
                                                     {149, "Underground Ruins"},
                                                     {150, "Rocky Mountain Room"},
                                                     {151, "Glacier Room"},
                                                     {152, "Iron Room"},
                                                     {153, "Pledge Grove"}});

static_assert(std::is_sorted(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.code < b.code; }));

} // namespace

std::optional<std::string_view> name(std::int64_t code)
{
  const auto it = std::lower_bound(entries.begin(), entries.end(), code,
                                   [](const Entry& entry, std::int64_t value) { return entry.code < value; });
  if (it == entries.end() || it->code != code)
    return std::nullopt;
  return it->name;
}

std::int64_t count()
{
  return static_cast<std::int64_t>(entries.size());
}

} // namespace quarn::Gen5MetLocations
