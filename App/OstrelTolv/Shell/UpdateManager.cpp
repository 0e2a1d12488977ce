#include "OstrelTolv/Shell/UpdateManager.h"

#include "OstrelTolv/Platform/SettingsKeys.h"
#include "OstrelTolv/Platform/SharedInstance.h"
#include "OstrelTolv/Platform/UserDefaults.h"

namespace ostrel {
namespace {

SharedInstance<UpdateManager>& sharedManager()
{
  static SharedInstance<UpdateManager> instance;
  return instance;
}

} // namespace

UpdateManager::UpdateManager(UserDefaults& defaults, QObject* parent) : QObject(parent), defaults_(defaults)
{
}

UpdateManager::~UpdateManager() = default;

UpdateManager& UpdateManager::shared()
{
  return sharedManager().get([] { return std::make_unique<UpdateManager>(UserDefaults::standard()); });
}

void UpdateManager::installShared(std::unique_ptr<UpdateManager> manager)
{
  sharedManager().install(std::move(manager));
}

void UpdateManager::onLaunch() {}

void UpdateManager::checkManually() {}

void UpdateManager::enableAutoUpdates()
{
  defaults_.setBool(SettingsKeys::hasAskedAutoInstall, true);
  defaults_.setBool(SettingsKeys::autoDownloadEnabled, true);
  setShowOptInPrompt(false);
}

void UpdateManager::declineAutoUpdates()
{
  defaults_.setBool(SettingsKeys::hasAskedAutoInstall, true);
  defaults_.setBool(SettingsKeys::autoDownloadEnabled, false);
  setShowOptInPrompt(false);
}

void UpdateManager::setShowSheet(bool shown)
{
  if (showSheet_ == shown)
    return;
  showSheet_ = shown;
  emit showSheetChanged(shown);
}

void UpdateManager::setShowOptInPrompt(bool shown)
{
  if (showOptInPrompt_ == shown)
    return;
  showOptInPrompt_ = shown;
  emit showOptInPromptChanged(shown);
}

} // namespace ostrel
