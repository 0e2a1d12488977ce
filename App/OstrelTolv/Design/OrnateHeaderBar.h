#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QLineF>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/ChromeCache.h"

class QPainter;
class QPen;

namespace ostrel {

class ChromeButton;
class ImageMemory;

// What the window header shows and does; the root view passes every field, the header keeps no state of its
// own.
struct HeaderBarConfig {
  std::function<void()> addAction;
  std::function<void()> exportAction;
  std::function<void()> settingsAction;
  std::function<void()> infoAction;
  std::function<void()> guidesAction;
  std::function<void()> compareAction;
  std::function<void()> trainersAction;
  std::function<void()> eventsAction;
  std::function<void()> evTrainingAction;
  std::function<void()> moveDexAction;
  std::function<void()> locationDexAction;
  bool showsSaveActions = false;
  bool showsAdd = false;
  bool showsGuides = false;
  bool showsMoveDex = false;
  bool showsLocationDex = false;
  bool showsTrainers = false;
  bool showsEvents = false;
  bool showsCompare = false;
  bool showsEVTraining = false;
};

// The elongated hexagon of the title banner: pointed ends `notch` deep, drawn `inset` inside `rect`.
QPainterPath bannerPath(const QRectF& rect, double notch, double inset = 0);

// The title plaque: the "plaque-title" artwork `height` high, else the drawn banner with the crest, the title
// and the subtitle (at its own size).
class TitlePlaque : public QWidget {
  Q_OBJECT
public:
  explicit TitlePlaque(double height = 64, QWidget* parent = nullptr);

  static QString title();
  static QString subtitle();
  // The plaque's artwork; a null image where there is none.
  static QImage art();
  // The plaque's size for an artwork `height`, with `art` or with the plaque's own artwork.
  static QSizeF plaqueSize(double height);
  static QSizeF plaqueSize(double height, const QImage& art);
  // Paints the plaque centred in `rect`, with `art` or with the plaque's own artwork. With the artwork given
  // it uses nothing else shared, so a thread of the pool may paint it.
  static void paint(QPainter& painter, const QRectF& rect, double height);
  static void paint(QPainter& painter, const QRectF& rect, double height, const QImage& art);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double height_;
};

// The window header: the title plaque centred over the whole width and the tool tiles at the right. Each tile
// carries its "header.act-…" object name, its label as tooltip and accessible name, and runs its action once
// per click.
class OrnateHeaderBar : public QWidget {
  Q_OBJECT
public:
  explicit OrnateHeaderBar(HeaderBarConfig config = {}, QWidget* parent = nullptr);

  void setConfiguration(HeaderBarConfig config);
  const HeaderBarConfig& configuration() const { return config_; }
  // The tile of an artwork name ("act-guides"); nullptr for an unknown name.
  ChromeButton* tile(const QString& artName) const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  struct Tile {
    QString art;
    ChromeButton* button;
  };
  // Where the plaque goes, what it paints into (its shadow included) and its key in the chrome cache.
  struct Plaque {
    QRectF rect;
    QRectF bounds;
    QImage art;
    ChromeCache::Key key{"titlePlaque"};
  };
  void applyVisibility();
  Plaque placePlaque() const;
  // Starts drawing the plaque on the pool for the paint to come.
  void preparePlaque();

  HeaderBarConfig config_;
  std::vector<Tile> tiles_;
};

// The lines of the backdrop's crosshatch for a canvas `width` × `height`: 45° lines both ways, starting at
// x = −height and stepping `quiltStep` along the top edge.
constexpr int quiltStep = 30;
std::vector<QLineF> quiltLines(double width, double height);
// One period of those lines drawn with `pen`, to lay over `rect` (the crosshatch's canvas, at the origin of
// `painter`) with a brush: where the painter maps whole pixels to whole pixels it gives the lines' pixels
// (the top and bottom rows, where the lines end, within a few steps) for a small part of the cost of drawing
// thousands of anti-aliased lines. Elsewhere there is none.
std::optional<QImage> quiltTile(const QPainter& painter, const QRectF& rect, const QPen& pen);

// The window's backdrop: the "workbench" artwork, else the ink gradient with a bronze glow at the top, the
// crosshatch and a vignette (glow, crosshatch and vignette left out with reduce transparency). The drawn
// backdrop is opaque and kept as an image of the widget's size, so a paint only copies the damaged rects; the
// image is drawn on a thread of the pool, started as soon as the widget's size is known.
class SuedeBackground : public QWidget {
  Q_OBJECT
public:
  explicit SuedeBackground(QWidget* parent = nullptr);
  // Paints the backdrop, looking up the artwork: on the GUI thread only.
  static void paint(QPainter& painter, const QRectF& rect, bool reduceTransparency);

  // What the kept image was drawn for: the widget's size, the device pixel ratio, the device position of its
  // origin (gradients round by device pixel), the target's pixel format and reduce transparency.
  struct ImageKey {
    QSize size;
    double ratio = 1;
    QPoint offset;
    QImage::Format format = QImage::Format_RGB32;
    bool reduceTransparency = false;
    friend bool operator==(const ImageKey&, const ImageKey&) = default;
  };
  // The drawn backdrop (the one without artwork) for `key`: an image `offset` larger than the widget, the
  // backdrop at `offset`, drawn in the memory `memory` holds when it fits (`ImageMemory::image`). It reads no
  // artwork or other shared state, so any thread may draw it.
  static QImage drawnImage(const ImageKey& key, std::shared_ptr<ImageMemory>& memory);
  static QImage drawnImage(const ImageKey& key);
  // Starts drawing the image for a widget of `size` whose origin is at `originInWindow`, as the window's
  // paint will most likely ask for it (a different request draws again).
  void prepareFor(const QSize& size, const QPoint& originInWindow);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Job;
  // Starts drawing the image for `key` on the pool unless that is the kept or pending one.
  void prepare(const ImageKey& key);

  QImage cache_;
  std::optional<ImageKey> cacheKey_;
  std::shared_ptr<Job> pending_;
  // The memory of the kept image, which the next size's image is drawn in.
  std::shared_ptr<ImageMemory> memory_;
};

} // namespace ostrel
