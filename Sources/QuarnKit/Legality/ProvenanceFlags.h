#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace quarn {

// Why a species can (or cannot) be had in a Generation III version: a set of reasons over a 16-bit raw
// value. Every bit of a raw value is kept; only the ten named options have names.
class ProvenanceFlags {
public:
  // In the version's regional Pokédex.
  static const ProvenanceFlags regionalMember;
  // A wild encounter in this version.
  static const ProvenanceFlags localWild;
  // No wild encounter here, but one in the sibling version of the family.
  static const ProvenanceFlags siblingWild;
  // A direct acquisition (one-off encounter, gift, purchase, in-game trade, roaming, event) here.
  static const ProvenanceFlags localStaticOrGift;
  // No direct acquisition here, but one in the sibling version.
  static const ProvenanceFlags siblingStatic;
  // An event acquisition here or in the sibling version.
  static const ProvenanceFlags eventDistribution;
  // Reached in the family by evolving or breeding from a wild or one-off species, not being one itself.
  static const ProvenanceFlags evolutionOrBreedingReachable;
  // The family's game data is inconsistent.
  static const ProvenanceFlags dataGap;
  // Not in the regional Pokédex.
  static const ProvenanceFlags nationalTail;
  // Some other Generation III version can obtain it.
  static const ProvenanceFlags tradeImportable;

  // Every option except regionalMember and nationalTail: the options that name a source.
  static const ProvenanceFlags knownSourceMask;

  constexpr ProvenanceFlags() = default;
  constexpr explicit ProvenanceFlags(std::uint16_t rawValue) : rawValue_(rawValue) {}
  // The union of the options.
  constexpr ProvenanceFlags(std::initializer_list<ProvenanceFlags> options)
  {
    for (const ProvenanceFlags& option : options)
      rawValue_ = static_cast<std::uint16_t>(rawValue_ | option.rawValue_);
  }

  constexpr std::uint16_t rawValue() const { return rawValue_; }
  constexpr bool isEmpty() const { return rawValue_ == 0; }
  // Every bit of `other` is set here.
  constexpr bool contains(ProvenanceFlags other) const
  {
    return (rawValue_ & other.rawValue_) == other.rawValue_;
  }
  // Some bit of `other` is set here.
  constexpr bool intersects(ProvenanceFlags other) const { return (rawValue_ & other.rawValue_) != 0; }
  constexpr bool isSubset(ProvenanceFlags of) const { return of.contains(*this); }
  constexpr bool isDisjoint(ProvenanceFlags with) const { return !intersects(with); }

  constexpr ProvenanceFlags unionWith(ProvenanceFlags other) const
  {
    return ProvenanceFlags(static_cast<std::uint16_t>(rawValue_ | other.rawValue_));
  }
  constexpr ProvenanceFlags intersection(ProvenanceFlags other) const
  {
    return ProvenanceFlags(static_cast<std::uint16_t>(rawValue_ & other.rawValue_));
  }
  constexpr ProvenanceFlags symmetricDifference(ProvenanceFlags other) const
  {
    return ProvenanceFlags(static_cast<std::uint16_t>(rawValue_ ^ other.rawValue_));
  }
  constexpr ProvenanceFlags subtracting(ProvenanceFlags other) const
  {
    return ProvenanceFlags(static_cast<std::uint16_t>(rawValue_ & ~other.rawValue_));
  }
  constexpr void insert(ProvenanceFlags other) { rawValue_ = unionWith(other).rawValue_; }
  constexpr void remove(ProvenanceFlags other) { rawValue_ = subtracting(other).rawValue_; }
  constexpr void update(ProvenanceFlags other) { insert(other); }

  // Names of the set options in bit order ("regionalMember", "localWild", …); unnamed bits give nothing.
  std::vector<std::string> names() const;

  friend constexpr ProvenanceFlags operator|(ProvenanceFlags a, ProvenanceFlags b) { return a.unionWith(b); }
  friend constexpr ProvenanceFlags operator&(ProvenanceFlags a, ProvenanceFlags b)
  {
    return a.intersection(b);
  }
  friend constexpr ProvenanceFlags operator^(ProvenanceFlags a, ProvenanceFlags b)
  {
    return a.symmetricDifference(b);
  }
  friend constexpr bool operator==(ProvenanceFlags, ProvenanceFlags) = default;

private:
  std::uint16_t rawValue_ = 0;
};

inline constexpr ProvenanceFlags ProvenanceFlags::regionalMember{std::uint16_t{0x1}};
inline constexpr ProvenanceFlags ProvenanceFlags::localWild{std::uint16_t{0x2}};
inline constexpr ProvenanceFlags ProvenanceFlags::siblingWild{std::uint16_t{0x4}};
inline constexpr ProvenanceFlags ProvenanceFlags::localStaticOrGift{std::uint16_t{0x8}};
inline constexpr ProvenanceFlags ProvenanceFlags::siblingStatic{std::uint16_t{0x10}};
inline constexpr ProvenanceFlags ProvenanceFlags::eventDistribution{std::uint16_t{0x20}};
inline constexpr ProvenanceFlags ProvenanceFlags::evolutionOrBreedingReachable{std::uint16_t{0x40}};
inline constexpr ProvenanceFlags ProvenanceFlags::dataGap{std::uint16_t{0x80}};
inline constexpr ProvenanceFlags ProvenanceFlags::nationalTail{std::uint16_t{0x100}};
inline constexpr ProvenanceFlags ProvenanceFlags::tradeImportable{std::uint16_t{0x200}};
inline constexpr ProvenanceFlags ProvenanceFlags::knownSourceMask{std::uint16_t{0x2FE}};

} // namespace quarn

template <> struct std::hash<quarn::ProvenanceFlags> {
  std::size_t operator()(quarn::ProvenanceFlags f) const noexcept
  {
    return std::hash<std::uint16_t>{}(f.rawValue());
  }
};
