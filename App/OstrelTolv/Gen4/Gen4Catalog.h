#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Gen1/Gen1MoveCatalog.h"
#include "OstrelTolv/Gen2/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"

// Generation IV lookups of moves, items, forms, locations, balls and languages for one game version. The
// item and location lists are read from the encyclopedia store once per version and store.
namespace ostrel {

// A number a picker offers with its name (balls, languages).
struct NumberChoice {
  std::int64_t id = 0;
  QString name;
  friend bool operator==(const NumberChoice&, const NumberChoice&) = default;
};

// Shared by the Generation IV and V catalogs.
namespace modernCatalog {
// The species' level-up, machine, egg and tutor moves plus the non-zero `current` ones, each once, named by
// `name` and sorted by name; without a store the non-zero `current` moves in slot order, repeats kept.
std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                    const std::vector<std::int64_t>& current, QString (*name)(std::int64_t));
// The languages of origin: 1 "Japanese" … 8 "Korean" (there is no 6).
const std::vector<NumberChoice>& languages();
// The language's name, else "Lang #<n>".
QString languageName(std::int64_t language);
// The name of the first choice with `id`.
std::optional<QString> nameOf(const std::vector<ItemChoice>& choices, std::int64_t id);
} // namespace modernCatalog

namespace Gen4MoveCatalog {
// "—" for 0, the Generation IV move's name, the Generation III one's, else "Move #<id>".
QString name(std::int64_t id);
std::vector<MoveChoice> options(std::int64_t species, quarn::GameVersion version,
                                const std::vector<std::int64_t>& current);
} // namespace Gen4MoveCatalog

// The items of a version, item 0 left out, sorted by name (equal names keep the store's order).
namespace Gen4ItemCatalog {
std::vector<ItemChoice> options(quarn::GameVersion version);
// The items whose pocket text equals the label (canonically equal texts match), in the same order.
std::vector<ItemChoice> options(quarn::GameVersion version, const QString& pocketLabel);
// "None" for 0, the item's name, else "Item #<n>".
QString name(std::int64_t item, quarn::GameVersion version);
} // namespace Gen4ItemCatalog

namespace Gen4FormName {
// Unown's letters, the fixed form names, "Alternate Forme" for any other Arceus form; else nothing.
std::optional<QString> label(std::int64_t species, std::int64_t form);
} // namespace Gen4FormName

namespace Gen4LocationCatalog {
// "—" for 0, the store's name (a later row of the same ID wins), else "Location #<n>".
QString name(std::int64_t location, quarn::GameVersion version);
} // namespace Gen4LocationCatalog

namespace Gen4BallCatalog {
// Balls 1–16, with `includeApricorn` 1–24, in number order, named after their items.
std::vector<NumberChoice> options(quarn::GameVersion version, bool includeApricorn);
// The ball's item name, "Ball #<n>" outside 1–24.
QString name(std::int64_t ball, quarn::GameVersion version);
} // namespace Gen4BallCatalog

namespace Gen4Language {
const std::vector<NumberChoice>& options();
QString name(std::int64_t language);
} // namespace Gen4Language

} // namespace ostrel
