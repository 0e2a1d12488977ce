#include "OstrelTolv/SaveDocument.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "OstrelTolv/GameDataService.h"
#include "OstrelTolv/SaveDocumentRecordSupport.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/StatCalculator.h"

namespace ostrel {

namespace {

using quarn::Gen5Save;
using quarn::Pk5;
using Gen5Slot = SaveDocument::Gen5Slot;

bool boxInRange(std::int64_t box, std::int64_t slot)
{
  return box >= 0 && box < Gen5Save::boxCount && slot >= 0 && slot < Gen5Save::monsPerBox;
}

// A slot address the storage operations may name: a box slot of the save or a party place 0–5.
bool addressInRange(const Gen5Slot& slot)
{
  return slot.isParty() ? slot.slot >= 0 && slot.slot < Gen5Save::partySlots
                        : boxInRange(slot.box, slot.slot);
}

Pk5 boxRecord(const Gen5Save& save, std::int64_t box, std::int64_t slot)
{
  return Pk5(save.boxRecord(box, slot), false);
}

bool boxOccupied(const Gen5Save& save, std::int64_t box, std::int64_t slot)
{
  return !Pk5::isEmpty(save.boxRecord(box, slot));
}

Pk5 emptyRecord()
{
  return Pk5(Pk5::emptyBoxRecord(), false);
}

std::optional<Pk5> recordAt(const Gen5Save& save, const Gen5Slot& slot)
{
  if (slot.isParty()) {
    if (slot.slot < 0)
      return std::nullopt;
    std::vector<Pk5> party = save.party();
    if (static_cast<std::size_t>(slot.slot) >= party.size())
      return std::nullopt;
    return std::move(party[static_cast<std::size_t>(slot.slot)]);
  }
  if (!boxInRange(slot.box, slot.slot) || !boxOccupied(save, slot.box, slot.slot))
    return std::nullopt;
  return boxRecord(save, slot.box, slot.slot);
}

bool writeBack(Gen5Save& save, const Gen5Slot& slot, const Pk5& record)
{
  if (slot.isParty()) {
    if (!record.isParty() || record.raw().size() < 220)
      return false;
    save.setPartyPokemon(record, slot.slot);
    return true;
  }
  if (record.isParty() || record.raw().size() < 136)
    return false;
  save.setBoxPokemon(record, slot.box, slot.slot);
  return true;
}

std::optional<std::pair<std::int64_t, std::int64_t>> firstFree(const Gen5Save& save)
{
  for (std::int64_t box = 0; box < Gen5Save::boxCount; ++box)
    for (std::int64_t slot = 0; slot < Gen5Save::monsPerBox; ++slot)
      if (!boxOccupied(save, box, slot))
        return std::make_pair(box, slot);
  return std::nullopt;
}

std::int64_t partySize(const Gen5Save& save)
{
  return static_cast<std::int64_t>(save.party().size());
}

// The base PP of a Generation V move; 0 for move 0 or a move the game data does not know.
std::int64_t gen5PP(std::int64_t moveID)
{
  if (moveID == 0)
    return 0;
  const auto info = GameDataService::shared().gen5Move(moveID);
  return info ? std::max<std::int64_t>(info->pp, 0) : 0;
}

} // namespace

// --- Species data --------------------------------------------------------------------------------------

std::optional<SaveDocument::Gen5SpeciesData> SaveDocument::gen5SpeciesData(std::int64_t species) const
{
  const auto entry = recordsupport::speciesEntry(encyclopediaStore(), speciesDataVersion(), species);
  if (!entry)
    return std::nullopt;
  return Gen5SpeciesData{entry->baseStats, entry->growthRate, entry->genderRatio, entry->abilityIDs,
                         entry->hiddenAbilityID};
}

bool SaveDocument::gen5GenderIsEditable(const Gen5Slot& slot) const
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen5SpeciesData(record->species());
  return data && recordsupport::isMixedGender(data->genderRatio);
}

// --- Record edits --------------------------------------------------------------------------------------

