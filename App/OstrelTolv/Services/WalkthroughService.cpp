#include "OstrelTolv/Services/WalkthroughService.h"

#include <exception>
#include <utility>

#include "OstrelTolv/Platform/AppPaths.h"
#include "OstrelTolv/Platform/SharedInstance.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"

namespace ostrel {

namespace {

SharedInstance<WalkthroughService>& sharedWalkthroughSlot()
{
  static SharedInstance<WalkthroughService> slot;
  return slot;
}

} // namespace

WalkthroughService& WalkthroughService::shared()
{
  return sharedWalkthroughSlot().get([] {
    return std::make_unique<WalkthroughService>(
        [] { return std::make_unique<quarn::WalkthroughSQLiteStore>(); }, walkthroughDirectory());
  });
}

void WalkthroughService::installShared(std::unique_ptr<WalkthroughService> service)
{
  sharedWalkthroughSlot().install(std::move(service));
}

std::filesystem::path WalkthroughService::walkthroughDirectory()
{
  std::filesystem::path folder(AppPaths::walkthroughFolder().toStdString());
  if (!folder.is_absolute())
    return {};
  return folder;
}

WalkthroughService::WalkthroughService(const StoreOpener& open, const std::filesystem::path& directory)
    : progress_(directory), notes_(directory)
{
  try {
    store_ = open();
    if (!store_)
      loadError_ = "The walkthrough store could not be opened.";
  } catch (const std::exception& error) {
    loadError_ = error.what();
  }
}

} // namespace ostrel
