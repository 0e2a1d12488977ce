#include "OstrelTolv/Design/PoolImage.h"

#include <atomic>

namespace ostrel {

namespace {

std::atomic<qint64> memoriesMade{0};

} // namespace

void PoolImage::decodeFiles(std::vector<FileJob> files)
{
  if (files.empty())
    return;
  PoolTask::start([files = std::move(files)] {
    for (const auto& [job, file] : files) {
      job->image = QImage(file);
      job->done.release();
    }
  });
}

ImageMemory::ImageMemory(qsizetype capacity)
    : bytes_(new uchar[static_cast<size_t>(capacity)]), capacity_(capacity)
{
  ++memoriesMade;
}

qint64 ImageMemory::made()
{
  return memoriesMade.load();
}

QImage ImageMemory::image(std::shared_ptr<ImageMemory>& kept, const QSize& pixels, QImage::Format format)
{
  if (pixels.isEmpty())
    return QImage(pixels, format);
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows of whole 32-bit words, as QImage lays out its own memory.
  const qsizetype bytesPerLine = ((static_cast<qsizetype>(pixels.width()) * depth + 31) / 32) * 4;
  const qsizetype bytes = bytesPerLine * pixels.height();
  if (!kept || kept.use_count() > 1 || kept->capacity_ < bytes || kept->capacity_ / 2 > bytes)
    // An eighth more than asked for, so an image growing by a little reuses it; pages never touched cost
    // nothing.
    kept = std::make_shared<ImageMemory>(bytes + bytes / 8);
  auto* holder = new std::shared_ptr<ImageMemory>(kept);
  return QImage(
      kept->bytes_.get(), pixels.width(), pixels.height(), bytesPerLine, format,
      [](void* info) { delete static_cast<std::shared_ptr<ImageMemory>*>(info); }, holder);
}

} // namespace ostrel
