#pragma once

#include <string_view>

namespace quarn::QuarnKit {
// The library's version.
inline constexpr std::string_view version = "0.7.5";
} // namespace quarn::QuarnKit
