#include "QuarnKit/Gen4/Pk4Crypto.h"

#include "QuarnKit/Core/Precondition.h"

namespace quarn::Pk4Crypto {

Bytes crypt(ByteSpan data, std::uint32_t seed)
{
  QUARN_PRECONDITION(data.size() % 2 == 0, "record stream data must have an even byte count");
  Bytes out(data.begin(), data.end());
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    state = state * lcrngMultiplier + lcrngIncrement;
    const auto key = static_cast<std::uint16_t>(state >> 16);
    out[i] = static_cast<std::uint8_t>(out[i] ^ (key & 0xFF));
    out[i + 1] = static_cast<std::uint8_t>(out[i + 1] ^ (key >> 8));
  }
  return out;
}

std::uint16_t checksum(ByteSpan decryptedBlocks)
{
  QUARN_PRECONDITION(decryptedBlocks.size() % 2 == 0, "record checksum needs an even byte count");
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < decryptedBlocks.size(); i += 2)
    sum = static_cast<std::uint16_t>(sum + readU16LE(decryptedBlocks, i));
  return sum;
}

} // namespace quarn::Pk4Crypto
