#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Theme.h"

namespace ostrel {
namespace {

TEST(Theme, AppliesTheDarkPaletteFusionAndTheUIFont)
{
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  Theme::apply(*app);
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), Palette::surface());
  EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), Palette::selection());
  EXPECT_EQ(QApplication::font().pixelSize(), 13);
  EXPECT_FALSE(app->styleSheet().isEmpty());
  // The style sheet is generated from the tokens, not written with colour literals.
  EXPECT_FALSE(Theme::styleSheet().contains(QLatin1Char('#')));
}

TEST(Theme, TextGlyphsAreCoveredByTheUIFontOrItsFallback)
{
  const QStringList families = Theme::fontFamilies();
  ASSERT_FALSE(families.isEmpty()) << "neither Inter nor its fallback is installed";
  EXPECT_EQ(families.front(), QStringLiteral("Inter"));
  // ♂ ♀ ⚲ ⚥ × · — −
  for (char32_t glyph :
       {U'\u2642', U'\u2640', U'\u26B2', U'\u26A5', U'\u00D7', U'\u00B7', U'\u2014', U'\u2212'}) {
    bool covered = false;
    for (const QString& family : families) {
      QFont font(family);
      font.setPixelSize(13);
      covered = covered || QFontMetrics(font).inFontUcs4(glyph);
    }
    EXPECT_TRUE(covered) << "U+" << std::hex << static_cast<unsigned>(glyph);
  }
}

} // namespace
} // namespace ostrel
