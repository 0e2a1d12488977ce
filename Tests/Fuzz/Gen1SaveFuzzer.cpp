// Generation I save images (32 KiB, optional emulator trailer).
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "QuarnKit/Gen1/Gen1Save.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairGen1)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Gen1Save> save;
  try {
    save.emplace(input);
  } catch (const Gen1SaveFile::LoadError&) {
    return 0;
  }
  fuzz::sink(save->trainerName().size());
  fuzz::sink(
      static_cast<std::uint64_t>(save->trainerID() + save->money() + save->badges() + save->badgeCount()));
  const Gen1Save::PlayTime time = save->playTime();
  fuzz::sink(static_cast<std::uint64_t>(time.hours + time.minutes + time.seconds));
  fuzz::sinkSize(save->caughtSpecies());
  fuzz::sinkSize(save->seenSpecies());
  const std::int64_t count = save->partyCount();
  fuzz::require(count >= 0 && count <= Gen1Save::maxParty, "party count within 0-6");
  fuzz::require(static_cast<std::int64_t>(save->party().size()) == count, "one party entry per member");
  for (const Pk1& pk : save->partyPokemon()) {
    fuzz::sink(pk.nickname.size() + pk.otName.size());
    fuzz::sink(static_cast<std::uint64_t>(pk.dvHP() + pk.level + pk.experience));
  }
  const auto boxes = save->boxes();
  fuzz::require(boxes.size() == 12, "twelve boxes");
  for (const auto& box : boxes)
    for (const Gen1Save::BoxMember& member : box)
      fuzz::sink(member.nickname.size() + static_cast<std::uint64_t>(member.level));
  fuzz::sinkSize(save->boxBankWarnings());
  fuzz::sink(save->file.boxesAvailable());
  fuzz::requireSame(save->serialized(), input, "Gen1Save");

  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  Gen1Save edited = *save;
  const Gen1Save::Gen1BaseStats base{35, 55, 30, 90, 50};
  edited.setTrainerName("FUZZ");
  if (count > 0) {
    edited.setPartyNickname(0, "EDITED");
    edited.setPartyLevel(0, 50, base, input[0x2F34] % 6);
    edited.setPartyMove(0, 1, 33, 35);
    edited.healParty(0, base, {35, 35, 35, 35});
    edited.copyPartyMember(0, static_cast<int>(count));
  }
  const Gen1Save reloaded(edited.serialized());
  fuzz::require(reloaded.file.boxesAvailable(), "an edit recomputes every bank checksum");
  return 0;
}
