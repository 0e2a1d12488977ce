#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "QuarnKit/Core/Precondition.h"

namespace ostrel {

// The one shared instance of a service. An installed replacement retires the previous instance, which stays
// alive for the references callers still hold. Main thread only.
template <class Service> class SharedInstance {
public:
  // The current instance; `make` creates it when there is none yet.
  template <class Make> Service& get(Make&& make)
  {
    if (!current_)
      current_ = std::forward<Make>(make)();
    return *current_;
  }

  bool exists() const { return current_ != nullptr; }

  void install(std::unique_ptr<Service> service)
  {
    QUARN_PRECONDITION(service != nullptr, "installShared needs a service");
    if (current_)
      retired_.push_back(std::move(current_));
    current_ = std::move(service);
  }

private:
  std::unique_ptr<Service> current_;
  std::vector<std::unique_ptr<Service>> retired_;
};

} // namespace ostrel
