// Generation V save images (512 KiB, optional DeSmuME footer), both layouts: edits on a loadable save.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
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
  // Edits on a damaged but loadable save must stay in bounds and leave a file that loads again.
  // The loaded save itself is edited: a copy would only add an image-sized allocation to every input.
  const auto layout = save->layout();
  Gen5Save& edited = *save;
  edited.setTrainerName("FUZZ");
  edited.setMoney(999999);
  edited.setPlayTime(999, 59, 59);
  if (!party.empty()) {
    edited.setPartyPokemon(party[0], 0);
    edited.addToParty(party[0]);
    edited.removeFromParty(0);
    edited.setBoxPokemon(party[0].asBoxed(), 23, 29);
  }
  const Gen5Save reloaded(edited.serialized());
  fuzz::require(reloaded.layout() == layout, "an edited save keeps its layout");
  return 0;
}
