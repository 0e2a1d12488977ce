#include <algorithm>
#include <vector>

#include <QPointer>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"
#include "QuarnKit/Legality/LegalityReport.h"
#include "QuarnKit/Legality/ProvenanceFlags.h"

// Create Legal One: a new Generation III record of the selected species that the resolved game can hold,
// from the open save's trainer, placed in the party or the first free PC box slot.
namespace ostrel {

using quarn::GameVersion;
using quarn::Gen3EventEncounter;

namespace {

constexpr std::int64_t eventItemLatiSoulDew = 191;
constexpr std::uint8_t englishLanguage = 2;
constexpr std::int64_t pokeBall = 4;
constexpr std::int64_t plainLevel = 5;
constexpr std::uint8_t plainFriendship = 70;
constexpr quarn::IVSpread perfectIVs{31, 31, 31, 31, 31, 31};

// The level whose moves an event record knows.
std::int64_t eventMoveLevel(Gen3EventEncounter encounter)
{
  switch (encounter) {
  case Gen3EventEncounter::emeraldDeoxys:
  case Gen3EventEncounter::kantoDeoxys:
  case Gen3EventEncounter::emeraldMew:
    return 30;
  case Gen3EventEncounter::emeraldLugia:
  case Gen3EventEncounter::emeraldHoOh:
  case Gen3EventEncounter::kantoLugia:
  case Gen3EventEncounter::kantoHoOh:
    return 70;
  case Gen3EventEncounter::emeraldLatios:
  case Gen3EventEncounter::emeraldLatias:
    return 50;
  }
  return 30;
}

QString eventPlace(Gen3EventEncounter encounter)
{
  switch (encounter) {
  case Gen3EventEncounter::emeraldDeoxys:
  case Gen3EventEncounter::kantoDeoxys:
    return QStringLiteral("Birth Island");
  case Gen3EventEncounter::emeraldMew:
    return QStringLiteral("Faraway Island");
  case Gen3EventEncounter::emeraldLugia:
  case Gen3EventEncounter::emeraldHoOh:
  case Gen3EventEncounter::kantoLugia:
  case Gen3EventEncounter::kantoHoOh:
    return QStringLiteral("Navel Rock");
  case Gen3EventEncounter::emeraldLatios:
  case Gen3EventEncounter::emeraldLatias:
    return QStringLiteral("Southern Island");
  }
  return {};
}

QString versionName(GameVersion version)
{
  return QString::fromUtf8(quarn::displayName(version));
}

std::uint16_t clampU16(std::int64_t value)
{
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 65535));
}

// The games' met location of a Pokémon received in a fateful encounter (a distribution).
constexpr std::int64_t fatefulEncounterLocation = 255;

// The first place of the version's own map, for a record whose source names no place (a roaming Pokémon).
std::int64_t firstPlace(GameVersion version)
{
  constexpr std::int64_t palletTown = 88;
  return version == GameVersion::fireRed || version == GameVersion::leafGreen ? palletTown : 0;
}

} // namespace

std::optional<quarn::SpeciesPoolContext> DozoduzRootModel::poolContext() const
{
  const GameVersion version = resolvedVersion();
  if (quarn::generation(version) != 3)
    return std::nullopt;
  if (const quarn::GBASave* save = matchingSave())
    return quarn::SpeciesPoolContext::from(*save, version);
  quarn::SpeciesPoolContext context;
  context.version = version;
  context.nationalDexUnlocked = true;
  context.canLinkWithRSE = std::nullopt;
  return context;
}

std::optional<quarn::SpeciesPoolPolicy::Entry> DozoduzRootModel::poolEntry(std::int64_t speciesInternalID)
{
  const auto context = poolContext();
  if (!data_.rules() || !context)
    return std::nullopt;
  return data_.speciesPoolEntry(speciesInternalID, *context);
}

std::pair<std::vector<std::uint16_t>, std::vector<std::uint8_t>>
DozoduzRootModel::defaultMoves(const TolvDetail& detail, std::int64_t level)
{
  std::vector<std::int64_t> known;
  for (const quarn::LevelUpMove& move : detail.levelUpMoves) {
    if (move.level > level || move.moveID == 0)
      continue;
    if (std::find(known.begin(), known.end(), move.moveID) == known.end())
      known.push_back(move.moveID);
  }
  if (known.size() > 4)
    known.erase(known.begin(), known.end() - 4);
  std::vector<std::uint16_t> moves(4, 0);
  std::vector<std::uint8_t> pp(4, 0);
  for (std::size_t i = 0; i < known.size(); ++i) {
    moves[i] = clampU16(known[i]);
    if (const auto info = data_.move(known[i]))
      pp[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(info->pp, 0, 255));
  }
  return {moves, pp};
}

