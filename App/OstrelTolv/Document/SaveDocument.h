#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "OstrelTolv/Document/SlotLocation.h"
#include "OstrelTolv/Services/LoadedSave.h"
#include "OstrelTolv/Services/OpenSave.h"
#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen1/Gen1SaveFile.h"
#include "QuarnKit/Gen3/GBASaveFile.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "QuarnKit/Legality/DistributionEvent.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

namespace ostrel {

class DozoduzProfile;

// The one open save of the application. It owns the loaded save as a value, the file it came from, the one
// user-facing error text and three counters views observe; every change of the save goes through it (copy,
// mutate, commit, one undo step), and it writes the save back with a first-write backup and an atomic
// replace. Main thread only.
//
// Per-generation edit operations live in their own files (SaveDocumentGen3.cpp, SaveDocumentGen4.cpp, …) and
// are built on the commit path below: `commit` for any case, `editSave<Save>` for one generation.
class SaveDocument : public QObject, public OpenSave {
  Q_OBJECT

public:
  using LoadedSave = ostrel::LoadedSave;

  // Where a newly created Generation III Pokémon goes: a box slot or the end of the party.
  struct CreateDestination {
    enum class Kind { box, party };
    Kind kind = Kind::party;
    int box = 0;
    int slot = 0;

    static CreateDestination toBox(int box, int slot) { return {Kind::box, box, slot}; }
    static CreateDestination toParty() { return {Kind::party, 0, 0}; }
    bool operator==(const CreateDestination&) const = default;
  };

  // Undo keeps this many snapshots; older ones are dropped.
  static constexpr std::size_t undoLimit = 100;
  // No save of any generation is larger (512 KiB plus a footer); a larger file is refused unread.
  static constexpr qint64 largestSaveFileSize = 1024 * 1024;

  explicit SaveDocument(QObject* parent = nullptr);
  ~SaveDocument() override;

  // --- State ---------------------------------------------------------------------------------------------

  const LoadedSave& loaded() const override { return loaded_; }
  // Moves by one on every change of the loaded save (open, edit, undo, redo).
  qint64 saveGeneration() const override { return saveGeneration_; }
  // Absolute path of the file the save came from or was last written to.
  const std::optional<QString>& fileURL() const override { return fileURL_; }
  const std::optional<QString>& errorMessage() const { return errorMessage_; }
  // The root view clears it when its alert is dismissed; record-import panels store their texts in it.
  void setErrorMessage(std::optional<QString> message);
  // A warning about the loaded save the views show once when it opens: set for a Generation IV save the game
  // itself would refuse to load, whose blocks shown and edited here may come from different saves, and for a
  // Generation IV or V save whose newest copy is damaged, so that (as in the game) the previous one is shown;
  // it names the copy saving writes to.
  std::optional<QString> damageWarning() const;
  // Whether the serialized save differs from the bytes last opened or written.
  bool isDirty() const { return isDirty_; }
  // Moves by one on every successful open.
  qint64 openGeneration() const { return openGeneration_; }
  // Moves after each save; the "Saved" confirmation shows when it changes.
  qint64 saveConfirmationToken() const { return saveConfirmationToken_; }
  bool canUndo() const { return !undoStack_.empty(); }
  bool canRedo() const { return !redoStack_.empty(); }

  // --- Opening -------------------------------------------------------------------------------------------

  // Reads the file and loads it by size. On failure only errorMessage changes. What `readAhead` loaded is
  // taken while the file still holds the bytes it was loaded from.
  void open(const QString& path);
  // Reads and loads the file on the pool for the `open` of the same path that comes next (the save named on
  // the command line, read while the window is built). An open of another path drops it. `then` runs on the
  // pool once the read has finished, with what it loaded (null when nothing loaded) and before the open can
  // take that: it must not wait.
  void readAhead(const QString& path, std::function<void(const LoadedSave*)> then = {});
  // Whether a save read ahead waits for its open.
  bool readsAhead() const { return readAhead_ != nullptr; }
  // What `readAhead` loaded, once it has finished: null while it runs, when it loaded nothing or after `open`.
  const LoadedSave* readAheadSave() const;

  // The bytes the loaded save would be written as; nothing when no save is loaded.
  std::optional<quarn::Bytes> serializedBytes() const;

  // --- Undo and redo -------------------------------------------------------------------------------------

  void undo();
  void redo();

  // --- Generation III record edit ------------------------------------------------------------------------

  // Changes the Generation III record at `location` with `change`. False (and nothing changes) without a
  // Generation III save, for a party slot at or beyond the party count, a box or slot out of range, an empty
  // box slot, or a change that turns the record into the other size.
  bool edit(const SlotLocation& location, const std::function<void(quarn::Pk3&)>& change);
  // The same edit, whose Pokémon then holds `heldItem` (0–65,535) as setGen3HeldItem gives it: every change
  // of a held item goes this way, so a party member's letter follows its item. Refused also as
  // gen3HeldItemRefusal says.
  bool edit(const SlotLocation& location, const std::function<void(quarn::Pk3&)>& change,
            std::int64_t heldItem);

