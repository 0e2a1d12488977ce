#include "OstrelTolv/Walkthrough/WalkStepCard.h"

#include <algorithm>
#include <cmath>

#include <QCache>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

constexpr int inset = 12;
constexpr int statusSide = 22;
constexpr int glyphSide = 16;
constexpr int chipHeight = 17;

const QColor& orange()
{
  static const QColor colour = QColor::fromRgbF(1.0f, 0.584f, 0.0f);
  return colour;
}

QFont titleFont()
{
  return tolv::font(14, QFont::DemiBold);
}

QFont bodyFont()
{
  return tolv::font(13, QFont::Normal);
}

QFont chipFont()
{
  return tolv::font(11, QFont::DemiBold);
}

struct Chip {
  QString text;
  SymbolName symbol;
  QColor colour;
  QColor fill;
  QColor stroke;
};

std::vector<Chip> chipsOf(const StepCardLook& look)
{
  std::vector<Chip> chips;
  if (look.step.glitchTier) {
    const QString tier = QString::fromStdString(*look.step.glitchTier);
    chips.push_back(
        {tier.isEmpty() ? QStringLiteral("Glitch") : tier.left(1).toUpper() + tier.mid(1).toLower(),
         "exclamationmark.triangle.fill"_sym, Palette::negative(), withOpacity(Palette::negative(), 0.12),
         withOpacity(Palette::negative(), 0.32)});
  }
  if (look.step.missable)
    chips.push_back({QStringLiteral("Missable"), "exclamationmark.triangle.fill"_sym, orange(),
                     withOpacity(orange(), 0.12), withOpacity(orange(), 0.32)});
  if (look.step.pointOfNoReturn)
    chips.push_back({QStringLiteral("No return"), "exclamationmark.octagon.fill"_sym, orange(),
                     withOpacity(orange(), 0.12), withOpacity(orange(), 0.32)});
  if (look.hasSave && look.playerHere)
    chips.push_back({QStringLiteral("You are here"), "mappin"_sym, Palette::playerHere(),
                     withOpacity(Palette::playerHere(), 0.14), withOpacity(Palette::playerHere(), 0.4)});
  return chips;
}

double paintChip(QPainter& painter, const QPointF& at, const Chip& chip)
{
  const QFontMetrics metrics(chipFont());
  const double width = 5 + 10 + 2 + metrics.horizontalAdvance(chip.text) + 5;
  const QRectF box(at.x(), at.y(), width, chipHeight);
  painter.fillPath(ChromePaint::capsule(box), chip.fill);
  ChromePaint::strokeRoundedRectInside(painter, box, chipHeight / 2.0, chip.stroke, 1);
  SymbolIcon::paint(painter, QRectF(box.left() + 5, box.center().y() - 5, 10, 10), chip.symbol, chip.colour);
  painter.setFont(chipFont());
  painter.setPen(chip.colour);
  painter.drawText(QRectF(box.left() + 17, box.top(), width - 17, chipHeight),
                   Qt::AlignVCenter | Qt::AlignLeft, chip.text);
  return width;
}

} // namespace

StepStatusLook StepStatusLook::of(bool hasSignals, quarn::WalkthroughStepState state, bool hasSave)
{
  using enum quarn::WalkthroughStepState;
  const StepStatusLook presumedMark{
      "checkmark.circle", Palette::bronze(),
      QStringLiteral("Presumed done — your save is verifiably past this point."), false};
  if (hasSignals) {
    switch (state) {
    case verified:
      return {"checkmark.seal.fill", Palette::gold(), QStringLiteral("Verified complete from your save"),
              false};
    case ticked:
      return {"checkmark.circle.fill", Palette::gold(), QStringLiteral("Done — tap to un-tick"), hasSave};
    case presumed:
      return presumedMark;
    case unmetSignal:
      return {"circle", Palette::textTertiary(), QStringLiteral("Not yet complete in your save"), false};
    case open:
      return {"circle.dashed", withOpacity(Palette::bronzeText(), 0.4),
              hasSave ? QStringLiteral("Can’t be read from your save yet")
                      : QStringLiteral("Open your save to check this"),
              false};
    }
  }
  if (!hasSave)
    return {"circle", withOpacity(Palette::bronzeText(), 0.28),
            QStringLiteral("Open your save to track progress"), false};
  switch (state) {
  case ticked:
    return {"checkmark.circle.fill", Palette::gold(), QStringLiteral("Done — tap to un-tick"), true};
  case presumed:
    return {presumedMark.symbol, presumedMark.color,
            QStringLiteral("Presumed done — your save is past this. Tap to confirm."), true};
  default:
    return {"circle", Palette::textSecondary(), QStringLiteral("Tap when you’ve done this"), true};
  }
}

