#pragma once

#include <optional>
#include <string>

namespace quarn {

class GBASave;

// The name the player gave the rival in FireRed or LeafGreen; nothing in the other families or when empty.
std::optional<std::string> gen3RivalName(const GBASave& save);

} // namespace quarn
