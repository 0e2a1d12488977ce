#pragma once

#include <stdexcept>
#include <string>

namespace quarn {

// Common base of every error the library throws. Each throwing type nests its own error class deriving
// from this one, with a Kind enumeration and the evidence as fields.
class Error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace quarn
