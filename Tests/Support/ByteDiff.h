#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// Comparing two byte images: which ranges changed. Used to check that an edit touched exactly the bytes it
// owns (the field and the checksums it must refresh) in saves of every generation.
namespace quarn::test {

// A run of bytes [offset, offset + length).
struct ByteRange {
  std::size_t offset = 0;
  std::size_t length = 0;

  std::size_t end() const { return offset + length; }
  bool operator==(const ByteRange&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ByteRange& range);
std::ostream& operator<<(std::ostream& out, const std::vector<ByteRange>& ranges);

// The maximal runs of differing bytes, in ascending order. When the sizes differ, the bytes only one side
// has count as changed.
std::vector<ByteRange> changedRanges(ByteSpan before, ByteSpan after);

// The ranges sorted, with empty ones dropped and overlapping or adjacent ones merged: the form
// changedRanges gives, so an expectation can be written as a list of fields.
std::vector<ByteRange> normalized(std::vector<ByteRange> ranges);

// The runs of changed bytes that lie outside every allowed range.
std::vector<ByteRange> changesOutside(ByteSpan before, ByteSpan after, const std::vector<ByteRange>& allowed);

// Number of differing bytes.
std::size_t changedByteCount(ByteSpan before, ByteSpan after);

// "[0x10, +4) [0x200, +2)", for failure messages.
std::string describe(const std::vector<ByteRange>& ranges);

} // namespace quarn::test
