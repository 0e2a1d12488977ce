#pragma once

#include <optional>

#include <QString>

// Names of the Generation III met locations (IDs 0–212, 87 absent).
namespace ostrel::Gen3MetLocation {

// The name under the ID; absent for an ID without entry (callers show "Unknown location").
std::optional<QString> name(int id);
// Number of entries.
int count();

} // namespace ostrel::Gen3MetLocation
