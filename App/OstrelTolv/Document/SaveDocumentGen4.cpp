#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentGen45.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

namespace {

using quarn::Gen4Save;
using quarn::Pk4;
using Gen4Slot = SaveDocument::Gen4Slot;

struct Gen4 {
  using Save = Gen4Save;
  using Record = Pk4;
  using Slot = Gen4Slot;
  using SpeciesData = SaveDocument::Gen4SpeciesData;
  using ClipboardPokemon = SaveDocument::Gen4ClipboardPokemon;
  // What decoding a record file throws for a file that is not one.
  using ImportError = quarn::Pk4::Pk4ImportError;
  static constexpr int generation = 4;
  static constexpr std::size_t partyRecordSize = 236;
  static constexpr bool appendsOnlyAtPartyEnd = false;

  static std::optional<SpeciesData> speciesData(const SaveDocument& document, std::int64_t species)
  {
    return document.gen4SpeciesData(species);
  }

  static std::optional<quarn::MoveInfo> move(std::int64_t moveID)
  {
    return GameDataService::shared().gen4Move(moveID);
  }

  static void setSpecies(Pk4& pk, std::int64_t species, const SpeciesData& data)
  {
    pk.setSpecies(species, data.genderRatio, data.abilities, 0);
  }

  static Pk4 decode(quarn::ByteSpan data) { return Pk4::fromPk4Data(data); }
  static quarn::Bytes encode(const Pk4& record) { return record.exportPk4(); }
};

using Gen4Ops = Gen45Operations<Gen4>;

// The gender ratio of the species at a slot; nothing without a record or without its species' entry: a
// new PID searched without the ratio could silently change the gender the old one gave.
std::optional<std::int64_t> searchRatio(const SaveDocument& document, const Gen4Slot& slot)
{
  const auto data = Gen4Ops::speciesDataAt(document, slot);
  if (!data)
    return std::nullopt;
  return data->genderRatio;
}

// The game's own notice for a save whose newest copy is damaged, and where saving writes (`where`: "to it
// (the second half of the file)" or the blocks' halves).
QString previousCopyShown(const QString& where)
{
  return QStringLiteral("The newest save is damaged; the previous one is shown. Saving writes ") + where +
         QStringLiteral(", and the damaged copy is left as it is.");
}

// Where a copy lies in the file: the primary copy in the first half, the backup in the second.
QString fileHalf(bool backup)
{
  return backup ? QStringLiteral("the second half of the file") : QStringLiteral("the first half of the file");
}

} // namespace

std::optional<QString> SaveDocument::damageWarning() const
{
  using quarn::Gen4SaveFile;
  if (const auto* gen5 = std::get_if<quarn::Gen5Save>(&loaded_)) {
    if (gen5->file().gameLoad() != quarn::Gen5SaveFile::GameLoad::fallback)
      return std::nullopt;
    return previousCopyShown(QStringLiteral("to it (") +
                             fileHalf(gen5->file().activeCopy() == quarn::Gen5SaveFile::Copy::backup) +
                             QStringLiteral(")"));
  }
  const auto* save = std::get_if<Gen4Save>(&loaded_);
  if (!save)
    return std::nullopt;
  const Gen4SaveFile& file = save->file();
  if (file.isDamaged())
    return QStringLiteral("This save is damaged: the game would refuse to load it. Its trainer data and its "
                          "boxes are shown from the newest intact copies, which belong to different saves.");
  if (file.gameLoad() != Gen4SaveFile::GameLoad::fallback)
    return std::nullopt;
  const bool generalBackup = file.activeCopy(Gen4SaveFile::BlockKind::general) == Gen4SaveFile::Copy::backup;
  const bool storageBackup = file.activeCopy(Gen4SaveFile::BlockKind::storage) == Gen4SaveFile::Copy::backup;
  if (generalBackup == storageBackup)
    return previousCopyShown(QStringLiteral("to it (") + fileHalf(generalBackup) + QStringLiteral(")"));
  return previousCopyShown(QStringLiteral("the trainer data to ") + fileHalf(generalBackup) +
                           QStringLiteral(" and the boxes to ") + fileHalf(storageBackup));
}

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
  return Gen4Ops::genderIsEditable(*this, slot);
}

