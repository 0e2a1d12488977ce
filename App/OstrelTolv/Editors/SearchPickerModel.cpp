#include "OstrelTolv/Editors/SearchPickerModel.h"

namespace ostrel {

QString pickerNeedle(const QString& query)
{
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  qsizetype begin = 0;
  qsizetype end = query.size();
  while (begin < end && blank(query[begin]))
    ++begin;
  while (end > begin && blank(query[end - 1]))
    --end;
  return query.mid(begin, end - begin).toLower();
}

std::optional<PickerMatch> pickerNameMatch(const QString& name, const QString& needle)
{
  const QString lower = name.toLower();
  if (lower == needle)
    return PickerMatch::exactName;
  if (lower.contains(needle))
    return PickerMatch::contains;
  return std::nullopt;
}

std::optional<PickerMatch> itemPickerMatch(std::int64_t itemID, const QString& displayName,
                                           const QString& needle)
{
  if (itemID == 0)
    return pickerNameMatch(QStringLiteral("none"), needle);
  if (const auto match = pickerNameMatch(displayName, needle))
    return match;
  if (QString::number(itemID).contains(needle))
    return PickerMatch::contains;
  return std::nullopt;
}

std::optional<PickerMatch> speciesPickerMatch(const quarn::SpeciesInfo& species, const QString& needle)
{
  if (const auto match = pickerNameMatch(QString::fromStdString(species.name), needle))
    return match;
  if (QString::number(species.nationalDex).contains(needle) ||
      QString::asprintf("%03lld", static_cast<long long>(species.nationalDex)).contains(needle))
    return PickerMatch::contains;
  return std::nullopt;
}

std::vector<std::int64_t> itemPickerRows(const std::vector<std::int64_t>& options)
{
  std::vector<std::int64_t> rows{0};
  for (const std::int64_t id : options)
    if (id != 0)
      rows.push_back(id);
  return rows;
}

} // namespace ostrel
