#pragma once

#include <vector>

#include <QString>

class QLineEdit;
class QWidget;

namespace benchmark {
class State;
}

namespace ostrel::bench {

// `query` typed one key at a time and cleared again: "ab" gives "a", "ab", "a", "".
std::vector<QString> typedAndCleared(const QString& query);

// One keystroke of typedAndCleared(query) into `edit` per iteration, repainting `view` after each.
void typeAndRepaint(benchmark::State& state, QLineEdit& edit, QWidget& view, const QString& query);

} // namespace ostrel::bench
