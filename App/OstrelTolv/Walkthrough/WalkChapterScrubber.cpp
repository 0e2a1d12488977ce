#include "OstrelTolv/Walkthrough/WalkChapterScrubber.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QToolTip>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkShortTitle.h"
#include "OstrelTolv/Walkthrough/WalkStepCard.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

constexpr int nodeRowHeight = 34;
constexpr int chipWidth = 72;
// The label chip: the kind glyph over a title of up to two lines ("Slowpoke Well", "Victory Road"), the second
// elided when more follows.
constexpr int chipHeight = 44;
// The slim horizontal scroll bar under the stops.
constexpr int scrollBarRoom = 8;

int pinRowHeight(bool hasSave)
{
  return hasSave ? 26 : 6;
}

int stopHeight(bool hasSave)
{
  return 4 + pinRowHeight(hasSave) + 5 + nodeRowHeight + 5 + chipHeight + 6 + 8;
}

void fillCircle(QPainter& painter, const QPointF& centre, double diameter, const QBrush& brush)
{
  painter.setPen(Qt::NoPen);
  painter.setBrush(brush);
  painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

QRectF circleRect(const QPointF& centre, double diameter)
{
  return {centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter};
}

// Mixes every pixel toward its own grey by `amount`.
void greyscale(QImage& image, double amount)
{
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = line[x];
      const int grey = qGray(p);
      const auto mixed = [&](int c) { return static_cast<int>(std::lround(c + (grey - c) * amount)); };
      line[x] = qRgba(mixed(qRed(p)), mixed(qGreen(p)), mixed(qBlue(p)), qAlpha(p));
    }
  }
}

} // namespace

QPixmap GymMedallion::pixmap(bool done, int size, qreal devicePixelRatio)
{
  static std::map<std::tuple<bool, int, int>, QPixmap> cache;
  const auto key = std::make_tuple(done, size, static_cast<int>(devicePixelRatio * 100));
  if (const auto it = cache.find(key); it != cache.end())
    return it->second;
  // Room around the disc for the shadow.
  const int side = size + 6;
  QImage image(QSize(side, side) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0 - 1);
    const QRectF disc = circleRect(centre, size);
    QPainterPath shape;
    shape.addEllipse(disc);
    ChromePaint::softShadow(painter, shape, withOpacity(Qt::black, 0.4), 2, QPointF(0, 1));
    QConicalGradient rim = Palette::ringMetal();
    rim.setCoordinateMode(QGradient::ObjectMode);
    fillCircle(painter, centre, size, rim);
    fillCircle(painter, centre, size - 6, Palette::surfaceInk());
    const double glyph = 0.42 * size;
    SymbolIcon::paint(painter, circleRect(centre, glyph), "rosette"_sym,
                      done ? Palette::gold() : Palette::textTertiary());
  }
  if (!done)
    greyscale(image, 0.85);
  QPixmap pixmap = QPixmap::fromImage(image);
  cache[key] = pixmap;
  return pixmap;
}

void GymMedallion::paint(QPainter& painter, const QPointF& centre, bool done, int size)
{
  const QPixmap medal = pixmap(done, size, painter.device() ? painter.device()->devicePixelRatioF() : 1.0);
  const double side = size + 6;
  painter.save();
  if (!done)
    painter.setOpacity(painter.opacity() * 0.6);
  painter.drawPixmap(QRectF(centre.x() - side / 2, centre.y() - side / 2 + 1, side, side), medal,
                     QRectF(medal.rect()));
  painter.restore();
}

