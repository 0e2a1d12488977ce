#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen1/Gen1Charset.h"
#include "QuarnKit/Gen2/Gen2Charset.h"
#include "QuarnKit/Gen3/Gen3Charset.h"
#include "QuarnKit/Gen4/Gen4Charset.h"
#include "QuarnKit/Gen5/Gen5Charset.h"

using namespace quarn;

namespace {

using Units = std::vector<std::uint16_t>;

Bytes filled(Bytes prefix, std::size_t length, std::uint8_t pad)
{
  prefix.resize(length, pad);
  return prefix;
}

Units filledUnits(Units prefix, std::size_t length, std::uint16_t pad)
{
  prefix.resize(length, pad);
  return prefix;
}

const std::string eAcuteComposed = "\u00E9";
const std::string eAcuteDecomposed = "e\u0301";
const std::string emoji = "\U0001F600";

} // namespace

// MARK: Generation I and II

TEST(Gen1Charset, DecodeStopsAtTerminator)
{
  struct Case {
    Bytes bytes;
    std::string gen1;
    std::string gen2;
  };
  const std::vector<Case> cases = {
      {{0x80, 0x8E, 0x50, 0x80}, "AO", "AO"},
      {{0x80, 0xA0, 0xF6, 0xFF}, "Aa09", "Aa09"},
      {{}, "", ""},
      {{0x50, 0x80}, "", ""},
      {{0x00, 0x51}, "??", "??"},
      {{0x54}, "POK\u00E9", "POK\u00E9"},
      {{0xE1, 0xE2}, "PKMN", "PKMN"},
      {{0x5D}, "TRAINER", "TRAINER"},
      {{0xBA}, "\u00E9", "?"},
      {{0xC0, 0xC5}, "??", "\u00C4\u00FC"},
      {{0xEA, 0xE9}, "??", "\u00E9&"},
      {{0xF0}, "\u00A5", "\u00A5"},
      {{0xF1}, "\u00D7", "\u00D7"},
      {{0xF2, 0xE8}, "..", ".."},
      {{0xEF, 0xF5, 0xE0, 0x7F}, "\u2642\u2640' ", "\u2642\u2640' "},
      {{0xDF, 0xEB}, "??", "\u2190\u2192"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Gen1Charset::decode(c.bytes), c.gen1) << "first byte " << (c.bytes.empty() ? -1 : c.bytes[0]);
    EXPECT_EQ(Gen2Charset::decode(c.bytes), c.gen2) << "first byte " << (c.bytes.empty() ? -1 : c.bytes[0]);
  }
}

TEST(Gen1Charset, EncodeKeepsRoomForTerminator)
{
  struct Case {
    std::string text;
    std::int64_t length;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"RED", 11, filled({0x91, 0x84, 0x83}, 11, 0x50)},
      {"ABCDEFGHIJKL", 11, filled({0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89}, 11, 0x50)},
      {"A" + emoji + "B", 11, filled({0x80, 0x81}, 11, 0x50)},
      {"A+%B", 11, filled({0x80, 0x81}, 11, 0x50)},
      {"", 11, Bytes(11, 0x50)},
      {"AB", 1, {0x50}},
      {"AB", 0, {}},
      {"AB", -3, {}},
      {"aA", 4, {0xA0, 0x80, 0x50, 0x50}},
      {"\u00D7.", 4, {0xF1, 0xE8, 0x50, 0x50}},
      {"POK\u00E9", 5, {0x8F, 0x8E, 0x8A, 0xBA, 0x50}},
      {"POK" + eAcuteDecomposed, 5, {0x8F, 0x8E, 0x8A, 0xBA, 0x50}},
      {"\u00A5\u00C4", 3, {0x50, 0x50, 0x50}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen1Charset::encode(c.text, c.length), c.expected) << c.text << " / " << c.length;
}

TEST(Gen2Charset, EncodeUsesItsOwnTable)
{
  struct Case {
    std::string text;
    std::int64_t length;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"POK\u00E9", 5, {0x8F, 0x8E, 0x8A, 0xEA, 0x50}},
      {"POK" + eAcuteDecomposed, 5, {0x8F, 0x8E, 0x8A, 0xEA, 0x50}},
      {"\u00A5\u00C4" + std::string("o\u0308"), 4, {0xF0, 0xC0, 0xC4, 0x50}},
      {"\u2190&\u2192", 4, {0xDF, 0xE9, 0xEB, 0x50}},
      {"GOLD", 11, filled({0x86, 0x8E, 0x8B, 0x83}, 11, 0x50)},
      // An accent with no precomposed byte makes a character the set lacks: it is dropped whole.
      {"A\u0302B", 4, {0x81, 0x50, 0x50, 0x50}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen2Charset::encode(c.text, c.length), c.expected) << c.text << " / " << c.length;
}

