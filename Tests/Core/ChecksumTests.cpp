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

TEST(Checksum, BlockSumsLittleEndianWords)
{
  EXPECT_EQ(Checksum::block({}), 0);
  const Bytes odd = {0x01, 0x02, 0x03};
  EXPECT_EQ(Checksum::block(odd), 0x0204);
  const Bytes ff(48, 0xFF);
  EXPECT_EQ(Checksum::block(ff), 0xFFE8);
}