  // --- Generation III operations (SaveDocumentGen3.cpp) ---------------------------------------------------
  //
  // Each works only while a Generation III save is loaded and answers true when it committed one undo step.
  // Anything else is refused with nothing changed (no undo step, no revision): another generation's save,
  // and every index outside the save — a party slot not naming a member (0–5 where a member is appended), a
  // box outside 0–13, a box slot outside 0–29.

  // Where addPokemon stored the new Pokémon.
  struct CreateResult {
    SlotLocation location;
    bool operator==(const CreateResult&) const = default;
  };

  // Creates a Pokémon from the template. The party gets it appended (nothing when it has six members); a
  // box gets it in the requested slot, or in the box's first empty slot when that one is occupied (nothing
  // when the box is full). An occupied slot is never overwritten. A template holding Mail is refused for a
  // box, and in the party gets a blank letter (refused when no party letter is free).
  std::optional<CreateResult> addPokemon(const quarn::Pk3::Template& pokemon,
                                         const quarn::BaseStats& baseStats, std::int64_t growthRate,
                                         const CreateDestination& destination);
  // The lowest empty slot of the box; nothing when it is full, the box is outside 0–13 or no Generation III
  // save is loaded.
  std::optional<int> firstFreeBoxSlot(int box) const;
  // False also for a box or slot outside the save and without a Generation III save.
  bool isBoxSlotOccupied(int box, int slot) const;
  // Changes the species (internal ID) of the Pokémon at the location, keeping its level on the new growth
  // curve, renaming an English Pokémon that carries its old species' name and recomputing party stats with
  // the base stats of the game version the profile resolves. Refused for the species already there or one
  // without data for that version.
  bool setGen3Species(const SlotLocation& location, std::int64_t species);
  // Box to box: onto an empty slot it moves, onto an occupied slot the two swap.
  bool moveBoxPokemon(const SlotLocation& from, const SlotLocation& to);
  // Swaps two party members.
  bool swapPartyPokemon(const SlotLocation& first, const SlotLocation& second);
  // Party to box or box to party (exactly one of the two in the party). Swaps with an occupied target;
  // onto an empty box slot the member leaves the party (never its last member); beyond the party's end the
  // Pokémon is appended and its box slot emptied. Refused when a species needed for the party form has no
  // data, and as gen3MoveRefusal says.
  bool transferAcrossContainers(const SlotLocation& from, const SlotLocation& to);
  // Why moving the Pokémon at `from` to `to` is refused for Mail, in words; nothing when Mail is no reason.
  // The games keep Mail out of the boxes, so a Pokémon holding Mail on either side of a move between the
  // party and a box stays where it is (one in a box holds it without its letter).
  std::optional<QString> gen3MoveRefusal(const SlotLocation& from, const SlotLocation& to) const;
  // Empties a box slot, or removes a party member (never the last one).
  bool releasePokemon(const SlotLocation& location);
  // Why the Pokémon at the location can't be given the item, in words; nothing when it can. Mail needs a
  // letter in the save's mail table, which only a party member has: a Pokémon in a box can't hold Mail, and
  // a party member can't while every party letter is taken.
  std::optional<QString> gen3HeldItemRefusal(const SlotLocation& location, std::int64_t item) const;
  // Gives the Pokémon at the location an item (0–65,535). A party member's letter follows the item as the
  // games keep it (a blank letter for a Mail item, the old letter given up); refused as gen3HeldItemRefusal
  // says.
  bool setGen3HeldItem(const SlotLocation& location, std::int64_t item);
  // Gives the event's ticket and sets its flags; refused when the library refuses (not in this game
  // family, no room for the ticket).
  bool applyEvent(quarn::DistributionEvent event);
  // Clamped to 0–999,999 by the save; always one undo step.
  bool setMoney(std::int64_t amount);
  // The first seven characters; refused when they cannot be written in the Generation III character set.
  bool setTrainerName(const QString& name);
  // Hours clamped to 0–999, minutes to 0–59; seconds stay. Always one undo step.
  bool setPlayTime(std::int64_t hours, std::int64_t minutes);
  // One entry of a bag pocket: replaces the entry at `slot`, appends at the end of the list, or removes it
  // (item or quantity 0). Refused as the save model refuses: above the pocket's cap, a slot beyond the list
  // or the pocket, an item ID above 65,535. A key item is stored with quantity 1 and still one undo step.
  bool setGen3BagItem(quarn::GBASave::BagPocket pocket, std::int64_t slot, std::int64_t item,
                      std::int64_t quantity);

