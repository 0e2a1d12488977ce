#include "OstrelTolv/Update/SemanticVersion.h"

#include <charconv>
#include <string>

#include <QRegularExpression>

namespace ostrel::SemanticVersion {

std::vector<std::int64_t> parse(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  auto isV = [](QChar c) { return c == u'v' || c == u'V'; };
  while (begin < end && isV(text[begin]))
    ++begin;
  while (end > begin && isV(text[end - 1]))
    --end;
  std::vector<std::int64_t> parts;
  for (const QString& piece : text.mid(begin, end - begin).split(u'.', Qt::SkipEmptyParts)) {
    const std::string bytes = piece.toStdString();
    const char* first = bytes.data();
    const char* last = bytes.data() + bytes.size();
    const bool plus = first != last && *first == '+';
    if (plus)
      ++first;
    // One sign at most: "+-1" and "++1" are not integers.
    if (first == last || *first == '+' || (plus && *first == '-'))
      continue;
    std::int64_t value = 0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc() && ptr == last)
      parts.push_back(value);
  }
  return parts;
}

Order compare(const QString& first, const QString& second)
{
  const auto a = parse(first);
  const auto b = parse(second);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    const std::int64_t x = i < a.size() ? a[i] : 0;
    const std::int64_t y = i < b.size() ? b[i] : 0;
    if (x < y)
      return Order::ascending;
    if (x > y)
      return Order::descending;
  }
  return Order::same;
}

bool isStrict(const QString& text)
{
  static const QRegularExpression grammar(
      QStringLiteral("\\A(0|[1-9][0-9]{0,8})(\\.(0|[1-9][0-9]{0,8})){0,3}\\z"));
  return grammar.match(text).hasMatch();
}

} // namespace ostrel::SemanticVersion
