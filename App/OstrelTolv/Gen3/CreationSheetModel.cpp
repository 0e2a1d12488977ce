#include "OstrelTolv/Gen3/CreationSheetModel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen3/IdentityTraitsEditor.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Presentation/Gen3Reference.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"
#include "QuarnKit/Legality/DistributionEvent.h"
#include "QuarnKit/Legality/SpeciesPoolContext.h"
#include "QuarnKit/Legality/SpeciesPoolPolicy.h"

namespace ostrel {
namespace {

constexpr int partyCapacity = 6;

quarn::SpeciesPoolPolicy::Mode poolMode(bool strict)
{
  return strict ? quarn::SpeciesPoolPolicy::Mode::strict : quarn::SpeciesPoolPolicy::Mode::permissive;
}

QString qs(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

QString rawValue(CreationTab tab)
{
  switch (tab) {
  case CreationTab::basics:
    return QStringLiteral("Basics");
  case CreationTab::stats:
    return QStringLiteral("Stats");
  case CreationTab::moves:
    return QStringLiteral("Moves");
  case CreationTab::origin:
    return QStringLiteral("Origin");
  }
  return {};
}

std::optional<CreationTab> creationTab(const QString& text)
{
  for (const CreationTab tab : allCreationTabs)
    if (rawValue(tab) == text)
      return tab;
  return std::nullopt;
}

CreationSheetModel::CreationSheetModel(SaveDocument& document, BrowserModel& browser, GameDataService& data,
                                       UserDefaults& defaults)
    : document_(document), browser_(browser), data_(data), defaults_(defaults)
{
  const auto* gba = save();
  draft_ = std::make_unique<PokemonDraft>(gba ? gba->variant() : quarn::GameVariant::emerald,
                                          browser.creationDestination(), &defaults);
}

const quarn::GBASave* CreationSheetModel::save() const
{
  return std::get_if<quarn::GBASave>(&document_.loaded());
}

quarn::GameVersion CreationSheetModel::version() const
{
  return DozoduzProfile::shared().resolvedVersion(save());
}

// --- Hero ------------------------------------------------------------------------------------------------

std::optional<quarn::SpeciesInfo> CreationSheetModel::speciesRecord() const
{
  return data_.species(draft_->species());
}

bool CreationSheetModel::genderIsChoosable() const
{
  const auto record = speciesRecord();
  return record && record->genderRatio >= 1 && record->genderRatio <= 253;
}

std::optional<QString> CreationSheetModel::heroGenderSymbol() const
{
  const auto record = speciesRecord();
  if (!record)
    return std::nullopt;
  if (genderIsChoosable())
    return draft_->forcedGender() == quarn::Gender::female ? QStringLiteral("♀") : QStringLiteral("♂");
  if (record->genderRatio == 0)
    return QStringLiteral("♂");
  if (record->genderRatio == 254)
    return QStringLiteral("♀");
  return QStringLiteral("⚲");
}

// --- Species scope and options ---------------------------------------------------------------------------

bool CreationSheetModel::scopeIsNational() const
{
  return defaults_.stringValue(SettingsKeys::creationSpeciesScope) == QStringLiteral("national");
}

void CreationSheetModel::setScopeNational(bool national)
{
  defaults_.setString(SettingsKeys::creationSpeciesScope,
                      national ? QStringLiteral("national") : QStringLiteral("regional"));
}

std::vector<quarn::SpeciesInfo> CreationSheetModel::speciesOptions() const
{
  std::vector<quarn::SpeciesInfo> list;
  const quarn::GameVariant variant = draft_->variant();
  if (const auto* gba = save()) {
    for (const auto& entry :
         data_.speciesPool(quarn::SpeciesPoolContext::from(*gba, version()), poolMode(draft_->strict())))
      list.push_back(entry.species);
  }
  if (list.empty())
    list = draft_->strict() ? data_.availableSpecies(variant) : data_.allSpecies(variant);
  if (scopeIsNational() || !data_.rules())
    return list;
  const std::set<std::int64_t> regional = data_.rules()->data().regionalDexSpecies(variant);
  if (regional.empty())
    return list;
  std::erase_if(list, [&](const quarn::SpeciesInfo& s) { return !regional.contains(s.internalID); });
  return list;
}

std::vector<quarn::SpeciesInfo>
CreationSheetModel::speciesPickerOptions(const std::vector<quarn::SpeciesInfo>& offered) const
{
  const std::int64_t current = draft_->species();
  if (std::any_of(offered.begin(), offered.end(),
                  [&](const quarn::SpeciesInfo& s) { return s.internalID == current; }))
    return offered;
  const auto record = speciesRecord();
  if (!record)
    return offered;
  std::vector<quarn::SpeciesInfo> list;
  list.push_back(*record);
  list.insert(list.end(), offered.begin(), offered.end());
  std::stable_sort(list.begin(), list.end(), [](const quarn::SpeciesInfo& a, const quarn::SpeciesInfo& b) {
    return std::pair(a.nationalDex, a.internalID) < std::pair(b.nationalDex, b.internalID);
  });
  return list;
}

void CreationSheetModel::seed()
{
  const auto options = speciesOptions();
  std::optional<std::int64_t> first;
  if (!options.empty())
    first = options.front().internalID;
  draft_->ensureSeeded(data_, document_, version(), first);
}

// --- Tabs ------------------------------------------------------------------------------------------------

std::map<std::int64_t, SpeciesRowProvenance> CreationSheetModel::speciesRowProvenance() const
{
  const auto* gba = save();
  if (!gba)
    return {};
  const quarn::SpeciesPoolContext context = quarn::SpeciesPoolContext::from(*gba, version());
  auto map = data_.speciesRowProvenance(context, poolMode(draft_->strict()));
  if (!speciesRecord())
    return map;
  const auto options = speciesOptions();
  const std::int64_t species = draft_->species();
  if (std::any_of(options.begin(), options.end(),
                  [species](const quarn::SpeciesInfo& s) { return s.internalID == species; }))
    return map;
  if (const auto entry = data_.speciesPoolEntry(species, context))
    if (const auto caption = SpeciesRowProvenance::make(*entry))
      map[species] = *caption;
  return map;
}

void CreationSheetModel::setNickname(const QString& text)
{
  draft_->setNickname(firstGraphemes(text, 10));
}

std::optional<QString> CreationSheetModel::nicknameCaption() const
{
  if (draft_->language() == 2)
    return std::nullopt;
  return QStringLiteral("Default names are English-only \u2014 on a ") +
         Gen3Reference::languageName(draft_->language()) +
         QStringLiteral(" cartridge this counts as a nickname.");
}

GenderSeg CreationSheetModel::activeGenderSeg() const
{
  if (genderIsChoosable())
    return draft_->forcedGender() == quarn::Gender::female ? GenderSeg::female : GenderSeg::male;
  const auto record = speciesRecord();
  if (record && record->genderRatio == 0)
    return GenderSeg::male;
  if (record && record->genderRatio == 254)
    return GenderSeg::female;
  return GenderSeg::genderless;
}

void CreationSheetModel::chooseGender(GenderSeg segment)
{
  if (!genderIsChoosable() || segment == GenderSeg::genderless)
    return;
  draft_->setForcedGender(segment == GenderSeg::female ? quarn::Gender::female : quarn::Gender::male);
}

std::vector<std::int64_t> CreationSheetModel::abilityIDs() const
{
  if (data_.rules())
    return data_.rules()->abilities(draft_->species());
  if (const auto record = speciesRecord())
    return record->abilityIDs;
  return {};
}

std::vector<std::int64_t> CreationSheetModel::heldItemOptions() const
{
  // A new Pokémon starts without a letter: Mail is given to a party member from the inspector.
  std::vector<std::int64_t> items = data_.availableItemIDs(draft_->variant());
  std::erase_if(items, [](std::int64_t item) { return quarn::Gen3ItemIDs::isMail(item); });
  return items;
}

std::int64_t CreationSheetModel::evTotal() const
{
  return draft_->evs().total();
}

std::optional<std::int64_t> CreationSheetModel::baseStatTotal() const
{
  const auto record = speciesRecord();
  if (!record)
    return std::nullopt;
  const quarn::BaseStats& b = record->baseStats;
  return std::int64_t{b.hp} + b.attack + b.defense + b.speed + b.specialAttack + b.specialDefense;
}

std::vector<quarn::MoveInfo> CreationSheetModel::movePool() const
{
  return draft_->strict() ? data_.legalMoves(draft_->species(), version()) : data_.allMoves();
}

std::vector<quarn::CompetitiveSet> CreationSheetModel::suggestedSets() const
{
  if (!data_.rules())
    return {};
  auto sets = data_.rules()->data().competitiveSets(draft_->species(), draft_->variant());
  if (!draft_->strict())
    return sets;
  // Strict only offers what it would commit: a set's moves the species can't know in the game are left
  // out, and a set with more effort than the games allow is not offered.
  std::erase_if(sets, [](const quarn::CompetitiveSet& set) { return set.evs.total() > 510; });
  std::set<std::int64_t> legal;
  for (const auto& move : data_.legalMoves(draft_->species(), version()))
    legal.insert(move.id);
  if (legal.empty())
    return sets;
  for (quarn::CompetitiveSet& set : sets) {
    std::vector<std::int64_t> kept;
    for (const std::int64_t move : set.moves)
      if (move != 0 && legal.contains(move))
        kept.push_back(move);
    set.moves = std::move(kept);
  }
  return sets;
}

QString CreationSheetModel::familyName() const
{
  return qs(quarn::displayName(draft_->variant()));
}

QString CreationSheetModel::moveModeNote() const
{
  if (!draft_->strict())
    return QStringLiteral("Permissive: every move is offered, regardless of legality.");
  return QStringLiteral("Move list = legal movepool for ") + data_.speciesName(draft_->species()) +
         QStringLiteral(" in ") + familyName() + QStringLiteral(".");
}

bool CreationSheetModel::metLevelAboveLevel() const
{
  return draft_->metLevel() > draft_->level();
}

QString CreationSheetModel::originNote() const
{
  if (metLevelAboveLevel())
    return QStringLiteral("Met level is above the current level \u2014 it'll be clamped to ") +
           QString::number(draft_->level()) + QStringLiteral(" on Add (you can't be met above your level).");
  return QStringLiteral("Defaults match ") + familyName() +
         QStringLiteral("; adjust if this Pok\u00e9mon came from elsewhere.");
}

// --- Bindings --------------------------------------------------------------------------------------------

void CreationSheetModel::setLevel(std::int64_t level)
{
  draft_->setLevel(std::clamp<std::int64_t>(level, 1, 100));
}

void CreationSheetModel::setFriendship(double value)
{
  const double rounded = std::round(value); // halves away from zero
  draft_->setFriendship(static_cast<std::int64_t>(std::clamp(rounded, 0.0, 255.0)));
}

void CreationSheetModel::setMetLocation(std::int64_t location)
{
  draft_->setMetLocation(std::clamp<std::int64_t>(location, 0, 255));
}

void CreationSheetModel::setIV(StatField stat, std::int64_t value)
{
  // Generation III IVs have five bits.
  draft_->setIV(stat, static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 31)));
}

void CreationSheetModel::setEV(StatField stat, std::int64_t value)
{
  const std::int64_t others = draft_->evs().total() - draft_->evs()[stat];
  const std::int64_t budget = std::clamp<std::int64_t>(510 - others, 0, 255);
  draft_->setEV(stat, static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, budget)));
}

