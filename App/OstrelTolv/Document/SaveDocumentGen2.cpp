#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentGen12.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel {

namespace {

using quarn::Gen2Save;

struct Gen2 {
  using Save = Gen2Save;
  using SpeciesData = SaveDocument::Gen2SpeciesData;
  static constexpr quarn::GameVersion moveVersion = quarn::GameVersion::gold;

  static std::optional<SpeciesData> speciesData(const SaveDocument& document, std::int64_t species)
  {
    return document.gen2Species(species);
  }

  static std::int64_t memberSpecies(const Gen2Save& save, int slot)
  {
    return save.party()[static_cast<std::size_t>(slot)].species;
  }

  static std::optional<std::array<std::int64_t, 4>> memberMoves(const Gen2Save& save, int slot)
  {
    return save.party()[static_cast<std::size_t>(slot)].moves;
  }
};

using Gen2Ops = Gen12Operations<Gen2>;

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
  return Gen2Ops::setTrainerName(*this, name);
}

bool SaveDocument::healGen2Party(std::int64_t slot)
{
  return Gen2Ops::heal(*this, slot);
}

bool SaveDocument::duplicateGen2PartyMember(std::int64_t slot)
{
  // The letter stays in the member's own mail slot: the copy would hold Mail without one.
  const auto* save = std::get_if<Gen2Save>(&loaded_);
  if (save && slot >= 0 && slot < save->partyCount() &&
      quarn::Gen2ItemIDs::isMail(save->party()[static_cast<std::size_t>(slot)].heldItem)) {
    emit refused(mailCopyRefusal());
    return false;
  }
  return Gen2Ops::duplicatePartyMember(*this, slot);
}

bool SaveDocument::setGen2PartySpecies(std::int64_t slot, std::int64_t species)
{
  return Gen2Ops::editMember(*this, slot, [&](Gen2Save& save, int member) {
    const auto data = gen2Species(species);
    if (!data)
      return false;
    save.setPartySpecies(member, species, data->base);
    return true;
  });
}

bool SaveDocument::setGen2PartyNickname(std::int64_t slot, const QString& name)
{
  return Gen2Ops::setNickname(*this, slot, name);
}

bool SaveDocument::setGen2PartyLevel(std::int64_t slot, std::int64_t level)
{
  return Gen2Ops::setLevel(*this, slot, level);
}

bool SaveDocument::setGen2PartyHeldItem(std::int64_t slot, std::int64_t item)
{
  return Gen2Ops::editMember(*this, slot, [&](Gen2Save& save, int member) {
    if (mailRefusal(2, save.party()[static_cast<std::size_t>(member)].heldItem, item))
      return false;
    save.setPartyHeldItem(member, item);
    return true;
  });
}

bool SaveDocument::setGen2PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID)
{
  return Gen2Ops::setMove(*this, slot, index, moveID);
}

bool SaveDocument::setGen2PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value)
{
  return Gen2Ops::setStatExp(*this, slot, index, value);
}

bool SaveDocument::setGen2PartyFriendship(std::int64_t slot, std::int64_t value)
{
  return Gen2Ops::editMember(*this, slot, [&](Gen2Save& save, int member) {
    save.setPartyFriendship(member, value);
    return true;
  });
}

bool SaveDocument::setGen2PartyOTName(std::int64_t slot, const QString& name)
{
  return Gen2Ops::setOTName(*this, slot, name);
}

bool SaveDocument::setGen2PartyOTID(std::int64_t slot, std::int64_t id)
{
  return Gen2Ops::setOTID(*this, slot, id);
}

bool SaveDocument::setGen2PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense,
                                   std::int64_t speed, std::int64_t special)
{
  return Gen2Ops::setDVs(*this, slot, attack, defense, speed, special);
}

bool SaveDocument::addGen2PartyMember(const Gen2Save::NewPartyMember& member)
{
  if (mailRefusal(2, 0, member.heldItem))
    return false;
  return editSave<Gen2Save>([&](Gen2Save& save) { return save.addToParty(member).has_value(); });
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
