#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"

#include <optional>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"

namespace ostrel {

namespace {

QWidget* indicator(SymbolName symbol, bool on, const QString& label, const std::optional<QString>& trailing,
                   bool compact)
{
  auto* mark = new QWidget;
  mark->setObjectName(label);
  mark->setToolTip(label);
  auto* row = new QHBoxLayout(mark);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(3);
  const int symbolSize = compact ? 10 : 12;
  row->addWidget(
      new SymbolView(symbol, symbolSize, on ? Palette::gold() : withOpacity(Palette::bronzeText(), 0.3)), 0,
      Qt::AlignVCenter);
  if (!compact)
    row->addWidget(tolv::label(label, tolv::font(13, QFont::Medium),
                               on ? Palette::bronzeText() : withOpacity(Palette::bronzeText(), 0.45)),
                   0, Qt::AlignVCenter);
  if (trailing) {
    auto* count = tolv::label(*trailing, tolv::font(symbolSize, QFont::Bold, true), Palette::gold());
    count->setObjectName(QStringLiteral("trailing"));
    row->addWidget(count, 0, Qt::AlignVCenter);
  }
  return mark;
}

// The step's symbol in gold on a faint gold disc.
class StepDisc : public QWidget {
public:
  explicit StepDisc(SymbolName symbol) : symbol_(symbol) { setFixedSize(22, 22); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Palette::gold(), 0.12));
    p.drawEllipse(QRectF(rect()));
    SymbolIcon::paint(p, QRectF(rect()).adjusted(3, 3, -3, -3), symbol_, Palette::gold());
  }

private:
  SymbolName symbol_;
};

} // namespace

TolvSeenCaughtOwned::TolvSeenCaughtOwned(bool seen, bool caught, std::int64_t ownedCount, bool compact,
                                         QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(compact ? 4 : 12);
  row->addWidget(indicator("eye.fill"_sym, seen, QStringLiteral("Seen"), std::nullopt, compact));
  row->addWidget(
      indicator("circle.circle.fill"_sym, caught, QStringLiteral("Caught"), std::nullopt, compact));
  row->addWidget(indicator("shippingbox.fill"_sym, ownedCount > 0, QStringLiteral("Owned"),
                           tolv::ownedTrailing(ownedCount, compact), compact));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

TolvStatusChip::TolvStatusChip(quarn::StepStatus status, bool showChips, QWidget* parent) : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  if (const auto style = tolv::statusChipStyle(status); style && showChips) {
    text_ = style->text;
    base_ = style->base;
  }
  if (text_.isEmpty())
    hide();
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TolvStatusChip::setStatus(quarn::StepStatus status, bool showChips)
{
  QString text;
  QColor base;
  if (const auto style = tolv::statusChipStyle(status); style && showChips) {
    text = style->text;
    base = style->base;
  }
  if (text != text_)
    updateGeometry();
  text_ = text;
  base_ = base;
  setVisible(!text_.isEmpty());
  update();
}

QSize TolvStatusChip::sizeHint() const
{
  if (text_.isEmpty())
    return QSize(0, 0);
  const QFontMetrics metrics(tolv::font(11, QFont::Black, false, 0.4));
  return QSize(metrics.horizontalAdvance(text_) + 16 + 1, metrics.height() + 4);
}

void TolvStatusChip::paintEvent(QPaintEvent*)
{
  if (text_.isEmpty())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = tolv::capsuleRadius(capsule);
  p.setBrush(withOpacity(base_, 0.16));
  p.setPen(QPen(withOpacity(base_, 0.55), 1));
  p.drawRoundedRect(capsule, radius, radius);
  p.setFont(tolv::font(11, QFont::Black, false, 0.4));
  p.setPen(mix(QColor(Qt::white), base_, 0.55));
  LaidOutText::draw(p, rect(), Qt::AlignCenter, text_);
}

TolvStepRow::TolvStepRow(const quarn::AcquisitionStep& step, bool showChips, QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 8, 0, 8);
  row->setSpacing(12);

  row->addWidget(new StepDisc(tolv::symbolName(step.icon)), 0, Qt::AlignTop);

  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title =
      tolv::label(QString::fromStdString(step.title), tolv::font(16, QFont::DemiBold), Palette::bronzeText());
  title->setWordWrap(true);
  texts->addWidget(title);
  const bool tradeBlocked = step.requirement && step.requirement->kind == quarn::RequirementKind::trade &&
                            step.status == quarn::StepStatus::unmet;
  if (tradeBlocked) {
    secondLine_ = QStringLiteral("Trade Required.");
    texts->addWidget(tolv::label(secondLine_, tolv::font(13, QFont::DemiBold), tolv::statusRed()));
  } else if (!step.detail.empty()) {
    secondLine_ = QString::fromStdString(step.detail);
    auto* detail = tolv::label(secondLine_, tolv::font(13, QFont::Normal), Palette::textSecondary());
    detail->setWordWrap(true);
    texts->addWidget(detail);
  }
  row->addLayout(texts, 1);
  row->addSpacing(6);
  row->addWidget(new TolvStatusChip(step.status, showChips), 0, Qt::AlignTop);
}

} // namespace ostrel