WalkStatusControl::WalkStatusControl(QWidget* parent) : QAbstractButton(parent)
{
  setFixedSize(statusSide, statusSide);
  setFocusPolicy(Qt::NoFocus);
}

void WalkStatusControl::setLook(const StepStatusLook& look)
{
  if (look_ == look && !look_.symbol.empty())
    return;
  look_ = look;
  setEnabled(look.clickable);
  setCursor(look.clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setToolTip(look.help);
  update();
}

void WalkStatusControl::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  SymbolIcon::paint(painter, ChromePaint::centredSquare(rect(), 19), SymbolName{look_.symbol}, look_.color);
}

WalkProgressRing::WalkProgressRing(int size, QWidget* parent) : QWidget(parent), size_(size)
{
  setFixedSize(size, size);
}

void WalkProgressRing::setProgress(int done, int total)
{
  done_ = done;
  total_ = total;
  update();
}

void WalkProgressRing::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(Palette::hairline(), 3, Qt::SolidLine, Qt::FlatCap));
  painter.drawEllipse(box);
  const double fraction = total_ > 0 ? std::clamp(double(done_) / total_, 0.0, 1.0) : 0.0;
  if (fraction > 0) {
    painter.setPen(QPen(complete() ? Palette::gold() : Palette::bronze(), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(box, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
  }
  if (complete()) {
    SymbolIcon::paint(painter, ChromePaint::centredSquare(rect(), 0.4 * size_), "checkmark"_sym,
                      Palette::gold());
  } else {
    painter.setFont(tolv::font(0.36 * size_, QFont::Bold));
    painter.setPen(withOpacity(Palette::bronzeText(), 0.85));
    painter.drawText(rect(), Qt::AlignCenter, QString::number(done_));
  }
}

QStringList twoLineText(const QString& text, const QFont& font, int width)
{
  QStringList lines;
  if (text.isEmpty() || width <= 0)
    return lines;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (int i = 0; i < 2; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid())
      break;
    line.setLineWidth(width);
    if (i == 1) {
      // The second line takes the rest of the text, elided.
      const QString rest = text.mid(line.textStart()).simplified();
      lines.append(QFontMetrics(font).elidedText(rest, Qt::ElideRight, width));
    } else {
      lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
    }
  }
  layout.endLayout();
  return lines;
}

WalkStepCard::WalkStepCard(QWidget* parent) : QWidget(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  status_ = new WalkStatusControl(this);
  status_->move(inset, inset);
  connect(status_, &QAbstractButton::clicked, this, [this] { emit toggleRequested(look_.step.id); });
}

void WalkStepCard::setLook(const StepCardLook& look)
{
  if (look_ == look && !objectName().isEmpty())
    return;
  const bool sizeChanged = look_.step != look.step || look_.ahead != look.ahead ||
                           look_.hasSave != look.hasSave || look_.playerHere != look.playerHere;
  look_ = look;
  cachedWidth_ = -1;
  linesWidth_ = -1;
  setObjectName(QStringLiteral("walkStep.") + QString::fromStdString(look.step.key));
  status_->setObjectName(objectName() + QStringLiteral(".status"));
  status_->setLook(look.status);
  setToolTip(look.selected ? QStringLiteral("Collapse this step")
                           : QStringLiteral("Read this step's detail"));
  setAccessibleName(QString::fromStdString(look.step.title));
  if (sizeChanged)
    updateGeometry();
  update();
}

QStringList WalkStepCard::chips() const
{
  QStringList texts;
  for (const Chip& chip : chipsOf(look_))
    texts.append(chip.text);
  return texts;
}

int WalkStepCard::heightForWidth(int width) const
{
  // Layouts ask several times per pass; the text is measured once per width and look.
  if (cachedWidth_ != width) {
    cachedWidth_ = width;
    cachedHeight_ = layoutHeight(width, nullptr);
  }
  return cachedHeight_;
}

// Lays the card out at `width`, painting when given a painter; returns the card's height.
int WalkStepCard::layoutHeight(int width, QPainter* painter) const
{
  const int contentWidth = std::max(40, width - 2 * inset);
  const int titleLeft = inset + statusSide + 8 + glyphSide + 8;
  const int titleWidth = std::max(20, width - inset - titleLeft);
  const QString title = QString::fromStdString(look_.step.title);
  const QFontMetrics titleMetrics(titleFont());
  const QRect titleRect =
      titleMetrics.boundingRect(QRect(titleLeft, inset, titleWidth, 10000), Qt::TextWordWrap, title);
  if (painter) {
    WalkStepKinds::paintGlyph(*painter, QRectF(inset + statusSide + 8, inset + 1, glyphSide, glyphSide),
                              look_.kind);
    painter->setFont(titleFont());
    painter->setPen(look_.selected ? Palette::titleText() : Palette::bronzeText());
    painter->drawText(QRect(titleLeft, inset, titleWidth, titleRect.height()), Qt::TextWordWrap, title);
  }
  int y = inset + std::max(statusSide, titleRect.height()) + 6;
  const auto chips = chipsOf(look_);
  if (!chips.empty()) {
    double x = inset;
    for (const Chip& chip : chips) {
      if (painter)
        x += paintChip(*painter, QPointF(x, y), chip) + 5;
    }
    y += chipHeight + 6;
  }
  const QString body = QString::fromStdString(look_.step.body);
  if (!body.isEmpty()) {
    if (linesWidth_ != contentWidth) {
      linesWidth_ = contentWidth;
      lines_ = twoLineText(body, bodyFont(), contentWidth);
    }
    const QStringList& lines = lines_;
    const int lineHeight = QFontMetrics(bodyFont()).lineSpacing();
    if (painter) {
      painter->setFont(bodyFont());
      painter->setPen(Palette::textSecondary());
      for (qsizetype i = 0; i < lines.size(); ++i)
        painter->drawText(QRect(inset, y + static_cast<int>(i) * lineHeight, contentWidth, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    y += static_cast<int>(lines.size()) * lineHeight + 6;
  }
  if (look_.ahead) {
    if (painter) {
      const Chip pill{QStringLiteral("Ahead of this save"), "clock.badge.exclamationmark"_sym,
                      withOpacity(Palette::bronzeText(), 0.85), withOpacity(Palette::bronze(), 0.14),
                      withOpacity(Palette::bronze(), 0.4)};
      paintChip(*painter, QPointF(inset, y), pill);
    }
    y += chipHeight + 6;
  }
  return y - 6 + inset;
}

void WalkStepCard::paintEvent(QPaintEvent*)
{
  // Cards of one size and state share their ground, drawn once.
  static QCache<QString, QPixmap> grounds(8 * 1024 * 1024);
  const qreal ratio = devicePixelRatioF();
  const int state = look_.selected ? 2 : hasFocus() ? 1 : 0;
  const QString key = QStringLiteral("%1x%2|%3|%4").arg(width()).arg(height()).arg(state).arg(ratio);
  const QPixmap* ground = grounds.object(key);
  QPixmap drawn;
  if (!ground) {
    drawn = QPixmap(size() * ratio);
    drawn.setDevicePixelRatio(ratio);
    drawn.fill(Qt::transparent);
    QPainter face(&drawn);
    face.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = ChromePaint::roundedRect(tile, 10);
    if (look_.selected) {
      ChromePaint::softShadow(face, shape, withOpacity(Palette::selection(), 0.15), 6, QPointF());
      face.fillPath(shape, withOpacity(Palette::gold(), 0.06));
      ChromePaint::strokeRoundedRectInside(face, tile, 10, withOpacity(Palette::selection(), 0.9), 1.5);
    } else {
      face.fillPath(shape, withOpacity(Qt::black, 0.16));
      ChromePaint::strokeRoundedRectInside(
          face, tile, 10, state == 1 ? withOpacity(Palette::selection(), 0.5) : Palette::hairline(), 1);
    }
    face.end();
    grounds.insert(key, new QPixmap(drawn), static_cast<qsizetype>(drawn.width()) * drawn.height() * 4);
    ground = &drawn;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, *ground);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  layoutHeight(width(), &painter);
  if (look_.hasNote) {
    QPainterPath ear;
    const double right = tile.right();
    ear.moveTo(right - 14, tile.top());
    ear.lineTo(right, tile.top());
    ear.lineTo(right, tile.top() + 14);
    ear.closeSubpath();
    painter.fillPath(ear, withOpacity(Palette::gold(), 0.75));
  }
}

void WalkStepCard::mousePressEvent(QMouseEvent* event)
{
  QWidget::mousePressEvent(event);
  emit tapped(look_.step.id);
}

void WalkStepCard::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    emit tapped(look_.step.id);
    event->accept();
    return;
  }
  // Arrows, space and the rest go to the reading pane.
  event->ignore();
}

void WalkStepCard::focusInEvent(QFocusEvent* event)
{
  QWidget::focusInEvent(event);
  update();
}

void WalkStepCard::focusOutEvent(QFocusEvent* event)
{
  QWidget::focusOutEvent(event);
  update();
}

} // namespace ostrel
