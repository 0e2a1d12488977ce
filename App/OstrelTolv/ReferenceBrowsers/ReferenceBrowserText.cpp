#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"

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

bool naturalLess(const QString& a, const QString& b)
{
  const QList<uint> x = plainOrderKey(a);
  const QList<uint> y = plainOrderKey(b);
  const auto digit = [](uint c) { return c >= u'0' && c <= u'9'; };
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < x.size() && j < y.size()) {
    if (digit(x[i]) && digit(y[j])) {
      qsizetype endX = i;
      qsizetype endY = j;
      while (endX < x.size() && digit(x[endX]))
        ++endX;
      while (endY < y.size() && digit(y[endY]))
        ++endY;
      // Leading zeros aside, the longer run is the larger number.
      qsizetype startX = i;
      qsizetype startY = j;
      while (startX + 1 < endX && x[startX] == u'0')
        ++startX;
      while (startY + 1 < endY && y[startY] == u'0')
        ++startY;
      if (endX - startX != endY - startY)
        return endX - startX < endY - startY;
      for (qsizetype k = 0; k < endX - startX; ++k)
        if (x[startX + k] != y[startY + k])
          return x[startX + k] < y[startY + k];
      i = endX;
      j = endY;
      continue;
    }
    if (x[i] != y[j])
      return x[i] < y[j];
    ++i;
    ++j;
  }
  return x.size() - i < y.size() - j;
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

const char* knownEncounterMethodLabel(std::string_view code)
{
  static const std::pair<std::string_view, const char*> labels[] = {
      {"grass", "Tall Grass"},
      {"walk", "Tall Grass"},
      {"dark_grass", "Dark Grass"},
      {"grass_spots", "Shaking Grass"},
      {"surf", "Surfing"},
      {"surf_spots", "Rippling Water (Surf)"},
      {"old_rod", "Old Rod"},
      {"good_rod", "Good Rod"},
      {"super_rod", "Super Rod"},
      {"super_rod_spots", "Rippling Water (Rod)"},
      {"rock_smash", "Rock Smash"},
      {"cave_spots", "Dust Cloud"},
      {"bridge_spots", "Flying Shadow"},
      {"hidden_grotto", "Hidden Grotto"},
      {"gift", "Gift"},
      {"gift_egg", "Gift Egg"},
      {"npc_trade", "NPC Trade"},
      {"only_one", "Fixed Encounter"},
  };
  for (const auto& [key, label] : labels)
    if (key == code)
      return label;
  return nullptr;
}

std::optional<QString> timeBandLabel(const std::optional<std::string>& code)
{
  if (code == "morn")
    return QStringLiteral("Morning");
  if (code == "day")
    return QStringLiteral("Day");
  if (code == "nite")
    return QStringLiteral("Night");
  return std::nullopt;
}

std::optional<QString> seasonLabel(const std::optional<std::string>& code)
{
  for (const char* season : {"spring", "summer", "autumn", "winter"}) {
    if (code == season) {
      const QString text = QString::fromUtf8(season);
      return text.left(1).toUpper() + text.mid(1);
    }
  }
  return std::nullopt;
}

} // namespace ostrel
