#include "OstrelTolv/Platform/Clock.h"

namespace ostrel::Clock {

namespace {
std::optional<QDateTime>& fixed()
{
  static std::optional<QDateTime> instant;
  return instant;
}
} // namespace

QDateTime now()
{
  return fixed() ? *fixed() : QDateTime::currentDateTimeUtc();
}
void setFixedNow(std::optional<QDateTime> instant)
{
  fixed() = std::move(instant);
}

} // namespace ostrel::Clock
