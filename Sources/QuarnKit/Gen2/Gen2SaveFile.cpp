#include "QuarnKit/Gen2/Gen2SaveFile.h"

#include <algorithm>

namespace quarn {

Gen2SaveFile::LoadError::LoadError(Kind kind, const char* message) : Error(message), kind_(kind) {}

Gen2SaveFile::LoadError Gen2SaveFile::LoadError::wrongSize(std::int64_t length)
{
  LoadError error(Kind::wrongSize, "not a Generation II save size");
  error.length_ = length;
  return error;
}

Gen2SaveFile::LoadError Gen2SaveFile::LoadError::unrecognizedOrCorrupt()
{
  return LoadError(Kind::unrecognizedOrCorrupt, "not a recognised Generation II save, or corrupt");
}

std::uint16_t Gen2SaveFile::sum(ByteSpan raw, const Layout& layout)
{
  std::uint16_t total = 0;
  for (std::size_t i = layout.checksumStart; i < layout.checksumEnd; ++i)
    total = static_cast<std::uint16_t>(total + raw[i]);
  return total;
}

bool Gen2SaveFile::validates(ByteSpan raw, const Layout& layout)
{
  const std::size_t needed = std::max({layout.checksumEnd, layout.checksum + 2, layout.marker + 1});
  if (raw.size() < needed)
    return false;
  return raw[checkByte] == checkByteValue && raw[layout.marker] == markerValue &&
         readU16LE(raw, layout.checksum) == sum(raw, layout);
}

std::optional<Gen2SaveFile::Family> Gen2SaveFile::detectFamily(ByteSpan raw)
{
  if (validates(raw, layout(Family::crystal)))
    return Family::crystal;
  if (validates(raw, layout(Family::goldSilver)))
    return Family::goldSilver;
  return std::nullopt;
}

Gen2SaveFile::Gen2SaveFile(ByteSpan data)
{
  // Unsigned difference: files shorter than the image wrap round to a huge number and fail too.
  if (data.size() - sramSize > maxTrailer)
    throw LoadError::wrongSize(static_cast<std::int64_t>(data.size()));
  raw_.assign(data.begin(), data.begin() + sramSize);
  const std::optional<Family> family = detectFamily(raw_);
  if (!family)
    throw LoadError::unrecognizedOrCorrupt();
  family_ = *family;
  trailer_.assign(data.begin() + sramSize, data.end());
}

bool Gen2SaveFile::checksumValid() const
{
  return validates(raw_, layout(family_));
}

void Gen2SaveFile::recomputeChecksum()
{
  const Layout l = layout(family_);
  writeU16LE(raw_, l.checksum, sum(raw_, l));
}

void Gen2SaveFile::write(ByteSpan bytes, std::size_t offset)
{
  if (bytes.empty())
    return;
  QUARN_PRECONDITION(offset <= raw_.size() && bytes.size() <= raw_.size() - offset,
                     "Generation II write outside the image");
  std::copy(bytes.begin(), bytes.end(), raw_.begin() + static_cast<std::ptrdiff_t>(offset));
}

Bytes Gen2SaveFile::serialized() const
{
  Bytes out = raw_;
  out.insert(out.end(), trailer_.begin(), trailer_.end());
  return out;
}

} // namespace quarn
