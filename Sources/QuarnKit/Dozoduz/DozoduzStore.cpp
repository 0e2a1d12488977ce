#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace quarn {

std::optional<MachineLocation> DozoduzStore::gen5MachineLocation(GameVersion, std::string_view,
                                                                 std::int64_t) const
{
  return std::nullopt;
}

std::vector<EncounterAccessRule> DozoduzStore::encounterAccess(GameVersion, std::int64_t) const
{
  return {};
}

bool DozoduzStore::hasTrainers(GameVersion version) const
{
  return !trainers(version).empty();
}

bool DozoduzStore::hasItemFinds(GameVersion) const
{
  return false;
}

bool DozoduzStore::hasItems(GameVersion version) const
{
  return !searchableItems(version).empty();
}

std::optional<std::string> DozoduzStore::gen2ItemDescription(std::int64_t) const
{
  return std::nullopt;
}

std::optional<std::int64_t> DozoduzStore::gen1NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::int64_t> DozoduzStore::gen1InternalIndex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<SpeciesHeader> DozoduzStore::gen1SpeciesHeader(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::int64_t> DozoduzStore::gen2NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::int64_t> DozoduzStore::gen2InternalIndex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<SpeciesHeader> DozoduzStore::gen2SpeciesHeader(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::int64_t> DozoduzStore::gen4NationalDex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<std::int64_t> DozoduzStore::gen4InternalIndex(std::int64_t) const
{
  return std::nullopt;
}
std::optional<SpeciesHeader> DozoduzStore::gen4SpeciesHeader(std::int64_t) const
{
  return std::nullopt;
}

std::optional<std::string> DozoduzStore::gen4ItemDescription(std::int64_t, GameVersion) const
{
  return std::nullopt;
}
std::optional<std::string> DozoduzStore::gen5ItemDescription(std::int64_t) const
{
  return std::nullopt;
}

} // namespace quarn
