#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include <QString>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

namespace {

using quarn::GBASave;
using quarn::Pk3;

constexpr int gen3MaxPartySize = 6;

bool validBox(int box)
{
  return box >= 0 && box < GBASave::boxCount;
}
bool validBoxSlot(int slot)
{
  return slot >= 0 && slot < GBASave::slotsPerBox;
}
bool isMember(int slot, const GBASave& save)
{
  return slot >= 0 && slot < save.partyCount();
}

} // namespace

std::optional<quarn::Pk3> SaveDocument::pokemon(const SlotLocation& location, const quarn::GBASave& save)
{
  return BrowserModel::pokemon(location, save);
}

std::optional<SaveDocument::CreateResult> SaveDocument::addPokemon(const quarn::Pk3::Template& pokemon,
                                                                   const quarn::BaseStats& baseStats,
                                                                   std::int64_t growthRate,
                                                                   const CreateDestination& destination)
{
  const bool toParty = destination.kind == CreateDestination::Kind::party;
  if (!toParty && (!validBox(destination.box) || !validBoxSlot(destination.slot)))
    return std::nullopt;
  if (!std::holds_alternative<GBASave>(loaded_))
    return std::nullopt;
  // A box can't hold Mail; a party member's Mail gets its letter.
  const bool mail = quarn::Gen3ItemIDs::isMail(pokemon.heldItem);
  if (mail && !toParty)
    return std::nullopt;
  const Pk3 record = Pk3::create(pokemon, baseStats, growthRate, toParty);
  std::optional<SlotLocation> stored;
  editSave<GBASave>([&](GBASave& save) {
    if (toParty) {
      const std::optional<int> index = save.addToParty(record);
      if (!index || (mail && !save.setPartyHeldItem(*index, pokemon.heldItem)))
        return false;
      stored = SlotLocation::party(*index);
      return true;
    }
    int slot = destination.slot;
    const auto boxSlots = save.box(destination.box);
    if (boxSlots[static_cast<std::size_t>(slot)]) {
      // The requested slot is taken: the box's first empty slot, counted from the start of the box.
      const auto empty =
          std::find_if(boxSlots.begin(), boxSlots.end(), [](const auto& entry) { return !entry; });
      if (empty == boxSlots.end())
        return false;
      slot = static_cast<int>(empty - boxSlots.begin());
    }
    save.setBoxPokemon(destination.box, slot, record);
    stored = SlotLocation::box(destination.box, slot);
    return true;
  });
  if (!stored)
    return std::nullopt;
  return CreateResult{*stored};
}

std::optional<int> SaveDocument::firstFreeBoxSlot(int box) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!save || !validBox(box))
    return std::nullopt;
  const auto boxSlots = save->box(box);
  for (int slot = 0; slot < GBASave::slotsPerBox; ++slot)
    if (!boxSlots[static_cast<std::size_t>(slot)])
      return slot;
  return std::nullopt;
}

bool SaveDocument::isBoxSlotOccupied(int box, int slot) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!save || !validBox(box) || !validBoxSlot(slot))
    return false;
  return save->box(box)[static_cast<std::size_t>(slot)].has_value();
}

