#include "OstrelTolv/Browsers/ReferenceBrowserText.h"

#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

QList<uint> plainOrderKey(const QString& text)
{
  return text.normalized(QString::NormalizationForm_C).toUcs4();
}

bool plainStringLess(const QString& a, const QString& b)
{
  return plainOrderKey(a) < plainOrderKey(b);
}

QString referenceSearchQuery(const QString& search)
{
  qsizetype begin = 0;
  qsizetype end = search.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(search[begin]))
    ++begin;
  while (end > begin && blank(search[end - 1]))
    --end;
  return search.mid(begin, end - begin).toLower();
}

QString referenceSpeciesName(const quarn::DozoduzStore* store, GameDataService& data,
                             quarn::GameVersion version, std::int64_t speciesKey)
{
  if (store) {
    if (quarn::generation(version) == 3) {
      if (const auto internal = store->internalID(version, speciesKey, "base"))
        return data.speciesName(*internal);
    } else if (const auto entry = store->entry(version, speciesKey, "base")) {
      return QString::fromStdString(entry->name);
    }
  }
  return QStringLiteral("#%1").arg(speciesKey, 3, 10, QLatin1Char('0'));
}

} // namespace ostrel
