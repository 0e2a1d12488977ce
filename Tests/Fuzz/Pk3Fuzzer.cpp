// .pk3 import: 80 bytes as a box stores them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk3Exercise.h"
#include "QuarnKit/Gen3/Pk3.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairPk3)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Pk3> pk;
  try {
    pk.emplace(Pk3::fromPk3Data(input));
  } catch (const Pk3::Pk3ImportError&) {
    return 0;
  }
  fuzz::exercisePk3(*pk);
  fuzz::requireSame(pk->serialized(), input, "Pk3");
  fuzz::requireSame(pk->exportPk3(), input, "Pk3 export");

  // The edits a user may make right after importing, on a copy.
  const BaseStats base{45, 49, 49, 45, 65, 65};
  const std::int64_t ratio = input[0x10] % 3 == 0 ? 255 : input[0x11];
  Pk3 edited = *pk;
  edited.setNature(input[0x12] % 25, ratio);
  fuzz::require(edited.isChecksumValid(), "a nature change keeps the checksum right");
  edited.setShiny(!edited.isShiny(), ratio);
  const Pk3 party = edited.asParty(base, input[0x13] % 6);
  fuzz::require(party.isParty() && party.asBoxed().raw().size() == 80, "party and boxed forms");
  fuzz::exercisePk3(party);
  return 0;
}
