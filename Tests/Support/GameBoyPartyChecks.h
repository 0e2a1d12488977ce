#pragma once

#include <gtest/gtest.h>

// Checks the Generation I and II party tests share.
namespace quarn::test::gameboy {

// Pikachu raised to level 50 with DVs 10/5/3/12 (HP DV 6) and no stat experience: the level, experience
// and the stats both generations compute alike.
template <class Mon> void expectLevel50Pikachu(const Mon& p)
{
  EXPECT_EQ(p.level, 50);
  EXPECT_EQ(p.experience, 125000);
  EXPECT_EQ(p.maxHP, 101);
  EXPECT_EQ(p.attack, 70);
  EXPECT_EQ(p.defense, 40);
  EXPECT_EQ(p.speed, 98);
}

} // namespace quarn::test::gameboy
