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

// A generation's catalog over its free lookup functions.
class FunctionCatalog final : public ModernGenerationCatalog {
public:
  struct Functions {
    std::vector<ItemChoice> (*itemOptions)(quarn::GameVersion);
    QString (*itemName)(std::int64_t, quarn::GameVersion);
    std::vector<MoveChoice> (*moveOptions)(std::int64_t, quarn::GameVersion,
                                           const std::vector<std::int64_t>&);
    std::optional<QString> (*formLabel)(std::int64_t, std::int64_t);
    QString (*locationName)(std::int64_t, quarn::GameVersion);
    std::vector<NumberChoice> (*ballOptions)(quarn::GameVersion, bool);
    QString (*ballName)(std::int64_t, quarn::GameVersion);
    const std::vector<NumberChoice>& (*languages)();
    QString (*languageName)(std::int64_t);
  };

  explicit FunctionCatalog(const Functions& functions) : f_(functions) {}

  std::vector<ItemChoice> itemOptions(quarn::GameVersion version) const override
  {
    return f_.itemOptions(version);
  }
  QString itemName(std::int64_t item, quarn::GameVersion version) const override
  {
    return f_.itemName(item, version);
  }
  std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                      const std::vector<std::int64_t>& current) const override
  {
    return f_.moveOptions(species, version, current);
  }
  std::optional<QString> formLabel(std::int64_t species, std::int64_t form) const override
  {
    return f_.formLabel(species, form);
  }
  QString locationName(std::int64_t location, quarn::GameVersion version) const override
  {
    return f_.locationName(location, version);
  }
  std::vector<NumberChoice> ballOptions(quarn::GameVersion version, bool includeApricorn) const override
  {
    return f_.ballOptions(version, includeApricorn);
  }
  QString ballName(std::int64_t ball, quarn::GameVersion version) const override
  {
    return f_.ballName(ball, version);
  }
  const std::vector<NumberChoice>& languages() const override { return f_.languages(); }
  QString languageName(std::int64_t language) const override { return f_.languageName(language); }

private:
  Functions f_;
};

const ModernGenerationCatalog& gen4Catalog();
const ModernGenerationCatalog& gen5Catalog();

} // namespace ostrel
