#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/GameData/MoveType.h"

// The value records the encyclopedia store answers with. They are plain data: equality (and, for the
// hashable ones, the std::hash specialisations at the end) cover every stored field in declaration order.
namespace quarn {

// Generation III body colours, index = colour number.
namespace Gen3BodyColor {
inline constexpr std::array<std::string_view, 10> names = {"Red",   "Blue",   "Yellow", "Green", "Black",
                                                           "Brown", "Purple", "Gray",   "White", "Pink"};
// The colour's name; nothing outside 0 to 9.
std::optional<std::string_view> name(std::int64_t index);
} // namespace Gen3BodyColor

// Generation III experience-curve names.
namespace Gen3GrowthRate {
// 1 Erratic, 2 Fluctuating, 3 Medium Slow, 4 Fast, 5 Slow; 0 and every other number Medium Fast.
std::string_view name(std::int64_t growthRate);
} // namespace Gen3GrowthRate

// One row of a game version's species list.
struct TolvListItem {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::int64_t internalID = 0; // Generation III internal index; 0 in other generations
  std::int64_t nationalDex = 0;
  std::optional<std::int64_t> regionalDexNum; // absent when the species is not in the regional Pokédex
  std::string name;
  std::vector<MoveType> types; // one or two, primary first
  std::int64_t bodyColor = 0;  // Generation III colour 0-9; 0 in other generations

  // "<speciesKey>-<formKey>"
  std::string id() const;
  std::optional<std::string_view> bodyColorName() const { return Gen3BodyColor::name(bodyColor); }

  friend bool operator==(const TolvListItem&, const TolvListItem&) = default;
};

// The species that learn one move in one version, by way of learning (species keys).
struct MoveLearners {
  std::vector<std::int64_t> levelUp;
  std::vector<std::int64_t> machine;
  std::vector<std::int64_t> tutor;
  std::vector<std::int64_t> egg;

  bool isEmpty() const { return levelUp.empty() && machine.empty() && tutor.empty() && egg.empty(); }
  // Distinct species keys over the four lists.
  std::int64_t totalSpecies() const;

  friend bool operator==(const MoveLearners&, const MoveLearners&) = default;
};

// The Pokédex text of a species.
struct SpeciesFlavor {
  std::string text;
  std::int64_t heightDm = 0; // decimetres
  std::int64_t weightHg = 0; // hectograms
  std::string category;

  friend bool operator==(const SpeciesFlavor&, const SpeciesFlavor&) = default;
};

// The encyclopedia entry of one species and form in one game version.
struct DozoduzEntry {
  GameVersion version = GameVersion::ruby;
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::int64_t internalID = 0; // Generation III internal index; the species key in IV and V; 0 in I and II
  std::int64_t nationalDex = 0;
  std::optional<std::int64_t> regionalDexNum;
  std::string name;
  std::vector<MoveType> types;
  BaseStats baseStats;
  std::int64_t bst = 0;
  std::vector<std::int64_t> abilityIDs; // empty in generations without abilities
  std::optional<std::int64_t> hiddenAbilityID;
  std::int64_t genderRatio = 0;
  std::int64_t catchRate = 0;
  std::int64_t baseExp = 0;
  std::int64_t growthRate = 0;
  BaseStats evYield;
  std::int64_t eggCycles = 0;
  std::vector<std::int64_t> eggGroups;
  std::int64_t baseFriendship = 0;
  std::optional<std::int64_t> heldGuaranteedItem;
  std::optional<std::int64_t> heldCommonItem;
  std::optional<std::int64_t> heldRareItem;
  std::optional<std::int64_t> heldVeryRareItem;
  std::optional<SpeciesFlavor> flavor;

  // "<version raw value>-<speciesKey>-<formKey>"
  std::string id() const;
  // False when the egg groups include 15 (no eggs); an empty list is breedable.
  bool isBreedable() const;
  std::string_view growthRateName() const { return Gen3GrowthRate::name(growthRate); }

  friend bool operator==(const DozoduzEntry&, const DozoduzEntry&) = default;
};

// One TM or HM a species can learn.
struct MachineMove {
  std::int64_t moveID = 0;
  std::int64_t number = 0;
  bool isHM = false;