std::int64_t DozoduzRootModel::distributionLevel(const TolvDetail& detail) const
{
  if (!service_.store())
    return plainLevel;
  for (const quarn::AcquisitionRow& row :
       service_.store()->acquisitions(resolvedVersion(), detail.entry.speciesKey, detail.entry.formKey)) {
    if (row.method == quarn::AcquisitionMethod::event)
      return row.levelMin.value_or(plainLevel);
  }
  return plainLevel;
}

std::optional<TolvCreateRecord> DozoduzRootModel::buildCreateRecord(const TolvDetail& detail,
                                                                    const quarn::GBASave& save)
{
  const GameVersion version = resolvedVersion();
  const quarn::DozoduzEntry& entry = detail.entry;
  const std::int64_t internalID = entry.internalID;
  const std::int64_t growth = data_.growthRate(internalID);
  const quarn::Gen3Name nickname =
      quarn::Gen3Name::defaultSpeciesName(data_.speciesName(internalID).toUpper().toStdString());
  const std::string otName = save.trainerName();
  const std::uint16_t tid = save.trainerID();
  const std::uint16_t sid = save.secretID();
  // The player's own gender, as the games record it on everything the player obtains.
  const std::int64_t otGender = quarn::rawValue(save.trainerGender());

  const auto eventTemplate = [&](Gen3EventEncounter encounter, GameVersion templateVersion) {
    auto made = quarn::templateFor(encounter, templateVersion, otName, tid, sid, otGender, englishLanguage,
                                   nickname, pokeBall, 0, perfectIVs, false);
    if (made) {
      auto [moves, pp] = defaultMoves(detail, eventMoveLevel(encounter));
      made->moves = std::move(moves);
      made->pp = std::move(pp);
    }
    return made;
  };
  // An ordinary record as a player of the origin game would have it: at the lowest level the species can
  // have there, met where and at the level its source (for an evolved species, its pre-evolution's) gives.
  const auto plainTemplate = [&](GameVersion origin) {
    std::int64_t level = plainLevel;
    std::int64_t metLevel = plainLevel;
    std::int64_t metLocation = firstPlace(origin);
    if (data_.rules()) {
      const auto resolver = data_.rules()->provenanceResolver();
      if (const auto meeting = resolver->lowestMeeting(internalID, origin)) {
        level = meeting->level;
        metLevel = meeting->metLevel;
      }
      if (const auto place = resolver->sourceLocation(internalID, origin))
        metLocation = *place;
    }
    auto [moves, pp] = defaultMoves(detail, level);
    return quarn::Pk3::Template(clampU16(internalID), level, 0, perfectIVs, quarn::EVSpread{},
                                std::move(moves), std::move(pp), {0, 0, 0, 0}, 0, plainFriendship, 0,
                                nickname, otName, tid, sid, false, std::nullopt, entry.genderRatio, pokeBall,
                                metLevel, metLocation, quarn::originGameID(origin), otGender,
                                englishLanguage);
  };
  const auto record = [&](TolvCreateSource source, quarn::Pk3::Template made) {
    return TolvCreateRecord{std::move(source), std::move(made), entry.baseStats, growth};
  };

  // 1. The real record of an in-game event encounter.
  if (const auto encounter = quarn::Gen3EventEncounters::encounter(internalID, version)) {
    if (auto made = eventTemplate(*encounter, version))
      return record(TolvCreateSource::verifiedEvent(*encounter), std::move(*made));
  }

  const auto pool = poolEntry(internalID);
  // 2. A generic record of a distribution-only species.
  if (pool && pool->provenance.event &&
      pool->provenance.event->fidelity.kind == quarn::EventFidelity::Kind::genericRecordOnly) {
    const std::int64_t level = distributionLevel(detail);
    if (auto generic = quarn::Gen3EventEncounters::genericDistributionTemplate(
            internalID, level, version, otName, tid, sid, std::nullopt, otGender, englishLanguage,
            entry.genderRatio, 0, perfectIVs)) {
      quarn::Pk3::Template made = std::move(generic->recordTemplate);
      auto [moves, pp] = defaultMoves(detail, level);
      made.moves = std::move(moves);
      made.pp = std::move(pp);
      made.nickname = nickname;
      if (!quarn::Gen3Meeting::isPlaceOf(made.metLocation, version))
        made.metLocation = fatefulEncounterLocation;
      return record(TolvCreateSource::genericDistribution(), std::move(made));
    }
  }

  // 3. A trade-in from another Generation III game.
  using F = quarn::ProvenanceFlags;
  const F localSources{F::localWild,     F::localStaticOrGift, F::siblingWild,
                       F::siblingStatic, F::eventDistribution, F::evolutionOrBreedingReachable};
  if (pool && pool->provenance.flags.isDisjoint(localSources) && !pool->provenance.importableFrom.empty()) {
    std::vector<GameVersion> importable(pool->provenance.importableFrom.begin(),
                                        pool->provenance.importableFrom.end());
    std::sort(importable.begin(), importable.end(),
              [](GameVersion a, GameVersion b) { return quarn::rawValue(a) < quarn::rawValue(b); });
    for (const GameVersion origin : importable) {
      const auto encounter = quarn::Gen3EventEncounters::encounter(internalID, origin);
      if (!encounter)
        continue;
      if (auto made = eventTemplate(*encounter, origin))
        return record(TolvCreateSource::importedFrom(origin), std::move(*made));
      break;
    }
    return record(TolvCreateSource::importedFrom(importable.front()), plainTemplate(importable.front()));
  }

  // 4. An ordinary record of the game being played.
  return record(TolvCreateSource::ordinary(), plainTemplate(version));
}

