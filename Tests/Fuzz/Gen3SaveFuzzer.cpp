// Generation III save images (128 KiB, optional emulator trailer), all three families: loading, every reader,
// the records and the unedited round trip (edits are fuzzed by Gen3SaveEditFuzzer).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk3Exercise.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Progress/Gen3Progress.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Records/Gen3HallOfFame.h"
#include "QuarnKit/Records/Gen3Records.h"
#include "QuarnKit/Records/TrainerRecords.h"

using namespace quarn;

namespace {

// Every record reader, the Hall of Fame and the records builder on a loaded save.
void exerciseRecords(const GBASave& save)
{
  namespace R = Gen3Records;
  fuzz::sink(static_cast<std::uint64_t>(R::gameCornerCoins(save)));
  const auto links = R::linkBattleRecords(save);
  fuzz::require(links.size() <= 5, "at most five link battle records");
  for (const LinkBattleRecordEntry& entry : links)
    fuzz::sink(entry.trainerName.size() + static_cast<std::uint64_t>(entry.index + entry.wins + entry.draws));
  const auto tower = R::trainerTowerRecords(save);
  fuzz::require(tower.empty() || tower.size() == 4, "no tower records or one per mode");
  for (const TrainerTowerModeRecord& mode : tower)
    fuzz::require(mode.bestTime < TrainerTowerModeRecord::maximumTime && mode.floorsCleared <= 8,
                  "tower records within range");
  fuzz::require(R::berryCrushRecords(save).berryPowder < 100000, "berry powder within range");
  fuzz::sink(static_cast<std::uint64_t>(R::pokemonJumpRecords(save).bestScore +
                                        R::berryPickingRecords(save).bestScore));
  fuzz::sink(R::meetsRecordHolderStar(save));
  fuzz::require(R::frontierStreakSummary(save).has_value() == (save.variant() == GameVariant::emerald),
                "streak summary exactly on Emerald");
  fuzz::require(R::contestWinnerRecords(save).size() <= 13, "at most thirteen contest winners");
  fuzz::sink(static_cast<std::uint64_t>(R::collectedRibbonCount(save)));

  const auto stored = R::hallOfFameEntries(save.file());
  const auto newest = R::hallOfFameEntries(save);
  fuzz::require(stored.size() <= 50 && stored.size() == newest.size(), "at most fifty Hall of Fame teams");
  for (std::size_t i = 0; i < stored.size(); ++i) {
    fuzz::require(stored[i].winNumber == static_cast<std::int64_t>(i) + 1 &&
                      stored[i] == newest[stored.size() - 1 - i],
                  "Hall of Fame teams in storage order, newest first reversed");
    fuzz::require(!stored[i].members.empty() && stored[i].members.size() <= 6, "one to six members a team");
  }

  SaveState state;
  state.caughtSpecies = Gen3Progress::caughtSpecies(save);
  state.money = save.money();
  state.badgeCount = save.badgeCount();
  for (GameVersion version : {GameVersion::ruby, GameVersion::emerald, GameVersion::fireRed}) {
    state.version = version;
    const TrainerRecords records = TrainerRecords::build(save, state, version);
    fuzz::require(records.stars.size() == 4, "four stars");
    fuzz::sink(records.stats.size() + records.achievements.size() + records.frontierSymbols.size());
  }
}

} // namespace

QUARN_FUZZ_MUTATOR(fuzz::repairGen3)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<GBASave> save;
  try {
    save.emplace(input);
  } catch (const GBASaveFile::LoadError&) {
    return 0;
  }
  fuzz::require(save->saveBlock1().size() == save->saveBlock1Length(),
                "save block 1 has its family's length");
  fuzz::sinkSize(save->pcBuffer());
  fuzz::sink(save->encryptionKey());
  fuzz::sink(save->trainerName().size());
  fuzz::sink(static_cast<std::uint64_t>(rawValue(save->trainerGender())) + save->trainerID() +
             save->secretID());
  fuzz::sink(static_cast<std::uint64_t>(save->playTimeHours() + save->playTimeMinutes() + save->money()));
  fuzz::sink(save->nationalDexUnlocked());
  for (std::int64_t flag : {std::int64_t{-1}, std::int64_t{0}, std::int64_t{0x807}, std::int64_t{0x8FF},
                            std::int64_t{0x12FF}, std::int64_t{1} << 40})
    fuzz::sink(save->eventFlag(flag));
  for (bool badge : save->badges())
    fuzz::sink(badge);
  fuzz::sink(static_cast<std::uint64_t>(save->badgeCount()));
  const int count = save->partyCount();
  fuzz::require(count >= 0 && count <= 6, "party count within 0-6");
  const auto party = save->party();
  fuzz::require(static_cast<int>(party.size()) == count, "one record per party member");
  for (const Pk3& pk : party) {
    fuzz::require(pk.isParty(), "party records are 100 bytes");
    fuzz::exercisePk3(pk);
  }
  fuzz::sink(static_cast<std::uint64_t>(save->currentBox()));
  const auto boxes = save->boxes();
  fuzz::require(boxes.size() == GBASave::boxCount, "fourteen boxes");
  for (int box = 0; box < GBASave::boxCount; ++box) {
    fuzz::sink(save->boxName(box).size());
    for (const auto& slot : boxes[static_cast<std::size_t>(box)])
      if (slot)
        fuzz::exercisePk3(*slot);
  }
  fuzz::sink(static_cast<std::uint64_t>(save->storedCount()));
  for (GBASave::BagPocket pocket : GBASave::allBagPockets) {
    const auto slots = save->bagSlots(pocket);
    fuzz::require(slots.size() <= save->pocketSlotCount(pocket), "a pocket lists at most its slots");
    for (const GBASave::BagSlot& slot : slots)
      fuzz::sink(static_cast<std::uint64_t>(slot.itemID + slot.quantity));
    fuzz::sink(static_cast<std::uint64_t>(save->quantityCap(pocket)));
  }
  exerciseRecords(*save);
  fuzz::requireSame(save->serialized(), input, "GBASave");

  return 0;
}
