#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "OstrelTolv/Gen2/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"

namespace ostrel {

// The items of a Generation IV version from the encyclopedia store, item 0 left out, sorted by name (equal
// names keep the store's order). Cached per version (and store) once asked, an empty list included.
namespace Gen4ItemCatalog {
std::vector<ItemChoice> options(quarn::GameVersion version);
// The items whose pocket text equals the label (canonically equal texts match), in the same order.
std::vector<ItemChoice> options(quarn::GameVersion version, const QString& pocketLabel);
// The item's name, else "Item #<n>".
QString name(std::int64_t item, quarn::GameVersion version);
} // namespace Gen4ItemCatalog

} // namespace ostrel
