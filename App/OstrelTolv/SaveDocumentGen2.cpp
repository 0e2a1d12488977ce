#include "OstrelTolv/SaveDocument.h"

#include <cstddef>
#include <string>
#include <vector>

#include "OstrelTolv/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

namespace {

using quarn::Gen2Save;

bool isMember(const Gen2Save& save, std::int64_t slot)
{
  return slot >= 0 && slot < save.partyCount();
}

// The PP of a move as Gold has it; 0 for move 0, an unknown move or no game data.
std::int64_t goldPP(std::int64_t moveID)
{
  if (moveID == 0)
    return 0;
  const auto info = GameDataService::shared().move(moveID, quarn::GameVersion::gold);
  return info && info->pp > 0 ? info->pp : 0;
}

std::int64_t memberSpecies(const Gen2Save& save, std::int64_t slot)
{
  return save.party()[static_cast<std::size_t>(slot)].species;
}

} // namespace

std::optional<SaveDocument::Gen2SpeciesData> SaveDocument::gen2Species(std::int64_t species) const
{
  const auto store = encyclopediaStore();
  if (!store)
    return std::nullopt;
  const auto entry = store->entry(quarn::GameVersion::gold, species, "base");
  if (!entry)
    return std::nullopt;
  const quarn::BaseStats& b = entry->baseStats;
  return Gen2SpeciesData{{b.hp, b.attack, b.defense, b.speed, b.specialAttack, b.specialDefense},
                         entry->growthRate,
                         entry->baseFriendship};
}

bool SaveDocument::setGen2TrainerName(const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen2Save>([&](Gen2Save& save) {
    save.setTrainerName(text);
    return true;
  });
}

bool SaveDocument::healGen2Party(std::int64_t slot)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto member = save.party()[static_cast<std::size_t>(slot)];
    const auto species = gen2Species(member.species);
    if (!species)
      return false;
    std::vector<std::int64_t> maxPP;
    for (const auto move : member.moves)
      maxPP.push_back(goldPP(move));
    save.healParty(static_cast<int>(slot), species->base, maxPP);
    return true;
  });
}

bool SaveDocument::duplicateGen2PartyMember(std::int64_t slot)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    const std::int64_t count = save.partyCount();
    if (!isMember(save, slot) || count > Gen2Save::maxParty - 1)
      return false;
    return save.copyPartyMember(static_cast<int>(slot), static_cast<int>(count));
  });
}

bool SaveDocument::setGen2PartySpecies(std::int64_t slot, std::int64_t species)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto data = gen2Species(species);
    if (!data)
      return false;
    save.setPartySpecies(static_cast<int>(slot), species, data->base);
    return true;
  });
}

bool SaveDocument::setGen2PartyNickname(std::int64_t slot, const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyNickname(static_cast<int>(slot), text);
    return true;
  });
}

bool SaveDocument::setGen2PartyLevel(std::int64_t slot, std::int64_t level)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto data = gen2Species(memberSpecies(save, slot));
    if (!data)
      return false;
    save.setPartyLevel(static_cast<int>(slot), level, data->base, data->growth);
    return true;
  });
}

bool SaveDocument::setGen2PartyHeldItem(std::int64_t slot, std::int64_t item)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyHeldItem(static_cast<int>(slot), item);
    return true;
  });
}

bool SaveDocument::setGen2PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot) || index < 0 || index > 3)
      return false;
    save.setPartyMove(static_cast<int>(slot), static_cast<int>(index), moveID, goldPP(moveID));
    return true;
  });
}

bool SaveDocument::setGen2PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot) || index < 0 || index > 4)
      return false;
    const auto data = gen2Species(memberSpecies(save, slot));
    if (!data)
      return false;
    save.setPartyStatExp(static_cast<int>(slot), static_cast<int>(index), value, data->base);
    return true;
  });
}

bool SaveDocument::setGen2PartyFriendship(std::int64_t slot, std::int64_t value)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyFriendship(static_cast<int>(slot), value);
    return true;
  });
}

bool SaveDocument::setGen2PartyOTName(std::int64_t slot, const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyOTName(static_cast<int>(slot), text);
    return true;
  });
}

bool SaveDocument::setGen2PartyOTID(std::int64_t slot, std::int64_t id)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyOTID(static_cast<int>(slot), id);
    return true;
  });
}

bool SaveDocument::setGen2PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense,
                                   std::int64_t speed, std::int64_t special)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto data = gen2Species(memberSpecies(save, slot));
    if (!data)
      return false;
    save.setPartyDVs(static_cast<int>(slot), attack, defense, speed, special, data->base);
    return true;
  });
}

bool SaveDocument::setGen2Bag(quarn::Gen2Save::BagPocket pocket,
                              const std::vector<quarn::Gen2Save::BagSlot>& contents)
{
  return editSave<Gen2Save>([&](Gen2Save& save) {
    bool known = false;
    for (const auto candidate : Gen2Save::allBagPockets)
      known = known || candidate == pocket;
    if (!known)
      return false;
    save.setBagPocket(pocket, contents);
    return true;
  });
}

} // namespace ostrel
