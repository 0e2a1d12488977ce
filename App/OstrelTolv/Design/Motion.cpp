#include "OstrelTolv/Design/Motion.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPointer>
#include <QVariantAnimation>

#include "OstrelTolv/Design/AccessibilityPrefs.h"

namespace ostrel {

namespace {

const QString enterName = QStringLiteral("motion.enter");
const QString leaveName = QStringLiteral("motion.leave");

bool isIdentity(const MotionLook& look)
{
  return look.opacity >= 1.0 && look.offset.isNull() && look.scale == 1.0;
}

QVariantAnimation* makeAnimation(const MotionTiming& timing, const QString& name, QObject* parent)
{
  auto* animation = new QVariantAnimation(parent);
  animation->setObjectName(name);
  animation->setDuration(std::max(1, timing.milliseconds));
  animation->setEasingCurve(timing.curve);
  animation->setStartValue(0.0);
  animation->setEndValue(1.0);
  return animation;
}

bool onScreen(const QWidget* widget)
{
  return widget && widget->isVisible() && widget->parentWidget() && !widget->size().isEmpty();
}

} // namespace

MotionLook MotionLook::towardShown(double progress) const
{
  const double p = std::clamp(progress, 0.0, 1.0);
  return {opacity + (1.0 - opacity) * p, offset * (1.0 - p), scale + (1.0 - scale) * p};
}

MotionTiming MotionTiming::easeInOut(double seconds)
{
  return {static_cast<int>(std::lround(seconds * 1000)), QEasingCurve::InOutQuad};
}

MotionTiming MotionTiming::spring(double response, double dampingFraction)
{
  // A critically damped spring is visually settled after about one response; an underdamped one slightly
  // sooner, with a small overshoot.
  if (dampingFraction >= 1.0)
    return {static_cast<int>(std::lround(response * 1000)), QEasingCurve::OutCubic};
  QEasingCurve curve(QEasingCurve::OutBack);
  curve.setOvershoot(static_cast<qreal>(std::max(0.0, (1.0 - dampingFraction) * 4.0)));
  return {static_cast<int>(std::lround(response * 1000)), curve};
}

// MARK: MotionEffect

MotionEffect::MotionEffect(QObject* parent) : QGraphicsEffect(parent) {}

void MotionEffect::setLook(const MotionLook& look)
{
  look_ = look;
  updateBoundingRect();
  update();
}

QRectF MotionEffect::boundingRectFor(const QRectF& rect) const
{
  return rect.united(rect.translated(look_.offset));
}

void MotionEffect::draw(QPainter* painter)
{
  if (isIdentity(look_)) {
    drawSource(painter);
    return;
  }
  QPoint offset;
  const QPixmap picture = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
  if (picture.isNull())
    return;
  const QPointF centre = painter->worldTransform().map(sourceBoundingRect(Qt::LogicalCoordinates).center());
  painter->save();
  painter->setWorldTransform(QTransform());
  painter->setOpacity(painter->opacity() * look_.opacity);
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(centre + look_.offset);
  painter->scale(look_.scale, look_.scale);
  painter->translate(-centre);
  painter->drawPixmap(offset, picture);
  painter->restore();
}

// MARK: MotionGhost

MotionGhost::MotionGhost(const QPixmap& picture, const QRect& geometry, QWidget* parent)
    : QWidget(parent), picture_(picture)
{
  setObjectName(QStringLiteral("motion.ghost"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(geometry);
}

void MotionGhost::setLook(const MotionLook& look)
{
  look_ = look;
  update();
}

void MotionGhost::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setOpacity(look_.opacity);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // The picture's own place inside the ghost: the ghost also covers where the picture slides to.
  const QSizeF size = picture_.deviceIndependentSize();
  const QRectF home(property("motion.home").toPointF(), size);
  const QPointF centre = home.center();
  painter.translate(centre + look_.offset);
  painter.scale(look_.scale, look_.scale);
  painter.translate(-centre);
  painter.drawPixmap(home.topLeft(), picture_);
}

// MARK: Motion

namespace Motion {

bool animates()
{
  return !AccessibilityPrefs::shared().reduceMotion();
}

QVariantAnimation* enter(QWidget* widget, const MotionLook& hidden, const MotionTiming& timing)
{
  if (!animates() || !onScreen(widget))
    return nullptr;
  // A transition already playing on the widget gives way to the new one.
  for (auto* running : widget->findChildren<QVariantAnimation*>(enterName, Qt::FindDirectChildrenOnly))
    running->stop();
  auto* effect = new MotionEffect;
  effect->setLook(hidden);
  widget->setGraphicsEffect(effect);
  auto* animation = makeAnimation(timing, enterName, widget);
  QPointer<MotionEffect> guarded(effect);
  QObject::connect(
      animation, &QVariantAnimation::valueChanged, effect,
      [effect, hidden](const QVariant& value) { effect->setLook(hidden.towardShown(value.toDouble())); });
  QObject::connect(animation, &QAbstractAnimation::stateChanged, widget,
                   [widget, guarded](QAbstractAnimation::State state) {
                     if (state == QAbstractAnimation::Stopped && guarded &&
                         widget->graphicsEffect() == guarded)
                       widget->setGraphicsEffect(nullptr);
                   });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  return animation;
}

MotionGhost* leave(QWidget* widget, const MotionLook& hidden, const MotionTiming& timing)
{
  if (!animates() || !onScreen(widget))
    return nullptr;
  for (auto* running : widget->findChildren<QVariantAnimation*>(enterName, Qt::FindDirectChildrenOnly))
    running->stop();
  QWidget* parent = widget->parentWidget();
  const QPixmap picture = widget->grab();
  const QRect home = widget->geometry();
  const QRect reach = home.united(home.translated(hidden.offset.toPoint())).intersected(parent->rect());
  auto* ghost = new MotionGhost(picture, reach, parent);
  ghost->setProperty("motion.home", QPointF(home.topLeft() - reach.topLeft()));
  ghost->show();
  ghost->raise();
  auto* animation = makeAnimation(timing, leaveName, parent);
  QPointer<MotionGhost> guarded(ghost);
  QObject::connect(
      animation, &QVariantAnimation::valueChanged, ghost,
      [ghost, hidden](const QVariant& value) { ghost->setLook(hidden.towardShown(1.0 - value.toDouble())); });
  QObject::connect(animation, &QAbstractAnimation::stateChanged, parent,
                   [guarded](QAbstractAnimation::State state) {
                     if (state == QAbstractAnimation::Stopped && guarded) {
                       guarded->hide();
                       guarded->deleteLater();
                     }
                   });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
  return ghost;
}

MotionGhost* crossfade(QWidget* widget, const MotionTiming& timing)
{
  return leave(widget, MotionLook{0.0, {}, 1.0}, timing);
}

void finishAll(QWidget* root)
{
  if (!root)
    return;
  for (const QString& name : {enterName, leaveName})
    for (auto* animation : root->findChildren<QVariantAnimation*>(name))
      if (animation->state() == QAbstractAnimation::Running)
        animation->setCurrentTime(animation->totalDuration());
}

} // namespace Motion

} // namespace ostrel