void ScrubberRing::paint(QPainter& painter, const QPointF& centre, double fraction, bool gym, double diameter)
{
  const QColor ring = gym ? Palette::gold() : Palette::bronze();
  const double lineWidth = gym ? 2.5 : 2.0;
  const QRectF box = circleRect(centre, diameter - lineWidth);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(withOpacity(Palette::hairline(), 0.7), lineWidth, Qt::SolidLine, Qt::FlatCap));
  painter.drawEllipse(box);
  const double sweep = std::max(fraction, 0.001);
  const int span = -static_cast<int>(std::lround(std::min(sweep, 1.0) * 360 * 16));
  if (gym) {
    painter.setPen(QPen(withOpacity(Palette::gold(), 0.25), lineWidth + 4, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(box, 90 * 16, span);
  }
  painter.setPen(QPen(ring, lineWidth, Qt::SolidLine, Qt::RoundCap));
  // A zero-length arc still draws its round-capped dot.
  if (span == 0)
    painter.drawPoint(QPointF(box.center().x(), box.top()));
  else
    painter.drawArc(box, 90 * 16, span);
  painter.restore();
}

WalkScrubberStop::WalkScrubberStop(QWidget* parent)
    : QWidget(parent), ringFraction_(new WalkFractionTween(this))
{
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedWidth(width);
}

void WalkScrubberStop::setLook(const ScrubberStopLook& look)
{
  if (look_ == look && !objectName().isEmpty())
    return;
  const bool titleChanged = look_.chapter.title != look.chapter.title || shortTitle_.isEmpty();
  look_ = look;
  ringFraction_->setTarget(look.total > 0 ? double(look.done) / look.total : 0.0);
  if (titleChanged) {
    shortTitle_ = WalkShortTitle::of(QString::fromStdString(look.chapter.title));
    setToolTip(walkTooltip(QStringLiteral("Read ") + QString::fromStdString(look.chapter.title)));
  }
  setObjectName(QStringLiteral("walkChapter.") + QString::fromStdString(look.chapter.key));
  setAccessibleName(QString::fromStdString(look.chapter.title));
  // The painted pin speaks through the stop.
  setAccessibleDescription(look.located ? locatedLabel() : QString());
  setFixedHeight(stopHeight(look.hasSave));
  update();
}

QString WalkScrubberStop::locatedLabel()
{
  return QStringLiteral("Your save's current location is in this chapter");
}

std::vector<WalkScrubberStop::HelpRegion> WalkScrubberStop::helpRegions() const
{
  std::vector<HelpRegion> regions;
  const double midX = width / 2.0;
  const double pinTop = 4;
  if (look_.located)
    regions.push_back({QRectF(0, pinTop, width, 24), locatedLabel()});
  const double nodeY = pinTop + pinRowHeight(look_.hasSave) + 5 + nodeRowHeight / 2.0;
  if (look_.hasSave && look_.total > 0 && !look_.complete()) {
    const double diameter = look_.gym() ? 34 : 27;
    regions.push_back({circleRect(QPointF(midX, nodeY), diameter),
                       QStringLiteral("%1 of %2 steps").arg(look_.done).arg(look_.total)});
  }
  return regions;
}

QString WalkScrubberStop::helpAt(const QPoint& point) const
{
  for (const auto& region : helpRegions())
    if (region.rect.contains(point))
      return region.help;
  return toolTip();
}

bool WalkScrubberStop::event(QEvent* event)
{
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), walkTooltip(helpAt(help->pos())), this);
    return true;
  }
  return QWidget::event(event);
}

QColor WalkScrubberStop::labelColor() const
{
  QColor color;
  if (look_.selected || (look_.hasSave && look_.current))
    color = Palette::goldBright();
  else if (look_.complete())
    color = withOpacity(Palette::bronzeText(), 0.85);
  else
    color = withOpacity(Palette::labelMuted(), 0.7);
  return look_.dimmed ? withOpacity(color, 0.35) : color;
}

