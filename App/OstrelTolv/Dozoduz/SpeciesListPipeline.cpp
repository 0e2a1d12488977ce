#include "OstrelTolv/Dozoduz/SpeciesListPipeline.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>
#include <unordered_map>
#include <variant>

#include <QCollator>

#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel::SpeciesListPipeline {

using quarn::TolvListItem;

namespace {

// The whole text as a base-10 integer: an optional sign and one or more ASCII digits, within 64 bits.
std::optional<std::int64_t> strictInteger(const QString& text)
{
  const std::string utf8 = text.toStdString();
  std::size_t start = 0;
  if (!utf8.empty() && (utf8[0] == '+' || utf8[0] == '-'))
    start = 1;
  if (start == utf8.size())
    return std::nullopt;
  for (std::size_t i = start; i < utf8.size(); ++i) {
    if (utf8[i] < '0' || utf8[i] > '9')
      return std::nullopt;
  }
  // from_chars takes a minus sign but not a plus sign.
  const char* first = utf8.data() + (utf8[0] == '+' ? 1 : 0);
  const char* last = utf8.data() + utf8.size();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last)
    return std::nullopt;
  return value;
}

bool isAsciiDigit(QChar c)
{
  return c.unicode() >= '0' && c.unicode() <= '9';
}

// Names compared in runs: text runs by the collator, runs of ASCII digits by their value (a shorter run of
// significant digits is smaller), a text run before a digit run at the same place. The collator's own
// numeric mode is not relied on: the C locale ignores it. Both names are already case-folded.
int compareNames(const QCollator& collator, QStringView a, QStringView b)
{
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() || j < b.size()) {
    qsizetype textEndA = i;
    while (textEndA < a.size() && !isAsciiDigit(a[textEndA]))
      ++textEndA;
    qsizetype textEndB = j;
    while (textEndB < b.size() && !isAsciiDigit(b[textEndB]))
      ++textEndB;
    if (const int order = collator.compare(a.mid(i, textEndA - i), b.mid(j, textEndB - j)); order != 0)
      return order;
    i = textEndA;
    j = textEndB;

    qsizetype digitsEndA = i;
    while (digitsEndA < a.size() && isAsciiDigit(a[digitsEndA]))
      ++digitsEndA;
    qsizetype digitsEndB = j;
    while (digitsEndB < b.size() && isAsciiDigit(b[digitsEndB]))
      ++digitsEndB;
    if ((digitsEndA == i) != (digitsEndB == j))
      return digitsEndA == i ? -1 : 1;
    // Leading zeros do not count.
    while (i < digitsEndA - 1 && a[i] == QLatin1Char('0'))
      ++i;
    while (j < digitsEndB - 1 && b[j] == QLatin1Char('0'))
      ++j;
    if (digitsEndA - i != digitsEndB - j)
      return digitsEndA - i < digitsEndB - j ? -1 : 1;
    if (const int order = a.mid(i, digitsEndA - i).compare(b.mid(j, digitsEndB - j)); order != 0)
      return order < 0 ? -1 : 1;
    i = digitsEndA;
    j = digitsEndB;
  }
  return 0;
}

int formRank(const std::string& formKey)
{
  if (formKey == "base")
    return 0;
  if (formKey == "emark")
    return 2;
  if (formKey == "qmark")
    return 3;
  return 1;
}

} // namespace

QString typeDisplayName(quarn::MoveType type)
{
  if (type == quarn::MoveType::mystery)
    return QStringLiteral("Typeless");
  QString name = QString::fromUtf8(quarn::rawValue(type));
  if (!name.isEmpty())
    name[0] = name[0].toUpper();
  return name;
}

std::vector<TolvListItem> deduped(const std::vector<TolvListItem>& all)
{
  std::vector<TolvListItem> result;
  std::unordered_map<std::int64_t, std::size_t> position;
  result.reserve(all.size());
  for (const TolvListItem& item : all) {
    const auto [it, inserted] = position.try_emplace(item.speciesKey, result.size());
    if (inserted)
      result.push_back(item);
    else if (item.formKey == "base")
      result[it->second] = item;
  }
  return result;
}