QString DozoduzRootModel::createDescription(const TolvCreateSource& source, const TolvDetail& detail,
                                            const quarn::Pk3::Template& recordTemplate)
{
  const QString name = QString::fromStdString(detail.entry.name);
  const QString level = QString::number(recordTemplate.level);
  const QString metLevel = QString::number(recordTemplate.metLevel);
  const GameVersion version = resolvedVersion();
  switch (source.kind) {
  case TolvCreateSource::Kind::verifiedEvent: {
    const Gen3EventEncounter encounter = *source.encounter;
    const QString place = eventPlace(encounter);
    QString text = QStringLiteral("Builds the real ") + place + QStringLiteral(" record: Lv ") +
                   QString::number(eventMoveLevel(encounter)) + QStringLiteral(" ") + name +
                   QStringLiteral(", met at ") + place +
                   QStringLiteral(" with the fateful-encounter flag set");
    if (encounter == Gen3EventEncounter::emeraldLatios || encounter == Gen3EventEncounter::emeraldLatias)
      text += QStringLiteral(", holding the ") + data_.itemName(eventItemLatiSoulDew, version);
    return text +
           QStringLiteral(" — your save's Trainer as OT. Added to your party, or the first free PC slot.");
  }
  case TolvCreateSource::Kind::importedFrom:
    return name + QStringLiteral(" has no source in ") + versionName(version) +
           QStringLiteral(", so this builds it as a trade-in: a Lv ") + level +
           QStringLiteral(" record with ") + versionName(*source.origin) +
           QStringLiteral(" as its origin game, met at Lv ") + metLevel +
           QStringLiteral(", your save's Trainer as OT.");
  case TolvCreateSource::Kind::ordinary:
    return QStringLiteral("Adds a new Lv ") + level + QStringLiteral(" ") + name +
           QStringLiteral(
               " to your party, or the first free PC slot: your save's Trainer as OT, the moves it "
               "knows at Lv ") +
           level + QStringLiteral(", and met at Lv ") + metLevel + QStringLiteral(" in ") +
           versionName(version) + QStringLiteral(".");
  case TolvCreateSource::Kind::genericDistribution:
    return QStringLiteral("Adds a Lv ") + level + QStringLiteral(" ") + name +
           QStringLiteral(
               " with your save's Trainer as OT, to your party or the first free PC slot. This is a "
               "generic record — the real distribution's Trainer, ID and Poké Ball never existed in "
               "the game's data.");
  }
  return {};
}