  friend bool operator==(const MachineMove&, const MachineMove&) = default;
};

// One wild encounter slot of a species.
struct Encounter {
  std::int64_t locationID = 0;
  std::string method; // encounter method code as stored
  std::int64_t minLevel = 0;
  std::int64_t maxLevel = 0;
  std::int64_t rate = 0; // the area's rate for the method (Generation III); 0 elsewhere
  std::int64_t slot = 0;
  std::int64_t slotChance = 0; // whole percent; 0 for a special encounter
  std::optional<std::string> timeOfDay;
  std::optional<std::string> season;
  // The floor, room or zone of the place whose table holds the slot; absent where the place has one table or
  // the slot holds in each of its areas.
  std::optional<std::string> area{};

  bool isSpecialEncounter() const { return slotChance == 0; }

  friend bool operator==(const Encounter&, const Encounter&) = default;
};

// One species found at a place.
struct LocationEncounterSpecies {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::string method;
  std::int64_t levelMin = 0;
  std::int64_t levelMax = 0;
  std::int64_t slotChance = 0;
  std::optional<std::string> timeOfDay;
  std::optional<std::string> season;
  std::int64_t slot = 0;             // the slot of its place's table; 0 where the store has no slot numbers
  std::optional<std::string> area{}; // as Encounter::area

  bool isSpecialEncounter() const { return slotChance == 0; }

  friend bool operator==(const LocationEncounterSpecies&, const LocationEncounterSpecies&) = default;
};

// A place of a game version.
struct TolvLocation {
  std::int64_t locationID = 0;
  std::string name;
  std::optional<std::string> parentRegion;
  std::optional<std::int64_t> mapX;
  std::optional<std::int64_t> mapY;
  std::optional<std::string> mapSection;
  std::optional<std::string> mapKind; // matches RegionMapImage::mapKind

  std::int64_t id() const { return locationID; }

  friend bool operator==(const TolvLocation&, const TolvLocation&) = default;
};

// One member of an evolution family.
struct EvolutionNode {
  std::int64_t speciesKey = 0;
  std::string formKey = "base";
  std::string name;
  std::int64_t internalID = 0; // where the tables hold one (Generation III)

  // "<speciesKey>-<formKey>"
  std::string id() const;

  friend bool operator==(const EvolutionNode&, const EvolutionNode&) = default;
};

// One evolution step of a family.
struct EvolutionEdge {
  std::int64_t fromSpeciesKey = 0;
  std::int64_t toSpeciesKey = 0;
  std::int64_t methodRaw = 0; // stored code (III-V) or the code derived from the method text (I, II)
  std::int64_t parameter = 0;
  std::string label;

  friend bool operator==(const EvolutionEdge&, const EvolutionEdge&) = default;
};

struct EvolutionLine {
  std::vector<EvolutionNode> nodes;
  std::vector<EvolutionEdge> edges;

  friend bool operator==(const EvolutionLine&, const EvolutionLine&) = default;
};

// The region map image of a version.
struct RegionMap {
  std::string imageRef;
  std::int64_t width = 0;
  std::int64_t height = 0;

  friend bool operator==(const RegionMap&, const RegionMap&) = default;
};

// One region map picture of a version with the grid places are pinned on.
struct RegionMapImage {
  std::string mapKind;
  std::string imageRef;
  std::int64_t widthPx = 0;
  std::int64_t heightPx = 0;
  std::int64_t gridCols = 0;
  std::int64_t gridRows = 0;

  const std::string& id() const { return mapKind; }

  friend bool operator==(const RegionMapImage&, const RegionMapImage&) = default;
};

// One Pokémon of an opponent's party.
struct TeamMember {
  std::int64_t speciesKey = 0;
  std::int64_t level = 0;
  std::vector<std::int64_t> moves; // move IDs

  friend bool operator==(const TeamMember&, const TeamMember&) = default;
};

// The roster of one gym leader, Elite Four member or champion battle.
struct GymTeam {
  std::int64_t ord = 0;
  std::string leader;
  std::optional<std::int64_t> locationID;
  std::string bracket;
  bool rematch = false;
  std::vector<TeamMember> members;

  friend bool operator==(const GymTeam&, const GymTeam&) = default;
};

// An opposing trainer. The constructor takes the place name last.
struct TrainerInfo {
  std::int64_t id = 0;
  std::string trainerClass;
  std::string name; // may be empty
  std::optional<std::int64_t> locationID;
  std::optional<std::string> locationName;
  bool isDouble = false;
  std::vector<TeamMember> members;

  TrainerInfo() = default;
  TrainerInfo(std::int64_t id, std::string trainerClass, std::string name,
              std::optional<std::int64_t> locationID, bool isDouble, std::vector<TeamMember> members,
              std::optional<std::string> locationName = std::nullopt);

