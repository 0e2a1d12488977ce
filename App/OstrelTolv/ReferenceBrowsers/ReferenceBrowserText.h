#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QList>
#include <QString>

#include "QuarnKit/Core/GameVersion.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

namespace ostrel {

class GameDataService;

// Plain string order: code points after canonical composition, no case folding, no locale, digits as
// characters ("Route 10" < "Route 2", "Z" < "a").
bool plainStringLess(const QString& a, const QString& b);
// The sort key of plain string order, for sorting many texts.
QList<uint> plainOrderKey(const QString& text);
// Plain string order with runs of digits compared by their value ("2F" < "10F" < "B1F").
bool naturalLess(const QString& a, const QString& b);

// The reference browsers' search query: spaces and tabs removed at both ends (line breaks kept), then
// lower-cased.
QString referenceSearchQuery(const QString& search);

// A species as the reference browsers name it: for a Generation III version through its internal ID and the
// game data, for every other version the encyclopedia entry's name (form "base"); "#%03d" of the key when
// neither gives a name.
QString referenceSpeciesName(const quarn::DozoduzStore* store, GameDataService& data,
                             quarn::GameVersion version, std::int64_t speciesKey);

// The label of a wild encounter method code ("old_rod" → "Old Rod", words joined by '_'); null for a code
// outside the shared table.
const char* knownEncounterMethodLabel(std::string_view code);
// "Morning", "Day" or "Night" for "morn", "day" or "nite"; none for any other code.
std::optional<QString> timeBandLabel(const std::optional<std::string>& code);
// "Spring" … "Winter" for "spring" … "winter"; none for any other code.
std::optional<QString> seasonLabel(const std::optional<std::string>& code);

} // namespace ostrel
