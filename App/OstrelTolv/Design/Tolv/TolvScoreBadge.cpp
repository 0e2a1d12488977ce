#include "OstrelTolv/Design/Tolv/TolvScoreBadge.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/PopupPlacement.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"

namespace ostrel {

namespace {

constexpr int badgeWidth = 110;
constexpr int headerHeight = 22;
constexpr int gaugeSide = 58;
constexpr double ringWidth = 3.375;

QString text(const std::string& s)
{
  return QString::fromStdString(s);
}

QWidget* factorRow(const quarn::ScoreFactor& factor)
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  auto* column = new QVBoxLayout;
  column->setSpacing(1);
  column->addWidget(tolv::label(text(factor.name), tolv::font(14, QFont::DemiBold), Palette::bronzeText()));
  if (!factor.detail.empty()) {
    auto* detail = tolv::label(text(factor.detail), tolv::font(12, QFont::Normal), Palette::textSecondary());
    detail->setWordWrap(true);
    column->addWidget(detail);
  }
  layout->addLayout(column, 1);
  layout->addSpacing(6);
  const QColor pointsColor = factor.points > 0   ? Palette::positive()
                             : factor.points < 0 ? Palette::negative()
                                                 : Palette::textSecondary();
  layout->addWidget(
      tolv::label(tolv::signedPoints(factor.points), tolv::font(13, QFont::Bold, true), pointsColor), 0,
      Qt::AlignTop);
  return row;
}

} // namespace

TolvScoreBreakdown::TolvScoreBreakdown(const QString& caption, const quarn::InGameScore& score,
                                       QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_StyledBackground, false);
  setFixedWidth(268);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 14, 14, 14);
  layout->setSpacing(10);
  auto* head = new QHBoxLayout;
  head->setSpacing(10);
  head->addWidget(tolv::label(text(score.letter), tolv::font(24, QFont::DemiBold), Palette::gold()));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  titles->addWidget(tolv::label(caption, tolv::font(14, QFont::DemiBold), Palette::bronzeText()));
  titles->addWidget(
      tolv::label(QStringLiteral("%1 / 100  \u00B7  %2").arg(score.numeric).arg(text(score.label)),
                  tolv::font(13, QFont::Normal), Palette::textSecondary()));
  head->addLayout(titles, 1);
  layout->addLayout(head);
  auto* divider = new QWidget;
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette dp = divider->palette();
  dp.setColor(QPalette::Window, withOpacity(Palette::hairline(), 0.5));
  divider->setPalette(dp);
  layout->addWidget(divider);
  if (score.factors.empty()) {
    layout->addWidget(tolv::label(QStringLiteral("No score factors."), tolv::font(13, QFont::Normal),
                                  Palette::textSecondary()));
  } else {
    auto* rows = new QVBoxLayout;
    rows->setSpacing(8);
    for (const quarn::ScoreFactor& factor : score.factors)
      rows->addWidget(factorRow(factor));
    layout->addLayout(rows);
  }
}

void TolvScoreBreakdown::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PanelCard::paint(p, QRectF(rect()), 10, false, QColor());
}

TolvScoreBadge::TolvScoreBadge(const QString& caption, const quarn::InGameScore& score, QWidget* parent)
    : QWidget(parent), caption_(caption), score_(score)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setMaximumWidth(badgeWidth);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  refresh();
}

void TolvScoreBadge::setScore(const quarn::InGameScore& score)
{
  score_ = score;
  refresh();
  if (isBreakdownShown()) {
    // The open popup follows the new score, down to "No score factors." when they are gone.
    popup_->close();
    openBreakdown();
  }
  update();
}

void TolvScoreBadge::refresh()
{
  const bool hasFactors = !score_.factors.empty();
  setEnabled(hasFactors);
  setAccessibleName(QStringLiteral("%1: %2 out of 100, grade %3")
                        .arg(caption_)
                        .arg(score_.numeric)
                        .arg(text(score_.letter)));
  setAccessibleDescription(hasFactors ? QStringLiteral("Shows the grade breakdown") : QString());
  setToolTip(hasFactors ? QStringLiteral("Why this grade?") : QString());
}

