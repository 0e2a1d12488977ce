#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "OstrelTolv/Document/SlotLocation.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

class BrowserModel;
class GameDataService;
class SaveDocument;

// The write path of the Generation III inspector for one slot. It keeps nothing of the record: every read
// goes to the document's save, and every write is one document edit (copy, change, one undo step). Writes
// to a slot that holds no Pokémon do nothing. Main thread only.
class SlotEditor {
public:
  SlotEditor(SaveDocument& document, BrowserModel& browser, SlotLocation location, quarn::GameVariant variant,
             quarn::GameVersion version, GameDataService& data);

  SaveDocument& document() const { return *document_; }
  BrowserModel& browser() const { return *browser_; }
  const SlotLocation& location() const { return location_; }
  quarn::GameVariant variant() const { return variant_; }
  quarn::GameVersion version() const { return version_; }
  GameDataService& data() const { return *data_; }

  // The record in the slot now; nothing without a Generation III save or for an empty slot.
  std::optional<quarn::Pk3> record() const;
  // Its decoded form; an all-zero record's without one.
  quarn::DecodedPk3 decoded() const;

  // The species' gender ratio; 255 without game data for it.
  std::int64_t genderRatio() const;
  // The species' base stats in the resolved version; nothing without a row.
  std::optional<quarn::BaseStats> baseStats() const;
  // The species' abilities (rules engine first, else the store's row).
  std::vector<std::int64_t> abilities(std::int64_t speciesInternalID) const;

  // One edit applying `change`.
  bool write(const std::function<void(quarn::Pk3&)>& change) const;
  // One edit for a field the battle stats depend on; the base stats are taken before the change and the
  // stats recomputed after it.
  bool writeStat(const std::function<void(quarn::Pk3&)>& change) const;
  // The nature, ability-slot, shininess and gender edit: `change` re-derives the PID under the ratio.
  bool applyPIDDerived(const std::function<void(quarn::Pk3&, std::int64_t genderRatio)>& change) const;
  // Writes a recommended set (moves with base PP, no PP Ups, EVs, IVs, nature, ability slot, item) as one
  // edit.
  bool applyPreset(const quarn::CompetitiveSet& set) const;

private:
  SaveDocument* document_;
  BrowserModel* browser_;
  SlotLocation location_;
  quarn::GameVariant variant_;
  quarn::GameVersion version_;
  GameDataService* data_;
};

} // namespace ostrel