void WalkScrubberStop::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (look_.dimmed)
    painter.setOpacity(0.45);
  const double midX = width / 2.0;
  double y = 4;
  const int pinHeight = pinRowHeight(look_.hasSave);
  if (look_.located) {
    painter.setFont(tolv::font(10, QFont::Black, false, 0.8));
    painter.setPen(Palette::goldBright());
    LaidOutText::draw(painter, QRectF(0, y, width, 12), Qt::AlignCenter, QStringLiteral("YOU ARE HERE"));
    SymbolIcon::paint(painter, QRectF(midX - 5.5, y + 13, 11, 11), "mappin"_sym, Palette::goldBright());
  }
  y += pinHeight + 5;
  const QPointF node(midX, y + nodeRowHeight / 2.0);

  // Connector halves.
  const QColor gold = withOpacity(Palette::gold(), 0.75);
  const QColor bronze = withOpacity(Palette::bronze(), 0.32);
  if (look_.index > 0)
    painter.fillRect(QRectF(0, node.y() - 1, midX, 2), look_.index <= look_.goldRun ? gold : bronze);
  if (look_.index < look_.count - 1)
    painter.fillRect(QRectF(midX, node.y() - 1, midX, 2), look_.index < look_.goldRun ? gold : bronze);

  const bool complete = look_.complete();
  if (look_.hasSave && look_.total > 0 && !complete) {
    ScrubberRing::paint(painter, node, ringFraction_->shown(), look_.gym(), look_.gym() ? 34 : 27);
  }
  if (look_.gym()) {
    GymMedallion::paint(painter, node, complete, 30);
  } else if (complete) {
    fillCircle(painter, node, 16, Palette::gold());
    SymbolIcon::paint(painter, circleRect(node, 10), "checkmark"_sym, Palette::inkBottom());
  } else if (look_.current && look_.hasSave) {
    QPainterPath halo;
    halo.addEllipse(circleRect(node, 21));
    ChromePaint::softShadow(painter, halo, withOpacity(Palette::selection(), 0.35), 5, QPointF());
    fillCircle(painter, node, 21, Palette::surfaceInk());
    ChromePaint::strokeCircleInside(painter, circleRect(node, 21), Palette::selection(), 2);
    fillCircle(painter, node, 7, Palette::selection());
  } else {
    fillCircle(painter, node, 15, Palette::surfaceInk());
    ChromePaint::strokeCircleInside(painter, circleRect(node, 15), withOpacity(Palette::bronzeText(), 0.4),
                                    1.5);
  }
  y += nodeRowHeight + 5;

  // Label chip.
  const QRectF chip(8, y, chipWidth, chipHeight);
  const bool focused = hasFocus();
  if (look_.selected) {
    painter.fillPath(ChromePaint::roundedRect(chip.adjusted(-1, -1, 1, 1), 8),
                     withOpacity(Palette::selection(), focused ? 0.26 : 0.2));
    painter.fillPath(ChromePaint::roundedRect(chip, 8), withOpacity(Palette::gold(), 0.12));
  } else if (focused) {
    painter.fillPath(ChromePaint::roundedRect(chip, 8), withOpacity(Palette::bronzeHighlight(), 0.07));
  }
  const QColor label = labelColor();
  const std::string glyphName = ChapterKind::glyph(look_.chapter.kind).toStdString();
  SymbolIcon::paint(painter, QRectF(midX - 5, chip.top() + 3, 10, 10), SymbolName{glyphName}, label);
  painter.setFont(titleFont());
  painter.setPen(label);
  const QRectF textBox = titleRect();
  const double lineHeight = QFontMetricsF(titleFont()).lineSpacing();
  const QStringList lines = titleLines();
  for (qsizetype i = 0; i < lines.size(); ++i)
    LaidOutText::draw(painter,
                      QRectF(textBox.left(), textBox.top() + static_cast<double>(i) * lineHeight,
                             textBox.width(), lineHeight),
                      Qt::AlignHCenter | Qt::AlignTop, lines[i]);
  if (focused) {
    const QRectF tick(midX - 8, chip.bottom() - 1 + 4, 16, 2);
    painter.fillPath(ChromePaint::capsule(tick), look_.selected
                                                     ? withOpacity(Palette::selection(), 0.9)
                                                     : withOpacity(Palette::bronzeHighlight(), 0.5));
  }
}

