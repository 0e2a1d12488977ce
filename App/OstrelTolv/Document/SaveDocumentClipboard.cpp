#include <optional>
#include <utility>

#include <QFileInfo>
#include <QString>

#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Platform/RegularFile.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

namespace {

using quarn::GBASave;
using quarn::Pk3;

constexpr int clipboardMaxPartySize = 6;

bool validBoxSlot(int box, int slot)
{
  return box >= 0 && box < GBASave::boxCount && slot >= 0 && slot < GBASave::slotsPerBox;
}

// The record of a .pk3 file; nothing for bytes that are not one.
std::optional<Pk3> pk3FileRecord(quarn::ByteSpan data)
{
  try {
    return Pk3::fromPk3Data(data);
  } catch (const Pk3::Pk3ImportError&) {
    return std::nullopt;
  }
}

} // namespace

void SaveDocument::setClipboard(std::optional<ClipboardPokemon> value)
{
  if (clipboard_ == value)
    return;
  clipboard_ = std::move(value);
  emit clipboardChanged();
}

bool SaveDocument::copyPokemon(const SlotLocation& location)
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!save)
    return false;
  const std::optional<Pk3> record = pokemon(location, *save);
  if (!record)
    return false;
  const PokemonPresentation presentation(*record, GameDataService::shared());
  setClipboard(ClipboardPokemon{record->asBoxed().raw(), presentation.speciesName()});
  return true;
}

bool SaveDocument::canPaste(const std::optional<SlotLocation>& location) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!clipboard_ || !location || !save)
    return false;
  const int slot = location->slot;
  if (!location->container.isParty())
    return validBoxSlot(*location->container.boxIndex(), slot);
  if (slot < 0 || slot >= clipboardMaxPartySize)
    return false;
  // A member's slot is replaced; past the party's end the Pokémon would be appended.
  return slot < save->partyCount() || save->partyCount() < clipboardMaxPartySize;
}

std::optional<QString> SaveDocument::gen3PasteRefusal(const SlotLocation& location) const
{
  const std::optional<Pk3> record = clipboard_ ? Pk3::fromRaw(clipboard_->boxedRaw) : std::nullopt;
  if (!record || !recordsupport::holdsGen3Mail(*record))
    return std::nullopt;
  if (!location.container.isParty())
    return boxMailRefusal();
  return mailCopyRefusal();
}

bool SaveDocument::pastePokemon(const SlotLocation& location)
{
  if (!clipboard_)
    return false;
  const std::optional<Pk3> record = Pk3::fromRaw(clipboard_->boxedRaw);
  if (!record)
    return false;
  if (const std::optional<QString> refusal = gen3PasteRefusal(location)) {
    emit refused(*refusal);
    return false;
  }
  const int slot = location.slot;
  if (location.container.isParty()) {
    if (slot < 0 || slot >= clipboardMaxPartySize)
      return false;
    const std::optional<Pk3> partyRecord = recordsupport::gen3PartyForm(*record);
    if (!partyRecord)
      return false;
    return editSave<GBASave>([&](GBASave& save) {
      if (slot < save.partyCount()) {
        // The member replaced gives up its Mail first, so its letter is freed for the game to give again.
        save.setPartyHeldItem(slot, 0);
        save.setPartyPokemon(slot, *partyRecord);
        return true;
      }
      return save.addToParty(*partyRecord).has_value();
    });
  }
  const int box = *location.container.boxIndex();
  if (!validBoxSlot(box, slot))
    return false;
  const Pk3 boxed = record->asBoxed();
  return editSave<GBASave>([&](GBASave& save) {
    save.setBoxPokemon(box, slot, boxed);
    return true;
  });
}

bool SaveDocument::clearSlot(const SlotLocation& location)
{
  if (location.container.isParty())
    return false;
  const int box = *location.container.boxIndex();
  if (!validBoxSlot(box, location.slot))
    return false;
  return editSave<GBASave>([&](GBASave& save) {
    if (!save.box(box)[static_cast<std::size_t>(location.slot)])
      return false;
    save.setBoxPokemon(box, location.slot, recordsupport::emptyGen3BoxRecord());
    return true;
  });
}

bool SaveDocument::canClear(const std::optional<SlotLocation>& location) const
{
  const auto* save = std::get_if<GBASave>(&loaded_);
  if (!location || !save || location->container.isParty())
    return false;
  const int box = *location->container.boxIndex();
  return validBoxSlot(box, location->slot) && save->box(box)[static_cast<std::size_t>(location->slot)];
}

bool SaveDocument::importPk3(quarn::ByteSpan data, const SlotLocation& location)
{
  const std::optional<Pk3> record = pk3FileRecord(data);
  if (location.container.isParty() || !record)
    return false;
  const int box = *location.container.boxIndex();
  if (!validBoxSlot(box, location.slot))
    return false;
  // A box can't hold Mail (the games refuse it), and the file brings no letter.
  if (recordsupport::holdsGen3Mail(*record)) {
    emit refused(boxMailRefusal());
    return false;
  }
  return editSave<GBASave>([&](GBASave& save) {
    save.setBoxPokemon(box, location.slot, *record);
    return true;
  });
}

bool SaveDocument::importPk3File(const QString& path, const SlotLocation& location)
{
  // A .pk3 is 80 bytes; reading a little more is enough to refuse a larger file by its length.
  constexpr qint64 readLimit = 4096;
  const RegularFile::Read read = RegularFile::readAtMost(path, readLimit);
  if (!read.bytes)
    return false;
  const QByteArray& bytes = *read.bytes;
  const quarn::Bytes data(bytes.begin(), bytes.end());
  const QString fileName = QFileInfo(path).fileName();
  if (const std::optional<Pk3> record = pk3FileRecord(data);
      record && recordsupport::holdsGen3Mail(*record)) {
    setErrorMessage(mailImportFailureMessage(fileName, boxMailRefusal()));
    return false;
  }
  if (importPk3(data, location))
    return true;
  setErrorMessage(pk3ImportFailureMessage(fileName));
  return false;
}

QString SaveDocument::pk3ImportFailureMessage(const QString& fileName)
{
  return QStringLiteral("Couldn't import \u201C") + fileName +
         QStringLiteral("\u201D \u2014 invalid .pk3 or not a box slot.");
}

QString SaveDocument::mailImportFailureMessage(const QString& fileName, const QString& refusal)
{
  return QStringLiteral("Couldn't import \u201C") + fileName +
         QStringLiteral("\u201D \u2014 it holds Mail. ") + refusal;
}

} // namespace ostrel
