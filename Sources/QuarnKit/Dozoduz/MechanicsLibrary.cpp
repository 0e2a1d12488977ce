#include "QuarnKit/Dozoduz/MechanicsLibrary.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "QuarnKit/Core/HashRange.h"
#include "QuarnKit/Core/LibraryResources.h"
#include "QuarnKit/Core/TextUnicode.h"

namespace quarn {

namespace {

using Json = nlohmann::json;
using Kind = MechanicsLibrary::LoadError::Kind;

[[noreturn]] void undecodable(const std::string& location)
{
  throw MechanicsLibrary::LoadError(Kind::manifestUndecodable, location);
}

std::string keyPath(const std::string& parent, std::string_view key)
{
  return parent.empty() ? std::string(key) : parent + "." + std::string(key);
}

std::string indexPath(const std::string& parent, std::size_t index)
{
  return parent + "[" + std::to_string(index) + "]";
}

const Json& requireObject(const Json& value, const std::string& path)
{
  if (!value.is_object())
    undecodable(path);
  return value;
}

// A required key: present and not null.
const Json& required(const Json& object, std::string_view key, const std::string& path)
{
  const auto it = object.find(key);
  if (it == object.end() || it->is_null())
    undecodable(keyPath(path, key));
  return *it;
}

// An optional key: absent or null gives nothing.
const Json* optional(const Json& object, std::string_view key)
{
  const auto it = object.find(key);
  if (it == object.end() || it->is_null())
    return nullptr;
  return &*it;
}

std::string decodeString(const Json& value, const std::string& path)
{
  if (!value.is_string())
    undecodable(path);
  return value.get<std::string>();
}

// A JSON number that is a whole number within the 64-bit range.
std::int64_t decodeInteger(const Json& value, const std::string& path)
{
  if (value.is_number_integer() && !value.is_number_unsigned())
    return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto u = value.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      undecodable(path);
    return static_cast<std::int64_t>(u);
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // 2^63 is the first double beyond the range.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
      return static_cast<std::int64_t>(d);
  }
  undecodable(path);
}

const Json& requireArray(const Json& value, const std::string& path)
{
  if (!value.is_array())
    undecodable(path);
  return value;
}

MechanicsPredicate decodePredicate(const Json& value, const std::string& path)
{
  requireObject(value, path);
  const auto kind = decodeString(required(value, "kind", path), keyPath(path, "kind"));
  // Every payload key is type-checked whatever the kind, so a mistyped key never passes unnoticed.
  std::optional<std::string> method;
  std::optional<std::string> section;
  std::optional<std::string> eventValue;
  std::optional<std::int64_t> group;
  if (const auto* v = optional(value, "method"))
    method = decodeString(*v, keyPath(path, "method"));
  if (const auto* v = optional(value, "section"))
    section = decodeString(*v, keyPath(path, "section"));
  if (const auto* v = optional(value, "value"))
    eventValue = decodeString(*v, keyPath(path, "value"));
  if (const auto* v = optional(value, "group"))
    group = decodeInteger(*v, keyPath(path, "group"));

  if (kind == "evolution_method") {
    const auto known = method ? mechanicsEvolutionMethodFromRawValue(*method) : std::nullopt;
    return known ? MechanicsPredicate::evolutionMethod(*known) : MechanicsPredicate::unknown(kind);
  }
  if (kind == "always")
    return MechanicsPredicate::always(section.value_or("general"));
  if (kind == "event_kind")
    return MechanicsPredicate::eventKind(eventValue.value_or(""));
  if (kind == "egg_group")
    return MechanicsPredicate::eggGroup(group);
  if (kind == "has_held_item")
    return MechanicsPredicate::hasHeldItem();
  return MechanicsPredicate::unknown(kind);
}

MechanicsLibrary::Manifest::Entry decodeEntry(const Json& value, const std::string& path)
{
  requireObject(value, path);
  MechanicsLibrary::Manifest::Entry entry;
  entry.id = decodeString(required(value, "id", path), keyPath(path, "id"));
  entry.title = decodeString(required(value, "title", path), keyPath(path, "title"));
  entry.summary = decodeString(required(value, "summary", path), keyPath(path, "summary"));
  entry.body = decodeString(required(value, "body", path), keyPath(path, "body"));
  const auto predicatesPath = keyPath(path, "predicates");
  const auto& predicates = requireArray(required(value, "predicates", path), predicatesPath);
  for (std::size_t i = 0; i < predicates.size(); ++i)
    entry.predicates.push_back(decodePredicate(predicates[i], indexPath(predicatesPath, i)));
  if (const auto* generations = optional(value, "generations")) {
    const auto generationsPath = keyPath(path, "generations");
    requireArray(*generations, generationsPath);
    std::vector<std::int64_t> list;
    for (std::size_t i = 0; i < generations->size(); ++i)
      list.push_back(decodeInteger((*generations)[i], indexPath(generationsPath, i)));
    entry.generations = std::move(list);
  }
  return entry;
}

// A body name that stays inside the folder: relative, and without ".." steps.
bool isInsideFolder(const std::filesystem::path& relative)
{
  if (relative.empty() || relative.has_root_path())
    return false;
  return std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

// The whole file as text; nothing when it is not a regular file or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path)
{
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad())
    return std::nullopt;
  return text;
}

// A body file as UTF-8 text; the empty text when it is missing, unreadable, outside the folder or not UTF-8.
std::string readBody(const std::filesystem::path& folder, const std::string& name)
{
  const std::filesystem::path relative(name);
  if (!isInsideFolder(relative))
    return {};
  auto text = readFile(folder / relative);
  if (!text || TextUnicode::sanitized(*text) != *text)
    return {};
  return std::move(*text);
}

} // namespace

