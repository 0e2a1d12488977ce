#include "OstrelTolv/Walkthrough/WalkWidgets.h"

#include <algorithm>

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

WalkFractionTween::WalkFractionTween(QWidget* owner) : QObject(owner), owner_(owner) {}

void WalkFractionTween::setTarget(double fraction)
{
  if (started_ && fraction == target_)
    return;
  const bool first = !started_;
  started_ = true;
  target_ = fraction;
  if (animation_) {
    animation_->stop();
    animation_->deleteLater();
    animation_ = nullptr;
  }
  if (first || !Motion::animates() || !owner_->isVisible()) {
    shown_ = fraction;
    owner_->update();
    return;
  }
  const MotionTiming timing = MotionTiming::easeInOut(0.25);
  animation_ = new QVariantAnimation(this);
  animation_->setStartValue(shown_);
  animation_->setEndValue(fraction);
  animation_->setDuration(timing.milliseconds);
  animation_->setEasingCurve(timing.curve);
  connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    shown_ = value.toDouble();
    owner_->update();
  });
  QVariantAnimation* running = animation_;
  connect(animation_, &QVariantAnimation::finished, this, [this, running] {
    shown_ = target_;
    owner_->update();
    if (animation_ == running) {
      animation_ = nullptr;
      running->deleteLater();
    }
  });
  animation_->start();
}

WalkContentBlock::WalkContentBlock(double radius, QWidget* parent) : QWidget(parent), radius_(radius)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void WalkContentBlock::paintEvent(QPaintEvent*)
{
  // The soft shadow is costly: the card is painted once per size and pixel ratio.
  const qreal ratio = devicePixelRatioF();
  if (cache_.size() != size() * ratio || cache_.devicePixelRatio() != ratio) {
    cache_ = QPixmap(size() * ratio);
    cache_.setDevicePixelRatio(ratio);
    cache_.fill(Qt::transparent);
    QPainter painter(&cache_);
    painter.setRenderHint(QPainter::Antialiasing);
    // Room for the shadow: 12 px spread, 5 px down.
    const QRectF card = QRectF(rect()).adjusted(6, 2, -6, -10);
    const QPainterPath shape = ChromePaint::roundedRect(card, radius_);
    ChromePaint::softShadow(painter, shape, withOpacity(Qt::black, 0.35), 12, QPointF(0, 5));
    painter.fillPath(shape, withOpacity(Qt::black, 0.2));
    ChromePaint::strokeRoundedRectInside(painter, card, radius_, Palette::hairline(), 1);
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, cache_);
}

void paintWalkSelectedBackground(QPainter& painter, const QRectF& rect)
{
  painter.fillPath(ChromePaint::roundedRect(rect, 8), withOpacity(Palette::bronze(), 0.22));
  ChromePaint::strokeRoundedRectInside(painter, rect, 8, withOpacity(Palette::gold(), 0.7), 1);
}

