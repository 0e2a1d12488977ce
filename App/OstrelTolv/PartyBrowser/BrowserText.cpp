#include "OstrelTolv/PartyBrowser/BrowserText.h"

#include <algorithm>
#include <limits>

#include <QList>

namespace ostrel::browser {
namespace {

bool isHorizontalSpace(char32_t c)
{
  return c == U'\t' || QChar::category(c) == QChar::Separator_Space;
}

} // namespace

QString trimHorizontalWhitespace(const QString& text)
{
  const QList<uint> codes = text.toUcs4();
  qsizetype first = 0;
  qsizetype last = codes.size();
  while (first < last && isHorizontalSpace(codes[first]))
    ++first;
  while (last > first && isHorizontalSpace(codes[last - 1]))
    --last;
  const auto slice = codes.mid(first, last - first);
  return QString::fromUcs4(reinterpret_cast<const char32_t*>(slice.constData()), slice.size());
}

std::optional<std::int64_t> parseCommittedNumber(const QString& text, std::int64_t low, std::int64_t high)
{
  QList<uint> digits;
  for (const uint c : text.toUcs4())
    if (QChar::isNumber(c))
      digits.push_back(c);
  if (digits.isEmpty())
    return std::nullopt;
  constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  bool overflow = false;
  for (const uint c : digits) {
    if (c < '0' || c > '9')
      return std::nullopt;
    const std::int64_t digit = c - '0';
    if (value > (limit - digit) / 10)
      overflow = true;
    else
      value = value * 10 + digit;
  }
  if (overflow)
    return std::nullopt;
  return std::clamp(value, low, high);
}

bool codePointLess(const QString& a, const QString& b)
{
  const QList<uint> left = a.normalized(QString::NormalizationForm_C).toUcs4();
  const QList<uint> right = b.normalized(QString::NormalizationForm_C).toUcs4();
  return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

std::optional<QString> customNickname(const QString& nickname, const QString& speciesName)
{
  const QString trimmed = trimHorizontalWhitespace(nickname);
  if (trimmed.isEmpty() || trimmed.toUpper() == speciesName.toUpper())
    return std::nullopt;
  return trimmed;
}

} // namespace ostrel::browser
