#include "OstrelTolv/Gen45/ModernInspectorBackend.h"

#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace ostrel {
namespace {

using Gen4Slot = SaveDocument::Gen4Slot;
using Gen5Slot = SaveDocument::Gen5Slot;

template <class Save, class Record, class Slot>
std::optional<Record> recordAt(const SaveDocument& document, const Slot& slot)
{
  const auto* save = std::get_if<Save>(&document.loaded());
  if (!save)
    return std::nullopt;
  if (slot.isParty()) {
    if (slot.slot < 0 || slot.slot >= save->partyCount())
      return std::nullopt;
    auto party = save->party();
    if (static_cast<std::size_t>(slot.slot) >= party.size())
      return std::nullopt;
    return std::move(party[static_cast<std::size_t>(slot.slot)]);
  }
  if (slot.box < 0 || slot.box >= Save::boxCount || slot.slot < 0 || slot.slot >= Save::monsPerBox)
    return std::nullopt;
  const auto bytes = save->boxRecord(slot.box, slot.slot);
  if (Record::isEmpty(bytes))
    return std::nullopt;
  return Record(bytes, false);
}

std::optional<quarn::DozoduzEntry> entryFor(quarn::GameVersion version, std::int64_t species)
{
  const auto& store = DozoduzService::shared().store();
  return store ? store->entry(version, species, "base") : std::nullopt;
}

// Calls the document's Generation IV operation `gen4` on a Generation IV slot, else its Generation V one
// `gen5`, with the slot first and then `args`.
template <class Gen4Op, class Gen5Op, class... Args>
auto onSlot(SaveDocument& document, const ModernInspectorBackend::Slot& slot, Gen4Op gen4, Gen5Op gen5,
            const Args&... args)
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot))
    return (document.*gen4)(*s4, args...);
  return (document.*gen5)(std::get<Gen5Slot>(slot), args...);
}

} // namespace

ModernInspectorBackend::ModernInspectorBackend(SaveDocument& document, quarn::GameVersion version, Slot slot)
    : document_(document), version_(version), slot_(slot)
{
}

void ModernInspectorBackend::setSlot(const Slot& slot)
{
  QUARN_PRECONDITION(slot.index() == slot_.index(), "a slot of the inspector's generation");
  slot_ = slot;
}

bool ModernInspectorBackend::isParty() const
{
  return std::visit([](const auto& s) { return s.isParty(); }, slot_);
}

std::int64_t ModernInspectorBackend::index() const
{
  return std::visit([](const auto& s) { return s.slot; }, slot_);
}

std::int64_t ModernInspectorBackend::box() const
{
  return std::visit([](const auto& s) { return s.box; }, slot_);
}

std::optional<modern::Member> ModernInspectorBackend::read() const
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_)) {
    const auto pk = recordAt<quarn::Gen4Save, quarn::Pk4>(document_, *s4);
    if (!pk)
      return std::nullopt;
    return modern::member(*pk, entryFor(version_, pk->species()));
  }
  const auto pk = recordAt<quarn::Gen5Save, quarn::Pk5>(document_, std::get<Gen5Slot>(slot_));
  if (!pk)
    return std::nullopt;
  return modern::member(*pk, entryFor(version_, pk->species()));
}

std::int64_t ModernInspectorBackend::partyCount() const
{
  if (const auto* save = std::get_if<quarn::Gen4Save>(&document_.loaded()))
    return generation() == 4 ? save->partyCount() : 0;
  if (const auto* save = std::get_if<quarn::Gen5Save>(&document_.loaded()))
    return generation() == 5 ? save->partyCount() : 0;
  return 0;
}

bool ModernInspectorBackend::duplicateAllowed() const
{
  const bool loaded = generation() == 4 ? std::holds_alternative<quarn::Gen4Save>(document_.loaded())
                                        : std::holds_alternative<quarn::Gen5Save>(document_.loaded());
  return loaded && partyCount() <= 5;
}

bool ModernInspectorBackend::canPaste() const
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_))
    return document_.canPasteGen4(*s4);
  return document_.canPasteGen5(std::get<Gen5Slot>(slot_));
}