bool SaveDocument::editGen5(const Gen5Slot& slot, bool recomputeStats,
                            const std::function<void(Pk5&)>& change)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    auto record = recordAt(save, slot);
    if (!record)
      return false;
    change(*record);
    // Forms with base stats of their own are not in the entry, so their stats are left as they are.
    if (recomputeStats && record->isParty() && !record->formAltersBaseStats())
      if (const auto data = gen5SpeciesData(record->species()))
        record->recomputeBattleStats(data->base);
    return writeBack(save, slot, *record);
  });
}

bool SaveDocument::healGen5(const Gen5Slot& slot)
{
  return editGen5(slot, false, [](Pk5& pk) {
    pk.clearStatus();
    pk.restoreHP();
  });
}

bool SaveDocument::restoreGen5HP(const Gen5Slot& slot)
{
  return editGen5(slot, false, [](Pk5& pk) { pk.restoreHP(); });
}

bool SaveDocument::setGen5Species(const Gen5Slot& slot, std::int64_t species)
{
  const auto data = gen5SpeciesData(species);
  if (!data)
    return false;
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto current = recordAt(*save, slot);
  if (!current)
    return false;
  const auto currentData = gen5SpeciesData(current->species());
  const std::int64_t currentGrowth = currentData ? currentData->growth : data->growth;
  const std::string name =
      recordsupport::upperSpeciesName(encyclopediaStore(), speciesDataVersion(), species);
  return editGen5(slot, true, [&](Pk5& pk) {
    const std::int64_t level =
        quarn::StatCalculator::level(static_cast<std::uint32_t>(pk.experience()), currentGrowth);
    pk.setSpecies(species, data->genderRatio, data->abilities, data->hiddenAbilityID, 0);
    pk.setLevel(level, data->growth);
    if (!pk.hasNickname())
      pk.clearNickname(name);
  });
}

bool SaveDocument::setGen5Nickname(const Gen5Slot& slot, const QString& name)
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const std::string defaultName =
      recordsupport::upperSpeciesName(encyclopediaStore(), speciesDataVersion(), record->species());
  const std::string trimmed = recordsupport::trimmedName(name);
  return editGen5(slot, false, [&](Pk5& pk) {
    if (trimmed.empty())
      pk.clearNickname(defaultName);
    else
      pk.setNickname(trimmed, defaultName);
  });
}

bool SaveDocument::setGen5Level(const Gen5Slot& slot, std::int64_t level)
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen5SpeciesData(record->species());
  if (!data)
    return false;
  return editGen5(slot, true, [&](Pk5& pk) { pk.setLevel(level, data->growth); });
}

bool SaveDocument::setGen5HeldItem(const Gen5Slot& slot, std::int64_t item)
{
  if (!recordsupport::fitsU16(item))
    return false;
  return editGen5(slot, false, [&](Pk5& pk) { pk.setHeldItem(item); });
}

bool SaveDocument::setGen5Move(const Gen5Slot& slot, std::int64_t index, std::int64_t moveID)
{
  if (!recordsupport::isMoveIndex(index) || !recordsupport::fitsU16(moveID))
    return false;
  const std::int64_t pp = gen5PP(moveID);
  const auto i = static_cast<std::size_t>(index);
  return editGen5(slot, false, [&](Pk5& pk) {
    pk.setMove(i, moveID);
    pk.setPPUps(i, 0);
    pk.setPP(i, pp);
  });
}

bool SaveDocument::setGen5MovePPUps(const Gen5Slot& slot, std::int64_t index, std::int64_t ppUps)
{
  if (!recordsupport::isMoveIndex(index))
    return false;
  const std::int64_t ups = std::clamp<std::int64_t>(ppUps, 0, 3);
  const auto i = static_cast<std::size_t>(index);
  return editGen5(slot, false, [&](Pk5& pk) {
    pk.setPPUps(i, ups);
    pk.setPP(i, recordsupport::maxPP(gen5PP(pk.moves()[i]), ups));
  });
}

