// Generation III save images (128 KiB, optional emulator trailer), all three families.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk3Exercise.h"
#include "QuarnKit/Gen3/GBASave.h"

using namespace quarn;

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
  fuzz::requireSame(save->serialized(), input, "GBASave");

  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  GBASave edited = *save;
  edited.setTrainerName("FUZZ");
  edited.setMoney(999999);
  edited.setPlayTime(999, 59);
  edited.setEventFlag(0x807, true);
  edited.setPokedexCaught(25);
  for (GBASave::BagPocket pocket : GBASave::allBagPockets) {
    try {
      edited.giveBagItem(13, 1, pocket);
    } catch (const GBASave::BagWriteError&) {
    }
    try {
      edited.setBagItem(pocket, 0, 4, 2);
    } catch (const GBASave::BagWriteError&) {
    }
  }
  if (!party.empty()) {
    edited.setPartyPokemon(0, party[0]);
    edited.addToParty(party[0]);
    edited.removeFromParty(0);
    edited.setBoxPokemon(13, 29, party[0].asBoxed());
  }
  const GBASave reloaded(edited.serialized());
  fuzz::require(reloaded.variant() == save->variant() &&
                    reloaded.file().activeSlot() == save->file().activeSlot(),
                "an edited save keeps its family and slot");
  return 0;
}
