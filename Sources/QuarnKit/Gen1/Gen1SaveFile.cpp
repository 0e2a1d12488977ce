#include "QuarnKit/Gen1/Gen1SaveFile.h"

#include <algorithm>

#include "QuarnKit/Gen1/Gen1SaveLayout.h"

namespace quarn {

namespace L = Gen1SaveLayout;

Gen1SaveFile::LoadError::LoadError(Kind kind, const char* message) : Error(message), kind_(kind) {}

Gen1SaveFile::LoadError Gen1SaveFile::LoadError::wrongSize(std::int64_t length)
{
  LoadError error(Kind::wrongSize, "not a Generation I save size");
  error.length_ = length;
  return error;
}

Gen1SaveFile::LoadError Gen1SaveFile::LoadError::badMainChecksum(std::uint8_t found, std::uint8_t expected)
{
  LoadError error(Kind::badMainChecksum, "Generation I main data checksum mismatch");
  error.found_ = found;
  error.expected_ = expected;
  return error;
}

std::uint8_t Gen1SaveFile::checksum(ByteSpan range)
{
  std::uint8_t sum = 0;
  for (const std::uint8_t b : range)
    sum = static_cast<std::uint8_t>(sum + b);
  return static_cast<std::uint8_t>(~sum);
}

namespace {

ByteSpan mainData(const Bytes& raw)
{
  return ByteSpan(raw).subspan(L::mainDataStart, L::mainDataEnd - L::mainDataStart);
}

} // namespace

Gen1SaveFile::Gen1SaveFile(ByteSpan data)
{
  // Unsigned difference: files shorter than the image wrap round to a huge number and fail too.
  if (data.size() - sramSize > maxTrailer)
    throw LoadError::wrongSize(static_cast<std::int64_t>(data.size()));
  raw_.assign(data.begin(), data.begin() + sramSize);
  trailer_.assign(data.begin() + sramSize, data.end());
  const std::uint8_t expected = checksum(mainData(raw_));
  const std::uint8_t found = raw_[L::mainChecksum];
  if (found != expected)
    throw LoadError::badMainChecksum(found, expected);
}

Bytes Gen1SaveFile::serialized() const
{
  Bytes out = raw_;
  out.insert(out.end(), trailer_.begin(), trailer_.end());
  return out;
}

void Gen1SaveFile::write(ByteSpan bytes, std::size_t offset)
{
  if (bytes.empty())
    return;
  QUARN_PRECONDITION(offset <= raw_.size() && bytes.size() <= raw_.size() - offset,
                     "Generation I write outside the image");
  std::copy(bytes.begin(), bytes.end(), raw_.begin() + static_cast<std::ptrdiff_t>(offset));
}

Gen1SaveFile::BankCheck Gen1SaveFile::bankCheck(int bank) const
{
  QUARN_PRECONDITION(bank == 0 || bank == 1, "Generation I box bank out of range");
  const BoxBank& b = boxBanks[static_cast<std::size_t>(bank)];
  const ByteSpan image(raw_);
  BankCheck check;
  for (std::size_t i = 0; i < L::boxesPerBank; ++i) {
    check.foundBoxes[i] = raw_[b.boxChecksums + i];
    check.expectedBoxes[i] = checksum(image.subspan(b.start + L::boxSize * i, L::boxSize));
  }
  check.foundBank = raw_[b.bankChecksum];
  check.expectedBank = checksum(image.subspan(b.start, L::bankDataSize));
  return check;
}

void Gen1SaveFile::recomputeChecksums()
{
  raw_[L::mainChecksum] = checksum(mainData(raw_));
  for (int bank = 0; bank < 2; ++bank) {
    const BankCheck check = bankCheck(bank);
    const BoxBank& b = boxBanks[static_cast<std::size_t>(bank)];
    for (std::size_t i = 0; i < L::boxesPerBank; ++i)
      raw_[b.boxChecksums + i] = check.expectedBoxes[i];
    raw_[b.bankChecksum] = check.expectedBank;
  }
}

bool Gen1SaveFile::mainChecksumValid() const
{
  return raw_[L::mainChecksum] == checksum(mainData(raw_));
}

bool Gen1SaveFile::boxesAvailable() const
{
  return bankCheck(0).valid() && bankCheck(1).valid();
}

} // namespace quarn
