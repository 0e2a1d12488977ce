#include "OstrelTolv/Dozoduz/TolvBrowserOptions.h"

namespace ostrel {

namespace {

template <class Enum, std::size_t N>
std::optional<Enum> fromRaw(const std::array<Enum, N>& cases, const QString& text)
{
  for (const Enum value : cases) {
    if (rawValue(value) == text)
      return value;
  }
  return std::nullopt;
}

} // namespace

QString rawValue(TolvFilter filter)
{
  switch (filter) {
  case TolvFilter::all:
    return QStringLiteral("All");
  case TolvFilter::seen:
    return QStringLiteral("Seen");
  case TolvFilter::caught:
    return QStringLiteral("Caught");
  case TolvFilter::owned:
    return QStringLiteral("Owned");
  case TolvFilter::missing:
    return QStringLiteral("Missing");
  }
  return {};
}

QString rawValue(TolvSort sort)
{
  switch (sort) {
  case TolvSort::national:
    return QStringLiteral("National #");
  case TolvSort::regional:
    return QStringLiteral("Regional #");
  case TolvSort::name:
    return QStringLiteral("Name");
  }
  return {};
}

QString rawValue(TolvAcqTab tab)
{
  switch (tab) {
  case TolvAcqTab::path:
    return QStringLiteral("Path");
  case TolvAcqTab::actions:
    return QStringLiteral("Actions");
  case TolvAcqTab::competitive:
    return QStringLiteral("Competitive");
  }
  return {};
}

std::optional<TolvFilter> tolvFilterFromRawValue(const QString& text)
{
  return fromRaw(allTolvFilters, text);
}

std::optional<TolvSort> tolvSortFromRawValue(const QString& text)
{
  return fromRaw(allTolvSorts, text);
}

std::optional<TolvAcqTab> tolvAcqTabFromRawValue(const QString& text)
{
  return fromRaw(allTolvAcqTabs, text);
}

} // namespace ostrel