  // Clipboard, clearing and .pk3 import (SaveDocumentClipboard.cpp). The clipboard is the document's own,
  // holds at most one Pokémon, is replaced by each copy and survives opening another file.

  struct ClipboardPokemon {
    // Always the 80-byte boxed form (a party member's first 80 bytes).
    quarn::Bytes boxedRaw;
    // The species name at copy time, for display.
    QString speciesName;
    friend bool operator==(const ClipboardPokemon&, const ClipboardPokemon&) = default;
  };

  const std::optional<ClipboardPokemon>& clipboard() const { return clipboard_; }
  // Copies the Pokémon at the location; an empty slot leaves the clipboard as it was. Not an edit.
  bool copyPokemon(const SlotLocation& location);
  // Whether pastePokemon would store something there: any box slot, a party member's slot, or the slot
  // after the party's end while it has room.
  bool canPaste(const std::optional<SlotLocation>& location) const;
  // Writes the clipboard Pokémon into the slot, replacing what is there; into the party as a party record
  // (appended beyond the party's end). Refused for a species without data when the party form is needed,
  // and as gen3PasteRefusal says.
  bool pastePokemon(const SlotLocation& location);
  // Why pasting the clipboard Pokémon at the location is refused for Mail, in words; nothing when Mail is no
  // reason. A copy holding Mail goes nowhere: a box can't hold Mail, and the copy has no letter of its own.
  std::optional<QString> gen3PasteRefusal(const SlotLocation& location) const;
  // Empties an occupied box slot; party slots are refused (members are released instead).
  bool clearSlot(const SlotLocation& location);
  bool canClear(const std::optional<SlotLocation>& location) const;
  // Stores the record of a .pk3 file (exactly 80 bytes, checksum correct) in a box slot, replacing what is
  // there. Refused for a record holding Mail, which a box can't hold.
  bool importPk3(quarn::ByteSpan data, const SlotLocation& location);
  // The import command: reads the file (an unreadable file is ignored: false, no message) and imports it;
  // a refused import stores mailImportFailureMessage (a record holding Mail) or pk3ImportFailureMessage in
  // errorMessage.
  bool importPk3File(const QString& path, const SlotLocation& location);
  // "Couldn't import “<file name>” — invalid .pk3 or not a box slot."
  static QString pk3ImportFailureMessage(const QString& fileName);
  // "Couldn't import “<file name>” — it holds Mail. " and the refusal's words (any generation).
  static QString mailImportFailureMessage(const QString& fileName, const QString& refusal);

signals:
  // The Generation III clipboard received a different Pokémon.
  void clipboardChanged();

private:
  // The record at the location of `save`; nothing for an empty slot or a place the save does not have.
  static std::optional<quarn::Pk3> pokemon(const SlotLocation& location, const quarn::GBASave& save);
  void setClipboard(std::optional<ClipboardPokemon> value);

  std::optional<ClipboardPokemon> clipboard_;

public:
  // --- Generation I and II operations (SaveDocumentGen1.cpp, SaveDocumentGen2.cpp) ------------------------
  //
  // Each answers true when it committed one undo step. A party slot must name a member (0 ≤ slot < party
  // count), a stat-experience index 0–4 and a move index 0–3; anything else, or another generation's save,
  // is refused. Values are clamped by the save model (level 1–100, stat experience 0–65,535, DVs 0–15,
  // friendship 0–255, trainer ID 0–65,535, names of 11 bytes).

  // Base stats and growth rate of a Generation I species (internal index), from the encyclopedia entry for
  // Red; nothing without a store, a national number or an entry.
  struct Gen1SpeciesData {
    quarn::Gen1Save::Gen1BaseStats base;
    std::int64_t growth = 0;
  };
  std::optional<Gen1SpeciesData> gen1Species(std::int64_t internalSpecies) const;

