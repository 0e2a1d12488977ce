#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentGen45.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

namespace {

using quarn::Gen5Save;
using quarn::Pk5;
using Gen5Slot = SaveDocument::Gen5Slot;

struct Gen5 {
  using Save = Gen5Save;
  using Record = Pk5;
  using Slot = Gen5Slot;
  using SpeciesData = SaveDocument::Gen5SpeciesData;
  using ClipboardPokemon = SaveDocument::Gen5ClipboardPokemon;
  // What decoding a record file throws for a file that is not one.
  using ImportError = quarn::Pk5::Pk5ImportError;
  static constexpr int generation = 5;
  static constexpr std::size_t partyRecordSize = 220;
  static constexpr bool appendsOnlyAtPartyEnd = true;

  static std::optional<SpeciesData> speciesData(const SaveDocument& document, std::int64_t species)
  {
    return document.gen5SpeciesData(species);
  }

  static std::optional<quarn::MoveInfo> move(std::int64_t moveID)
  {
    return GameDataService::shared().gen5Move(moveID);
  }

  static void setSpecies(Pk5& pk, std::int64_t species, const SpeciesData& data)
  {
    pk.setSpecies(species, data.genderRatio, data.abilities, data.hiddenAbilityID, 0);
  }

  static Pk5 decode(quarn::ByteSpan data) { return Pk5::fromPk5Data(data); }
  static quarn::Bytes encode(const Pk5& record) { return record.exportPk5(); }
};

using Gen5Ops = Gen45Operations<Gen5>;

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
  return Gen5Ops::genderIsEditable(*this, slot);
}

// --- Record edits --------------------------------------------------------------------------------------

bool SaveDocument::healGen5(const Gen5Slot& slot)
{
  return Gen5Ops::heal(*this, slot);
}

bool SaveDocument::restoreGen5HP(const Gen5Slot& slot)
{
  return Gen5Ops::restoreHP(*this, slot);
}

bool SaveDocument::setGen5Species(const Gen5Slot& slot, std::int64_t species)
{
  return Gen5Ops::setSpecies(*this, slot, species);
}

bool SaveDocument::setGen5Nickname(const Gen5Slot& slot, const QString& name)
{
  return Gen5Ops::setNickname(*this, slot, name);
}

bool SaveDocument::setGen5Level(const Gen5Slot& slot, std::int64_t level)
{
  return Gen5Ops::setLevel(*this, slot, level);
}

bool SaveDocument::setGen5HeldItem(const Gen5Slot& slot, std::int64_t item)
{
  return Gen5Ops::setHeldItem(*this, slot, item);
}

bool SaveDocument::setGen5Move(const Gen5Slot& slot, std::int64_t index, std::int64_t moveID)
{
  return Gen5Ops::setMove(*this, slot, index, moveID);
}

bool SaveDocument::setGen5MovePPUps(const Gen5Slot& slot, std::int64_t index, std::int64_t ppUps)
{
  return Gen5Ops::setMovePPUps(*this, slot, index, ppUps);
}

bool SaveDocument::setGen5IVs(const Gen5Slot& slot, const std::vector<std::int64_t>& ivs)
{
  return Gen5Ops::setIVs(*this, slot, ivs);
}

bool SaveDocument::setGen5EVs(const Gen5Slot& slot, const std::vector<std::int64_t>& evs)
{
  return Gen5Ops::setEVs(*this, slot, evs);
}

bool SaveDocument::setGen5Ability(const Gen5Slot& slot, std::int64_t ability, bool hidden)
{
  return Gen5Ops::editWithData(*this, slot, false, [&](Pk5& pk, const Gen5SpeciesData& data) {
    pk.setAbility(ability, data.abilities, hidden, data.hiddenAbilityID);
  });
}

bool SaveDocument::setGen5Friendship(const Gen5Slot& slot, std::int64_t value)
{
  return Gen5Ops::setFriendship(*this, slot, value);
}

bool SaveDocument::setGen5Ball(const Gen5Slot& slot, std::int64_t ball)
{
  return Gen5Ops::setBall(*this, slot, ball);
}

bool SaveDocument::setGen5MetLevel(const Gen5Slot& slot, std::int64_t level)
{
  return Gen5Ops::setMetLevel(*this, slot, level);
}

bool SaveDocument::setGen5MetLocation(const Gen5Slot& slot, std::int64_t locationID)
{
  return Gen5Ops::edit(*this, slot, false, [&](Pk5& pk) { pk.setMetLocation(locationID); });
}

