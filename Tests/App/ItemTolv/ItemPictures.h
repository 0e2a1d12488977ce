#pragma once

#include <filesystem>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include "Support/TempDir.h"

namespace itemtest {

// Pictures for the item tests: an 8×8 square of one colour at each file of a resource folder, which the
// application reads while the test runs.
class ItemPictures {
public:
  explicit ItemPictures(const std::vector<std::pair<const char*, QColor>>& files)
      : previous_(qgetenv("OSTRELTOLV_RESOURCES_DIR"))
  {
    for (const auto& [file, colour] : files) {
      const auto path = folder_.path() / file;
      std::filesystem::create_directories(path.parent_path());
      QImage image(8, 8, QImage::Format_ARGB32);
      image.fill(colour);
      EXPECT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    }
    qputenv("OSTRELTOLV_RESOURCES_DIR", QByteArray::fromStdString(folder_.path().string()));
  }
  ~ItemPictures()
  {
    if (previous_.isNull())
      qunsetenv("OSTRELTOLV_RESOURCES_DIR");
    else
      qputenv("OSTRELTOLV_RESOURCES_DIR", previous_);
  }

private:
  quarn::test::TempDir folder_;
  QByteArray previous_;
};

} // namespace itemtest
