#include <utility>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel {

std::optional<QString> SaveDocument::mailRefusal(int generation, std::int64_t current, std::int64_t item)
{
  const bool mail = generation == 2 ? quarn::Gen2ItemIDs::isMail(item) : quarn::Gen4ItemIDs::isMail(item);
  if (!mail || item == current)
    return std::nullopt;
  return QStringLiteral("Mail can only be given in the game, which writes the letter that goes with it.");
}

QString SaveDocument::boxMailRefusal()
{
  return QStringLiteral("A Pok\u00E9mon in a box can\u2019t hold Mail.");
}

QString SaveDocument::boxMailMoveRefusal()
{
  return boxMailRefusal() + QStringLiteral(" Take its Mail first.");
}

QString SaveDocument::mailTakeRefusal()
{
  return QStringLiteral(
      "Its Mail holds a letter, which the game moves to the PC mailbox. Take the Mail in the game first.");
}

QString SaveDocument::mailboxFullRefusal()
{
  return QStringLiteral(
      "The PC mailbox is full, so the letter of its Mail has nowhere to go. Make room in the "
      "mailbox in the game first.");
}

QString SaveDocument::mailCopyRefusal()
{
  return QStringLiteral(
      "A copy of a Pok\u00E9mon holding Mail comes without its letter, so it can\u2019t join the party.");
}

bool SaveDocument::commit(const std::function<bool(LoadedSave&)>& change)
{
  if (std::holds_alternative<std::monostate>(loaded_))
    return false;
  LoadedSave copy = loaded_;
  bool applied = false;
  try {
    applied = change(copy);
  } catch (const quarn::Error&) {
    // The library refused the change; the copy is dropped. Anything else is a fault and propagates.
    applied = false;
  }
  if (!applied)
    return false;
  std::swap(loaded_, copy);
  pushUndo(std::move(copy));
  installed();
  return true;
}

void SaveDocument::pushUndo(LoadedSave previous)
{
  undoStack_.push_back(std::move(previous));
  while (undoStack_.size() > undoLimit)
    undoStack_.pop_front();
  redoStack_.clear();
}

bool SaveDocument::computeDirty() const
{
  const std::optional<quarn::Bytes> bytes = serializedBytes();
  // Nothing loaded gives no bytes, which differ from any baseline a successful open has set.
  return bytes ? *bytes != baselineImage_ : !baselineImage_.empty();
}

void SaveDocument::installed()
{
  // Every piece of state is settled before the first observer hears of it.
  ++saveGeneration_;
  const bool dirty = computeDirty();
  const bool dirtyChanged = dirty != isDirty_;
  isDirty_ = dirty;
  emit loadedChanged();
  emit saveGenerationChanged(saveGeneration_);
  emit undoRedoChanged();
  if (dirtyChanged)
    emit isDirtyChanged(dirty);
}

void SaveDocument::undo()
{
  if (undoStack_.empty())
    return;
  redoStack_.push_back(std::exchange(loaded_, std::move(undoStack_.back())));
  undoStack_.pop_back();
  installed();
}

void SaveDocument::redo()
{
  if (redoStack_.empty())
    return;
  undoStack_.push_back(std::exchange(loaded_, std::move(redoStack_.back())));
  redoStack_.pop_back();
  installed();
}

namespace {

// Applies `change` to the record at the location of `save` and writes it back; false for a location without
// a record, or a change that turns the record into the other size.
bool editRecord(quarn::GBASave& save, const SlotLocation& location,
                const std::function<void(quarn::Pk3&)>& change)
{
  const int slot = location.slot;
  if (location.container.isParty()) {
    if (slot < 0 || slot >= save.partyCount())
      return false;
    const std::vector<quarn::Pk3> party = save.party();
    if (static_cast<std::size_t>(slot) >= party.size())
      return false;
    quarn::Pk3 record = party[static_cast<std::size_t>(slot)];
    change(record);
    if (record.raw().size() != quarn::Pk3::partySize)
      return false;
    save.setPartyPokemon(slot, record);
    return true;
  }
  const int box = *location.container.boxIndex();
  if (box < 0 || box >= quarn::GBASave::boxCount || slot < 0 || slot >= quarn::GBASave::slotsPerBox)
    return false;
  const auto boxSlots = save.box(box);
  const std::optional<quarn::Pk3>& stored = boxSlots[static_cast<std::size_t>(slot)];
  if (!stored)
    return false;
  quarn::Pk3 record = *stored;
  change(record);
  if (record.raw().size() != quarn::Pk3::boxedSize)
    return false;
  save.setBoxPokemon(box, slot, record);
  return true;
}

} // namespace

bool SaveDocument::edit(const SlotLocation& location, const std::function<void(quarn::Pk3&)>& change)
{
  return editSave<quarn::GBASave>([&](quarn::GBASave& save) { return editRecord(save, location, change); });
}

bool SaveDocument::edit(const SlotLocation& location, const std::function<void(quarn::Pk3&)>& change,
                        std::int64_t heldItem)
{
  if (!recordsupport::fitsU16(heldItem) || gen3HeldItemRefusal(location, heldItem))
    return false;
  const auto item = static_cast<std::uint16_t>(heldItem);
  return editSave<quarn::GBASave>([&](quarn::GBASave& save) {
    if (!editRecord(save, location, change))
      return false;
    // A party member's letter follows its item in the save's mail table.
    if (location.container.isParty())
      return save.setPartyHeldItem(location.slot, item);
    return editRecord(save, location, [item](quarn::Pk3& record) { record.setHeldItem(item); });
  });
}

} // namespace ostrel
