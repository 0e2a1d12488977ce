#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QApplication>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

QColor accentColor(const PokemonPresentation& presentation)
{
  const auto info = presentation.data().species(presentation.decoded().species);
  if (info && !info->types.empty())
    return desaturated(tint(info->types.front()), 0.22);
  return QApplication::palette().color(QPalette::Highlight);
}

ShimmerClock steadyShimmerClock()
{
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

ShinyShimmer::ShinyShimmer(bool isShiny, ShimmerClock clock, QObject* parent)
    : QObject(parent), clock_(std::move(clock)), isShiny_(isShiny)
{
  ticker_.setInterval(16);
  connect(&ticker_, &QTimer::timeout, this, [this] {
    emit frame();
    if (!isAnimating())
      ticker_.stop();
  });
}

void ShinyShimmer::appear()
{
  sweep(false);
}

void ShinyShimmer::triggerChanged()
{
  hasSwept_ = false;
  if (replayWhen_) {
    sweep(haptics_);
  } else if (sweptAt_ && clock_() - *sweptAt_ < startDelay) {
    // A sweep still waiting out its start delay is cancelled.
    park();
  }
}

void ShinyShimmer::setShiny(bool isShiny)
{
  if (isShiny == isShiny_)
    return;
  isShiny_ = isShiny;
  hasSwept_ = false;
  if (isShiny)
    sweep(haptics_);
  else
    park();
}

void ShinyShimmer::park()
{
  targetPhase_ = 0;
  animationStart_.reset();
  ticker_.stop();
  emit frame();
}

void ShinyShimmer::sweep(bool withHaptic)
{
  if (!isShiny_ || hasSwept_)
    return;
  hasSwept_ = true;
  sweptAt_ = clock_();
  if (withHaptic)
    ++hapticRequests_;
  park();
  targetPhase_ = 1;
  if (reduceMotion_)
    return;
  animationStart_ = *sweptAt_ + startDelay;
  ticker_.start();
}

bool ShinyShimmer::isAnimating() const
{
  return animationStart_ && clock_() < *animationStart_ + duration;
}

double ShinyShimmer::phase() const
{
  if (!animationStart_)
    return targetPhase_;
  const double t = (clock_() - *animationStart_) / duration;
  if (t <= 0)
    return 0;
  if (t >= 1)
    return targetPhase_;
  // Ease in and out: slow at both ends.
  return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

void ShinyShimmer::paint(QPainter& painter, const QRectF& rect, double cornerRadius) const
{
  if (!isShiny_ || reduceMotion_ || rect.isEmpty())
    return;
  const double p = phase();
  const double d = rect.width() + rect.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(rect, cornerRadius, cornerRadius);
  painter.setClipPath(clip, Qt::IntersectClip);
  // The application is always dark: the brighter peak and additive blending.
  painter.setCompositionMode(QPainter::CompositionMode_Plus);
  painter.translate(rect.center() + QPointF((2 * p - 1) * d, (0.4 * p - 0.2) * d));
  painter.rotate(18);
  const double half = 0.7 * d;
  QLinearGradient band(-half, -half, half, half);
  const double peak = 0.55;
  band.setColorAt(0, Qt::transparent);
  band.setColorAt(0.25, QColor::fromRgbF(1, 1, 1, 0));
  band.setColorAt(0.5, QColor::fromRgbF(1, 1, 1, static_cast<float>(peak)));
  band.setColorAt(0.75, QColor::fromRgbF(1, 1, 1, 0));
  band.setColorAt(1, Qt::transparent);
  painter.fillRect(QRectF(-half, -half, 2 * half, 2 * half), band);
  painter.restore();
}

ShinyShimmerOverlay::ShinyShimmerOverlay(ShinyShimmer* shimmer, double cornerRadius, QWidget* parent)
    : QWidget(parent), shimmer_(shimmer), cornerRadius_(cornerRadius)
{
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(QString());
  setGeometry(parent->rect());
  parent->installEventFilter(this);
  connect(shimmer, &ShinyShimmer::frame, this, qOverload<>(&QWidget::update));
  auto& prefs = AccessibilityPrefs::shared();
  shimmer->setReduceMotion(prefs.reduceMotion());
  connect(&prefs, &AccessibilityPrefs::changed, this, [this] {
    if (shimmer_)
      shimmer_->setReduceMotion(AccessibilityPrefs::shared().reduceMotion());
    update();
  });
  raise();
  if (parent->isVisible())
    shimmer->appear();
}

bool ShinyShimmerOverlay::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == parent() && event->type() == QEvent::Resize)
    setGeometry(parentWidget()->rect());
  if (watched == parent() && event->type() == QEvent::Show && shimmer_)
    shimmer_->appear();
  return QWidget::eventFilter(watched, event);
}

void ShinyShimmerOverlay::paintEvent(QPaintEvent*)
{
  if (!shimmer_)
    return;
  QPainter p(this);
  shimmer_->paint(p, rect(), cornerRadius_);
}

} // namespace ostrel
