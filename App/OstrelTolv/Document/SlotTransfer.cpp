#include "OstrelTolv/Document/SlotTransfer.h"

#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

#include <QUuid>

namespace ostrel {

namespace {

using json = nlohmann::json;
using Kind = PayloadDecodingError::Kind;

// --- Decoding --------------------------------------------------------------------------------------------
//
// The payloads are read as the platform coder of their first implementation reads them: an enumeration
// value is an object with exactly one case key whose value is an object holding the case's values under
// "_0" and "_1"; keys may come in any order and unknown keys are ignored.

const char* typeName(const json& value)
{
  switch (value.type()) {
  case json::value_t::object:
    return "a dictionary";
  case json::value_t::array:
    return "an array";
  case json::value_t::string:
    return "a string";
  case json::value_t::boolean:
    return "bool";
  case json::value_t::null:
    return "null";
  default:
    return "a number";
  }
}

json parse(const QByteArray& bytes)
{
  json value = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (value.is_discarded())
    throw PayloadDecodingError(Kind::dataCorrupted, "The given data was not valid JSON.");
  return value;
}

const json& requireObject(const json& value)
{
  if (!value.is_object())
    throw PayloadDecodingError(Kind::typeMismatch,
                               std::string("Expected to decode Dictionary<String, Any> but found ") +
                                   typeName(value) + " instead.");
  return value;
}

const json& member(const json& object, const char* key)
{
  const auto it = object.find(key);
  if (it == object.end())
    throw PayloadDecodingError(Kind::keyNotFound,
                               std::string("No value associated with key CodingKeys(stringValue: \"") + key +
                                   "\", intValue: nil) (\"" + key + "\").");
  if (it->is_null())
    throw PayloadDecodingError(Kind::typeMismatch, std::string("Expected Int value but found null instead."));
  return *it;
}

std::int64_t integer(const json& object, const char* key, std::int64_t lowest, std::int64_t highest)
{
  const json& value = member(object, key);
  if (!value.is_number())
    throw PayloadDecodingError(Kind::typeMismatch, std::string("Expected to decode Int but found ") +
                                                       typeName(value) + " instead.");
  const auto doesNotFit = [&value]() {
    return PayloadDecodingError(Kind::dataCorrupted,
                                "Parsed JSON number <" + value.dump() + "> does not fit in Int.");
  };
  if (value.is_number_float())
    throw doesNotFit();
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(highest))
    throw doesNotFit();
  const std::int64_t number = value.is_number_unsigned()
                                  ? static_cast<std::int64_t>(value.get<std::uint64_t>())
                                  : value.get<std::int64_t>();
  if (number < lowest || number > highest)
    throw doesNotFit();
  return number;
}

// The one case key of an enumeration object ("party" or "box") and the object holding its values.
std::pair<std::string_view, const json*> enumCase(const json& value)
{
  const json& object = requireObject(value);
  const bool party = object.contains("party");
  const bool box = object.contains("box");
  if (party == box)
    throw PayloadDecodingError(Kind::typeMismatch, "Invalid number of keys found, expected one.");
  const json& values = requireObject(object.at(party ? "party" : "box"));
  return {party ? "party" : "box", &values};
}

constexpr std::int64_t intLowest = std::numeric_limits<int>::min();
constexpr std::int64_t intHighest = std::numeric_limits<int>::max();
constexpr std::int64_t int64Lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t int64Highest = std::numeric_limits<std::int64_t>::max();

DSSlotKind decodeKind(const QByteArray& bytes)
{
  const json root = parse(bytes);
  const auto [name, values] = enumCase(member(requireObject(root), "kind"));
  if (name == "party")
    return DSSlotKind::party(integer(*values, "_0", int64Lowest, int64Highest));
  const std::int64_t box = integer(*values, "_0", int64Lowest, int64Highest);
  return DSSlotKind::box(box, integer(*values, "_1", int64Lowest, int64Highest));
}

QByteArray encodeKind(const DSSlotKind& kind)
{
  if (kind.isParty())
    return "{\"kind\":{\"party\":{\"_0\":" + QByteArray::number(kind.slot()) + "}}}";
  return "{\"kind\":{\"box\":{\"_0\":" + QByteArray::number(*kind.boxIndex()) +
         ",\"_1\":" + QByteArray::number(kind.slot()) + "}}}";
}

// --- Drag data -------------------------------------------------------------------------------------------

std::unique_ptr<QMimeData> makeMimeData(const ContentType& type, const QByteArray& json)
{
  auto data = std::make_unique<QMimeData>();
  data->setData(type.mimeTypeName(), json);
  data->setData(QString::fromLatin1(DragOrigin::originMimeType), DragOrigin::processToken());
  return data;
}

bool fromThisProcess(const QMimeData* data, const ContentType& type)
{
  return data && data->hasFormat(type.mimeTypeName()) &&
         data->data(QString::fromLatin1(DragOrigin::originMimeType)) == DragOrigin::processToken();
}

template <class Payload> std::optional<Payload> payloadOf(const QMimeData* data)
{
  if (!fromThisProcess(data, Payload::contentType))
    return std::nullopt;
  try {
    return Payload::decoded(data->data(Payload::contentType.mimeTypeName()));
  } catch (const PayloadDecodingError&) {
    return std::nullopt;
  }
}

} // namespace

