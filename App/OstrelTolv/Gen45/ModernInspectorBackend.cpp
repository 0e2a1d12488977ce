#include "OstrelTolv/Gen45/ModernInspectorBackend.h"

#include "OstrelTolv/Gen5/Gen5Catalog.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/SavePanels.h"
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

} // namespace

// Runs the Generation IV or the Generation V form of an operation on the slot.
#define MODERN_OP(gen4Call, gen5Call)                                                                        \
  if (const auto* s4 = std::get_if<Gen4Slot>(&slot_)) {                                                      \
    const Gen4Slot& s = *s4;                                                                                 \
    return document_.gen4Call;                                                                               \
  }                                                                                                          \
  const Gen5Slot& s = std::get<Gen5Slot>(slot_);                                                             \
  return document_.gen5Call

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
  MODERN_OP(gen4GenderIsEditable(s), gen5GenderIsEditable(s));
}

bool ModernInspectorBackend::heal()
{
  MODERN_OP(healGen4(s), healGen5(s));
}

bool ModernInspectorBackend::restoreHP()
{
  MODERN_OP(restoreGen4HP(s), restoreGen5HP(s));
}

bool ModernInspectorBackend::duplicate()
{
  return generation() == 4 ? document_.duplicateGen4PartyMember(index())
                           : document_.duplicateGen5PartyMember(index());
}

void ModernInspectorBackend::copy()
{
  MODERN_OP(copyGen4(s), copyGen5(s));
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
  MODERN_OP(setGen4Species(s, species), setGen5Species(s, species));
}

bool ModernInspectorBackend::setNickname(const QString& name)
{
  MODERN_OP(setGen4Nickname(s, name), setGen5Nickname(s, name));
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
  MODERN_OP(setGen4Level(s, level), setGen5Level(s, level));
}

bool ModernInspectorBackend::setHeldItem(std::int64_t item)
{
  MODERN_OP(setGen4HeldItem(s, item), setGen5HeldItem(s, item));
}

bool ModernInspectorBackend::setMove(std::int64_t index, std::int64_t moveID)
{
  MODERN_OP(setGen4Move(s, index, moveID), setGen5Move(s, index, moveID));
}

bool ModernInspectorBackend::setMovePPUps(std::int64_t index, std::int64_t ppUps)
{
  MODERN_OP(setGen4MovePPUps(s, index, ppUps), setGen5MovePPUps(s, index, ppUps));
}

bool ModernInspectorBackend::setIVs(const std::vector<std::int64_t>& ivs)
{
  MODERN_OP(setGen4IVs(s, ivs), setGen5IVs(s, ivs));
}

bool ModernInspectorBackend::setEVs(const std::vector<std::int64_t>& evs)
{
  MODERN_OP(setGen4EVs(s, evs), setGen5EVs(s, evs));
}

bool ModernInspectorBackend::setAbility(const modern::AbilityPick& pick)
{
  MODERN_OP(setGen4Ability(s, pick.ability), setGen5Ability(s, pick.ability, pick.hidden));
}

bool ModernInspectorBackend::setFriendship(std::int64_t value)
{
  MODERN_OP(setGen4Friendship(s, value), setGen5Friendship(s, value));
}

bool ModernInspectorBackend::setBall(std::int64_t ball)
{
  MODERN_OP(setGen4Ball(s, ball), setGen5Ball(s, ball));
}

bool ModernInspectorBackend::setMetLevel(std::int64_t level)
{
  MODERN_OP(setGen4MetLevel(s, level), setGen5MetLevel(s, level));
}

bool ModernInspectorBackend::setMetLocation(std::int64_t location)
{
  MODERN_OP(setGen4MetLocation(s, location), setGen5MetLocation(s, location));
}

bool ModernInspectorBackend::setLanguage(std::int64_t language)
{
  MODERN_OP(setGen4Language(s, language), setGen5Language(s, language));
}

bool ModernInspectorBackend::setOTName(const QString& name)
{
  MODERN_OP(setGen4OTName(s, name), setGen5OTName(s, name));
}

bool ModernInspectorBackend::setVisibleTID(std::int64_t id)
{
  MODERN_OP(setGen4VisibleTID(s, id), setGen5VisibleTID(s, id));
}

bool ModernInspectorBackend::setNature(std::int64_t nature)
{
  MODERN_OP(setGen4Nature(s, nature), setGen5Nature(s, nature));
}

bool ModernInspectorBackend::setGender(quarn::Gender gender)
{
  MODERN_OP(setGen4Gender(s, gender), setGen5Gender(s, gender));
}

bool ModernInspectorBackend::setShiny(bool shiny)
{
  MODERN_OP(setGen4Shiny(s, shiny), setGen5Shiny(s, shiny));
}

#undef MODERN_OP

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

std::vector<ItemChoice> ModernInspectorBackend::itemOptions() const
{
  return Gen4ItemCatalog::options(version_); // both generations' items are read alike
}

QString ModernInspectorBackend::itemName(std::int64_t item) const
{
  return Gen4ItemCatalog::name(item, version_);
}

std::vector<MoveChoice> ModernInspectorBackend::moveOptions(std::int64_t species,
                                                            const std::vector<std::int64_t>& current) const
{
  return generation() == 4 ? Gen4MoveCatalog::options(species, version_, current)
                           : Gen5MoveCatalog::options(species, version_, current);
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
  return generation() == 4 ? Gen4FormName::label(species, form) : Gen5FormName::label(species, form);
}

QString ModernInspectorBackend::locationName(std::int64_t location) const
{
  return generation() == 4 ? Gen4LocationCatalog::name(location, version_)
                           : Gen5LocationCatalog::name(location, version_);
}

std::vector<NumberChoice> ModernInspectorBackend::ballOptions(bool includeApricorn) const
{
  return generation() == 4 ? Gen4BallCatalog::options(version_, includeApricorn)
                           : Gen5BallCatalog::options(version_, includeApricorn);
}

QString ModernInspectorBackend::ballName(std::int64_t ball) const
{
  return generation() == 4 ? Gen4BallCatalog::name(ball, version_) : Gen5BallCatalog::name(ball, version_);
}

const std::vector<NumberChoice>& ModernInspectorBackend::languages() const
{
  return Gen4Language::options(); // both generations share the languages
}

QString ModernInspectorBackend::languageName(std::int64_t language) const
{
  return Gen4Language::name(language);
}

} // namespace ostrel