bool ModernInspectorBackend::depositAllowed() const
{
  const auto free = generation() == 4 ? document_.firstFreeGen4BoxSlot() : document_.firstFreeGen5BoxSlot();
  return partyCount() >= 2 && free.has_value();
}

bool ModernInspectorBackend::withdrawAllowed() const
{
  if (isParty())
    return false;
  return generation() == 4 ? document_.canWithdrawGen4(box(), index())
                           : document_.canWithdrawGen5(box(), index());
}

bool ModernInspectorBackend::genderEditable() const
{
  return onSlot(document_, slot_, &SaveDocument::gen4GenderIsEditable, &SaveDocument::gen5GenderIsEditable);
}

bool ModernInspectorBackend::heal()
{
  return onSlot(document_, slot_, &SaveDocument::healGen4, &SaveDocument::healGen5);
}

bool ModernInspectorBackend::restoreHP()
{
  return onSlot(document_, slot_, &SaveDocument::restoreGen4HP, &SaveDocument::restoreGen5HP);
}

bool ModernInspectorBackend::duplicate()
{
  return generation() == 4 ? document_.duplicateGen4PartyMember(index())
                           : document_.duplicateGen5PartyMember(index());
}

void ModernInspectorBackend::copy()
{
  onSlot(document_, slot_, &SaveDocument::copyGen4, &SaveDocument::copyGen5);
}

bool ModernInspectorBackend::paste()
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_)) {
    const auto& clipboard = document_.gen4Clipboard();
    return clipboard && document_.importPk4(clipboard->boxedRaw, *s4);
  }
  const auto& clipboard = document_.gen5Clipboard();
  return clipboard && document_.importPk5(clipboard->boxedRaw, std::get<Gen5Slot>(slot_));
}

void ModernInspectorBackend::exportRecord(const QString& speciesName, const QString& nickname,
                                          QWidget* parent)
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_))
    return SavePanels::exportPk4(*s4, speciesName, nickname, document_, parent);
  SavePanels::exportPk5(std::get<Gen5Slot>(slot_), speciesName, nickname, document_, parent);
}

void ModernInspectorBackend::importRecord(QWidget* parent)
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_))
    return SavePanels::importPk4(*s4, document_, parent);
  SavePanels::importPk5(std::get<Gen5Slot>(slot_), document_, parent);
}

bool ModernInspectorBackend::setSpecies(std::int64_t species)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Species, &SaveDocument::setGen5Species, species);
}

bool ModernInspectorBackend::setNickname(const QString& name)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Nickname, &SaveDocument::setGen5Nickname, name);
}

bool ModernInspectorBackend::setLevel(std::int64_t level)
{
  const auto current = read();
  if (!current)
    return false;
  const bool known = generation() == 4 ? document_.gen4SpeciesData(current->species).has_value()
                                       : document_.gen5SpeciesData(current->species).has_value();
  if (!known)
    return false;
  return onSlot(document_, slot_, &SaveDocument::setGen4Level, &SaveDocument::setGen5Level, level);
}

std::optional<QString> ModernInspectorBackend::heldItemRefusal(std::int64_t item) const
{
  const auto member = read();
  return member ? SaveDocument::mailRefusal(generation(), member->heldItem, item) : std::nullopt;
}

bool ModernInspectorBackend::setHeldItem(std::int64_t item)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4HeldItem, &SaveDocument::setGen5HeldItem, item);
}

bool ModernInspectorBackend::setMove(std::int64_t index, std::int64_t moveID)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Move, &SaveDocument::setGen5Move, index, moveID);
}

bool ModernInspectorBackend::setMovePPUps(std::int64_t index, std::int64_t ppUps)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4MovePPUps, &SaveDocument::setGen5MovePPUps, index,
                ppUps);
}

bool ModernInspectorBackend::setIVs(const std::vector<std::int64_t>& ivs)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4IVs, &SaveDocument::setGen5IVs, ivs);
}

bool ModernInspectorBackend::setEVs(const std::vector<std::int64_t>& evs)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4EVs, &SaveDocument::setGen5EVs, evs);
}

