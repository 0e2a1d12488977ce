#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Walkthrough/WalkthroughNotesStore.h"
#include "QuarnKit/Walkthrough/WalkthroughProgressStore.h"
#include "Support/ControllingTerminal.h"
#include "Support/PermissionsEnforced.h"
#include "Support/TempDir.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;

const SaveIdentity kMay(GameVariant::emerald, 12345, 54321, "MAY", 1);

std::string slurp(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void spill(const fs::path& file, const std::string& text)
{
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const fs::path& dir)
{
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class WalkthroughFiles : public ::testing::Test {
protected:
  test::TempDir temp;
  fs::path dir = temp / "OstrelTolv" / "Walkthrough";
  fs::path tickFile = dir / (kMay.slug() + "-emerald.json");
  fs::path noteFile = dir / (kMay.slug() + "-emerald-notes.json");
  WalkthroughProgressStore ticks{dir};
  WalkthroughNotesStore notes{dir};
};

TEST_F(WalkthroughFiles, WritesOneTickAsCompactSortedJSON)
{
  EXPECT_TRUE(ticks.ticks(kMay, GameVersion::emerald).empty());
  const auto outcome =
      ticks.setTicked("e.opening.starter", true, kMay, GameVersion::emerald, 90, 787500000.25);
  EXPECT_EQ(outcome.notice, std::nullopt);
  EXPECT_EQ(slurp(tickFile),
            R"([{"date":787500000.25,"stepKey":"e.opening.starter","totalPlayTimeMinutes":90}])");
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(tickFile).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(kMay.slug() + "-emerald.json", tickFile.filename().string());
}

TEST_F(WalkthroughFiles, TickingTwiceKeepsOneTickWithTheLaterDate)
{
  ticks.setTicked("a", true, kMay, GameVersion::emerald, 10, 100);
  ticks.setTicked("b", true, kMay, GameVersion::emerald, 20, 200);
  ticks.setTicked("a", true, kMay, GameVersion::emerald, 30, 300);
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald),
            (std::vector<ManualTick>{{"b", 20, 200}, {"a", 30, 300}}));
  ticks.setTicked("a", false, kMay, GameVersion::emerald, 40, 400);
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald), (std::vector<ManualTick>{{"b", 20, 200}}));
  // Unticking with no file at all writes an empty list.
  ticks.setTicked("a", false, kMay, GameVersion::ruby, 0, 0);
  EXPECT_EQ(slurp(dir / (kMay.slug() + "-ruby.json")), "[]");
  // Two versions, two files.
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::ruby).size(), 0u);
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald).size(), 1u);
}

TEST_F(WalkthroughFiles, TicksOfOneKeyWrittenByAnotherToolAreReadAndRemovedTogether)
{
  fs::create_directories(dir);
  spill(
      tickFile,
      R"([{"date":1,"stepKey":"a","totalPlayTimeMinutes":1,"extra":true},)"
      R"({"date":2,"stepKey":"b","totalPlayTimeMinutes":2},{"date":3,"stepKey":"a","totalPlayTimeMinutes":3}])");
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald).size(), 3u);
  const auto outcome = ticks.setTicked("a", false, kMay, GameVersion::emerald, 0, 0);
  EXPECT_EQ(outcome.notice, std::nullopt) << "unknown keys are not a fault";
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald), (std::vector<ManualTick>{{"b", 2, 2}}));
}

TEST_F(WalkthroughFiles, NotesAreTrimmedKeptWholeAndBlankTextDeletes)
{
  notes.setNote("a", "  keep  inner \n", kMay, GameVersion::emerald, 5);
  EXPECT_EQ(notes.notes(kMay, GameVersion::emerald), (std::vector<StepNote>{{"a", "keep  inner", 5}}));
  EXPECT_EQ(slurp(noteFile), R"([{"date":5.0,"stepKey":"a","text":"keep  inner"}])");
  notes.setNote("a", " \n\t ", kMay, GameVersion::emerald, 6);
  EXPECT_TRUE(notes.notes(kMay, GameVersion::emerald).empty());
  // No length limit: a long note, multi-byte letters included, is stored whole.
  std::string longNote;
  for (int i = 0; i < 6000; ++i)
    longNote += "x\u00E9";
  notes.setNote("b", longNote + " \n", kMay, GameVersion::emerald, 7);
  EXPECT_EQ(notes.notes(kMay, GameVersion::emerald).at(0).text, longNote);
}

TEST_F(WalkthroughFiles, ACorruptFileIsKeptAsideAndValidEntriesSurvive)
{
  fs::create_directories(dir);
  const std::string original = R"([{"date":1,"stepKey":"a","totalPlayTimeMinutes":5},{"stepKey":"b"},7])";
  spill(tickFile, original);
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald), (std::vector<ManualTick>{{"a", 5, 1}}));

  const auto outcome = ticks.setTicked("c", true, kMay, GameVersion::emerald, 9, 2);
  ASSERT_TRUE(outcome.notice.has_value());
  EXPECT_EQ(ticks.ticks(kMay, GameVersion::emerald), (std::vector<ManualTick>{{"a", 5, 1}, {"c", 9, 2}}));
  std::vector<std::string> aside;
  for (const auto& name : namesIn(dir)) {
    if (name.find(".corrupt-") != std::string::npos)
      aside.push_back(name);
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(slurp(dir / aside[0]), original);

  // Text that is not JSON at all reads as empty and is kept aside the same way.
  spill(noteFile, "not json");
  EXPECT_TRUE(notes.notes(kMay, GameVersion::emerald).empty());
  EXPECT_TRUE(notes.setNote("n", "text", kMay, GameVersion::emerald, 1).notice.has_value());
}

