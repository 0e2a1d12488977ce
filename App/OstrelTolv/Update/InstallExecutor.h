#pragma once

#include <functional>
#include <optional>

#include "OstrelTolv/Update/FileOps.h"
#include "OstrelTolv/Update/InstallPlan.h"
#include "OstrelTolv/Update/UpdateConfig.h"

namespace ostrel {

// Runs an install plan under the root's lock. A failed verification keeps its own kind (checksumMismatch,
// signatureInvalid); any later failure removes the incoming copy, leaves `current` as it was and reports
// installFailed. After the switch, versions this updater installed other than the new and the previous one
// are removed.
class InstallExecutor {
public:
  InstallExecutor(UpdateConfig config, FileOps& ops) : config_(std::move(config)), ops_(ops) {}

  // Blocking; throws UpdateException.
  void run(const InstallPlan& plan);
  // Runs on a thread of its own; `done` is called on the thread of `context` (nullopt on success). The
  // executor and its FileOps must outlive the run.
  void runAsync(const InstallPlan& plan, QObject* context,
                std::function<void(std::optional<UpdateFailure>)> done);

  // Stamp left in each version folder this updater installed; only such folders are ever removed.
  static QString stampName();

private:
  void verifyDownload(const InstallPlan& plan);
  void checkRelease(const InstallPlan& plan);
  void promote(const InstallPlan& plan);
  void switchCurrent(const InstallPlan& plan);
  void rollBack(const InstallPlan& plan, const QString& previousTarget);
  void removeLeftovers(const InstallPlan& plan);
  void pruneVersions(const InstallPlan& plan);

  UpdateConfig config_;
  FileOps& ops_;
};

} // namespace ostrel
