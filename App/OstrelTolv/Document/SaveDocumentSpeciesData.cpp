#include <utility>

#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

void SaveDocument::setEncyclopediaStoreProvider(EncyclopediaStoreProvider provider)
{
  encyclopediaStoreProvider_ = std::move(provider);
}

std::shared_ptr<const quarn::DozoduzStore> SaveDocument::encyclopediaStore() const
{
  if (encyclopediaStoreProvider_)
    return encyclopediaStoreProvider_();
  return DozoduzService::sharedStore();
}

quarn::GameVersion SaveDocument::speciesDataVersion() const
{
  const DozoduzProfile& profile = gameProfile_ ? *gameProfile_ : DozoduzProfile::shared();
  return profile.resolvedVersion(*this);
}

} // namespace ostrel
