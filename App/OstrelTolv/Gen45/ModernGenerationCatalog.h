#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"

namespace ostrel {

// A number a picker offers with its name (balls, languages).
struct NumberChoice {
  std::int64_t id = 0;
  QString name;
  friend bool operator==(const NumberChoice&, const NumberChoice&) = default;
};

// The lookups of one DS generation that the shared inspector reads: items, moves, forms, locations, balls and
// languages in a game version. Each generation's folder defines its own catalog (`gen4Catalog`,
// `gen5Catalog`), so the shared code includes neither.
class ModernGenerationCatalog {
public:
  virtual ~ModernGenerationCatalog() = default;

  virtual std::vector<ItemChoice> itemOptions(quarn::GameVersion version) const = 0;
  virtual QString itemName(std::int64_t item, quarn::GameVersion version) const = 0;
  virtual std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                              const std::vector<std::int64_t>& current) const = 0;
  virtual std::optional<QString> formLabel(std::int64_t species, std::int64_t form) const = 0;
  virtual QString locationName(std::int64_t location, quarn::GameVersion version) const = 0;
  virtual std::vector<NumberChoice> ballOptions(quarn::GameVersion version, bool includeApricorn) const = 0;
  virtual QString ballName(std::int64_t ball, quarn::GameVersion version) const = 0;
  virtual const std::vector<NumberChoice>& languages() const = 0;
  virtual QString languageName(std::int64_t language) const = 0;
};

const ModernGenerationCatalog& gen4Catalog();
const ModernGenerationCatalog& gen5Catalog();

} // namespace ostrel
