#pragma once

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTemporaryDir>
#include <QWidget>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Platform/PoolTask.h"

namespace ostrel::test {

// Points the application's resource folder at a fresh empty folder for the life of the object.
class ResourceFolderOverride {
public:
  ResourceFolderOverride() : previous_(qgetenv("OSTRELTOLV_RESOURCES_DIR"))
  {
    qputenv("OSTRELTOLV_RESOURCES_DIR", dir_.path().toUtf8());
  }
  ~ResourceFolderOverride()
  {
    if (previous_.isEmpty())
      qunsetenv("OSTRELTOLV_RESOURCES_DIR");
    else
      qputenv("OSTRELTOLV_RESOURCES_DIR", previous_);
  }
  ResourceFolderOverride(const ResourceFolderOverride&) = delete;
  ResourceFolderOverride& operator=(const ResourceFolderOverride&) = delete;

  QString path() const { return dir_.path(); }
  QString filePath(const QString& relative) const { return dir_.filePath(relative); }

private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

// A widget that draws its chrome on the pool once its size is known, and the size it is shown at.
struct PreparedChromeCase {
  const char* name;
  std::function<QWidget*()> make;
  QSize size;
};

// Each widget, shown in a window, paints the same with the chrome it had drawn on the pool while being laid
// out as with the chrome its paint draws itself.
inline void expectPreparedChromeAsPainted(std::initializer_list<PreparedChromeCase> cases)
{
  for (const PreparedChromeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ChromeCache::clear();
    QWidget window;
    window.resize(c.size + QSize(40, 40));
    QWidget* widget = c.make();
    widget->setParent(&window);
    widget->setGeometry(QRect(QPoint(13, 17), c.size));
    window.show();
    QApplication::processEvents();
    PoolTask::waitForAll();
    const QImage prepared = widget->grab().toImage();
    ChromeCache::clear();
    EXPECT_EQ(prepared, widget->grab().toImage());
  }
  ChromeCache::clear();
}

// Paints into a transparent image of `size`.
inline QImage renderImage(QSize size, const std::function<void(QPainter&)>& draw)
{
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  draw(p);
  p.end();
  return image;
}

// Pixels of `area` clearly lighter than the dark tile surface: where a glyph was drawn.
inline int brightPixels(const QImage& image, const QRect& area)
{
  int count = 0;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = argb.pixelColor(x, y);
      if (c.alpha() > 0 && c.lightness() > 80)
        ++count;
    }
  return count;
}

// The central square of a tile, half its side.
inline QRect centre(const QImage& image)
{
  return QRect(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
}

} // namespace ostrel::test