void TolvScoreBadge::toggleBreakdown()
{
  if (score_.factors.empty())
    return;
  if (isBreakdownShown()) {
    popup_->close();
    return;
  }
  openBreakdown();
}

void TolvScoreBadge::openBreakdown()
{
  auto* popup = new TolvScoreBreakdown(caption_, score_, this);
  popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
  popup->setAttribute(Qt::WA_DeleteOnClose);
  popup->adjustSize();
  popup->move(
      keptOnScreen(this, mapToGlobal(QPoint(width() / 2 - popup->width() / 2, height() + 4)), popup->size()));
  popup_ = popup;
  popup->show();
}

QSize TolvScoreBadge::sizeHint() const
{
  return QSize(badgeWidth, headerHeight + 6 + gaugeSide + 4 + 6 + 18);
}

QRectF TolvScoreBadge::gaugeRect() const
{
  return QRectF(width() / 2.0 - gaugeSide / 2.0, headerHeight + 6 + 2, gaugeSide, gaugeSide);
}

void TolvScoreBadge::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  // Caption, bottom-aligned in its 22 px band so a two-line caption keeps the gauge in place.
  p.setFont(tolv::font(8.25, QFont::Bold, false, 0.5));
  p.setPen(Palette::labelMuted());
  LaidOutText::draw(p, QRectF(0, 0, width(), headerHeight),
                    Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, caption_.toUpper());

  // Track and progress ring, from the top clockwise.
  const QRectF ring = gaugeRect().adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.35f), ringWidth, Qt::SolidLine, Qt::FlatCap));
  p.drawEllipse(ring);
  const double fraction = std::clamp(static_cast<double>(score_.numeric) / 100.0, 0.0, 1.0);
  if (fraction > 0) {
    QLinearGradient metal(ring.bottomLeft(), ring.topLeft());
    metal.setColorAt(0, Palette::bronzeShadow());
    metal.setColorAt(0.5, Palette::bronze());
    metal.setColorAt(1, Palette::bronzeHighlight());
    p.setPen(QPen(QBrush(metal), ringWidth, Qt::SolidLine, Qt::RoundCap));
    if (fraction >= 1)
      p.drawEllipse(ring);
    else
      p.drawArc(ring, 90 * 16, -static_cast<int>(fraction * 360 * 16));
  }

  // Score and letter in the middle.
  const QRectF g = gaugeRect();
  p.setPen(Palette::bronzeText());
  p.setFont(tolv::font(17, QFont::Medium));
  LaidOutText::draw(p, QRectF(g.left(), g.top() + 10, g.width(), 22), Qt::AlignCenter,
                    QString::number(score_.numeric));
  p.setPen(Palette::textSecondary());
  p.setFont(tolv::font(13, QFont::Normal));
  LaidOutText::draw(p, QRectF(g.left(), g.top() + 30, g.width(), 17), Qt::AlignCenter, text(score_.letter));

  // The grade's word, with the info symbol when there is a breakdown.
  const QFont wordFont = tolv::font(12, QFont::Medium);
  const QString word = text(score_.label);
  const int wordWidth = QFontMetrics(wordFont).horizontalAdvance(word);
  const bool hasFactors = !score_.factors.empty();
  const int total = wordWidth + (hasFactors ? 4 + 11 : 0);
  const double x = width() / 2.0 - total / 2.0;
  const double y = g.bottom() + 2 + 6;
  p.setFont(wordFont);
  p.setPen(withOpacity(Palette::bronzeText(), 0.85));
  LaidOutText::draw(p, QRectF(x, y, wordWidth + 1, 18), Qt::AlignLeft | Qt::AlignVCenter, word);
  if (hasFactors)
    SymbolIcon::paint(p, QRectF(x + wordWidth + 4, y + 3.5, 11, 11), "info.circle"_sym,
                      Palette::textTertiary());
}

void TolvScoreBadge::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    toggleBreakdown();
  QWidget::mouseReleaseEvent(event);
}

void TolvScoreBadge::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    toggleBreakdown();
    return;
  }
  QWidget::keyPressEvent(event);
}

} // namespace ostrel