QFont WalkScrubberStop::titleFont() const
{
  return tolv::font(11, look_.selected ? QFont::Bold : QFont::DemiBold);
}

QRectF WalkScrubberStop::titleRect() const
{
  // Under the glyph, across the whole stop: a long word may reach past the chip's fill but not the neighbour.
  const double chipTop = 4 + pinRowHeight(look_.hasSave) + 5 + nodeRowHeight + 5;
  return {3, chipTop + 14, width - 6.0, chipHeight - 14.0};
}

QStringList WalkScrubberStop::titleLines() const
{
  return twoLineText(shortTitle_, titleFont(), static_cast<int>(titleRect().width()));
}

void WalkScrubberStop::mousePressEvent(QMouseEvent* event)
{
  QWidget::mousePressEvent(event);
  emit activated(look_.chapter.id);
}

void WalkScrubberStop::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit activated(look_.chapter.id);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void WalkScrubberStop::focusInEvent(QFocusEvent* event)
{
  QWidget::focusInEvent(event);
  update();
}

void WalkScrubberStop::focusOutEvent(QFocusEvent* event)
{
  QWidget::focusOutEvent(event);
  update();
}

WalkChapterScrubber::WalkChapterScrubber(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkScrubber"));
  stack_ = new QStackedLayout(this);
  empty_ = tolv::label(QStringLiteral("No gym chapters in this game."), tolv::font(13, QFont::Normal),
                       Palette::textTertiary());
  empty_->setObjectName(QStringLiteral("walkScrubber.empty"));
  empty_->setContentsMargins(0, 18, 0, 18);
  stack_->addWidget(empty_);
  scroll_ = new QScrollArea;
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(false);
  scroll_->viewport()->setAutoFillBackground(false);
  scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  slimBronzeScrollbarHorizontal(scroll_);
  row_ = new QWidget;
  row_->setAttribute(Qt::WA_TranslucentBackground);
  auto* rowLayout = new QHBoxLayout(row_);
  rowLayout->setContentsMargins(0, 0, 0, 0);
  rowLayout->setSpacing(0);
  rowLayout->setSizeConstraint(QLayout::SetFixedSize);
  scroll_->setWidget(row_);
  // The scroll area fills its content widget; the strip lies on the card.
  row_->setAutoFillBackground(false);
  stack_->addWidget(scroll_);
  scrollAnimation_ = new QPropertyAnimation(scroll_->horizontalScrollBar(), "value", this);
  scrollAnimation_->setDuration(200);
  scrollAnimation_->setEasingCurve(QEasingCurve::InOutQuad);
}

std::pair<int, int> WalkChapterScrubber::chapterProgress(const quarn::WalkthroughChapter& chapter,
                                                         const WalkthroughSpine* spine,
                                                         const StepGrader& grader, bool hasSave)
{
  if (!hasSave || !spine)
    return {0, 0};
  const auto& steps = spine->steps(chapter.id);
  const auto done = std::count_if(steps.begin(), steps.end(), [&grader](const quarn::WalkthroughStep& step) {
    return grader.progress.isCompleteForProgress(step.id);
  });
  return {static_cast<int>(done), static_cast<int>(steps.size())};
}

int WalkChapterScrubber::goldRun(const std::vector<std::pair<int, int>>& progress, bool hasSave)
{
  if (!hasSave)
    return 0;
  int run = 0;
  for (const auto& [done, total] : progress) {
    if (total == 0 || done != total)
      break;
    ++run;
  }
  return run;
}

