#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "QuarnKit/Gen5/Gen5SaveFile.h"
#include "Support/ByteDiff.h"
#include "Support/Gen5ImageBuilder.h"

using namespace quarn;
using quarn::test::Gen5ImageBuilder;
using Layout = Gen5SaveFile::Layout;
using Copy = Gen5SaveFile::Copy;

namespace {

Gen5SaveFile::LoadError loadError(const Bytes& data)
{
  try {
    Gen5SaveFile file(data);
  } catch (const Gen5SaveFile::LoadError& e) {
    return e;
  }
  ADD_FAILURE() << "image loaded";
  return Gen5SaveFile::LoadError::unrecognized();
}

} // namespace

TEST(Gen5SaveFile, BlockTablesFollowTheirRules)
{
  struct Case {
    Layout layout;
    std::size_t count;
    std::int64_t tableOffset, tableLength;
  };
  for (const Case& c :
       {Case{Layout::blackWhite, 70, 0x23F00, 0x8C}, Case{Layout::black2White2, 74, 0x25F00, 0x94}}) {
    const auto& blocks = Gen5SaveFile::blocks(c.layout);
    ASSERT_EQ(blocks.size(), c.count);
    const std::int64_t footerCRC = c.tableOffset + c.tableLength + 14;
    EXPECT_EQ(blocks.back(),
              (Gen5SaveFile::BlockDescriptor{c.tableOffset, c.tableLength, footerCRC, footerCRC}));
    EXPECT_EQ(blocks[0], (Gen5SaveFile::BlockDescriptor{0, 0x3E0, 0x3E2, c.tableOffset}));
    EXPECT_EQ(blocks[24].offset, 0x17400);
    for (std::size_t i = 1; i < blocks.size(); ++i) {
      // Blocks and their stored CRCs never overlap the next block.
      EXPECT_LT(blocks[i - 1].offset + blocks[i - 1].length + 4, blocks[i].offset + 1) << i;
      EXPECT_GT(blocks[i].length, 0) << i;
    }
  }
  EXPECT_EQ(Gen5SaveFile::blocksBW()[52].offset, 0x21200);
  EXPECT_EQ(Gen5SaveFile::blocksBW()[55],
            (Gen5SaveFile::BlockDescriptor{0x21600, 0x4D4, 0x21AD6, 0x23F00 + 110}));
  EXPECT_EQ(Gen5SaveFile::blocksB2W2()[54].length, 0x4DC);
  EXPECT_EQ(Gen5SaveFile::blocksB2W2()[72].offset, 0x25E00);
}

// The blocks the save model reads, with places and sizes written out from the public descriptions of the
// formats: box n at 0x400 + 0x1000 × (n − 1), the party at 0x18E00, the trainer at 0x19400, and each block's
// CRC two bytes after its end, mirrored in the checksum table at 0x100 bytes before the copy's end.
TEST(Gen5SaveFile, TheModelsBlocksSitWhereTheFormatPutsThem)
{
  struct Row {
    Layout layout;
    std::size_t index;
    std::int64_t offset, length;
    std::int64_t stride;
  };
  const Row rows[] = {
      {Layout::blackWhite, 1, 0x400, 0xFF0, 0x24000},
      {Layout::blackWhite, 24, 0x17400, 0xFF0, 0x24000},
      {Layout::blackWhite, 26, 0x18E00, 0x534, 0x24000},
      {Layout::black2White2, 1, 0x400, 0xFF0, 0x26000},
      {Layout::black2White2, 24, 0x17400, 0xFF0, 0x26000},
      {Layout::black2White2, 26, 0x18E00, 0x534, 0x26000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(rawValue(row.layout)) + " block " + std::to_string(row.index));
    EXPECT_EQ(static_cast<std::int64_t>(Gen5SaveFile::stride(row.layout)), row.stride);
    const auto& block = Gen5SaveFile::blocks(row.layout).at(row.index);
    EXPECT_EQ(block.offset, row.offset);
    EXPECT_EQ(block.length, row.length);
    EXPECT_EQ(block.checksumOffset, row.offset + row.length + 2);
    EXPECT_EQ(block.mirrorOffset, row.stride - 0x100 + 2 * static_cast<std::int64_t>(row.index));
  }
  for (Layout layout : Gen5SaveFile::allLayouts)
    EXPECT_EQ(Gen5SaveFile::blocks(layout).at(27).offset, 0x19400) << rawValue(layout);
}

