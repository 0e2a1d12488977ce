#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen1/Pk1.h"

namespace ostrel {

// What the centre of the Generation I browser shows.
using Gen1Center = PartyBrowserCenter;

// One party member ready for display.
struct Gen1PokemonPresentation {
  int id = 0; // party position
  quarn::Pk1 pk;
  std::optional<std::int64_t> nationalDex;
  std::optional<quarn::DozoduzEntry> entry;

  // The entry's name, else "Species #" and the internal index.
  QString speciesName() const;
  // The nickname when it is not just the species name.
  std::optional<QString> customNickname() const;
  // The custom nickname, else the species name (party cards).
  QString cardName() const;
  std::vector<quarn::MoveType> types() const;
};

// The party in order, with national numbers and entries for `version` where the stores have them.
std::vector<Gen1PokemonPresentation> gen1Party(const quarn::Gen1Save& save, quarn::GameVersion version);

// The national number of an internal species index; nothing without game data.
std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex);

// Box hover text: the nickname, else the species name from the Red entry, else "#" and the internal index.
QString gen1BoxMemberHelp(const quarn::Gen1Save::BoxMember& member);

// "0:05": hours, then minutes in two digits.
QString gen12PlayTimeText(std::int64_t hours, std::int64_t minutes);
// "₽3,000" with the locale's grouping.
QString moneyText(std::int64_t money);

} // namespace ostrel
