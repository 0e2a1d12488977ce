/*
 * Lays out checkable segments in a row on a rounded track and reports clicks by id. A QButtonGroup
 * keeps one segment checked at a time and turns button clicks into the chosen signal, while the
 * layout handles placing. The control copies its look into each segment it adds, so type size and
 * radii agree between the two.
 */
#include "OstrelTolv/Design/BronzeSegmented.h"

#include <algorithm>

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

BronzeSegment::BronzeSegment(const QString& title, const BronzeSegmentedLook& look, QWidget* parent)
    : QAbstractButton(parent), look_(look)
{
  setText(title);
  setCheckable(true);
  setAccessibleName(title);
  // Segments share the spare width of the row but keep the height from sizeHint.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

QSize BronzeSegment::sizeHint() const
{
  // Measured in the same font that paintEvent draws with; change both together or the text may no
  // longer fit. A text 40 wide needs 56 and is raised to the default minimum of 64, while one 60
  // wide gets 76.
  const QFontMetrics metrics(tolv::font(look_.fontSize, QFont::DemiBold));
  return {std::max(look_.minimumSegmentWidth, metrics.horizontalAdvance(text()) + 16),
          metrics.height() + look_.verticalPadding};
}

void BronzeSegment::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area(rect());
  if (isChecked()) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    painter.fillPath(ChromePaint::roundedRect(area, look_.segmentRadius), fill);
  }
  painter.setFont(tolv::font(look_.fontSize, QFont::DemiBold));
  painter.setPen(isChecked() ? Palette::onGold() : Palette::bronzeText());
  LaidOutText::draw(painter, area, Qt::AlignCenter, text());
}

BronzeSegmentedControl::BronzeSegmentedControl(BronzeSegmentedLook look, QWidget* parent)
    : QWidget(parent), look_(look)
{
  setAttribute(Qt::WA_TranslucentBackground);
  row_ = new QHBoxLayout(this);
  // The edge margin and the gap between segments are the same value, so the track shows as an even
  // rim around each segment.
  row_->setContentsMargins(look_.padding, look_.padding, look_.padding, look_.padding);
  row_->setSpacing(look_.padding);
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // idClicked follows clicks and not changes of the checked state, which is why setCurrentId stays
  // silent and a click on the checked segment is still reported.
  connect(group_, &QButtonGroup::idClicked, this, &BronzeSegmentedControl::chosen);
}

BronzeSegment* BronzeSegmentedControl::addSegment(const QString& title, int id)
{
  auto* segment = new BronzeSegment(title, look_, this);
  group_->addButton(segment, id);
  row_->addWidget(segment);
  return segment;
}

void BronzeSegmentedControl::setCurrentId(int id)
{
  // An id without a segment yields null and leaves the selection as it is. Otherwise the exclusive
  // group unchecks the previous segment.
  if (QAbstractButton* button = group_->button(id))
    button->setChecked(true);
}

int BronzeSegmentedControl::currentId() const
{
  // Is -1 while no segment is checked, as after construction until a click or setCurrentId.
  return group_->checkedId();
}

void BronzeSegmentedControl::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.fillPath(ChromePaint::roundedRect(area, look_.trackRadius), look_.trackFill);
  ChromePaint::strokeRoundedRectInside(painter, area, look_.trackRadius, Palette::hairline(), 1);
}

} // namespace ostrel
