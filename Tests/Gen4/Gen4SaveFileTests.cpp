#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen4/Gen4SaveFile.h"
#include "Support/ByteDiff.h"
#include "Support/Gen4ImageBuilder.h"

using namespace quarn;
using quarn::test::Gen4ImageBuilder;
using Layout = Gen4SaveFile::Layout;
using BlockKind = Gen4SaveFile::BlockKind;
using Copy = Gen4SaveFile::Copy;

namespace {

Gen4SaveFile::LoadError loadError(const Bytes& data)
{
  try {
    Gen4SaveFile file(data);
  } catch (const Gen4SaveFile::LoadError& e) {
    return e;
  }
  ADD_FAILURE() << "image loaded";
  return Gen4SaveFile::LoadError::unrecognized();
}

} // namespace

TEST(Gen4SaveFile, CRCIsCCITTFalse)
{
  const std::string check = "123456789";
  const Bytes bytes(check.begin(), check.end());
  EXPECT_EQ(Gen4SaveFile::crc16ccitt(bytes), 0x29B1);
  EXPECT_EQ(Gen4SaveFile::crc16ccitt(bytes, 3, 3), 0xFFFF);
  EXPECT_EQ(Gen4SaveFile::crc16ccitt(Bytes{}), 0xFFFF);
}

// The sixteen- and eight-byte folding must agree with the bit-at-a-time definition at every length and
// alignment.
TEST(Gen4SaveFile, CRCMatchesTheBitwiseDefinitionAtEveryLengthAndOffset)
{
  const auto bitwise = [](const Bytes& bytes, std::size_t begin, std::size_t end) {
    std::uint32_t crc = 0xFFFF;
    for (std::size_t i = begin; i < end; ++i) {
      crc ^= static_cast<std::uint32_t>(bytes[i]) << 8;
      for (int bit = 0; bit < 8; ++bit)
        crc = (crc & 0x8000) ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    return static_cast<std::uint16_t>(crc);
  };
  Bytes bytes(4099);
  std::uint32_t state = 0x12345678;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(state >> 23);
  }
  for (std::size_t begin = 0; begin < 9; ++begin)
    for (std::size_t length = 0; length <= 200; ++length)
      ASSERT_EQ(Gen4SaveFile::crc16ccitt(bytes, begin, begin + length), bitwise(bytes, begin, begin + length))
          << "begin " << begin << " length " << length;
  EXPECT_EQ(Gen4SaveFile::crc16ccitt(bytes), bitwise(bytes, 0, bytes.size()));
  EXPECT_EQ(Gen4SaveFile::crc16ccitt(bytes, 3, 4098), bitwise(bytes, 3, 4098));
}

TEST(Gen4SaveFile, RefusesEverySizeButTheImageSize)
{
  const Bytes valid = Gen4ImageBuilder(Layout::diamondPearl).build();
  for (std::size_t size : {std::size_t{0}, std::size_t{524287}, std::size_t{524289}, std::size_t{524410}}) {
    Bytes data = valid;
    data.resize(size, 0);
    if (size == 524410) {
      const std::string sig = "|-DESMUME SAVE-|";
      std::copy(sig.begin(), sig.end(), data.end() - 16);
    }
    EXPECT_EQ(loadError(data), Gen4SaveFile::LoadError::invalidImageSize(size)) << size;
  }
  EXPECT_EQ(loadError(Bytes(Gen4SaveFile::imageSize, 0)), Gen4SaveFile::LoadError::unrecognized());
}

TEST(Gen4SaveFile, DetectsEachLayout)
{
  for (Layout layout : Gen4SaveFile::allLayouts) {
    const Bytes image = Gen4ImageBuilder(layout).build();
    const Gen4SaveFile file(image);
    EXPECT_EQ(file.layout(), layout) << rawValue(layout);
    EXPECT_TRUE(file.allFootersValid());
    EXPECT_EQ(file.serialized(), image);
    // A handed buffer is taken over, not copied, and loads the same.
    EXPECT_EQ(Gen4SaveFile(Bytes(image)), file);
    // A valid image of another layout never forms a Diamond/Pearl footer.
    if (layout != Layout::diamondPearl) {
      EXPECT_FALSE(
          Gen4SaveFile::footer(image, Layout::diamondPearl, BlockKind::general, Copy::primary).valid);
    }
  }
}

