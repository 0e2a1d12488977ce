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

namespace {

bool isWordCharacter(QChar c)
{
  return c.isLetterOrNumber();
}

} // namespace

std::optional<int> pickerNameRank(const QString& name, const QString& needle)
{
  const QString lower = name.toLower();
  const qsizetype first = lower.indexOf(needle);
  if (first < 0)
    return std::nullopt;
  if (lower == needle)
    return 0;
  if (first == 0) {
    const bool wholeWords = needle.isEmpty() || !isWordCharacter(needle.back()) ||
                            !isWordCharacter(lower[needle.size()]);
    return wholeWords ? 1 : 2;
  }
  for (qsizetype at = first; at >= 0; at = lower.indexOf(needle, at + 1))
    if (!isWordCharacter(lower[at - 1]))
      return 3;
  return 4;
}

std::optional<int> itemPickerRank(std::int64_t itemID, const QString& displayName, const QString& needle)
{
  if (itemID == 0)
    return pickerNameRank(QStringLiteral("none"), needle);
  if (const auto rank = pickerNameRank(displayName, needle))
    return rank;
  if (QString::number(itemID).contains(needle))
    return pickerNumberRank;
  return std::nullopt;
}

std::optional<int> speciesPickerRank(const quarn::SpeciesInfo& species, const QString& needle)
{
  if (const auto rank = pickerNameRank(QString::fromStdString(species.name), needle))
    return rank;
  if (QString::number(species.nationalDex).contains(needle) ||
      QString::asprintf("%03lld", static_cast<long long>(species.nationalDex)).contains(needle))
    return pickerNumberRank;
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
