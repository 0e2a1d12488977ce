#include <memory>

#include <gtest/gtest.h>

#include <QImage>

#include "OstrelTolv/Design/PoolImage.h"

namespace ostrel {
namespace {

// Kept memory draws the next image when nothing else uses it and the image needs between half of it and
// all of it; otherwise the image gets new memory, which is kept from then on.
TEST(ImageMemory, ReusesKeptMemoryOnlyWhenFreeAndAboutTheSize)
{
  struct Case {
    const char* name;
    QSize first;
    QSize next;
    bool firstStillHeld = false;
    bool reused = false;
  };
  const Case cases[] = {
      {"the same size", {300, 200}, {300, 200}, false, true},
      {"a little smaller", {300, 200}, {292, 196}, false, true},
      {"a little larger, within the eighth kept spare", {300, 200}, {306, 204}, false, true},
      {"much larger", {300, 200}, {400, 300}, false, false},
      {"under half the size", {300, 200}, {140, 200}, false, false},
      {"the first image still held", {300, 200}, {300, 200}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<ImageMemory> kept;
    QImage first = ImageMemory::image(kept, c.first, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(first.size(), c.first);
    const uchar* firstBits = first.constBits();
    const ImageMemory* firstMemory = kept.get();
    if (!c.firstStillHeld)
      first = QImage();
    QImage next = ImageMemory::image(kept, c.next, QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(next.size(), c.next);
    EXPECT_EQ(next.bytesPerLine(), c.next.width() * 4);
    EXPECT_EQ(next.constBits() == firstBits, c.reused);
    EXPECT_EQ(kept.get() == firstMemory, c.reused);
    if (c.firstStillHeld) {
      // The held image keeps its pixels.
      first.fill(Qt::red);
      next.fill(Qt::blue);
      EXPECT_EQ(first.pixel(0, 0), QColor(Qt::red).rgba());
    }
  }
}

// An image keeps its memory alive once nothing else holds it, and writing to it does not copy it.
TEST(ImageMemory, TheImageOutlivesTheKeptPointer)
{
  std::shared_ptr<ImageMemory> kept;
  QImage image = ImageMemory::image(kept, QSize(64, 48), QImage::Format_RGB32);
  const uchar* bits = image.constBits();
  kept.reset();
  image.fill(Qt::green);
  EXPECT_EQ(image.constBits(), bits);
  EXPECT_EQ(image.pixel(63, 47), QColor(Qt::green).rgba());
  EXPECT_TRUE(ImageMemory::image(kept, QSize(), QImage::Format_RGB32).isNull());
}

} // namespace
} // namespace ostrel
