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
  // Generations IV and V draw a shiny member's shiny sprite; Generation II marks it with the sparkle alone.
  bool shinySprite = false;
};

// The hit-point bar's fill fraction: current over max (at least 1), at most 1.
double gen12HPFraction(std::int64_t currentHP, std::int64_t maxHP);

// An occupied party slot: slot badge, sprite, name, level, hit points and types; `selected` by its card
// background alone.
BrowserCardButton* makePartyOverviewCard(const Gen12PartyCardContent& content, bool selected);
// A free party slot: "Empty Slot <n>" on a dashed card.
BrowserCardButton* makeEmptyPartyCard(int slotNumber);

// A sidebar party row: sprite (the shiny one with `shinySprite`), name (with a sparkle when `shiny`), level
// and custom nickname; selected with the gold tint and bronze ring.
BrowserCardButton* makePartyRow(std::optional<std::int64_t> nationalDex, bool shiny, const QString& name,
                                std::int64_t level, const std::optional<QString>& nickname, bool selected,
                                bool shinySprite = false);
// The "PC Boxes" card ("<prefix>.boxJump"); its second line is the label "<prefix>.boxJumpLine" and its text
// column the layout "text".
BrowserCardButton* makeBoxJumpCard(const QString& prefix);

} // namespace ostrel
