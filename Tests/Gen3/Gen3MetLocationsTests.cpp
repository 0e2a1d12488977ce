// The Generation III met-location names against the games' own map-section names.
#include <map>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "QuarnKit/Gen3/Gen3MetLocations.h"

namespace quarn {
namespace {

// Ruby and Sapphire name 0–86 (pret/pokeruby src/data/region_map/region_map_sections.json); {EVIL_TEAM}
// reads MAGMA in Ruby and AQUA in Sapphire (pret/pokeruby charmap.txt).
const std::map<std::int64_t, std::string_view> rubySapphire = {
    {0, "LITTLEROOT TOWN"},  {1, "OLDALE TOWN"},      {2, "DEWFORD TOWN"},         {3, "LAVARIDGE TOWN"},
    {4, "FALLARBOR TOWN"},   {5, "VERDANTURF TOWN"},  {6, "PACIFIDLOG TOWN"},      {7, "PETALBURG CITY"},
    {8, "SLATEPORT CITY"},   {9, "MAUVILLE CITY"},    {10, "RUSTBORO CITY"},       {11, "FORTREE CITY"},
    {12, "LILYCOVE CITY"},   {13, "MOSSDEEP CITY"},   {14, "SOOTOPOLIS CITY"},     {15, "EVER GRANDE CITY"},
    {16, "ROUTE 101"},       {17, "ROUTE 102"},       {18, "ROUTE 103"},           {19, "ROUTE 104"},
    {20, "ROUTE 105"},       {21, "ROUTE 106"},       {22, "ROUTE 107"},           {23, "ROUTE 108"},
    {24, "ROUTE 109"},       {25, "ROUTE 110"},       {26, "ROUTE 111"},           {27, "ROUTE 112"},
    {28, "ROUTE 113"},       {29, "ROUTE 114"},       {30, "ROUTE 115"},           {31, "ROUTE 116"},
    {32, "ROUTE 117"},       {33, "ROUTE 118"},       {34, "ROUTE 119"},           {35, "ROUTE 120"},
    {36, "ROUTE 121"},       {37, "ROUTE 122"},       {38, "ROUTE 123"},           {39, "ROUTE 124"},
    {40, "ROUTE 125"},       {41, "ROUTE 126"},       {42, "ROUTE 127"},           {43, "ROUTE 128"},
    {44, "ROUTE 129"},       {45, "ROUTE 130"},       {46, "ROUTE 131"},           {47, "ROUTE 132"},
    {48, "ROUTE 133"},       {49, "ROUTE 134"},       {50, "UNDERWATER"},          {51, "UNDERWATER"},
    {52, "UNDERWATER"},      {53, "UNDERWATER"},      {54, "UNDERWATER"},          {55, "GRANITE CAVE"},
    {56, "MT. CHIMNEY"},     {57, "SAFARI ZONE"},     {58, "BATTLE TOWER"},        {59, "PETALBURG WOODS"},
    {60, "RUSTURF TUNNEL"},  {61, "ABANDONED SHIP"},  {62, "NEW MAUVILLE"},        {63, "METEOR FALLS"},
    {64, "METEOR FALLS"},    {65, "MT. PYRE"},        {66, "{EVIL_TEAM} HIDEOUT"}, {67, "SHOAL CAVE"},
    {68, "SEAFLOOR CAVERN"}, {69, "UNDERWATER"},      {70, "VICTORY ROAD"},        {71, "MIRAGE ISLAND"},
    {72, "CAVE OF ORIGIN"},  {73, "SOUTHERN ISLAND"}, {74, "FIERY PATH"},          {75, "FIERY PATH"},
    {76, "JAGGED PASS"},     {77, "JAGGED PASS"},     {78, "SEALED CHAMBER"},      {79, "UNDERWATER"},
    {80, "SCORCHED SLAB"},   {81, "ISLAND CAVE"},     {82, "DESERT RUINS"},        {83, "ANCIENT TOMB"},
    {84, "INSIDE OF TRUCK"}, {85, "SKY PILLAR"},      {86, "SECRET BASE"}};

// FireRed and LeafGreen name 88–196 (pret/pokefirered src/data/region_map/region_map_sections.json).
const std::map<std::int64_t, std::string_view> fireRedLeafGreen = {
    {88, "PALLET TOWN"},      {89, "VIRIDIAN CITY"},     {90, "PEWTER CITY"},       {91, "CERULEAN CITY"},
    {92, "LAVENDER TOWN"},    {93, "VERMILION CITY"},    {94, "CELADON CITY"},      {95, "FUCHSIA CITY"},
    {96, "CINNABAR ISLAND"},  {97, "INDIGO PLATEAU"},    {98, "SAFFRON CITY"},      {99, "ROUTE 4"},
    {100, "ROUTE 10"},        {101, "ROUTE 1"},          {102, "ROUTE 2"},          {103, "ROUTE 3"},
    {104, "ROUTE 4"},         {105, "ROUTE 5"},          {106, "ROUTE 6"},          {107, "ROUTE 7"},
    {108, "ROUTE 8"},         {109, "ROUTE 9"},          {110, "ROUTE 10"},         {111, "ROUTE 11"},
    {112, "ROUTE 12"},        {113, "ROUTE 13"},         {114, "ROUTE 14"},         {115, "ROUTE 15"},
    {116, "ROUTE 16"},        {117, "ROUTE 17"},         {118, "ROUTE 18"},         {119, "ROUTE 19"},
    {120, "ROUTE 20"},        {121, "ROUTE 21"},         {122, "ROUTE 22"},         {123, "ROUTE 23"},
    {124, "ROUTE 24"},        {125, "ROUTE 25"},         {126, "VIRIDIAN FOREST"},  {127, "MT. MOON"},
    {128, "S.S. ANNE"},       {129, "UNDERGROUND PATH"}, {130, "UNDERGROUND PATH"}, {131, "DIGLETT'S CAVE"},
    {132, "VICTORY ROAD"},    {133, "ROCKET HIDEOUT"},   {134, "SILPH CO."},        {135, "POKéMON MANSION"},
    {136, "SAFARI ZONE"},     {137, "POKéMON LEAGUE"},   {138, "ROCK TUNNEL"},      {139, "SEAFOAM ISLANDS"},
    {140, "POKéMON TOWER"},   {141, "CERULEAN CAVE"},    {142, "POWER PLANT"},      {143, "ONE ISLAND"},
    {144, "TWO ISLAND"},      {145, "THREE ISLAND"},     {146, "FOUR ISLAND"},      {147, "FIVE ISLAND"},
    {148, "SEVEN ISLAND"},    {149, "SIX ISLAND"},       {150, "KINDLE ROAD"},      {151, "TREASURE BEACH"},
    {152, "CAPE BRINK"},      {153, "BOND BRIDGE"},      {154, "THREE ISLE PORT"},  {155, "SEVII ISLE 6"},
    {156, "SEVII ISLE 7"},    {157, "SEVII ISLE 8"},     {158, "SEVII ISLE 9"},     {159, "RESORT GORGEOUS"},
    {160, "WATER LABYRINTH"}, {161, "FIVE ISLE MEADOW"}, {162, "MEMORIAL PILLAR"},  {163, "OUTCAST ISLAND"},
    {164, "GREEN PATH"},      {165, "WATER PATH"},       {166, "RUIN VALLEY"},      {167, "TRAINER TOWER"},
    {168, "CANYON ENTRANCE"}, {169, "SEVAULT CANYON"},   {170, "TANOBY RUINS"},     {171, "SEVII ISLE 22"},
    {172, "SEVII ISLE 23"},   {173, "SEVII ISLE 24"},    {174, "NAVEL ROCK"},       {175, "MT. EMBER"},
    {176, "BERRY FOREST"},    {177, "ICEFALL CAVE"},     {178, "ROCKET WAREHOUSE"}, {179, "TRAINER TOWER"},
    {180, "DOTTED HOLE"},     {181, "LOST CAVE"},        {182, "PATTERN BUSH"},     {183, "ALTERING CAVE"},
    {184, "TANOBY CHAMBERS"}, {185, "THREE ISLE PATH"},  {186, "TANOBY KEY"},       {187, "BIRTH ISLAND"},
    {188, "MONEAN CHAMBER"},  {189, "LIPTOO CHAMBER"},   {190, "WEEPTH CHAMBER"},   {191, "DILFORD CHAMBER"},
    {192, "SCUFIB CHAMBER"},  {193, "RIXY CHAMBER"},     {194, "VIAPOIS CHAMBER"},  {195, "EMBER SPA"},
    {196, "CELADON DEPT."}};

// Emerald (pret/pokeemerald src/data/region_map/region_map_entries.h): Ruby's and Sapphire's names but for
// 58 and 66 ({AQUA} reads AQUA), FireRed's and LeafGreen's but for 196, and its own places from 197 on.
std::map<std::int64_t, std::string_view> emerald()
{
  std::map<std::int64_t, std::string_view> names = rubySapphire;
  names.insert(fireRedLeafGreen.begin(), fireRedLeafGreen.end());
  names[58] = "BATTLE FRONTIER";
  names[66] = "{AQUA} HIDEOUT";
  names[196] = "SPECIAL AREA";
  const std::map<std::int64_t, std::string_view> own = {
      {197, "AQUA HIDEOUT"},     {198, "MAGMA HIDEOUT"}, {199, "MIRAGE TOWER"}, {200, "BIRTH ISLAND"},
      {201, "FARAWAY ISLAND"},   {202, "ARTISAN CAVE"},  {203, "MARINE CAVE"},  {204, "UNDERWATER"},
      {205, "TERRA CAVE"},       {206, "UNDERWATER"},    {207, "UNDERWATER"},   {208, "UNDERWATER"},
      {209, "DESERT UNDERPASS"}, {210, "ALTERING CAVE"}, {211, "NAVEL ROCK"},   {212, "TRAINER HILL"},
  };
  names.insert(own.begin(), own.end());
  return names;
}

// A game name as the program writes it: the team placeholder filled in, each word capitalised, "of" in
// lower case inside a name, and a capital after each full stop of an abbreviation ("S.S. ANNE" is "S.S.
// Anne").
std::string titleCase(std::string_view gameName, std::string_view team)
{
  std::string text(gameName);
  for (const std::string_view placeholder : {"{EVIL_TEAM}", "{AQUA}"})
    if (const auto at = text.find(placeholder); at != std::string::npos)
      text.replace(at, placeholder.size(), team);
  std::string out;
  bool wordStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool letter = c >= 'A' && c <= 'Z';
    if (letter && !wordStart)
      out += static_cast<char>(c - 'A' + 'a');
    else
      out += c;
    wordStart = c == ' ' || c == '.';
  }
  for (std::size_t at = out.find(" Of "); at != std::string::npos; at = out.find(" Of ", at + 1))
    out[at + 1] = 'o';
  return out;
}

TEST(Gen3MetLocations, EveryNameIsTheGamesOwn)
{
  struct Case {
    std::optional<GameVersion> version;
    std::map<std::int64_t, std::string_view> names;
    std::string_view team;
  };
  const std::vector<Case> cases = {
      {GameVersion::ruby, rubySapphire, "MAGMA"},     {GameVersion::sapphire, rubySapphire, "AQUA"},
      {GameVersion::emerald, emerald(), "AQUA"},      {GameVersion::fireRed, fireRedLeafGreen, ""},
      {GameVersion::leafGreen, fireRedLeafGreen, ""}, {std::nullopt, emerald(), "AQUA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? std::string(rawValue(*c.version)) : std::string("no version"));
    for (const auto& [id, gameName] : c.names)
      EXPECT_EQ(Gen3MetLocations::name(id, c.version), titleCase(gameName, c.team)) << id;
  }
  const auto all = emerald();
  EXPECT_EQ(Gen3MetLocations::count(), static_cast<std::int64_t>(all.size()));
  for (const std::int64_t absent : {-1, 87, 213, 255})
    EXPECT_FALSE(Gen3MetLocations::name(absent)) << absent;
}

TEST(Gen3MetLocations, NamesThatWereWrong)
{
  EXPECT_EQ(Gen3MetLocations::name(88), "Pallet Town");
  EXPECT_EQ(Gen3MetLocations::name(66, GameVersion::ruby), "Magma Hideout");
  EXPECT_EQ(Gen3MetLocations::name(66, GameVersion::sapphire), "Aqua Hideout");
  EXPECT_EQ(Gen3MetLocations::name(66, GameVersion::emerald), "Aqua Hideout");
  EXPECT_EQ(Gen3MetLocations::name(128), "S.S. Anne");
  EXPECT_EQ(Gen3MetLocations::name(72), "Cave of Origin");
  EXPECT_EQ(Gen3MetLocations::name(84), "Inside of Truck");
  EXPECT_EQ(Gen3MetLocations::name(58, GameVersion::sapphire), "Battle Tower");
  EXPECT_EQ(Gen3MetLocations::name(196, GameVersion::leafGreen), "Celadon Dept.");
}

} // namespace
} // namespace quarn
