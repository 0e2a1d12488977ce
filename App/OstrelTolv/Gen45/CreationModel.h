#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QDate>
#include <QString>

#include "OstrelTolv/Gen45/CreationBackend.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Gen4/Pk4Template.h"

namespace quarn {
class DozoduzStore;
} // namespace quarn

namespace ostrel {

class SaveDocument;

// One choice of the ability menu: the ability, the slot written into the record (2 for the hidden
// ability) and whether it is the hidden one.
struct AbilityChoice {
  std::int64_t id = 0;
  std::int64_t slot = 0;
  bool hidden = false;
  friend bool operator==(const AbilityChoice&, const AbilityChoice&) = default;
};

// One item of the origin menu.
struct OriginChoice {
  quarn::GameVersion version{};
  std::int64_t code = 0;
  QString title;
  friend bool operator==(const OriginChoice&, const OriginChoice&) = default;
};

// What the user has chosen so far. IVs and EVs are in record order (HP, Attack, Defense, Speed, Sp. Atk,
// Sp. Def) and keep typed values outside the sliders' ranges; the template clamps them.
struct CreationState {
  std::int64_t species = 1;
  std::int64_t level = 5;
  std::int64_t nature = 0;
  QString nickname;
  std::int64_t heldItem = 0;
  std::int64_t abilityChoice = 0; // index into abilityChoices()
  QString otName;
  std::int64_t tid = 0;
  std::int64_t sid = 0;
  std::int64_t otGender = 0;
  bool shiny = false;
  bool forceFemale = false;
  std::int64_t friendship = 70;
  std::array<std::int64_t, 6> ivs{31, 31, 31, 31, 31, 31};
  std::array<std::int64_t, 6> evs{};
  std::array<std::int64_t, 4> moves{};
  bool toParty = true;
  bool didSeed = false;
  std::int64_t originGame = 0;
};

// The state of the Generation IV and V creation sheets without widgets: the defaults, the one-time seeding
// from the open save, the derived values the cards show, and the template the Add action writes. Every
// derived value is read afresh from the state, the document and the stores. Main thread only.
class CreationModel {
public:
  // Where the model reads the encyclopedia, the day and ability names; unset members use the shared
  // services and the application clock.
  struct Environment {
    std::function<std::shared_ptr<const quarn::DozoduzStore>()> encyclopedia;
    std::function<QDate()> today;
    std::function<std::optional<std::string>(std::int64_t)> abilityName;
  };

  CreationModel(SaveDocument& document, quarn::GameVersion version, const CreationBackend& backend,
                Environment environment = {});

  CreationState& state() { return state_; }
  const CreationState& state() const { return state_; }
  const CreationBackend& backend() const { return backend_; }
  SaveDocument& document() { return document_; }
  quarn::GameVersion version() const { return version_; }

  // --- Seeding -------------------------------------------------------------------------------------------

  // Once per sheet: the trainer, origin game, destination and moves from the open save.
  void seed();
  // The last four level-up moves at or below the level; nothing changes without an encyclopedia.
  void seedMoves();

  // --- Edits ---------------------------------------------------------------------------------------------

  // Sets the species, resets the ability choice and re-seeds the moves (also for the current species).
  void pickSpecies(std::int64_t species);
  // Clamped to 1–100; re-seeds the moves.
  void setLevel(std::int64_t level);
  // Clamped to 0–255.
  void setFriendship(std::int64_t friendship);
  // Clamped to 0–24.
  void setNature(std::int64_t nature);
  void setAbilityChoice(std::int64_t index);
  // Stored as given (the slider shows a value out of range in red); the template clamps.
  void setIV(std::size_t index, std::int64_t value);
  void setEV(std::size_t index, std::int64_t value);
  void maxIVs();
  void clearEVs();
  void setMove(std::size_t index, std::int64_t moveID);
  void chooseOrigin(quarn::GameVersion version);

  // --- Derived values ------------------------------------------------------------------------------------

  std::vector<quarn::TolvListItem> speciesList() const;
  // The species list's name, else "#" and the number.
  QString speciesName() const;
  std::optional<CreationSpecies> speciesData() const;
  // "None" for no item, else the catalog's name.
  QString heldItemName() const;
  // The species is known and its gender ratio is none of 0, 254 and 255.
  bool genderEditable() const;
  // The gender row's text when the gender cannot be chosen: "Genderless", "♀" or "♂".
  QString fixedGenderText() const;
  // The regular abilities with their index, then (Generation V) the hidden one with slot 2.
  std::vector<AbilityChoice> abilityChoices() const;
  // The choice at min(abilityChoice, count − 1); (0, 0, false) without choices.
  AbilityChoice selectedAbility() const;
  // The store's name of the ability, else "Ability #" and the number.
  QString abilityName(std::int64_t id) const;
  // The name, with " · Hidden" for the hidden ability.
  QString abilityText(const AbilityChoice& choice) const;
  // The open save's candidate versions of this generation; empty when fewer than two (no origin column).
  std::vector<OriginChoice> originChoices() const;
  QString originGameName() const;
  std::int64_t evTotal() const;
  // "Party full (6/6)" or "Storage full" exactly when the destination has no room.
  std::optional<QString> destinationWarning() const;
  // The destination has room. A species without data is refused by add() itself, silently.
  bool canAdd() const;
  // "Add to Party" or "Add to Box".
  QString addTitle() const;
  // "Pokémon " and the version's name.
  QString subtitle() const;

  // --- Add -----------------------------------------------------------------------------------------------

  quarn::Pk4Template makeTemplate() const;
  // Writes the Pokémon as one undo step; nothing (and no change) when the document refuses.
  std::optional<CreatedSlot> add();

private:
  std::shared_ptr<const quarn::DozoduzStore> encyclopedia() const;
  bool destinationFull() const;

  SaveDocument& document_;
  quarn::GameVersion version_;
  const CreationBackend& backend_;
  Environment environment_;
  CreationState state_;
};

} // namespace ostrel
