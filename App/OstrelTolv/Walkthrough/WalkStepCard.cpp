/*
 * Draws a walkthrough step as a card, with its status mark and a progress ring as separate
 * widgets. StepStatusLook::of turns the step's state into a mark, and setLook takes a whole look,
 * drops the cached measures and asks for a new layout or paint. layoutHeight is the one routine
 * that knows where things stand: measuring, painting and tooltips all go through it, so what is
 * drawn, how tall the card is and where help appears agree. Selection and focus change the ground
 * and title colour, not the height.
 */
#include "OstrelTolv/Walkthrough/WalkStepCard.h"

#include <algorithm>
#include <cmath>

#include <QCache>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/LineClampLabel.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

// Shared by the constructor, which places the status mark, and layoutHeight, which leaves room for
// it. They put the title's left edge at 12 + 22 + 8 + 16 + 8 = 66.
constexpr int inset = 12;
constexpr int statusSide = 22;
constexpr int glyphSide = 16;
constexpr int chipHeight = 17;

const QColor& orange()
{
  // Built on first use and shared from then on; the fractions come to about 255, 149, 0.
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

// chipWidth measures with it and paintChip draws with it; two different fonts would make text and
// capsule disagree.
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
  QString help;
  // Space between the symbol and the text.
  int spacing = 2;
};

// A chip in one colour: its symbol and text in it, the capsule filled at 12 % and edged at 32 %.
Chip tintedChip(const QString& text, SymbolName symbol, const QColor& colour, const QString& help)
{
  return {text, symbol, colour, withOpacity(colour, 0.12), withOpacity(colour, 0.32), help};
}

// Builds the chips in display order from the look alone. Measuring, painting, help regions and
// chips() call it, so a chip added here turns up in all of them.
std::vector<Chip> chipsOf(const StepCardLook& look)
{
  std::vector<Chip> chips;
  if (look.step.glitchTier) {
    const auto tier = WalkStepRules::glitchLook(*look.step.glitchTier);
    chips.push_back(tintedChip(tier.label, tier.symbol, tier.color, tier.help));
  }
  if (look.step.missable)
    chips.push_back(tintedChip(QStringLiteral("Missable"), "exclamationmark.triangle.fill"_sym, orange(),
                               QStringLiteral("Skipping this loses a one-off catch or gift.")));
  if (look.step.pointOfNoReturn)
    chips.push_back(tintedChip(
        QStringLiteral("No return"), "exclamationmark.octagon.fill"_sym, orange(),
        QStringLiteral("A point of no return — check the banner in the detail below before continuing.")));
  // The place mark needs an open save; playerHere alone is not enough.
  if (look.hasSave && look.playerHere) {
    Chip here =
        tintedChip(QStringLiteral("You are here"), "location.fill"_sym, Palette::playerHere(),
                   QStringLiteral("Your save’s current location is on this part of the walkthrough."));
    here.fill = withOpacity(Palette::playerHere(), 0.14);
    here.stroke = withOpacity(Palette::playerHere(), 0.45);
    here.spacing = 3;
    chips.push_back(here);
  }
  return chips;
}

// Not part of chipsOf, since it has a row of its own under the body text; chips() therefore leaves
// it out.
Chip aheadPill()
{
  return {QStringLiteral("Ahead of this save"),
          "clock.badge.exclamationmark"_sym,
          withOpacity(Palette::bronzeText(), 0.85),
          withOpacity(Palette::bronze(), 0.14),
          withOpacity(Palette::bronze(), 0.4),
          QStringLiteral("Ticked on a copy of this save that was played further than the one open now."),
          3};
}

// Padding, a 10-wide symbol, the gap, the text and padding again: a text 60 wide with the usual
// gap of 2 gives 5 + 10 + 2 + 60 + 5 = 82.
double chipWidth(const Chip& chip)
{
  return 5 + 10 + chip.spacing + QFontMetrics(chipFont()).horizontalAdvance(chip.text) + 5;
}

// Paints with the top left corner at the given point and returns the same width as chipWidth, so a
// row advances equally whether it is painted or measured.
double paintChip(QPainter& painter, const QPointF& at, const Chip& chip)
{
  const double width = chipWidth(chip);
  const QRectF box(at.x(), at.y(), width, chipHeight);
  painter.fillPath(ChromePaint::capsule(box), chip.fill);
  ChromePaint::strokeRoundedRectInside(painter, box, chipHeight / 2.0, chip.stroke, 1);
  SymbolIcon::paint(painter, QRectF(box.left() + 5, box.center().y() - 5, 10, 10), chip.symbol, chip.colour);
  painter.setFont(chipFont());
  painter.setPen(chip.colour);
  const double textLeft = 5 + 10 + chip.spacing;
  LaidOutText::draw(painter, QRectF(box.left() + textLeft, box.top(), width - textLeft, chipHeight),
                    Qt::AlignVCenter | Qt::AlignLeft, chip.text);
  return width;
}

} // namespace

