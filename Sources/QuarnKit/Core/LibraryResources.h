#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// The library's resource folder (gamedata.sqlite, Mechanics/). Search order, first folder holding the
// resource wins:
//   1. an explicit folder set with setExplicitFolder() (tests, tools) - when set, it is the only one
//   searched;
//   2. the folder named by the environment variable QUARNKIT_DATA_DIR;
//   3. the install data folder, <executable folder>/../share/QuarnKit;
//   4. a folder next to the executable, <executable folder>/share/QuarnKit, then the build tree's
//      share/QuarnKit found by walking up at most three more folders from the executable.
namespace quarn::LibraryResources {

inline constexpr std::string_view environmentVariable = "QUARNKIT_DATA_DIR";

// The candidate folders in search order (they need not exist).
std::vector<std::filesystem::path> searchFolders();
// The path of `relative` (a file or a folder) in the first candidate folder that holds it; nothing when none
// does. Only existence is tested.
std::optional<std::filesystem::path> locate(const std::filesystem::path& relative);
// Pins the search to one folder; nothing restores the normal search.
void setExplicitFolder(std::optional<std::filesystem::path> folder);

} // namespace quarn::LibraryResources
