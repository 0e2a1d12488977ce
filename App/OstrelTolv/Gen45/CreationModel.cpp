#include "OstrelTolv/Gen45/CreationModel.h"

#include <algorithm>
#include <utility>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/PartyBrowser/PartyCreationSheet.h"
#include "OstrelTolv/Platform/Clock.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {
namespace {

constexpr std::int64_t partySize = 6;

std::uint8_t byteIn(std::int64_t value, std::int64_t high)
{
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, high));
}

QString fromUtf8(std::string_view text)
{
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CreationModel::CreationModel(SaveDocument& document, quarn::GameVersion version,
                             const CreationBackend& backend, Environment environment)
    : document_(document), version_(version), backend_(backend), environment_(std::move(environment))
{
  if (!environment_.encyclopedia)
    environment_.encyclopedia = [] { return DozoduzService::sharedStore(); };
  if (!environment_.today)
    environment_.today = [] { return Clock::now().date(); };
  if (!environment_.abilityName)
    environment_.abilityName = [](std::int64_t id) -> std::optional<std::string> {
      const auto& store = GameDataService::shared().store();
      return store ? store->abilityName(id) : std::nullopt;
    };
  state_.originGame = backend_.defaultOriginGame();
}

std::shared_ptr<const quarn::DozoduzStore> CreationModel::encyclopedia() const
{
  return environment_.encyclopedia();
}

// --- Seeding -----------------------------------------------------------------------------------------------

void CreationModel::seed()
{
  if (state_.didSeed)
    return;
  state_.didSeed = true;
  const auto trainer = backend_.trainer(document_);
  if (trainer) {
    state_.otName = trainer->name;
    state_.tid = trainer->fullID & 0xFFFF;
    state_.sid = trainer->fullID >> 16;
    state_.otGender = trainer->gender;
  }
  state_.originGame = backend_.originGame(version_);
  state_.toParty = trainer && trainer->partyCount < partySize;
  seedMoves();
}

void CreationModel::seedMoves()
{
  const auto store = encyclopedia();
  if (!store)
    return;
  state_.moves = seededMoves(store->levelUpMoves(version_, state_.species, "base"), state_.level);
}

// --- Edits -------------------------------------------------------------------------------------------------

void CreationModel::pickSpecies(std::int64_t species)
{
  state_.species = species;
  state_.abilityChoice = 0;
  seedMoves();
}

void CreationModel::setLevel(std::int64_t level)
{
  state_.level = std::clamp<std::int64_t>(level, 1, 100);
  seedMoves();
}

void CreationModel::setFriendship(std::int64_t friendship)
{
  state_.friendship = std::clamp<std::int64_t>(friendship, 0, 255);
}

void CreationModel::setNature(std::int64_t nature)
{
  state_.nature = std::clamp<std::int64_t>(nature, 0, 24);
}

void CreationModel::setAbilityChoice(std::int64_t index)
{
  state_.abilityChoice = std::max<std::int64_t>(index, 0);
}

void CreationModel::setIV(std::size_t index, std::int64_t value)
{
  if (index < state_.ivs.size())
    state_.ivs[index] = value;
}

void CreationModel::setEV(std::size_t index, std::int64_t value)
{
  if (index < state_.evs.size())
    state_.evs[index] = value;
}

void CreationModel::maxIVs()
{
  state_.ivs.fill(31);
}

void CreationModel::clearEVs()
{
  state_.evs.fill(0);
}

void CreationModel::setMove(std::size_t index, std::int64_t moveID)
{
  if (index < state_.moves.size())
    state_.moves[index] = moveID;
}

void CreationModel::chooseOrigin(quarn::GameVersion version)
{
  state_.originGame = backend_.originGame(version);
}

// --- Derived values ----------------------------------------------------------------------------------------

std::vector<quarn::TolvListItem> CreationModel::speciesList() const
{
  const auto store = encyclopedia();
  return store ? store->speciesList(version_) : std::vector<quarn::TolvListItem>{};
}

QString CreationModel::speciesName() const
{
  for (const auto& row : speciesList())
    if (row.speciesKey == state_.species)
      return QString::fromStdString(row.name);
  return QStringLiteral("#%1").arg(state_.species);
}

std::optional<CreationSpecies> CreationModel::speciesData() const
{
  return backend_.species(document_, state_.species);
}

QString CreationModel::heldItemName() const
{
  return state_.heldItem == 0 ? QStringLiteral("None") : backend_.heldItemName(state_.heldItem, version_);
}

bool CreationModel::genderEditable() const
{
  const auto data = speciesData();
  return data && data->genderRatio != 0 && data->genderRatio != 254 && data->genderRatio != 255;
}

QString CreationModel::fixedGenderText() const
{
  const auto data = speciesData();
  if (!data || data->genderRatio == 255)
    return QStringLiteral("Genderless");
  return data->genderRatio == 254 ? QStringLiteral("♀") : QStringLiteral("♂");
}

std::vector<AbilityChoice> CreationModel::abilityChoices() const
{
  std::vector<AbilityChoice> choices;
  const auto data = speciesData();
  if (!data)
    return choices;
  for (std::size_t i = 0; i < data->abilities.size(); ++i)
    choices.push_back({data->abilities[i], static_cast<std::int64_t>(i), false});
  if (backend_.offersHiddenAbility() && data->hiddenAbility)
    choices.push_back({*data->hiddenAbility, 2, true});
  return choices;
}

AbilityChoice CreationModel::selectedAbility() const
{
  const auto choices = abilityChoices();
  if (choices.empty())
    return {};
  const auto last = static_cast<std::int64_t>(choices.size()) - 1;
  return choices[static_cast<std::size_t>(std::min(state_.abilityChoice, last))];
}

QString CreationModel::abilityName(std::int64_t id) const
{
  if (const auto name = environment_.abilityName(id))
    return QString::fromStdString(*name);
  return QStringLiteral("Ability #%1").arg(id);
}

QString CreationModel::abilityText(const AbilityChoice& choice) const
{
  return abilityName(choice.id) + (choice.hidden ? QStringLiteral(" · Hidden") : QString());
}

std::vector<OriginChoice> CreationModel::originChoices() const
{
  // Only the open save's versions of this generation: another generation's save offers none.
  std::vector<OriginChoice> choices;
  for (const quarn::GameVersion version : DozoduzProfile::candidateVersions(document_.loaded()))
    if (quarn::generation(version) == backend_.generation())
      choices.push_back({version, backend_.originGame(version), fromUtf8(quarn::displayName(version))});
  if (choices.size() < 2)
    choices.clear();
  return choices;
}

QString CreationModel::originGameName() const
{
  return backend_.originGameName(state_.originGame);
}

std::int64_t CreationModel::evTotal() const
{
  std::int64_t total = 0;
  for (const std::int64_t ev : state_.evs)
    total += ev;
  return total;
}

bool CreationModel::destinationFull() const
{
  if (!state_.toParty)
    return !backend_.hasFreeBoxSlot(document_);
  const auto trainer = backend_.trainer(document_);
  return !trainer || trainer->partyCount >= partySize;
}

std::optional<QString> CreationModel::destinationWarning() const
{
  if (!destinationFull())
    return std::nullopt;
  return state_.toParty ? QStringLiteral("Party full (6/6)") : QStringLiteral("Storage full");
}

bool CreationModel::canAdd() const
{
  return !destinationFull();
}

QString CreationModel::addTitle() const
{
  return state_.toParty ? QStringLiteral("Add to Party") : QStringLiteral("Add to Box");
}

QString CreationModel::subtitle() const
{
  return QStringLiteral("Pokémon ") + fromUtf8(quarn::displayName(version_));
}

// --- Add ---------------------------------------------------------------------------------------------------

quarn::Pk4Template CreationModel::makeTemplate() const
{
  const CreationState& s = state_;
  quarn::Pk4Template t;
  t.species = s.species;
  t.level = s.level;
  t.nature = s.nature;
  // Typed values may lie outside the sliders' ranges; a plain cast would wrap them.
  t.ivs = {byteIn(s.ivs[0], 31), byteIn(s.ivs[1], 31), byteIn(s.ivs[2], 31),
           byteIn(s.ivs[3], 31), byteIn(s.ivs[4], 31), byteIn(s.ivs[5], 31)};
  t.evs = {byteIn(s.evs[0], 255), byteIn(s.evs[1], 255), byteIn(s.evs[2], 255),
           byteIn(s.evs[3], 255), byteIn(s.evs[4], 255), byteIn(s.evs[5], 255)};
  t.moves.assign(s.moves.begin(), s.moves.end());
  for (const std::int64_t move : s.moves) {
    const auto info = move != 0 ? backend_.move(move) : std::nullopt;
    t.pp.push_back(info && info->pp >= 1 ? info->pp : 0);
  }
  t.ppUps = {0, 0, 0, 0};

  const auto data = speciesData();
  if (backend_.offersHiddenAbility()) {
    const AbilityChoice chosen = selectedAbility();
    t.ability = chosen.id;
    t.abilitySlot = chosen.slot;
  } else {
    const std::vector<std::int64_t> abilities = data ? data->abilities : std::vector<std::int64_t>{};
    const auto last = static_cast<std::int64_t>(abilities.size()) - 1;
    t.ability = abilities.empty() ? 0 : abilities[static_cast<std::size_t>(std::min(s.abilityChoice, last))];
    t.abilitySlot = s.abilityChoice;
  }

  t.friendship = s.friendship;
  t.heldItem = s.heldItem;
  const QString nickname = browser::trimHorizontalWhitespace(s.nickname);
  t.isNicknamed = !nickname.isEmpty();
  t.nickname = (nickname.isEmpty() ? speciesName().toUpper() : nickname).toStdString();
  t.otName = browser::trimHorizontalWhitespace(s.otName).toStdString();
  // The record holds 16 bits of each ID: the low ones of what was typed.
  t.tid = static_cast<std::uint16_t>(s.tid & 0xFFFF);
  t.sid = static_cast<std::uint16_t>(s.sid & 0xFFFF);
  t.shiny = s.shiny;
  if (genderEditable())
    t.forcedGender = s.forceFemale ? quarn::Gender::female : quarn::Gender::male;
  t.genderRatio = data ? data->genderRatio : 255;
  t.form = 0;
  t.pokeball = 4;
  t.metLevel = s.level;
  t.metLocation = backend_.metLocation(s.originGame);
  t.eggLocation = 0;
  t.originGame = s.originGame;
  t.otGender = s.otGender;
  t.language = 2;

  const QDate today = environment_.today();
  t.metYear = today.isValid() ? std::max(today.year() - 2000, 0) : 0;
  t.metMonth = today.isValid() ? today.month() : 1;
  t.metDay = today.isValid() ? today.day() : 1;
  return t;
}

std::optional<CreatedSlot> CreationModel::add()
{
  return backend_.add(document_, makeTemplate(), state_.toParty);
}

} // namespace ostrel
