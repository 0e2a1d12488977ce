#include "QuarnKit/Walkthrough/WalkthroughProgressStore.h"

#include "QuarnKit/Walkthrough/WalkthroughJSON.h"

namespace quarn {

namespace {

const std::string kProgressSuffix = ".json";

bool decodeTick(const nlohmann::json& object, ManualTick& tick)
{
  const auto key = object.find("stepKey");
  const auto minutes = object.find("totalPlayTimeMinutes");
  const auto date = object.find("date");
  if (key == object.end() || !key->is_string() || minutes == object.end() || !minutes->is_number_integer() ||
      date == object.end() || !date->is_number()) {
    return false;
  }
  tick.stepKey = key->get<std::string>();
  tick.totalPlayTimeMinutes = minutes->get<std::int64_t>();
  tick.date = date->get<double>();
  return true;
}

nlohmann::json encodeTick(const ManualTick& tick)
{
  return {
      {"date", tick.date}, {"stepKey", tick.stepKey}, {"totalPlayTimeMinutes", tick.totalPlayTimeMinutes}};
}

} // namespace

std::vector<ManualTick> WalkthroughProgressStore::ticks(const SaveIdentity& identity,
                                                        GameVersion version) const
{
  return detail::readEntries<ManualTick>(
      file_, detail::WalkthroughJSONFile::fileName(identity, version, kProgressSuffix), decodeTick);
}

WalkthroughWriteOutcome WalkthroughProgressStore::setTicked(const std::string& stepKey, bool ticked,
                                                            const SaveIdentity& identity, GameVersion version,
                                                            std::int64_t totalPlayTimeMinutes, double date)
{
  const ManualTick tick{stepKey, totalPlayTimeMinutes, date};
  return detail::replaceEntry(file_, detail::WalkthroughJSONFile::fileName(identity, version, kProgressSuffix),
                              stepKey, ticked ? &tick : nullptr, decodeTick, encodeTick);
}

} // namespace quarn
