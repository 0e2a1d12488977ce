#include "Support/Gen45RecordBuilder.h"

#include <stdexcept>

namespace quarn::test {

namespace {
// The 24 stored orders of the four blocks, by shuffle index ((PID >> 13) & 31) % 24.
constexpr std::array<std::string_view, 24> orders = {
    "ABCD", "ABDC", "ACBD", "ACDB", "ADBC", "ADCB", "BACD", "BADC", "BCAD", "BCDA", "BDAC", "BDCA",
    "CABD", "CADB", "CBAD", "CBDA", "CDAB", "CDBA", "DABC", "DACB", "DBAC", "DBCA", "DCAB", "DCBA"};
} // namespace

Gen45RecordBuilder& Gen45RecordBuilder::pid(std::uint32_t value)
{
  pid_ = value;
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::header(std::uint16_t value)
{
  header_ = value;
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::u8(Block block, std::size_t offset, std::uint8_t value)
{
  blocks_.at(block).at(offset) = value;
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::u16(Block block, std::size_t offset, std::uint16_t value)
{
  u8(block, offset, static_cast<std::uint8_t>(value));
  return u8(block, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

Gen45RecordBuilder& Gen45RecordBuilder::u32(Block block, std::size_t offset, std::uint32_t value)
{
  u16(block, offset, static_cast<std::uint16_t>(value));
  return u16(block, offset + 2, static_cast<std::uint16_t>(value >> 16));
}

Gen45RecordBuilder& Gen45RecordBuilder::units(Block block, std::size_t offset,
                                              const std::vector<std::uint16_t>& units)
{
  for (std::size_t i = 0; i < units.size(); ++i)
    u16(block, offset + 2 * i, units[i]);
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::partyTail(std::size_t size)
{
  tail_.assign(size, 0);
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::tailU8(std::size_t offset, std::uint8_t value)
{
  tail_.at(offset) = value;
  return *this;
}

Gen45RecordBuilder& Gen45RecordBuilder::tailU16(std::size_t offset, std::uint16_t value)
{
  tailU8(offset, static_cast<std::uint8_t>(value));
  return tailU8(offset + 1, static_cast<std::uint8_t>(value >> 8));
}

std::uint16_t Gen45RecordBuilder::checksum() const
{
  std::uint32_t sum = 0;
  for (const auto& block : blocks_)
    for (std::size_t i = 0; i < block.size(); i += 2)
      sum += static_cast<std::uint32_t>(block[i] | (block[i + 1] << 8));
  return static_cast<std::uint16_t>(sum);
}

std::string_view Gen45RecordBuilder::storedOrder(std::uint32_t pid)
{
  return orders[((pid >> 13) & 31) % 24];
}

Bytes Gen45RecordBuilder::stream(const Bytes& data, std::uint32_t seed)
{
  if (data.size() % 2 != 0)
    throw std::invalid_argument("odd stream length");
  Bytes out = data;
  std::uint32_t state = seed;
  for (std::size_t i = 0; i < out.size(); i += 2) {
    state = state * 0x41C64E6Du + 0x6073u;
    out[i] ^= static_cast<std::uint8_t>(state >> 16);
    out[i + 1] ^= static_cast<std::uint8_t>(state >> 24);
  }
  return out;
}

Bytes Gen45RecordBuilder::plaintext() const
{
  Bytes out(8, 0);
  const std::uint16_t sum = checksum();
  for (int i = 0; i < 4; ++i)
    out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(pid_ >> (8 * i));
  out[4] = static_cast<std::uint8_t>(header_);
  out[5] = static_cast<std::uint8_t>(header_ >> 8);
  out[6] = static_cast<std::uint8_t>(sum);
  out[7] = static_cast<std::uint8_t>(sum >> 8);
  for (char letter : storedOrder(pid_)) {
    const auto& block = blocks_[static_cast<std::size_t>(letter - 'A')];
    out.insert(out.end(), block.begin(), block.end());
  }
  out.insert(out.end(), tail_.begin(), tail_.end());
  return out;
}

Bytes Gen45RecordBuilder::encrypted() const
{
  const Bytes plain = plaintext();
  Bytes out(plain.begin(), plain.begin() + 8);
  const Bytes region = stream(Bytes(plain.begin() + 8, plain.begin() + 136), checksum());
  out.insert(out.end(), region.begin(), region.end());
  if (!tail_.empty()) {
    const Bytes tail = stream(tail_, pid_);
    out.insert(out.end(), tail.begin(), tail.end());
  }
  return out;
}

} // namespace quarn::test
