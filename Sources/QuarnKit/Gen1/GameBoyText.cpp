#include "QuarnKit/Gen1/GameBoyText.h"

#include "QuarnKit/Core/TextUnicode.h"

namespace quarn::detail {
namespace {
constexpr std::uint8_t gameBoyTerminator = 0x50;
}

GameBoyCharsetTable
makeGameBoyCharsetTable(const std::vector<std::pair<std::uint8_t, char32_t>>& byteToChar,
                        const std::vector<std::pair<std::uint8_t, std::string>>& decodeOnly)
{
  GameBoyCharsetTable table;
  for (const auto& [byte, character] : byteToChar) {
    const std::string text = TextUnicode::utf8(character);
    table.decodeText[byte] = text;
    table.charToByte.emplace(TextUnicode::nfc(text), byte);
  }
  for (const auto& [byte, text] : decodeOnly)
    table.decodeText[byte] = text;
  return table;
}

std::string decodeGameBoyText(const GameBoyCharsetTable& table, ByteSpan bytes)
{
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (byte == gameBoyTerminator)
      break;
    const auto& entry = table.decodeText[byte];
    text += entry ? *entry : std::string("?");
  }
  return text;
}

Bytes encodeGameBoyText(const GameBoyCharsetTable& table, std::string_view text, std::int64_t length)
{
  // A negative length is a caller error; it gives no bytes rather than stopping the process.
  const std::size_t size = length > 0 ? static_cast<std::size_t>(length) : 0;
  Bytes out;
  out.reserve(size);
  if (size == 0)
    return out;
  // One byte is always left for the terminator.
  for (const std::string& character : TextUnicode::nfcCharacters(text)) {
    if (out.size() >= size - 1)
      break;
    const auto found = table.charToByte.find(character);
    if (found != table.charToByte.end())
      out.push_back(found->second);
  }
  out.resize(size, gameBoyTerminator);
  return out;
}

} // namespace quarn::detail
