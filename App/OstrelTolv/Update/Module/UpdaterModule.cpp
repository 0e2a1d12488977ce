// The updater's native module: the only code that calls libarchive and libsodium. The application loads it
// when the updater first checks a signature or reads an archive (see UpdaterModule.h).

#include <archive_entry.h>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <archive.h>
#include <sodium.h>

#include "OstrelTolv/Update/UpdaterModuleAbi.h"

namespace {

// A broken rule ends the walk; the entry points turn it into their status.
struct Rejected {
  int status = ostrelArchiveUnzipFailed;
};

[[noreturn]] void reject()
{
  throw Rejected{};
}

struct ReaderDeleter {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct WriterDeleter {
  void operator()(archive* a) const { archive_write_free(a); }
};

std::unique_ptr<archive, ReaderDeleter> openReader(const char* path)
{
  std::unique_ptr<archive, ReaderDeleter> reader(archive_read_new());
  if (!reader)
    reject();
  archive_read_support_format_tar(reader.get());
  archive_read_support_format_zip(reader.get());
  archive_read_support_filter_xz(reader.get());
  if (archive_read_open_filename(reader.get(), path, 64 * 1024) != ARCHIVE_OK)
    reject();
  return reader;
}

std::vector<std::string> splitPath(const std::string& path)
{
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(start, end - start));
    if (slash == std::string::npos)
      break;
    start = slash + 1;
  }
  return parts;
}

std::string joinPath(const std::vector<std::string>& parts, std::size_t count)
{
  std::string out;
  for (std::size_t i = 0; i < count; ++i)
    out += (i ? "/" : "") + parts[i];
  return out;
}

// The rules every entry meets, shared by the inspection and the extraction passes.
class EntryRules {
public:
  EntryRules(const char* top, const OstrelArchiveLimits& limits) : top_(top), limits_(limits) {}

  struct Checked {
    std::vector<std::string> parts; // the normalised path, top folder first
    unsigned type = 0;
  };

  Checked check(archive_entry* entry)
  {
    if (++entries_ > limits_.maxEntries)
      reject();
    const char* name = archive_entry_pathname(entry);
    if (!name)
      reject();
    std::string path(name);
    if (path.empty() || path.size() > static_cast<std::size_t>(limits_.maxPathLength) ||
        path.front() == '/' || path.find('\\') != std::string::npos)
      reject();
    const unsigned type = archive_entry_filetype(entry);
    if (type == AE_IFDIR && path.back() == '/')
      path.pop_back();
    const std::vector<std::string> parts = splitPath(path);
    for (const std::string& part : parts) {
      if (part.empty() || part == "." || part == "..")
        reject();
    }
    if (archive_entry_hardlink(entry) || (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK))
      reject();
    if ((archive_entry_perm(entry) & (S_ISUID | S_ISGID | S_ISVTX)) != 0)
      reject();
    tops_.insert(parts.front());
    if (tops_.size() > 1)
      reject();
    const std::string joined = joinPath(parts, parts.size());
    if (!seen_.insert(joined).second)
      reject();
    // Nothing is written through a symlink, even one that stays in the tree.
    for (std::size_t n = 1; n < parts.size(); ++n) {
      if (symlinks_.count(joinPath(parts, n)))
        reject();
    }
    if (type == AE_IFLNK) {
      const char* target = archive_entry_symlink(entry);
      if (!target || !*target || target[0] == '/' || std::string(target).find('\\') != std::string::npos)
        reject();
      // Walk the target from the link's folder; it may never climb to or above the top folder.
      std::size_t depth = parts.size() - 1;
      for (const std::string& part : splitPath(target)) {
        if (part == "..") {
          if (depth <= 1)
            reject();
          --depth;
        } else if (!part.empty() && part != ".") {
          ++depth;
        }
      }
      symlinks_.insert(joined);
    }
    if (type == AE_IFREG && archive_entry_size_is_set(entry) &&
        archive_entry_size(entry) > limits_.maxTotalBytes - totalBytes_)
      reject();
    return {parts, type};
  }

  void countBytes(std::int64_t bytes)
  {
    totalBytes_ += bytes;
    if (totalBytes_ > limits_.maxTotalBytes)
      reject();
  }

  // The archive held something, and it was the expected top folder.
  void finish() const
  {
    if (tops_.size() != 1 || *tops_.begin() != top_)
      throw Rejected{ostrelArchiveAppNotFound};
  }

  const std::string& top() const { return top_; }

private:
  std::string top_;
  OstrelArchiveLimits limits_;
  std::int64_t entries_ = 0;
  std::int64_t totalBytes_ = 0;
  std::set<std::string> tops_;
  std::set<std::string> seen_;
  std::set<std::string> symlinks_;
};

int forcedMode(archive_entry* entry, unsigned type)
{
  if (type == AE_IFDIR)
    return 0755;
  if (type == AE_IFLNK)
    return 0777;
  return (archive_entry_perm(entry) & 0111) ? 0755 : 0644;
}