void CreationSheetModel::setMove(int index, std::int64_t moveID)
{
  draft_->setMove(index, moveID);
}

// --- Record ----------------------------------------------------------------------------------------------

std::vector<std::uint8_t> CreationSheetModel::movePPs() const
{
  std::vector<std::uint8_t> pps;
  for (const std::int64_t id : draft_->moves()) {
    std::int64_t pp = 0;
    if (id != 0)
      if (const auto move = data_.move(id))
        pp = std::clamp<std::int64_t>(move->pp, 0, 255);
    pps.push_back(static_cast<std::uint8_t>(pp));
  }
  return pps;
}

quarn::Gen3Name CreationSheetModel::effectiveNickname() const
{
  QString text = draft_->nickname();
  const auto blank = [](QChar c) { return c.isSpace() && c != u'\n' && c != u'\r'; };
  while (!text.isEmpty() && blank(text.front()))
    text.remove(0, 1);
  while (!text.isEmpty() && blank(text.back()))
    text.chop(1);
  if (!text.isEmpty())
    return quarn::Gen3Name::custom(text.left(10).toStdString());
  const std::string name = data_.speciesName(draft_->species()).toUpper().toStdString();
  return draft_->language() == 2 ? quarn::Gen3Name::defaultSpeciesName(name) : quarn::Gen3Name::custom(name);
}

