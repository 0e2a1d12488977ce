#include "OstrelTolv/Gen3/PokemonDraft.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/LevelUpMove.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Legality/Gen3Meeting.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"

namespace ostrel {

std::int64_t StatVector::total() const
{
  std::int64_t sum = 0;
  for (const std::uint8_t v : values)
    sum += v;
  return sum;
}

StatVector StatVector::from(const quarn::IVSpread& ivs)
{
  return {{ivs.hp, ivs.attack, ivs.defense, ivs.specialAttack, ivs.specialDefense, ivs.speed}};
}

StatVector StatVector::from(const quarn::EVSpread& evs)
{
  return {{evs.hp, evs.attack, evs.defense, evs.specialAttack, evs.specialDefense, evs.speed}};
}

quarn::IVSpread StatVector::ivSpread() const
{
  const StatVector& v = *this;
  return {v[StatField::hp],    v[StatField::attack],        v[StatField::defense],
          v[StatField::speed], v[StatField::specialAttack], v[StatField::specialDefense]};
}

quarn::EVSpread StatVector::evSpread() const
{
  const StatVector& v = *this;
  return {v[StatField::hp],    v[StatField::attack],        v[StatField::defense],
          v[StatField::speed], v[StatField::specialAttack], v[StatField::specialDefense]};
}

PokemonDraft::PokemonDraft(quarn::GameVariant variant, const Destination& destination,
                           const UserDefaults* defaults, QObject* parent)
    : QObject(parent), destination_(destination),
      strict_(defaults ? DozoduzRootModel::persistedLegalityStrict(*defaults)
                       : DozoduzRootModel::persistedLegalityStrict()),
      variant_(variant)
{
}

void PokemonDraft::setIVs(const StatVector& ivs)
{
  ivs_ = ivs;
  emit changed();
}

void PokemonDraft::setEVs(const StatVector& evs)
{
  evs_ = evs;
  emit changed();
}

void PokemonDraft::setIV(StatField stat, std::uint8_t value)
{
  ivs_[stat] = value;
  emit changed();
}

void PokemonDraft::setEV(StatField stat, std::uint8_t value)
{
  evs_[stat] = value;
  emit changed();
}

void PokemonDraft::setMove(int index, std::int64_t moveID)
{
  if (index < 0 || index >= static_cast<int>(moves_.size()))
    return;
  moves_[static_cast<std::size_t>(index)] = moveID;
  emit changed();
}

std::int64_t PokemonDraft::abilityCount(GameDataService& data, std::int64_t species)
{
  if (data.rules())
    return static_cast<std::int64_t>(data.rules()->abilities(species).size());
  if (data.store()) {
    const auto record = data.store()->species(species);
    return record ? static_cast<std::int64_t>(record->abilityIDs.size()) : 0;
  }
  return 0;
}

void PokemonDraft::applySpeciesDefaults(GameDataService& data, bool keepNickname)
{
  const auto record = data.species(species_);
  const std::int64_t ratio = record ? record->genderRatio : 255;
  if (ratio == 255)
    setForcedGender(quarn::Gender::genderless);
  else if (ratio == 254)
    setForcedGender(quarn::Gender::female);
  else if (ratio == 0)
    setForcedGender(quarn::Gender::male);
  else if (!forcedGender_ || *forcedGender_ == quarn::Gender::genderless)
    setForcedGender(quarn::Gender::male);

  const std::int64_t count = std::max<std::int64_t>(1, abilityCount(data, species_));
  if (abilitySlot_ >= count)
    setAbilitySlot(0);
  setFateful(std::nullopt);
  if (!keepNickname)
    setNickname(QString());
  applyOriginDefaults(data);
  applyDefaultMoves(data);
}

void PokemonDraft::applyOriginDefaults(GameDataService& data)
{
  if (!concreteVersion_)
    return;
  const quarn::GameVersion version = *concreteVersion_;
  std::optional<std::int64_t> place;
  if (data.rules()) {
    const auto resolver = data.rules()->provenanceResolver();
    place = resolver->sourceLocation(species_, version);
    const auto meeting = resolver->lowestMeeting(species_, version);
    // Below the lowest level the species can have in the game, start from where it first can be had.
    const auto floor = resolver->lowestPossibleLevel(species_, version);
    if (floor && level_ < *floor && meeting) {
      setLevel(meeting->level);
      setMetLevel(meeting->metLevel);
    } else if (meeting && meeting->metLocation && place == meeting->metLocation &&
               meeting->metLevel <= level_) {
      // Met where it first can be had, at a level it is met at there.
      setMetLevel(meeting->metLevel);
    }
  }
  if (place) {
    setMetLocation(*place);
  } else if (!quarn::Gen3Meeting::isPlaceOf(metLocation_, version)) {
    constexpr std::int64_t palletTown = 88;
    setMetLocation(
        version == quarn::GameVersion::fireRed || version == quarn::GameVersion::leafGreen ? palletTown : 0);
  }
}

void PokemonDraft::applyDefaultMoves(GameDataService& data)
{
  std::vector<quarn::LevelUpMove> learnset;
  if (data.store()) {
    learnset = concreteVersion_ ? data.store()->levelUpMoves(species_, *concreteVersion_)
                                : data.store()->levelUpMoves(species_, variant_);
  }
  std::vector<std::int64_t> taken;
  for (const quarn::LevelUpMove& entry : learnset) {
    if (entry.level > level_ || entry.moveID == 0)
      continue;
    if (std::find(taken.begin(), taken.end(), entry.moveID) == taken.end())
      taken.push_back(entry.moveID);
  }
  if (taken.size() > 4)
    taken.erase(taken.begin(), taken.end() - 4);
  std::array<std::int64_t, 4> moves{};
  std::copy(taken.begin(), taken.end(), moves.begin());
  setMoves(moves);
}

void PokemonDraft::apply(const quarn::CompetitiveSet& set)
{
  std::array<std::int64_t, 4> moves{};
  for (std::size_t i = 0; i < moves.size() && i < set.moves.size(); ++i)
    moves[i] = set.moves[i];
  setMoves(moves);
  setHeldItem(set.item);
  setAbilitySlot(set.abilitySlot);
  setNature(set.nature);
  // Generation III IVs have five bits: a larger value would disagree with the record's stats.
  StatVector ivs = StatVector::from(set.ivs);
  for (std::uint8_t& v : ivs.values)
    v = std::min<std::uint8_t>(v, 31);
  setIVs(ivs);
  setEVs(StatVector::from(set.evs));
}

void PokemonDraft::changeSpecies(std::int64_t species, GameDataService& data)
{
  const QString currentName = data.speciesName(species_).toUpper();
  const bool keepNickname = !nickname_.isEmpty() && nickname_ != currentName;
  assign(species_, species);
  applySpeciesDefaults(data, keepNickname);
}

void PokemonDraft::apply(const quarn::Pk3::Template& eventTemplate, GameDataService& data)
{
  setLevel(eventTemplate.level);
  setMetLevel(eventTemplate.metLevel);
  setMetLocation(eventTemplate.metLocation);
  setHeldItem(eventTemplate.heldItem);
  setOriginGame(eventTemplate.originGame);
  setFateful(eventTemplate.modernFatefulEncounter);
  applyDefaultMoves(data);
}

std::int64_t PokemonDraft::originGameCode(quarn::GameVersion version)
{
  switch (version) {
  case quarn::GameVersion::sapphire:
    return 1;
  case quarn::GameVersion::ruby:
    return 2;
  case quarn::GameVersion::emerald:
    return 3;
  case quarn::GameVersion::fireRed:
    return 4;
  case quarn::GameVersion::leafGreen:
    return 5;
  default:
    return 0;
  }
}

void PokemonDraft::ensureSeeded(GameDataService& data, const SaveDocument& document,
                                quarn::GameVersion version, std::optional<std::int64_t> firstPickerSpecies)
{
  if (seeded_)
    return;
  seeded_ = true;
  concreteVersion_ = version;
  setOriginGame(originGameCode(version));
  setMetLevel(level_);
  if (destination_.kind == Destination::Kind::box &&
      document.isBoxSlotOccupied(destination_.box, destination_.slot)) {
    if (const auto free = document.firstFreeBoxSlot(destination_.box))
      setDestination(Destination::toBox(destination_.box, *free));
  }
  // A created Pokémon carries its trainer's gender, like the trainer's own catches.
  if (const auto* save = std::get_if<quarn::GBASave>(&document.loaded()))
    setOTGender(save->trainerGender() == quarn::TrainerGender::female ? 1 : 0);

  if (firstPickerSpecies) {
    changeSpecies(*firstPickerSpecies, data);
    return;
  }
  const auto available = data.availableSpecies(variant_);
  if (!available.empty())
    changeSpecies(available.front().internalID, data);
  else
    applySpeciesDefaults(data, false);
}

} // namespace ostrel
