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

using quarn::Gen4Save;
using quarn::Pk4;
using Gen4Slot = SaveDocument::Gen4Slot;

bool boxInRange(std::int64_t box, std::int64_t slot)
{
  return box >= 0 && box < Gen4Save::boxCount && slot >= 0 && slot < Gen4Save::monsPerBox;
}

// A slot address the storage operations may name: a box slot of the save or a party place 0–5.
bool addressInRange(const Gen4Slot& slot)
{
  return slot.isParty() ? slot.slot >= 0 && slot.slot < Gen4Save::partySlots
                        : boxInRange(slot.box, slot.slot);
}

Pk4 boxRecord(const Gen4Save& save, std::int64_t box, std::int64_t slot)
{
  return Pk4(save.boxRecord(box, slot), false);
}

bool boxOccupied(const Gen4Save& save, std::int64_t box, std::int64_t slot)
{
  return !Pk4::isEmpty(save.boxRecord(box, slot));
}

Pk4 emptyRecord()
{
  return Pk4(Pk4::emptyBoxRecord(), false);
}

// The record at a slot: a party member, or an occupied box slot.
std::optional<Pk4> recordAt(const Gen4Save& save, const Gen4Slot& slot)
{
  if (slot.isParty()) {
    if (slot.slot < 0)
      return std::nullopt;
    std::vector<Pk4> party = save.party();
    if (static_cast<std::size_t>(slot.slot) >= party.size())
      return std::nullopt;
    return std::move(party[static_cast<std::size_t>(slot.slot)]);
  }
  if (!boxInRange(slot.box, slot.slot) || !boxOccupied(save, slot.box, slot.slot))
    return std::nullopt;
  return boxRecord(save, slot.box, slot.slot);
}

// Writes an edited record back where it came from; false when its form no longer fits the place.
bool writeBack(Gen4Save& save, const Gen4Slot& slot, const Pk4& record)
{
  if (slot.isParty()) {
    if (!record.isParty() || record.raw().size() < 236)
      return false;
    save.setPartyPokemon(record, slot.slot);
    return true;
  }
  if (record.isParty() || record.raw().size() < 136)
    return false;
  save.setBoxPokemon(record, slot.box, slot.slot);
  return true;
}

std::optional<std::pair<std::int64_t, std::int64_t>> firstFree(const Gen4Save& save)
{
  for (std::int64_t box = 0; box < Gen4Save::boxCount; ++box)
    for (std::int64_t slot = 0; slot < Gen4Save::monsPerBox; ++slot)
      if (!boxOccupied(save, box, slot))
        return std::make_pair(box, slot);
  return std::nullopt;
}

std::int64_t partySize(const Gen4Save& save)
{
  return static_cast<std::int64_t>(save.party().size());
}

// The base PP of a Generation IV move; 0 for move 0 or a move the game data does not know.
std::int64_t gen4PP(std::int64_t moveID)
{
  if (moveID == 0)
    return 0;
  const auto info = GameDataService::shared().gen4Move(moveID);
  return info ? std::max<std::int64_t>(info->pp, 0) : 0;
}

} // namespace

// --- Species data --------------------------------------------------------------------------------------

std::optional<SaveDocument::Gen4SpeciesData> SaveDocument::gen4SpeciesData(std::int64_t species) const
{
  const auto entry = recordsupport::speciesEntry(encyclopediaStore(), speciesDataVersion(), species);
  if (!entry)
    return std::nullopt;
  return Gen4SpeciesData{entry->baseStats, entry->growthRate, entry->genderRatio, entry->abilityIDs};
}

bool SaveDocument::gen4GenderIsEditable(const Gen4Slot& slot) const
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen4SpeciesData(record->species());
  return data && recordsupport::isMixedGender(data->genderRatio);
}

// --- Record edits --------------------------------------------------------------------------------------

