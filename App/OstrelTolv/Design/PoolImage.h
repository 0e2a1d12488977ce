#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QImage>
#include <QString>

#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel {

// An image a pool task draws or decodes for another thread: there once `done` is released.
struct PoolImage {
  QImage image;
  PoolSignal done;

  // A job to decode and the picture file it decodes.
  using FileJob = std::pair<std::shared_ptr<PoolImage>, QString>;
  // Decodes each file into its job's image, a null one for a file that does not load, in one pool task:
  // each picture is small, and a thread started for each costs more.
  static void decodeFiles(std::vector<FileJob> files);
};

// Memory an image is drawn in, kept to draw the next image of about its size in. A fresh page costs a fault
// on its first touch, and a window-sized image has thousands of pages: redrawn as a window is resized, it
// would take them all again on every frame.
class ImageMemory {
public:
  explicit ImageMemory(qsizetype capacity);
  ImageMemory(const ImageMemory&) = delete;
  ImageMemory& operator=(const ImageMemory&) = delete;

  // An uninitialised image of `pixels` in `format` over the memory `kept` holds, when no other image uses it
  // and the image needs at least half of it and no more; otherwise over new memory, which `kept` then holds.
  // The image keeps its memory alive, so `kept` may be dropped at any time.
  static QImage image(std::shared_ptr<ImageMemory>& kept, const QSize& pixels, QImage::Format format);

  // How many memories have been made so far.
  static qint64 made();

private:
  std::unique_ptr<uchar[]> bytes_;
  qsizetype capacity_ = 0;
};

} // namespace ostrel
