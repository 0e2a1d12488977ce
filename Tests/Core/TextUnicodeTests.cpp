#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Core/TextUnicode.h"

using namespace quarn;

TEST(TextUnicode, CanonicalEquivalence)
{
  EXPECT_EQ(TextUnicode::nfc("e\u0301"), "\u00E9");
  EXPECT_TRUE(TextUnicode::canonicallyEqual("Pok\u00E9mon", "Poke\u0301mon"));
  EXPECT_FALSE(TextUnicode::canonicallyEqual("Pokemon", "Pok\u00E9mon"));
  // Compatibility forms are different text.
  EXPECT_FALSE(TextUnicode::canonicallyEqual("\uFF21", "A"));
}

TEST(TextUnicode, CharactersAreGraphemeClusters)
{
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  const std::string text = "e\u0301" + family + "\r\nA";
  EXPECT_EQ(TextUnicode::characters(text), (std::vector<std::string>{"e\u0301", family, "\r\n", "A"}));
  EXPECT_EQ(TextUnicode::nfcCharacters(text).front(), "\u00E9");
  EXPECT_EQ(TextUnicode::characterCount(text), 4u);
  EXPECT_EQ(TextUnicode::prefixCharacters(text, 2), "e\u0301" + family);
  EXPECT_EQ(TextUnicode::prefixCharacters(text, 9), text);
  EXPECT_EQ(TextUnicode::characterCount(""), 0u);
}

TEST(TextUnicode, ScalarsAndUTF16)
{
  const std::string text = "A\u00E9\U0001F600";
  EXPECT_EQ(TextUnicode::scalars(text), (std::u32string{U'A', U'\u00E9', U'\U0001F600'}));
  EXPECT_EQ(TextUnicode::utf16Units(text), (std::vector<std::uint16_t>{0x41, 0xE9, 0xD83D, 0xDE00}));
  EXPECT_EQ(TextUnicode::utf16Length(text), 4u);
  EXPECT_EQ(TextUnicode::utf8(0xD800), "\uFFFD");
}

TEST(TextUnicode, UTF8OfEachSequenceLength)
{
  const std::vector<std::pair<char32_t, std::string>> cases = {{0x00, std::string(1, '\0')},
                                                               {0x7F, "\x7F"},
                                                               {0x80, "\xC2\x80"},
                                                               {0x7FF, "\xDF\xBF"},
                                                               {0x800, "\xE0\xA0\x80"},
                                                               {0xFFFF, "\xEF\xBF\xBF"},
                                                               {0x10000, "\xF0\x90\x80\x80"},
                                                               {0x10FFFF, "\xF4\x8F\xBF\xBF"},
                                                               {0xDFFF, "\uFFFD"},
                                                               {0x110000, "\uFFFD"}};
  for (const auto& [scalar, bytes] : cases) {
    EXPECT_EQ(TextUnicode::utf8(scalar), bytes) << std::hex << static_cast<std::uint32_t>(scalar);
    std::string appended = "x";
    TextUnicode::appendUTF8(appended, scalar);
    EXPECT_EQ(appended, "x" + bytes);
  }
}

TEST(TextUnicode, InvalidUTF8ReadsAsReplacement)
{
  const std::string broken = std::string("A") + '\xC3' + "B" + "\xED\xA0\x80";
  const std::string clean = TextUnicode::sanitized(broken);
  EXPECT_EQ(TextUnicode::scalars(clean).substr(0, 3), (std::u32string{U'A', 0xFFFD, U'B'}));
  EXPECT_EQ(TextUnicode::nfc(broken), clean);
  EXPECT_EQ(TextUnicode::sanitized("ok \uFFFD"), "ok \uFFFD");
}