bool SaveDocument::editGen4(const Gen4Slot& slot, bool recomputeStats,
                            const std::function<void(Pk4&)>& change)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    auto record = recordAt(save, slot);
    if (!record)
      return false;
    change(*record);
    // Forms with base stats of their own are not in the entry, so their stats are left as they are.
    if (recomputeStats && record->isParty() && !record->formAltersBaseStats())
      if (const auto data = gen4SpeciesData(record->species()))
        record->recomputeBattleStats(data->base);
    return writeBack(save, slot, *record);
  });
}

bool SaveDocument::healGen4(const Gen4Slot& slot)
{
  return editGen4(slot, false, [](Pk4& pk) {
    pk.clearStatus();
    pk.restoreHP();
  });
}

bool SaveDocument::restoreGen4HP(const Gen4Slot& slot)
{
  return editGen4(slot, false, [](Pk4& pk) { pk.restoreHP(); });
}

bool SaveDocument::setGen4Species(const Gen4Slot& slot, std::int64_t species)
{
  const auto data = gen4SpeciesData(species);
  if (!data)
    return false;
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto current = recordAt(*save, slot);
  if (!current)
    return false;
  const auto currentData = gen4SpeciesData(current->species());
  const std::int64_t currentGrowth = currentData ? currentData->growth : data->growth;
  const std::string name =
      recordsupport::upperSpeciesName(encyclopediaStore(), speciesDataVersion(), species);
  return editGen4(slot, true, [&](Pk4& pk) {
    const std::int64_t level =
        quarn::StatCalculator::level(static_cast<std::uint32_t>(pk.experience()), currentGrowth);
    pk.setSpecies(species, data->genderRatio, data->abilities, 0);
    pk.setLevel(level, data->growth);
    if (!pk.hasNickname())
      pk.clearNickname(name);
  });
}

bool SaveDocument::setGen4Nickname(const Gen4Slot& slot, const QString& name)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const std::string defaultName =
      recordsupport::upperSpeciesName(encyclopediaStore(), speciesDataVersion(), record->species());
  const std::string trimmed = recordsupport::trimmedName(name);
  return editGen4(slot, false, [&](Pk4& pk) {
    if (trimmed.empty())
      pk.clearNickname(defaultName);
    else
      pk.setNickname(trimmed, defaultName);
  });
}

bool SaveDocument::setGen4Level(const Gen4Slot& slot, std::int64_t level)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen4SpeciesData(record->species());
  if (!data)
    return false;
  return editGen4(slot, true, [&](Pk4& pk) { pk.setLevel(level, data->growth); });
}

bool SaveDocument::setGen4HeldItem(const Gen4Slot& slot, std::int64_t item)
{
  if (!recordsupport::fitsU16(item))
    return false;
  return editGen4(slot, false, [&](Pk4& pk) { pk.setHeldItem(item); });
}

bool SaveDocument::setGen4Move(const Gen4Slot& slot, std::int64_t index, std::int64_t moveID)
{
  if (!recordsupport::isMoveIndex(index) || !recordsupport::fitsU16(moveID))
    return false;
  const std::int64_t pp = gen4PP(moveID);
  const auto i = static_cast<std::size_t>(index);
  return editGen4(slot, false, [&](Pk4& pk) {
    pk.setMove(i, moveID);
    pk.setPPUps(i, 0);
    pk.setPP(i, pp);
  });
}

bool SaveDocument::setGen4MovePPUps(const Gen4Slot& slot, std::int64_t index, std::int64_t ppUps)
{
  if (!recordsupport::isMoveIndex(index))
    return false;
  const std::int64_t ups = std::clamp<std::int64_t>(ppUps, 0, 3);
  const auto i = static_cast<std::size_t>(index);
  return editGen4(slot, false, [&](Pk4& pk) {
    pk.setPPUps(i, ups);
    pk.setPP(i, recordsupport::maxPP(gen4PP(pk.moves()[i]), ups));
  });
}

bool SaveDocument::setGen4IVs(const Gen4Slot& slot, const std::vector<std::int64_t>& ivs)
{
  const auto spread = recordsupport::sixValues(ivs);
  if (!spread)
    return false;
  return editGen4(slot, true, [&](Pk4& pk) { pk.setIVs(*spread); });
}