quarn::Pk3::Template CreationSheetModel::makeTemplate() const
{
  const PokemonDraft& d = *draft_;
  const auto record = speciesRecord();
  const auto u16 = [](std::int64_t v) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(v, 0, 65535));
  };
  std::vector<std::uint16_t> moves;
  for (const std::int64_t id : d.moves())
    moves.push_back(u16(id));
  const std::int64_t abilitySlot = PokemonDraft::abilityCount(data_, d.species()) >= 2 ? d.abilitySlot() : 0;
  const auto* gba = save();
  return quarn::Pk3::Template(
      u16(d.species()), d.level(), d.nature(), d.ivs().ivSpread(), d.evs().evSpread(), moves, movePPs(),
      {0, 0, 0, 0}, abilitySlot, static_cast<std::uint8_t>(std::clamp<std::int64_t>(d.friendship(), 0, 255)),
      u16(d.heldItem()), effectiveNickname(), gba ? gba->trainerName() : std::string(),
      gba ? gba->trainerID() : std::uint16_t{0}, gba ? gba->secretID() : std::uint16_t{0}, d.shiny(),
      genderIsChoosable() ? d.forcedGender() : std::nullopt, record ? record->genderRatio : 255, d.ball(),
      std::min(d.metLevel(), d.level()), d.metLocation(), d.originGame(), d.otGender(), d.language(),
      d.fateful());
}