bool SaveDocument::setGen3Species(const SlotLocation& location, std::int64_t species)
{
  const auto* current = std::get_if<GBASave>(&loaded_);
  if (!current)
    return false;
  const DozoduzProfile& profile = gameProfile_ ? *gameProfile_ : DozoduzProfile::shared();
  const quarn::GameVersion version = profile.resolvedVersion(current);
  const std::optional<Pk3> found = pokemon(location, *current);
  if (!found)
    return false;
  const std::int64_t oldSpecies = found->decoded().species;
  if (species == oldSpecies)
    return false;
  GameDataService& data = GameDataService::shared();
  const std::optional<quarn::SpeciesInfo> info = data.species(species, version);
  if (!info)
    return false;
  const std::int64_t oldRate = data.growthRate(oldSpecies);
  const std::int64_t newRate = data.growthRate(species);
  const std::string oldName = data.speciesName(oldSpecies).toUpper().toStdString();
  const std::string newName = data.speciesName(species).toUpper().toStdString();
  const bool nicknamed = found->isNicknamed(oldName);
  const bool english = found->languageRaw() == Pk3::englishLanguage;
  const std::int64_t level = found->isParty() && found->level() > 0
                                 ? found->level()
                                 : quarn::StatCalculator::level(found->decoded().experience, oldRate);

  return editSave<GBASave>([&](GBASave& save) {
    std::optional<Pk3> record = pokemon(location, save);
    if (!record)
      return false;
    record->setSpecies(static_cast<std::uint16_t>(std::clamp<std::int64_t>(species, 0, 65535)));
    record->setLevel(level, newRate);
    if (!nicknamed && english)
      record->setNickname(newName);
    record->recomputeBattleStats(info->baseStats);
    if (location.container.isParty())
      save.setPartyPokemon(location.slot, *record);
    else
      save.setBoxPokemon(*location.container.boxIndex(), location.slot, *record);
    return true;
  });
}

bool SaveDocument::moveBoxPokemon(const SlotLocation& from, const SlotLocation& to)
{
  if (from.container.isParty() || to.container.isParty() || from == to)
    return false;
  const int fromBox = *from.container.boxIndex();
  const int toBox = *to.container.boxIndex();
  if (!validBox(fromBox) || !validBox(toBox) || !validBoxSlot(from.slot) || !validBoxSlot(to.slot))
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    const std::optional<Pk3> moving = save.box(fromBox)[static_cast<std::size_t>(from.slot)];
    if (!moving)
      return false;
    const std::optional<Pk3> displaced = save.box(toBox)[static_cast<std::size_t>(to.slot)];
    save.setBoxPokemon(toBox, to.slot, *moving);
    save.setBoxPokemon(fromBox, from.slot, displaced.value_or(recordsupport::emptyGen3BoxRecord()));
    return true;
  });
}

bool SaveDocument::swapPartyPokemon(const SlotLocation& first, const SlotLocation& second)
{
  if (!first.container.isParty() || !second.container.isParty() || first.slot == second.slot)
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    if (!isMember(first.slot, save) || !isMember(second.slot, save))
      return false;
    const std::vector<Pk3> party = save.party();
    save.setPartyPokemon(first.slot, party[static_cast<std::size_t>(second.slot)]);
    save.setPartyPokemon(second.slot, party[static_cast<std::size_t>(first.slot)]);
    return true;
  });
}

std::optional<QString> SaveDocument::gen3MoveRefusal(const SlotLocation& from, const SlotLocation& to) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!save || from.container.isParty() == to.container.isParty())
    return std::nullopt;
  const auto holdsMail = [save](const SlotLocation& location) {
    const std::optional<Pk3> record = pokemon(location, *save);
    return record && recordsupport::holdsGen3Mail(*record);
  };
  if (holdsMail(from) || holdsMail(to))
    return boxMailMoveRefusal();
  return std::nullopt;
}

