#pragma once

#include <map>
#include <memory>

#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel::modernCatalog {

// One value per game version, built from the store current when the version was first asked for. An entry
// serves only while that same store (not merely one at the same address) is still current, so a replaced
// store, or none, never reads another's rows.
template <class Value> class StoreCache {
public:
  template <class Build> const Value& get(quarn::GameVersion version, Build build)
  {
    const auto& store = DozoduzService::shared().store();
    auto it = entries_.find(version);
    if (it != entries_.end() && !sameStore(it->second, store)) {
      entries_.erase(it);
      it = entries_.end();
    }
    if (it == entries_.end())
      it = entries_.emplace(version, Entry{store, store != nullptr, build(store.get())}).first;
    return it->second.value;
  }

private:
  struct Entry {
    std::weak_ptr<const quarn::DozoduzStore> store;
    bool hadStore;
    Value value;
  };
  static bool sameStore(const Entry& entry, const std::shared_ptr<const quarn::DozoduzStore>& store)
  {
    if (!entry.hadStore)
      return store == nullptr;
    const auto kept = entry.store.lock();
    return kept && kept == store;
  }
  std::map<quarn::GameVersion, Entry> entries_;
};

} // namespace ostrel::modernCatalog
