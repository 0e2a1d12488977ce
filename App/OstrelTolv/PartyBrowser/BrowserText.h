#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// Text rules shared by the Generation I, II, IV and V save browsers.
namespace ostrel::browser {

// `text` without spaces and tabs at either end (any Unicode space separator); line breaks stay.
QString trimHorizontalWhitespace(const QString& text);

// The number a committed field text stands for: every character Unicode counts as numeric is kept, the rest
// dropped; what is left must be ASCII decimal digits that fit a signed 64-bit integer. The value is clamped
// to `low`…`high`. Nothing when no digit is left, a non-ASCII numeral is, or the digits run past 64 bits.
std::optional<std::int64_t> parseCommittedNumber(const QString& text, std::int64_t low, std::int64_t high);

// Plain ordering of names: code points of the canonically composed texts, case-sensitive, no locale.
bool codePointLess(const QString& a, const QString& b);

// The nickname to show beside a species name: the nickname trimmed, unless it is blank or, ignoring letter
// case, the species name itself.
std::optional<QString> customNickname(const QString& nickname, const QString& speciesName);

} // namespace ostrel::browser
