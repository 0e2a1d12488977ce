#pragma once

#include <optional>

#include <QString>

namespace ostrel {

// Palette colours that model code may name; the design system resolves them to colours.
enum class PaletteTint { maleBlue, femalePink, bronzeText };

// The tint of a gender symbol: "♀" pink, "♂" blue, anything else bronze text.
PaletteTint genderTint(const QString& symbol);

namespace GenderPresentation {
struct Badge {
  QString symbol;
  PaletteTint tint;
  bool operator==(const Badge&) const = default;
};
// By the gender code of a Generation IV or V record: 0 "♂", 1 "♀", 2 "⚲"; anything else nothing.
std::optional<Badge> badge(int genderCode);
} // namespace GenderPresentation

} // namespace ostrel