quarn::Pk3 CreationSheetModel::buildPokemon(bool party) const
{
  quarn::BaseStats base{1, 1, 1, 1, 1, 1};
  if (const auto versioned = data_.species(draft_->species(), version()))
    base = versioned->baseStats;
  else if (const auto plain = speciesRecord())
    base = plain->baseStats;
  return quarn::Pk3::create(makeTemplate(), base, data_.growthRate(draft_->species()), party);
}

quarn::LegalityReport CreationSheetModel::legality() const
{
  const auto* gba = save();
  if (!data_.rules() || !gba)
    return {};
  return data_.rules()->legality(buildPokemon(false).decoded(), *gba, version());
}

QString CreationSheetModel::legalitySummary(const quarn::LegalityReport& report)
{
  if (report.isLegal())
    return QStringLiteral("No issues detected.");
  return QString::fromStdString(report.issues.front().message);
}

// --- Verified event record -------------------------------------------------------------------------------

std::optional<quarn::Gen3EventEncounter> CreationSheetModel::eventEncounter() const
{
  return quarn::Gen3EventEncounters::encounter(draft_->species(), version());
}

QString CreationSheetModel::eventSubtitle(quarn::Gen3EventEncounter encounter)
{
  return qs(quarn::routeName(encounter)) + QStringLiteral(" · Lv ") +
         QString::number(quarn::level(encounter)) + QStringLiteral(" · ") +
         qs(quarn::displayName(quarn::ticket(encounter)));
}

QString CreationSheetModel::eventHelp(quarn::Gen3EventEncounter encounter) const
{
  QString text = QStringLiteral("Fill the draft from the real ") + qs(quarn::routeName(encounter)) +
                 QStringLiteral(" encounter: level ") + QString::number(quarn::level(encounter)) +
                 QStringLiteral(", its met location, the fateful-encounter flag");
  if (encounter == quarn::Gen3EventEncounter::emeraldLatios ||
      encounter == quarn::Gen3EventEncounter::emeraldLatias)
    text += QStringLiteral(" and the ") + data_.itemName(191);
  return text + QStringLiteral(". Everything stays editable — the game leaves nature, IVs and ball to you.");
}

void CreationSheetModel::applyVerifiedEventRecord(quarn::Gen3EventEncounter encounter)
{
  const auto* gba = save();
  if (!gba)
    return;
  const PokemonDraft& d = *draft_;
  const auto eventTemplate = quarn::templateFor(encounter, version(), gba->trainerName(), gba->trainerID(),
                                                gba->secretID(), d.otGender(), d.language(), std::nullopt,
                                                d.ball(), d.nature(), d.ivs().ivSpread(), d.shiny());
  if (eventTemplate)
    draft_->apply(*eventTemplate, data_);
}

// --- Destination and Add ---------------------------------------------------------------------------------

QString CreationSheetModel::boxShortLabel(int box) const
{
  const auto* gba = save();
  if (!gba || box < 0 || box >= quarn::GBASave::boxCount)
    return QStringLiteral("Box %1").arg(box + 1);
  return StorageGridLogic::boxDisplayName(*gba, box);
}

QString CreationSheetModel::boxDestinationLabel(int box) const
{
  int occupied = 0;
  if (const auto* gba = save(); gba && box >= 0 && box < quarn::GBASave::boxCount)
    for (const auto& slot : gba->box(box))
      occupied += slot ? 1 : 0;
  return boxShortLabel(box) + QStringLiteral("  (%1/30)").arg(occupied);
}

void CreationSheetModel::selectBox(int box)
{
  const int index = std::clamp(box, 0, quarn::GBASave::boxCount - 1);
  draft_->setDestination(
      PokemonDraft::Destination::toBox(index, document_.firstFreeBoxSlot(index).value_or(0)));
}