  bool setGen1TrainerName(const QString& name);
  bool healGen1Party(std::int64_t slot);
  // Appends a copy of the member; refused with six members.
  bool duplicateGen1PartyMember(std::int64_t slot);
  // A member still named after its old species (ignoring case) takes the new species' name.
  bool setGen1PartySpecies(std::int64_t slot, std::int64_t internalSpecies);
  bool setGen1PartyNickname(std::int64_t slot, const QString& name);
  bool setGen1PartyLevel(std::int64_t slot, std::int64_t level);
  bool setGen1PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID);
  bool setGen1PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value);
  bool setGen1PartyOTName(std::int64_t slot, const QString& name);
  bool setGen1PartyOTID(std::int64_t slot, std::int64_t id);
  // Appends a new member (the creation sheet); refused with six members.
  bool addGen1PartyMember(const quarn::Gen1Save::NewPartyMember& member);
  // The inspector's DV sliders; the stats are recomputed from the member's species.
  bool setGen1PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                       std::int64_t special);

  // Base stats, growth rate and base friendship of a species (national number), from the encyclopedia entry
  // for Gold; nothing without a store or an entry.
  struct Gen2SpeciesData {
    quarn::Gen2Save::Gen2BaseStats base;
    std::int64_t growth = 0;
    std::int64_t friendship = 0;
  };
  std::optional<Gen2SpeciesData> gen2Species(std::int64_t species) const;

  bool setGen2TrainerName(const QString& name);
  bool healGen2Party(std::int64_t slot);
  bool duplicateGen2PartyMember(std::int64_t slot);
  bool setGen2PartySpecies(std::int64_t slot, std::int64_t species);
  bool setGen2PartyNickname(std::int64_t slot, const QString& name);
  bool setGen2PartyLevel(std::int64_t slot, std::int64_t level);
  // Refused for Mail, as mailRefusal says.
  bool setGen2PartyHeldItem(std::int64_t slot, std::int64_t item);
  bool setGen2PartyMove(std::int64_t slot, std::int64_t index, std::int64_t moveID);
  bool setGen2PartyStatExp(std::int64_t slot, std::int64_t index, std::int64_t value);
  bool setGen2PartyFriendship(std::int64_t slot, std::int64_t value);
  bool setGen2PartyOTName(std::int64_t slot, const QString& name);
  bool setGen2PartyOTID(std::int64_t slot, std::int64_t id);
  bool setGen2PartyDVs(std::int64_t slot, std::int64_t attack, std::int64_t defense, std::int64_t speed,
                       std::int64_t special);
  // Appends a new member (the creation sheet); refused with six members.
  bool addGen2PartyMember(const quarn::Gen2Save::NewPartyMember& member);
  // Rewrites a whole pocket (the save model drops empty, repeated and surplus slots and caps quantities).
  bool setGen2Bag(quarn::Gen2Save::BagPocket pocket, const std::vector<quarn::Gen2Save::BagSlot>& contents);

  // --- Species data of the Generation I, II, IV and V operations ------------------------------------------

  using EncyclopediaStoreProvider = std::function<std::shared_ptr<const quarn::DozoduzStore>()>;
  // Where those operations take the encyclopedia store from; unset, the encyclopedia service's store.
  void setEncyclopediaStoreProvider(EncyclopediaStoreProvider provider);
  // The profile that resolves the game version of Generation IV and V species data; must outlive the
  // document. Null (the default): DozoduzProfile::shared().
  void setGameProfile(const DozoduzProfile* profile) { gameProfile_ = profile; }

  // --- Generation IV operations (SaveDocumentGen4.cpp) ----------------------------------------------------
  //
  // Each change answers true when it committed one undo step. A party slot must name a member, a box slot
  // lie in box 0–17, slot 0–29 (and hold a Pokémon where a record is edited or read), a move index in 0–3
  // and an IV or EV list hold six values; anything else, or another generation's save, is refused with
  // nothing changed. Species data come from the encyclopedia entry of the version the game profile resolves.

  // A party member (0-based) or a PC box slot.
  struct Gen4Slot {
    enum class Kind { party, box };
    Kind kind = Kind::party;
    std::int64_t box = 0;  // box slots only
    std::int64_t slot = 0; // the party index, or the slot in the box
    static Gen4Slot party(std::int64_t index) { return {Kind::party, 0, index}; }
    static Gen4Slot boxSlot(std::int64_t box, std::int64_t slot) { return {Kind::box, box, slot}; }
    bool isParty() const { return kind == Kind::party; }
    friend bool operator==(const Gen4Slot&, const Gen4Slot&) = default;
    friend std::size_t qHash(const Gen4Slot& s, std::size_t seed = 0) noexcept
    {
      return qHashMulti(seed, static_cast<int>(s.kind), s.box, s.slot);
    }
  };

  struct Gen4SpeciesData {
    quarn::BaseStats base;
    std::int64_t growth = 0;
    std::int64_t genderRatio = 255;
    std::vector<std::int64_t> abilities;
  };

  // A copied Pokémon: its .pk4 bytes (136, boxed) and the species name shown for it.
  struct Gen4ClipboardPokemon {
    quarn::Bytes boxedRaw;
    QString speciesName;
    friend bool operator==(const Gen4ClipboardPokemon&, const Gen4ClipboardPokemon&) = default;
  };

  // The species' entry data; nothing without a store or an entry.
  std::optional<Gen4SpeciesData> gen4SpeciesData(std::int64_t species) const;
  // Whether the slot's species has a mixed gender ratio (false without a species, store or entry).
  bool gen4GenderIsEditable(const Gen4Slot& slot) const;

  // Record edits
  bool healGen4(const Gen4Slot& slot);
  bool restoreGen4HP(const Gen4Slot& slot);
  // Keeps the level, PID and nickname (an unnicknamed record takes the new name); the form becomes 0.
  bool setGen4Species(const Gen4Slot& slot, std::int64_t species);
  // Spaces and tabs trimmed; an empty name restores the species name.
  bool setGen4Nickname(const Gen4Slot& slot, const QString& name);
  bool setGen4Level(const Gen4Slot& slot, std::int64_t level);
  // Why a Pokémon holding `current` can't be given `item` in a Generation II, IV or V save, in words;
  // nothing when it can. These games keep a letter with each party member's Mail (Generation II in the
  // party's mail slots, IV and V in the party record itself) that only the game writes, with the player's
  // words and the party's icons, so Mail is never given here; a Pokémon keeps the Mail it holds.
  static std::optional<QString> mailRefusal(int generation, std::int64_t current, std::int64_t item);
  // "A Pokémon in a box can’t hold Mail.": the games keep Mail out of the boxes (Generations III to V).
  static QString boxMailRefusal();
  // boxMailRefusal and "Take its Mail first.": a move that would put a Pokémon holding Mail into a box, or
  // take one that holds it out of a box.
  static QString boxMailMoveRefusal();
  // "A copy of a Pokémon holding Mail comes without its letter, so it can’t join the party.": a paste or a
  // duplicate that would give the party a Mail holder whose letter stays behind.
  static QString mailCopyRefusal();
  // "Its Mail holds a letter, which the game moves to the PC mailbox. Take the Mail in the game first.": an
  // edit that would take the Mail of a Generation IV party member whose letter is written.
  static QString mailTakeRefusal();
  // "The PC mailbox is full, so the letter of its Mail has nowhere to go. Make room in the mailbox in the
  // game first.": the same in a Generation V save, whose mailbox holds 20 letters.
  static QString mailboxFullRefusal();
  // Refused for Mail, as mailRefusal says, and in mailTakeRefusal's words for Mail whose letter is written.
  bool setGen4HeldItem(const Gen4Slot& slot, std::int64_t item);
  // Move ID 0 clears the move; PP Ups become 0 and the PP the move's base PP.
  bool setGen4Move(const Gen4Slot& slot, std::int64_t index, std::int64_t moveID);
  // PP Ups clamped to 0–3; the PP becomes the move's new maximum.
  bool setGen4MovePPUps(const Gen4Slot& slot, std::int64_t index, std::int64_t ppUps);
  bool setGen4IVs(const Gen4Slot& slot, const std::vector<std::int64_t>& ivs);
  bool setGen4EVs(const Gen4Slot& slot, const std::vector<std::int64_t>& evs);
  bool setGen4Ability(const Gen4Slot& slot, std::int64_t ability);
  bool setGen4Friendship(const Gen4Slot& slot, std::int64_t value);
  bool setGen4Ball(const Gen4Slot& slot, std::int64_t ball);
  bool setGen4MetLevel(const Gen4Slot& slot, std::int64_t level);
  bool setGen4MetLocation(const Gen4Slot& slot, std::int64_t locationID);
  bool setGen4Language(const Gen4Slot& slot, std::int64_t language);
  // The low half of the original-trainer ID, clamped to 0–65,535; the secret ID is kept.
  bool setGen4VisibleTID(const Gen4Slot& slot, std::int64_t id);
  bool setGen4OTName(const Gen4Slot& slot, const QString& name);
  // Nature, gender and shininess search a new PID that keeps the other three PID traits; refused without
  // the species' entry, whose gender ratio the search needs.
  bool setGen4Nature(const Gen4Slot& slot, std::int64_t nature);
  bool setGen4Gender(const Gen4Slot& slot, quarn::Gender gender);
  bool setGen4Shiny(const Gen4Slot& slot, bool shiny);

  // Storage
  // Moves or swaps the Pokémon of two slots; the party never becomes empty. Refused as gen4MoveRefusal says.
  bool transferGen4(const Gen4Slot& from, const Gen4Slot& to);
  // Why moving the Pokémon at `from` to `to` (a transfer, deposit or withdrawal) is refused for Mail, in
  // words; nothing when Mail is no reason. The games keep Mail out of the boxes, so a Pokémon holding Mail
  // on either side of a move between the party and a box stays where it is.
  std::optional<QString> gen4MoveRefusal(const Gen4Slot& from, const Gen4Slot& to) const;
  // Appends the member's whole party record, so a Mail holder's letter travels with it. A member holding
  // Mail without the letter the game wrote for it is refused in mailRefusal's words.
  bool duplicateGen4PartyMember(std::int64_t slot);
  bool depositGen4PartyMember(std::int64_t slot);
  // The first empty box slot in box order, then slot order; nothing when all are full.
  std::optional<std::pair<std::int64_t, std::int64_t>> firstFreeGen4BoxSlot() const;
  bool canWithdrawGen4(std::int64_t box, std::int64_t slot) const;
  bool withdrawGen4BoxSlot(std::int64_t box, std::int64_t slot);
  bool releaseGen4BoxSlot(std::int64_t box, std::int64_t slot);

  // Clipboard and .pk4 files
  const std::optional<Gen4ClipboardPokemon>& gen4Clipboard() const { return gen4Clipboard_; }
  // Copies the slot's Pokémon; an empty or invalid slot leaves the clipboard as it was. No undo step.
  void copyGen4(const Gen4Slot& slot);
  bool canPasteGen4(const std::optional<Gen4Slot>& slot) const;
  // The 136-byte boxed record of the slot's Pokémon (a party member's first 136 bytes).
  std::optional<quarn::Bytes> exportPk4(const Gen4Slot& slot) const;
  // Writes a .pk4 file (136 or 236 bytes) into a box slot, or over or after a party member. Refused for a
  // file that does not decode, and as gen4ImportRefusal says.
  bool importPk4(quarn::ByteSpan data, const Gen4Slot& slot);
  // Why a record file that decodes can't go into the slot, in words; nothing when it can. A record holding
  // Mail never goes into a box (a box can't hold Mail), and into the party only as a party-sized file with
  // the letter the game wrote for that Mail, which the member keeps; any other would hold Mail without the
  // letter only the game writes (mailRefusal). A paste brings the boxed form, so never a letter.
  std::optional<QString> gen4ImportRefusal(quarn::ByteSpan data, const Gen4Slot& slot) const;
  // Creates a Pokémon at the end of the party or in the first free box slot; its slot, or nothing.
  std::optional<Gen4Slot> addGen4Pokemon(const quarn::Pk4::Template& pokemon, bool toParty);

  // Trainer and bag
  bool setGen4TrainerName(const QString& name);
  bool setGen4Money(std::int64_t money);
  bool setGen4PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
  // Item 1–65,535; count 0 or less removes it. A new item for a full pocket leaves the bag as it was, still
  // as one undo step.
  bool setGen4BagItem(quarn::Gen4Save::BagPocket pocket, std::int64_t itemID, std::int64_t count);

  // --- Generation V operations (SaveDocumentGen5.cpp) -----------------------------------------------------
  //
  // The twins of the Generation IV operations, with 24 boxes. Nature and gender are stored fields, so only
  // shininess and the ability slot (PID bit 16) draw a new PID.

  struct Gen5Slot {
    enum class Kind { party, box };
    Kind kind = Kind::party;
    std::int64_t box = 0;  // box slots only
    std::int64_t slot = 0; // the party index, or the slot in the box
    static Gen5Slot party(std::int64_t index) { return {Kind::party, 0, index}; }
    static Gen5Slot boxSlot(std::int64_t box, std::int64_t slot) { return {Kind::box, box, slot}; }
    bool isParty() const { return kind == Kind::party; }
    friend bool operator==(const Gen5Slot&, const Gen5Slot&) = default;
    friend std::size_t qHash(const Gen5Slot& s, std::size_t seed = 0) noexcept
    {
      return qHashMulti(seed, static_cast<int>(s.kind), s.box, s.slot);
    }
  };

  struct Gen5SpeciesData {
    quarn::BaseStats base;
    std::int64_t growth = 0;
    std::int64_t genderRatio = 255;
    std::vector<std::int64_t> abilities;
    std::optional<std::int64_t> hiddenAbilityID;
  };

  // A copied Pokémon: its .pk5 bytes (136, boxed) and the species name shown for it.
  struct Gen5ClipboardPokemon {
    quarn::Bytes boxedRaw;
    QString speciesName;
    friend bool operator==(const Gen5ClipboardPokemon&, const Gen5ClipboardPokemon&) = default;
  };

  std::optional<Gen5SpeciesData> gen5SpeciesData(std::int64_t species) const;
  bool gen5GenderIsEditable(const Gen5Slot& slot) const;

  // Record edits
  bool healGen5(const Gen5Slot& slot);
  bool restoreGen5HP(const Gen5Slot& slot);
  bool setGen5Species(const Gen5Slot& slot, std::int64_t species);
  bool setGen5Nickname(const Gen5Slot& slot, const QString& name);
  bool setGen5Level(const Gen5Slot& slot, std::int64_t level);
  // Item 0 removes the held item. Taking Mail moves a written letter to the PC mailbox and leaves the game's
  // empty letter; refused in mailboxFullRefusal's words while the mailbox is full.
  // Refused for Mail, as mailRefusal says.
  bool setGen5HeldItem(const Gen5Slot& slot, std::int64_t item);
  bool setGen5Move(const Gen5Slot& slot, std::int64_t index, std::int64_t moveID);
  bool setGen5MovePPUps(const Gen5Slot& slot, std::int64_t index, std::int64_t ppUps);
  bool setGen5IVs(const Gen5Slot& slot, const std::vector<std::int64_t>& ivs);
  bool setGen5EVs(const Gen5Slot& slot, const std::vector<std::int64_t>& evs);
  // `hidden` with the species' hidden ability sets the hidden-ability flag; a regular ability may draw a new
  // PID (shininess kept) and clears the flag.
  bool setGen5Ability(const Gen5Slot& slot, std::int64_t ability, bool hidden);
  bool setGen5Friendship(const Gen5Slot& slot, std::int64_t value);
  bool setGen5Ball(const Gen5Slot& slot, std::int64_t ball);
  bool setGen5MetLevel(const Gen5Slot& slot, std::int64_t level);
  bool setGen5MetLocation(const Gen5Slot& slot, std::int64_t locationID);
  bool setGen5Language(const Gen5Slot& slot, std::int64_t language);
  bool setGen5VisibleTID(const Gen5Slot& slot, std::int64_t id);
  bool setGen5OTName(const Gen5Slot& slot, const QString& name);
  // The nature byte (clamped to 0–24), PID kept; the stats are recomputed.
  bool setGen5Nature(const Gen5Slot& slot, std::int64_t nature);
  // The gender bits, PID kept; only for a mixed gender ratio.
  bool setGen5Gender(const Gen5Slot& slot, quarn::Gender gender);
  // A new PID with the same ability slot.
  bool setGen5Shiny(const Gen5Slot& slot, bool shiny);

  // Storage
  bool transferGen5(const Gen5Slot& from, const Gen5Slot& to);
  std::optional<QString> gen5MoveRefusal(const Gen5Slot& from, const Gen5Slot& to) const;
  // As duplicateGen4PartyMember: the letter travels with the copy, and a Mail holder without one is refused.
  bool duplicateGen5PartyMember(std::int64_t slot);
  bool depositGen5PartyMember(std::int64_t slot);
  std::optional<std::pair<std::int64_t, std::int64_t>> firstFreeGen5BoxSlot() const;
  bool canWithdrawGen5(std::int64_t box, std::int64_t slot) const;
  bool withdrawGen5BoxSlot(std::int64_t box, std::int64_t slot);
  bool releaseGen5BoxSlot(std::int64_t box, std::int64_t slot);

  // Clipboard and .pk5 files
  const std::optional<Gen5ClipboardPokemon>& gen5Clipboard() const { return gen5Clipboard_; }
  void copyGen5(const Gen5Slot& slot);
  bool canPasteGen5(const std::optional<Gen5Slot>& slot) const;
  std::optional<quarn::Bytes> exportPk5(const Gen5Slot& slot) const;
  // A .pk5 file of 136 or 220 bytes; a party member or a newly appended one gets stats computed afresh (and
  // keeps the letter of the Mail it holds). Refused as gen5ImportRefusal says (as gen4ImportRefusal).
  bool importPk5(quarn::ByteSpan data, const Gen5Slot& slot);
  std::optional<QString> gen5ImportRefusal(quarn::ByteSpan data, const Gen5Slot& slot) const;
  std::optional<Gen5Slot> addGen5Pokemon(const quarn::Pk5::Template& pokemon, bool toParty);

  // Trainer
  bool setGen5Money(std::int64_t money);
  bool setGen5PlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds);
  // The first 7 characters that fit in 7 UTF-16 units.
  bool setGen5TrainerName(const QString& name);

  // --- Saving --------------------------------------------------------------------------------------------

  // The Save command: writes to fileURL when the document is dirty, tries once more two turns of the event
  // loop later, and confirms when the file is up to date.
  void saveInPlace();
  // Writes the loaded save to `path` (Save As, and the Save command's write): backup first, then an atomic
  // replace. The outcome shows in fileURL, isDirty, errorMessage and saveConfirmationToken.
  void write(const QString& path);
  // The backup folder: OstrelTolv/Backups under the application's data folder.
  static QString backupDirectory();

  // Test seam: called after the new bytes are in the temporary file and before it replaces the target; true
  // abandons the write there, as a failing disk would.
  void setWriteInterruptionForTesting(std::function<bool()> interrupt)
  {
    writeInterruption_ = std::move(interrupt);
  }

