// .pk5 import: 136 or 220 bytes, encrypted or not.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "FuzzSupport.h"
#include "Pk45Exercise.h"
#include "QuarnKit/Gen5/Pk5.h"

using namespace quarn;

QUARN_FUZZ_MUTATOR(fuzz::repairPk45)

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const ByteSpan input(data, size);
  std::optional<Pk5> pk;
  try {
    pk.emplace(Pk5::fromPk5Data(input));
  } catch (const Pk5::Pk5ImportError&) {
    return 0;
  }
  fuzz::require(pk->checksumValid(), "an imported record checks");
  fuzz::exercisePk5(*pk);
  // Exporting and importing again gives the same boxed record.
  const Pk5 boxed = pk->asBoxed();
  fuzz::require(Pk5::fromPk5Data(pk->exportPk5()) == boxed, ".pk5 export round trip");
  fuzz::requireSame(boxed.raw(), pk->exportPk5(), "Pk5 boxed form");

  // The edits a user may make right after importing, on a copy.
  const BaseStats base{45, 49, 49, 45, 65, 65};
  Pk5 edited = *pk;
  edited.setNature(input[0x12] % 25);
  edited.setShiny(!edited.isShiny());
  fuzz::require(edited.checksumValid(), "edits keep the checksum right");
  const Pk5 party = edited.asParty(base, input[0x13] % 6);
  fuzz::require(party.isParty(), "party form");
  fuzz::exercisePk5(party);
  return 0;
}
