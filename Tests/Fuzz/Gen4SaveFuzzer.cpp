// Generation IV save images (512 KiB), all three layouts, Hall of Fame included: loading, every reader and
// the unedited round trip (edits are fuzzed by Gen4SaveEditFuzzer).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk45Exercise.h"
#include "QuarnKit/Gen4/Gen4Save.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairGen4)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Gen4Save> save;
  try {
    save.emplace(input);
  } catch (const Gen4SaveFile::LoadError&) {
    return 0;
  }
  fuzz::sink(save->trainerName().size());
  fuzz::sink(save->fullTrainerID() + save->trainerID() + save->secretID());
  fuzz::sink(static_cast<std::uint64_t>(save->money() + save->trainerGender() + save->badges() +
                                        save->badgeSlots() + save->badgeCount()));
  const Gen4Save::PlayTime time = save->playTime();
  fuzz::sink(static_cast<std::uint64_t>(time.hours + time.minutes + time.seconds));
  fuzz::sink(save->isMainStoryCleared() + save->hasNationalDex());
  fuzz::sink(static_cast<std::uint64_t>(save->pokedexSeenCount() + save->pokedexCaughtCount()));
  const auto party = save->party();
  fuzz::require(party.size() <= 6, "at most six party records");
  for (const Pk4& pk : party)
    fuzz::exercisePk4(pk);
  const auto boxes = save->boxes();
  fuzz::require(boxes.size() == Gen4Save::boxCount, "eighteen boxes");
  for (const auto& box : boxes)
    for (const Pk4& pk : box)
      fuzz::exercisePk4(pk);
  fuzz::sink(static_cast<std::uint64_t>(save->boxedCount()));
  for (const Gen4Save::BagEntry& entry : save->bagItems())
    fuzz::sink(static_cast<std::uint64_t>(entry.itemID + entry.count));
  for (Gen4Save::BagPocket pocket : Gen4Save::allBagPockets) {
    const auto [offset, slots] = save->bagPocketRange(pocket);
    fuzz::require(save->bagItems(pocket).size() <= slots, "a pocket lists at most its slots");
    fuzz::sink(offset);
  }
  const auto entries = save->hallOfFameEntries();
  fuzz::require(entries.size() <= 30, "at most thirty Hall of Fame entries");
  for (const Gen4HallOfFameEntry& entry : entries) {
    fuzz::require(!entry.members.empty() && entry.members.size() <= 6, "one to six Hall of Fame members");
    for (const Gen4HallOfFameMember& member : entry.members)
      fuzz::sink(member.nickname.size() + member.otName.size() + member.moves.size());
  }
  const std::int64_t clears = save->hallOfFameLifetimeClears();
  fuzz::require(clears >= 0 && clears <= 9999, "lifetime clears within 0-9999");
  fuzz::sink(save->hasHallOfFameRoster() + save->file().allFootersValid());
  fuzz::requireSame(save->serialized(), input, "Gen4Save");
  return 0;
}