bool SaveDocument::setGen5Language(const Gen5Slot& slot, std::int64_t language)
{
  return Gen5Ops::setLanguage(*this, slot, language);
}

bool SaveDocument::setGen5VisibleTID(const Gen5Slot& slot, std::int64_t id)
{
  return Gen5Ops::setVisibleTID(*this, slot, id);
}

bool SaveDocument::setGen5OTName(const Gen5Slot& slot, const QString& name)
{
  return Gen5Ops::setOTName(*this, slot, name);
}

bool SaveDocument::setGen5Nature(const Gen5Slot& slot, std::int64_t nature)
{
  return Gen5Ops::edit(*this, slot, true, [&](Pk5& pk) { pk.setNature(nature); });
}

bool SaveDocument::setGen5Gender(const Gen5Slot& slot, quarn::Gender gender)
{
  return Gen5Ops::setGender(*this, slot, gender, false);
}

bool SaveDocument::setGen5Shiny(const Gen5Slot& slot, bool shiny)
{
  return Gen5Ops::edit(*this, slot, false, [&](Pk5& pk) { pk.regeneratePID(shiny, pk.regularAbilitySlot()); });
}

// --- Storage -------------------------------------------------------------------------------------------

bool SaveDocument::transferGen5(const Gen5Slot& from, const Gen5Slot& to)
{
  return Gen5Ops::transfer(*this, from, to);
}

std::optional<QString> SaveDocument::gen5MoveRefusal(const Gen5Slot& from, const Gen5Slot& to) const
{
  return Gen5Ops::moveRefusal(*this, from, to);
}

bool SaveDocument::duplicateGen5PartyMember(std::int64_t slot)
{
  return Gen5Ops::duplicatePartyMember(*this, slot);
}

bool SaveDocument::depositGen5PartyMember(std::int64_t slot)
{
  return Gen5Ops::depositPartyMember(*this, slot);
}

std::optional<std::pair<std::int64_t, std::int64_t>> SaveDocument::firstFreeGen5BoxSlot() const
{
  return Gen5Ops::firstFreeBoxSlot(*this);
}

bool SaveDocument::canWithdrawGen5(std::int64_t box, std::int64_t slot) const
{
  return Gen5Ops::canWithdraw(*this, box, slot);
}

bool SaveDocument::withdrawGen5BoxSlot(std::int64_t box, std::int64_t slot)
{
  return Gen5Ops::withdrawBoxSlot(*this, box, slot);
}

bool SaveDocument::releaseGen5BoxSlot(std::int64_t box, std::int64_t slot)
{
  return Gen5Ops::releaseBoxSlot(*this, box, slot);
}

// --- Clipboard and .pk5 files --------------------------------------------------------------------------

void SaveDocument::copyGen5(const Gen5Slot& slot)
{
  Gen5Ops::copy(*this, slot, gen5Clipboard_, &SaveDocument::gen5ClipboardChanged);
}

bool SaveDocument::canPasteGen5(const std::optional<Gen5Slot>& slot) const
{
  return Gen5Ops::canPaste(*this, gen5Clipboard_.has_value(), slot);
}

std::optional<quarn::Bytes> SaveDocument::exportPk5(const Gen5Slot& slot) const
{
  return Gen5Ops::exportRecord(*this, slot);
}

bool SaveDocument::importPk5(quarn::ByteSpan data, const Gen5Slot& slot)
{
  return Gen5Ops::importRecord(*this, data, slot);
}

std::optional<QString> SaveDocument::gen5ImportRefusal(quarn::ByteSpan data, const Gen5Slot& slot) const
{
  return Gen5Ops::importRefusal(data, slot);
}

std::optional<SaveDocument::Gen5Slot> SaveDocument::addGen5Pokemon(const Pk5::Template& pokemon, bool toParty)
{
  return Gen5Ops::add(*this, pokemon, toParty);
}

// --- Trainer -------------------------------------------------------------------------------------------

bool SaveDocument::setGen5Money(std::int64_t money)
{
  return Gen5Ops::setMoney(*this, money);
}

bool SaveDocument::setGen5PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  return Gen5Ops::setPlayTime(*this, hours, minutes, seconds);
}

bool SaveDocument::setGen5TrainerName(const QString& name)
{
  return Gen5Ops::setTrainerName(*this, name);
}

} // namespace ostrel
