#pragma once

#include <optional>

#include <QString>

#include "QuarnKit/Core/GameVersion.h"

// Names of the Generation III met locations (IDs 0–212, 87 absent), as the games write them.
namespace ostrel::Gen3MetLocation {

// The name under the ID in the version (Emerald's without one); absent for an ID without entry (callers
// show "Unknown location").
std::optional<QString> name(int id, std::optional<quarn::GameVersion> version = std::nullopt);
// Number of entries.
int count();

} // namespace ostrel::Gen3MetLocation