TEST(Gen5SaveFile, TrailerIsSplitOnlyWithItsSignature)
{
  const Bytes signed_ = Gen5ImageBuilder(Layout::blackWhite).withTrailer().build();
  ASSERT_EQ(signed_.size(), 524410u);
  Gen5SaveFile file(signed_);
  EXPECT_EQ(file.dsvTrailer().size(), 122u);
  EXPECT_EQ(file.serialized(), signed_);
  // A handed buffer is taken over whole: the same image and trailer as a copied one.
  EXPECT_EQ(Gen5SaveFile(Bytes(signed_)), file);
  file.write(Bytes{9}, 27, 0x30);
  file.recomputeBlockChecksum(27);
  const Bytes written = file.serialized();
  ASSERT_EQ(written.size(), 524410u);
  EXPECT_TRUE(std::equal(written.end() - 122, written.end(), signed_.end() - 122));

  EXPECT_EQ(loadError(Gen5ImageBuilder(Layout::blackWhite).withTrailer(false).build()),
            Gen5SaveFile::LoadError::invalidImageSize(524410));
  for (std::size_t size : {std::size_t{0}, std::size_t{524287}, std::size_t{524289}}) {
    Bytes data = Gen5ImageBuilder(Layout::blackWhite).build();
    data.resize(size);
    EXPECT_EQ(loadError(data), Gen5SaveFile::LoadError::invalidImageSize(size));
  }
  // A plain image whose tail looks like a trailer is just an image.
  Bytes plain = Gen5ImageBuilder(Layout::black2White2).build();
  const std::string sig(Gen5SaveFile::dsvSignature);
  std::copy(sig.begin(), sig.end(), plain.end() - 16);
  const Gen5SaveFile loaded(plain);
  EXPECT_TRUE(loaded.dsvTrailer().empty());
  EXPECT_EQ(loaded.serialized(), plain);
  EXPECT_EQ(Gen5SaveFile(Bytes(plain)), loaded);
}

TEST(Gen5SaveFile, RecognisesEachLayout)
{
  for (Layout layout : Gen5SaveFile::allLayouts) {
    const Bytes image =
        Gen5ImageBuilder(layout).fillPattern(Copy::primary, 3).fillPattern(Copy::backup, 4).build();
    const Gen5SaveFile file(image);
    EXPECT_EQ(file.layout(), layout) << rawValue(layout);
    EXPECT_TRUE(file.allBlockChecksumsValid());
    EXPECT_EQ(file.serialized(), image);
  }
  // Black 2/White 2: the Black/White footer positions do not hold a valid footer.
  const Bytes b2w2 = Gen5ImageBuilder(Layout::black2White2).build();
  EXPECT_EQ(Gen5SaveFile(b2w2).layout(), Layout::black2White2);
  EXPECT_EQ(Gen5SaveFile::layoutFromRawValue("black2White2"), Layout::black2White2);
  EXPECT_EQ(Gen5SaveFile::layoutFromRawValue("b2w2"), std::nullopt);
  EXPECT_EQ(loadError(Bytes(Gen5SaveFile::imageSize, 0)), Gen5SaveFile::LoadError::unrecognized());
}

TEST(Gen5SaveFile, PicksTheActiveCopy)
{
  struct Case {
    const char* name;
    std::uint32_t primary, backup;
    std::function<void(Gen5ImageBuilder&)> damage;
    Copy expected;
    // The newest copy was damaged and the older one is loaded.
    bool fallback = false;
  };
  const auto none = [](Gen5ImageBuilder&) {};
  const Case cases[] = {
      {"backup newer", 5, 6, none, Copy::backup},
      {"primary newer", 6, 5, none, Copy::primary},
      {"equal counters", 7, 7, none, Copy::primary},
      {"backup wrapped to 0", 0xFFFFFFFF, 0, none, Copy::backup},
      {"primary wrapped to 0", 0, 0xFFFFFFFF, none, Copy::primary},
      {"bad primary block", 9, 1, [](Gen5ImageBuilder& b) { b.corruptBlock(Copy::primary, 40); },
       Copy::backup, true},
      {"bad primary mirror", 9, 1, [](Gen5ImageBuilder& b) { b.corruptMirror(Copy::primary, 3); },
       Copy::backup, true},
      {"bad backup box", 1, 9, [](Gen5ImageBuilder& b) { b.corruptBlock(Copy::backup, 24); }, Copy::primary,
       true},
      {"bad older backup", 9, 1, [](Gen5ImageBuilder& b) { b.corruptBlock(Copy::backup, 24); }, Copy::primary},
      {"no primary footer", 9, 1, [](Gen5ImageBuilder& b) { b.omitFooter(Copy::primary); }, Copy::backup},
  };
  for (Layout layout : Gen5SaveFile::allLayouts) {
    for (const Case& c : cases) {
      Gen5ImageBuilder builder(layout);
      builder.setSaveCounter(Copy::primary, c.primary).setSaveCounter(Copy::backup, c.backup);
      c.damage(builder);
      const Gen5SaveFile file(builder.build());
      EXPECT_EQ(file.activeCopy(), c.expected) << rawValue(layout) << ": " << c.name;
      EXPECT_EQ(file.gameLoad(), c.fallback ? Gen5SaveFile::GameLoad::fallback : Gen5SaveFile::GameLoad::current)
          << rawValue(layout) << ": " << c.name;
      EXPECT_EQ(file.activeCopyBase(), static_cast<std::size_t>(c.expected) * Gen5SaveFile::stride(layout));
    }
  }
}