bool SaveDocument::setGen5IVs(const Gen5Slot& slot, const std::vector<std::int64_t>& ivs)
{
  const auto spread = recordsupport::sixValues(ivs);
  if (!spread)
    return false;
  return editGen5(slot, true, [&](Pk5& pk) { pk.setIVs(*spread); });
}

bool SaveDocument::setGen5EVs(const Gen5Slot& slot, const std::vector<std::int64_t>& evs)
{
  const auto spread = recordsupport::sixValues(evs);
  if (!spread)
    return false;
  return editGen5(slot, true, [&](Pk5& pk) { pk.setEVs(*spread); });
}

bool SaveDocument::setGen5Ability(const Gen5Slot& slot, std::int64_t ability, bool hidden)
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen5SpeciesData(record->species());
  if (!data)
    return false;
  return editGen5(slot, false,
                  [&](Pk5& pk) { pk.setAbility(ability, data->abilities, hidden, data->hiddenAbilityID); });
}

bool SaveDocument::setGen5Friendship(const Gen5Slot& slot, std::int64_t value)
{
  return editGen5(slot, false, [&](Pk5& pk) { pk.setFriendship(value); });
}

bool SaveDocument::setGen5Ball(const Gen5Slot& slot, std::int64_t ball)
{
  if (!recordsupport::fitsU8(ball))
    return false;
  return editGen5(slot, false, [&](Pk5& pk) { pk.setPokeball(ball); });
}

bool SaveDocument::setGen5MetLevel(const Gen5Slot& slot, std::int64_t level)
{
  return editGen5(slot, false, [&](Pk5& pk) { pk.setMetLevel(level); });
}

bool SaveDocument::setGen5MetLocation(const Gen5Slot& slot, std::int64_t locationID)
{
  return editGen5(slot, false, [&](Pk5& pk) { pk.setMetLocation(locationID); });
}

bool SaveDocument::setGen5Language(const Gen5Slot& slot, std::int64_t language)
{
  if (!recordsupport::fitsU8(language))
    return false;
  return editGen5(slot, false, [&](Pk5& pk) { pk.setLanguage(language); });
}

bool SaveDocument::setGen5VisibleTID(const Gen5Slot& slot, std::int64_t id)
{
  return editGen5(slot, false, [&](Pk5& pk) { pk.setOTID(recordsupport::withVisibleTID(pk.otID(), id)); });
}

bool SaveDocument::setGen5OTName(const Gen5Slot& slot, const QString& name)
{
  const std::string text = recordsupport::fittedName(name, 7);
  return editGen5(slot, false, [&](Pk5& pk) { pk.setOTName(text); });
}

bool SaveDocument::setGen5Nature(const Gen5Slot& slot, std::int64_t nature)
{
  return editGen5(slot, true, [&](Pk5& pk) { pk.setNature(nature); });
}

bool SaveDocument::setGen5Gender(const Gen5Slot& slot, quarn::Gender gender)
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen5SpeciesData(record->species());
  if (!data || !recordsupport::isMixedGender(data->genderRatio))
    return false;
  return editGen5(slot, false, [&](Pk5& pk) { pk.setGender(gender, data->genderRatio); });
}

bool SaveDocument::setGen5Shiny(const Gen5Slot& slot, bool shiny)
{
  return editGen5(slot, false, [&](Pk5& pk) { pk.regeneratePID(shiny, pk.regularAbilitySlot()); });
}

// --- Storage -------------------------------------------------------------------------------------------