bool SaveDocument::transferAcrossContainers(const SlotLocation& from, const SlotLocation& to)
{
  if (from.container.isParty() == to.container.isParty())
    return false;
  if (const std::optional<QString> refusal = gen3MoveRefusal(from, to)) {
    emit refused(*refusal);
    return false;
  }
  if (from.container.isParty()) {
    // Party member p to box b, slot s.
    const int p = from.slot;
    const int box = *to.container.boxIndex();
    const int s = to.slot;
    if (!validBox(box) || !validBoxSlot(s))
      return false;
    return editSave<GBASave>([&](GBASave& save) {
      if (!isMember(p, save))
        return false;
      const Pk3 boxed = save.party()[static_cast<std::size_t>(p)].asBoxed();
      const std::optional<Pk3> resident = save.box(box)[static_cast<std::size_t>(s)];
      if (resident) {
        const std::optional<Pk3> residentInParty = recordsupport::gen3PartyForm(*resident);
        if (!residentInParty)
          return false;
        save.setBoxPokemon(box, s, boxed);
        save.setPartyPokemon(p, *residentInParty);
        return true;
      }
      // The party is never left empty.
      if (save.partyCount() < 2)
        return false;
      save.setBoxPokemon(box, s, boxed);
      return save.removeFromParty(p);
    });
  }
  // Box b, slot s to party slot p.
  const int box = *from.container.boxIndex();
  const int s = from.slot;
  const int p = to.slot;
  if (!validBox(box) || !validBoxSlot(s) || p < 0 || p >= gen3MaxPartySize)
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    const std::optional<Pk3> moving = save.box(box)[static_cast<std::size_t>(s)];
    if (!moving)
      return false;
    const std::optional<Pk3> movingInParty = recordsupport::gen3PartyForm(*moving);
    if (!movingInParty)
      return false;
    if (isMember(p, save)) {
      save.setBoxPokemon(box, s, save.party()[static_cast<std::size_t>(p)].asBoxed());
      save.setPartyPokemon(p, *movingInParty);
      return true;
    }
    // Beyond the party's end the Pokémon joins at the end, whatever the slot index.
    if (!save.addToParty(*movingInParty))
      return false;
    save.setBoxPokemon(box, s, recordsupport::emptyGen3BoxRecord());
    return true;
  });
}

bool SaveDocument::releasePokemon(const SlotLocation& location)
{
  if (location.container.isParty())
    return editSave<GBASave>([&](GBASave& save) { return save.removeFromParty(location.slot); });
  const int box = *location.container.boxIndex();
  if (!validBox(box) || !validBoxSlot(location.slot))
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    if (!save.box(box)[static_cast<std::size_t>(location.slot)])
      return false;
    save.setBoxPokemon(box, location.slot, recordsupport::emptyGen3BoxRecord());
    return true;
  });
}

std::optional<QString> SaveDocument::gen3HeldItemRefusal(const SlotLocation& location, std::int64_t item) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!save || !quarn::Gen3ItemIDs::isMail(item))
    return std::nullopt;
  const std::optional<Pk3> record = pokemon(location, *save);
  if (!record || record->decoded().heldItem == item)
    return std::nullopt;
  if (!location.container.isParty())
    return boxMailRefusal() + QStringLiteral(" Move it to your party first.");
  GBASave trial = *save;
  if (!trial.setPartyHeldItem(location.slot, static_cast<std::uint16_t>(item)))
    return QStringLiteral("Every party Mail letter is taken, so this Pok\u00E9mon can\u2019t be given Mail.");
  return std::nullopt;
}

bool SaveDocument::setGen3HeldItem(const SlotLocation& location, std::int64_t item)
{
  // The record itself stays as it is; the item goes through the held-item path.
  const auto keep = [](Pk3&) {};
  return edit(location, keep, item);
}

bool SaveDocument::applyEvent(quarn::DistributionEvent event)
{
  // The library throws when the event does not exist in the family or the ticket finds no room; the
  // commit path counts that as a refusal.
  return editSave<GBASave>([event](GBASave& save) {
    quarn::applyDistributionEvent(save, event);
    return true;
  });
}

bool SaveDocument::setMoney(std::int64_t amount)
{
  return editSave<GBASave>([amount](GBASave& save) {
    save.setMoney(amount);
    return true;
  });
}

bool SaveDocument::setGen3BagItem(quarn::GBASave::BagPocket pocket, std::int64_t slot, std::int64_t item,
                                  std::int64_t quantity)
{
  const auto& pockets = GBASave::allBagPockets;
  if (std::find(pockets.begin(), pockets.end(), pocket) == pockets.end())
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    save.setBagItem(pocket, slot, item, quantity); // throws BagWriteError: a refusal
    return true;
  });
}

bool SaveDocument::setTrainerName(const QString& name)
{
  const std::string utf8 = name.toStdString();
  return editSave<GBASave>([&utf8](GBASave& save) { return save.setTrainerName(utf8); });
}

bool SaveDocument::setPlayTime(std::int64_t hours, std::int64_t minutes)
{
  return editSave<GBASave>([hours, minutes](GBASave& save) {
    save.setPlayTime(hours, minutes);
    return true;
  });
}

} // namespace ostrel