TEST(Gen5SaveFile, NoValidCopyOnceALayoutIsSettled)
{
  const Bytes image = Gen5ImageBuilder(Layout::blackWhite)
                          .corruptBlock(Copy::primary, 26)
                          .corruptMirror(Copy::backup, 0)
                          .build();
  EXPECT_EQ(loadError(image), Gen5SaveFile::LoadError::noValidCopy());
  const Bytes b2w2 = Gen5ImageBuilder(Layout::black2White2)
                         .corruptBlock(Copy::primary, 70)
                         .corruptBlock(Copy::backup, 73)
                         .build();
  EXPECT_EQ(loadError(b2w2), Gen5SaveFile::LoadError::noValidCopy());
}

TEST(Gen5SaveFile, WriteRefreshesBlockMirrorAndFooter)
{
  for (Layout layout : Gen5SaveFile::allLayouts) {
    const Bytes image = Gen5ImageBuilder(layout)
                            .fillPattern(Copy::primary, 1)
                            .fillPattern(Copy::backup, 2)
                            .setSaveCounter(Copy::primary, 3)
                            .setSaveCounter(Copy::backup, 4)
                            .build();
    Gen5SaveFile file(image);
    ASSERT_EQ(file.activeCopy(), Copy::backup);
    const auto footerBefore = file.copyFooter(Copy::backup);

    const std::size_t blockIndex = 52;
    file.write(Bytes{0x11, 0x22, 0x33, 0x44}, blockIndex, 0);
    EXPECT_FALSE(file.blockChecksum(blockIndex, Copy::backup).valid);
    file.recomputeBlockChecksum(blockIndex);

    const auto checksum = file.blockChecksum(blockIndex, Copy::backup);
    EXPECT_TRUE(checksum.valid) << rawValue(layout);
    EXPECT_EQ(checksum.storedCRC, checksum.mirrorStoredCRC);
    const auto footerAfter = file.copyFooter(Copy::backup);
    EXPECT_TRUE(footerAfter.valid);
    EXPECT_EQ(footerAfter.saveCounter, footerBefore.saveCounter);
    EXPECT_EQ(footerAfter.declaredLength, footerBefore.declaredLength);
    EXPECT_TRUE(file.allBlockChecksumsValid());

    // Exactly: the data, the block's CRC, its mirror slot and the footer CRC; the primary copy untouched.
    const std::size_t base = Gen5SaveFile::stride(layout);
    const auto& d = Gen5SaveFile::blocks(layout)[blockIndex];
    const std::vector<test::ByteRange> allowed = {{base + static_cast<std::size_t>(d.offset), 4},
                                                  {base + static_cast<std::size_t>(d.checksumOffset), 2},
                                                  {base + static_cast<std::size_t>(d.mirrorOffset), 2},
                                                  {base + Gen5SaveFile::footerOffset(layout) + 14, 2}};
    EXPECT_TRUE(test::changesOutside(image, file.serialized(), allowed).empty())
        << test::describe(test::changedRanges(image, file.serialized()));

    const Gen5SaveFile reloaded(file.serialized());
    EXPECT_EQ(reloaded.activeCopy(), Copy::backup);
  }
}

TEST(Gen5SaveFileDeathTest, WriteAcrossABlockEndIsAPrecondition)
{
  Gen5SaveFile file(Gen5ImageBuilder(Layout::blackWhite).build());
  EXPECT_DEATH(file.write(Bytes{1, 2}, 27, 0x67), "block");
  EXPECT_DEATH(file.write(Bytes{1}, 70, 0), "block");
}