bool SaveDocument::transferGen5(const Gen5Slot& from, const Gen5Slot& to)
{
  if (from == to || !addressInRange(from) || !addressInRange(to))
    return false;
  return editSave<Gen5Save>([&](Gen5Save& save) {
    const std::int64_t count = partySize(save);
    if (!from.isParty() && !to.isParty()) {
      if (!boxOccupied(save, from.box, from.slot))
        return false;
      const Pk5 moving = boxRecord(save, from.box, from.slot);
      const bool swap = boxOccupied(save, to.box, to.slot);
      const Pk5 displaced = swap ? boxRecord(save, to.box, to.slot) : emptyRecord();
      save.setBoxPokemon(moving, to.box, to.slot);
      save.setBoxPokemon(displaced, from.box, from.slot);
      return true;
    }
    if (!from.isParty()) {
      if (!boxOccupied(save, from.box, from.slot))
        return false;
      const Pk5 moving = boxRecord(save, from.box, from.slot);
      const auto data = gen5SpeciesData(moving.species());
      if (!data)
        return false;
      const Pk5 partyForm = moving.asParty(data->base, data->growth);
      if (to.slot < count) {
        const Pk5 member = save.party()[static_cast<std::size_t>(to.slot)].asBoxed();
        save.setPartyPokemon(partyForm, to.slot);
        save.setBoxPokemon(member, from.box, from.slot);
        return true;
      }
      if (!save.addToParty(partyForm))
        return false;
      save.setBoxPokemon(emptyRecord(), from.box, from.slot);
      return true;
    }
    if (from.slot >= count)
      return false;
    if (!to.isParty()) {
      const Pk5 moving = save.party()[static_cast<std::size_t>(from.slot)].asBoxed();
      if (boxOccupied(save, to.box, to.slot)) {
        const Pk5 displaced = boxRecord(save, to.box, to.slot);
        const auto data = gen5SpeciesData(displaced.species());
        if (!data)
          return false;
        save.setBoxPokemon(moving, to.box, to.slot);
        save.setPartyPokemon(displaced.asParty(data->base, data->growth), from.slot);
        return true;
      }
      if (count < 2)
        return false;
      save.setBoxPokemon(moving, to.box, to.slot);
      return save.removeFromParty(from.slot);
    }
    if (to.slot >= count)
      return false;
    const std::vector<Pk5> party = save.party();
    save.setPartyPokemon(party[static_cast<std::size_t>(to.slot)], from.slot);
    save.setPartyPokemon(party[static_cast<std::size_t>(from.slot)], to.slot);
    return true;
  });
}

bool SaveDocument::duplicateGen5PartyMember(std::int64_t slot)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    const std::int64_t count = partySize(save);
    if (slot < 0 || slot >= count || count > Gen5Save::partySlots - 1)
      return false;
    return save.addToParty(save.party()[static_cast<std::size_t>(slot)]).has_value();
  });
}

bool SaveDocument::depositGen5PartyMember(std::int64_t slot)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    const auto free = firstFree(save);
    const std::int64_t count = partySize(save);
    if (!free || slot < 0 || slot >= count || count < 2)
      return false;
    save.setBoxPokemon(save.party()[static_cast<std::size_t>(slot)].asBoxed(), free->first, free->second);
    return save.removeFromParty(slot);
  });
}

std::optional<std::pair<std::int64_t, std::int64_t>> SaveDocument::firstFreeGen5BoxSlot() const
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  return save ? firstFree(*save) : std::nullopt;
}

bool SaveDocument::canWithdrawGen5(std::int64_t box, std::int64_t slot) const
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  return save && boxInRange(box, slot) && partySize(*save) < Gen5Save::partySlots &&
         boxOccupied(*save, box, slot);
}

bool SaveDocument::withdrawGen5BoxSlot(std::int64_t box, std::int64_t slot)
{
  if (!canWithdrawGen5(box, slot))
    return false;
  return editSave<Gen5Save>([&](Gen5Save& save) {
    const Pk5 record = boxRecord(save, box, slot);
    const auto data = gen5SpeciesData(record.species());
    if (!data || !save.addToParty(record.asParty(data->base, data->growth)))
      return false;
    save.setBoxPokemon(emptyRecord(), box, slot);
    return true;
  });
}

bool SaveDocument::releaseGen5BoxSlot(std::int64_t box, std::int64_t slot)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    if (!boxInRange(box, slot) || !boxOccupied(save, box, slot))
      return false;
    save.setBoxPokemon(emptyRecord(), box, slot);
    return true;
  });
}

