#include "QuarnKit/Engines/CompetitiveTier.h"

#include <map>

namespace quarn {

namespace {

// Formats that name a ranked tier, lower-case, with their display names. The tiers carry no order.
const std::map<std::string, std::string, std::less<>>& rankedTiers()
{
  static const std::map<std::string, std::string, std::less<>> tiers = {
      {"ubers", "Ubers"},    {"uber", "Ubers"}, {"ou", "OU"}, {"uu", "UU"}, {"ru", "RU"},
      {"nu", "NU"},          {"pu", "PU"},      {"zu", "ZU"}, {"lc", "LC"}, {"doublesou", "Doubles OU"},
      {"dou", "Doubles OU"},
  };
  return tiers;
}

// Length in bytes of the whitespace or line-break character that starts (or, with atEnd, ends) the text;
// 0 when there is none. Covers ASCII, U+0085, U+00A0 and the Unicode space and separator characters.
std::size_t whitespaceLength(std::string_view text, bool atEnd)
{
  if (text.empty())
    return 0;
  const auto ascii = static_cast<unsigned char>(atEnd ? text.back() : text.front());
  if (ascii == ' ' || (ascii >= 0x09 && ascii <= 0x0D))
    return 1;
  static constexpr std::string_view wide[] = {
      "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
      "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
  };
  for (std::string_view w : wide) {
    if (atEnd ? text.ends_with(w) : text.starts_with(w))
      return w.size();
  }
  return 0;
}

std::string_view trimmed(std::string_view text)
{
  while (const std::size_t n = whitespaceLength(text, false))
    text.remove_prefix(n);
  while (const std::size_t n = whitespaceLength(text, true))
    text.remove_suffix(n);
  return text;
}

} // namespace

CompetitiveTier::CompetitiveTier(std::string_view format)
{
  std::string key(trimmed(format));
  // The table's keys are ASCII, so ASCII lower-casing decides every match.
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  }
  const auto& tiers = rankedTiers();
  if (const auto it = tiers.find(key); it != tiers.end()) {
    kind_ = Kind::tier;
    name_ = it->second;
  }
}

std::string CompetitiveTier::badgeLabel() const
{
  return kind_ == Kind::tier ? name_ : "In-Game Set";
}

} // namespace quarn
