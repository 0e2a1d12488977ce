#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

#include "QuarnKit/Core/ByteIO.h"

// Shared pieces of the fuzz entry points: the round-trip check, a sink that keeps accessor results alive,
// and the checksum repairs that let mutated files get past each loader's integrity checks so the fuzzer
// reaches the readers behind them.
namespace quarn::fuzz {

using Rng = std::minstd_rand;

// Aborts (a finding) unless a save serialized unedited gives back the bytes it was loaded from.
void requireSame(ByteSpan got, ByteSpan expected, const char* what);
// Aborts (a finding) with a message when an invariant of a loaded value does not hold.
void require(bool condition, const char* what);

// Folds a value into a global so the optimiser keeps the calls that produced it.
void sink(std::uint64_t value);
template <typename Container> void sinkSize(const Container& c)
{
  sink(static_cast<std::uint64_t>(c.size()));
}

// Repairs for one family: each recomputes the checksums its loader tests, in place, when the buffer has a
// size that family accepts (other sizes are left alone). `rng` picks among variants of the repair so that
// both the repaired and the damaged paths stay reachable.
void repairGen1(MutableByteSpan file, Rng& rng);
void repairGen2(MutableByteSpan file, Rng& rng);
void repairGen3(MutableByteSpan file, Rng& rng);
void repairGen4(MutableByteSpan file, Rng& rng);
void repairGen5(MutableByteSpan file, Rng& rng);
void repairPk3(MutableByteSpan file, Rng& rng);
// Generation IV and V records: stores the checksum of the bytes read as an unencrypted record.
void repairPk45(MutableByteSpan file, Rng& rng);

using Repair = void (*)(MutableByteSpan, Rng&);

// The custom mutator behind every save and record fuzzer: libFuzzer's own mutation, either of the whole
// input or (size-preserving) of a window of a large image, followed most of the time by the repair.
std::size_t mutate(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, Repair repair);

} // namespace quarn::fuzz

// libFuzzer's mutation entry, available to custom mutators.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

// Defines the custom mutator of one fuzzer with its family's repair.
#define QUARN_FUZZ_MUTATOR(repairFunction)                                                                   \
  extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,  \
                                                 unsigned int seed)                                          \
  {                                                                                                          \
    return ::quarn::fuzz::mutate(data, size, maxSize, seed, repairFunction);                                 \
  }
