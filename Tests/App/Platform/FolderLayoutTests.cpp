// The application's folders only look down: an include from a folder into one on a higher level fails.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

// Its own namespace: CI compiles this folder's files together.
namespace folder_layout_tests {
namespace {

namespace fs = std::filesystem;

// Each folder's level, as ARCHITECTURE.md draws them: a folder includes from the levels below its own.
const std::map<std::string, int>& levels()
{
  static const std::map<std::string, int> table{
      // ostreltolv_model
      {"Platform", 0},
      {"Services", 1},
      {"Document", 2},
      {"Presentation", 3},
      {"Companions", 3},
      // ostreltolv_update
      {"Update", 4},
      // ostreltolv_app
      {"Design", 5},
      {"Desktop", 5},
      {"Editors", 6},
      {"PartyBrowser", 7},
      {"ReferenceBrowsers", 7},
      {"Records", 7},
      {"Dozoduz", 8},
      {"Gen45", 8},
      {"Gen1", 9},
      {"Gen2", 9},
      {"Gen3", 9},
      {"Gen4", 9},
      {"Gen5", 9},
      {"Walkthrough", 9},
      {"ItemTolv", 10},
      {"Shell", 11},
  };
  return table;
}

// The arrows allowed within one level: a generation's browser built on an earlier generation's.
const std::set<std::pair<std::string, std::string>>& sideways()
{
  static const std::set<std::pair<std::string, std::string>> pairs{{"Gen2", "Gen1"}, {"Gen5", "Gen4"}};
  return pairs;
}

fs::path appRoot()
{
  return fs::path(QUARN_SOURCE_DIR) / "App" / "OstrelTolv";
}

TEST(AppFolderLayout, EveryFolderHasALevelAndIncludesNothingAboveIt)
{
  const std::regex include(R"(#include\s+"OstrelTolv/([A-Za-z0-9]+)/)");
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(appRoot())) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
      continue;
    const auto relative = fs::relative(entry.path(), appRoot());
    if (std::next(relative.begin()) == relative.end())
      continue; // main.cpp sits at the top
    const std::string folder = relative.begin()->string();
    ASSERT_TRUE(levels().contains(folder)) << "folder without a level: " << folder;
    ++files;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), include), end; it != end; ++it) {
      const std::string target = (*it)[1];
      ASSERT_TRUE(levels().contains(target)) << relative << " includes unknown folder " << target;
      if (target != folder && !sideways().contains({folder, target})) {
        EXPECT_LT(levels().at(target), levels().at(folder)) << relative << " includes from " << target;
      }
    }
  }
  EXPECT_GT(files, 0);
}

// Work reaches the thread pool only through PoolTask, whose hand-over ThreadSanitizer sees, and results come
// back through PoolSignal: a task started any other way is one the thread-checked tests cannot judge.
TEST(AppFolderLayout, OnlyPoolTaskHandsWorkToThePool)
{
  const std::regex threading(
      R"(\b(QThreadPool|QtConcurrent|QSemaphore|std::thread|std::jthread|std::async)\b)");
  int files = 0;
  for (const fs::path& root : {appRoot(), fs::path(QUARN_SOURCE_DIR) / "Sources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp") ||
          (entry.path().parent_path().filename() == "Platform" && entry.path().stem() == "PoolTask"))
        continue;
      ++files;
      std::ifstream file(entry.path());
      std::stringstream text;
      text << file.rdbuf();
      const std::string source = text.str();
      std::smatch found;
      EXPECT_FALSE(std::regex_search(source, found, threading))
          << fs::relative(entry.path(), QUARN_SOURCE_DIR) << " uses " << found.str();
    }
  }
  EXPECT_GT(files, 0);
}

} // namespace
} // namespace folder_layout_tests