  // "<class> <name>", or the class alone when the name is empty.
  std::string displayName() const;

  friend bool operator==(const TrainerInfo&, const TrainerInfo&) = default;
};

struct TrainerRematchStage {
  std::int64_t stage = 0;
  std::int64_t trainerID = 0;

  friend bool operator==(const TrainerRematchStage&, const TrainerRematchStage&) = default;
};

// One move tutor.
struct TutorInfo {
  std::int64_t moveID = 0;
  std::string locationName;
  std::optional<std::int64_t> locationID;
  std::string cost; // as shown (money, shards, points)
  bool repeatable = false;
  std::string note;

  friend bool operator==(const TutorInfo&, const TutorInfo&) = default;
};

struct MoveReminderInfo {
  std::string locationName;
  std::optional<std::int64_t> locationID;
  std::string cost;
  std::string note;

  friend bool operator==(const MoveReminderInfo&, const MoveReminderInfo&) = default;
};

// One shop that sells an item.
struct MartEntry {
  GameVersion version = GameVersion::ruby;
  std::string martKey;
  std::string displayName;
  std::optional<std::int64_t> locationID;
  std::int64_t price = 0;

  friend bool operator==(const MartEntry&, const MartEntry&) = default;
};

// One item of a version's item list.
struct ItemSummary {
  std::int64_t id = 0;
  std::string name;
  std::int64_t price = 0;
  bool isSold = false;
  std::string pocket;

  friend bool operator==(const ItemSummary&, const ItemSummary&) = default;
};

// One place where an item is found.
struct ItemFind {
  std::string method;
  std::string locationName;
  std::optional<std::int64_t> locationID;
  std::int64_t quantity = 0;
  std::string note;

  friend bool operator==(const ItemFind&, const ItemFind&) = default;
};

// One item found at a given place.
struct LocatedItemFind {
  std::int64_t itemID = 0;
  std::string method;
  std::int64_t quantity = 0;
  std::string note;

  friend bool operator==(const LocatedItemFind&, const LocatedItemFind&) = default;
};

// One entry of a version's story-flag catalogue.
struct StoryFlag {
  std::int64_t id = 0; // the flag number
  std::string name;
  std::string note;

  friend bool operator==(const StoryFlag&, const StoryFlag&) = default;
};

} // namespace quarn

template <> struct std::hash<quarn::TolvListItem> {
  std::size_t operator()(const quarn::TolvListItem& v) const noexcept
  {
    return quarn::detail::hashFields(v.speciesKey, v.formKey, v.internalID, v.nationalDex, v.regionalDexNum,
                                     v.name, quarn::detail::hashRange(v.types), v.bodyColor);
  }
};

template <> struct std::hash<quarn::MoveLearners> {
  std::size_t operator()(const quarn::MoveLearners& v) const noexcept
  {
    using quarn::detail::hashRange;
    return quarn::detail::hashFields(hashRange(v.levelUp), hashRange(v.machine), hashRange(v.tutor),
                                     hashRange(v.egg));
  }
};

template <> struct std::hash<quarn::SpeciesFlavor> {
  std::size_t operator()(const quarn::SpeciesFlavor& v) const noexcept
  {
    return quarn::detail::hashFields(v.text, v.heightDm, v.weightHg, v.category);
  }
};

template <> struct std::hash<quarn::DozoduzEntry> {
  std::size_t operator()(const quarn::DozoduzEntry& v) const noexcept
  {
    using quarn::detail::hashRange;
    const std::size_t head = quarn::detail::hashFields(
        v.version, v.speciesKey, v.formKey, v.internalID, v.nationalDex, v.regionalDexNum, v.name,
        hashRange(v.types), v.baseStats, v.bst, hashRange(v.abilityIDs));
    return quarn::detail::hashFields(head, v.hiddenAbilityID, v.genderRatio, v.catchRate, v.baseExp,
                                     v.growthRate, v.evYield, v.eggCycles, hashRange(v.eggGroups),
                                     v.baseFriendship, v.heldGuaranteedItem, v.heldCommonItem, v.heldRareItem,
                                     v.heldVeryRareItem, v.flavor);
  }
};

template <> struct std::hash<quarn::MachineMove> {
  std::size_t operator()(const quarn::MachineMove& v) const noexcept
  {
    return quarn::detail::hashFields(v.moveID, v.number, v.isHM);
  }
};