bool SaveDocument::setGen4EVs(const Gen4Slot& slot, const std::vector<std::int64_t>& evs)
{
  const auto spread = recordsupport::sixValues(evs);
  if (!spread)
    return false;
  return editGen4(slot, true, [&](Pk4& pk) { pk.setEVs(*spread); });
}

bool SaveDocument::setGen4Ability(const Gen4Slot& slot, std::int64_t ability)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen4SpeciesData(record->species());
  if (!data)
    return false;
  return editGen4(slot, false, [&](Pk4& pk) { pk.setAbility(ability, data->abilities, data->genderRatio); });
}

bool SaveDocument::setGen4Friendship(const Gen4Slot& slot, std::int64_t value)
{
  return editGen4(slot, false, [&](Pk4& pk) { pk.setFriendship(value); });
}

bool SaveDocument::setGen4Ball(const Gen4Slot& slot, std::int64_t ball)
{
  if (!recordsupport::fitsU8(ball))
    return false;
  return editGen4(slot, false, [&](Pk4& pk) { pk.setPokeball(ball); });
}

bool SaveDocument::setGen4MetLevel(const Gen4Slot& slot, std::int64_t level)
{
  return editGen4(slot, false, [&](Pk4& pk) { pk.setMetLevel(level); });
}

bool SaveDocument::setGen4MetLocation(const Gen4Slot& slot, std::int64_t locationID)
{
  if (!recordsupport::fitsU16(locationID))
    return false;
  return editGen4(slot, false, [&](Pk4& pk) { pk.setMetLocation(locationID); });
}

bool SaveDocument::setGen4Language(const Gen4Slot& slot, std::int64_t language)
{
  if (!recordsupport::fitsU8(language))
    return false;
  return editGen4(slot, false, [&](Pk4& pk) { pk.setLanguage(language); });
}

bool SaveDocument::setGen4VisibleTID(const Gen4Slot& slot, std::int64_t id)
{
  return editGen4(slot, false, [&](Pk4& pk) { pk.setOTID(recordsupport::withVisibleTID(pk.otID(), id)); });
}

bool SaveDocument::setGen4OTName(const Gen4Slot& slot, const QString& name)
{
  const std::string text = recordsupport::fittedName(name, 7);
  return editGen4(slot, false, [&](Pk4& pk) { pk.setOTName(text); });
}

namespace {
// The gender ratio of the species at a slot; genderless (255) without a species, store or entry, so that
// a PID search does not constrain the gender.
std::int64_t ratioOr255(const std::optional<SaveDocument::Gen4SpeciesData>& data)
{
  return data ? data->genderRatio : 255;
}
} // namespace

bool SaveDocument::setGen4Nature(const Gen4Slot& slot, std::int64_t nature)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const std::int64_t ratio = ratioOr255(gen4SpeciesData(record->species()));
  return editGen4(slot, true, [&](Pk4& pk) { pk.setNature(nature, ratio); });
}

bool SaveDocument::setGen4Gender(const Gen4Slot& slot, quarn::Gender gender)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const auto data = gen4SpeciesData(record->species());
  if (!data || !recordsupport::isMixedGender(data->genderRatio))
    return false;
  return editGen4(slot, true, [&](Pk4& pk) { pk.setGender(gender, data->genderRatio); });
}

bool SaveDocument::setGen4Shiny(const Gen4Slot& slot, bool shiny)
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return false;
  const auto record = recordAt(*save, slot);
  if (!record)
    return false;
  const std::int64_t ratio = ratioOr255(gen4SpeciesData(record->species()));
  return editGen4(slot, true, [&](Pk4& pk) { pk.setShiny(shiny, ratio); });
}

// --- Storage -------------------------------------------------------------------------------------------

