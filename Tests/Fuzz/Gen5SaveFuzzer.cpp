// Generation V save images (512 KiB, optional DeSmuME footer), both layouts: loading, every reader and the unedited round trip
// (edits are fuzzed by Gen5SaveEditFuzzer).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk45Exercise.h"
#include "QuarnKit/Gen5/Gen5Save.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairGen5)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Gen5Save> save;
  try {
    save.emplace(input);
  } catch (const Gen5SaveFile::LoadError&) {
    return 0;
  }
  const auto party = save->party();
  fuzz::require(party.size() <= 6, "at most six party records");
  for (const Pk5& pk : party)
    fuzz::exercisePk5(pk);
  const auto boxes = save->boxes();
  fuzz::require(boxes.size() == Gen5Save::boxCount, "twenty-four boxes");
  for (const auto& box : boxes)
    for (const Pk5& pk : box)
      fuzz::exercisePk5(pk);
  fuzz::sink(static_cast<std::uint64_t>(save->boxedCount() + save->partyCount()));
  fuzz::sink(save->trainerName().size());
  fuzz::sink(save->fullTrainerID() + save->trainerID() + save->secretID());
  fuzz::sink(static_cast<std::uint64_t>(save->language() + save->trainerGender() + save->money() +
                                        save->badges() + save->badgeCount() + save->badgeSlots()));
  const Gen5Save::PlayTime time = save->playTime();
  fuzz::sink(static_cast<std::uint64_t>(time.hours + time.minutes + time.seconds));
  fuzz::sink(save->hasNationalDex());
  fuzz::sink(static_cast<std::uint64_t>(save->pokedexSeenCount() + save->pokedexCaughtCount()));
  fuzz::sink(save->file().allBlockChecksumsValid());
  fuzz::requireSame(save->serialized(), input, "Gen5Save");
  return 0;
}
