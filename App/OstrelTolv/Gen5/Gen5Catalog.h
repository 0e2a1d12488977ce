#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "QuarnKit/Core/GameVersion.h"

// Generation V lookups of moves, items, forms, locations, balls and languages for one game version. The
// item and location lists are read from the encyclopedia store once per version and store.
namespace ostrel {

using Gen5MoveCatalog = modernCatalog::MoveCatalog<5>;

// The items are read as for Generation IV.
namespace Gen5ItemCatalog = Gen4ItemCatalog;

namespace Gen5FormName {
// Unown's letters, the fixed form names, else "Form <n>" for any non-zero form.
std::optional<QString> label(std::int64_t species, std::int64_t form);
} // namespace Gen5FormName

namespace Gen5LocationCatalog {
// The store identifier a stored location code names in `version`, if any.
std::optional<std::int64_t> storeLocation(std::int64_t code, quarn::GameVersion version);
// "—" for 0, "Mystery Zone" for 1, "Faraway Place" for 2, the mapped store row's name (the first of equal
// IDs), else "Location #<n>".
QString name(std::int64_t code, quarn::GameVersion version);
} // namespace Gen5LocationCatalog

namespace Gen5BallCatalog {
// Balls 1–16, with `includeApricorn` 17–24, then 25, named after their items.
std::vector<NumberChoice> options(quarn::GameVersion version, bool includeApricorn);
// The ball's item name, "Ball #<n>" outside 1–25.
QString name(std::int64_t ball, quarn::GameVersion version);
} // namespace Gen5BallCatalog

// The same languages of origin as Generation IV.
namespace Gen5Language = Gen4Language;

} // namespace ostrel
