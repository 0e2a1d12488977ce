#include "QuarnKit/Engines/EncounterTool.h"

namespace quarn {

namespace {

constexpr std::string_view kSpotsEnding = "_spots";

// HM numbers of the field moves.
constexpr std::int64_t kSurfHM = 3;
constexpr std::int64_t kRockSmashHM = 6;

// Item IDs of the Old, Good and Super Rods in each generation's own item numbering.
struct RodItems {
  std::int64_t oldRod;
  std::int64_t goodRod;
  std::int64_t superRod;
};
constexpr RodItems kGen3Rods{262, 263, 264};
constexpr RodItems kGen4Rods{445, 446, 447};

} // namespace

std::string normalizedEncounterMethod(std::string_view method)
{
  std::string text(method);
  for (char& c : text) {
    if (c == '-')
      c = '_';
  }
  if (text.size() >= kSpotsEnding.size() &&
      std::string_view(text).substr(text.size() - kSpotsEnding.size()) == kSpotsEnding)
    text.erase(text.size() - kSpotsEnding.size());
  return text;
}

EncounterTool requiredEncounterTool(std::string_view method)
{
  const std::string normalized = normalizedEncounterMethod(method);
  if (normalized == "surf" || normalized == "swarm_surf")
    return EncounterTool::surf;
  if (normalized == "rock_smash")
    return EncounterTool::rockSmash;
  if (normalized == "old_rod")
    return EncounterTool::oldRod;
  if (normalized == "good_rod")
    return EncounterTool::goodRod;
  if (normalized == "super_rod")
    return EncounterTool::superRod;
  return EncounterTool::none;
}

std::optional<std::string_view> toolName(EncounterTool tool)
{
  switch (tool) {
  case EncounterTool::none:
    return std::nullopt;
  case EncounterTool::surf:
    return "Surf";
  case EncounterTool::rockSmash:
    return "Rock Smash";
  case EncounterTool::oldRod:
    return "Old Rod";
  case EncounterTool::goodRod:
    return "Good Rod";
  case EncounterTool::superRod:
    return "Super Rod";
  }
  return std::nullopt;
}

std::optional<bool> isHeld(EncounterTool tool, const SaveState& save)
{
  if (tool == EncounterTool::none)
    return true;
  const int gen = generation(save.version);
  // Generations I, II and V saves are not read for HMs or rods; a bag the save does not vouch for proves
  // nothing either.
  if ((gen != 3 && gen != 4) || !save.supplies(SaveFact::bag))
    return std::nullopt;
  const RodItems& rods = gen == 3 ? kGen3Rods : kGen4Rods;
  switch (tool) {
  case EncounterTool::none:
    return true;
  case EncounterTool::surf:
    return save.hms.contains(kSurfHM);
  case EncounterTool::rockSmash:
    return save.hms.contains(kRockSmashHM);
  case EncounterTool::oldRod:
    return save.bagItems.contains(rods.oldRod);
  case EncounterTool::goodRod:
    return save.bagItems.contains(rods.goodRod);
  case EncounterTool::superRod:
    return save.bagItems.contains(rods.superRod);
  }
  return std::nullopt;
}

} // namespace quarn