// --- Record edits --------------------------------------------------------------------------------------

bool SaveDocument::healGen4(const Gen4Slot& slot)
{
  return Gen4Ops::heal(*this, slot);
}

bool SaveDocument::restoreGen4HP(const Gen4Slot& slot)
{
  return Gen4Ops::restoreHP(*this, slot);
}

bool SaveDocument::setGen4Species(const Gen4Slot& slot, std::int64_t species)
{
  return Gen4Ops::setSpecies(*this, slot, species);
}

bool SaveDocument::setGen4Nickname(const Gen4Slot& slot, const QString& name)
{
  return Gen4Ops::setNickname(*this, slot, name);
}

bool SaveDocument::setGen4Level(const Gen4Slot& slot, std::int64_t level)
{
  return Gen4Ops::setLevel(*this, slot, level);
}

bool SaveDocument::setGen4HeldItem(const Gen4Slot& slot, std::int64_t item)
{
  return Gen4Ops::setHeldItem(*this, slot, item);
}

bool SaveDocument::setGen4Move(const Gen4Slot& slot, std::int64_t index, std::int64_t moveID)
{
  return Gen4Ops::setMove(*this, slot, index, moveID);
}

bool SaveDocument::setGen4MovePPUps(const Gen4Slot& slot, std::int64_t index, std::int64_t ppUps)
{
  return Gen4Ops::setMovePPUps(*this, slot, index, ppUps);
}

bool SaveDocument::setGen4IVs(const Gen4Slot& slot, const std::vector<std::int64_t>& ivs)
{
  return Gen4Ops::setIVs(*this, slot, ivs);
}

bool SaveDocument::setGen4EVs(const Gen4Slot& slot, const std::vector<std::int64_t>& evs)
{
  return Gen4Ops::setEVs(*this, slot, evs);
}

bool SaveDocument::setGen4Ability(const Gen4Slot& slot, std::int64_t ability)
{
  return Gen4Ops::editWithData(*this, slot, false, [&](Pk4& pk, const Gen4SpeciesData& data) {
    pk.setAbility(ability, data.abilities, data.genderRatio);
  });
}

bool SaveDocument::setGen4Friendship(const Gen4Slot& slot, std::int64_t value)
{
  return Gen4Ops::setFriendship(*this, slot, value);
}

bool SaveDocument::setGen4Ball(const Gen4Slot& slot, std::int64_t ball)
{
  return Gen4Ops::setBall(*this, slot, ball);
}

bool SaveDocument::setGen4MetLevel(const Gen4Slot& slot, std::int64_t level)
{
  return Gen4Ops::setMetLevel(*this, slot, level);
}

bool SaveDocument::setGen4MetLocation(const Gen4Slot& slot, std::int64_t locationID)
{
  if (!recordsupport::fitsU16(locationID))
    return false;
  return Gen4Ops::edit(*this, slot, false, [&](Pk4& pk) { pk.setMetLocation(locationID); });
}

bool SaveDocument::setGen4Language(const Gen4Slot& slot, std::int64_t language)
{
  return Gen4Ops::setLanguage(*this, slot, language);
}

bool SaveDocument::setGen4VisibleTID(const Gen4Slot& slot, std::int64_t id)
{
  return Gen4Ops::setVisibleTID(*this, slot, id);
}

bool SaveDocument::setGen4OTName(const Gen4Slot& slot, const QString& name)
{
  return Gen4Ops::setOTName(*this, slot, name);
}

bool SaveDocument::setGen4Nature(const Gen4Slot& slot, std::int64_t nature)
{
  const auto ratio = searchRatio(*this, slot);
  if (!ratio)
    return false;
  return Gen4Ops::edit(*this, slot, true, [&](Pk4& pk) { pk.setNature(nature, *ratio); });
}

bool SaveDocument::setGen4Gender(const Gen4Slot& slot, quarn::Gender gender)
{
  return Gen4Ops::setGender(*this, slot, gender, true);
}

