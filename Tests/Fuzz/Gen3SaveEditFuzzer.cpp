// Generation III save images (128 KiB, optional emulator trailer), all three families: edits on a loadable
// save.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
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
  const auto party = save->party();
  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  // The loaded save itself is edited: a copy would only add an image-sized allocation to every input.
  const GameVariant variant = save->variant();
  const GBASaveFile::Slot slot = save->file().activeSlot();
  GBASave& edited = *save;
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
  fuzz::require(reloaded.variant() == variant && reloaded.file().activeSlot() == slot,
                "an edited save keeps its family and slot");
  return 0;
}
