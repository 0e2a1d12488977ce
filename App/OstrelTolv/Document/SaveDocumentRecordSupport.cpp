#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"

#include <algorithm>

#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel::recordsupport {

std::optional<quarn::DozoduzEntry> speciesEntry(const std::shared_ptr<const quarn::DozoduzStore>& store,
                                                quarn::GameVersion version, std::int64_t species)
{
  if (!store)
    return std::nullopt;
  return store->entry(version, species, "base");
}

QString speciesName(const std::shared_ptr<const quarn::DozoduzStore>& store, quarn::GameVersion version,
                    std::int64_t species)
{
  if (const auto entry = speciesEntry(store, version, species))
    return QString::fromStdString(entry->name);
  return QStringLiteral("#") + QString::number(species);
}

std::string upperSpeciesName(const std::shared_ptr<const quarn::DozoduzStore>& store,
                             quarn::GameVersion version, std::int64_t species)
{
  if (const auto entry = speciesEntry(store, version, species))
    return QString::fromStdString(entry->name).toUpper().toStdString();
  return {};
}

bool isMixedGender(std::int64_t ratio)
{
  return ratio != 0 && ratio != 254 && ratio != 255;
}

QString trimmedOfSpacesAndTabs(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
  while (begin < end && blank(text[begin]))
    ++begin;
  while (end > begin && blank(text[end - 1]))
    --end;
  return text.mid(begin, end - begin);
}

std::string trimmedName(const QString& name)
{
  return trimmedOfSpacesAndTabs(name).toStdString();
}

std::string fittedName(const QString& name, int units)
{
  qsizetype length = std::min<qsizetype>(name.size(), units);
  if (length > 0 && length < name.size() && name[length - 1].isHighSurrogate())
    --length;
  return name.left(length).toStdString();
}

bool fitsU8(std::int64_t value)
{
  return value >= 0 && value <= 0xFF;
}

bool fitsU16(std::int64_t value)
{
  return value >= 0 && value <= 0xFFFF;
}

bool isMoveIndex(std::int64_t index)
{
  return index >= 0 && index <= 3;
}

std::int64_t maxPP(std::int64_t base, std::int64_t ups)
{
  if (base < 1)
    return 0;
  return base + ups * (base / 5);
}

std::optional<std::array<std::int64_t, 6>> sixValues(const std::vector<std::int64_t>& values)
{
  if (values.size() != 6)
    return std::nullopt;
  std::array<std::int64_t, 6> spread{};
  std::copy(values.begin(), values.end(), spread.begin());
  return spread;
}

std::uint32_t withVisibleTID(std::uint32_t otID, std::int64_t id)
{
  return (otID & 0xFFFF0000u) | static_cast<std::uint32_t>(std::clamp<std::int64_t>(id, 0, 0xFFFF));
}

bool holdsGen3Mail(const quarn::Pk3& record)
{
  return quarn::Gen3ItemIDs::isMail(record.decoded().heldItem);
}

std::optional<quarn::Pk3> gen3PartyForm(const quarn::Pk3& record)
{
  if (holdsGen3Mail(record))
    return std::nullopt;
  GameDataService& data = GameDataService::shared();
  const std::int64_t species = record.decoded().species;
  const std::optional<quarn::SpeciesInfo> info = data.species(species);
  if (!info)
    return std::nullopt;
  return record.asParty(info->baseStats, data.growthRate(species));
}

quarn::Pk3 emptyGen3BoxRecord()
{
  return *quarn::Pk3::fromRaw(quarn::Bytes(quarn::Pk3::boxedSize, 0));
}

} // namespace ostrel::recordsupport
