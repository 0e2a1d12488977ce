#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quarn::test {

// How often each named operation of a fake store ran; safe to use from several threads.
class CallCounter {
public:
  // How often the named operation ran (overloads share a name).
  int calls(std::string_view operation) const;
  int totalCalls() const;
  void resetCalls();

protected:
  void count(std::string_view operation) const;

private:
  mutable std::mutex callsLock_;
  mutable std::map<std::string, int, std::less<>> calls_;
};

// The value stored under the key, or the empty value.
template <typename Map, typename Key>
auto valueOr(const Map& map, const Key& key) -> typename Map::mapped_type
{
  const auto it = map.find(key);
  return it == map.end() ? typename Map::mapped_type{} : it->second;
}

// The value stored under the key, or nothing.
template <typename Map, typename Key>
auto optionalValue(const Map& map, const Key& key) -> std::optional<typename Map::mapped_type>
{
  const auto it = map.find(key);
  return it == map.end() ? std::nullopt : std::optional<typename Map::mapped_type>(it->second);
}

} // namespace quarn::test
