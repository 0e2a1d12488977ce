#include "OstrelTolv/Editors/SmallSprites.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {

// The cache key of a URL, as the Pokémon sprites use it.
QString cacheKey(const QUrl& url)
{
  return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

// A local file's picture without touching the cache; null for anything else.
QImage readUncached(const std::optional<QUrl>& url)
{
  if (!url)
    return {};
  if (QImage cached = SpriteCache::shared().image(cacheKey(*url)); !cached.isNull())
    return cached;
  if (!url->isLocalFile())
    return {};
  return QImage(url->toLocalFile());
}

void paintFitted(QPainter& painter, const QRectF& rect, const QImage& image)
{
  const QSizeF fitted = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
  const QRectF target(rect.center().x() - fitted.width() / 2, rect.center().y() - fitted.height() / 2,
                      fitted.width(), fitted.height());
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(target, image);
  painter.restore();
}

// The shiny mark: "sparkles" on a small translucent disc.
class SparkleMark : public QWidget {
public:
  explicit SparkleMark(QWidget* parent) : QWidget(parent)
  {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(20, 20);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::surfaceRaised(), 0.75));
    p.drawEllipse(QRectF(rect()));
    SymbolIcon::paint(p, QRectF(rect()).adjusted(4, 4, -4, -4), "sparkles"_sym, Palette::goldBright());
  }
};

} // namespace

// MARK: ItemSpriteBadge

ItemSpriteBadge::ItemSpriteBadge(std::optional<QUrl> url, QWidget* parent)
    : QWidget(parent), url_(std::move(url)), image_(readUncached(url_))
{
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(side, side);
}

QImage ItemSpriteBadge::cachedImage(const std::optional<QUrl>& url)
{
  return loadSpriteImage(url);
}

void ItemSpriteBadge::setUrl(std::optional<QUrl> url)
{
  if (url == url_)
    return;
  url_ = std::move(url);
  // A URL without a readable picture shows the bag rather than keeping the last item's picture.
  image_ = cachedImage(url_);
  update();
}

void ItemSpriteBadge::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (shownOnce_)
    return;
  shownOnce_ = true;
  if (const QImage loaded = cachedImage(url_); !loaded.isNull()) {
    image_ = loaded;
    update();
  }
}

void ItemSpriteBadge::paint(QPainter& painter, const QRectF& rect, const QImage& image)
{
  const double scale = rect.width() / side;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 8 * scale, 8 * scale);
  painter.fillPath(shape, withOpacity(Palette::surfaceRaised(), 0.72));
  painter.setPen(QPen(Palette::hairline(), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(shape);
  const QRectF content = rect.adjusted(3 * scale, 3 * scale, -3 * scale, -3 * scale);
  if (!image.isNull()) {
    paintFitted(painter, content, image);
  } else {
    const double glyph = 13 * scale;
    SymbolIcon::paint(
        painter, QRectF(content.center().x() - glyph / 2, content.center().y() - glyph / 2, glyph, glyph),
        "bag.fill"_sym, Palette::textSecondary());
  }
  painter.restore();
}

void ItemSpriteBadge::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  paint(p, QRectF(rect()), image_);
}

// MARK: InlineSprite

InlineSprite::InlineSprite(const std::optional<QUrl>& url, QWidget* parent)
    : QWidget(parent), image_(ItemSpriteBadge::cachedImage(url))
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void InlineSprite::paintEvent(QPaintEvent*)
{
  if (image_.isNull())
    return;
  QPainter p(this);
  paintFitted(p, QRectF(rect()), image_);
}

// MARK: SpeciesSpritePreview

// The sprite box with its pedestal and overlays, `margin` inside the stage.
class SpeciesSpritePreview::Stage : public QWidget {
public:
  Stage(int size, int margin, const QColor& tint, QWidget* parent)
      : QWidget(parent), box_(margin, margin, size, size), tint_(tint)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size + 2 * margin, size + 2 * margin);
  }
  const QRect& box() const { return box_; }

protected:
  // The glows' radial gradients are costly to fill: drawn once per stage and blitted.
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ChromeCache::draw(p, QRectF(rect()), key(), [this](QPainter& painter, const QRectF&) {
      paintSpritePedestal(painter, QRectF(box_), tint_);
    });
  }

  void resizeEvent(QResizeEvent* event) override
  {
    QWidget::resizeEvent(event);
    ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true), key(),
                            [box = QRectF(box_), tint = tint_](QPainter& painter, const QRectF&) {
                              paintSpritePedestal(painter, box, tint);
                            });
  }

private:
  ChromeCache::Key key() const
  {
    return ChromeCache::Key("spriteStage")
        .add(tint_)
        .add(box_.x())
        .add(box_.y())
        .add(box_.width())
        .add(box_.height());
  }

  QRect box_;
  QColor tint_;
};

int SpeciesSpritePreview::stageMargin(int size)
{
  return static_cast<int>(std::ceil(size * 0.09)) + 12;
}

SpeciesSpritePreview::SpeciesSpritePreview(Inputs inputs, GameDataService& data, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs))
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  const int size = std::max(1, inputs_.size);
  auto* stage = new Stage(size, stageMargin(size), inputs_.tint, this);
  sprite_ = new PokemonSprite(GameDataService::spriteURL(inputs_.nationalDex.value_or(0), inputs_.shiny),
                              inputs_.tint, stage);
  sprite_->setGeometry(stage->box());
  if (inputs_.shiny) {
    auto* sparkles = new SparkleMark(stage);
    sparkles->move(stage->box().topLeft() - QPoint(4, 4));
  }
  std::optional<QUrl> itemURL;
  if (inputs_.heldItemID != 0) {
    itemURL = data.itemSpriteURL(inputs_.heldItemID);
    badge_ = new ItemSpriteBadge(itemURL, stage);
    badge_->move(stage->box().right() + 1 - ItemSpriteBadge::side + 4,
                 stage->box().bottom() + 1 - ItemSpriteBadge::side + 4);
  }
  layout->addWidget(stage, 0, Qt::AlignHCenter);

  if (inputs_.showsHeldCaption && inputs_.heldItemID != 0 && !itemURL) {
    auto* row = new QWidget(this);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(4);
    rowLayout->addWidget(new SymbolView("bag.fill"_sym, 11, Palette::textSecondary(), row));
    caption_ = new QLabel(QStringLiteral("holding ") + inputs_.heldItemName, row);
    caption_->setObjectName(QStringLiteral("preview.heldCaption"));
    QFont f = caption_->font();
    f.setPixelSize(11);
    caption_->setFont(f);
    QPalette secondary = caption_->palette();
    secondary.setColor(QPalette::WindowText, Palette::textSecondary());
    caption_->setPalette(secondary);
    rowLayout->addWidget(caption_);
    layout->addWidget(row, 0, Qt::AlignHCenter);
  }
}

} // namespace ostrel
