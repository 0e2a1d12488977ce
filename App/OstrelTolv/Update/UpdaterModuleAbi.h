#pragma once

// The table of the updater's native module (archives through libarchive, signatures through libsodium),
// loaded when the updater first needs it so the launch maps neither library. Plain C types only: nothing
// but a status crosses the boundary, never an exception.

#include <cstddef>
#include <cstdint>

extern "C" {

// The module's one exported symbol; a changed table takes a new name.
#define OSTREL_UPDATER_MODULE_SYMBOL "ostrel_updater_module_v1"

enum OstrelArchiveStatus : int {
  ostrelArchiveOk = 0,
  ostrelArchiveUnzipFailed = 1, // a rule broken, an unreadable archive or a failed write
  ostrelArchiveAppNotFound = 2, // not exactly the expected top folder
};

struct OstrelArchiveLimits {
  std::int64_t maxEntries;
  std::int64_t maxTotalBytes;
  std::int64_t maxPathLength;
};

struct OstrelUpdaterModule {
  // 1 when `signature` is a valid Ed25519 signature of `message` by `publicKey`.
  int (*verifyEd25519)(const unsigned char* publicKey, std::size_t publicKeySize,
                       const unsigned char* message, std::size_t messageSize, const unsigned char* signature,
                       std::size_t signatureSize);
  // Reads every entry under the rules without writing. Copies <top>/release.json into `releaseInfo` (at most
  // `releaseInfoCapacity` bytes, a larger one fails) and sets `hasReleaseInfo`; sets `binaryFound` when
  // <top>/bin/ostreltolv is an ELF file executable by its owner.
  int (*inspectArchive)(const char* archivePath, const char* topFolder, const OstrelArchiveLimits* limits,
                        char* releaseInfo, std::size_t releaseInfoCapacity, std::size_t* releaseInfoSize,
                        int* hasReleaseInfo, int* binaryFound);
  // Writes the top folder's contents into `destination`, an existing empty folder, re-applying the rules.
  int (*extractArchive)(const char* archivePath, const char* topFolder, const char* destination,
                        const OstrelArchiveLimits* limits);
};

using OstrelUpdaterModuleEntry = const OstrelUpdaterModule* (*)();

} // extern "C"