// Decides in three stages. A step with signals is judged by the save and cannot be clicked; a step
// without them needs an open save before it can be ticked; with one, it is ticked by hand. A
// signal state not listed in the first switch would go on to the later stages.
StepStatusLook StepStatusLook::of(bool hasSignals, quarn::WalkthroughStepState state, bool hasSave)
{
  using enum quarn::WalkthroughStepState;
  // Used as it stands for steps with signals; the hand-ticked case takes over its symbol and
  // colour but has its own help and can be clicked.
  const StepStatusLook presumedMark{
      "checkmark.circle", Palette::bronze(),
      QStringLiteral("Presumed done — your save is verifiably past this point."), false};
  if (hasSignals) {
    switch (state) {
    case verified:
    case ticked:
      return {"checkmark.seal.fill", Palette::gold(), QStringLiteral("Verified complete from your save"),
              false};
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
  // Takes open as well as the states that speak of signals, as the step has none here.
  default:
    return {"circle", Palette::textSecondary(), QStringLiteral("Tap when you’ve done this"), true};
  }
}

WalkStatusControl::WalkStatusControl(QWidget* parent) : QAbstractButton(parent)
{
  setFixedSize(statusSide, statusSide);
  // Without focus of its own, the mark leaves the keyboard focus to the card.
  setFocusPolicy(Qt::NoFocus);
}

void WalkStatusControl::setLook(const StepStatusLook& look)
{
  // Equal looks are skipped, except while no symbol is set, so the first call on a new control
  // goes through even if it matches the default.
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

WalkProgressRing::WalkProgressRing(int size, QWidget* parent)
    : QWidget(parent), size_(size), fraction_(new WalkFractionTween(this))
{
  setFixedSize(size, size);
}

// The number shown changes at once, while the arc follows the tween towards its target: 3 of 4
// aims at 0.75. A total of zero aims at 0 instead of dividing by it.
void WalkProgressRing::setProgress(int done, int total)
{
  done_ = done;
  total_ = total;
  fraction_->setTarget(total > 0 ? double(done) / total : 0.0);
  // Still needed when the fraction stays the same, as from 1 of 2 to 2 of 4, because the number
  // differs.
  update();
}

void WalkProgressRing::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The pen is 3 wide and centred on the path, so half of it would fall outside the widget without
  // this inset.
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  painter.setPen(QPen(Palette::hairline(), 3, Qt::SolidLine, Qt::FlatCap));
  painter.drawEllipse(box);
  const double fraction = std::clamp(fraction_->shown(), 0.0, 1.0);
  if (fraction > 0) {
    painter.setPen(QPen(complete() ? Palette::gold() : Palette::bronze(), 3, Qt::SolidLine, Qt::RoundCap));
    // Angles are in sixteenths of a degree: the arc starts at twelve o'clock, and the negative
    // span runs clockwise. A quarter done gives a span of -1440.
    painter.drawArc(box, 90 * 16, -static_cast<int>(std::lround(fraction * 360 * 16)));
  }
  if (complete()) {
    SymbolIcon::paint(painter, ChromePaint::centredSquare(rect(), 0.4 * size_), "checkmark"_sym,
                      Palette::gold());
  } else {
    painter.setFont(tolv::font(0.36 * size_, QFont::Bold));
    painter.setPen(withOpacity(Palette::bronzeText(), 0.85));
    LaidOutText::draw(painter, rect(), Qt::AlignCenter, QString::number(done_));
  }
}

QStringList twoLineText(const QString& text, const QFont& font, int width)
{
  return clampedLines(text, font, width, 2).lines;
}

WalkStepCard::WalkStepCard(QWidget* parent) : QWidget(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  status_ = new WalkStatusControl(this);
  status_->move(inset, inset);
  // The id is read when the click comes, so a card reused for another step reports that step.
  connect(status_, &QAbstractButton::clicked, this, [this] { emit toggleRequested(look_.step.id); });
}

// An unset object name marks a card that has had no look yet, so the first look is applied even if
// it equals the default one.
void WalkStepCard::setLook(const StepCardLook& look)
{
  if (look_ == look && !objectName().isEmpty())
    return;
  // Compared before look_ is overwritten, and limited to what layoutHeight measures. A new status,
  // selection or note is a repaint, which spares the surrounding layout.
  const bool sizeChanged = look_.step != look.step || look_.ahead != look.ahead ||
                           look_.hasSave != look.hasSave || look_.playerHere != look.playerHere;
  look_ = look;
  // -1 matches no real width, so both the height and the wrapped body lines are worked out anew.
  // Without this a new text would keep the old lines at the same width.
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

std::vector<WalkStepCard::HelpRegion> WalkStepCard::helpRegions() const
{
  std::vector<HelpRegion> regions;
  // No painter is given, so this is a dry run that gathers the rectangles a paint at this width
  // would use.
  layoutHeight(width(), nullptr, &regions);
  if (look_.hasNote)
    regions.push_back({QRectF(width() - 15, 0, 15, 15), QStringLiteral("This step has a personal note")});
  return regions;
}

// Searches from the back so that the region drawn last wins, and falls back to the card's own
// tooltip where none matches.
QString WalkStepCard::helpAt(const QPoint& point) const
{
  const auto regions = helpRegions();
  // The dog-ear is last and lies over everything else.
  for (auto it = regions.rbegin(); it != regions.rend(); ++it)
    if (it->rect.contains(point))
      return it->help;
  return toolTip();
}

bool WalkStepCard::event(QEvent* event)
{
  // Handled here because a widget has a single tooltip, while the help depends on the point under
  // the cursor. Returning true keeps the default tooltip from following.
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), walkTooltip(helpAt(help->pos())), this);
    return true;
  }
  return QWidget::event(event);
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

