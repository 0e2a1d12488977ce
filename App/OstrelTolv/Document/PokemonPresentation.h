#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/Gen3/DecodedPk3.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

class GameDataService;

// One Generation III Pokémon ready for display: the stored record, its decoded form and the game-data
// service the names come from. Every view that shows a Pokémon derives its texts here, so the same record
// reads the same everywhere. Derived values are computed on each access; nothing is cached. Main thread
// only, like the service.
class PokemonPresentation {
public:
  // One row of the move list.
  struct MoveSlot {
    int index = 0;
    // The move stored in that position; 0 for an empty position.
    std::int64_t id = 0;
    QString name;
    // Absent for an empty position or a move the game data does not hold.
    std::optional<quarn::MoveInfo> info;
    std::int64_t currentPP = 0;
    std::int64_t ppUps = 0;
    // Base PP with the PP ups applied; 0 without move data.
    std::int64_t maxPP = 0;
    friend bool operator==(const MoveSlot&, const MoveSlot&) = default;
  };

  // `data` must outlive the presentation (the shared service lives as long as the process).
  PokemonPresentation(quarn::Pk3 pk, quarn::DecodedPk3 decoded, GameDataService& data);
  // Decodes the record itself.
  PokemonPresentation(const quarn::Pk3& pk, GameDataService& data);

  const quarn::Pk3& pk() const { return pk_; }
  const quarn::DecodedPk3& decoded() const { return decoded_; }
  GameDataService& data() const { return *data_; }

  // "—" for species 0; the species' name; "#" and the ID when the game data has no such species.
  QString speciesName() const;
  // The nickname without leading and trailing spaces and tabs; the species name when nothing is left.
  QString nickname() const;
  bool isEgg() const { return decoded_.isEgg; }
  // What the Pokémon is called where it is shown: "Egg" for an Egg (as the games call every Egg, whatever
  // its stored name), else the nickname.
  QString displayName() const;
  // By the species' gender ratio: 0 "♂", 254 "♀", 255 "⚲", otherwise "♀" when the personality value's low
  // byte is below the ratio, else "♂". Absent when the species is unknown.
  std::optional<QString> genderSymbol() const;
  // The species' ability in the record's ability slot (the last one when the species has fewer); "—" for an
  // unknown species or one without abilities; "Ability #" and the ID when the ability has no name.
  QString abilityName() const;
  // "None" for no item; the item's name; "Item #" and the ID without a name.
  QString heldItemName() const;
  // Always four rows, positions 0 to 3.
  std::array<MoveSlot, 4> moves() const;

private:
  quarn::Pk3 pk_;
  quarn::DecodedPk3 decoded_;
  GameDataService* data_;
};

} // namespace ostrel
