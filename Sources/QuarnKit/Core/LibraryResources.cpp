#include "QuarnKit/Core/LibraryResources.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

namespace quarn::LibraryResources {

namespace {

std::mutex& explicitLock()
{
  static std::mutex lock;
  return lock;
}

std::optional<std::filesystem::path>& explicitFolder()
{
  static std::optional<std::filesystem::path> folder;
  return folder;
}

std::optional<std::filesystem::path> executableFolder()
{
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty())
    return std::nullopt;
  return exe.parent_path();
}

} // namespace

std::vector<std::filesystem::path> searchFolders()
{
  {
    std::scoped_lock guard(explicitLock());
    if (explicitFolder())
      return {*explicitFolder()};
  }

  std::vector<std::filesystem::path> folders;
  const auto add = [&folders](const std::filesystem::path& folder) {
    auto normal = folder.lexically_normal();
    if (std::find(folders.begin(), folders.end(), normal) == folders.end())
      folders.push_back(std::move(normal));
  };

  if (const char* env = std::getenv(std::string(environmentVariable).c_str()); env != nullptr && *env != '\0')
    add(env);
  if (const auto exeDir = executableFolder()) {
    add(*exeDir / ".." / "share" / "QuarnKit");
    add(*exeDir / "share" / "QuarnKit");
    std::filesystem::path ancestor = *exeDir / "..";
    for (int level = 0; level < 3; ++level) {
      ancestor /= "..";
      add(ancestor / "share" / "QuarnKit");
    }
  }
  return folders;
}

std::optional<std::filesystem::path> locate(const std::filesystem::path& relative)
{
  for (const auto& folder : searchFolders()) {
    std::error_code ec;
    auto candidate = folder / relative;
    if (std::filesystem::exists(candidate, ec) && !ec)
      return candidate;
  }
  return std::nullopt;
}

void setExplicitFolder(std::optional<std::filesystem::path> folder)
{
  std::scoped_lock guard(explicitLock());
  explicitFolder() = std::move(folder);
}

} // namespace quarn::LibraryResources
