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
