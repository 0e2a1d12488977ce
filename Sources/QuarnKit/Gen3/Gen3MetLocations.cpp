#include "QuarnKit/Gen3/Gen3MetLocations.h"

#include <algorithm>
#include <array>

namespace quarn::Gen3MetLocations {

namespace {

struct Entry {
  std::int64_t id;
  std::string_view name;
};

// Emerald's names (pret/pokeemerald src/data/region_map/region_map_entries.h, where 66 reads "{AQUA} HIDEOUT"
// and the Emerald English text fills in AQUA); FireRed and LeafGreen name 88–196 alike
// (pret/pokefirered src/data/region_map/region_map_sections.json) but for 196; Ruby and Sapphire name 0–86
// alike (pret/pokeruby src/data/region_map/region_map_sections.json) but for 58 and 66, whose team name
// {EVIL_TEAM} is MAGMA in Ruby and AQUA in Sapphire (pret/pokeruby charmap.txt). Written in title case with
// the games' capitals kept in abbreviations ("S.S.", "Mt.", "Co.").
constexpr std::array entries = std::to_array<Entry>(
    {{0, "Littleroot Town"},    {1, "Oldale Town"},        {2, "Dewford Town"},      {3, "Lavaridge Town"},
     {4, "Fallarbor Town"},     {5, "Verdanturf Town"},    {6, "Pacifidlog Town"},   {7, "Petalburg City"},
     {8, "Slateport City"},     {9, "Mauville City"},      {10, "Rustboro City"},    {11, "Fortree City"},
     {12, "Lilycove City"},     {13, "Mossdeep City"},     {14, "Sootopolis City"},  {15, "Ever Grande City"},
     {16, "Route 101"},         {17, "Route 102"},         {18, "Route 103"},        {19, "Route 104"},
     {20, "Route 105"},         {21, "Route 106"},         {22, "Route 107"},        {23, "Route 108"},
     {24, "Route 109"},         {25, "Route 110"},         {26, "Route 111"},        {27, "Route 112"},
     {28, "Route 113"},         {29, "Route 114"},         {30, "Route 115"},        {31, "Route 116"},
     {32, "Route 117"},         {33, "Route 118"},         {34, "Route 119"},        {35, "Route 120"},
     {36, "Route 121"},         {37, "Route 122"},         {38, "Route 123"},        {39, "Route 124"},
     {40, "Route 125"},         {41, "Route 126"},         {42, "Route 127"},        {43, "Route 128"},
     {44, "Route 129"},         {45, "Route 130"},         {46, "Route 131"},        {47, "Route 132"},
     {48, "Route 133"},         {49, "Route 134"},         {50, "Underwater"},       {51, "Underwater"},
     {52, "Underwater"},        {53, "Underwater"},        {54, "Underwater"},       {55, "Granite Cave"},
     {56, "Mt. Chimney"},       {57, "Safari Zone"},       {58, "Battle Frontier"},  {59, "Petalburg Woods"},
     {60, "Rusturf Tunnel"},    {61, "Abandoned Ship"},    {62, "New Mauville"},     {63, "Meteor Falls"},
     {64, "Meteor Falls"},      {65, "Mt. Pyre"},          {66, "Aqua Hideout"},     {67, "Shoal Cave"},
     {68, "Seafloor Cavern"},   {69, "Underwater"},        {70, "Victory Road"},     {71, "Mirage Island"},
     {72, "Cave of Origin"},    {73, "Southern Island"},   {74, "Fiery Path"},       {75, "Fiery Path"},
     {76, "Jagged Pass"},       {77, "Jagged Pass"},       {78, "Sealed Chamber"},   {79, "Underwater"},
     {80, "Scorched Slab"},     {81, "Island Cave"},       {82, "Desert Ruins"},     {83, "Ancient Tomb"},
     {84, "Inside of Truck"},   {85, "Sky Pillar"},        {86, "Secret Base"},      {88, "Pallet Town"},
     {89, "Viridian City"},     {90, "Pewter City"},       {91, "Cerulean City"},    {92, "Lavender Town"},
     {93, "Vermilion City"},    {94, "Celadon City"},      {95, "Fuchsia City"},     {96, "Cinnabar Island"},
     {97, "Indigo Plateau"},    {98, "Saffron City"},      {99, "Route 4"},          {100, "Route 10"},
     {101, "Route 1"},          {102, "Route 2"},          {103, "Route 3"},         {104, "Route 4"},
     {105, "Route 5"},          {106, "Route 6"},          {107, "Route 7"},         {108, "Route 8"},
     {109, "Route 9"},          {110, "Route 10"},         {111, "Route 11"},        {112, "Route 12"},
     {113, "Route 13"},         {114, "Route 14"},         {115, "Route 15"},        {116, "Route 16"},
     {117, "Route 17"},         {118, "Route 18"},         {119, "Route 19"},        {120, "Route 20"},
     {121, "Route 21"},         {122, "Route 22"},         {123, "Route 23"},        {124, "Route 24"},
     {125, "Route 25"},         {126, "Viridian Forest"},  {127, "Mt. Moon"},        {128, "S.S. Anne"},
     {129, "Underground Path"}, {130, "Underground Path"}, {131, "Diglett's Cave"},  {132, "Victory Road"},
     {133, "Rocket Hideout"},   {134, "Silph Co."},        {135, "Pokémon Mansion"}, {136, "Safari Zone"},
     {137, "Pokémon League"},   {138, "Rock Tunnel"},      {139, "Seafoam Islands"}, {140, "Pokémon Tower"},
     {141, "Cerulean Cave"},    {142, "Power Plant"},      {143, "One Island"},      {144, "Two Island"},
     {145, "Three Island"},     {146, "Four Island"},      {147, "Five Island"},     {148, "Seven Island"},
     {149, "Six Island"},       {150, "Kindle Road"},      {151, "Treasure Beach"},  {152, "Cape Brink"},
     {153, "Bond Bridge"},      {154, "Three Isle Port"},  {155, "Sevii Isle 6"},    {156, "Sevii Isle 7"},
     {157, "Sevii Isle 8"},     {158, "Sevii Isle 9"},     {159, "Resort Gorgeous"}, {160, "Water Labyrinth"},
     {161, "Five Isle Meadow"}, {162, "Memorial Pillar"},  {163, "Outcast Island"},  {164, "Green Path"},
     {165, "Water Path"},       {166, "Ruin Valley"},      {167, "Trainer Tower"},   {168, "Canyon Entrance"},
     {169, "Sevault Canyon"},   {170, "Tanoby Ruins"},     {171, "Sevii Isle 22"},   {172, "Sevii Isle 23"},
     {173, "Sevii Isle 24"},    {174, "Navel Rock"},       {175, "Mt. Ember"},       {176, "Berry Forest"},
     {177, "Icefall Cave"},     {178, "Rocket Warehouse"}, {179, "Trainer Tower"},   {180, "Dotted Hole"},
     {181, "Lost Cave"},        {182, "Pattern Bush"},     {183, "Altering Cave"},   {184, "Tanoby Chambers"},
     {185, "Three Isle Path"},  {186, "Tanoby Key"},       {187, "Birth Island"},    {188, "Monean Chamber"},
     {189, "Liptoo Chamber"},   {190, "Weepth Chamber"},   {191, "Dilford Chamber"}, {192, "Scufib Chamber"},
     {193, "Rixy Chamber"},     {194, "Viapois Chamber"},  {195, "Ember Spa"},       {196, "Special Area"},
     {197, "Aqua Hideout"},     {198, "Magma Hideout"},    {199, "Mirage Tower"},    {200, "Birth Island"},
     {201, "Faraway Island"},   {202, "Artisan Cave"},     {203, "Marine Cave"},     {204, "Underwater"},
     {205, "Terra Cave"},       {206, "Underwater"},       {207, "Underwater"},      {208, "Underwater"},
     {209, "Desert Underpass"}, {210, "Altering Cave"},    {211, "Navel Rock"},      {212, "Trainer Hill"}});

static_assert(std::is_sorted(entries.begin(), entries.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

bool isRubyOrSapphire(GameVersion version)
{
  return version == GameVersion::ruby || version == GameVersion::sapphire;
}

bool isFireRedOrLeafGreen(GameVersion version)
{
  return version == GameVersion::fireRed || version == GameVersion::leafGreen;
}

} // namespace

std::optional<std::string_view> name(std::int64_t id, std::optional<GameVersion> version)
{
  constexpr std::int64_t battleFrontier = 58, teamHideout = 66, specialArea = 196;
  if (version) {
    if (id == battleFrontier && isRubyOrSapphire(*version))
      return "Battle Tower";
    if (id == teamHideout && *version == GameVersion::ruby)
      return "Magma Hideout";
    if (id == specialArea && isFireRedOrLeafGreen(*version))
      return "Celadon Dept.";
  }
  const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const Entry& entry, std::int64_t value) { return entry.id < value; });
  if (it == entries.end() || it->id != id)
    return std::nullopt;
  return it->name;
}

std::int64_t count()
{
  return static_cast<std::int64_t>(entries.size());
}

} // namespace quarn::Gen3MetLocations
