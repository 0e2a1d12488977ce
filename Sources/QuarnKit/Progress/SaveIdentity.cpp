#include "QuarnKit/Progress/SaveIdentity.h"

#include <nlohmann/json.hpp>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Core/TextUnicode.h"
#include "QuarnKit/Gen1/Gen1Charset.h"
#include "QuarnKit/Gen1/Gen1Save.h"
#include "QuarnKit/Gen2/Gen2Charset.h"
#include "QuarnKit/Gen2/Gen2Save.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace quarn {
namespace {

// Generation I and II image offsets: trainer ID (big-endian) and the 11-byte name field.
constexpr std::size_t gen1TrainerID = 0x2605;
constexpr std::size_t gen1Name = 0x2598;
constexpr std::size_t gen2TrainerID = 0x2009;
constexpr std::size_t gen2Name = 0x200B;
constexpr std::size_t nameFieldLength = 11;
// Crystal's player-gender byte.
constexpr std::size_t crystalGender = 0x3E3D;

bool isASCIIAlphanumeric(char32_t c)
{
  return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// ASCII letters and digits kept; every run of anything else becomes one "_" between kept characters.
std::string filenameSafe(std::string_view name)
{
  std::string out;
  bool pending = false;
  for (char32_t c : TextUnicode::scalars(name)) {
    if (!isASCIIAlphanumeric(c)) {
      pending = true;
      continue;
    }
    if (pending && !out.empty())
      out.push_back('_');
    pending = false;
    out.push_back(static_cast<char>(c));
  }
  return out.empty() ? "_unnamed_" : out;
}

} // namespace

SaveIdentity::SaveIdentity(GameVariant variant, std::uint16_t tid, std::uint16_t sid, std::string otName,
                           std::int64_t otGender)
    : variant(variant), tid(tid), sid(sid), otName(std::move(otName)), otGender(otGender)
{
}

SaveIdentity::SaveIdentity(std::string family, std::uint16_t tid, std::uint16_t sid, std::string otName,
                           std::int64_t otGender)
    : familyKey(std::move(family)), tid(tid), sid(sid), otName(std::move(otName)), otGender(otGender)
{
}

SaveIdentity::SaveIdentity(const GBASave& save)
    : SaveIdentity(save.variant(), save.trainerID(), save.secretID(), save.trainerName(),
                   readU8(save.file().dataArea(0), 8) == 1 ? 1 : 0)
{
}

SaveIdentity::SaveIdentity(const Gen1Save& gen1Save)
    : SaveIdentity("gen1", readU16BE(gen1Save.file.raw(), gen1TrainerID), 0,
                   Gen1Charset::decode(ByteSpan(gen1Save.file.raw()).subspan(gen1Name, nameFieldLength)), 0)
{
}

SaveIdentity::SaveIdentity(const Gen2Save& gen2Save)
    : SaveIdentity("gen2", readU16BE(gen2Save.file.raw(), gen2TrainerID), 0,
                   Gen2Charset::decode(ByteSpan(gen2Save.file.raw()).subspan(gen2Name, nameFieldLength)),
                   gen2Save.family() == Gen2SaveFile::Family::crystal &&
                           readU8(gen2Save.file.raw(), crystalGender) != 0
                       ? 1
                       : 0)
{
}

SaveIdentity::SaveIdentity(const Gen4Save& gen4Save)
    : SaveIdentity("gen4", gen4Save.trainerID(), gen4Save.secretID(), gen4Save.trainerName(),
                   gen4Save.trainerGender())
{
}

SaveIdentity::SaveIdentity(const Gen5Save& gen5Save)
    : SaveIdentity("gen5", gen5Save.trainerID(), gen5Save.secretID(), gen5Save.trainerName(),
                   gen5Save.trainerGender())
{
}

std::string SaveIdentity::familyKeyFor(GameVersion version)
{
  return "gen" + std::to_string(generation(version));
}

std::string SaveIdentity::family() const
{
  if (variant)
    return std::string(rawValue(*variant));
  if (familyKey)
    return *familyKey;
  return "unknown";
}

std::string SaveIdentity::slug() const
{
  return family() + "-" + std::to_string(tid) + "-" + std::to_string(sid) + "-" + filenameSafe(otName) + "-" +
         std::to_string(otGender);
}

void to_json(nlohmann::json& j, const SaveIdentity& identity)
{
  j = nlohmann::json::object();
  if (identity.variant)
    j["variant"] = std::string(rawValue(*identity.variant));
  if (identity.familyKey)
    j["familyKey"] = *identity.familyKey;
  j["tid"] = identity.tid;
  j["sid"] = identity.sid;
  j["otName"] = identity.otName;
  j["otGender"] = identity.otGender;
}

void from_json(const nlohmann::json& j, SaveIdentity& identity)
{
  SaveIdentity out;
  if (j.contains("variant") && !j.at("variant").is_null())
    out.variant = j.at("variant").get<GameVariant>();
  if (j.contains("familyKey") && !j.at("familyKey").is_null())
    out.familyKey = j.at("familyKey").get<std::string>();
  out.tid = j.at("tid").get<std::uint16_t>();
  out.sid = j.at("sid").get<std::uint16_t>();
  out.otName = j.at("otName").get<std::string>();
  out.otGender = j.at("otGender").get<std::int64_t>();
  identity = std::move(out);
}

} // namespace quarn

std::size_t std::hash<quarn::SaveIdentity>::operator()(const quarn::SaveIdentity& identity) const noexcept
{
  std::size_t seed = 0;
  auto combine = [&seed](std::size_t value) { seed = quarn::detail::hashCombine(seed, value); };
  combine(identity.variant ? std::hash<quarn::GameVariant>{}(*identity.variant) : 0x51);
  combine(identity.familyKey ? std::hash<std::string>{}(*identity.familyKey) : 0x73);
  combine(std::hash<std::uint16_t>{}(identity.tid));
  combine(std::hash<std::uint16_t>{}(identity.sid));
  combine(std::hash<std::string>{}(identity.otName));
  combine(std::hash<std::int64_t>{}(identity.otGender));
  return seed;
}