TEST(Gen4SaveFile, PlatinumDetectedFromBackupAlone)
{
  const Bytes image = Gen4ImageBuilder(Layout::platinum)
                          .omitFooter(BlockKind::general, Copy::primary)
                          .omitFooter(BlockKind::storage, Copy::primary)
                          .build();
  const Gen4SaveFile file(image);
  EXPECT_EQ(file.layout(), Layout::platinum);
  EXPECT_EQ(file.activeCopy(BlockKind::general), Copy::backup);
  EXPECT_EQ(file.activeCopy(BlockKind::storage), Copy::backup);
  EXPECT_FALSE(file.allFootersValid());
}

TEST(Gen4SaveFile, LayoutRawValues)
{
  EXPECT_EQ(rawValue(Layout::heartGoldSoulSilver), "heartGoldSoulSilver");
  EXPECT_EQ(Gen4SaveFile::layoutFromRawValue("platinum"), Layout::platinum);
  EXPECT_EQ(Gen4SaveFile::layoutFromRawValue("Platinum"), std::nullopt);
}

TEST(Gen4SaveFile, FooterValidityNeedsEveryField)
{
  const Gen4ImageBuilder builder(Layout::diamondPearl);
  const Bytes good = builder.build();
  const auto range = Gen4SaveFile::blockRange(Layout::diamondPearl, BlockKind::storage, Copy::primary);
  const std::size_t footer = range.upperBound - 20;
  struct Case {
    const char* name;
    std::size_t offset;
  };
  // Each mutation breaks one field: block counter is not checked, the others are.
  const Case cases[] = {{"signature", footer + 12},
                        {"declared size", footer + 8},
                        {"block ID", footer + 16},
                        {"CRC", footer + 18},
                        {"data", range.lowerBound + 5}};
  for (const Case& c : cases) {
    Bytes image = good;
    image[c.offset] ^= 0x01;
    const auto f = Gen4SaveFile::footer(image, Layout::diamondPearl, BlockKind::storage, Copy::primary);
    EXPECT_FALSE(f.valid) << c.name;
  }
  Bytes image = good;
  image[footer + 4] ^= 0x01;
  EXPECT_TRUE(Gen4SaveFile::footer(image, Layout::diamondPearl, BlockKind::storage, Copy::primary).valid);
}

