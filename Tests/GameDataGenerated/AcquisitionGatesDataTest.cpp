// Acquisition rows of the generated gamedata.sqlite that a player's plan depends on: the Game Corner prizes
// with the levels the prize scripts give, and the gates of the legendaries judged against a save. The
// database is found through QUARNKIT_TEST_DATA_DIR; without it the tests skip.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"
#include "QuarnKit/Engines/AcquisitionPlanner.h"
#include "QuarnKit/Progress/SaveState.h"
#include "Support/TestGameDb.h"

namespace {

using quarn::GameVersion;

class AcquisitionGates : public quarn::test::GeneratedDatabaseTest {
protected:
  // A version's Game Corner prizes as "species@level", by species.
  std::string prizes(const char* version) const
  {
    std::string out;
    for (const auto& row : column(std::string("SELECT species_key || '@' || level_min FROM acquisition WHERE "
                                              "method = 'purchase' AND note LIKE 'Prize%' AND version = '") +
                                  version + "' ORDER BY species_key"))
      out += (out.empty() ? "" : " ") + row;
    return out;
  }
};

// Prize levels as the disassemblies' prize scripts give them: pokered/pokeyellow
// data/events/prize_mon_levels.asm, pokegold/pokecrystal maps/GoldenrodGameCorner.asm and
// CeladonGameCornerPrizeRoom.asm, pokefirered data/maps/CeladonCity_GameCorner_PrizeRoom/scripts.inc,
// pokeheartgold scr_seq_0910_T25SP0101.s and scr_seq_0804_T07R0501.s.
TEST_F(AcquisitionGates, GameCornerPrizesCarryTheirLevels)
{
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"red", "30@17 35@8 63@9 123@25 137@26 147@18"},
      {"blue", "33@17 35@12 63@6 127@20 137@18 147@24"},
      {"yellow", "37@18 40@22 63@15 123@30 127@30 137@26"},
      {"gold", "23@10 63@10 122@15 133@15 137@20 147@10"},
      {"silver", "27@10 63@10 122@15 133@15 137@20 147@10"},
      {"crystal", "25@25 63@5 104@15 137@15 202@15 246@40"},
      {"fireRed", "35@8 63@9 123@25 137@26 147@18"},
      {"leafGreen", "35@12 63@7 127@18 137@18 147@24"},
      {"heartGold", "23@15 63@15 122@15 133@15 137@15 147@15"},
      {"soulSilver", "27@15 63@15 122@15 133@15 137@15 147@15"},
  };
  for (const auto& [version, expected] : cases)
    EXPECT_EQ(prizes(version), expected) << version;
}

// READY means reachable: a legendary's best path is met only where the save shows its gate.
TEST_F(AcquisitionGates, LegendaryGatesAreJudgedFromTheSave)
{
  auto store = std::make_shared<quarn::DozoduzSQLiteStore>(*quarn::test::generatedGameDataPath());
  const quarn::AcquisitionPlanner planner(store);
  const auto stateWith = [](GameVersion version, std::int64_t badges, bool postgame = false) {
    quarn::SaveState s;
    s.version = version;
    s.badges = badges;
    s.postgameComplete = postgame;
    s.nationalDexUnlocked = true;
    return s;
  };
  const auto firstPath = [&](GameVersion version, std::int64_t species, const quarn::SaveState& state) {
    const quarn::AcquisitionPlan plan = planner.plan(version, species, "base", state);
    EXPECT_FALSE(plan.paths.empty()) << quarn::rawValue(version) << " " << species;
    return plan.paths.empty() ? quarn::AcquisitionPath{} : plan.paths.front();
  };
  const auto met = [](const quarn::AcquisitionPath& path) {
    return path.unmetCount == 0 && path.unknownCount == 0 &&
           std::any_of(path.steps.begin(), path.steps.end(), [](const quarn::AcquisitionStep& step) {
             return step.requirement && step.status == quarn::StepStatus::met;
           });
  };

  struct Case {
    GameVersion version;
    std::int64_t species;
    quarn::SaveState before; // a save that cannot reach it yet
    quarn::SaveState after;  // a save past its gate
  };
  const std::int64_t fog = 1 << 3; // the fourth Johto badge
  // Past the Hall of Fame with Surf and Rock Climb, which Sendoff Spring and Turnback Cave ask for.
  quarn::SaveState turnbackCave = stateWith(GameVersion::platinum, 0xFF, true);
  turnbackCave.hms = {3, 8};
  const Case cases[] = {
      {GameVersion::crystal, 243, stateWith(GameVersion::crystal, 0), stateWith(GameVersion::crystal, 0x0F)},
      {GameVersion::crystal, 244, stateWith(GameVersion::crystal, 0x07), stateWith(GameVersion::crystal, fog)},
      {GameVersion::heartGold, 243, stateWith(GameVersion::heartGold, 0x07), stateWith(GameVersion::heartGold, fog)},
      {GameVersion::soulSilver, 244, stateWith(GameVersion::soulSilver, 0), stateWith(GameVersion::soulSilver, 0xFF)},
      {GameVersion::diamond, 482, stateWith(GameVersion::diamond, 0x7F), stateWith(GameVersion::diamond, 0xFF)},
      {GameVersion::platinum, 487, stateWith(GameVersion::platinum, 0xFF), turnbackCave},
  };
  for (const Case& c : cases) {
    const std::string label = std::string(quarn::rawValue(c.version)) + " #" + std::to_string(c.species);
    EXPECT_FALSE(met(firstPath(c.version, c.species, c.before))) << label;
    EXPECT_TRUE(met(firstPath(c.version, c.species, c.after))) << label;
  }
  // Gold and Silver keep no gate the save can show: never ready on the save's word.
  EXPECT_FALSE(met(firstPath(GameVersion::gold, 243, stateWith(GameVersion::gold, 0xFFFF))));
}

} // namespace
