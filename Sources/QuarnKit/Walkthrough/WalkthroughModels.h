#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// One chapter of a version's walkthrough. `kind` is "gym", "team", "optional", "postgame" or "glitch";
// any other text is a story chapter.
struct WalkthroughChapter {
  std::int64_t id = 0;
  std::string key;
  std::int64_t ord = 0;
  std::string title;
  std::string kind;

  friend bool operator==(const WalkthroughChapter&, const WalkthroughChapter&) = default;
};

// One step of a chapter. Ticks and notes refer to a step by `key`, never by `id`.
struct WalkthroughStep {
  std::int64_t id = 0;
  std::string key;
  std::int64_t ord = 0;
  std::string title;
  std::string body;
  std::optional<std::int64_t> locationID;
  bool missable = false;
  bool pointOfNoReturn = false;
  std::string routeLine;
  std::optional<std::string> glitchTier;
  std::optional<std::string> glitchApplies;
  std::optional<std::string> glitchPatch;
  std::optional<std::string> glitchSources;

  // A glitch step carries a tier, even an empty one.
  bool isGlitch() const { return glitchTier.has_value(); }

  friend bool operator==(const WalkthroughStep&, const WalkthroughStep&) = default;
};

// One reward of a step; `ref` is read by `kind` ("item", "species", "badge", "tm", or another word).
struct WalkthroughReward {
  std::string kind;
  std::int64_t ref = 0;
  std::string label;

  friend bool operator==(const WalkthroughReward&, const WalkthroughReward&) = default;
};

// A machine-checkable completion signal of a step. `value` is the case's payload (badge number, flag,
// trainer, variable or statistic id, item, species, count or amount); `min` is the minimum of storyVar and
// gameStat. Payload-free cases and unused fields hold 0, so equality is case and payload.
struct WalkthroughSignal {
  enum class Kind : std::uint8_t {
    badge,
    storyFlag,
    eventFlag,
    trainerFlag,
    storyVar,
    gameStat,
    keyItem,
    bagItem,
    speciesCaught,
    dexCaughtAtLeast,
    moneyAtLeast,
    hallOfFame,
    nationalDex,
  };

  Kind kind = Kind::badge;
  std::int64_t value = 0;
  std::int64_t min = 0;

  static WalkthroughSignal badge(std::int64_t n) { return {Kind::badge, n, 0}; }
  static WalkthroughSignal storyFlag(std::int64_t id) { return {Kind::storyFlag, id, 0}; }
  static WalkthroughSignal eventFlag(std::int64_t id) { return {Kind::eventFlag, id, 0}; }
  static WalkthroughSignal trainerFlag(std::int64_t id) { return {Kind::trainerFlag, id, 0}; }
  static WalkthroughSignal storyVar(std::int64_t id, std::int64_t min) { return {Kind::storyVar, id, min}; }
  static WalkthroughSignal gameStat(std::int64_t index, std::int64_t min)
  {
    return {Kind::gameStat, index, min};
  }
  static WalkthroughSignal keyItem(std::int64_t id) { return {Kind::keyItem, id, 0}; }
  static WalkthroughSignal bagItem(std::int64_t id) { return {Kind::bagItem, id, 0}; }
  static WalkthroughSignal speciesCaught(std::int64_t n) { return {Kind::speciesCaught, n, 0}; }
  static WalkthroughSignal dexCaughtAtLeast(std::int64_t n) { return {Kind::dexCaughtAtLeast, n, 0}; }
  static WalkthroughSignal moneyAtLeast(std::int64_t n) { return {Kind::moneyAtLeast, n, 0}; }
  static WalkthroughSignal hallOfFame() { return {Kind::hallOfFame, 0, 0}; }
  static WalkthroughSignal nationalDex() { return {Kind::nationalDex, 0, 0}; }

  // One database signal row; nothing unless `kind` is exactly one of the thirteen database kinds.
  static std::optional<WalkthroughSignal> fromRow(std::string_view kind, std::int64_t param,
                                                  std::int64_t param2);

  friend bool operator==(const WalkthroughSignal&, const WalkthroughSignal&) = default;
};

// The database kind of a signal case ("badge", "story_flag", ...).
std::string_view databaseKind(WalkthroughSignal::Kind kind);

} // namespace quarn
