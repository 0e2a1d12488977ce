#include "OstrelTolv/Presentation/Gen3MetLocation.h"

#include "QuarnKit/Gen3/Gen3MetLocations.h"

namespace ostrel::Gen3MetLocation {

std::optional<QString> name(int id, std::optional<quarn::GameVersion> version)
{
  const auto text = quarn::Gen3MetLocations::name(id, version);
  if (!text)
    return std::nullopt;
  return QString::fromUtf8(text->data(), static_cast<qsizetype>(text->size()));
}

int count()
{
  return static_cast<int>(quarn::Gen3MetLocations::count());
}

} // namespace ostrel::Gen3MetLocation
