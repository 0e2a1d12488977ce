#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentGen12.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

namespace {

using quarn::Gen1Save;

struct Gen1 {
  using Save = Gen1Save;
  using SpeciesData = SaveDocument::Gen1SpeciesData;
  static constexpr quarn::GameVersion moveVersion = quarn::GameVersion::red;

  static std::optional<SpeciesData> speciesData(const SaveDocument& document, std::int64_t internalSpecies)
  {
    return document.gen1Species(internalSpecies);
  }

  static std::int64_t memberSpecies(const Gen1Save& save, int slot)
  {
    return save.party()[static_cast<std::size_t>(slot)].internalSpecies;
  }

  static std::optional<std::array<std::int64_t, 4>> memberMoves(const Gen1Save& save, int slot)
  {
    const auto members = save.partyPokemon();
    if (static_cast<std::size_t>(slot) >= members.size())
      return std::nullopt;
    return members[static_cast<std::size_t>(slot)].moves;
  }
};

using Gen1Ops = Gen12Operations<Gen1>;

// The Red entry's name of an internal species index.
std::optional<std::string> gen1SpeciesName(const quarn::DozoduzStore& store, std::int64_t internalSpecies)
{
  const auto dex = store.gen1NationalDex(internalSpecies);
  if (!dex)
    return std::nullopt;
  const auto entry = store.entry(quarn::GameVersion::red, *dex, "");
  if (!entry)
    return std::nullopt;
  return entry->name;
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
  return Gen1Ops::setTrainerName(*this, name);
}

bool SaveDocument::healGen1Party(std::int64_t slot)
{
  return Gen1Ops::heal(*this, slot);
}

bool SaveDocument::duplicateGen1PartyMember(std::int64_t slot)
{
  return Gen1Ops::duplicatePartyMember(*this, slot);
}

bool SaveDocument::setGen1PartySpecies(std::int64_t slot, std::int64_t internalSpecies)
{
  return Gen1Ops::editMember(*this, slot, [&](Gen1Save& save, int member) {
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
    const auto newEntry = store->entry(quarn::GameVersion::red, *dex, "");
    const auto oldName = gen1SpeciesName(*store, Gen1::memberSpecies(save, member));
    const std::string nickname = save.partyPokemon()[static_cast<std::size_t>(member)].nickname;
    save.setPartySpecies(member, internalSpecies, species->base, header->type1, header->type2,
                         header->catchRate);
    if (oldName && newEntry &&
        QString::fromStdString(nickname).toUpper() == QString::fromStdString(*oldName).toUpper())
      save.setPartyNickname(member, QString::fromStdString(newEntry->name).toUpper().toStdString());
    return true;
  });
}

bool SaveDocument::setGen1PartyNickname(std::int64_t slot, const QString& name)
{
  return Gen1Ops::setNickname(*this, slot, name);
}

bool SaveDocument::setGen1PartyLevel(std::int64_t slot, std::int64_t level)
{
  return Gen1Ops::setLevel(*this, slot, level);
}

bool SaveDocument::setGen1PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID)
{
  return Gen1Ops::setMove(*this, slot, index, moveID);
}

bool SaveDocument::setGen1PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value)
{
  return Gen1Ops::setStatExp(*this, slot, index, value);
}

bool SaveDocument::setGen1PartyOTName(std::int64_t slot, const QString& name)
{
  return Gen1Ops::setOTName(*this, slot, name);
}

bool SaveDocument::setGen1PartyOTID(std::int64_t slot, std::int64_t id)
{
  return Gen1Ops::setOTID(*this, slot, id);
}

bool SaveDocument::addGen1PartyMember(const Gen1Save::NewPartyMember& member)
{
  return editSave<Gen1Save>([&](Gen1Save& save) { return save.addToParty(member).has_value(); });
}

bool SaveDocument::setGen1PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense,
                                   std::int64_t speed, std::int64_t special)
{
  return Gen1Ops::setDVs(*this, slot, attack, defense, speed, special);
}

} // namespace ostrel
