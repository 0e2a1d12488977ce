#include "OstrelTolv/Presentation/Gen3Reference.h"

namespace ostrel::Gen3Reference {

const QStringList& natureNames()
{
  static const QStringList names = {
      QStringLiteral("Hardy"),   QStringLiteral("Lonely"),  QStringLiteral("Brave"),
      QStringLiteral("Adamant"), QStringLiteral("Naughty"), QStringLiteral("Bold"),
      QStringLiteral("Docile"),  QStringLiteral("Relaxed"), QStringLiteral("Impish"),
      QStringLiteral("Lax"),     QStringLiteral("Timid"),   QStringLiteral("Hasty"),
      QStringLiteral("Serious"), QStringLiteral("Jolly"),   QStringLiteral("Naive"),
      QStringLiteral("Modest"),  QStringLiteral("Mild"),    QStringLiteral("Quiet"),
      QStringLiteral("Bashful"), QStringLiteral("Rash"),    QStringLiteral("Calm"),
      QStringLiteral("Gentle"),  QStringLiteral("Sassy"),   QStringLiteral("Careful"),
      QStringLiteral("Quirky")};
  return names;
}

const QStringList& statLabels()
{
  static const QStringList labels = {QStringLiteral("Atk"), QStringLiteral("Def"), QStringLiteral("Spe"),
                                     QStringLiteral("SpA"), QStringLiteral("SpD")};
  return labels;
}

QString languageName(std::uint8_t id)
{
  switch (id) {
  case 1:
    return QStringLiteral("Japanese");
  case 2:
    return QStringLiteral("English");
  case 3:
    return QStringLiteral("French");
  case 4:
    return QStringLiteral("Italian");
  case 5:
    return QStringLiteral("German");
  case 7:
    return QStringLiteral("Spanish");
  default:
    return QStringLiteral("Language #%1").arg(id);
  }
}

QString natureName(int n)
{
  if (n >= 0 && n < natureNames().size())
    return natureNames()[n];
  return QStringLiteral("Nature #%1").arg(n);
}

std::optional<NatureEffect> natureEffect(int n)
{
  if (n < 0 || n > 24 || n / 5 == n % 5)
    return std::nullopt;
  return NatureEffect{statLabels()[n / 5], statLabels()[n % 5]};
}

QString originGameName(int id)
{
  switch (id) {
  case 0:
    return QStringLiteral("—");
  case 1:
    return QStringLiteral("Sapphire");
  case 2:
    return QStringLiteral("Ruby");
  case 3:
    return QStringLiteral("Emerald");
  case 4:
    return QStringLiteral("FireRed");
  case 5:
    return QStringLiteral("LeafGreen");
  case 15:
    return QStringLiteral("Colosseum / XD");
  default:
    return QStringLiteral("Game #%1").arg(id);
  }
}

} // namespace ostrel::Gen3Reference