signals:
  // The loaded save changed (saveGeneration moved with it).
  void loadedChanged();
  void saveGenerationChanged(qint64 value);
  void fileURLChanged();
  void errorMessageChanged();
  void isDirtyChanged(bool dirty);
  void openGenerationChanged(qint64 value);
  void saveConfirmationTokenChanged(qint64 value);
  // A snapshot was pushed to or taken from the undo or redo stack.
  void undoRedoChanged();
  // The Save command is about to write: a text field being edited should commit its value now.
  void endEditingRequested();
  // The Generation IV or V clipboard received a different Pokémon.
  void gen4ClipboardChanged();
  void gen5ClipboardChanged();
  // An operation was refused for a reason the player reads in the views (the …Refusal functions' words);
  // nothing changed.
  void refused(const QString& reason);

private:
  friend class SaveDocumentTestAccess;

  // --- Commit path (used by every edit operation) --------------------------------------------------------

  // Copies the loaded save, lets `change` mutate the copy and, when it answers true, records the previous
  // value for undo, installs the copy and recomputes the dirty flag. An exception thrown by `change` (a
  // quarn::Error from the library) counts as a refusal. Answers whether the change was committed.
  bool commit(const std::function<bool(LoadedSave&)>& change);

  // The commit path for one generation's save model; refuses (false) unless the loaded save is a `Save`.
  template <class Save> bool editSave(const std::function<bool(Save&)>& change)
  {
    if (!std::holds_alternative<Save>(loaded_))
      return false;
    return commit([&change](LoadedSave& copy) { return change(std::get<Save>(copy)); });
  }

  // Records the value the save had before a commit; empties the redo stack. Notifies nobody.
  void pushUndo(LoadedSave previous);
  // After loaded_ was replaced by a commit, undo or redo: moves saveGeneration, recomputes the dirty flag
  // and notifies.
  void installed();
  bool computeDirty() const;
  void setDirty(bool dirty);
  void setFileURL(std::optional<QString> path);
  void bumpSaveConfirmationToken();

  // --- Generation I, II, IV and V helpers ----------------------------------------------------------------

  // The store and the game version those operations take species data from.
  std::shared_ptr<const quarn::DozoduzStore> encyclopediaStore() const;
  quarn::GameVersion speciesDataVersion() const;
  // The Generation I and II, and the Generation IV and V operations, each written once for both
  // generations (SaveDocumentGen12.h, SaveDocumentGen45.h).
  template <class Gen> friend class Gen12Operations;
  template <class Gen> friend class Gen45Operations;

  // --- Saving --------------------------------------------------------------------------------------------

  // Writes when there is a file and unsaved changes.
  void attemptWrite();
  // Backs up the file at `path` unless it needs none; the complete message when the backup failed.
  std::optional<QString> backUpIfNeeded(const QString& path);
  // Where the next backup of `path` goes; nothing when every numbered name is taken.
  std::optional<QString> uniqueBackupURL(const QString& path) const;
  // Replaces the file at `path` (or at the end of its symbolic links) with `bytes` atomically, keeping its
  // permissions; the system's reason on failure.
  std::optional<QString> writeAtomically(const QString& path, const quarn::Bytes& bytes);

  // --- Opening -------------------------------------------------------------------------------------------

  // A file as read and loaded: the save and the bytes it would be written as, or the message for the user.
  struct FileRead;
  struct ReadAhead;
  // Loads a file's bytes by size; any thread.
  static FileRead load(const QByteArray& data);
  // Reads `path` for `open`: what `readAhead` loaded of it while the file still holds those bytes, else the
  // bytes on disk now, loaded. What was read ahead is dropped either way.
  FileRead readForOpen(const QString& path);

  std::shared_ptr<ReadAhead> readAhead_;
  // Opens that took what `readAhead` loaded.
  int readAheadsTaken_ = 0;
  LoadedSave loaded_;
  qint64 saveGeneration_ = 0;
  std::optional<QString> fileURL_;
  std::optional<QString> errorMessage_;
  bool isDirty_ = false;
  qint64 openGeneration_ = 0;
  qint64 saveConfirmationToken_ = 0;
  // The serialized bytes last opened or written: the reference of the dirty test.
  quarn::Bytes baselineImage_;
  // Standardized paths that need no further backup since the last open, as long as the file there still
  // holds what was backed up or written (knownContents_; an empty digest means there was no file).
  QSet<QString> backedUpURLs_;
  QHash<QString, QByteArray> knownContents_;
  // Oldest first; at most undoLimit.
  std::deque<LoadedSave> undoStack_;
  std::vector<LoadedSave> redoStack_;
  std::function<bool()> writeInterruption_;
  EncyclopediaStoreProvider encyclopediaStoreProvider_;
  const DozoduzProfile* gameProfile_ = nullptr;
  std::optional<Gen4ClipboardPokemon> gen4Clipboard_;
  std::optional<Gen5ClipboardPokemon> gen5Clipboard_;
};

} // namespace ostrel