template <> struct std::hash<quarn::Encounter> {
  std::size_t operator()(const quarn::Encounter& v) const noexcept
  {
    return quarn::detail::hashFields(v.locationID, v.method, v.minLevel, v.maxLevel, v.rate, v.slot,
                                     v.slotChance, v.timeOfDay, v.season);
  }
};

template <> struct std::hash<quarn::LocationEncounterSpecies> {
  std::size_t operator()(const quarn::LocationEncounterSpecies& v) const noexcept
  {
    return quarn::detail::hashFields(v.speciesKey, v.formKey, v.method, v.levelMin, v.levelMax, v.slotChance,
                                     v.timeOfDay, v.season, v.slot);
  }
};

template <> struct std::hash<quarn::TolvLocation> {
  std::size_t operator()(const quarn::TolvLocation& v) const noexcept
  {
    return quarn::detail::hashFields(v.locationID, v.name, v.parentRegion, v.mapX, v.mapY, v.mapSection,
                                     v.mapKind);
  }
};

template <> struct std::hash<quarn::EvolutionNode> {
  std::size_t operator()(const quarn::EvolutionNode& v) const noexcept
  {
    return quarn::detail::hashFields(v.speciesKey, v.formKey, v.name, v.internalID);
  }
};

template <> struct std::hash<quarn::EvolutionEdge> {
  std::size_t operator()(const quarn::EvolutionEdge& v) const noexcept
  {
    return quarn::detail::hashFields(v.fromSpeciesKey, v.toSpeciesKey, v.methodRaw, v.parameter, v.label);
  }
};

template <> struct std::hash<quarn::EvolutionLine> {
  std::size_t operator()(const quarn::EvolutionLine& v) const noexcept
  {
    return quarn::detail::hashFields(quarn::detail::hashRange(v.nodes), quarn::detail::hashRange(v.edges));
  }
};

template <> struct std::hash<quarn::RegionMap> {
  std::size_t operator()(const quarn::RegionMap& v) const noexcept
  {
    return quarn::detail::hashFields(v.imageRef, v.width, v.height);
  }
};

template <> struct std::hash<quarn::RegionMapImage> {
  std::size_t operator()(const quarn::RegionMapImage& v) const noexcept
  {
    return quarn::detail::hashFields(v.mapKind, v.imageRef, v.widthPx, v.heightPx, v.gridCols, v.gridRows);
  }
};

template <> struct std::hash<quarn::TrainerRematchStage> {
  std::size_t operator()(const quarn::TrainerRematchStage& v) const noexcept
  {
    return quarn::detail::hashFields(v.stage, v.trainerID);
  }
};

template <> struct std::hash<quarn::TutorInfo> {
  std::size_t operator()(const quarn::TutorInfo& v) const noexcept
  {
    return quarn::detail::hashFields(v.moveID, v.locationName, v.locationID, v.cost, v.repeatable, v.note);
  }
};

template <> struct std::hash<quarn::MoveReminderInfo> {
  std::size_t operator()(const quarn::MoveReminderInfo& v) const noexcept
  {
    return quarn::detail::hashFields(v.locationName, v.locationID, v.cost, v.note);
  }
};

template <> struct std::hash<quarn::MartEntry> {
  std::size_t operator()(const quarn::MartEntry& v) const noexcept
  {
    return quarn::detail::hashFields(v.version, v.martKey, v.displayName, v.locationID, v.price);
  }
};

template <> struct std::hash<quarn::ItemSummary> {
  std::size_t operator()(const quarn::ItemSummary& v) const noexcept
  {
    return quarn::detail::hashFields(v.id, v.name, v.price, v.isSold, v.pocket);
  }
};

template <> struct std::hash<quarn::ItemFind> {
  std::size_t operator()(const quarn::ItemFind& v) const noexcept
  {
    return quarn::detail::hashFields(v.method, v.locationName, v.locationID, v.quantity, v.note);
  }
};

template <> struct std::hash<quarn::LocatedItemFind> {
  std::size_t operator()(const quarn::LocatedItemFind& v) const noexcept
  {
    return quarn::detail::hashFields(v.itemID, v.method, v.quantity, v.note);
  }
};

template <> struct std::hash<quarn::StoryFlag> {
  std::size_t operator()(const quarn::StoryFlag& v) const noexcept
  {
    return quarn::detail::hashFields(v.id, v.name, v.note);
  }
};