WalkPillButton::WalkPillButton(std::optional<SymbolName> symbol, const QString& title, double titleSize,
                               QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol ? std::string(symbol->name) : std::string()),
      titleSize_(titleSize), color_(Palette::textSecondary())
{
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void WalkPillButton::setColor(const QColor& color)
{
  if (color_ != color) {
    color_ = color;
    update();
  }
}

void WalkPillButton::setSelectedLook(bool selected)
{
  if (selected_ != selected) {
    selected_ = selected;
    update();
  }
}

void WalkPillButton::setCount(const QString& count)
{
  if (count_ != count) {
    count_ = count;
    updateGeometry();
    update();
  }
}

void WalkPillButton::setProgress(std::optional<double> fraction)
{
  if (progress_ != fraction) {
    const bool shapeChanged = progress_.has_value() != fraction.has_value();
    progress_ = fraction;
    if (shapeChanged)
      updateGeometry();
    update();
  }
}

void WalkPillButton::setPadding(int horizontal, int vertical)
{
  padX_ = horizontal;
  padY_ = vertical;
  updateGeometry();
}

QSize WalkPillButton::sizeHint() const
{
  const QFontMetrics title(tolv::font(titleSize_, QFont::DemiBold));
  int width = title.horizontalAdvance(text());
  if (!symbol_.empty())
    width += 12 + 6;
  if (!count_.isEmpty())
    width += 4 + QFontMetrics(tolv::font(11, QFont::Bold, true)).horizontalAdvance(count_);
  int height = title.height();
  if (progress_)
    height += 5 + 2;
  return {width + 2 * padX_, std::max(height + 2 * padY_, minimumHeight_)};
}

QSize WalkPillButton::minimumSizeHint() const
{
  return sizeHint();
}

void WalkPillButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  if (selected_)
    paintWalkSelectedBackground(painter, bounds.adjusted(0.5, 0.5, -0.5, -0.5));
  if (hasFocus())
    ChromePaint::strokeRoundedRectInside(painter, bounds, 8, withOpacity(Palette::selection(), 0.6), 1);
  const QRectF content = bounds.adjusted(padX_, padY_, -padX_, -padY_);
  const QFont titleFont = tolv::font(titleSize_, QFont::DemiBold);
  const int lineHeight = QFontMetrics(titleFont).height();
  const double lineTop = progress_ ? content.top() : content.center().y() - lineHeight / 2.0;
  QRectF line(content.left(), lineTop, content.width(), lineHeight);
  double x = line.left();
  if (!symbol_.empty()) {
    SymbolIcon::paint(painter, QRectF(x, line.center().y() - 6, 12, 12), SymbolName{symbol_}, color_);
    x += 12 + 6;
  }
  painter.setFont(titleFont);
  painter.setPen(color_);
  LaidOutText::draw(painter, QRectF(x, line.top(), line.right() - x, line.height()),
                    Qt::AlignLeft | Qt::AlignVCenter, text());
  if (!count_.isEmpty()) {
    painter.setFont(tolv::font(11, QFont::Bold, true));
    painter.setPen(withOpacity(color_, 0.85));
    LaidOutText::draw(painter, line, Qt::AlignRight | Qt::AlignVCenter, count_);
  }
  if (progress_) {
    const QRectF track(content.left(), line.bottom() + 5, content.width(), 2);
    painter.fillPath(ChromePaint::capsule(track), withOpacity(Qt::white, 0.07));
    const double fraction = std::clamp(*progress_, 0.0, 1.0);
    if (fraction > 0) {
      const QRectF fill(track.left(), track.top(), track.width() * fraction, track.height());
      QLinearGradient gradient(fill.topLeft(), fill.topRight());
      gradient.setColorAt(0, Palette::bronze());
      gradient.setColorAt(1, Palette::gold());
      painter.fillPath(ChromePaint::capsule(fill), gradient);
    }
  }
}

WalkRoundButton::WalkRoundButton(SymbolName symbol, int symbolSize, int side, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol.name), symbolSize_(symbolSize), side_(side),
      symbolColor_(Palette::textSecondary())
{
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(side, side);
}

void WalkRoundButton::setColors(const QColor& symbol, const QColor& circle)
{
  symbolColor_ = symbol;
  circleColor_ = circle;
  update();
}

void WalkRoundButton::setSymbol(SymbolName symbol)
{
  if (symbol_ == symbol.name)
    return;
  symbol_ = symbol.name;
  update();
}

void WalkRoundButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF bounds = rect();
  if (circleColor_.isValid() && circleColor_.alpha() > 0) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleColor_);
    painter.drawEllipse(bounds);
  }
  if (hasFocus())
    ChromePaint::strokeCircleInside(painter, bounds, withOpacity(Palette::selection(), 0.6), 1);
  SymbolIcon::paint(painter, ChromePaint::centredSquare(bounds, symbolSize_), SymbolName{symbol_},
                    symbolColor_);
}

QString walkTooltip(const QString& text)
{
  return text.toHtmlEscaped();
}

QVBoxLayout* walkCardContent(TolvCard* card, int spacing)
{
  auto* content = new QWidget;
  static_cast<QVBoxLayout*>(card->layout())->addWidget(content);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return layout;
}

QString walkVersionName(quarn::GameVersion version)
{
  return QString::fromUtf8(quarn::displayName(version));
}

} // namespace ostrel
