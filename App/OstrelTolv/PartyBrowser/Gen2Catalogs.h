#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

#include <QString>

#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

namespace ostrel {

// An item a picker offers.
struct ItemChoice {
  std::int64_t id = 0;
  QString name;
  friend bool operator==(const ItemChoice&, const ItemChoice&) = default;
};

// The species a Generation II species picker offers: one row per species in the store's order, the row of
// form "base" preferred and a species listed with several forms named after its base entry. Cached per
// version (and store) once a store answered.
namespace Gen2SpeciesCatalog {
std::vector<quarn::TolvListItem> pickerOptions(quarn::GameVersion version);
} // namespace Gen2SpeciesCatalog

// The moves a Generation II move picker offers for a species: its level-up, machine, egg and tutor moves and
// the moves it knows, sorted by name in code-point order. Not cached.
namespace Gen2MoveCatalog {
// The species' level-up, machine, egg and tutor moves in the store plus the non-zero `current` ones.
std::set<std::int64_t> learnableMoves(const quarn::DozoduzStore& store, quarn::GameVersion version,
                                      std::int64_t species, std::span<const std::int64_t> current);
std::vector<MoveChoice> options(std::int64_t species, quarn::GameVersion version,
                                const std::array<std::int64_t, 4>& current);
} // namespace Gen2MoveCatalog

// The items of a Generation II version sorted by name, and the display name of an item number. Cached per
// version (and store), an empty list included.
namespace Gen2ItemCatalog {
std::vector<ItemChoice> options(quarn::GameVersion version);
// The items the store files under the pocket text (canonically equal texts match), sorted by name.
std::vector<ItemChoice> options(quarn::GameVersion version, const QString& pocketLabel);
// "None" for 0, the item's name, else "Item #<n>".
QString name(std::int64_t item, quarn::GameVersion version);
} // namespace Gen2ItemCatalog

} // namespace ostrel
