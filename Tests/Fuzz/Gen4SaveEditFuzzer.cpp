// Generation IV save images (512 KiB), all three layouts: edits on a loadable save.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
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
  const auto party = save->party();
  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  // The loaded save itself is edited: a copy would only add an image-sized allocation to every input.
  const auto layout = save->layout();
  Gen4Save& edited = *save;
  edited.setTrainerName("FUZZ");
  edited.setMoney(999999);
  edited.setPlayTime(999, 59, 59);
  edited.setBagItem(Gen4Save::BagPocket::items, 1, 5);
  edited.setBagPocket(Gen4Save::BagPocket::balls, {{4, 30}, {0, 1}, {5, 100000}});
  if (!party.empty()) {
    edited.setPartyPokemon(party[0], 0);
    edited.addToParty(party[0]);
    edited.removeFromParty(0);
    edited.setBoxPokemon(party[0].asBoxed(), 17, 29);
  }
  const Gen4Save reloaded(edited.serialized());
  fuzz::require(reloaded.layout() == layout, "an edited save keeps its layout");
  return 0;
}
