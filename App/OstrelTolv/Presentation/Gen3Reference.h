#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

// Fixed display tables of Generation III records: natures, languages and origin games.
namespace ostrel::Gen3Reference {

// Natures 0–24.
const QStringList& natureNames();
// "Atk", "Def", "Spe", "SpA", "SpD".
const QStringList& statLabels();
// Options of the language picker, in order.
inline constexpr std::array<int, 6> languageIDs = {1, 2, 3, 4, 5, 7};
// Options of the origin-game picker, in order (Ruby before Sapphire).
inline constexpr std::array<int, 6> originGameIDs = {2, 1, 3, 4, 5, 15};

QString languageName(std::uint8_t id);
QString natureName(int n);

struct NatureEffect {
  QString up;
  QString down;
  bool operator==(const NatureEffect&) const = default;
};
// The raised and lowered stat; absent for the neutral natures and outside 0–24.
std::optional<NatureEffect> natureEffect(int n);
QString originGameName(int id);

} // namespace ostrel::Gen3Reference
