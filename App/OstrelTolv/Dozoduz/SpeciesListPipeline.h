#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Dozoduz/TolvBrowserOptions.h"
#include "OstrelTolv/Services/LoadedSave.h"
#include "OstrelTolv/Services/TolvSelection.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/MoveType.h"
#include "QuarnKit/Progress/SaveState.h"

// The Dozoduz browser's species list: the loaded list of a version reduced to one row per species, narrowed
// by the search, the save filter and the type filter, and ordered by the chosen sort. Pure functions; every
// call recomputes from its arguments.
namespace ostrel::SpeciesListPipeline {

// The browser's controls.
struct Controls {
  QString search;
  TolvFilter filter = TolvFilter::all;
  std::optional<quarn::MoveType> typeFilter;
  TolvSort sort = TolvSort::regional;
};

// "Fire" for fire; "Typeless" for mystery.
QString typeDisplayName(quarn::MoveType type);

// One item per species key, at the place of the species' first item: its "base" item (the last one when
// several carry "base"), else its first listed form.
std::vector<quarn::TolvListItem> deduped(const std::vector<quarn::TolvListItem>& all);

// `query` is already trimmed. Name, type names and body colour by case-insensitive containment (accents
// count), then the national or regional number: one optional leading "#", then an optional sign and ASCII
// digits that fit 64 bits.
bool matchesSearch(const quarn::TolvListItem& item, const QString& query);

// The save filter by national number; without a save state only `all` and `missing` keep anything.
bool matchesFilter(const quarn::TolvListItem& item, TolvFilter filter,
                   const std::optional<quarn::SaveState>& saveState);

// Stable: national or regional number, or name with digit runs compared by value, ignoring case.
std::vector<quarn::TolvListItem> sortItems(std::vector<quarn::TolvListItem> items, TolvSort sort);

// The rows: deduped, gated by the regional number under the regional sort, searched, filtered, sorted.
std::vector<quarn::TolvListItem> filteredItems(const std::vector<quarn::TolvListItem>& all,
                                               const Controls& controls,
                                               const std::optional<quarn::SaveState>& saveState);
std::vector<std::int64_t> speciesKeys(const std::vector<quarn::TolvListItem>& rows);

// Every loaded form of the selected species: "base", the other forms by key, "emark", "qmark".
std::vector<quarn::TolvListItem> selectedForms(const std::vector<quarn::TolvListItem>& all,
                                               const std::optional<TolvSelection>& selection);

// "<region> Pokédex — National Dex locked" under the regional sort, with a save state, on a Generation III
// version whose loaded Generation III save has not unlocked the National Pokédex; nothing otherwise.
std::optional<QString> regionalScopeHint(TolvSort sort, bool hasSaveState, quarn::GameVersion version,
                                         const LoadedSave& loaded);

} // namespace ostrel::SpeciesListPipeline