TEST(Gen2Charset, RoundTripsEveryEncodableByte)
{
  for (int byte = 0; byte < 256; ++byte) {
    const Bytes one = {static_cast<std::uint8_t>(byte), 0x50};
    for (const auto& [decode, encode] : {std::pair{&Gen1Charset::decode, &Gen1Charset::encode},
                                         std::pair{&Gen2Charset::decode, &Gen2Charset::encode}}) {
      const std::string text = decode(one);
      const Bytes back = encode(text, 2);
      // Bytes that encode back are exactly the byte map; word glyphs and decode-only codes come back as other
      // bytes or not at all.
      if (back[0] == byte) {
        EXPECT_EQ(decode(back), text);
      }
    }
  }
  EXPECT_EQ(Gen1Charset::encode(Gen1Charset::decode(Bytes{0xF2}), 2), (Bytes{0xE8, 0x50}));
}

// MARK: Generation III

TEST(Gen3Charset, Decode)
{
  struct Case {
    Bytes bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{0xBB, 0xD5, 0xFF, 0xD6}, "Aa"},
      {{0x0A, 0x00}, "? "},
      {{}, ""},
      {{0xFF, 0xBB}, ""},
      {{0xA1, 0xAA, 0xD4, 0xEE}, "09Zz"},
      {{0xB4, 0xB5, 0xB6, 0xB0}, "\u2019\u2642\u2640\u2026"},
      {{0x1B, 0xF1, 0xEF, 0xF0}, "\u00E9\u00C4\u25B6:"},
      {{0x2F, 0xF7, 0xFE}, "???"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen3Charset::decode(c.bytes), c.expected) << c.expected;
}

TEST(Gen3Charset, DecodeJapanese)
{
  struct Case {
    Bytes bytes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{0x60, 0x6F, 0x8B, 0xFF, 0xFF}, "タマゴ"},
      {{0x01, 0x50, 0x51, 0xA0}, "あっアッ"},
      {{0x00, 0xA1, 0xBB, 0xEE, 0xAB, 0xAE}, "\u30000Az！ー"},
      {{0xB5, 0xB6, 0xF7}, "\u2642\u2640?"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen3Charset::decodeJapanese(c.bytes), c.expected) << c.expected;
}

