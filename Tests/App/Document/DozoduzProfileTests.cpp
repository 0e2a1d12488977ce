#include "App/Document/DocumentTestSupport.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#include "Support/Gen3ImageBuilder.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"

// Its own namespace: this folder mixes two fixture sets, and CI compiles its files together.
namespace dozoduz_profile_tests {

using namespace ostrel;
using namespace docfix;
using quarn::GameVersion;
using G = quarn::GameVersion;

namespace {

LoadedSave gen3(quarn::GameVariant variant)
{
  return LoadedSave(std::in_place_type<quarn::GBASave>, quarn::test::Gen3ImageBuilder(variant).build());
}
LoadedSave gen1()
{
  return LoadedSave(std::in_place_type<quarn::Gen1Save>, quarn::test::Gen1ImageBuilder().build());
}
LoadedSave gen2(quarn::Gen2SaveFile::Family family)
{
  return LoadedSave(std::in_place_type<quarn::Gen2Save>, quarn::test::Gen2ImageBuilder(family).build());
}
LoadedSave gen4(quarn::Gen4SaveFile::Layout layout)
{
  return LoadedSave(std::in_place_type<quarn::Gen4Save>, quarn::test::Gen4ImageBuilder(layout).build());
}
LoadedSave gen5(quarn::Gen5SaveFile::Layout layout)
{
  return LoadedSave(std::in_place_type<quarn::Gen5Save>, quarn::test::Gen5ImageBuilder(layout).build());
}

using Family = quarn::Gen2SaveFile::Family;
using Layout4 = quarn::Gen4SaveFile::Layout;
using Layout5 = quarn::Gen5SaveFile::Layout;
using quarn::GameVariant;

class DozoduzProfileTest : public ::testing::Test {
protected:
  QString settingsPath() const { return qpath(dir / "defaults.ini"); }
  quarn::test::TempDir dir;
  UserDefaults defaults{qpath(dir / "defaults.ini")};
};

TEST_F(DozoduzProfileTest, CandidatesFollowTheLoadedSave)
{
  struct Case {
    const char* name;
    LoadedSave save;
    std::vector<GameVersion> candidates;
  };
  const std::vector<Case> cases = {
      {"Gen I", gen1(), {G::red, G::blue, G::yellow}},
      {"Gold/Silver", gen2(Family::goldSilver), {G::gold, G::silver}},
      {"Crystal", gen2(Family::crystal), {G::crystal}},
      {"Ruby/Sapphire", gen3(GameVariant::rubySapphire), {G::ruby, G::sapphire}},
      {"Emerald", gen3(GameVariant::emerald), {G::emerald}},
      {"FireRed/LeafGreen", gen3(GameVariant::fireRedLeafGreen), {G::fireRed, G::leafGreen}},
      {"Diamond/Pearl", gen4(Layout4::diamondPearl), {G::diamond, G::pearl}},
      {"Platinum", gen4(Layout4::platinum), {G::platinum}},
      {"HeartGold/SoulSilver", gen4(Layout4::heartGoldSoulSilver), {G::heartGold, G::soulSilver}},
      {"Black/White", gen5(Layout5::blackWhite), {G::black, G::white}},
      {"Black 2/White 2", gen5(Layout5::black2White2), {G::black2, G::white2}},
      {"nothing", LoadedSave{}, {quarn::allGameVersions.begin(), quarn::allGameVersions.end()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DozoduzProfile::candidateVersions(c.save), c.candidates);
  }
}

TEST_F(DozoduzProfileTest, ThePreferredGameWinsWhenTheSaveCanBeIt)
{
  struct Case {
    const char* name;
    std::optional<GameVersion> preferred;
    LoadedSave save;
    GameVersion resolved;
  };
  const std::vector<Case> cases = {
      {"Sapphire with a Ruby/Sapphire save", G::sapphire, gen3(GameVariant::rubySapphire), G::sapphire},
      {"Sapphire with an Emerald save", G::sapphire, gen3(GameVariant::emerald), G::emerald},
      {"Sapphire with nothing open", G::sapphire, LoadedSave{}, G::sapphire},
      {"no preference, nothing open", std::nullopt, LoadedSave{}, G::fireRed},
      {"no preference, FireRed/LeafGreen", std::nullopt, gen3(GameVariant::fireRedLeafGreen), G::fireRed},
      {"no preference, Ruby/Sapphire", std::nullopt, gen3(GameVariant::rubySapphire), G::ruby},
      {"Yellow with a Gen I save", G::yellow, gen1(), G::yellow},
      {"Crystal with a Gold/Silver save", G::crystal, gen2(Family::goldSilver), G::gold},
      {"Pearl with a Platinum save", G::pearl, gen4(Layout4::platinum), G::platinum},
      {"no preference, HeartGold/SoulSilver", std::nullopt, gen4(Layout4::heartGoldSoulSilver), G::heartGold},
      {"White 2 with a Black 2/White 2 save", G::white2, gen5(Layout5::black2White2), G::white2},
      {"a Gen V preference with nothing open", G::black, LoadedSave{}, G::black},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DozoduzProfile profile(defaults);
    profile.setPreferredGame(c.preferred);
    EXPECT_EQ(profile.resolvedVersion(c.save), c.resolved);
    // The Generation III form agrees whenever it applies.
    if (kind(c.save) == LoadedSaveKind::gen3 || kind(c.save) == LoadedSaveKind::none) {
      EXPECT_EQ(profile.resolvedVersion(std::get_if<quarn::GBASave>(&c.save)), c.resolved);
    }
  }
}

// A Diamond/Pearl save whose player (trainer 12345, secret 54321) has a Pokémon of their own from the game
// given in the boxes, behind a party member from another trainer's game.
LoadedSave diamondPearlWithOwnPokemon(std::int64_t ownGame, std::int64_t otherGame)
{
  quarn::test::Gen4ImageBuilder builder(Layout4::diamondPearl);
  builder.setU32(quarn::Gen4SaveFile::BlockKind::general, 0x74, 54321u << 16 | 12345u);
  quarn::Gen4Save save(builder.build());
  const auto made = [](std::uint16_t tid, std::int64_t game, bool party) {
    quarn::Pk4Template t;
    t.species = 25;
    t.level = 10;
    t.moves = {84};
    t.pp = {30};
    t.nickname = "PIKACHU";
    t.otName = "LUCAS";
    t.tid = tid;
    t.sid = 54321;
    t.genderRatio = 127;
    t.originGame = game;
    t.language = 2;
    return quarn::Pk4::create(t, {35, 55, 30, 90, 50, 40}, 0, party);
  };
  save.addToParty(made(777, otherGame, true));
  save.setBoxPokemon(made(12345, ownGame, false), 3, 7);
  return LoadedSave(std::in_place_type<quarn::Gen4Save>, save.serialized());
}

// Where the save records its own game, that is the game whatever the preferred game; the preference decides
// only where the save can't tell. The game menus then offer the recorded game alone.
TEST_F(DozoduzProfileTest, TheGameTheSaveRecordsIsResolvedWhateverThePreference)
{
  using K = quarn::Gen4SaveFile::BlockKind;
  const auto gen4Recording = [](Layout4 layout, std::size_t offset, std::uint8_t game) {
    return LoadedSave(std::in_place_type<quarn::Gen4Save>,
                      quarn::test::Gen4ImageBuilder(layout).setU8(K::general, offset, game).build());
  };
  const auto gen5Recording = [](Layout5 layout, std::uint8_t game) {
    return LoadedSave(std::in_place_type<quarn::Gen5Save>,
                      quarn::test::Gen5ImageBuilder(layout).setU8(27, 0x1F, game).build());
  };
  struct Case {
    const char* name;
    std::optional<GameVersion> preferred;
    LoadedSave save;
    GameVersion resolved;
  };
  const std::vector<Case> cases = {
      {"SoulSilver", std::nullopt, gen4Recording(Layout4::heartGoldSoulSilver, 0x80, 8), G::soulSilver},
      {"HeartGold", std::nullopt, gen4Recording(Layout4::heartGoldSoulSilver, 0x80, 7), G::heartGold},
      {"Platinum", std::nullopt, gen4Recording(Layout4::platinum, 0x84, 12), G::platinum},
      {"Pearl, by the player's own Pok\u00e9mon", std::nullopt, diamondPearlWithOwnPokemon(11, 10), G::pearl},
      {"Diamond, by the player's own Pok\u00e9mon", std::nullopt, diamondPearlWithOwnPokemon(10, 11),
       G::diamond},
      {"Diamond/Pearl that says nothing", std::nullopt, gen4(Layout4::diamondPearl), G::diamond},
      {"White", std::nullopt, gen5Recording(Layout5::blackWhite, 20), G::white},
      {"Black", std::nullopt, gen5Recording(Layout5::blackWhite, 21), G::black},
      {"White 2", std::nullopt, gen5Recording(Layout5::black2White2, 22), G::white2},
      {"a Black 2/White 2 save naming White", std::nullopt, gen5Recording(Layout5::black2White2, 20),
       G::black2},
      {"SoulSilver with another generation preferred", G::pearl,
       gen4Recording(Layout4::heartGoldSoulSilver, 0x80, 8), G::soulSilver},
      {"SoulSilver with HeartGold preferred", G::heartGold,
       gen4Recording(Layout4::heartGoldSoulSilver, 0x80, 8), G::soulSilver},
      {"White 2 with Black 2 preferred", G::black2, gen5Recording(Layout5::black2White2, 22), G::white2},
      {"Pearl by its own Pok\u00e9mon with Diamond preferred", G::diamond, diamondPearlWithOwnPokemon(11, 10),
       G::pearl},
      {"Diamond/Pearl that says nothing, with Pearl preferred", G::pearl, gen4(Layout4::diamondPearl),
       G::pearl},
      {"a Black 2/White 2 save naming White, with White 2 preferred", G::white2,
       gen5Recording(Layout5::black2White2, 20), G::white2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DozoduzProfile profile(defaults);
    profile.setPreferredGame(c.preferred);
    EXPECT_EQ(profile.resolvedVersion(c.save), c.resolved);
  }
  EXPECT_EQ(DozoduzProfile::choosableVersions(gen5Recording(Layout5::black2White2, 22)),
            std::vector<GameVersion>{G::white2});
  EXPECT_EQ(DozoduzProfile::choosableVersions(gen5Recording(Layout5::black2White2, 20)),
            (std::vector<GameVersion>{G::black2, G::white2}));
  EXPECT_EQ(DozoduzProfile::choosableVersions(gen3(GameVariant::rubySapphire)),
            (std::vector<GameVersion>{G::ruby, G::sapphire}));
}

TEST_F(DozoduzProfileTest, OwnedGamesChangeOnlyWhenTheListDoes)
{
  DozoduzProfile profile(defaults);
  int notifications = 0;
  QObject::connect(&profile, &DozoduzProfile::ownedGamesChanged, [&] { ++notifications; });

  profile.setOwned(G::emerald, true);
  defaults.remove(SettingsKeys::ownedGames);
  profile.setOwned(G::emerald, true);
  EXPECT_EQ(profile.ownedGames(), std::vector<GameVersion>{G::emerald});
  EXPECT_FALSE(defaults.contains(SettingsKeys::ownedGames)) << "owning a game again writes nothing";
  EXPECT_EQ(notifications, 1);

  profile.setOwned(G::ruby, false);
  EXPECT_EQ(notifications, 1);
  profile.setOwned(G::ruby, true);
  EXPECT_EQ(defaults.stringList(SettingsKeys::ownedGames), (QStringList{"emerald", "ruby"}));
}

TEST_F(DozoduzProfileTest, StoredStateIsLoadedAndCleanedAtStart)
{
  struct Case {
    const char* name;
    std::optional<QStringList> owned;
    std::optional<QString> preferred;
    std::vector<GameVersion> expectedOwned;
    std::optional<GameVersion> expectedPreferred;
    std::optional<QString> preferredKeyAfter;
  };
  const std::vector<Case> cases = {
      {"nothing stored", std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt},
      {"unknown names are dropped, repeats kept",
       QStringList{"ruby", "mew", "ruby"},
       QStringLiteral("emerald"),
       {G::ruby, G::ruby},
       G::emerald,
       QStringLiteral("emerald")},
      {"a preferred game that names no version is removed",
       QStringList{"black2"},
       QStringLiteral("mew"),
       {G::black2},
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      UserDefaults seed(settingsPath());
      seed.remove(SettingsKeys::ownedGames);
      seed.remove(SettingsKeys::preferredGame);
      if (c.owned)
        seed.setStringList(SettingsKeys::ownedGames, *c.owned);
      if (c.preferred)
        seed.setString(SettingsKeys::preferredGame, *c.preferred);
      seed.sync();
    }
    UserDefaults stored(settingsPath());
    DozoduzProfile profile(stored);
    EXPECT_EQ(profile.ownedGames(), c.expectedOwned);
    EXPECT_EQ(profile.preferredGame(), c.expectedPreferred);
    EXPECT_EQ(stored.stringValue(SettingsKeys::preferredGame), c.preferredKeyAfter);
  }

  // A stored value that is not a list of texts reads as no owned games.
  UserDefaults odd(settingsPath());
  odd.remove(SettingsKeys::ownedGames);
  odd.setString(SettingsKeys::ownedGames, QStringLiteral("ruby"));
  EXPECT_TRUE(DozoduzProfile(odd).ownedGames().empty());
}

TEST_F(DozoduzProfileTest, DisowningRemovesEveryRepeat)
{
  defaults.setStringList(SettingsKeys::ownedGames, {"emerald", "ruby", "emerald"});
  DozoduzProfile profile(defaults);
  ASSERT_EQ(profile.ownedGames(), (std::vector<GameVersion>{G::emerald, G::ruby, G::emerald}));
  profile.setOwned(G::emerald, false);
  EXPECT_EQ(profile.ownedGames(), std::vector<GameVersion>{G::ruby});
  EXPECT_EQ(defaults.stringList(SettingsKeys::ownedGames), QStringList{"ruby"});
}

TEST_F(DozoduzProfileTest, ThePreferredGameIsWrittenOnEveryAssignment)
{
  DozoduzProfile profile(defaults);
  int notifications = 0;
  QObject::connect(&profile, &DozoduzProfile::preferredGameChanged, [&] { ++notifications; });
  profile.setPreferredGame(G::crystal);
  EXPECT_EQ(defaults.stringValue(SettingsKeys::preferredGame), QStringLiteral("crystal"));
  defaults.remove(SettingsKeys::preferredGame);
  profile.setPreferredGame(G::crystal);
  EXPECT_EQ(defaults.stringValue(SettingsKeys::preferredGame), QStringLiteral("crystal"));
  EXPECT_EQ(notifications, 1) << "the same value notifies nobody";
  profile.setPreferredGame(std::nullopt);
  EXPECT_FALSE(defaults.contains(SettingsKeys::preferredGame));
  EXPECT_EQ(notifications, 2);
}

TEST_F(DozoduzProfileTest, NoteOpenedRecordsTheOpenSavesGame)
{
  DocumentWorld world;
  writeFile(world.save("B2.sav"), quarn::test::Gen5ImageBuilder(Layout5::black2White2).build());
  SaveDocument document;
  DozoduzProfile profile(defaults);

  profile.noteOpened(document);
  EXPECT_TRUE(profile.ownedGames().empty());
  EXPECT_FALSE(defaults.contains(SettingsKeys::ownedGames));

  document.open(qpath(world.save("B2.sav")));
  ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen5);
  EXPECT_EQ(profile.candidateVersions(document), (std::vector<GameVersion>{G::black2, G::white2}));
  profile.noteOpened(document);
  profile.noteOpened(document);
  EXPECT_EQ(profile.ownedGames(), std::vector<GameVersion>{G::black2});
  EXPECT_EQ(defaults.stringList(SettingsKeys::ownedGames), QStringList{"black2"});

  profile.setPreferredGame(G::white2);
  EXPECT_EQ(profile.resolvedVersion(document), G::white2);
  profile.noteOpened(document);
  EXPECT_EQ(profile.ownedGames(), (std::vector<GameVersion>{G::black2, G::white2}));
}

} // namespace

} // namespace dozoduz_profile_tests
