#include "Support/FakeStoreSupport.h"

namespace quarn::test {

int CallCounter::calls(std::string_view operation) const
{
  std::scoped_lock guard(callsLock_);
  const auto it = calls_.find(operation);
  return it == calls_.end() ? 0 : it->second;
}

int CallCounter::totalCalls() const
{
  std::scoped_lock guard(callsLock_);
  int total = 0;
  for (const auto& [name, n] : calls_)
    total += n;
  return total;
}

void CallCounter::resetCalls()
{
  std::scoped_lock guard(callsLock_);
  calls_.clear();
}

void CallCounter::count(std::string_view operation) const
{
  std::scoped_lock guard(callsLock_);
  const auto it = calls_.find(operation);
  if (it == calls_.end())
    calls_.emplace(std::string(operation), 1);
  else
    ++it->second;
}

} // namespace quarn::test
