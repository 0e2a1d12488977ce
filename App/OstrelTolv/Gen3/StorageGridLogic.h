#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SlotLocation.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"

namespace quarn {
class GBASave;
class Pk3;
} // namespace quarn

namespace ostrel {

class BrowserModel;
class GameDataService;
class PokemonPresentation;
class SaveDocument;

// The storage grid's rules without widgets: box titles, box stepping, the pager line, what a click on a slot
// does, the spoken description of a Pokémon, Auto Heal and the slot menu's entries. The widgets call these.
namespace StorageGridLogic {

// The stored box name without leading and trailing spaces and tabs; "Box <index + 1>" when nothing is left.
// The grid's titles, the sidebar and the search labels all name boxes through this.
QString boxDisplayName(const quarn::GBASave& save, int index);
// The same rule for a name already read.
QString boxDisplayName(const QString& storedName, int index);

// Steps the grid's box with wrap-around: from the party +1 gives box 0 and −1 box 13; from box c,
// (c + step) mod 14. Writes nothing when the target is already shown; the selected slot stays.
void advanceBoxWrapping(BrowserModel& browser, int step);
// The box the step would show (exposed for the arrows' tests).
int boxAfterStep(const std::optional<int>& shownBox, int step);

// "<occupied> of 30 stored  ·  Box <n + 1> of 14".
QString pagerText(int occupied, int boxIndex);

// A click on a slot: an occupied one is selected and the inspector raised; an empty one clears the
// selection and opens creation for the party (party slots) or that box slot.
void selectOrCreate(BrowserModel& browser, const SlotLocation& location, bool hasPokemon);

// The one-line spoken description of a Pokémon: name (with " nicknamed " when the nickname differs beyond
// case), "level n" for a party record above 0, "egg", "shiny", the types and "holding <item>".
QString describe(const PokemonPresentation& presentation);
// "Empty party slot n" or "Empty box slot n" (1-based).
QString emptySlotDescription(const SlotLocation& location);

// Heals one party record: every known move's PP to its maximum (PP Ups included), no status, stats and HP
// recomputed from the species' base stats.
void healMember(quarn::Pk3& record, const quarn::BaseStats& base, GameDataService& data);
// Heals every party member of `save` whose species the game data knows for `version`, one document edit
// (one undo step) per member, also for a member that needs nothing. Returns the number of edits.
int autoHeal(SaveDocument& document, const quarn::GBASave& save, GameDataService& data,
             quarn::GameVersion version);

// One item of a slot's context menu.
struct SlotMenuEntry {
  enum class Action { copy, paste, release };
  Action action;
  bool enabled = true;
  // A divider goes before this entry.
  bool dividerBefore = false;
  bool operator==(const SlotMenuEntry&) const = default;
};
// The menu of a slot, evaluated now: "Copy" for an occupied slot, "Paste" for box slots, then "Release" for
// an occupied slot (disabled for the only party member).
std::vector<SlotMenuEntry> slotMenuEntries(const SaveDocument& document, const SlotLocation& location,
                                           bool hasPokemon);
// Runs a menu entry's action on the document.
void performSlotMenuAction(SaveDocument& document, const SlotLocation& location,
                           SlotMenuEntry::Action action);

} // namespace StorageGridLogic

} // namespace ostrel
