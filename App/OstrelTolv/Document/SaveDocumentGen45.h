#pragma once

// The Generation IV and V operations of SaveDocument, written once for both generations. Included only by
// SaveDocumentGen4.cpp and SaveDocumentGen5.cpp, which instantiate it with their generation's traits:
//
//   Save, Record, Slot, SpeciesData, ClipboardPokemon  the generation's types
//   generation                          4 or 5
//   partyRecordSize                     bytes of a party record
//   appendsOnlyAtPartyEnd               whether a party paste or import may append only at the place right
//                                       after the last member (otherwise at any free party place, the record
//                                       joining the party's end)
//   speciesData(document, species)      the document's species data for the generation
//   move(moveID)                        the game data of a move
//   setSpecies(record, species, data)   the record's species change (form 0)
//   decode(bytes) / encode(record)      the generation's single-Pokémon file

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "QuarnKit/Core/StatCalculator.h"
#include "QuarnKit/Gen3/Gen3ItemIDs.h"

namespace ostrel {

template <class Gen> class Gen45Operations {
public:
  using Save = typename Gen::Save;
  using Record = typename Gen::Record;
  using Slot = typename Gen::Slot;
  using SpeciesData = typename Gen::SpeciesData;
  using ClipboardPokemon = typename Gen::ClipboardPokemon;
  using BoxSlot = std::pair<std::int64_t, std::int64_t>;

  // Whether a record holds one of the Mail items, whose letter lives in the party record only.
  static bool holdsMail(const Record& record) { return quarn::Gen4ItemIDs::isMail(record.heldItem()); }

  // Why `record` can't be written to a party place (`toParty`) or a box slot for the Mail it holds, in words;
  // nothing when Mail is no reason. A box can't hold Mail; a party member holds it only with the letter the
  // game wrote for it, which only a party record carries: a boxed record, or a party record without that
  // letter, would give the party a held Mail without one.
  static std::optional<QString> mailCarryRefusal(const Record& record, bool toParty)
  {
    if (!holdsMail(record))
      return std::nullopt;
    if (!toParty)
      return SaveDocument::boxMailRefusal();
    if (record.holdsMailWithLetter())
      return std::nullopt;
    return SaveDocument::mailRefusal(Gen::generation, 0, record.heldItem());
  }

  // --- Species data --------------------------------------------------------------------------------------

  static bool genderIsEditable(const SaveDocument& document, const Slot& slot)
  {
    const auto record = recordAt(document, slot);
    if (!record)
      return false;
    const auto data = Gen::speciesData(document, record->species());
    return data && recordsupport::isMixedGender(data->genderRatio);
  }

  // --- Record edits --------------------------------------------------------------------------------------

  // Finds the record at the slot on a copy of the save, applies `change`, recomputes a party record's stats
  // when asked (and its species data is known), writes it back and commits. False when there is no record.
  static bool edit(SaveDocument& document, const Slot& slot, bool recomputeStats,
                   const std::function<void(Record&)>& change)
  {
    return document.template editSave<Save>([&](Save& save) {
      auto record = recordAt(save, slot);
      if (!record)
        return false;
      change(*record);
      // Forms with base stats of their own are not in the entry, so their stats are left as they are.
      if (recomputeStats && record->isParty() && !record->formAltersBaseStats())
        if (const auto data = Gen::speciesData(document, record->species()))
          record->recomputeBattleStats(data->base);
      return writeBack(save, slot, *record);
    });
  }

  // Edits the record at the slot with its species' data; refused without a record or species data.
  static bool editWithData(SaveDocument& document, const Slot& slot, bool recomputeStats,
                           const std::function<void(Record&, const SpeciesData&)>& change)
  {
    const auto record = recordAt(document, slot);
    if (!record)
      return false;
    const auto data = Gen::speciesData(document, record->species());
    if (!data)
      return false;
    return edit(document, slot, recomputeStats, [&](Record& pk) { change(pk, *data); });
  }

  static bool heal(SaveDocument& document, const Slot& slot)
  {
    return edit(document, slot, false, [](Record& pk) {
      pk.clearStatus();
      pk.restoreHP();
    });
  }

  static bool restoreHP(SaveDocument& document, const Slot& slot)
  {
    return edit(document, slot, false, [](Record& pk) { pk.restoreHP(); });
  }

  static bool setSpecies(SaveDocument& document, const Slot& slot, std::int64_t species)
  {
    const auto data = Gen::speciesData(document, species);
    if (!data)
      return false;
    const auto current = recordAt(document, slot);
    if (!current)
      return false;
    const auto currentData = Gen::speciesData(document, current->species());
    const std::int64_t currentGrowth = currentData ? currentData->growth : data->growth;
    const std::string name =
        recordsupport::upperSpeciesName(document.encyclopediaStore(), document.speciesDataVersion(), species);
    return edit(document, slot, true, [&](Record& pk) {
      const std::int64_t level =
          quarn::StatCalculator::level(static_cast<std::uint32_t>(pk.experience()), currentGrowth);
      Gen::setSpecies(pk, species, *data);
      pk.setLevel(level, data->growth);
      if (!pk.hasNickname())
        pk.clearNickname(name);
    });
  }

  static bool setNickname(SaveDocument& document, const Slot& slot, const QString& name)
  {
    const auto record = recordAt(document, slot);
    if (!record)
      return false;
    const std::string defaultName = recordsupport::upperSpeciesName(
        document.encyclopediaStore(), document.speciesDataVersion(), record->species());
    const std::string trimmed = recordsupport::trimmedName(name);
    return edit(document, slot, false, [&](Record& pk) {
      if (trimmed.empty())
        pk.clearNickname(defaultName);
      else
        pk.setNickname(trimmed, defaultName);
    });
  }

  static bool setLevel(SaveDocument& document, const Slot& slot, std::int64_t level)
  {
    return editWithData(document, slot, true,
                        [&](Record& pk, const SpeciesData& data) { pk.setLevel(level, data.growth); });
  }

  static std::optional<QString> heldItemRefusal(const SaveDocument& document, const Slot& slot, std::int64_t item)
  {
    const auto record = recordAt(document, slot);
    if (!record)
      return std::nullopt;
    if (const auto refusal = SaveDocument::mailRefusal(Gen::generation, record->heldItem(), item))
      return refusal;
    return item == record->heldItem() ? std::nullopt : mailTakeRefusal(*loadedSave(document), *record);
  }

  // Taking the Mail moves its letter to the PC mailbox and leaves the game's empty letter in the record.
  static bool setHeldItem(SaveDocument& document, const Slot& slot, std::int64_t item)
  {
    if (!recordsupport::fitsU16(item))
      return false;
    const auto record = recordAt(document, slot);
    if (record && item != record->heldItem() &&
        !SaveDocument::mailRefusal(Gen::generation, record->heldItem(), item) &&
        refusedFor(document, mailTakeRefusal(*loadedSave(document), *record)))
      return false;
    if (heldItemRefusal(document, slot, item))
      return false;
    return document.template editSave<Save>([&](Save& save) {
      auto pk = recordAt(save, slot);
      if (!pk)
        return false;
      if (!putLetterInMailbox(save, *pk))
        return false;
      pk->setHeldItem(item);
      return writeBack(save, slot, *pk);
    });
  }

  // Why the Mail of `record` can't be taken from it, in words; nothing when it can. A party member's written
  // letter goes to the PC mailbox, where Generation V saves keep it in a block of their own (refused while
  // the mailbox is full). Where a Generation IV save keeps its mailbox is not established here, so its Mail
  // is taken in the game.
  static std::optional<QString> mailTakeRefusal(const Save& save, const Record& record)
  {
    if (!record.holdsMailWithWrittenLetter())
      return std::nullopt;
    if constexpr (Gen::generation == 5) {
      if (save.firstFreeMailboxSlot())
        return std::nullopt;
      return SaveDocument::mailboxFullRefusal();
    } else {
      (void)save;
      return SaveDocument::mailTakeRefusal();
    }
  }

  // Moves a written letter of the record's Mail to the first free mailbox slot and gives the record the
  // game's empty letter; nothing for a record without one. False, with nothing changed, where
  // mailTakeRefusal refuses.
  static bool putLetterInMailbox(Save& save, Record& record)
  {
    if (!record.holdsMailWithWrittenLetter())
      return true;
    if constexpr (Gen::generation == 5) {
      const auto free = save.firstFreeMailboxSlot();
      const auto letter = record.letter();
      if (!free || !letter)
        return false;
      save.setMailboxLetter(*free, *letter);
      record.setLetter(save.emptyLetter());
      return true;
    } else {
      (void)save;
      return false;
    }
  }

  static bool setMove(SaveDocument& document, const Slot& slot, std::int64_t index, std::int64_t moveID)
  {
    if (!recordsupport::isMoveIndex(index) || !recordsupport::fitsU16(moveID))
      return false;
    const std::int64_t pp = basePP(moveID);
    const auto i = static_cast<std::size_t>(index);
    return edit(document, slot, false, [&](Record& pk) {
      pk.setMove(i, moveID);
      pk.setPPUps(i, 0);
      pk.setPP(i, pp);
    });
  }

  static bool setMovePPUps(SaveDocument& document, const Slot& slot, std::int64_t index, std::int64_t ppUps)
  {
    if (!recordsupport::isMoveIndex(index))
      return false;
    const std::int64_t ups = std::clamp<std::int64_t>(ppUps, 0, 3);
    const auto i = static_cast<std::size_t>(index);
    return edit(document, slot, false, [&](Record& pk) {
      pk.setPPUps(i, ups);
      pk.setPP(i, recordsupport::maxPP(basePP(pk.moves()[i]), ups));
    });
  }

  static bool setIVs(SaveDocument& document, const Slot& slot, const std::vector<std::int64_t>& ivs)
  {
    const auto spread = recordsupport::sixValues(ivs);
    if (!spread)
      return false;
    return edit(document, slot, true, [&](Record& pk) { pk.setIVs(*spread); });
  }

  static bool setEVs(SaveDocument& document, const Slot& slot, const std::vector<std::int64_t>& evs)
  {
    const auto spread = recordsupport::sixValues(evs);
    if (!spread)
      return false;
    return edit(document, slot, true, [&](Record& pk) { pk.setEVs(*spread); });
  }

  static bool setFriendship(SaveDocument& document, const Slot& slot, std::int64_t value)
  {
    return edit(document, slot, false, [&](Record& pk) { pk.setFriendship(value); });
  }

  static bool setBall(SaveDocument& document, const Slot& slot, std::int64_t ball)
  {
    if (!recordsupport::fitsU8(ball))
      return false;
    return edit(document, slot, false, [&](Record& pk) { pk.setPokeball(ball); });
  }

  static bool setMetLevel(SaveDocument& document, const Slot& slot, std::int64_t level)
  {
    return edit(document, slot, false, [&](Record& pk) { pk.setMetLevel(level); });
  }

  static bool setLanguage(SaveDocument& document, const Slot& slot, std::int64_t language)
  {
    if (!recordsupport::fitsU8(language))
      return false;
    return edit(document, slot, false, [&](Record& pk) { pk.setLanguage(language); });
  }

  static bool setVisibleTID(SaveDocument& document, const Slot& slot, std::int64_t id)
  {
    return edit(document, slot, false,
                [&](Record& pk) { pk.setOTID(recordsupport::withVisibleTID(pk.otID(), id)); });
  }

  static bool setOTName(SaveDocument& document, const Slot& slot, const QString& name)
  {
    const std::string text = recordsupport::fittedName(name, 7);
    return edit(document, slot, false, [&](Record& pk) { pk.setOTName(text); });
  }

  // Only for a species with a mixed gender ratio.
  static bool setGender(SaveDocument& document, const Slot& slot, quarn::Gender gender, bool recomputeStats)
  {
    const auto data = speciesDataAt(document, slot);
    if (!data || !recordsupport::isMixedGender(data->genderRatio))
      return false;
    return edit(document, slot, recomputeStats, [&](Record& pk) { pk.setGender(gender, data->genderRatio); });
  }

  // --- Storage -------------------------------------------------------------------------------------------

  static std::optional<QString> moveRefusal(const SaveDocument& document, const Slot& from, const Slot& to)
  {
    const auto holdsMailAt = [&document](const Slot& slot) {
      const auto record = recordAt(document, slot);
      return record && holdsMail(*record);
    };
    if (from.isParty() == to.isParty() || !(holdsMailAt(from) || holdsMailAt(to)))
      return std::nullopt;
    return SaveDocument::boxMailMoveRefusal();
  }

  // Answers whether `refusal` holds a reason; says it through the document's refused signal.
  static bool refusedFor(SaveDocument& document, const std::optional<QString>& refusal)
  {
    if (refusal)
      emit document.refused(*refusal);
    return refusal.has_value();
  }

  static bool transfer(SaveDocument& document, const Slot& from, const Slot& to)
  {
    if (from == to || !addressInRange(from) || !addressInRange(to) ||
        refusedFor(document, moveRefusal(document, from, to)))
      return false;
    return document.template editSave<Save>([&](Save& save) {
      const std::int64_t count = partySize(save);
      if (!from.isParty() && !to.isParty()) {
        if (!boxOccupied(save, from.box, from.slot))
          return false;
        const Record moving = boxRecord(save, from.box, from.slot);
        const bool swap = boxOccupied(save, to.box, to.slot);
        const Record displaced = swap ? boxRecord(save, to.box, to.slot) : emptyRecord();
        save.setBoxPokemon(moving, to.box, to.slot);
        save.setBoxPokemon(displaced, from.box, from.slot);
        return true;
      }
      if (!from.isParty()) {
        if (!boxOccupied(save, from.box, from.slot))
          return false;
        const Record moving = boxRecord(save, from.box, from.slot);
        const auto data = Gen::speciesData(document, moving.species());
        if (!data)
          return false;
        const Record partyForm = moving.asParty(data->base, data->growth, save.emptyLetter());
        if (to.slot < count) {
          const Record member = save.party()[static_cast<std::size_t>(to.slot)].asBoxed();
          save.setPartyPokemon(partyForm, to.slot);
          save.setBoxPokemon(member, from.box, from.slot);
          return true;
        }
        if (!save.addToParty(partyForm))
          return false;
        save.setBoxPokemon(emptyRecord(), from.box, from.slot);
        return true;
      }
      if (from.slot >= count)
        return false;
      if (!to.isParty()) {
        const Record moving = save.party()[static_cast<std::size_t>(from.slot)].asBoxed();
        if (boxOccupied(save, to.box, to.slot)) {
          const Record displaced = boxRecord(save, to.box, to.slot);
          const auto data = Gen::speciesData(document, displaced.species());
          if (!data)
            return false;
          save.setBoxPokemon(moving, to.box, to.slot);
          save.setPartyPokemon(displaced.asParty(data->base, data->growth, save.emptyLetter()), from.slot);
          return true;
        }
        if (count < 2)
          return false;
        save.setBoxPokemon(moving, to.box, to.slot);
        return save.removeFromParty(from.slot);
      }
      if (to.slot >= count)
        return false;
      const std::vector<Record> party = save.party();
      save.setPartyPokemon(party[static_cast<std::size_t>(to.slot)], from.slot);
      save.setPartyPokemon(party[static_cast<std::size_t>(from.slot)], to.slot);
      return true;
    });
  }

  // The copy is the member's whole party record, so a Mail holder's letter travels with it; a member holding
  // Mail without its letter is refused in words.
  static bool duplicatePartyMember(SaveDocument& document, std::int64_t slot)
  {
    const Save* loaded = loadedSave(document);
    if (!loaded)
      return false;
    const std::int64_t members = partySize(*loaded);
    if (slot >= 0 && slot < members && members < Save::partySlots &&
        refusedFor(document, mailCarryRefusal(loaded->party()[static_cast<std::size_t>(slot)], true)))
      return false;
    return document.template editSave<Save>([&](Save& save) {
      const std::int64_t count = partySize(save);
      if (slot < 0 || slot >= count || count > Save::partySlots - 1)
        return false;
      return save.addToParty(save.party()[static_cast<std::size_t>(slot)]).has_value();
    });
  }

  static bool depositPartyMember(SaveDocument& document, std::int64_t slot)
  {
    const Save* loaded = loadedSave(document);
    const auto target = loaded ? firstFree(*loaded) : std::nullopt;
    if (target && refusedFor(document, moveRefusal(document, Slot::party(slot),
                                                   Slot::boxSlot(target->first, target->second))))
      return false;
    return document.template editSave<Save>([&](Save& save) {
      const auto free = firstFree(save);
      const std::int64_t count = partySize(save);
      if (!free || slot < 0 || slot >= count || count < 2)
        return false;
      save.setBoxPokemon(save.party()[static_cast<std::size_t>(slot)].asBoxed(), free->first, free->second);
      return save.removeFromParty(slot);
    });
  }

  static std::optional<BoxSlot> firstFreeBoxSlot(const SaveDocument& document)
  {
    const Save* save = loadedSave(document);
    return save ? firstFree(*save) : std::nullopt;
  }

  static bool canWithdraw(const SaveDocument& document, std::int64_t box, std::int64_t slot)
  {
    const Save* save = loadedSave(document);
    return save && boxInRange(box, slot) && partySize(*save) < Save::partySlots &&
           boxOccupied(*save, box, slot);
  }

  static bool withdrawBoxSlot(SaveDocument& document, std::int64_t box, std::int64_t slot)
  {
    if (!canWithdraw(document, box, slot) ||
        refusedFor(document, moveRefusal(document, Slot::boxSlot(box, slot),
                                         Slot::party(partySize(*loadedSave(document))))))
      return false;
    return document.template editSave<Save>([&](Save& save) {
      const Record record = boxRecord(save, box, slot);
      const auto data = Gen::speciesData(document, record.species());
      if (!data || !save.addToParty(record.asParty(data->base, data->growth, save.emptyLetter())))
        return false;
      save.setBoxPokemon(emptyRecord(), box, slot);
      return true;
    });
  }

  static bool releaseBoxSlot(SaveDocument& document, std::int64_t box, std::int64_t slot)
  {
    return document.template editSave<Save>([&](Save& save) {
      if (!boxInRange(box, slot) || !boxOccupied(save, box, slot))
        return false;
      save.setBoxPokemon(emptyRecord(), box, slot);
      return true;
    });
  }

  // --- Clipboard and single-Pokémon files ----------------------------------------------------------------

  // Puts the slot's Pokémon on `clipboard` and emits `changed` when that is a different Pokémon; an empty or
  // invalid slot leaves the clipboard as it was.
  static void copy(SaveDocument& document, const Slot& slot, std::optional<ClipboardPokemon>& clipboard,
                   void (SaveDocument::*changed)())
  {
    const auto bytes = exportRecord(document, slot);
    if (!bytes)
      return;
    const std::int64_t species = Record(*bytes, false).species();
    ClipboardPokemon copied{*bytes, recordsupport::speciesName(document.encyclopediaStore(),
                                                               document.speciesDataVersion(), species)};
    if (clipboard == copied)
      return;
    clipboard = std::move(copied);
    (document.*changed)();
  }

  static bool canPaste(const SaveDocument& document, bool clipboardHolds, const std::optional<Slot>& slot)
  {
    const Save* save = loadedSave(document);
    if (!clipboardHolds || !slot || !save)
      return false;
    if (!slot->isParty())
      return boxInRange(slot->box, slot->slot);
    const std::int64_t count = partySize(*save);
    const bool appendable = Gen::appendsOnlyAtPartyEnd ? slot->slot == count : slot->slot < Save::partySlots;
    return slot->slot >= 0 && (slot->slot < count || (appendable && count < Save::partySlots));
  }

  static std::optional<quarn::Bytes> exportRecord(const SaveDocument& document, const Slot& slot)
  {
    const auto record = recordAt(document, slot);
    if (!record)
      return std::nullopt;
    return Gen::encode(*record);
  }

  // The record of a single-Pokémon file; nothing for bytes that are not one.
  static std::optional<Record> decodeFile(quarn::ByteSpan data)
  {
    try {
      return Gen::decode(data);
    } catch (const typename Gen::ImportError&) {
      return std::nullopt;
    }
  }

  // Only a party-sized file carries a letter; a pasted Pokémon (the clipboard holds the boxed form) never
  // does.
  static std::optional<QString> importRefusal(quarn::ByteSpan data, const Slot& slot)
  {
    const auto decoded = decodeFile(data);
    return decoded ? mailCarryRefusal(*decoded, slot.isParty()) : std::nullopt;
  }

  static bool importRecord(SaveDocument& document, quarn::ByteSpan data, const Slot& slot)
  {
    const auto decoded = decodeFile(data);
    if (!loadedSave(document) || !addressInRange(slot) || !decoded ||
        refusedFor(document, importRefusal(data, slot)))
      return false;
    // A party-sized file's battle part is not covered by the record checksum: it is dropped, and a party
    // member's is computed afresh. The letter of the Mail it holds is kept (the refusal above lets a Mail
    // holder into the party only with its letter).
    const Record boxed = decoded->asBoxed();
    if (slot.isParty() && refusedFor(document, replacedMailRefusal(document, slot)))
      return false;
    if (!slot.isParty())
      return document.template editSave<Save>([&](Save& save) {
        save.setBoxPokemon(boxed, slot.box, slot.slot);
        return true;
      });
    const auto species = Gen::speciesData(document, boxed.species());
    if (!species)
      return false;
    return document.template editSave<Save>([&](Save& save) {
      Record partyForm = boxed.asParty(species->base, species->growth, save.emptyLetter());
      if (const auto letter = decoded->letter(); letter && holdsMail(*decoded))
        partyForm.setLetter(*letter);
      const std::int64_t count = partySize(save);
      if (slot.slot < count) {
        // The member replaced gives up its Mail first, its letter going to the mailbox.
        Record replaced = save.party()[static_cast<std::size_t>(slot.slot)];
        if (!putLetterInMailbox(save, replaced))
          return false;
        save.setPartyPokemon(partyForm, slot.slot);
        return true;
      }
      if (Gen::appendsOnlyAtPartyEnd && slot.slot != count)
        return false;
      return save.addToParty(partyForm).has_value();
    });
  }

  // Why the party member a paste or import at `slot` would replace can't give up its Mail, in words;
  // nothing for a box slot, a free party place or a member without a written letter.
  static std::optional<QString> replacedMailRefusal(const SaveDocument& document, const Slot& slot)
  {
    if (!slot.isParty())
      return std::nullopt;
    const auto member = recordAt(document, slot);
    return member ? mailTakeRefusal(*loadedSave(document), *member) : std::nullopt;
  }

  static std::optional<Slot> add(SaveDocument& document, const typename Record::Template& pokemon,
                                 bool toParty)
  {
    const auto data = Gen::speciesData(document, pokemon.species);
    // A new Pokémon has no letter for Mail.
    if (!data || quarn::Gen4ItemIDs::isMail(pokemon.heldItem))
      return std::nullopt;
    std::optional<Slot> placed;
    document.template editSave<Save>([&](Save& save) {
      const Record boxed = Record::create(pokemon, data->base, data->growth, false);
      const Record record = toParty ? boxed.asParty(data->base, data->growth, save.emptyLetter()) : boxed;
      if (toParty) {
        const auto index = save.addToParty(record);
        if (!index)
          return false;
        placed = Slot::party(*index);
        return true;
      }
      const auto free = firstFree(save);
      if (!free)
        return false;
      save.setBoxPokemon(record, free->first, free->second);
      placed = Slot::boxSlot(free->first, free->second);
      return true;
    });
    return placed;
  }

  // --- Trainer -------------------------------------------------------------------------------------------

  static bool setTrainerName(SaveDocument& document, const QString& name)
  {
    const std::string text = recordsupport::fittedName(name, 7);
    return document.template editSave<Save>([&](Save& save) {
      save.setTrainerName(text);
      return true;
    });
  }

  static bool setMoney(SaveDocument& document, std::int64_t money)
  {
    return document.template editSave<Save>([&](Save& save) {
      save.setMoney(money);
      return true;
    });
  }

  static bool setPlayTime(SaveDocument& document, std::int64_t hours, std::int64_t minutes,
                          std::int64_t seconds)
  {
    return document.template editSave<Save>([&](Save& save) {
      save.setPlayTime(hours, minutes, seconds);
      return true;
    });
  }

  // The base PP of a move; 0 for move 0 or a move the game data does not know.
  static std::int64_t basePP(std::int64_t moveID)
  {
    if (moveID == 0)
      return 0;
    const auto info = Gen::move(moveID);
    return info ? std::max<std::int64_t>(info->pp, 0) : 0;
  }

  // --- Reading the loaded save ---------------------------------------------------------------------------

  // The loaded save when it is of this generation.
  static const Save* loadedSave(const SaveDocument& document)
  {
    return std::get_if<Save>(&document.loaded());
  }

  // The record at a slot of the loaded save: a party member, or an occupied box slot.
  static std::optional<Record> recordAt(const SaveDocument& document, const Slot& slot)
  {
    const Save* save = loadedSave(document);
    return save ? recordAt(*save, slot) : std::nullopt;
  }

  // The species data of the record at a slot of the loaded save; nothing without a record or data.
  static std::optional<SpeciesData> speciesDataAt(const SaveDocument& document, const Slot& slot)
  {
    const auto record = recordAt(document, slot);
    return record ? Gen::speciesData(document, record->species()) : std::nullopt;
  }

private:
  static bool boxInRange(std::int64_t box, std::int64_t slot)
  {
    return box >= 0 && box < Save::boxCount && slot >= 0 && slot < Save::monsPerBox;
  }

  // A slot address the storage operations may name: a box slot of the save or a party place 0–5.
  static bool addressInRange(const Slot& slot)
  {
    return slot.isParty() ? slot.slot >= 0 && slot.slot < Save::partySlots : boxInRange(slot.box, slot.slot);
  }

  static Record boxRecord(const Save& save, std::int64_t box, std::int64_t slot)
  {
    return Record(save.boxRecord(box, slot), false);
  }

  static bool boxOccupied(const Save& save, std::int64_t box, std::int64_t slot)
  {
    return !Record::isEmpty(save.boxRecord(box, slot));
  }

  static Record emptyRecord() { return Record(Record::emptyBoxRecord(), false); }

  static std::optional<Record> recordAt(const Save& save, const Slot& slot)
  {
    if (slot.isParty()) {
      if (slot.slot < 0)
        return std::nullopt;
      std::vector<Record> party = save.party();
      if (static_cast<std::size_t>(slot.slot) >= party.size())
        return std::nullopt;
      return std::move(party[static_cast<std::size_t>(slot.slot)]);
    }
    if (!boxInRange(slot.box, slot.slot) || !boxOccupied(save, slot.box, slot.slot))
      return std::nullopt;
    return boxRecord(save, slot.box, slot.slot);
  }

  // Writes an edited record back where it came from; false when its form no longer fits the place.
  static bool writeBack(Save& save, const Slot& slot, const Record& record)
  {
    if (slot.isParty()) {
      if (!record.isParty() || record.raw().size() < Gen::partyRecordSize)
        return false;
      save.setPartyPokemon(record, slot.slot);
      return true;
    }
    if (record.isParty() || record.raw().size() < 136)
      return false;
    save.setBoxPokemon(record, slot.box, slot.slot);
    return true;
  }

  static std::optional<BoxSlot> firstFree(const Save& save)
  {
    for (std::int64_t box = 0; box < Save::boxCount; ++box)
      for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot)
        if (!boxOccupied(save, box, slot))
          return std::make_pair(box, slot);
    return std::nullopt;
  }

  static std::int64_t partySize(const Save& save) { return static_cast<std::int64_t>(save.party().size()); }
};

} // namespace ostrel
