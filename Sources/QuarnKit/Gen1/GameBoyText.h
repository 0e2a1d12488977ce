#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "QuarnKit/Core/ByteIO.h"

// The shared machinery of the Generation I and II character sets, which differ only in their tables.
namespace quarn::detail {

struct GameBoyCharsetTable {
  // Each byte's decoded text: single characters, the font's word glyphs and decode-only codes.
  std::array<std::optional<std::string>, 256> decodeText;
  // Character (NFC form of one user-perceived character) to byte; only the byte map's own pairs.
  std::unordered_map<std::string, std::uint8_t> charToByte;
};

// Builds a table from the byte map (encoded both ways) and decode-only texts (word glyphs and codes the
// games draw as another code's character).
GameBoyCharsetTable
makeGameBoyCharsetTable(const std::vector<std::pair<std::uint8_t, char32_t>>& byteToChar,
                        const std::vector<std::pair<std::uint8_t, std::string>>& decodeOnly);

std::string decodeGameBoyText(const GameBoyCharsetTable& table, ByteSpan bytes);
Bytes encodeGameBoyText(const GameBoyCharsetTable& table, std::string_view text, std::int64_t length);

} // namespace quarn::detail