std::optional<TolvCreatePreflight>
DozoduzRootModel::buildCreatePreflight(const std::optional<TolvDetail>& detail)
{
  const quarn::GBASave* save = matchingSave();
  if (!detail || !save)
    return std::nullopt;
  auto record = buildCreateRecord(*detail, *save);
  if (!record)
    return std::nullopt;
  const quarn::Pk3 made = quarn::Pk3::create(record->recordTemplate, record->baseStats, record->growth, true);
  std::vector<quarn::ProvenanceMarker> markers;
  QStringList errors;
  bool inStrictPool = true;
  if (data_.rules()) {
    const quarn::LegalityReport report = data_.rules()->legality(made.decoded(), *save, resolvedVersion());
    for (const quarn::LegalityIssue& issue : report.issues) {
      if (issue.severity == quarn::LegalityIssue::Severity::error)
        errors.push_back(QString::fromStdString(issue.message));
    }
    markers = report.markers;
    inStrictPool = !report.provenance || report.provenance->hasAnyKnownGen3Source();
  }
  QString description = createDescription(record->source, *detail, record->recordTemplate);
  return TolvCreatePreflight{std::move(record->source), std::move(record->recordTemplate),
                             record->baseStats,         record->growth,
                             std::move(description),    std::move(markers),
                             std::move(errors),         inStrictPool};
}

std::optional<SaveDocument::CreateDestination> DozoduzRootModel::firstFreeDestination() const
{
  const quarn::GBASave* save = gen3Save();
  if (!save)
    return std::nullopt;
  if (save->partyCount() < 6)
    return SaveDocument::CreateDestination::toParty();
  for (int box = 0; box < quarn::GBASave::boxCount; ++box) {
    if (const auto slot = document_.firstFreeBoxSlot(box))
      return SaveDocument::CreateDestination::toBox(box, *slot);
  }
  return std::nullopt;
}

TolvCreateAvailability DozoduzRootModel::createAvailability()
{
  TolvCreateAvailability availability;
  availability.strict = legalityStrict();
  availability.markers = routeMarkers_;
  availability.action = [] {};
  if (!detail_) {
    availability.description = QStringLiteral("Select a species to create one.");
    availability.disabledReason = QStringLiteral("Select a species first.");
    return availability;
  }
  const QString opening =
      QStringLiteral("Builds a new ") + QString::fromStdString(detail_->entry.name) +
      QStringLiteral(" and drops it into your party, or the first free PC slot. The record's "
                     "Trainer, ID and origin game all come from the open save.");
  if (kind(document_.loaded()) == LoadedSaveKind::none) {
    availability.description = opening;
    availability.disabledReason = QStringLiteral("Open a save file first.");
    return availability;
  }
  if (!createPreflight_) {
    availability.description = opening;
    availability.disabledReason = QStringLiteral(
        "Create-from-Dozoduz supports Game Boy Advance saves for now (Ruby · Sapphire · Emerald · "
        "FireRed · LeafGreen).");
    return availability;
  }
  const TolvCreatePreflight& preflight = *createPreflight_;
  availability.description = preflight.description;
  availability.markers = preflight.markers;
  availability.errors = preflight.errors;
  availability.action = [model = QPointer<DozoduzRootModel>(this)] {
    if (model)
      model->createLegalOne();
  };
  if (availability.strict && !preflight.inStrictPool) {
    const QString reason = preflight.markers.empty()
                               ? QStringLiteral("No known Generation III source in ") +
                                     versionName(resolvedVersion()) + QStringLiteral(".")
                               : QString::fromStdString(preflight.markers.front().text);
    availability.disabledReason = reason;
    availability.strictBlockReason = reason;
  } else if (!preflight.errors.isEmpty()) {
    availability.disabledReason = preflight.errors.front();
  } else if (!firstFreeDestination()) {
    availability.disabledReason = QStringLiteral("Your party and every PC box are full.");
  }
  return availability;
}

bool DozoduzRootModel::createLegalOne()
{
  const quarn::GBASave* save = matchingSave();
  if (!detail_ || !save)
    return false;
  const TolvDetail detail = *detail_;
  const auto record = buildCreateRecord(detail, *save);
  if (!record)
    return false;
  if (legalityStrict()) {
    const auto pool = poolEntry(detail.entry.internalID);
    if (!pool || !pool->provenance.hasAnyKnownGen3Source())
      return false;
  }
  const auto preflight = buildCreatePreflight(detail);
  if (!preflight || !preflight->errors.isEmpty())
    return false;
  return place(record->recordTemplate, record->baseStats, record->growth);
}

} // namespace ostrel
