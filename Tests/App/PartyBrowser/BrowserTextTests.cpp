#include <gtest/gtest.h>

#include "OstrelTolv/Gen1/Gen1Presentation.h"
#include "OstrelTolv/PartyBrowser/BrowserLayout.h"
#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"

using namespace ostrel;

TEST(BrowserText, CustomNickname)
{
  struct Case {
    const char* nickname;
    const char* species;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases = {
      {"PIKACHU", "Pikachu", std::nullopt},
      {"  pikachu\t", "Pikachu", std::nullopt},
      {"   ", "Pikachu", std::nullopt},
      {"", "Pikachu", std::nullopt},
      {" SPARKY ", "Pikachu", QStringLiteral("SPARKY")},
      {"PIKACHU\n", "Pikachu", QStringLiteral("PIKACHU\n")}, // line breaks are not trimmed
      {"Species #84", "Species #84", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nickname);
    EXPECT_EQ(browser::customNickname(QString::fromUtf8(c.nickname), QString::fromUtf8(c.species)),
              c.expected);
  }
  EXPECT_EQ(browser::trimHorizontalWhitespace(QStringLiteral("\u00A0\u2003name \t")), QStringLiteral("name"));
}

TEST(BrowserText, CommittedNumbers)
{
  struct Case {
    QString text;
    std::optional<std::int64_t> expected;
  };
  const std::vector<Case> cases = {
      {QStringLiteral("12a34"), 1234},
      {QStringLiteral("99999"), 65535},
      {QStringLiteral("0042"), 42},
      {QStringLiteral("abc"), std::nullopt},
      {QStringLiteral("65,536"), 65535},
      {QStringLiteral(""), std::nullopt},
      {QStringLiteral("---"), std::nullopt},
      {QStringLiteral("9223372036854775807"), 65535}, // the largest 64-bit number: clamped
      {QStringLiteral("9223372036854775808"), std::nullopt}, // beyond 64 bits: not read at all
      {QStringLiteral("99999999999999999999999"), std::nullopt},
      {QStringLiteral("١٢"), std::nullopt},               // Arabic-Indic digits are numbers, not ASCII
      {QStringLiteral("½"), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(browser::parseCommittedNumber(c.text, 0, 65535), c.expected);
  }
}

TEST(BrowserText, CodePointOrder)
{
  EXPECT_TRUE(browser::codePointLess(QStringLiteral("Double Edge"), QStringLiteral("Double-Edge")));
  EXPECT_TRUE(browser::codePointLess(QStringLiteral("Zap"), QStringLiteral("absorb")));
  EXPECT_TRUE(browser::codePointLess(QStringLiteral("Move #400"), QStringLiteral("Move 33")));
  // Composed and decomposed é compare equal.
  EXPECT_FALSE(browser::codePointLess(QStringLiteral("Pok\u00E9"), QStringLiteral("Poke\u0301")));
  EXPECT_FALSE(browser::codePointLess(QStringLiteral("Poke\u0301"), QStringLiteral("Pok\u00E9")));
}

TEST(BrowserLayout, WidthThresholdAndFloatingInspector)
{
  EXPECT_TRUE(browser::isWideBrowser(1250));
  EXPECT_FALSE(browser::isWideBrowser(1249.5));
  EXPECT_EQ(browser::floatingInspectorSize({700, 500}), QSizeF(460, 468));
  EXPECT_EQ(browser::floatingInspectorSize({400, 1000}), QSizeF(368, 720));
  EXPECT_EQ(browser::floatingInspectorSize({20, 20}), QSizeF(0, 0));
}

TEST(Gen1Presentation, BoxSteppingNeverWraps)
{
  const auto box = Gen1Center::boxAt;
  EXPECT_EQ(steppedBox(box(0), -1, 12), Gen1Center::party());
  EXPECT_EQ(steppedBox(box(11), 1, 12), Gen1Center::party());
  EXPECT_EQ(steppedBox(box(4), -1, 12), box(3));
  EXPECT_EQ(steppedBox(box(4), 1, 12), box(5));
  EXPECT_EQ(steppedBox(Gen1Center::party(), 1, 12), Gen1Center::party());
  EXPECT_EQ(steppedBox(box(3), 1, 0), box(3)); // no readable boxes: nothing happens
}

TEST(Gen1Presentation, TrainerTexts)
{
  EXPECT_EQ(gen12PlayTimeText(0, 5), QStringLiteral("0:05"));
  EXPECT_EQ(gen12PlayTimeText(255, 59), QStringLiteral("255:59"));
  EXPECT_EQ(gen12HPFraction(30, 20), 1.0);
  EXPECT_EQ(gen12HPFraction(0, 20), 0.0);
  EXPECT_EQ(gen12HPFraction(5, 0), 1.0);
  EXPECT_DOUBLE_EQ(gen12HPFraction(10, 20), 0.5);
}
