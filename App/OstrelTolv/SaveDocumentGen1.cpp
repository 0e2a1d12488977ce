#include "OstrelTolv/SaveDocument.h"

#include <cstddef>
#include <string>
#include <vector>

#include "OstrelTolv/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

namespace {

using quarn::Gen1Save;

// A party slot that names a member of the loaded party.
bool isMember(const Gen1Save& save, std::int64_t slot)
{
  return slot >= 0 && slot < save.partyCount();
}

// The PP of a move as Red has it; 0 for move 0, an unknown move or no game data.
std::int64_t redPP(std::int64_t moveID)
{
  if (moveID == 0)
    return 0;
  const auto info = GameDataService::shared().move(moveID, quarn::GameVersion::red);
  return info && info->pp > 0 ? info->pp : 0;
}

} // namespace

std::optional<SaveDocument::Gen1SpeciesData> SaveDocument::gen1Species(std::int64_t internalSpecies) const
{
  const auto store = encyclopediaStore();
  if (!store)
    return std::nullopt;
  const auto dex = store->gen1NationalDex(internalSpecies);
  if (!dex)
    return std::nullopt;
  // Generation I entries have no forms.
  const auto entry = store->entry(quarn::GameVersion::red, *dex, "");
  if (!entry)
    return std::nullopt;
  const quarn::BaseStats& b = entry->baseStats;
  return Gen1SpeciesData{{b.hp, b.attack, b.defense, b.speed, b.specialAttack}, entry->growthRate};
}

bool SaveDocument::setGen1TrainerName(const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen1Save>([&](Gen1Save& save) {
    save.setTrainerName(text);
    return true;
  });
}

bool SaveDocument::healGen1Party(std::int64_t slot)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto species = gen1Species(save.party()[static_cast<std::size_t>(slot)].internalSpecies);
    if (!species)
      return false;
    const auto members = save.partyPokemon();
    if (static_cast<std::size_t>(slot) >= members.size())
      return false;
    std::vector<std::int64_t> maxPP;
    for (const auto move : members[static_cast<std::size_t>(slot)].moves)
      maxPP.push_back(redPP(move));
    save.healParty(static_cast<int>(slot), species->base, maxPP);
    return true;
  });
}

bool SaveDocument::duplicateGen1PartyMember(std::int64_t slot)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    const std::int64_t count = save.partyCount();
    if (!isMember(save, slot) || count > Gen1Save::maxParty - 1)
      return false;
    return save.copyPartyMember(static_cast<int>(slot), static_cast<int>(count));
  });
}

bool SaveDocument::setGen1PartySpecies(std::int64_t slot, std::int64_t internalSpecies)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto species = gen1Species(internalSpecies);
    const auto store = encyclopediaStore();
    if (!species || !store)
      return false;
    const auto dex = store->gen1NationalDex(internalSpecies);
    if (!dex)
      return false;
    const auto header = store->gen1SpeciesHeader(*dex);
    if (!header)
      return false;
    save.setPartySpecies(static_cast<int>(slot), internalSpecies, species->base, header->type1, header->type2,
                         header->catchRate);
    return true;
  });
}

bool SaveDocument::setGen1PartyNickname(std::int64_t slot, const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyNickname(static_cast<int>(slot), text);
    return true;
  });
}

bool SaveDocument::setGen1PartyLevel(std::int64_t slot, std::int64_t level)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto species = gen1Species(save.party()[static_cast<std::size_t>(slot)].internalSpecies);
    if (!species)
      return false;
    save.setPartyLevel(static_cast<int>(slot), level, species->base, species->growth);
    return true;
  });
}

bool SaveDocument::setGen1PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot) || index < 0 || index > 3)
      return false;
    save.setPartyMove(static_cast<int>(slot), static_cast<int>(index), moveID, redPP(moveID));
    return true;
  });
}

bool SaveDocument::setGen1PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot) || index < 0 || index > 4)
      return false;
    const auto species = gen1Species(save.party()[static_cast<std::size_t>(slot)].internalSpecies);
    if (!species)
      return false;
    save.setPartyStatExp(static_cast<int>(slot), static_cast<int>(index), value, species->base);
    return true;
  });
}

bool SaveDocument::setGen1PartyOTName(std::int64_t slot, const QString& name)
{
  const std::string text = name.toStdString();
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyOTName(static_cast<int>(slot), text);
    return true;
  });
}

bool SaveDocument::setGen1PartyOTID(std::int64_t slot, std::int64_t id)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    save.setPartyOTID(static_cast<int>(slot), id);
    return true;
  });
}

bool SaveDocument::setGen1PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense,
                                   std::int64_t speed, std::int64_t special)
{
  return editSave<Gen1Save>([&](Gen1Save& save) {
    if (!isMember(save, slot))
      return false;
    const auto species = gen1Species(save.party()[static_cast<std::size_t>(slot)].internalSpecies);
    if (!species)
      return false;
    save.setPartyDVs(static_cast<int>(slot), attack, defense, speed, special, species->base);
    return true;
  });
}

} // namespace ostrel
