#include "QuarnKit/Walkthrough/WalkthroughProgressStore.h"

#include <algorithm>

#include "QuarnKit/Walkthrough/WalkthroughJSON.h"

namespace quarn {

namespace {

const std::string kSuffix = ".json";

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

detail::DecodedList<ManualTick> decodeTicks(const std::string& text)
{
  return detail::decodeList<ManualTick>(text, decodeTick);
}

} // namespace

std::vector<ManualTick> WalkthroughProgressStore::ticks(const SaveIdentity& identity,
                                                        GameVersion version) const
{
  const auto contents = file_.read(detail::WalkthroughJSONFile::fileName(identity, version, kSuffix));
  if (!contents.exists || !contents.readable || contents.tooLarge)
    return {};
  return decodeTicks(contents.text).entries;
}

WalkthroughWriteOutcome WalkthroughProgressStore::setTicked(const std::string& stepKey, bool ticked,
                                                            const SaveIdentity& identity, GameVersion version,
                                                            std::int64_t totalPlayTimeMinutes, double date)
{
  const std::string name = detail::WalkthroughJSONFile::fileName(identity, version, kSuffix);
  return file_.locked([&] {
    const auto contents = file_.read(name);
    const auto path = (file_.directory() / name).string();
    if (contents.tooLarge)
      throw WalkthroughFileError(WalkthroughFileError::Kind::tooLarge, "The file " + path + " is too large.");
    if (!contents.readable)
      throw WalkthroughFileError(WalkthroughFileError::Kind::read, "Couldn’t read " + path + ".");
    auto decoded = contents.exists ? decodeTicks(contents.text) : detail::DecodedList<ManualTick>{};
    std::erase_if(decoded.entries, [&](const ManualTick& tick) { return tick.stepKey == stepKey; });
    if (ticked)
      decoded.entries.push_back({stepKey, totalPlayTimeMinutes, date});
    nlohmann::json list = nlohmann::json::array();
    for (const ManualTick& tick : decoded.entries) {
      list.push_back({{"date", tick.date},
                      {"stepKey", tick.stepKey},
                      {"totalPlayTimeMinutes", tick.totalPlayTimeMinutes}});
    }
    return file_.write(name, detail::encodeList(list), contents.exists && !decoded.complete);
  });
}

} // namespace quarn
