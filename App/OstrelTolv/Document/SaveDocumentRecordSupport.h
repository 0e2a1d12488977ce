#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

// Small pieces shared by the document's record operations (and the models that show their names).
namespace ostrel::recordsupport {

// The species' entry (form "base") for the version; nothing without a store or an entry.
std::optional<quarn::DozoduzEntry> speciesEntry(const std::shared_ptr<const quarn::DozoduzStore>& store,
                                                quarn::GameVersion version, std::int64_t species);
// The entry's name, or "#" and the species number.
QString speciesName(const std::shared_ptr<const quarn::DozoduzStore>& store, quarn::GameVersion version,
                    std::int64_t species);
// The entry's name in upper case (the games' default nickname); empty without a store or entry.
std::string upperSpeciesName(const std::shared_ptr<const quarn::DozoduzStore>& store,
                             quarn::GameVersion version, std::int64_t species);

// Neither male only (0), female only (254) nor genderless (255).
bool isMixedGender(std::int64_t ratio);

// The text without the spaces and tabs at either end (a line break in a name stays visible).
QString trimmedOfSpacesAndTabs(const QString& text);
// The name without the spaces and tabs at either end.
std::string trimmedName(const QString& name);
// The longest start of the name that fits in `units` UTF-16 code units without splitting a surrogate pair.
std::string fittedName(const QString& name, int units);

bool fitsU8(std::int64_t value);
bool fitsU16(std::int64_t value);
bool isMoveIndex(std::int64_t index);

// A move's maximum PP with PP Ups: base + ups × (base ÷ 5); 0 for a base below 1.
std::int64_t maxPP(std::int64_t base, std::int64_t ups);

// Exactly six values (an IV or EV spread in the record's order); nothing otherwise.
std::optional<std::array<std::int64_t, 6>> sixValues(const std::vector<std::int64_t>& values);

// The original-trainer ID with its low half (the visible trainer ID) set to `id` clamped to 0–65,535.
std::uint32_t withVisibleTID(std::uint32_t otID, std::int64_t id);

// Whether a Generation III record holds one of the Mail items.
bool holdsGen3Mail(const quarn::Pk3& record);
// The Generation III record in party form with its species' base stats and growth curve from the game data;
// nothing when the game data has no row for the species, or when the record holds Mail: a party member's
// Mail needs a letter of its own in the save's mail table, which a record from elsewhere does not bring.
std::optional<quarn::Pk3> gen3PartyForm(const quarn::Pk3& record);
// An empty Generation III box slot as the games store it.
quarn::Pk3 emptyGen3BoxRecord();

} // namespace ostrel::recordsupport
