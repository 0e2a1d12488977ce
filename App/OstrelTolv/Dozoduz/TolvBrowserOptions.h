#pragma once

#include <array>
#include <optional>

#include <QString>

// The browser's save filter, sort order and the acquisition column's tab. Each raw value is the label the
// column shows; making one from its raw value is exact and case-sensitive.
namespace ostrel {

enum class TolvFilter { all, seen, caught, owned, missing };
enum class TolvSort { national, regional, name };
enum class TolvAcqTab { path, actions, competitive };

inline constexpr std::array<TolvFilter, 5> allTolvFilters = {
    TolvFilter::all, TolvFilter::seen, TolvFilter::caught, TolvFilter::owned, TolvFilter::missing};
inline constexpr std::array<TolvSort, 3> allTolvSorts = {TolvSort::national, TolvSort::regional,
                                                         TolvSort::name};
inline constexpr std::array<TolvAcqTab, 3> allTolvAcqTabs = {TolvAcqTab::path, TolvAcqTab::actions,
                                                             TolvAcqTab::competitive};

// "All", "Seen", "Caught", "Owned", "Missing".
QString rawValue(TolvFilter filter);
// "National #", "Regional #", "Name".
QString rawValue(TolvSort sort);
// "Path", "Actions", "Competitive".
QString rawValue(TolvAcqTab tab);

std::optional<TolvFilter> tolvFilterFromRawValue(const QString& text);
std::optional<TolvSort> tolvSortFromRawValue(const QString& text);
std::optional<TolvAcqTab> tolvAcqTabFromRawValue(const QString& text);

} // namespace ostrel
