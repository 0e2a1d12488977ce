#include "OstrelTolv/Presentation/GenderPresentation.h"

namespace ostrel {

PaletteTint genderTint(const QString& symbol)
{
  if (symbol == QStringLiteral("♀"))
    return PaletteTint::femalePink;
  if (symbol == QStringLiteral("♂"))
    return PaletteTint::maleBlue;
  return PaletteTint::bronzeText;
}

std::optional<GenderPresentation::Badge> GenderPresentation::badge(int genderCode)
{
  QString symbol;
  switch (genderCode) {
  case 0:
    symbol = QStringLiteral("♂");
    break;
  case 1:
    symbol = QStringLiteral("♀");
    break;
  case 2:
    symbol = QStringLiteral("⚲");
    break;
  default:
    return std::nullopt;
  }
  return Badge{symbol, genderTint(symbol)};
}

} // namespace ostrel
