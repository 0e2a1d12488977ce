#include "QuarnKit/Gen4/Pk4Crypto.h"

#include "QuarnKit/Core/Precondition.h"

namespace quarn::Pk4Crypto {

Bytes crypt(ByteSpan data, std::uint32_t seed)
{
  Bytes out(data.begin(), data.end());
  cryptInPlace(out, seed);
  return out;
}

void cryptInPlace(MutableByteSpan data, std::uint32_t seed)
{
  QUARN_PRECONDITION(data.size() % 2 == 0, "record stream data must have an even byte count");
  std::uint8_t* bytes = data.data();
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < data.size(); i += 2) {
    state = state * lcrngMultiplier + lcrngIncrement;
    const auto key = static_cast<std::uint16_t>(state >> 16);
    bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ (key & 0xFF));
    bytes[i + 1] = static_cast<std::uint8_t>(bytes[i + 1] ^ (key >> 8));
  }
}

std::uint16_t checksum(ByteSpan decryptedBlocks)
{
  QUARN_PRECONDITION(decryptedBlocks.size() % 2 == 0, "record checksum needs an even byte count");
  const std::uint8_t* bytes = decryptedBlocks.data();
  std::uint16_t sum = 0;
  for (std::size_t i = 0; i < decryptedBlocks.size(); i += 2)
    sum = static_cast<std::uint16_t>(sum + (bytes[i] | (bytes[i + 1] << 8)));
  return sum;
}

} // namespace quarn::Pk4Crypto
