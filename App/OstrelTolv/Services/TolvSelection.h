#pragma once

#include <cstdint>
#include <string>

namespace ostrel {

// The species selected in the Dozoduz: its National Pokédex number and form ("base" for the default form).
struct TolvSelection {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";

  friend bool operator==(const TolvSelection&, const TolvSelection&) = default;
};

} // namespace ostrel
