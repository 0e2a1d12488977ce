#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen3/Checksum.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Gen3/Pk3Crypto.h"
#include "QuarnKit/Gen3/Pk3Layout.h"

// Record changes the library offers no writer for, made on the bytes as the games make them.
namespace quarn::test {

// The record as the games' daycare makes an Egg: the egg bit of the IV word and of the header flags, the
// language byte Japanese (1) and the nickname "タマゴ" in the Japanese character table (0x60 0x6F 0x8B).
inline Pk3 asEgg(const Pk3& record)
{
  namespace L = Pk3Layout;
  Bytes raw = record.raw();
  Bytes plain = record.decryptedBlock();
  const std::size_t ivWord = L::offset(Substructure::misc, record.pid()) + L::Misc::ivWord;
  writeU32LE(plain, ivWord, readU32LE(plain, ivWord) | (1u << 30));
  const Bytes encrypted = Pk3Crypto::crypt(plain, record.pid(), record.otID());
  std::copy(encrypted.begin(), encrypted.end(), raw.begin() + static_cast<std::ptrdiff_t>(L::dataOffset));
  writeU16LE(raw, L::checksumOffset, Checksum::block(plain));
  raw[L::flagsOffset] = static_cast<std::uint8_t>(raw[L::flagsOffset] | L::isEggFlag);
  raw[L::languageOffset] = 1;
  const std::uint8_t tamago[L::nicknameLength] = {0x60, 0x6F, 0x8B, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(tamago), std::end(tamago), raw.begin() + static_cast<std::ptrdiff_t>(L::nicknameOffset));
  return *Pk3::fromRaw(raw);
}

} // namespace quarn::test
