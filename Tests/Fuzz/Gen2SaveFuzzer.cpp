// Generation II save images (32 KiB, optional emulator trailer), both families.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "QuarnKit/Gen2/Gen2Save.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairGen2)

namespace {

void exercise(const Pk2& pk)
{
  fuzz::sink(pk.nickname.size() + pk.otName.size());
  fuzz::sink(static_cast<std::uint64_t>(pk.dvHP() + pk.isShiny() + static_cast<int>(pk.gender(31)) +
                                        pk.unownLetter() + pk.level));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Gen2Save> save;
  try {
    save.emplace(input);
  } catch (const Gen2SaveFile::LoadError&) {
    return 0;
  }
  fuzz::sink(save->trainerName().size());
  fuzz::sink(static_cast<std::uint64_t>(save->trainerID() + save->money() + save->johtoBadges() +
                                        save->kantoBadges() + save->badgeCount() + save->currentBox()));
  const Gen2Save::PlayTime time = save->playTime();
  fuzz::sink(static_cast<std::uint64_t>(time.hours + time.minutes + time.seconds + time.frames));
  fuzz::sink(save->playerGender().has_value());
  fuzz::sink(static_cast<std::uint64_t>(save->pokedexCaughtCount() + save->pokedexSeenCount()));
  const std::int64_t count = save->partyCount();
  fuzz::require(count >= 0 && count <= Gen2Save::maxParty, "party count within 0-6");
  const auto party = save->party();
  fuzz::require(static_cast<std::int64_t>(party.size()) == count, "one record per party member");
  for (const Pk2& pk : party)
    exercise(pk);
  for (int box = 0; box < Gen2Save::boxCount; ++box) {
    const std::int64_t population = save->boxPopulation(box);
    fuzz::require(population >= 0 && population <= Gen2Save::monsPerBox, "box population within 0-20");
    for (const Pk2& pk : save->box(box))
      exercise(pk);
  }
  fuzz::sink(static_cast<std::uint64_t>(save->boxedCount()));
  for (Gen2Save::BagPocket pocket : Gen2Save::allBagPockets)
    for (const Gen2Save::BagSlot& slot : save->bagSlots(pocket))
      fuzz::sink(static_cast<std::uint64_t>(slot.itemID + slot.quantity));
  fuzz::sink(save->file.checksumValid());
  fuzz::requireSame(save->serialized(), input, "Gen2Save");

  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  Gen2Save edited = *save;
  const Gen2Save::Gen2BaseStats base{35, 55, 30, 90, 50, 40};
  edited.setTrainerName("FUZZ");
  edited.setMoney(999999);
  for (Gen2Save::BagPocket pocket : Gen2Save::allBagPockets)
    edited.setBagPocket(pocket, edited.bagSlots(pocket));
  if (count > 0) {
    edited.setPartyNickname(0, "EDITED");
    edited.setPartyLevel(0, 50, base, input[0x2865] % 6);
    edited.setPartyHeldItem(0, 1);
    edited.setPartyMove(0, 1, 33, 35);
    edited.healParty(0, base, {35, 35, 35, 35});
    edited.copyPartyMember(0, static_cast<int>(count));
  }
  if (edited.boxPopulation(0) > 0) {
    edited.setBoxNickname(0, 0, "BOXED");
    edited.setBoxHeldItem(0, 0, 2);
  }
  const Gen2Save reloaded(edited.serialized());
  fuzz::require(reloaded.family() == save->family(), "an edited save keeps its family");
  return 0;
}