TEST(Gen3Charset, Encode)
{
  struct Case {
    std::string text;
    std::int64_t length;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"Aa", 7, {0xBB, 0xD5, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"ABCDEFGH", 7, {0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1}},
      {"A" + emoji + "B", 4, {0xBB, 0xBC, 0xFF, 0xFF}},
      {"'", 1, {0xB4}},
      {"", 10, Bytes(10, 0xFF)},
      {"", 0, {}},
      {"A", -1, {}},
      {eAcuteComposed + eAcuteDecomposed, 3, {0x1B, 0x1B, 0xFF}},
      {"E\u0301", 2, {0x06, 0xFF}},
      {"a b", 4, {0xD5, 0x00, 0xD6, 0xFF}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen3Charset::encode(c.text, c.length), c.expected) << c.text << " / " << c.length;
  EXPECT_EQ(Gen3Charset::decode(Gen3Charset::encode("Farfetch'd", 10)), "Farfetch\u2019d");
}

TEST(Gen3Charset, EveryMappedByteRoundTrips)
{
  int mapped = 0;
  for (int byte = 0; byte < 0xFF; ++byte) {
    const Bytes one = {static_cast<std::uint8_t>(byte)};
    const std::string text = Gen3Charset::decode(one);
    ASSERT_FALSE(text.empty());
    if (text == "?" && byte != 0xAC)
      continue;
    ++mapped;
    EXPECT_EQ(Gen3Charset::encode(text, 1), one) << "byte " << byte;
  }
  EXPECT_EQ(mapped, 141);
}

// MARK: Generation IV

TEST(Gen4Charset, Decode)
{
  struct Case {
    Units units;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{0x0132, 0x0149, 0xFFFF, 0x0133}, "He"},
      {{}, ""},
      {{0xFFFF, 0x0132}, ""},
      {{0x0000, 0x0120, 0x01E3, 0x01EB}, "????"},
      {{0x0121, 0x012A, 0x0144, 0x015E}, "09Zz"},
      {{0x015F, 0x0176, 0x0196, 0x019E}, "\u00C0\u00D7\u00F7\u00FF"},
      {{0x01B3, 0x01DE, 0x01E2, 0x01EA}, "\u2019 \u2009\uFF3F"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen4Charset::decode(c.units), c.expected) << c.expected;

  const Bytes block = {0x00, 0x32, 0x01, 0x49, 0x01, 0x33};
  EXPECT_EQ(Gen4Charset::decode(ByteSpan(block).subspan(1)), "He"); // a slice, its trailing odd byte ignored
  const Bytes terminated = {0x32, 0x01, 0xFF, 0xFF, 0x33, 0x01};
  EXPECT_EQ(Gen4Charset::decode(terminated), "H");
}

TEST(Gen4Charset, Encode)
{
  struct Case {
    std::string text;
    std::int64_t length;
    Units expected;
  };
  const std::vector<Case> cases = {
      {"Hi!", 8, filledUnits({0x0132, 0x014D, 0x01AB}, 8, 0xFFFF)},
      {"O'K", 4, {0x0139, 0x01B3, 0x0135, 0xFFFF}},
      {"A\u4E00B", 4, {0x012B, 0x012C, 0xFFFF, 0xFFFF}},
      {"ABCDEFGHIJ", 8, {0x012B, 0x012C, 0x012D, 0x012E, 0x012F, 0x0130, 0x0131, 0x0132}},
      {"AB", 0, {}},
      {"", 3, {0xFFFF, 0xFFFF, 0xFFFF}},
      {eAcuteDecomposed + eAcuteComposed, 3, {0x0188, 0x0188, 0xFFFF}},
      {"a b", 3, {0x0145, 0x01DE, 0x0146}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen4Charset::encode(c.text, c.length), c.expected) << c.text << " / " << c.length;
  EXPECT_EQ(Gen4Charset::decode(Gen4Charset::encode("'", 2)), "\u2019");
}

TEST(Gen4Charset, EveryMappedCodeRoundTrips)
{
  int mapped = 0;
  for (int code = 0; code < 0x0300; ++code) {
    const Units one = {static_cast<std::uint16_t>(code)};
    const std::string text = Gen4Charset::decode(one);
    if (text == "?" && code != 0x01AC)
      continue;
    ++mapped;
    EXPECT_EQ(Gen4Charset::encode(text, 1), one) << "code " << code;
  }
  EXPECT_EQ(mapped, 197);
}

// MARK: Generation V

TEST(Gen5Charset, Decode)
{
  struct Case {
    Units units;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{'A', 'b', 0x0000, 'C'}, "Ab"},
      {{'A', 0xFFFF, 'C'}, "A"},
      {{}, ""},
      {{0xFFFF, 'A'}, ""},
      {{0x246D, 0x246E, 0x2642, 0x2640}, "\u2642\u2640\u2642\u2640"},
      {{0xD83D, 0xDE00, 'x'}, "??x"},
      {{0x30D4, 0x00E9}, "\u30D4\u00E9"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen5Charset::decode(c.units), c.expected) << c.expected;
  const Bytes odd = {'H', 0x00, 'i', 0x00, '!'};
  EXPECT_EQ(Gen5Charset::decode(odd), "Hi");
}

TEST(Gen5Charset, Encode)
{
  struct Case {
    std::string text;
    std::int64_t length;
    std::int64_t language;
    Units expected;
  };
  const std::vector<Case> cases = {
      {"Tom", 8, 2, {'T', 'o', 'm', 0xFFFF, 0, 0, 0, 0}},
      {"Seventh", 8, 2, {'S', 'e', 'v', 'e', 'n', 't', 'h', 0xFFFF}},
      {"NineChars", 8, 2, {'N', 'i', 'n', 'e', 'C', 'h', 'a', 0xFFFF}},
      {"Anything", 1, 2, {0xFFFF}},
      {"Anything", 0, 2, {}},
      {"", 3, 2, {0xFFFF, 0, 0}},
      {"Nido\u2642", 6, 1, {'N', 'i', 'd', 'o', 0x246D, 0xFFFF}},
      {"Nido\u2640", 6, 8, {'N', 'i', 'd', 'o', 0x246E, 0xFFFF}},
      {"\u30CB\u2642", 4, 1, {0x30CB, 0x2642, 0xFFFF, 0}},
      {"\u30CB\u2642", 4, 8, {0x30CB, 0x246D, 0xFFFF, 0}},
      {"\uE000\u2642", 3, 1, {0xE000, 0x246D, 0xFFFF}},
      // A supplementary character across the cut leaves its first half, which decodes as "?".
      {"A" + emoji, 3, 2, {'A', 0xD83D, 0xFFFF}},
      {eAcuteDecomposed, 3, 2, {0x00E9, 0xFFFF, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen5Charset::encode(c.text, c.length, c.language), c.expected) << c.text << " / " << c.length;
  EXPECT_EQ(Gen5Charset::decode(Gen5Charset::encode("A" + emoji, 3, 2)), "A?");
}

TEST(Gen5Charset, EncodeNameCutsBetweenWholeScalars)
{
  struct Case {
    std::string text;
    std::int64_t length;
    Units expected;
  };
  const std::vector<Case> cases = {
      {"A" + emoji, 3, {'A', 0xFFFF, 0}},
      {"A" + emoji, 4, {'A', 0xD83D, 0xDE00, 0xFFFF}},
      {"Nido\u2642", 6, {'N', 'i', 'd', 'o', 0x246D, 0xFFFF}},
      {eAcuteDecomposed + "x", 3, {0x00E9, 'x', 0xFFFF}},
      {"Anything", 1, {0xFFFF}},
      {"Anything", 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Gen5Charset::encodeName(c.text, c.length, 2), c.expected) << c.text << " / " << c.length;
}