void WalkChapterScrubber::showState(const std::vector<quarn::WalkthroughChapter>& chapters,
                                    const WalkthroughSpine* spine, const StepGrader& grader, bool hasSave,
                                    std::optional<std::int64_t> currentChapterID,
                                    std::optional<std::int64_t> playerChapterID,
                                    std::optional<std::int64_t> selectedChapterID,
                                    const std::function<bool(std::int64_t)>& dimmed)
{
  if (chapters.empty()) {
    stack_->setCurrentWidget(empty_);
    setFixedHeight(empty_->sizeHint().height());
    shownSelection_.reset();
    return;
  }
  stack_->setCurrentWidget(scroll_);
  const int frameHeight = stopHeight(hasSave) + scrollBarRoom;
  setFixedHeight(frameHeight);
  std::vector<std::pair<int, int>> progress;
  progress.reserve(chapters.size());
  for (const auto& chapter : chapters)
    progress.push_back(chapterProgress(chapter, spine, grader, hasSave));
  const int run = goldRun(progress, hasSave);

  auto* rowLayout = static_cast<QHBoxLayout*>(row_->layout());
  while (stops_.size() > chapters.size()) {
    delete stops_.back();
    stops_.pop_back();
  }
  while (stops_.size() < chapters.size()) {
    auto* stop = new WalkScrubberStop(row_);
    connect(stop, &WalkScrubberStop::activated, this, &WalkChapterScrubber::chapterSelected);
    rowLayout->addWidget(stop, 0, Qt::AlignTop);
    stops_.push_back(stop);
  }
  const int count = static_cast<int>(chapters.size());
  for (int i = 0; i < count; ++i) {
    const auto& chapter = chapters[static_cast<std::size_t>(i)];
    ScrubberStopLook look;
    look.chapter = chapter;
    look.index = i;
    look.count = count;
    look.goldRun = run;
    std::tie(look.done, look.total) = progress[static_cast<std::size_t>(i)];
    look.hasSave = hasSave;
    look.current = currentChapterID == chapter.id;
    look.selected = selectedChapterID == chapter.id;
    look.located = hasSave && playerChapterID == chapter.id;
    look.dimmed = dimmed && dimmed(chapter.id);
    stops_[static_cast<std::size_t>(i)]->setLook(look);
  }
  row_->adjustSize();
  if (selectedChapterID && selectedChapterID != shownSelection_) {
    // The first placement jumps; later changes glide.
    centre(*selectedChapterID, shownSelection_.has_value() && !placeNextAsNew_);
  }
  placeNextAsNew_ = false;
  shownSelection_ = selectedChapterID ? selectedChapterID : shownSelection_;
}

std::optional<int> WalkChapterScrubber::centringValue(std::int64_t chapterID) const
{
  for (const WalkScrubberStop* stop : stops_)
    if (stop->look().chapter.id == chapterID) {
      const int target = stop->x() + WalkScrubberStop::width / 2 - scroll_->viewport()->width() / 2;
      return std::clamp(target, 0, scroll_->horizontalScrollBar()->maximum());
    }
  return std::nullopt;
}

void WalkChapterScrubber::placeAsNew()
{
  scrollAnimation_->stop();
  scroll_->horizontalScrollBar()->setValue(0);
  if (shownSelection_)
    centre(*shownSelection_, false);
  placeNextAsNew_ = true;
}

void WalkChapterScrubber::centre(std::int64_t chapterID, bool animated)
{
  // Layouts settle before the stop positions are known.
  row_->layout()->activate();
  scroll_->horizontalScrollBar()->setRange(0, std::max(0, row_->width() - scroll_->viewport()->width()));
  const auto value = centringValue(chapterID);
  if (!value)
    return;
  scrollAnimation_->stop();
  if (!animated || AccessibilityPrefs::shared().reduceMotion()) {
    scroll_->horizontalScrollBar()->setValue(*value);
    return;
  }
  scrollAnimation_->setStartValue(scroll_->horizontalScrollBar()->value());
  scrollAnimation_->setEndValue(*value);
  scrollAnimation_->start();
}

} // namespace ostrel
