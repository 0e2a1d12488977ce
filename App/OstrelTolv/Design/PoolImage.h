#pragma once

#include <QImage>

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

// An image a pool task draws or decodes for another thread: there once `done` is released.
struct PoolImage {
  QImage image;
  PoolSignal done;
};

} // namespace ostrel