void CreationSheetModel::chooseBoxDestination()
{
  if (draft_->destination().kind == PokemonDraft::Destination::Kind::party)
    selectBox(0);
}

void CreationSheetModel::choosePartyDestination()
{
  draft_->setDestination(PokemonDraft::Destination::toParty());
}

int CreationSheetModel::slotStep() const
{
  const auto& dest = draft_->destination();
  return dest.kind == PokemonDraft::Destination::Kind::party ? 1 : dest.slot + 1;
}

void CreationSheetModel::setSlotStep(int value)
{
  const auto& dest = draft_->destination();
  const int box = dest.kind == PokemonDraft::Destination::Kind::party ? 0 : dest.box;
  draft_->setDestination(PokemonDraft::Destination::toBox(box, std::clamp(value - 1, 0, 29)));
}

int CreationSheetModel::partyCount() const
{
  const auto* gba = save();
  return gba ? gba->partyCount() : 0;
}

bool CreationSheetModel::destinationIsFull() const
{
  const auto& dest = draft_->destination();
  if (dest.kind == PokemonDraft::Destination::Kind::box)
    return !document_.firstFreeBoxSlot(dest.box).has_value();
  return !save() || partyCount() >= partyCapacity;
}

std::optional<QString> CreationSheetModel::strictCommitBlock() const
{
  const auto* gba = save();
  if (!draft_->strict() || !data_.rules() || !gba)
    return std::nullopt;
  QStringList lines;
  const quarn::GameVersion v = version();
  const std::int64_t species = draft_->species();
  const auto pool =
      data_.speciesPool(quarn::SpeciesPoolContext::from(*gba, v), quarn::SpeciesPoolPolicy::Mode::strict);
  if (!pool.empty()) {
    const bool inPool =
        std::any_of(pool.begin(), pool.end(), [&](const auto& e) { return e.species.internalID == species; });
    if (!inPool) {
      lines << data_.speciesName(species) +
                   QStringLiteral(" isn't creatable under Strict — switch to Permissive to add it anyway.");
    } else {
      std::set<std::int64_t> legal;
      for (const auto& move : data_.legalMoves(species, v))
        legal.insert(move.id);
      if (!legal.empty()) {
        for (const std::int64_t move : draft_->moves()) {
          if (move == 0 || legal.contains(move))
            continue;
          lines << data_.moveName(move) + QStringLiteral(" isn't in ") + data_.speciesName(species) +
                       QStringLiteral("'s legal movepool for ") + qs(quarn::displayName(v)) +
                       QStringLiteral(" — Strict won't commit it.");
          break;
        }
      }
    }
  }
  // A preset can carry more effort than the games allow; Strict promises only legal results.
  if (draft_->evs().total() > 510)
    lines << QStringLiteral("EV total exceeds the legal cap of 510");
  if (lines.isEmpty())
    return std::nullopt;
  return lines.join(u'\n');
}

std::optional<QString> CreationSheetModel::bottomWarning() const
{
  if (destinationIsFull())
    return QStringLiteral("That destination is full — pick another.");
  QStringList lines;
  if (const auto block = strictCommitBlock())
    lines << *block;
  const quarn::LegalityReport report = legality();
  for (const auto severity : {quarn::LegalityIssue::Severity::error, quarn::LegalityIssue::Severity::warning})
    for (const auto& issue : report.issues)
      if (issue.severity == severity)
        lines << QString::fromStdString(issue.message);
  for (const auto& marker : report.markers)
    if (marker.emphasis == quarn::ProvenanceMarker::Emphasis::warning)
      lines << QString::fromStdString(marker.text);
  if (lines.isEmpty())
    return std::nullopt;
  return lines.join(u'\n');
}

bool CreationSheetModel::canAdd() const
{
  return !destinationIsFull() && !legality().hasErrors() && data_.rules().has_value() &&
         !strictCommitBlock().has_value();
}

std::optional<SlotLocation> CreationSheetModel::addPokemon()
{
  const auto record = speciesRecord();
  if (!record)
    return std::nullopt;
  const std::int64_t growth = data_.store() ? data_.growthRate(draft_->species()) : 0;
  const quarn::Pk3::Template t = makeTemplate();
  const auto versioned = data_.species(draft_->species(), version());
  const quarn::BaseStats base = versioned ? versioned->baseStats : record->baseStats;
  const auto result = document_.addPokemon(t, base, growth, draft_->destination());
  if (!result)
    return std::nullopt;
  browser_.navigate(result->location);
  return result->location;
}

} // namespace ostrel
