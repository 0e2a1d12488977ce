#pragma once

#include <cstdint>

#include "QuarnKit/Core/ByteIO.h"

// The XOR cipher of Generation III record data. Encryption and decryption are the same operation.
namespace quarn::Pk3Crypto {

constexpr std::uint32_t key(std::uint32_t pid, std::uint32_t otID)
{
  return pid ^ otID;
}

// A copy of `data` with every little-endian 32-bit word XORed with `key`. The length must be a multiple of 4.
inline Bytes crypt(ByteSpan data, std::uint32_t key)
{
  QUARN_PRECONDITION(data.size() % 4 == 0, "record data length must be a multiple of 4");
  Bytes out(data.begin(), data.end());
  for (std::size_t off = 0; off < out.size(); off += 4)
    writeU32LE(out, off, readU32LE(out, off) ^ key);
  return out;
}

inline Bytes crypt(ByteSpan data, std::uint32_t pid, std::uint32_t otID)
{
  return crypt(data, key(pid, otID));
}

} // namespace quarn::Pk3Crypto
