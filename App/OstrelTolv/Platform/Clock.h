#pragma once

#include <optional>

#include <QDateTime>

// The time the application reads; tests can pin it.
namespace ostrel::Clock {

QDateTime now();
// Pins now() to a fixed instant; nullopt returns to the system clock.
void setFixedNow(std::optional<QDateTime> instant);

} // namespace ostrel::Clock