bool matchesSearch(const TolvListItem& item, const QString& query)
{
  if (query.isEmpty())
    return true;
  if (QString::fromStdString(item.name).contains(query, Qt::CaseInsensitive))
    return true;
  for (const quarn::MoveType type : item.types) {
    if (typeDisplayName(type).contains(query, Qt::CaseInsensitive))
      return true;
  }
  if (const auto color = item.bodyColorName();
      color && QString::fromUtf8(color->data(), static_cast<qsizetype>(color->size()))
                   .contains(query, Qt::CaseInsensitive))
    return true;

  QString number = query;
  if (number.startsWith(QLatin1Char('#')))
    number.remove(0, 1);
  const auto value = strictInteger(number);
  if (!value)
    return false;
  return *value == item.nationalDex || (item.regionalDexNum && *item.regionalDexNum == *value);
}

bool matchesFilter(const TolvListItem& item, TolvFilter filter,
                   const std::optional<quarn::SaveState>& saveState)
{
  switch (filter) {
  case TolvFilter::all:
    return true;
  case TolvFilter::seen:
    return saveState && saveState->seenSpecies.contains(item.nationalDex);
  case TolvFilter::caught:
    return saveState && saveState->caughtSpecies.contains(item.nationalDex);
  case TolvFilter::owned:
    return saveState && saveState->ownedSpecies.contains(item.nationalDex);
  case TolvFilter::missing:
    return !saveState || !saveState->caughtSpecies.contains(item.nationalDex);
  }
  return true;
}

std::vector<TolvListItem> sortItems(std::vector<TolvListItem> items, TolvSort sort)
{
  switch (sort) {
  case TolvSort::national:
    std::stable_sort(items.begin(), items.end(), [](const TolvListItem& a, const TolvListItem& b) {
      return a.nationalDex < b.nationalDex;
    });
    break;
  case TolvSort::regional:
    std::stable_sort(items.begin(), items.end(), [](const TolvListItem& a, const TolvListItem& b) {
      return a.regionalDexNum.value_or(0) < b.regionalDexNum.value_or(0);
    });
    break;
  case TolvSort::name: {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sort indices over names converted and folded once.
    std::vector<QString> names;
    names.reserve(items.size());
    for (const TolvListItem& item : items)
      names.push_back(QString::fromStdString(item.name).toCaseFolded());
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
      return compareNames(collator, names[a], names[b]) < 0;
    });
    std::vector<TolvListItem> sorted;
    sorted.reserve(items.size());
    for (const std::size_t i : order)
      sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
    break;
  }
  }
  return items;
}

std::vector<TolvListItem> filteredItems(const std::vector<TolvListItem>& all, const Controls& controls,
                                        const std::optional<quarn::SaveState>& saveState)
{
  const QString query = controls.search.trimmed();
  std::vector<TolvListItem> rows;
  for (TolvListItem& item : deduped(all)) {
    if (controls.sort == TolvSort::regional && !item.regionalDexNum)
      continue;
    if (!matchesSearch(item, query) || !matchesFilter(item, controls.filter, saveState))
      continue;
    if (controls.typeFilter &&
        std::find(item.types.begin(), item.types.end(), *controls.typeFilter) == item.types.end())
      continue;
    rows.push_back(std::move(item));
  }
  return sortItems(std::move(rows), controls.sort);
}

std::vector<std::int64_t> speciesKeys(const std::vector<TolvListItem>& rows)
{
  std::vector<std::int64_t> keys;
  keys.reserve(rows.size());
  for (const TolvListItem& item : rows)
    keys.push_back(item.speciesKey);
  return keys;
}

std::vector<TolvListItem> selectedForms(const std::vector<TolvListItem>& all,
                                        const std::optional<TolvSelection>& selection)
{
  std::vector<TolvListItem> forms;
  if (!selection)
    return forms;
  for (const TolvListItem& item : all) {
    if (item.speciesKey == selection->speciesKey)
      forms.push_back(item);
  }
  std::stable_sort(forms.begin(), forms.end(), [](const TolvListItem& a, const TolvListItem& b) {
    const int rankA = formRank(a.formKey);
    const int rankB = formRank(b.formKey);
    if (rankA != rankB)
      return rankA < rankB;
    return rankA == 1 && a.formKey < b.formKey;
  });
  return forms;
}

std::optional<QString> regionalScopeHint(TolvSort sort, bool hasSaveState, quarn::GameVersion version,
                                         const LoadedSave& loaded)
{
  if (sort != TolvSort::regional || !hasSaveState || quarn::generation(version) != 3)
    return std::nullopt;
  const auto* save = std::get_if<quarn::GBASave>(&loaded);
  if (!save || save->nationalDexUnlocked())
    return std::nullopt;
  return QString::fromUtf8(quarn::region(version)) + QStringLiteral(" Pokédex — National Dex locked");
}

} // namespace ostrel::SpeciesListPipeline
