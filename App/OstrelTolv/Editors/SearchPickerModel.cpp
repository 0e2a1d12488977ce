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

bool itemPickerMatches(std::int64_t itemID, const QString& displayName, const QString& needle)
{
  if (itemID == 0)
    return QStringLiteral("none").contains(needle);
  return displayName.toLower().contains(needle) || QString::number(itemID).contains(needle);
}

bool speciesPickerMatches(const quarn::SpeciesInfo& species, const QString& needle)
{
  if (QString::fromStdString(species.name).toLower().contains(needle))
    return true;
  if (QString::number(species.nationalDex).contains(needle))
    return true;
  return QString::asprintf("%03lld", static_cast<long long>(species.nationalDex)).contains(needle);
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
