#pragma once

#include <cstdint>
#include <optional>

// The one deterministic personality-value (PID) search shared by the Generation III to V records. A record
// type supplies the acceptance test; the candidates come in three phases and the first accepted one wins:
//   1. only when a shiny PID is wanted: every shiny PID for the trainer, by low half, then by j = 0…7;
//   2. up to 3,000,000 values of a linear congruential sequence started from one fixed seed;
//   3. every 32-bit value from 0 upward.
// The sequence restarts from the same seed on every call, so the same request always gives the same PID.
// Callers must only search for requests some PID can meet; phase 3 is bounded by the 32-bit range anyway.
namespace quarn::PersonalitySearch {

// The seed of phase 2. Changing it changes every PID the system has ever chosen for a given request.
inline constexpr std::uint32_t seed = 0x4F53544Cu;
inline constexpr std::uint32_t multiplier = 1'664'525u;
inline constexpr std::uint32_t increment = 1'013'904'223u;
// Most candidates phase 2 tries.
inline constexpr std::uint32_t generatorCandidates = 3'000'000u;

// The state after s in phase 2, modulo 2^32.
constexpr std::uint32_t next(std::uint32_t s)
{
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(s) * multiplier + increment);
}

// Phase 1: the shiny PID x | ((x ^ tid ^ sid ^ j) << 16) for x = 0…65,535 and, for each x, j = 0…7.
template <typename Accept>
std::optional<std::uint32_t> firstShiny(std::uint16_t tid, std::uint16_t sid, Accept&& accept)
{
  const std::uint32_t trainer = static_cast<std::uint32_t>(tid ^ sid);
  for (std::uint32_t low = 0; low <= 0xFFFFu; ++low) {
    for (std::uint32_t j = 0; j < 8; ++j) {
      const std::uint32_t high = (low ^ trainer ^ j) & 0xFFFFu;
      const std::uint32_t pid = low | (high << 16);
      if (accept(pid))
        return pid;
    }
  }
  return std::nullopt;
}

// Phase 2: the generator values after the seed (the seed itself is not a candidate).
template <typename Accept> std::optional<std::uint32_t> firstGenerated(Accept&& accept)
{
  std::uint32_t s = seed;
  for (std::uint32_t i = 0; i < generatorCandidates; ++i) {
    s = next(s);
    if (accept(s))
      return s;
  }
  return std::nullopt;
}

// Phase 3: every value from 0 upward.
template <typename Accept> std::optional<std::uint32_t> firstFromZero(Accept&& accept)
{
  for (std::uint64_t value = 0; value <= 0xFFFFFFFFull; ++value) {
    if (accept(static_cast<std::uint32_t>(value)))
      return static_cast<std::uint32_t>(value);
  }
  return std::nullopt;
}

// The three phases in order; phase 1 only when `shiny` is true.
template <typename Accept>
std::optional<std::uint32_t> search(bool shiny, std::uint16_t tid, std::uint16_t sid, Accept&& accept)
{
  if (shiny) {
    if (auto pid = firstShiny(tid, sid, accept))
      return pid;
  }
  if (auto pid = firstGenerated(accept))
    return pid;
  return firstFromZero(accept);
}

} // namespace quarn::PersonalitySearch