bool SaveDocument::transferGen4(const Gen4Slot& from, const Gen4Slot& to)
{
  if (from == to || !addressInRange(from) || !addressInRange(to))
    return false;
  return editSave<Gen4Save>([&](Gen4Save& save) {
    const std::int64_t count = partySize(save);
    if (!from.isParty() && !to.isParty()) {
      if (!boxOccupied(save, from.box, from.slot))
        return false;
      const Pk4 moving = boxRecord(save, from.box, from.slot);
      const bool swap = boxOccupied(save, to.box, to.slot);
      const Pk4 displaced = swap ? boxRecord(save, to.box, to.slot) : emptyRecord();
      save.setBoxPokemon(moving, to.box, to.slot);
      save.setBoxPokemon(displaced, from.box, from.slot);
      return true;
    }
    if (!from.isParty()) {
      if (!boxOccupied(save, from.box, from.slot))
        return false;
      const Pk4 moving = boxRecord(save, from.box, from.slot);
      const auto data = gen4SpeciesData(moving.species());
      if (!data)
        return false;
      const Pk4 partyForm = moving.asParty(data->base, data->growth);
      if (to.slot < count) {
        const Pk4 member = save.party()[static_cast<std::size_t>(to.slot)].asBoxed();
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
      const Pk4 moving = save.party()[static_cast<std::size_t>(from.slot)].asBoxed();
      if (boxOccupied(save, to.box, to.slot)) {
        const Pk4 displaced = boxRecord(save, to.box, to.slot);
        const auto data = gen4SpeciesData(displaced.species());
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
    const std::vector<Pk4> party = save.party();
    save.setPartyPokemon(party[static_cast<std::size_t>(to.slot)], from.slot);
    save.setPartyPokemon(party[static_cast<std::size_t>(from.slot)], to.slot);
    return true;
  });
}

bool SaveDocument::duplicateGen4PartyMember(std::int64_t slot)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    const std::int64_t count = partySize(save);
    if (slot < 0 || slot >= count || count > Gen4Save::partySlots - 1)
      return false;
    return save.addToParty(save.party()[static_cast<std::size_t>(slot)]).has_value();
  });
}

bool SaveDocument::depositGen4PartyMember(std::int64_t slot)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    const auto free = firstFree(save);
    const std::int64_t count = partySize(save);
    if (!free || slot < 0 || slot >= count || count < 2)
      return false;
    save.setBoxPokemon(save.party()[static_cast<std::size_t>(slot)].asBoxed(), free->first, free->second);
    return save.removeFromParty(slot);
  });
}

std::optional<std::pair<std::int64_t, std::int64_t>> SaveDocument::firstFreeGen4BoxSlot() const
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  return save ? firstFree(*save) : std::nullopt;
}

bool SaveDocument::canWithdrawGen4(std::int64_t box, std::int64_t slot) const
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  return save && boxInRange(box, slot) && partySize(*save) < Gen4Save::partySlots &&
         boxOccupied(*save, box, slot);
}

bool SaveDocument::withdrawGen4BoxSlot(std::int64_t box, std::int64_t slot)
{
  if (!canWithdrawGen4(box, slot))
    return false;
  return editSave<Gen4Save>([&](Gen4Save& save) {
    const Pk4 record = boxRecord(save, box, slot);
    const auto data = gen4SpeciesData(record.species());
    if (!data || !save.addToParty(record.asParty(data->base, data->growth)))
      return false;
    save.setBoxPokemon(emptyRecord(), box, slot);
    return true;
  });
}

bool SaveDocument::releaseGen4BoxSlot(std::int64_t box, std::int64_t slot)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    if (!boxInRange(box, slot) || !boxOccupied(save, box, slot))
      return false;
    save.setBoxPokemon(emptyRecord(), box, slot);
    return true;
  });
}

// --- Clipboard and .pk4 files --------------------------------------------------------------------------

void SaveDocument::copyGen4(const Gen4Slot& slot)
{
  const auto bytes = exportPk4(slot);
  if (!bytes)
    return;
  const std::int64_t species = Pk4(*bytes, false).species();
  Gen4ClipboardPokemon copied{*bytes,
                              recordsupport::speciesName(encyclopediaStore(), speciesDataVersion(), species)};
  if (gen4Clipboard_ == copied)
    return;
  gen4Clipboard_ = std::move(copied);
  emit gen4ClipboardChanged();
}

