#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/QuarnKit.h"

namespace quarn::test {
namespace {

namespace fs = std::filesystem;

// Each library folder's layer: a folder may include its own layer's folders and every lower one.
const std::map<std::string, int>& layers()
{
  static const std::map<std::string, int> table{
      {"Core", 0},        {"Gen1", 1},     {"Gen2", 1},    {"Gen3", 1},     {"Gen4", 1},
      {"Gen5", 1},        {"GameData", 1}, {"Dozoduz", 2}, {"Progress", 3}, {"Records", 4},
      {"Walkthrough", 4}, {"Legality", 4}, {"Engines", 4},
  };
  return table;
}

fs::path libraryRoot()
{
  return fs::path(QUARN_SOURCE_DIR) / "Sources" / "QuarnKit";
}

TEST(LibraryLayout, OnlyTheUmbrellaHeaderAndBuildFileSitAtTheTop)
{
  std::vector<std::string> loose;
  for (const auto& entry : fs::directory_iterator(libraryRoot())) {
    const auto name = entry.path().filename();
    if (entry.is_regular_file() && name != "QuarnKit.h" && name != "CMakeLists.txt")
      loose.push_back(name.string());
  }
  EXPECT_EQ(loose, std::vector<std::string>{});
}

TEST(LibraryLayout, EveryFolderHasALayerAndIncludesNothingAboveIt)
{
  const std::regex include(R"(#include\s+"QuarnKit/([A-Za-z0-9]+)/)");
  for (const auto& entry : fs::recursive_directory_iterator(libraryRoot())) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
      continue;
    const auto relative = fs::relative(entry.path(), libraryRoot());
    if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end())
      continue; // the umbrella header
    const std::string folder = relative.begin()->string();
    ASSERT_TRUE(layers().contains(folder)) << "folder without a layer: " << folder;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    for (std::sregex_iterator it(source.begin(), source.end(), include), end; it != end; ++it) {
      const std::string target = (*it)[1];
      ASSERT_TRUE(layers().contains(target)) << relative << " includes unknown folder " << target;
      // A generation folder may build on an earlier generation's (Gen4 on Gen3), never a later one.
      const bool earlierGeneration =
          target.starts_with("Gen") && folder.starts_with("Gen") && target < folder;
      if (target != folder && !earlierGeneration) {
        EXPECT_LT(layers().at(target), layers().at(folder)) << relative << " includes from " << target;
      }
    }
  }
}

TEST(LibraryLayout, UmbrellaHeaderCarriesTheVersion)
{
  EXPECT_FALSE(QuarnKit::version.empty());
}

} // namespace
} // namespace quarn::test
