#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "QuarnKit/Core/Error.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Progress/SaveIdentity.h"

namespace quarn {

// A step ticked by hand. `date` is seconds since 2001-01-01 00:00:00 UTC.
struct ManualTick {
  std::string stepKey;
  std::int64_t totalPlayTimeMinutes = 0;
  double date = 0;

  friend bool operator==(const ManualTick&, const ManualTick&) = default;
};

// A note on a step, already trimmed. `date` is seconds since 2001-01-01 00:00:00 UTC.
struct StepNote {
  std::string stepKey;
  std::string text;
  double date = 0;

  friend bool operator==(const StepNote&, const StepNote&) = default;
};

// Seconds since 2001-01-01 00:00:00 UTC of a point in time.
double referenceDateSeconds(std::chrono::system_clock::time_point time);

// Why a tick or note file could not be written. The text names the file and the system's reason.
class WalkthroughFileError : public Error {
public:
  enum class Kind { folder, read, tooLarge, write };
  WalkthroughFileError(Kind kind, const std::string& text) : Error(text), kind(kind) {}
  Kind kind;
};

// What a successful write has to tell: a file that did not decode was kept aside under another name.
struct WalkthroughWriteOutcome {
  std::optional<std::string> notice;

  friend bool operator==(const WalkthroughWriteOutcome&, const WalkthroughWriteOutcome&) = default;
};

namespace detail {

// The read-modify-write of one JSON array file in a walkthrough folder, shared by the tick and note stores.
// Reads: a missing file is empty; other failures give what decoded (nothing for a read error). Writes hold an
// advisory lock on the folder's ".lock", refuse to replace a file that exists but cannot be read, keep a file
// that does not fully decode aside as "<name>.corrupt-<UTC stamp>", and replace the file atomically.
class WalkthroughJSONFile {
public:
  static constexpr std::uintmax_t maxFileBytes = 4u << 20;

  explicit WalkthroughJSONFile(std::filesystem::path directory) : directory_(std::move(directory)) {}

  const std::filesystem::path& directory() const { return directory_; }
  // "<slug>-<version><suffix>", with path separators and leading dots of the slug made harmless.
  static std::string fileName(const SaveIdentity& identity, GameVersion version, const std::string& suffix);

  struct Contents {
    std::string text;
    bool exists = false;
    bool readable = true;
    bool tooLarge = false;
  };
  Contents read(const std::string& name) const;
  // Writes `bytes` as the file `name`; `keepAside` first moves the existing file aside.
  WalkthroughWriteOutcome write(const std::string& name, const std::string& bytes, bool keepAside);

  // Runs `body` under the folder's lock (creating the folder, mode 0700).
  template <class Body> auto locked(Body&& body)
  {
    const int fd = lockFolder();
    struct Unlock {
      int fd;
      ~Unlock() { unlockFolder(fd); }
    } unlock{fd};
    return body();
  }

private:
  int lockFolder();
  static void unlockFolder(int fd);
  void removeStaleTemporaries();

  std::filesystem::path directory_;
  bool sweptTemporaries_ = false;
};

} // namespace detail

} // namespace quarn
