#include "OstrelTolv/Editors/StatField.h"

#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {

QString rawValue(StatField field)
{
  switch (field) {
  case StatField::hp:
    return QStringLiteral("HP");
  case StatField::attack:
    return QStringLiteral("Atk");
  case StatField::defense:
    return QStringLiteral("Def");
  case StatField::specialAttack:
    return QStringLiteral("SpA");
  case StatField::specialDefense:
    return QStringLiteral("SpD");
  case StatField::speed:
    return QStringLiteral("Spe");
  }
  return {};
}

std::optional<StatField> statField(const QString& text)
{
  for (StatField field : allStatFields)
    if (rawValue(field) == text)
      return field;
  return std::nullopt;
}

QColor statTint(StatField field)
{
  // The stat kinds of the design system list the same six stats in the same order and colours.
  return tint(static_cast<StatKind>(static_cast<int>(field)));
}

} // namespace ostrel
