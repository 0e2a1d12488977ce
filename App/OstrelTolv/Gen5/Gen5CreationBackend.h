#pragma once

#include <memory>

#include "OstrelTolv/Gen45/CreationBackend.h"

namespace ostrel {

// The Generation V side of the creation sheet: hidden abilities, origin games 20–23 and their met
// locations, 24 boxes.
std::unique_ptr<CreationBackend> makeGen5CreationBackend();

} // namespace ostrel
