#pragma once

#include <array>
#include <optional>

#include <QColor>
#include <QString>

// The six stats as the Pokémon editors of every generation name and colour them.
namespace ostrel {

enum class StatField { hp, attack, defense, specialAttack, specialDefense, speed };

inline constexpr std::array<StatField, 6> allStatFields = {StatField::hp,
                                                           StatField::attack,
                                                           StatField::defense,
                                                           StatField::specialAttack,
                                                           StatField::specialDefense,
                                                           StatField::speed};

// "HP", "Atk", "Def", "SpA", "SpD", "Spe".
QString rawValue(StatField field);
// Exactly one of the six raw values, case-sensitive; nothing otherwise.
std::optional<StatField> statField(const QString& rawValue);
// The stat's colour for its slider, bar and label.
QColor statTint(StatField field);

} // namespace ostrel
