#include "Support/SpeciesRecords.h"

#include <cstddef>

#include "QuarnKit/Core/ByteIO.h"
#include "QuarnKit/Gen4/Pk4Frame.h"

namespace quarn::test {

namespace {

template <class Record>
Record speciesRecord(std::uint16_t species, bool party, std::uint32_t pid, std::size_t partySize,
                     std::uint8_t level)
{
  Pk4Frame::PlainBlocks blocks{};
  writeU16LE(blocks, Pk4Frame::at(Pk4Block::growth, Pk4Frame::Growth::species), species);
  Bytes record(party ? partySize : 136, 0);
  Pk4Frame::storeBlocks(record, blocks, pid);
  if (party) {
    Bytes tail(partySize - 136, 0);
    tail[Pk4Frame::Tail::level] = level;
    Pk4Frame::storeTail(record, tail);
  }
  return Record(record, party);
}

} // namespace

Pk4 makePk4(std::uint16_t species, bool party, std::uint32_t pid)
{
  return speciesRecord<Pk4>(species, party, pid, 236, 50);
}

Pk5 makePk5(std::uint16_t species, bool party, std::uint32_t pid)
{
  return speciesRecord<Pk5>(species, party, pid, 220, 30);
}

} // namespace quarn::test
