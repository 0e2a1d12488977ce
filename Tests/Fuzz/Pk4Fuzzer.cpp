// .pk4 import: 136 or 236 bytes, encrypted or not.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk45Exercise.h"
#include "QuarnKit/Gen4/Pk4.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairPk45)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Pk4> pk;
  try {
    pk.emplace(Pk4::fromPk4Data(input));
  } catch (const Pk4::Pk4ImportError&) {
    return 0;
  }
  fuzz::require(pk->checksumValid(), "an imported record checks");
  fuzz::exercisePk4(*pk);
  // Exporting and importing again gives the same boxed record.
  const Pk4 boxed = pk->asBoxed();
  fuzz::require(Pk4::fromPk4Data(pk->exportPk4()) == boxed, ".pk4 export round trip");
  fuzz::requireSame(boxed.raw(), pk->exportPk4(), "Pk4 boxed form");

  // The edits a user may make right after importing, on a copy.
  const BaseStats base{45, 49, 49, 45, 65, 65};
  const std::int64_t ratio = input[0x10] % 3 == 0 ? 255 : input[0x11];
  Pk4 edited = *pk;
  edited.setNature(input[0x12] % 25, ratio);
  edited.setShiny(!edited.isShiny(), ratio);
  fuzz::require(edited.checksumValid(), "edits keep the checksum right");
  const Pk4 party = edited.asParty(base, input[0x13] % 6);
  fuzz::require(party.isParty(), "party form");
  fuzz::exercisePk4(party);
  return 0;
}