TEST_F(WalkthroughFiles, RefusesToReplaceWhatItCannotReadOrWrite)
{
  test::PermissionsEnforced enforced;
  QUARN_SKIP_UNLESS_BINDING(enforced);
  ticks.setTicked("a", true, kMay, GameVersion::emerald, 1, 1);
  const std::string before = slurp(tickFile);

  // A file that exists but cannot be read is left alone.
  fs::permissions(tickFile, fs::perms::none);
  EXPECT_TRUE(ticks.ticks(kMay, GameVersion::emerald).empty());
  EXPECT_THROW(ticks.setTicked("b", true, kMay, GameVersion::emerald, 2, 2), WalkthroughFileError);
  fs::permissions(tickFile, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(slurp(tickFile), before);

  // A read-only folder: the write fails, the old file stays and no temporary is left.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  try {
    ticks.setTicked("b", true, kMay, GameVersion::emerald, 2, 2);
    ADD_FAILURE() << "wrote into a read-only folder";
  } catch (const WalkthroughFileError& error) {
    EXPECT_EQ(error.kind, WalkthroughFileError::Kind::write);
    EXPECT_NE(std::string(error.what()).find(tickFile.string()), std::string::npos);
  }
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(slurp(tickFile), before);
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{".lock", tickFile.filename().string()}));
}

TEST_F(WalkthroughFiles, AFileThatCannotBeReadIsNeverReplaced)
{
  // A folder where the file should be cannot be read as one, whoever runs the test.
  fs::create_directories(tickFile / "inside");
  EXPECT_TRUE(ticks.ticks(kMay, GameVersion::emerald).empty());
  try {
    ticks.setTicked("a", true, kMay, GameVersion::emerald, 1, 1);
    ADD_FAILURE() << "an unreadable file was replaced";
  } catch (const WalkthroughFileError& error) {
    EXPECT_EQ(error.kind, WalkthroughFileError::Kind::read);
  }
  EXPECT_TRUE(fs::is_directory(tickFile / "inside"));
  EXPECT_EQ(namesIn(dir), (std::vector<std::string>{".lock", tickFile.filename().string()}));
}

// A terminal linked in a file's place is not taken as the program's controlling terminal when it is read.
TEST_F(WalkthroughFiles, ATerminalInAFilesPlaceIsNotTakenAsTheControllingTerminal)
{
  fs::create_directories(dir);
  const auto taken = test::takesControllingTerminal([&](const std::string& terminal) {
    fs::create_symlink(terminal, tickFile);
    ticks.ticks(kMay, GameVersion::emerald);
  });
  if (!taken)
    QUARN_SKIP_OUTSIDE_CI("no pseudo-terminal can be made here");
  EXPECT_FALSE(*taken);
}

TEST_F(WalkthroughFiles, RefusesOversizedFilesAndSweepsStaleTemporaries)
{
  fs::create_directories(dir);
  spill(tickFile, std::string(detail::WalkthroughJSONFile::maxFileBytes + 1, ' '));
  EXPECT_TRUE(ticks.ticks(kMay, GameVersion::emerald).empty());
  try {
    ticks.setTicked("a", true, kMay, GameVersion::emerald, 1, 1);
    ADD_FAILURE() << "an oversized file was replaced";
  } catch (const WalkthroughFileError& error) {
    EXPECT_EQ(error.kind, WalkthroughFileError::Kind::tooLarge);
  }
  fs::remove(tickFile);

  spill(dir / ".old.json.1.tmp", "x");
  spill(dir / ".new.json.2.tmp", "x");
  fs::last_write_time(dir / ".old.json.1.tmp", fs::file_time_type::clock::now() - std::chrono::hours(48));
  WalkthroughProgressStore fresh(dir);
  fresh.setTicked("a", true, kMay, GameVersion::emerald, 1, 1);
  EXPECT_FALSE(fs::exists(dir / ".old.json.1.tmp"));
  EXPECT_TRUE(fs::exists(dir / ".new.json.2.tmp"));
}

TEST_F(WalkthroughFiles, WithoutAFolderWritesAreRefused)
{
  WalkthroughProgressStore nowhere{fs::path()};
  EXPECT_TRUE(nowhere.ticks(kMay, GameVersion::emerald).empty());
  EXPECT_THROW(nowhere.setTicked("a", true, kMay, GameVersion::emerald, 1, 1), WalkthroughFileError);
}

TEST(WalkthroughDates, CountFromTheStartOf2001)
{
  EXPECT_DOUBLE_EQ(referenceDateSeconds(std::chrono::system_clock::from_time_t(978307200)), 0.0);
  EXPECT_DOUBLE_EQ(referenceDateSeconds(std::chrono::system_clock::from_time_t(978307260)), 60.0);
}

} // namespace
} // namespace quarn
