#include "Support/Keystrokes.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QWidget>

namespace ostrel::bench {

std::vector<QString> typedAndCleared(const QString& query)
{
  std::vector<QString> steps;
  for (qsizetype n = 1; n <= query.size(); ++n)
    steps.push_back(query.left(n));
  for (qsizetype n = query.size() - 1; n >= 0; --n)
    steps.push_back(query.left(n));
  return steps;
}

void typeAndRepaint(benchmark::State& state, QLineEdit& edit, QWidget& view, const QString& query)
{
  const std::vector<QString> steps = typedAndCleared(query);
  std::size_t step = 0;
  for (auto _ : state) {
    edit.setText(steps[step++ % steps.size()]);
    view.repaint();
  }
}

} // namespace ostrel::bench
