#include "OstrelTolv/PartyBrowser/ContentBlock.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"

namespace ostrel {

namespace {

ChromeCache::Key borderKey(double radius)
{
  return ChromeCache::Key("contentBlock.border").add(radius).add(Palette::hairline());
}

void paintBorder(QPainter& painter, const QRectF& bounds, double radius)
{
  ChromePaint::strokeRoundedRectInside(painter, bounds, radius, Palette::hairline(), 1.0);
}

// Where the hairline can touch a pixel: a few pixels along the sides, and the rows of the rounded corners at
// the top and the bottom. Elsewhere the border is clear, and it is not painted there at all.
QRegion hairlineRing(const QSize& size, double radius)
{
  constexpr int side = 3;
  const int corner = static_cast<int>(std::ceil(radius)) + side;
  QRegion ring(QRect(QPoint(), size));
  const QRect clear(side, corner, size.width() - 2 * side, size.height() - 2 * corner);
  return clear.isEmpty() ? ring : ring.subtracted(clear);
}

ChromeCache::Key blockKey(double radius, double fillOpacity)
{
  return ChromeCache::Key("contentBlock").add(radius).add(fillOpacity);
}

// The block's shadow around `card` and its fill.
void paintBlockChrome(QPainter& painter, const QRectF& bounds, const QRectF& card, double radius,
                      double fillOpacity)
{
  QPainterPath shape;
  shape.addRoundedRect(card, radius, radius);
  // The shadow falls outside the card only, so an untinted board keeps a clear ground.
  QPainterPath outside;
  outside.addRect(bounds);
  painter.save();
  painter.setClipPath(outside.subtracted(shape));
  ChromePaint::softShadow(painter, shape, QColor(0, 0, 0, qRound(0.35 * 255)), 12, QPointF(0, 5));
  painter.restore();
  if (fillOpacity > 0)
    painter.fillPath(shape, QColor(0, 0, 0, qRound(fillOpacity * 255)));
}

} // namespace

class ContentBlock::Border : public QWidget {
public:
  Border(double radius, QWidget* parent) : QWidget(parent), radius_(radius)
  {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChromeCache::draw(painter, QRectF(rect()), borderKey(radius_),
                      [this](QPainter& p, const QRectF& r) { paintBorder(p, r, radius_); });
  }

private:
  double radius_;
};

ContentBlock::ContentBlock(QWidget* content, double radius, double fillOpacity, QWidget* parent)
    : QWidget(parent), content_(nullptr), radius_(radius), fillOpacity_(fillOpacity)
{
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(shadowMargins());
  layout->setSpacing(0);
  border_ = new Border(radius_, this);
  setContent(content);
}

void ContentBlock::setContent(QWidget* content)
{
  if (content_) {
    layout()->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = content;
  if (content_) {
    layout()->addWidget(content_);
    maskContent();
  }
  border_->raise();
}

QRect ContentBlock::cardRect() const
{
  return rect().marginsRemoved(shadowMargins());
}

ContentBlock* contentBlock(QWidget* content, double radius, double fillOpacity)
{
  return new ContentBlock(content, radius, fillOpacity);
}

void ContentBlock::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const QRect card = cardRect();
  border_->setGeometry(card);
  border_->setMask(hairlineRing(card.size(), radius_));
  border_->raise();
  maskContent();
  prepareChrome();
}

void ContentBlock::maskContent()
{
  if (!content_)
    return;
  const QRect card = cardRect();
  QPainterPath shape;
  shape.addRoundedRect(QRectF(0, 0, card.width(), card.height()), radius_, radius_);
  content_->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void ContentBlock::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF card(cardRect());
  ChromeCache::draw(
      painter, QRectF(rect()), blockKey(radius_, fillOpacity_),
      [&](QPainter& p, const QRectF& bounds) { paintBlockChrome(p, bounds, card, radius_, fillOpacity_); });
}

void ContentBlock::prepareChrome()
{
  // The chrome is drawn on the pool while the rest of the window is laid out and painted, and the paint takes
  // it from there.
  if (size().isEmpty())
    return;
  const QRectF card(cardRect());
  const double radius = radius_;
  const double fillOpacity = fillOpacity_;
  ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true), blockKey(radius, fillOpacity),
                          [card, radius, fillOpacity](QPainter& p, const QRectF& r) {
                            paintBlockChrome(p, r, card, radius, fillOpacity);
                          });
  ChromeCache::prepareFor(*border_, QRectF(QPointF(), card.size()), ChromeCache::painterHints(true),
                          borderKey(radius), [radius](QPainter& p, const QRectF& r) { paintBorder(p, r, radius); });
}

} // namespace ostrel
