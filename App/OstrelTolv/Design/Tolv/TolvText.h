#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QColor>
#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Dozoduz/AcquisitionModel.h"
#include "QuarnKit/GameData/MoveType.h"

// The texts, symbols and figures the encyclopedia components show, as pure functions of their inputs.
namespace ostrel::tolv {

// A step that carries one sentence as both title and detail, split at its first " — ", " – " or " - " into
// a short title and a detail; failing that, titled after its icon. Any other step is returned unchanged.
quarn::AcquisitionStep display(const quarn::AcquisitionStep& step);
// The fallback title of a step of kind `icon` ("Wild Encounter" for location).
QString stepTitle(quarn::StepIcon icon);
// The symbol of a step of kind `icon`.
SymbolName symbolName(quarn::StepIcon icon);

// The status chip of a step: its caption and base colour; nothing for a descriptive step.
struct StatusChipStyle {
  QString text;
  QColor base;
};
std::optional<StatusChipStyle> statusChipStyle(quarn::StepStatus status);
QColor statusGreen();
QColor statusRed();

// One symbol for a gender ratio byte: ♂ for 0, ♀ for 254, ⚲ for 255, ⚥ otherwise.
QString genderSymbol(int genderRatio);
// Male and female percentages of a gender ratio byte; nothing for a genderless species (255).
struct GenderSplit {
  double male = 0;
  double female = 0;
  friend bool operator==(const GenderSplit&, const GenderSplit&) = default;
};
std::optional<GenderSplit> genderSplit(int genderRatio);
// "87.5%" for a fractional percentage, "50%" for a whole one.
QString percentText(double percent);

// Score points rounded half away from zero with their sign: "+5", "0", "−1" (U+2212).
QString signedPoints(double points);

// "Typeless" for mystery, else the raw value capitalised ("Fire").
QString typeName(quarn::MoveType type);
// "#025"; wider numbers keep all their digits.
QString dexNumberText(std::int64_t dex);
// How many 28 px gem columns with 4 px spacing fit in `width` (at least one).
int filterStripColumns(int width);
inline constexpr int filterGemSide = 28;
inline constexpr int filterGemSpacing = 4;

// The default label of a stat ("Atk").
QString statLabel(StatKind kind);
// One bar of the base-stats grid.
struct StatRow {
  StatKind kind = StatKind::hp;
  std::int64_t value = 0;
  std::optional<QString> label;
  friend bool operator==(const StatRow&, const StatRow&) = default;
};
// Six rows (HP, Atk, Def, SpA, SpD, Spe), or five with one "Spc" row for the one-special generation.
std::vector<StatRow> baseStatRows(const quarn::BaseStats& stats, bool oneSpecial);
// Effort-value chips in row order, yields of 1 or more only.
struct EVChip {
  StatKind kind = StatKind::hp;
  std::int64_t yield = 0;
  friend bool operator==(const EVChip&, const EVChip&) = default;
};
std::vector<EVChip> evChips(const std::vector<StatRow>& rows, const std::optional<quarn::BaseStats>& evYield);
// "+2 Atk".
QString evChipText(const EVChip& chip);
// Width of a stat bar's fill in a track `trackWidth` wide: full at 200 and above, never under 4.
double statBarFillWidth(double trackWidth, std::int64_t value);

// The owned mark's trailing text: none below 1, the count when compact, else "×" and the count.
std::optional<QString> ownedTrailing(std::int64_t ownedCount, bool compact);

} // namespace ostrel::tolv