bool ModernInspectorBackend::setAbility(const modern::AbilityPick& pick)
{
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_))
    return document_.setGen4Ability(*s4, pick.ability);
  return document_.setGen5Ability(std::get<Gen5Slot>(slot_), pick.ability, pick.hidden);
}

bool ModernInspectorBackend::setFriendship(std::int64_t value)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Friendship, &SaveDocument::setGen5Friendship, value);
}

bool ModernInspectorBackend::setBall(std::int64_t ball)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Ball, &SaveDocument::setGen5Ball, ball);
}

bool ModernInspectorBackend::setMetLevel(std::int64_t level)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4MetLevel, &SaveDocument::setGen5MetLevel, level);
}

bool ModernInspectorBackend::setMetLocation(std::int64_t location)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4MetLocation, &SaveDocument::setGen5MetLocation,
                location);
}

bool ModernInspectorBackend::setLanguage(std::int64_t language)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Language, &SaveDocument::setGen5Language, language);
}

bool ModernInspectorBackend::setOTName(const QString& name)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4OTName, &SaveDocument::setGen5OTName, name);
}

bool ModernInspectorBackend::setVisibleTID(std::int64_t id)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4VisibleTID, &SaveDocument::setGen5VisibleTID, id);
}

bool ModernInspectorBackend::setNature(std::int64_t nature)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Nature, &SaveDocument::setGen5Nature, nature);
}

bool ModernInspectorBackend::setGender(quarn::Gender gender)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Gender, &SaveDocument::setGen5Gender, gender);
}

bool ModernInspectorBackend::setShiny(bool shiny)
{
  return onSlot(document_, slot_, &SaveDocument::setGen4Shiny, &SaveDocument::setGen5Shiny, shiny);
}

bool ModernInspectorBackend::deposit()
{
  return generation() == 4 ? document_.depositGen4PartyMember(index())
                           : document_.depositGen5PartyMember(index());
}

bool ModernInspectorBackend::withdraw()
{
  return generation() == 4 ? document_.withdrawGen4BoxSlot(box(), index())
                           : document_.withdrawGen5BoxSlot(box(), index());
}

bool ModernInspectorBackend::release()
{
  return generation() == 4 ? document_.releaseGen4BoxSlot(box(), index())
                           : document_.releaseGen5BoxSlot(box(), index());
}

const ModernGenerationCatalog& ModernInspectorBackend::catalog() const
{
  return generation() == 4 ? gen4Catalog() : gen5Catalog();
}

std::vector<ItemChoice> ModernInspectorBackend::itemOptions() const
{
  return catalog().itemOptions(version_);
}

QString ModernInspectorBackend::itemName(std::int64_t item) const
{
  return catalog().itemName(item, version_);
}

std::vector<MoveChoice> ModernInspectorBackend::moveOptions(std::int64_t species,
                                                            const std::vector<std::int64_t>& current) const
{
  return catalog().moveOptions(species, version_, current);
}

std::optional<quarn::MoveInfo> ModernInspectorBackend::moveInfo(std::int64_t move) const
{
  if (move == 0)
    return std::nullopt;
  auto& data = GameDataService::shared();
  return generation() == 4 ? data.gen4Move(move) : data.gen5Move(move);
}

QString ModernInspectorBackend::moveName(std::int64_t move) const
{
  if (const auto info = moveInfo(move))
    return QString::fromStdString(info->name);
  return GameDataService::shared().moveName(move);
}

std::optional<QString> ModernInspectorBackend::formLabel(std::int64_t species, std::int64_t form) const
{
  return catalog().formLabel(species, form);
}

QString ModernInspectorBackend::locationName(std::int64_t location) const
{
  return catalog().locationName(location, version_);
}

std::vector<NumberChoice> ModernInspectorBackend::ballOptions(bool includeApricorn) const
{
  return catalog().ballOptions(version_, includeApricorn);
}

QString ModernInspectorBackend::ballName(std::int64_t ball) const
{
  return catalog().ballName(ball, version_);
}

const std::vector<NumberChoice>& ModernInspectorBackend::languages() const
{
  return catalog().languages();
}

QString ModernInspectorBackend::languageName(std::int64_t language) const
{
  return catalog().languageName(language);
}

} // namespace ostrel