bool SaveDocument::canPasteGen4(const std::optional<Gen4Slot>& slot) const
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!gen4Clipboard_ || !slot || !save)
    return false;
  if (!slot->isParty())
    return boxInRange(slot->box, slot->slot);
  const std::int64_t count = partySize(*save);
  return slot->slot >= 0 && slot->slot < Gen4Save::partySlots &&
         (slot->slot < count || count < Gen4Save::partySlots);
}

std::optional<quarn::Bytes> SaveDocument::exportPk4(const Gen4Slot& slot) const
{
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return std::nullopt;
  const auto record = recordAt(*save, slot);
  if (!record)
    return std::nullopt;
  return record->exportPk4();
}

bool SaveDocument::importPk4(quarn::ByteSpan data, const Gen4Slot& slot)
{
  if (!std::holds_alternative<Gen4Save>(loaded_) || !addressInRange(slot))
    return false;
  std::optional<Pk4> decoded;
  try {
    decoded = Pk4::fromPk4Data(data);
  } catch (const std::exception&) {
    return false;
  }
  // A 236-byte file's battle part is not checked by the record checksum: it is rebuilt below.
  const Pk4 boxed = decoded->asBoxed();
  if (!slot.isParty())
    return editSave<Gen4Save>([&](Gen4Save& save) {
      save.setBoxPokemon(boxed, slot.box, slot.slot);
      return true;
    });
  const auto species = gen4SpeciesData(boxed.species());
  if (!species)
    return false;
  const Pk4 partyForm = boxed.asParty(species->base, species->growth);
  return editSave<Gen4Save>([&](Gen4Save& save) {
    if (slot.slot < partySize(save)) {
      save.setPartyPokemon(partyForm, slot.slot);
      return true;
    }
    return save.addToParty(partyForm).has_value();
  });
}

std::optional<SaveDocument::Gen4Slot> SaveDocument::addGen4Pokemon(const Pk4::Template& pokemon, bool toParty)
{
  const auto data = gen4SpeciesData(pokemon.species);
  if (!data)
    return std::nullopt;
  std::optional<Gen4Slot> placed;
  editSave<Gen4Save>([&](Gen4Save& save) {
    const Pk4 record = Pk4::create(pokemon, data->base, data->growth, toParty);
    if (toParty) {
      const auto index = save.addToParty(record);
      if (!index)
        return false;
      placed = Gen4Slot::party(*index);
      return true;
    }
    const auto free = firstFree(save);
    if (!free)
      return false;
    save.setBoxPokemon(record, free->first, free->second);
    placed = Gen4Slot::boxSlot(free->first, free->second);
    return true;
  });
  return placed;
}

// --- Trainer and bag -----------------------------------------------------------------------------------

bool SaveDocument::setGen4TrainerName(const QString& name)
{
  const std::string text = recordsupport::fittedName(name, 7);
  return editSave<Gen4Save>([&](Gen4Save& save) {
    save.setTrainerName(text);
    return true;
  });
}

bool SaveDocument::setGen4Money(std::int64_t money)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    save.setMoney(money);
    return true;
  });
}

bool SaveDocument::setGen4PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  return editSave<Gen4Save>([&](Gen4Save& save) {
    save.setPlayTime(hours, minutes, seconds);
    return true;
  });
}

bool SaveDocument::setGen4BagItem(Gen4Save::BagPocket pocket, std::int64_t itemID, std::int64_t count)
{
  const auto& pockets = Gen4Save::allBagPockets;
  if (std::find(pockets.begin(), pockets.end(), pocket) == pockets.end() || itemID < 1 || itemID > 0xFFFF)
    return false;
  return editSave<Gen4Save>([&](Gen4Save& save) { return save.setBagItem(pocket, itemID, count); });
}

} // namespace ostrel