// Lays the card out at `width`, painting when given a painter and noting the chips' help regions when given
// a list; returns the card's height.
int WalkStepCard::layoutHeight(int width, QPainter* painter, std::vector<HelpRegion>* regions) const
{
  // The lower bounds keep the wrapping widths positive on a very narrow card. At a width of 300
  // the body gets 276 and the title 222.
  const int contentWidth = std::max(40, width - 2 * inset);
  const int titleLeft = inset + statusSide + 8 + glyphSide + 8;
  const int titleWidth = std::max(20, width - inset - titleLeft);
  const QString title = QString::fromStdString(look_.step.title);
  const QFontMetrics titleMetrics(titleFont());
  // The rectangle is made far taller than a title needs, so its width alone limits the wrapping
  // and the result gives the true height.
  const QRect titleRect =
      titleMetrics.boundingRect(QRect(titleLeft, inset, titleWidth, 10000), Qt::TextWordWrap, title);
  if (painter) {
    WalkStepKinds::paintGlyph(*painter, QRectF(inset + statusSide + 8, inset + 1, glyphSide, glyphSide),
                              look_.kind);
    painter->setFont(titleFont());
    painter->setPen(look_.selected ? Palette::titleText() : Palette::bronzeText());
    LaidOutText::draw(*painter, QRect(titleLeft, inset, titleWidth, titleRect.height()), Qt::TextWordWrap,
                      title);
  }
  // From here y is the top of the next section, and a section adds its height and a gap of 6. A
  // title no taller than the status mark gives 12 + 22 + 6 = 40.
  int y = inset + std::max(statusSide, titleRect.height()) + 6;
  const auto chips = chipsOf(look_);
  if (!chips.empty()) {
    double x = inset;
    for (const Chip& chip : chips) {
      const double w = painter ? paintChip(*painter, QPointF(x, y), chip) : chipWidth(chip);
      if (regions)
        regions->push_back({QRectF(x, y, w, chipHeight), chip.help});
      x += w + 5;
    }
    y += chipHeight + 6;
  }
  const QString body = QString::fromStdString(look_.step.body);
  if (!body.isEmpty()) {
    // Repaints at the same width reuse the wrapped lines; setLook resets them when the text may
    // have changed.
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
        LaidOutText::draw(*painter,
                          QRect(inset, y + static_cast<int>(i) * lineHeight, contentWidth, lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
    y += static_cast<int>(lines.size()) * lineHeight + 6;
  }
  if (look_.ahead) {
    const Chip pill = aheadPill();
    if (painter)
      paintChip(*painter, QPointF(inset, y), pill);
    if (regions)
      regions->push_back({QRectF(inset, y, chipWidth(pill), chipHeight), pill.help});
    y += chipHeight + 6;
  }
  // Takes back the gap after the last section and adds the bottom inset: with a one-line title and
  // nothing else, 40 - 6 + 12 = 46.
  return y - 6 + inset;
}

void WalkStepCard::paintEvent(QPaintEvent*)
{
  // Cards of one size and state share their ground, drawn once.
  static QCache<QString, QPixmap> grounds(8 * 1024 * 1024);
  const qreal ratio = devicePixelRatioF();
  // Selection outranks focus, so a selected card looks the same with or without it. The state is
  // part of the key because it changes the ground.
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
    // Painting has to end before the pixmap is copied into the cache and drawn.
    face.end();
    // The cost is the size in bytes, matching the cache's limit of 8 MiB: 1200 by 300 device
    // pixels cost 1,440,000, so five such grounds fit.
    grounds.insert(key, new QPixmap(drawn), static_cast<qsizetype>(drawn.width()) * drawn.height() * 4);
    // Points to the local pixmap, not the cached one, since QCache deletes an object at once if
    // its cost exceeds the limit.
    ground = &drawn;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, *ground);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  layoutHeight(width(), &painter);
  // Drawn after the content so that it lies over it; the 15-point help region in helpRegions
  // covers this corner.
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

// Reports on the press, not on the release, and whichever button it was.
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

// Repaints because focus chooses the border of an unselected card.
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
