#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace ostrel {

// The address of one Generation III slot: party slot 0–5, or box 0–13 with slot 0–29. Holds any numbers;
// whoever uses it checks them against the save.
struct SlotLocation {
  class Container {
  public:
    static Container party() { return Container(std::nullopt); }
    static Container box(int index) { return Container(index); }

    bool isParty() const { return !box_.has_value(); }
    // The box index; nothing for the party.
    std::optional<int> boxIndex() const { return box_; }

    bool operator==(const Container&) const = default;

  private:
    explicit Container(std::optional<int> box) : box_(box) {}
    std::optional<int> box_;
  };

  Container container = Container::party();
  int slot = 0;

  static SlotLocation party(int slot) { return {Container::party(), slot}; }
  static SlotLocation box(int box, int slot) { return {Container::box(box), slot}; }

  bool operator==(const SlotLocation&) const = default;
};

} // namespace ostrel

template <> struct std::hash<ostrel::SlotLocation> {
  std::size_t operator()(const ostrel::SlotLocation& location) const noexcept
  {
    const int box = location.container.boxIndex().value_or(-1);
    return std::hash<int>{}(box)*31u + std::hash<int>{}(location.slot);
  }
};