TEST(Gen4SaveFile, NewerComparesSaveThenBlockCounters)
{
  auto f = [](std::uint32_t save, std::optional<std::uint32_t> block) {
    Gen4SaveFile::Footer footer;
    footer.saveCounter = save;
    footer.blockCounter = block;
    return footer;
  };
  struct Case {
    Gen4SaveFile::Footer a, b;
    bool expected;
  };
  const Case cases[] = {
      {f(5, 1), f(6, 1), false},
      {f(6, 1), f(5, 9), true},
      {f(0, 1), f(0xFFFFFFFF, 1), true},
      {f(0xFFFFFFFF, 1), f(0, 1), false},
      {f(7, 3), f(7, 4), false},
      {f(7, 4), f(7, 3), true},
      {f(7, 4), f(7, 4), true},
      {f(7, 0), f(7, 0xFFFFFFFF), true},
      {f(7, std::nullopt), f(7, 9), true},
      {f(1, std::nullopt), f(2, std::nullopt), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gen4SaveFile::newer(c.a, c.b), c.expected)
        << c.a.saveCounter << "/" << c.a.blockCounter.value_or(0) << " vs " << c.b.saveCounter << "/"
        << c.b.blockCounter.value_or(0);
}

TEST(Gen4SaveFile, ChoosesTheActiveCopyPerBlock)
{
  struct Case {
    const char* name;
    std::uint32_t primarySave, primaryBlock, backupSave, backupBlock;
    bool primaryDamaged, backupDamaged;
    Copy expected;
    bool hgssExpectedDiffers; // HeartGold/SoulSilver has no block counter: equal save counters keep primary
  };
  const Case cases[] = {
      {"equal counters", 4, 2, 4, 2, false, false, Copy::primary, false},
      {"backup newer", 5, 1, 6, 1, false, false, Copy::backup, false},
      {"primary newer", 6, 1, 5, 1, false, false, Copy::primary, false},
      {"primary wrapped to 0", 0, 1, 0xFFFFFFFF, 1, false, false, Copy::primary, false},
      {"backup wrapped to 0", 0xFFFFFFFF, 1, 0, 1, false, false, Copy::backup, false},
      {"block counter decides", 7, 3, 7, 4, false, false, Copy::backup, true},
      {"damaged primary", 9, 1, 2, 1, true, false, Copy::backup, false},
      {"damaged backup", 2, 1, 9, 1, false, true, Copy::primary, false},
  };
  for (Layout layout : Gen4SaveFile::allLayouts) {
    for (const Case& c : cases) {
      Gen4ImageBuilder builder(layout);
      for (BlockKind kind : Gen4SaveFile::allBlockKinds) {
        builder.setCounters(kind, Copy::primary, c.primarySave, c.primaryBlock);
        builder.setCounters(kind, Copy::backup, c.backupSave, c.backupBlock);
      }
      if (c.primaryDamaged) {
        builder.corrupt(BlockKind::general, Copy::primary).corrupt(BlockKind::storage, Copy::primary);
      }
      if (c.backupDamaged) {
        builder.corrupt(BlockKind::general, Copy::backup).corrupt(BlockKind::storage, Copy::backup);
      }
      const Gen4SaveFile file(builder.build());
      Copy expected = c.expected;
      if (layout == Layout::heartGoldSoulSilver && c.hgssExpectedDiffers)
        expected = Copy::primary;
      EXPECT_EQ(file.activeCopy(BlockKind::general), expected) << rawValue(layout) << ": " << c.name;
      EXPECT_EQ(file.activeCopy(BlockKind::storage), expected) << rawValue(layout) << ": " << c.name;
    }
  }
}

TEST(Gen4SaveFile, BlocksChooseTheirCopiesIndependently)
{
  const Gen4SaveFile file(Gen4ImageBuilder(Layout::heartGoldSoulSilver)
                              .corrupt(BlockKind::general, Copy::backup)
                              .corrupt(BlockKind::storage, Copy::primary)
                              .build());
  EXPECT_EQ(file.activeCopy(BlockKind::general), Copy::primary);
  EXPECT_EQ(file.activeCopy(BlockKind::storage), Copy::backup);
}

namespace {

// One footer of a decision row: its save counter (also its block counter) and whether it is valid.
struct Side {
  std::uint32_t counter;
  bool valid = true;
};

Side bad(std::uint32_t counter)
{
  return {counter, false};
}

struct DecisionRow {
  const char* name;
  Side generalPrimary, generalBackup, storagePrimary, storageBackup;
  Gen4SaveFile::GameLoad result;
  Copy general, storage;
};

void checkDecisionRows(Layout layout, const std::vector<DecisionRow>& rows)
{
  for (const DecisionRow& row : rows) {
    Gen4ImageBuilder builder(layout);
    const auto place = [&](BlockKind kind, Copy copy, const Side& side) {
      builder.setCounters(kind, copy, side.counter, side.counter);
      if (!side.valid)
        builder.corrupt(kind, copy);
    };
    place(BlockKind::general, Copy::primary, row.generalPrimary);
    place(BlockKind::general, Copy::backup, row.generalBackup);
    place(BlockKind::storage, Copy::primary, row.storagePrimary);
    place(BlockKind::storage, Copy::backup, row.storageBackup);
    const Gen4SaveFile file(builder.build());
    const std::string where = std::string(rawValue(layout)) + ": " + row.name;
    EXPECT_EQ(file.gameLoad(), row.result) << where;
    EXPECT_EQ(file.isDamaged(), row.result == Gen4SaveFile::GameLoad::refused) << where;
    EXPECT_EQ(file.activeCopy(BlockKind::general), row.general) << where;
    EXPECT_EQ(file.activeCopy(BlockKind::storage), row.storage) << where;
  }
}

constexpr auto current = Gen4SaveFile::GameLoad::current;
constexpr auto fallback = Gen4SaveFile::GameLoad::fallback;
constexpr auto refused = Gen4SaveFile::GameLoad::refused;
constexpr Copy P = Copy::primary;
constexpr Copy B = Copy::backup;

} // namespace

// Diamond/Pearl/Platinum: the general block's newer copy must match the newer storage copy's save counter,
// or the older general copy is loaded; with one general copy either storage copy may match it.
TEST(Gen4SaveFile, DiamondPearlPlatinumPairTheBlocksAsTheGameDoes)
{
  const std::vector<DecisionRow> rows = {
      {"both copies valid, newest agree", {5}, {4}, {5}, {4}, current, P, P},
      {"both copies valid, newest disagree", {6}, {5}, {4}, {5}, fallback, B, B},
      {"one general copy, newer storage agrees", {5}, bad(6), {5}, {4}, fallback, P, P},
      {"one general copy, older storage agrees", {5}, bad(6), {5}, {6}, fallback, P, P},
      {"one general copy, no storage agrees", {7}, bad(6), {5}, {6}, refused, P, B},
      {"one storage copy that agrees", {5}, {4}, {5}, bad(4), current, P, P},
      {"one storage copy that disagrees", {5}, {4}, bad(5), {4}, fallback, B, B},
      {"one copy each, same copy", bad(9), {4}, bad(9), {4}, current, B, B},
      {"one copy each, different copies", {5}, bad(9), bad(9), {5}, fallback, P, B},
  };
  checkDecisionRows(Layout::diamondPearl, rows);
  checkDecisionRows(Layout::platinum, rows);
}

// HeartGold/SoulSilver: both blocks come from one copy whose save counters agree (an invalid footer counts
// as 0), the newer general copy first, then the older; otherwise the game refuses the save.
TEST(Gen4SaveFile, HeartGoldSoulSilverLoadsOneCopyAsTheGameDoes)
{
  checkDecisionRows(
      Layout::heartGoldSoulSilver,
      {
          {"both copies valid, newer copy agrees", {5}, {4}, {5}, {4}, current, P, P},
          {"both valid, only the older copy agrees", {6}, {5}, {4}, {5}, fallback, B, B},
          {"both valid, no copy agrees", {6}, {5}, {4}, {3}, refused, P, P},
          {"one general copy that agrees", {5}, bad(6), {5}, {4}, fallback, P, P},
          {"one general copy that disagrees", {5}, bad(6), {4}, {6}, refused, P, B},
          {"one storage copy in the newer copy", {5}, {4}, {5}, bad(4), current, P, P},
          {"newer storage copy damaged", {5}, {4}, bad(5), {4}, fallback, B, B},
          {"newer storage damaged, older disagrees", {5}, {4}, bad(5), {3}, refused, P, B},
          {"an invalid footer counts as 0", {0}, {0xFFFFFFFF}, bad(7), {0xFFFFFFFF}, refused, P, B},
          {"one copy each, same copy", bad(9), {4}, bad(9), {4}, current, B, B},
          {"one copy each, different copies", {5}, bad(9), bad(9), {5}, refused, P, B},
      });
}

TEST(Gen4SaveFile, StorageWithoutValidCopyIsUnrecoverable)
{
  for (Layout layout : Gen4SaveFile::allLayouts) {
    const Bytes image = Gen4ImageBuilder(layout)
                            .corrupt(BlockKind::storage, Copy::primary)
                            .corrupt(BlockKind::storage, Copy::backup)
                            .build();
    EXPECT_EQ(loadError(image), Gen4SaveFile::LoadError::blockUnrecoverable(BlockKind::storage))
        << rawValue(layout);
  }
  // Without a general footer in either copy no layout is recognised at all.
  const Bytes noGeneral = Gen4ImageBuilder(Layout::platinum)
                              .corrupt(BlockKind::general, Copy::primary)
                              .corrupt(BlockKind::general, Copy::backup)
                              .build();
  EXPECT_EQ(loadError(noGeneral), Gen4SaveFile::LoadError::unrecognized());
}

TEST(Gen4SaveFile, WriteRefreshesOnlyTheActiveFooter)
{
  for (Layout layout : Gen4SaveFile::allLayouts) {
    Gen4ImageBuilder builder(layout);
    builder.fillPattern(BlockKind::general, Copy::primary, 1)
        .fillPattern(BlockKind::general, Copy::backup, 2);
    builder.setCounters(BlockKind::general, Copy::primary, 3, 8)
        .setCounters(BlockKind::general, Copy::backup, 4, 2)
        .setCounters(BlockKind::storage, Copy::primary, 3, 8)
        .setCounters(BlockKind::storage, Copy::backup, 4, 2);
    const Bytes image = builder.build();
    Gen4SaveFile file(image);
    ASSERT_EQ(file.activeCopy(BlockKind::general), Copy::backup);
    const Gen4SaveFile::Footer before = file.footer(BlockKind::general, Copy::backup);

    const Bytes payload = {0xDE, 0xAD, 0xBE, 0xEF};
    file.write(payload, BlockKind::general, 0x100);
    EXPECT_FALSE(file.footer(BlockKind::general, Copy::backup).valid);
    file.recomputeFooter(BlockKind::general);

    const Gen4SaveFile::Footer after = file.footer(BlockKind::general, Copy::backup);
    EXPECT_TRUE(after.valid) << rawValue(layout);
    EXPECT_EQ(after.saveCounter, before.saveCounter);
    EXPECT_EQ(after.blockCounter, before.blockCounter);
    const auto range = file.blockRange(BlockKind::general, Copy::backup);
    const std::vector<test::ByteRange> expected = {{range.lowerBound + 0x100, 4}, {range.upperBound - 2, 2}};
    const auto changed = test::changedRanges(image, file.serialized());
    EXPECT_TRUE(test::changesOutside(image, file.serialized(), expected).empty())
        << rawValue(layout) << ": " << test::describe(changed);
    EXPECT_EQ(file.activeBlock(BlockKind::general)[0x101], 0xAD);

    const Gen4SaveFile reloaded(file.serialized());
    EXPECT_EQ(reloaded.activeCopy(BlockKind::general), Copy::backup);
    EXPECT_EQ(reloaded.activeCopy(BlockKind::storage), file.activeCopy(BlockKind::storage));
  }
}

TEST(Gen4SaveFile, WriteUpToTheFooterIsAllowed)
{
  Gen4SaveFile file(Gen4ImageBuilder(Layout::heartGoldSoulSilver).build());
  const std::size_t dataSize = Gen4SaveFile::blockSize(Layout::heartGoldSoulSilver, BlockKind::storage) - 16;
  file.write(Bytes{1, 2}, BlockKind::storage, dataSize - 2);
  file.recomputeFooter(BlockKind::storage);
  EXPECT_TRUE(file.allFootersValid());
}

TEST(Gen4SaveFileDeathTest, WriteIntoTheFooterIsAPrecondition)
{
  Gen4SaveFile file(Gen4ImageBuilder(Layout::diamondPearl).build());
  const std::size_t dataSize = Gen4SaveFile::blockSize(Layout::diamondPearl, BlockKind::general) - 20;
  EXPECT_DEATH(file.write(Bytes{1, 2}, BlockKind::general, dataSize - 1), "footer|data area");
}
