#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuarnKit/Walkthrough/WalkthroughNotesStore.h"
#include "QuarnKit/Walkthrough/WalkthroughProgressStore.h"
#include "QuarnKit/Walkthrough/WalkthroughStore.h"

namespace ostrel {

// The walkthrough's data sources: the store over the game database (or why it failed to open) and the tick
// and note files of the walkthrough folder. Fixed once built.
class WalkthroughService {
public:
  using StoreOpener = std::function<std::unique_ptr<quarn::WalkthroughStore>()>;

  // The one instance, created on first use over the shared game-database connection.
  static WalkthroughService& shared();
  // Replaces the shared instance (tests).
  static void installShared(std::unique_ptr<WalkthroughService> service);

  // The folder of the tick and note files (AppPaths' Walkthrough folder); empty when the data home is not an
  // absolute path, and then the file stores refuse every write.
  static std::filesystem::path walkthroughDirectory();

  // Opens the store with `open`; an error becomes the load error text.
  WalkthroughService(const StoreOpener& open, const std::filesystem::path& directory);

  // Exactly one of store() and loadError() is present.
  const quarn::WalkthroughStore* store() const { return store_.get(); }
  const std::optional<std::string>& loadError() const { return loadError_; }
  quarn::WalkthroughProgressStore& progress() { return progress_; }
  quarn::WalkthroughNotesStore& notes() { return notes_; }

private:
  std::unique_ptr<quarn::WalkthroughStore> store_;
  std::optional<std::string> loadError_;
  quarn::WalkthroughProgressStore progress_;
  quarn::WalkthroughNotesStore notes_;
};

} // namespace ostrel