QByteArray DragOrigin::processToken()
{
  static const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
  return token;
}

// --- Generation III --------------------------------------------------------------------------------------

SlotTransfer SlotTransfer::from(const SlotLocation& location)
{
  const std::optional<int> box = location.container.boxIndex();
  return {box ? TransferContainer::box(*box) : TransferContainer::party(), location.slot};
}

SlotLocation SlotTransfer::location() const
{
  const std::optional<int> box = container.boxIndex();
  return box ? SlotLocation::box(*box, slot) : SlotLocation::party(slot);
}

QByteArray SlotTransfer::encoded() const
{
  const QByteArray containerJSON =
      container.isParty() ? QByteArray("{\"party\":{}}")
                          : "{\"box\":{\"_0\":" + QByteArray::number(*container.boxIndex()) + "}}";
  return "{\"container\":" + containerJSON + ",\"slot\":" + QByteArray::number(slot) + "}";
}

SlotTransfer SlotTransfer::decoded(const QByteArray& bytes)
{
  const json root = parse(bytes);
  const json& object = requireObject(root);
  const auto [name, values] = enumCase(member(object, "container"));
  const TransferContainer container =
      name == "party"
          ? TransferContainer::party()
          : TransferContainer::box(static_cast<int>(integer(*values, "_0", intLowest, intHighest)));
  return {container, static_cast<int>(integer(object, "slot", intLowest, intHighest))};
}

std::unique_ptr<QMimeData> SlotTransfer::mimeData() const
{
  return makeMimeData(contentType, encoded());
}

bool SlotTransfer::accepts(const QMimeData* data)
{
  return fromThisProcess(data, contentType);
}

std::optional<SlotTransfer> SlotTransfer::fromMimeData(const QMimeData* data)
{
  return payloadOf<SlotTransfer>(data);
}

bool SlotTransfer::drop(const QMimeData* data, const SlotLocation& target, SaveDocument& document)
{
  const std::optional<SlotTransfer> payload = fromMimeData(data);
  if (!payload)
    return false;
  const SlotLocation source = payload->location();
  if (target.container.isParty())
    return source.container.isParty() ? document.swapPartyPokemon(source, target)
                                      : document.transferAcrossContainers(source, target);
  return source.container.isParty() ? document.transferAcrossContainers(source, target)
                                    : document.moveBoxPokemon(source, target);
}

// --- Generations IV and V -------------------------------------------------------------------------------

template <int generation> DSSlotTransfer<generation> DSSlotTransfer<generation>::from(const Slot& slot)
{
  return {slot.isParty() ? Kind::party(slot.slot) : Kind::box(slot.box, slot.slot)};
}

template <int generation> typename DSSlotTransfer<generation>::Slot DSSlotTransfer<generation>::slot() const
{
  return kind.isParty() ? Slot::party(kind.slot()) : Slot::boxSlot(*kind.boxIndex(), kind.slot());
}

template <int generation> QByteArray DSSlotTransfer<generation>::encoded() const
{
  return encodeKind(kind);
}

template <int generation>
DSSlotTransfer<generation> DSSlotTransfer<generation>::decoded(const QByteArray& json)
{
  return {decodeKind(json)};
}

template <int generation> std::unique_ptr<QMimeData> DSSlotTransfer<generation>::mimeData() const
{
  return makeMimeData(contentType, encoded());
}

template <int generation> bool DSSlotTransfer<generation>::accepts(const QMimeData* data)
{
  return fromThisProcess(data, contentType);
}

template <int generation>
std::optional<DSSlotTransfer<generation>> DSSlotTransfer<generation>::fromMimeData(const QMimeData* data)
{
  return payloadOf<DSSlotTransfer>(data);
}

template struct DSSlotTransfer<4>;
template struct DSSlotTransfer<5>;

} // namespace ostrel
