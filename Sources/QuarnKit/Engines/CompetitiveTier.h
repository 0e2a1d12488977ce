#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quarn {

// What the format text of a recommended set names: a ranked competitive tier with its display name, or a set
// meant for playing through the game.
class CompetitiveTier {
public:
  enum class Kind : std::uint8_t { tier, inGameSet };

  // The tier the format names (trimmed, any case: " ou \n" is OU, "Uber" is Ubers, "DOU" is Doubles OU); an
  // in-game set for any other text, the empty text included.
  explicit CompetitiveTier(std::string_view format);

  static CompetitiveTier tier(std::string name) { return CompetitiveTier(Kind::tier, std::move(name)); }
  static CompetitiveTier inGameSet() { return CompetitiveTier(Kind::inGameSet, {}); }

  Kind kind() const { return kind_; }
  // The tier's display name; empty for an in-game set.
  const std::string& name() const { return name_; }
  // The tier's name, or "In-Game Set".
  std::string badgeLabel() const;
  bool isRankedTier() const { return kind_ == Kind::tier; }

  friend bool operator==(const CompetitiveTier&, const CompetitiveTier&) = default;

private:
  CompetitiveTier(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

  Kind kind_ = Kind::inGameSet;
  std::string name_;
};

} // namespace quarn

template <> struct std::hash<quarn::CompetitiveTier> {
  std::size_t operator()(const quarn::CompetitiveTier& tier) const noexcept
  {
    const std::size_t kind = std::hash<int>{}(static_cast<int>(tier.kind()));
    return kind ^ (std::hash<std::string>{}(tier.name()) + 0x9e3779b97f4a7c15ULL + (kind << 6) + (kind >> 2));
  }
};
