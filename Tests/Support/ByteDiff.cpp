#include "Support/ByteDiff.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace quarn::test {

std::ostream& operator<<(std::ostream& out, const ByteRange& range)
{
  char text[64];
  std::snprintf(text, sizeof text, "[0x%zX, +%zu)", range.offset, range.length);
  return out << text;
}

std::ostream& operator<<(std::ostream& out, const std::vector<ByteRange>& ranges)
{
  return out << describe(ranges);
}

std::vector<ByteRange> changedRanges(ByteSpan before, ByteSpan after)
{
  std::vector<ByteRange> ranges;
  const std::size_t common = std::min(before.size(), after.size());
  const std::size_t total = std::max(before.size(), after.size());
  std::size_t i = 0;
  while (i < total) {
    if (i < common && before[i] == after[i]) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < total && !(i < common && before[i] == after[i]))
      ++i;
    ranges.push_back({start, i - start});
  }
  return ranges;
}

std::vector<ByteRange> normalized(std::vector<ByteRange> ranges)
{
  std::erase_if(ranges, [](const ByteRange& r) { return r.length == 0; });
  std::sort(ranges.begin(), ranges.end(),
            [](const ByteRange& a, const ByteRange& b) { return a.offset < b.offset; });
  std::vector<ByteRange> merged;
  for (const ByteRange& r : ranges) {
    if (!merged.empty() && r.offset <= merged.back().end()) {
      merged.back().length = std::max(merged.back().end(), r.end()) - merged.back().offset;
      continue;
    }
    merged.push_back(r);
  }
  return merged;
}

std::vector<ByteRange> changesOutside(ByteSpan before, ByteSpan after, const std::vector<ByteRange>& allowed)
{
  const auto permitted = normalized(allowed);
  auto isAllowed = [&](std::size_t at) {
    return std::any_of(permitted.begin(), permitted.end(),
                       [at](const ByteRange& r) { return at >= r.offset && at < r.end(); });
  };
  std::vector<ByteRange> outside;
  for (const ByteRange& r : changedRanges(before, after)) {
    for (std::size_t at = r.offset; at < r.end(); ++at) {
      if (isAllowed(at))
        continue;
      if (!outside.empty() && outside.back().end() == at)
        ++outside.back().length;
      else
        outside.push_back({at, 1});
    }
  }
  return outside;
}

std::size_t changedByteCount(ByteSpan before, ByteSpan after)
{
  std::size_t count = 0;
  for (const ByteRange& r : changedRanges(before, after))
    count += r.length;
  return count;
}

std::string describe(const std::vector<ByteRange>& ranges)
{
  if (ranges.empty())
    return "(none)";
  std::string text;
  for (const ByteRange& r : ranges) {
    char part[64];
    std::snprintf(part, sizeof part, "%s[0x%zX, +%zu)", text.empty() ? "" : " ", r.offset, r.length);
    text += part;
  }
  return text;
}

} // namespace quarn::test
