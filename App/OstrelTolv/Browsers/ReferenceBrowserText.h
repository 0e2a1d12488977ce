#pragma once

#include <cstdint>
#include <memory>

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

// The reference browsers' search query: spaces and tabs removed at both ends (line breaks kept), then
// lower-cased.
QString referenceSearchQuery(const QString& search);

// A species as the reference browsers name it: for a Generation III version through its internal ID and the
// game data, for every other version the encyclopedia entry's name (form "base"); "#%03d" of the key when
// neither gives a name.
QString referenceSpeciesName(const quarn::DozoduzStore* store, GameDataService& data,
                             quarn::GameVersion version, std::int64_t speciesKey);

} // namespace ostrel
