#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "QuarnKit/GameData/MoveType.h"

namespace ostrel {

class BrowserCardButton;

// What a party card of the Generation I and II boards shows.
struct Gen12PartyCardContent {
  int slotNumber = 1;
  std::optional<std::int64_t> nationalDex;
  bool shiny = false;
  QString name;
  std::int64_t level = 0;
  std::int64_t currentHP = 0;
  std::int64_t maxHP = 0;
  std::vector<quarn::MoveType> types;
};

// The hit-point bar's fill fraction: current over max (at least 1), at most 1.
double gen12HPFraction(std::int64_t currentHP, std::int64_t maxHP);

// An occupied party slot: slot badge, sprite, name, level, hit points and types; `selected` by its card
// background alone.
BrowserCardButton* makeGen1PartyOverviewCard(const Gen12PartyCardContent& content, bool selected);
// A free party slot: "Empty Slot <n>" on a dashed card.
BrowserCardButton* makeGen1EmptyPartyCard(int slotNumber);

} // namespace ostrel