template <class Step> int guarded(Step step)
{
  try {
    step();
    return ostrelArchiveOk;
  } catch (const Rejected& rejected) {
    return rejected.status;
  } catch (...) {
    return ostrelArchiveUnzipFailed;
  }
}

int verifyEd25519(const unsigned char* publicKey, std::size_t publicKeySize, const unsigned char* message,
                  std::size_t messageSize, const unsigned char* signature, std::size_t signatureSize)
{
  static const bool ready = sodium_init() >= 0;
  if (!ready || publicKeySize != crypto_sign_PUBLICKEYBYTES || signatureSize != crypto_sign_BYTES)
    return 0;
  return crypto_sign_verify_detached(signature, message, static_cast<unsigned long long>(messageSize),
                                     publicKey) == 0
             ? 1
             : 0;
}

int inspectArchive(const char* archivePath, const char* topFolder, const OstrelArchiveLimits* limits,
                   char* releaseInfo, std::size_t releaseInfoCapacity, std::size_t* releaseInfoSize,
                   int* hasReleaseInfo, int* binaryFound)
{
  *releaseInfoSize = 0;
  *hasReleaseInfo = 0;
  *binaryFound = 0;
  return guarded([&] {
    auto reader = openReader(archivePath);
    EntryRules rules(topFolder, *limits);
    const std::string releaseInfoPath = rules.top() + "/release.json";
    const std::string binaryPath = rules.top() + "/bin/ostreltolv";
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    std::vector<char> buffer(64 * 1024);
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
      const auto checked = rules.check(entry);
      const std::string path = joinPath(checked.parts, checked.parts.size());
      const bool isInfo = checked.type == AE_IFREG && path == releaseInfoPath;
      const bool isBinary = checked.type == AE_IFREG && path == binaryPath;
      std::string head;
      la_ssize_t read = 0;
      while ((read = archive_read_data(reader.get(), buffer.data(), buffer.size())) > 0) {
        rules.countBytes(read);
        if ((isInfo || isBinary) && head.size() < releaseInfoCapacity + 1)
          head.append(buffer.data(), static_cast<std::size_t>(read));
      }
      if (read < 0)
        reject();
      if (isInfo) {
        if (head.size() > releaseInfoCapacity)
          reject();
        std::memcpy(releaseInfo, head.data(), head.size());
        *releaseInfoSize = head.size();
        *hasReleaseInfo = 1;
      }
      if (isBinary)
        *binaryFound = head.compare(0, 4,
                                    "\x7f"
                                    "ELF") == 0 &&
                       (archive_entry_perm(entry) & 0100) != 0;
    }
    if (status != ARCHIVE_EOF)
      reject();
    rules.finish();
  });
}

int extractArchive(const char* archivePath, const char* topFolder, const char* destination,
                   const OstrelArchiveLimits* limits)
{
  return guarded([&] {
    auto reader = openReader(archivePath);
    std::unique_ptr<archive, WriterDeleter> writer(archive_write_disk_new());
    if (!writer)
      reject();
    // Absolute entry names are refused by the rules above; the destination itself is absolute.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                                     ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_NO_OVERWRITE | ARCHIVE_EXTRACT_PERM);
    EntryRules rules(topFolder, *limits);
    const std::string base(destination);
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK) {
      const auto checked = rules.check(entry);
      if (checked.parts.size() == 1 && checked.type == AE_IFDIR)
        continue; // the top folder is the destination
      if (checked.parts.size() == 1)
        reject();
      std::vector<std::string> inner(checked.parts.begin() + 1, checked.parts.end());
      const std::string target = base + "/" + joinPath(inner, inner.size());
      archive_entry_set_pathname(entry, target.c_str());
      archive_entry_set_perm(entry, static_cast<mode_t>(forcedMode(entry, checked.type)));
      if (archive_write_header(writer.get(), entry) != ARCHIVE_OK)
        reject();
      const void* block = nullptr;
      std::size_t size = 0;
      la_int64_t offset = 0;
      int data = ARCHIVE_OK;
      while ((data = archive_read_data_block(reader.get(), &block, &size, &offset)) == ARCHIVE_OK) {
        rules.countBytes(static_cast<std::int64_t>(size));
        if (archive_write_data_block(writer.get(), block, size, offset) != ARCHIVE_OK)
          reject();
      }
      if (data != ARCHIVE_EOF || archive_write_finish_entry(writer.get()) != ARCHIVE_OK)
        reject();
    }
    if (status != ARCHIVE_EOF || archive_write_close(writer.get()) != ARCHIVE_OK)
      reject();
    rules.finish();
  });
}

const OstrelUpdaterModule table{verifyEd25519, inspectArchive, extractArchive};

} // namespace

extern "C" __attribute__((visibility("default"))) const OstrelUpdaterModule* ostrel_updater_module_v1()
{
  return &table;
}
