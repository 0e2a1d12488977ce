#include <gtest/gtest.h>

#include "QuarnKit/Gen3/Checksum.h"

using namespace quarn;

TEST(Checksum, SectionFoldsTheHighHalf)
{
  const Bytes words = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00};
  EXPECT_EQ(Checksum::section(words), 0x0002);
  const Bytes tail = {0x00, 0x00, 0x00, 0x00, 0x05};
  EXPECT_EQ(Checksum::section(tail), 0x0005);
  EXPECT_EQ(Checksum::section({}), 0);
}

// The eight-byte loads must agree with the word-at-a-time definition at every length, wrapping included.
TEST(Checksum, SectionMatchesTheWordSumAtEveryLength)
{
  const auto wordSum = [](ByteSpan bytes) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      std::uint32_t word = 0;
      for (std::size_t k = 0; k < 4 && i + k < bytes.size(); ++k)
        word |= static_cast<std::uint32_t>(bytes[i + k]) << (8 * k);
      sum += word;
    }
    return static_cast<std::uint16_t>(sum + (sum >> 16));
  };
  Bytes bytes(3968);
  std::uint32_t state = 0x2468ACE1;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 23);
  }
  for (std::size_t length = 0; length <= 40; ++length)
    ASSERT_EQ(Checksum::section(ByteSpan(bytes).first(length)), wordSum(ByteSpan(bytes).first(length)))
        << "length " << length;
  EXPECT_EQ(Checksum::section(bytes), wordSum(bytes));
  const Bytes ones(3968, 0xFF);
  EXPECT_EQ(Checksum::section(ones), wordSum(ones)) << "the 32-bit sum wraps";
}

TEST(Checksum, BlockSumsLittleEndianWords)
{
  EXPECT_EQ(Checksum::block({}), 0);
  const Bytes odd = {0x01, 0x02, 0x03};
  EXPECT_EQ(Checksum::block(odd), 0x0204);
  const Bytes ff(48, 0xFF);
  EXPECT_EQ(Checksum::block(ff), 0xFFE8);
}