bool SaveDocument::setGen4Shiny(const Gen4Slot& slot, bool shiny)
{
  const auto ratio = searchRatio(*this, slot);
  if (!ratio)
    return false;
  return Gen4Ops::edit(*this, slot, true, [&](Pk4& pk) { pk.setShiny(shiny, *ratio); });
}

// --- Storage -------------------------------------------------------------------------------------------

bool SaveDocument::transferGen4(const Gen4Slot& from, const Gen4Slot& to)
{
  return Gen4Ops::transfer(*this, from, to);
}

std::optional<QString> SaveDocument::gen4MoveRefusal(const Gen4Slot& from, const Gen4Slot& to) const
{
  return Gen4Ops::moveRefusal(*this, from, to);
}

bool SaveDocument::duplicateGen4PartyMember(std::int64_t slot)
{
  return Gen4Ops::duplicatePartyMember(*this, slot);
}

bool SaveDocument::depositGen4PartyMember(std::int64_t slot)
{
  return Gen4Ops::depositPartyMember(*this, slot);
}

std::optional<std::pair<std::int64_t, std::int64_t>> SaveDocument::firstFreeGen4BoxSlot() const
{
  return Gen4Ops::firstFreeBoxSlot(*this);
}

bool SaveDocument::canWithdrawGen4(std::int64_t box, std::int64_t slot) const
{
  return Gen4Ops::canWithdraw(*this, box, slot);
}

bool SaveDocument::withdrawGen4BoxSlot(std::int64_t box, std::int64_t slot)
{
  return Gen4Ops::withdrawBoxSlot(*this, box, slot);
}

bool SaveDocument::releaseGen4BoxSlot(std::int64_t box, std::int64_t slot)
{
  return Gen4Ops::releaseBoxSlot(*this, box, slot);
}

// --- Clipboard and .pk4 files --------------------------------------------------------------------------

void SaveDocument::copyGen4(const Gen4Slot& slot)
{
  Gen4Ops::copy(*this, slot, gen4Clipboard_, &SaveDocument::gen4ClipboardChanged);
}

bool SaveDocument::canPasteGen4(const std::optional<Gen4Slot>& slot) const
{
  return Gen4Ops::canPaste(*this, gen4Clipboard_.has_value(), slot);
}

std::optional<quarn::Bytes> SaveDocument::exportPk4(const Gen4Slot& slot) const
{
  return Gen4Ops::exportRecord(*this, slot);
}

bool SaveDocument::importPk4(quarn::ByteSpan data, const Gen4Slot& slot)
{
  return Gen4Ops::importRecord(*this, data, slot);
}

std::optional<QString> SaveDocument::gen4ImportRefusal(quarn::ByteSpan data, const Gen4Slot& slot) const
{
  return Gen4Ops::importRefusal(data, slot);
}

std::optional<SaveDocument::Gen4Slot> SaveDocument::addGen4Pokemon(const Pk4::Template& pokemon, bool toParty)
{
  return Gen4Ops::add(*this, pokemon, toParty);
}

// --- Trainer and bag -----------------------------------------------------------------------------------

bool SaveDocument::setGen4TrainerName(const QString& name)
{
  return Gen4Ops::setTrainerName(*this, name);
}

bool SaveDocument::setGen4Money(std::int64_t money)
{
  return Gen4Ops::setMoney(*this, money);
}

bool SaveDocument::setGen4PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  return Gen4Ops::setPlayTime(*this, hours, minutes, seconds);
}

bool SaveDocument::setGen4BagItem(Gen4Save::BagPocket pocket, std::int64_t itemID, std::int64_t count)
{
  const auto& pockets = Gen4Save::allBagPockets;
  if (std::find(pockets.begin(), pockets.end(), pocket) == pockets.end() || itemID < 1 || itemID > 0xFFFF)
    return false;
  return editSave<Gen4Save>([&](Gen4Save& save) {
    // A new item for a full pocket is dropped; the call is still one step, the bag as it was.
    save.setBagItem(pocket, itemID, count);
    return true;
  });
}

} // namespace ostrel