// --- Clipboard and .pk5 files --------------------------------------------------------------------------

void SaveDocument::copyGen5(const Gen5Slot& slot)
{
  const auto bytes = exportPk5(slot);
  if (!bytes)
    return;
  const std::int64_t species = Pk5(*bytes, false).species();
  Gen5ClipboardPokemon copied{*bytes,
                              recordsupport::speciesName(encyclopediaStore(), speciesDataVersion(), species)};
  if (gen5Clipboard_ == copied)
    return;
  gen5Clipboard_ = std::move(copied);
  emit gen5ClipboardChanged();
}

bool SaveDocument::canPasteGen5(const std::optional<Gen5Slot>& slot) const
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!gen5Clipboard_ || !slot || !save)
    return false;
  if (!slot->isParty())
    return boxInRange(slot->box, slot->slot);
  const std::int64_t count = partySize(*save);
  return slot->slot >= 0 && (slot->slot < count || (slot->slot == count && count < Gen5Save::partySlots));
}

std::optional<quarn::Bytes> SaveDocument::exportPk5(const Gen5Slot& slot) const
{
  const auto* save = std::get_if<Gen5Save>(&loaded_);
  if (!save)
    return std::nullopt;
  const auto record = recordAt(*save, slot);
  if (!record)
    return std::nullopt;
  return record->exportPk5();
}

bool SaveDocument::importPk5(quarn::ByteSpan data, const Gen5Slot& slot)
{
  if (!std::holds_alternative<Gen5Save>(loaded_) || !addressInRange(slot))
    return false;
  std::optional<Pk5> decoded;
  try {
    decoded = Pk5::fromPk5Data(data);
  } catch (const std::exception&) {
    return false;
  }
  // A 220-byte file's battle part is dropped; a party member's is computed afresh.
  const Pk5 boxed = decoded->asBoxed();
  if (!slot.isParty())
    return editSave<Gen5Save>([&](Gen5Save& save) {
      save.setBoxPokemon(boxed, slot.box, slot.slot);
      return true;
    });
  const auto species = gen5SpeciesData(boxed.species());
  if (!species)
    return false;
  const Pk5 partyForm = boxed.asParty(species->base, species->growth);
  return editSave<Gen5Save>([&](Gen5Save& save) {
    const std::int64_t count = partySize(save);
    if (slot.slot < count) {
      save.setPartyPokemon(partyForm, slot.slot);
      return true;
    }
    return slot.slot == count && save.addToParty(partyForm).has_value();
  });
}

std::optional<SaveDocument::Gen5Slot> SaveDocument::addGen5Pokemon(const Pk5::Template& pokemon, bool toParty)
{
  const auto data = gen5SpeciesData(pokemon.species);
  if (!data)
    return std::nullopt;
  std::optional<Gen5Slot> placed;
  editSave<Gen5Save>([&](Gen5Save& save) {
    const Pk5 record = Pk5::create(pokemon, data->base, data->growth, toParty);
    if (toParty) {
      const auto index = save.addToParty(record);
      if (!index)
        return false;
      placed = Gen5Slot::party(*index);
      return true;
    }
    const auto free = firstFree(save);
    if (!free)
      return false;
    save.setBoxPokemon(record, free->first, free->second);
    placed = Gen5Slot::boxSlot(free->first, free->second);
    return true;
  });
  return placed;
}

// --- Trainer -------------------------------------------------------------------------------------------

bool SaveDocument::setGen5Money(std::int64_t money)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    save.setMoney(money);
    return true;
  });
}

bool SaveDocument::setGen5PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  return editSave<Gen5Save>([&](Gen5Save& save) {
    save.setPlayTime(hours, minutes, seconds);
    return true;
  });
}

bool SaveDocument::setGen5TrainerName(const QString& name)
{
  const std::string text = recordsupport::fittedName(name, 7);
  return editSave<Gen5Save>([&](Gen5Save& save) {
    save.setTrainerName(text);
    return true;
  });
}

} // namespace ostrel
