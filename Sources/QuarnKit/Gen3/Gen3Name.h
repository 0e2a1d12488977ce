#pragma once

#include <string>
#include <utility>

namespace quarn {

// The nickname choice of a new Generation III record: the species' own name or one the user chose. The
// record stores only the text; the kind records the caller's intent.
struct Gen3Name {
  enum class Kind { defaultSpeciesName, custom };

  Kind kind = Kind::defaultSpeciesName;
  std::string text;

  static Gen3Name defaultSpeciesName(std::string name) { return {Kind::defaultSpeciesName, std::move(name)}; }
  static Gen3Name custom(std::string name) { return {Kind::custom, std::move(name)}; }

  friend bool operator==(const Gen3Name&, const Gen3Name&) = default;
};

} // namespace quarn
