#include "QuarnKit/Walkthrough/WalkthroughFiles.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quarn {

namespace fs = std::filesystem;

double referenceDateSeconds(std::chrono::system_clock::time_point time)
{
  constexpr double unixToReference = 978307200.0;
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(time.time_since_epoch()).count();
  return static_cast<double>(micros) / 1e6 - unixToReference;
}

namespace detail {

namespace {

std::string reason(int error)
{
  return std::generic_category().message(error);
}

[[noreturn]] void fail(WalkthroughFileError::Kind kind, const std::string& what, const fs::path& path,
                       int error)
{
  throw WalkthroughFileError(kind, what + " " + path.string() + ": " + reason(error));
}

// A random (version 4) UUID in its 36-character form.
std::string uuidText()
{
  std::random_device device;
  std::array<unsigned char, 16> bytes{};
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const unsigned int r = device();
    for (std::size_t j = 0; j < 4; ++j)
      bytes[i + j] = static_cast<unsigned char>(r >> (8 * j));
  }
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  std::string out;
  static constexpr char hex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10)
      out += '-';
    out += hex[bytes[i] >> 4];
    out += hex[bytes[i] & 0x0F];
  }
  return out;
}

std::string utcStamp()
{
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::array<char, 32> buffer{};
  std::strftime(buffer.data(), buffer.size(), "%Y%m%dT%H%M%SZ", &tm);
  return buffer.data();
}

// Creates the folder and its missing parents, each new one with mode 0700.
void makeFolder(const fs::path& directory)
{
  fs::path partial;
  for (const fs::path& part : directory) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      fail(WalkthroughFileError::Kind::folder, "Couldn’t create the folder", partial, errno);
  }
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0)
    fail(WalkthroughFileError::Kind::folder, "Couldn’t open the folder", directory, errno);
  if (!S_ISDIR(info.st_mode))
    fail(WalkthroughFileError::Kind::folder, "Couldn’t use the folder", directory, ENOTDIR);
}

void syncFolder(const fs::path& directory)
{
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

bool writeAll(int fd, const std::string& bytes)
{
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

} // namespace

std::string WalkthroughJSONFile::fileName(const SaveIdentity& identity, GameVersion version,
                                          const std::string& suffix)
{
  std::string slug = identity.slug();
  for (char& c : slug) {
    if (c == '/' || c == '\\' || c == '\0')
      c = '_';
  }
  if (slug.empty() || slug.front() == '.')
    slug.insert(slug.begin(), '_');
  return slug + "-" + std::string(rawValue(version)) + suffix;
}

WalkthroughJSONFile::Contents WalkthroughJSONFile::read(const std::string& name) const
{
  Contents contents;
  if (!directory_.is_absolute())
    return contents;
  const fs::path path = directory_ / name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    contents.exists = errno != ENOENT && errno != ENOTDIR;
    contents.readable = !contents.exists;
    return contents;
  }
  contents.exists = true;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    contents.readable = false;
  } else if (static_cast<std::uintmax_t>(info.st_size) > maxFileBytes) {
    contents.tooLarge = true;
  } else {
    std::array<char, 65536> buffer{};
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) {
        contents.readable = false;
        contents.text.clear();
        break;
      }
      if (n == 0)
        break;
      contents.text.append(buffer.data(), static_cast<std::size_t>(n));
      if (contents.text.size() > maxFileBytes) {
        contents.tooLarge = true;
        contents.text.clear();
        break;
      }
    }
  }
  ::close(fd);
  return contents;
}

int WalkthroughJSONFile::lockFolder()
{
  if (!directory_.is_absolute())
    throw WalkthroughFileError(WalkthroughFileError::Kind::folder,
                               "There is no folder for walkthrough files.");
  makeFolder(directory_);
  const fs::path lockPath = directory_ / ".lock";
  const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0)
    fail(WalkthroughFileError::Kind::folder, "Couldn’t lock the folder", directory_, errno);
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      fail(WalkthroughFileError::Kind::folder, "Couldn’t lock the folder", directory_, error);
    }
  }
  removeStaleTemporaries();
  return fd;
}

void WalkthroughJSONFile::unlockFolder(int fd)
{
  ::flock(fd, LOCK_UN);
  ::close(fd);
}

void WalkthroughJSONFile::removeStaleTemporaries()
{
  if (sweptTemporaries_)
    return;
  sweptTemporaries_ = true;
  std::error_code ec;
  const auto cutoff = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const auto& entry : fs::directory_iterator(directory_, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() < 5 || name.front() != '.' || !name.ends_with(".tmp"))
      continue;
    std::error_code timeError;
    const auto written = fs::last_write_time(entry.path(), timeError);
    if (!timeError && written < cutoff && entry.is_regular_file(timeError))
      fs::remove(entry.path(), timeError);
  }
}

WalkthroughWriteOutcome WalkthroughJSONFile::write(const std::string& name, const std::string& bytes,
                                                   bool keepAside)
{
  makeFolder(directory_);
  const fs::path target = directory_ / name;
  const fs::path temporary = directory_ / ("." + name + "." + uuidText() + ".tmp");
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0)
    fail(WalkthroughFileError::Kind::write, "Couldn’t write", target, errno);
  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int error = written ? 0 : errno;
  if (::close(fd) != 0 && error == 0)
    error = errno;
  WalkthroughWriteOutcome outcome;
  if (error == 0 && keepAside) {
    const fs::path aside = directory_ / (name + ".corrupt-" + utcStamp());
    if (::rename(target.c_str(), aside.c_str()) != 0 && errno != ENOENT) {
      error = errno;
    } else {
      outcome.notice = "The file " + name + " could not be read completely; it was kept as " +
                       aside.filename().string() + ".";
    }
  }
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    fail(WalkthroughFileError::Kind::write, "Couldn’t write", target, error);
  }
  syncFolder(directory_);
  return outcome;
}

} // namespace detail

} // namespace quarn