MechanicsLibrary::LoadError::LoadError(Kind kind, std::string location)
    : Error([&] {
        switch (kind) {
        case Kind::folderMissing:
          return std::string("the Mechanics folder was not found");
        case Kind::manifestUnreadable:
          return "cannot read " + location;
        case Kind::manifestUndecodable:
          return "manifest.json is not a valid manifest at " + location;
        }
        return std::string("manifest error");
      }()),
      kind(kind), location(std::move(location))
{
}

MechanicsLibrary::Manifest MechanicsLibrary::Manifest::decode(std::string_view json)
{
  Json root;
  try {
    root = Json::parse(json.begin(), json.end());
  } catch (const Json::parse_error& error) {
    undecodable("byte " + std::to_string(error.byte));
  } catch (const Json::exception&) {
    // A number literal beyond the range of a double.
    undecodable("");
  }
  requireObject(root, "");
  Manifest manifest;
  const auto& guides = requireArray(required(root, "guides", ""), "guides");
  for (std::size_t i = 0; i < guides.size(); ++i)
    manifest.guides.push_back(decodeEntry(guides[i], indexPath("guides", i)));
  return manifest;
}

MechanicsLibrary::MechanicsLibrary() : MechanicsLibrary(LoadError(Kind::folderMissing, ""))
{
  if (const auto folder = resourceDirectoryURL())
    *this = load(*folder);
}

MechanicsLibrary::MechanicsLibrary(std::vector<MechanicsGuide> guides) : guidesByOrder(std::move(guides)) {}

MechanicsLibrary::MechanicsLibrary(LoadError error) : loadError_(std::move(error)) {}

MechanicsLibrary MechanicsLibrary::load(const std::filesystem::path& folder)
{
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    return MechanicsLibrary(LoadError(Kind::folderMissing, folder.string()));
  const auto manifestPath = folder / "manifest.json";
  const auto text = readFile(manifestPath);
  if (!text)
    return MechanicsLibrary(LoadError(Kind::manifestUnreadable, manifestPath.string()));
  Manifest manifest;
  try {
    manifest = Manifest::decode(*text);
  } catch (const LoadError& error) {
    return MechanicsLibrary(error);
  }
  std::vector<MechanicsGuide> guides;
  guides.reserve(manifest.guides.size());
  for (auto& entry : manifest.guides) {
    auto body = readBody(folder, entry.body);
    guides.push_back(MechanicsGuide{std::move(entry.id), std::move(entry.title), std::move(entry.summary),
                                    std::move(body), std::move(entry.predicates),
                                    std::move(entry.generations)});
  }
  return MechanicsLibrary(std::move(guides));
}

std::optional<std::filesystem::path> MechanicsLibrary::resourceDirectoryURL()
{
  return LibraryResources::locate("Mechanics");
}

std::optional<MechanicsGuide> MechanicsLibrary::guide(std::string_view id) const
{
  const auto it = std::find_if(guidesByOrder.begin(), guidesByOrder.end(),
                               [id](const MechanicsGuide& guide) { return guide.id == id; });
  if (it == guidesByOrder.end())
    return std::nullopt;
  return *it;
}

std::vector<MechanicsGuide> MechanicsLibrary::guides(const MechanicsContext& context) const
{
  std::vector<MechanicsGuide> result;
  for (const auto& guide : guidesByOrder) {
    if (guide.generations && std::find(guide.generations->begin(), guide.generations->end(),
                                       context.generation) == guide.generations->end())
      continue;
    if (std::any_of(guide.predicates.begin(), guide.predicates.end(),
                    [&context](const MechanicsPredicate& p) { return p.matches(context); }))
      result.push_back(guide);
  }
  return result;
}

} // namespace quarn

std::size_t std::hash<quarn::MechanicsGuide>::operator()(const quarn::MechanicsGuide& g) const noexcept
{
  const std::size_t generations = g.generations ? quarn::detail::hashRange(*g.generations) : 0;
  return quarn::detail::hashFields(g.id, g.title, g.summary, g.body, quarn::detail::hashRange(g.predicates),
                                   g.generations.has_value(), generations);
}
