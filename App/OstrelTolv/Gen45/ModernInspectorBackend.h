#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen45/ModernGenerationCatalog.h"
#include "OstrelTolv/Gen45/ModernInspectorModel.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/MoveInfo.h"

class QWidget;

namespace ostrel {

// The inspector's road into the document and the catalogs for one Generation IV or V slot: reads the slot's
// Pokémon and sends each edit to the generation's document operation. Refusals are the document's.
class ModernInspectorBackend {
public:
  using Slot = std::variant<SaveDocument::Gen4Slot, SaveDocument::Gen5Slot>;

  ModernInspectorBackend(SaveDocument& document, quarn::GameVersion version, Slot slot);

  SaveDocument& document() const { return document_; }
  quarn::GameVersion version() const { return version_; }
  const Slot& slot() const { return slot_; }
  // Points every later read and edit at `slot`, of the same generation.
  void setSlot(const Slot& slot);
  int generation() const { return std::holds_alternative<SaveDocument::Gen5Slot>(slot_) ? 5 : 4; }
  bool isParty() const;
  std::int64_t index() const; // the party index or the slot in the box
  std::int64_t box() const;

  // The Pokémon at the slot with its entry for the version; nothing when the slot is empty or the loaded
  // save is of another generation.
  std::optional<modern::Member> read() const;

  // --- Queries -------------------------------------------------------------------------------------------
  std::int64_t partyCount() const;
  bool duplicateAllowed() const;
  bool canPaste() const;
  bool depositAllowed() const;
  bool withdrawAllowed() const;
  bool genderEditable() const;

  // --- Edits ---------------------------------------------------------------------------------------------
  bool heal();
  bool restoreHP();
  bool duplicate();
  void copy();
  bool paste();
  void exportRecord(const QString& speciesName, const QString& nickname, QWidget* parent);
  void importRecord(QWidget* parent);
  bool setSpecies(std::int64_t species);
  bool setNickname(const QString& name);
  // Refused without a species or its data at the slot.
  bool setLevel(std::int64_t level);
  // Why the Pokémon at the slot can't be given the item (the document's words); nothing when it can.
  std::optional<QString> heldItemRefusal(std::int64_t item) const;
  bool setHeldItem(std::int64_t item);
  bool setMove(std::int64_t index, std::int64_t moveID);
  bool setMovePPUps(std::int64_t index, std::int64_t ppUps);
  bool setIVs(const std::vector<std::int64_t>& ivs);
  bool setEVs(const std::vector<std::int64_t>& evs);
  bool setAbility(const modern::AbilityPick& pick);
  bool setFriendship(std::int64_t value);
  bool setBall(std::int64_t ball);
  bool setMetLevel(std::int64_t level);
  bool setMetLocation(std::int64_t location);
  bool setLanguage(std::int64_t language);
  bool setOTName(const QString& name);
  bool setVisibleTID(std::int64_t id);
  bool setNature(std::int64_t nature);
  bool setGender(quarn::Gender gender);
  bool setShiny(bool shiny);
  bool deposit();
  bool withdraw();
  bool release();

  // --- Catalogs of the generation ------------------------------------------------------------------------
  std::vector<ItemChoice> itemOptions() const;
  QString itemName(std::int64_t item) const;
  std::vector<MoveChoice> moveOptions(std::int64_t species, const std::vector<std::int64_t>& current) const;
  std::optional<quarn::MoveInfo> moveInfo(std::int64_t move) const;
  QString moveName(std::int64_t move) const;
  std::optional<QString> formLabel(std::int64_t species, std::int64_t form) const;
  QString locationName(std::int64_t location) const;
  std::vector<NumberChoice> ballOptions(bool includeApricorn) const;
  QString ballName(std::int64_t ball) const;
  const std::vector<NumberChoice>& languages() const;
  QString languageName(std::int64_t language) const;

private:
  const ModernGenerationCatalog& catalog() const;

  SaveDocument& document_;
  quarn::GameVersion version_;
  Slot slot_;
};

} // namespace ostrel
