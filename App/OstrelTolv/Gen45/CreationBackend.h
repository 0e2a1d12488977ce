#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "OstrelTolv/PartyBrowser/Gen2Catalogs.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/Gen4/Pk4Template.h"

namespace ostrel {

// Where a created Generation IV or V Pokémon landed.
using CreatedSlot = std::variant<SaveDocument::Gen4Slot, SaveDocument::Gen5Slot>;

// What the creation sheet reads of a species: its gender ratio and abilities in slot order, and the hidden
// ability where the generation has one.
struct CreationSpecies {
  std::int64_t genderRatio = 255;
  std::vector<std::int64_t> abilities;
  std::optional<std::int64_t> hiddenAbility;
};

// The open save's trainer and party size, read when the save is of the sheet's generation.
struct CreationTrainer {
  QString name;
  std::uint32_t fullID = 0;
  std::int64_t gender = 0;
  std::int64_t partyCount = 0;
};

// What differs between the Generation IV and the Generation V creation sheet: the save and species data it
// reads, the game data of its moves and items, its origin games and the document call that adds the record.
class CreationBackend {
public:
  virtual ~CreationBackend() = default;

  virtual int generation() const = 0;
  // "gen4.create." or "gen5.create.": the prefix of the sheet's object names.
  virtual QString idPrefix() const = 0;
  // The traits card's tag: "PID" or "GEN V".
  virtual QString traitsTag() const = 0;
  // Whether the nickname and trainer fields may grow beyond their width (Generation V).
  virtual bool fieldsGrow() const = 0;

  // The loaded save's trainer when it is of this generation.
  virtual std::optional<CreationTrainer> trainer(const SaveDocument& document) const = 0;
  virtual bool hasFreeBoxSlot(const SaveDocument& document) const = 0;
  virtual std::optional<CreationSpecies> species(const SaveDocument& document,
                                                 std::int64_t species) const = 0;
  // Whether the ability choices end with the hidden ability, written with slot 2 (Generation V).
  virtual bool offersHiddenAbility() const = 0;
  virtual std::optional<quarn::MoveInfo> move(std::int64_t id) const = 0;

  virtual std::int64_t defaultOriginGame() const = 0;
  // The origin game code of a version; the default for a version of another generation.
  virtual std::int64_t originGame(quarn::GameVersion version) const = 0;
  virtual QString originGameName(std::int64_t code) const = 0;
  virtual std::int64_t metLocation(std::int64_t originGame) const = 0;

  virtual std::vector<ItemChoice> heldItems(quarn::GameVersion version) const = 0;
  virtual QString heldItemName(std::int64_t item, quarn::GameVersion version) const = 0;
  virtual std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                              const std::array<std::int64_t, 4>& current) const = 0;

  // Adds the record as one undo step; nothing when the document refuses.
  virtual std::optional<CreatedSlot> add(SaveDocument& document, const quarn::Pk4Template& pokemon,
                                         bool toParty) const = 0;
};

std::unique_ptr<CreationBackend> makeGen4CreationBackend();

} // namespace ostrel
