#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen2/Pk2.h"

namespace ostrel {

// What the centre of the Generation II browser shows.
using Gen2Center = PartyBrowserCenter;

// One Generation II party member ready for display; the record's species is its national number.
struct Gen2PokemonPresentation {
  int id = 0; // party position
  quarn::Pk2 pk;
  std::optional<quarn::DozoduzEntry> entry;

  // The entry's name, else "Species #" and the national number.
  QString speciesName() const;
  // The nickname when it is not just the species name.
  std::optional<QString> customNickname() const;
  // The custom nickname, else the species name (party cards).
  QString cardName() const;
  std::vector<quarn::MoveType> types() const;
  // The entry's gender ratio limited to 0…255; 255 (genderless) without an entry.
  std::uint8_t genderRatio() const;
};

// The party in order, with the entries (form "base") of `version` where the encyclopedia has them.
std::vector<Gen2PokemonPresentation> gen2Party(const quarn::Gen2Save& save, quarn::GameVersion version);

// Box hover text: the nickname, else the species name of `version`, else "#" and the national number.
QString gen2BoxMemberHelp(const quarn::Pk2& pk, quarn::GameVersion version);

// "♂", "♀" or "—".
QString gen2GenderSymbol(quarn::Pk2::Gender gender);

} // namespace ostrel
