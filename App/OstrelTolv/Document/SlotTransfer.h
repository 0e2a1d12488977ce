#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <QByteArray>
#include <QMimeData>

#include "OstrelTolv/Document/ContentTypes.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotLocation.h"

namespace ostrel {

// Why a drag payload's JSON could not be read. The description follows the platform coder's wording; a
// case object with other than exactly one case key is a type mismatch described as "Invalid number of keys
// found, expected one.".
class PayloadDecodingError : public std::runtime_error {
public:
  enum class Kind { dataCorrupted, keyNotFound, typeMismatch };

  PayloadDecodingError(Kind kind, const std::string& description)
      : std::runtime_error(description), kind_(kind)
  {
  }

  Kind kind() const { return kind_; }
  bool operator==(const PayloadDecodingError& other) const
  {
    return kind_ == other.kind_ && std::string(what()) == other.what();
  }

private:
  Kind kind_;
};

// Drag and drop of slots: a payload names the source slot only (the Pokémon stays in the document). It
// travels as JSON under its own content type, together with this process's drag token under
// `originMimeType`; a drop is accepted only from a drag this process started, and the document's operation
// checks the address again when the drop arrives.
namespace DragOrigin {
inline constexpr const char* originMimeType = "application/x-dev.morvane.ostreltolv.drag-origin";
// Random, fixed for the life of the process.
QByteArray processToken();
} // namespace DragOrigin

// The Generation III payload: a container and a slot, exactly a SlotLocation.
struct SlotTransfer {
  class TransferContainer {
  public:
    static TransferContainer party() { return TransferContainer(std::nullopt); }
    static TransferContainer box(int index) { return TransferContainer(index); }
    bool isParty() const { return !box_.has_value(); }
    std::optional<int> boxIndex() const { return box_; }
    bool operator==(const TransferContainer&) const = default;

  private:
    explicit TransferContainer(std::optional<int> box) : box_(box) {}
    std::optional<int> box_;
  };

  TransferContainer container = TransferContainer::party();
  int slot = 0;

  static constexpr ContentType contentType = ContentTypes::gen3Slot;

  static SlotTransfer from(const SlotLocation& location);
  SlotLocation location() const;

  // {"container":{"box":{"_0":3}},"slot":7} or {"container":{"party":{}},"slot":2}: compact, keys in this
  // order.
  QByteArray encoded() const;
  // Keys in any order, unknown keys ignored. Throws PayloadDecodingError.
  static SlotTransfer decoded(const QByteArray& json);

  // The drag's data: the JSON under the content type and the process's drag token.
  std::unique_ptr<QMimeData> mimeData() const;
  // Whether a drop target should accept the drag: it carries this payload type and comes from this process.
  static bool accepts(const QMimeData* data);
  // The payload of a drop; nothing for a foreign drag, another payload type or JSON that does not decode.
  static std::optional<SlotTransfer> fromMimeData(const QMimeData* data);

  // Performs a drop on a Generation III slot with the document's move operations: onto a box slot a party
  // payload transfers across containers and a box payload moves within the boxes; onto a party slot a
  // party payload swaps members and a box payload transfers across containers. True when the document
  // committed; a drop without a readable payload changes nothing.
  static bool drop(const QMimeData* data, const SlotLocation& target, SaveDocument& document);

  bool operator==(const SlotTransfer&) const = default;
};

// Where a Generation IV or V payload points: a party index or a box and slot.
class DSSlotKind {
public:
  static DSSlotKind party(std::int64_t index) { return DSSlotKind(std::nullopt, index); }
  static DSSlotKind box(std::int64_t box, std::int64_t slot) { return DSSlotKind(box, slot); }
  bool isParty() const { return !box_.has_value(); }
  // The box; nothing for the party.
  std::optional<std::int64_t> boxIndex() const { return box_; }
  // The party index, or the slot in the box.
  std::int64_t slot() const { return slot_; }
  bool operator==(const DSSlotKind&) const = default;

private:
  DSSlotKind(std::optional<std::int64_t> box, std::int64_t slot) : box_(box), slot_(slot) {}
  std::optional<std::int64_t> box_;
  std::int64_t slot_ = 0;
};

// The document's slot type and the content type of each DS generation's payload.
template <int generation> struct DSSlotTraits;
template <> struct DSSlotTraits<4> {
  using Slot = SaveDocument::Gen4Slot;
  static constexpr ContentType contentType = ContentTypes::gen4Slot;
};
template <> struct DSSlotTraits<5> {
  using Slot = SaveDocument::Gen5Slot;
  static constexpr ContentType contentType = ContentTypes::gen5Slot;
};

// The Generation IV and V payload: the same shape under each generation's content type, mirroring the
// document's Gen4Slot or Gen5Slot.
template <int generation> struct DSSlotTransfer {
  using Kind = DSSlotKind;
  using Slot = typename DSSlotTraits<generation>::Slot;

  Kind kind = Kind::party(0);

  static constexpr ContentType contentType = DSSlotTraits<generation>::contentType;

  static DSSlotTransfer from(const Slot& slot);
  Slot slot() const;

  // {"kind":{"party":{"_0":1}}} or {"kind":{"box":{"_0":0,"_1":5}}}.
  QByteArray encoded() const;
  static DSSlotTransfer decoded(const QByteArray& json);
  std::unique_ptr<QMimeData> mimeData() const;
  static bool accepts(const QMimeData* data);
  static std::optional<DSSlotTransfer> fromMimeData(const QMimeData* data);

  bool operator==(const DSSlotTransfer&) const = default;
};

extern template struct DSSlotTransfer<4>;
extern template struct DSSlotTransfer<5>;
using Gen4SlotTransfer = DSSlotTransfer<4>;
using Gen5SlotTransfer = DSSlotTransfer<5>;

} // namespace ostrel
