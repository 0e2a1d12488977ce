#include <cmath>

#include <gtest/gtest.h>

#include <QColor>

#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel {
namespace {

::testing::AssertionResult near(const QColor& actual, double r, double g, double b, double a = 1.0)
{
  const double tolerance = 0.002;
  const QColor c = actual.toRgb();
  if (std::abs(c.redF() - r) > tolerance || std::abs(c.greenF() - g) > tolerance ||
      std::abs(c.blueF() - b) > tolerance || std::abs(c.alphaF() - a) > tolerance)
    return ::testing::AssertionFailure()
           << "got " << c.redF() << ", " << c.greenF() << ", " << c.blueF() << ", " << c.alphaF()
           << "; expected " << r << ", " << g << ", " << b << ", " << a;
  return ::testing::AssertionSuccess();
}

TEST(DesignTokens, MembersCarryTheirComponents)
{
  EXPECT_TRUE(near(Palette::inkTop(), 0.106, 0.126, 0.149));
  EXPECT_TRUE(near(Palette::gold(), 0.894, 0.782, 0.514));
  EXPECT_TRUE(near(Palette::bronzeText(), 0.88, 0.77, 0.58));
  EXPECT_TRUE(near(Palette::hairline(), 0.64, 0.67, 0.74, 0.17));
  EXPECT_TRUE(near(Palette::onGold(), 0.15, 0.11, 0.04));
  EXPECT_TRUE(near(Palette::playerHere(), 0.30, 0.64, 0.99));
  EXPECT_TRUE(near(Palette::panelRaisedDark(), 0.14, 0.13, 0.12));
  // The text tints are bronzeText at lower opacities: same hue, only the opacity differs.
  EXPECT_TRUE(near(Palette::textSecondary(), 0.88, 0.77, 0.58, 0.80));
  EXPECT_TRUE(near(Palette::textTertiary(), 0.88, 0.77, 0.58, 0.68));
  EXPECT_TRUE(near(Palette::textDisabled(), 0.88, 0.77, 0.58, 0.46));
  // One value for every reader.
  EXPECT_EQ(&Palette::gold(), &Palette::gold());
}

TEST(DesignTokens, GradientsSpanTheirStops)
{
  const QGradientStops gold = Palette::goldText().stops();
  ASSERT_EQ(gold.size(), 5);
  EXPECT_TRUE(near(gold.front().second, 0.99, 0.95, 0.78));
  EXPECT_EQ(gold.back().second, Palette::goldDeep());
  EXPECT_EQ(Palette::ringMetal().stops().size(), 8);
  const QGradientStops stroke = Palette::bronzeStrokeGradient().stops();
  ASSERT_EQ(stroke.size(), 3);
  EXPECT_TRUE(near(stroke.front().second, 0.82, 0.68, 0.48, 0.85));
}

TEST(DesignTokens, MixMovesTowardTheOtherColourAndIsOpaque)
{
  const QColor black(Qt::black);
  const QColor white(Qt::white);
  struct Case {
    double amount;
    double expected;
  };
  for (const Case& c : {Case{-0.5, 0.0}, Case{0.0, 0.0}, Case{0.5, 0.5}, Case{1.0, 1.0}, Case{3.0, 1.0}}) {
    SCOPED_TRACE(c.amount);
    EXPECT_TRUE(near(mix(black, white, c.amount), c.expected, c.expected, c.expected));
  }
  // A translucent base gives an opaque result; an invalid base reads as medium grey, an invalid other as
  // white.
  EXPECT_TRUE(near(mix(Palette::hairline(), black, 0), 0.64, 0.67, 0.74));
  EXPECT_TRUE(near(mix(QColor(), black, 0), 0.5, 0.5, 0.5));
  EXPECT_TRUE(near(mix(black, QColor(), 1), 1, 1, 1));
}

TEST(DesignTokens, LegibleForegroundFollowsTheContrastRule)
{
  struct Case {
    QColor fill;
    QColor expected;
  };
  const Case cases[] = {
      {Qt::black, Qt::white},
      {Qt::white, Qt::black},
      {Palette::gold(), Qt::black},
      {Palette::inkTop(), Qt::white},
      {QColor::fromRgbF(0.5f, 0.5f, 0.5f), Qt::black}, // L ≈ 0.214: black wins
      {QColor(), Qt::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fill.name().toStdString());
    EXPECT_EQ(legibleForeground(c.fill), c.expected);
  }
  // Around the crossover (L = 0.179, sRGB grey ≈ 0.459) the answer flips from white to black.
  EXPECT_EQ(legibleForeground(QColor::fromRgbF(0.45f, 0.45f, 0.45f)), QColor(Qt::white));
  EXPECT_EQ(legibleForeground(QColor::fromRgbF(0.47f, 0.47f, 0.47f)), QColor(Qt::black));
}

TEST(DesignTokens, DesaturatedLowersSaturationAndBrightness)
{
  const QColor red = QColor::fromRgbF(1, 0, 0);
  // Amount 0 still lowers brightness to 95 %; amount 1 leaves a grey at 95 %.
  EXPECT_TRUE(near(desaturated(red, 0), 0.95, 0, 0));
  EXPECT_TRUE(near(desaturated(red, 1), 0.95, 0.95, 0.95));
  const QColor half = desaturated(red, 0.5);
  EXPECT_NEAR(half.hsvSaturationF(), 0.5, 0.01);
  EXPECT_NEAR(half.valueF(), 0.95, 0.01);
  EXPECT_NEAR(half.hsvHueF(), 0.0, 0.01);
  // Opacity is kept.
  EXPECT_NEAR(desaturated(Palette::hairline(), 0.3).alphaF(), 0.17, 0.002);
}

} // namespace
} // namespace ostrel
