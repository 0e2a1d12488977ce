#pragma once

#include <cstdint>
#include <optional>

#include <QColor>
#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLabel;

namespace ostrel {

class GameDataService;
class PokemonSprite;

// An item's sprite in a 28 by 28 framed square (22 by 22 content, 3 padding) on a translucent ground with
// a hairline border, or the "bag.fill" symbol when there is no picture. The picture is read when the badge
// is made (not cached), and again with caching when it is first shown and whenever the URL changes; a URL
// without a readable picture shows the bag, never the previous item's picture.
class ItemSpriteBadge : public QWidget {
  Q_OBJECT
public:
  explicit ItemSpriteBadge(std::optional<QUrl> url, QWidget* parent = nullptr);

  void setUrl(std::optional<QUrl> url);
  const std::optional<QUrl>& url() const { return url_; }
  // The picture shown; null while the bag is shown.
  const QImage& image() const { return image_; }

  QSize sizeHint() const override { return QSize(side, side); }

  // The picture from the sprite cache, else read from a local file and cached; null otherwise.
  static QImage cachedImage(const std::optional<QUrl>& url);
  // Paints the badge scaled into `rect` (28 by 28 at full size).
  static void paint(QPainter& painter, const QRectF& rect, const QImage& image);

  static constexpr int side = 28;

protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  std::optional<QUrl> url_;
  QImage image_;
  bool shownOnce_ = false;
};

// A small pixel-art picture from a file URL, decided once when the view is made (a later URL is ignored):
// from the sprite cache, else read from a local file and cached. Drawn crisp and fitted to the view; a clear
// area without a picture.
class InlineSprite : public QWidget {
  Q_OBJECT
public:
  explicit InlineSprite(const std::optional<QUrl>& url, QWidget* parent = nullptr);

  const QImage& image() const { return image_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage image_;
};

// A Pokémon's sprite on a pedestal in `tint`, with sparkles at the top-leading corner when shiny and the held
// item's badge at the bottom-trailing corner; below, "holding <item>" when asked for and the item has no
// sprite file. The stage leaves room around the sprite box for the overlays and the pedestal.
class SpeciesSpritePreview : public QWidget {
  Q_OBJECT
public:
  struct Inputs {
    std::optional<std::int64_t> nationalDex;
    bool shiny = false;
    QColor tint;
    std::int64_t heldItemID = 0;
    QString heldItemName;
    int size = 72;
    bool showsHeldCaption = false;
  };

  SpeciesSpritePreview(Inputs inputs, GameDataService& data, QWidget* parent = nullptr);

  PokemonSprite* sprite() const { return sprite_; }
  // Absent without a held item.
  ItemSpriteBadge* itemBadge() const { return badge_; }
  // Absent unless the caption is shown.
  QLabel* heldCaption() const { return caption_; }
  bool showsSparkles() const { return inputs_.shiny; }

  // Room left around the sprite box on each side.
  static int stageMargin(int size);

private:
  class Stage;
  Inputs inputs_;
  PokemonSprite* sprite_ = nullptr;
  ItemSpriteBadge* badge_ = nullptr;
  QLabel* caption_ = nullptr;
};

} // namespace ostrel
