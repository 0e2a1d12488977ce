#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QObject>
#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/StatField.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

class GameDataService;
class UserDefaults;

// Six 8-bit stat values in the editors' order (HP, Atk, Def, SpA, SpD, Spe). Conversions to and from the
// record spreads, which put speed fourth, map by name.
struct StatVector {
  std::array<std::uint8_t, 6> values{};

  std::uint8_t operator[](StatField field) const { return values[static_cast<std::size_t>(field)]; }
  std::uint8_t& operator[](StatField field) { return values[static_cast<std::size_t>(field)]; }
  std::int64_t total() const;

  static StatVector from(const quarn::IVSpread& ivs);
  static StatVector from(const quarn::EVSpread& evs);
  quarn::IVSpread ivSpread() const;
  quarn::EVSpread evSpread() const;

  friend bool operator==(const StatVector&, const StatVector&) = default;
};

// Every choice for a new Generation III Pokémon before a record exists; the creation sheet's one source of
// truth. A setter given the value already held emits nothing, except the IV, EV and move-slot writers, which
// emit `changed` on every write. Main thread only.
class PokemonDraft final : public QObject {
  Q_OBJECT
public:
  using Destination = SaveDocument::CreateDestination;

  // Strict starts from "defaultLegalityStrict" of `defaults` (the standard defaults when null).
  PokemonDraft(quarn::GameVariant variant, const Destination& destination,
               const UserDefaults* defaults = nullptr, QObject* parent = nullptr);

  // --- Fields --------------------------------------------------------------------------------------------

  std::int64_t species() const { return species_; }
  std::int64_t level() const { return level_; }
  void setLevel(std::int64_t level) { assign(level_, level); }
  std::int64_t nature() const { return nature_; }
  void setNature(std::int64_t nature) { assign(nature_, nature); }
  const StatVector& ivs() const { return ivs_; }
  void setIVs(const StatVector& ivs);
  const StatVector& evs() const { return evs_; }
  void setEVs(const StatVector& evs);
  const std::array<std::int64_t, 4>& moves() const { return moves_; }
  void setMoves(const std::array<std::int64_t, 4>& moves) { assign(moves_, moves); }
  std::int64_t abilitySlot() const { return abilitySlot_; }
  void setAbilitySlot(std::int64_t slot) { assign(abilitySlot_, slot); }
  std::int64_t friendship() const { return friendship_; }
  void setFriendship(std::int64_t value) { assign(friendship_, value); }
  std::int64_t heldItem() const { return heldItem_; }
  void setHeldItem(std::int64_t item) { assign(heldItem_, item); }
  const QString& nickname() const { return nickname_; }
  void setNickname(const QString& nickname) { assign(nickname_, nickname); }
  bool shiny() const { return shiny_; }
  void setShiny(bool shiny) { assign(shiny_, shiny); }
  const std::optional<quarn::Gender>& forcedGender() const { return forcedGender_; }
  void setForcedGender(std::optional<quarn::Gender> gender) { assign(forcedGender_, gender); }
  const Destination& destination() const { return destination_; }
  void setDestination(const Destination& destination) { assign(destination_, destination); }
  std::int64_t ball() const { return ball_; }
  void setBall(std::int64_t ball) { assign(ball_, ball); }
  std::int64_t metLevel() const { return metLevel_; }
  void setMetLevel(std::int64_t level) { assign(metLevel_, level); }
  std::int64_t metLocation() const { return metLocation_; }
  void setMetLocation(std::int64_t location) { assign(metLocation_, location); }
  std::int64_t originGame() const { return originGame_; }
  void setOriginGame(std::int64_t game) { assign(originGame_, game); }
  std::int64_t otGender() const { return otGender_; }
  void setOTGender(std::int64_t gender) { assign(otGender_, gender); }
  std::uint8_t language() const { return language_; }
  void setLanguage(std::uint8_t language) { assign(language_, language); }
  const std::optional<bool>& fateful() const { return fateful_; }
  void setFateful(std::optional<bool> fateful) { assign(fateful_, fateful); }
  bool strict() const { return strict_; }
  void setStrict(bool strict) { assign(strict_, strict); }
  quarn::GameVariant variant() const { return variant_; }
  const std::optional<quarn::GameVersion>& concreteVersion() const { return concreteVersion_; }
  bool seeded() const { return seeded_; }

  // --- Stat writers (notify every time) --------------------------------------------------------------------

  void setIV(StatField stat, std::uint8_t value);
  void setEV(StatField stat, std::uint8_t value);
  // Slot 0–3 takes the move (a move may fill two slots); any other index changes nothing.
  void setMove(int index, std::int64_t moveID);

  // --- Rules ---------------------------------------------------------------------------------------------

  // Brings gender, ability slot, fateful flag, nickname (unless kept) and moves in line with the species.
  void applySpeciesDefaults(GameDataService& data, bool keepNickname);
  // Where and how low the species starts in the draft's game: its met location there, and its lowest level
  // when the draft's level is below what the game allows.
  void applyOriginDefaults(GameDataService& data);
  // The last four distinct level-up moves learnt at or below the level, in learnset order, padded with 0.
  void applyDefaultMoves(GameDataService& data);
  // Moves, item, ability slot, nature, IVs and EVs of a suggested set; IVs above 31 are cut to 31.
  void apply(const quarn::CompetitiveSet& set);
  // Keeps a custom nickname, takes the species and applies its defaults.
  void changeSpecies(std::int64_t species, GameDataService& data);
  // Level, met level and location, item, origin game and fateful flag of an encounter; then default moves.
  void apply(const quarn::Pk3::Template& eventTemplate, GameDataService& data);
  // Runs once: version, origin game, met level, a free box slot, the trainer's gender and the first species.
  void ensureSeeded(GameDataService& data, const SaveDocument& document, quarn::GameVersion version,
                    std::optional<std::int64_t> firstPickerSpecies);

  // The origin-game code of a version: Sapphire 1, Ruby 2, Emerald 3, FireRed 4, LeafGreen 5, else 0.
  static std::int64_t originGameCode(quarn::GameVersion version);
  // How many abilities the species has for the ability slot: the rules engine's count, else the store's;
  // 0 without either.
  static std::int64_t abilityCount(GameDataService& data, std::int64_t species);

signals:
  void changed();

private:
  template <class T> void assign(T& field, const T& value)
  {
    if (field == value)
      return;
    field = value;
    emit changed();
  }

  std::int64_t species_ = 1;
  std::int64_t level_ = 5;
  std::int64_t nature_ = 0;
  StatVector ivs_;
  StatVector evs_;
  std::array<std::int64_t, 4> moves_{};
  std::int64_t abilitySlot_ = 0;
  std::int64_t friendship_ = 70;
  std::int64_t heldItem_ = 0;
  QString nickname_;
  bool shiny_ = false;
  std::optional<quarn::Gender> forcedGender_ = quarn::Gender::male;
  Destination destination_;
  std::int64_t ball_ = 4;
  std::int64_t metLevel_ = 5;
  std::int64_t metLocation_ = 0;
  std::int64_t originGame_ = 0;
  std::int64_t otGender_ = 0;
  std::uint8_t language_ = 2;
  std::optional<bool> fateful_;
  bool strict_ = true;
  quarn::GameVariant variant_;
  std::optional<quarn::GameVersion> concreteVersion_;
  bool seeded_ = false;
};

} // namespace ostrel
