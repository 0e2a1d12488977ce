#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace ostrel::SemanticVersion {

enum class Order { ascending, same, descending };

// Lax reading for comparison and display: trims "v"/"V" at both ends, splits at ".", keeps the pieces that
// read in full as signed 64-bit decimals. Never fails; may be empty.
std::vector<std::int64_t> parse(const QString& text);
// ascending when `first` is older than `second`, descending when newer; missing positions count as 0.
Order compare(const QString& first, const QString& second);

// The strict form a version must have before it names a file, a folder or an identity: one to four
// dot-separated decimals of at most nine digits without leading zeros.
bool isStrict(const QString& text);

} // namespace ostrel::SemanticVersion
