#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Gen45/ModernGenerationCatalog.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"

// Generation IV lookups of moves, items, forms, locations, balls and languages for one game version. The
// item and location lists are read from the encyclopedia store once per version and store.
namespace ostrel {

// Shared by the Generation IV and V catalogs.
namespace modernCatalog {
// One choice per ball in the given order, named after its item `itemOf` gives, else "Item #<n>".
std::vector<NumberChoice> ballChoices(quarn::GameVersion version, const std::vector<std::int64_t>& balls,
                                      std::int64_t (*itemOf)(std::int64_t));
// Form names by species: entry `form` of a species' list names that form (entry 0 is unused).
using FormTable = std::map<std::int64_t, std::vector<const char*>>;
// The name of a non-zero form that both generations name alike, else the one `more` gives, else nothing.
std::optional<QString> formName(std::int64_t species, std::int64_t form, const FormTable& more);
// "—" for 0, the table's name of `code`, else "Location #<n>".
QString locationName(std::int64_t code, const std::map<std::int64_t, QString>& table);

// The moves of Generation `generation` (4 or 5).
template <int generation> struct MoveCatalog {
  // "—" for 0, the generation's move name, the generic one's, else "Move #<id>".
  static QString name(std::int64_t id);
  // The species' level-up, machine, egg and tutor moves plus the non-zero `current` ones, each once, named
  // and sorted by name; without a store the non-zero `current` moves in slot order, repeats kept.
  static std::vector<MoveChoice> options(std::int64_t species, quarn::GameVersion version,
                                         const std::vector<std::int64_t>& current);
};
extern template struct MoveCatalog<4>;
extern template struct MoveCatalog<5>;
} // namespace modernCatalog

using Gen4MoveCatalog = modernCatalog::MoveCatalog<4>;

// The items of a version (Generation IV or V), item 0 left out, sorted by name (equal names keep the
// store's order).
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

// The languages of origin: 1 "Japanese" … 8 "Korean" (there is no 6); a language's name, else "Lang #<n>".
namespace Gen4Language {
const std::vector<NumberChoice>& options();
QString name(std::int64_t language);
} // namespace Gen4Language

} // namespace ostrel
