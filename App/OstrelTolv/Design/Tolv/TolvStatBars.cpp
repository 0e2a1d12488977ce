#include "OstrelTolv/Design/Tolv/TolvStatBars.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"

namespace ostrel {

namespace {

constexpr int columnWidth = 30;
constexpr int barHeight = 8;
constexpr int spacing = 8;
constexpr int rowHeight = 18;

} // namespace

TolvStatBar::TolvStatBar(StatKind kind, std::int64_t value, std::optional<QString> labelOverride,
                         QWidget* parent)
    : QWidget(parent), kind_(kind), value_(value), labelOverride_(std::move(labelOverride))
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("%1 %2").arg(labelText()).arg(value_));
}

QString TolvStatBar::labelText() const
{
  return labelOverride_.value_or(tolv::statLabel(kind_));
}

QRectF TolvStatBar::trackRect() const
{
  const double left = columnWidth + spacing;
  const double width = std::max(0.0, static_cast<double>(this->width()) - 2 * (columnWidth + spacing));
  return QRectF(left, (height() - barHeight) / 2.0, width, barHeight);
}

QSize TolvStatBar::sizeHint() const
{
  return QSize(240, rowHeight);
}

void TolvStatBar::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setFont(tolv::font(12, QFont::DemiBold, true));
  p.setPen(withOpacity(Palette::bronzeText(), 0.85));
  LaidOutText::draw(p, QRectF(0, 0, columnWidth, height()), Qt::AlignLeft | Qt::AlignVCenter, labelText());

  const QRectF track = trackRect();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgbF(0, 0, 0, 0.28f));
  p.drawRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
  const QRectF fill(track.left(), track.top(), tolv::statBarFillWidth(track.width(), value_), barHeight);
  p.setBrush(tolv::colourGradient(tint(kind_), fill));
  p.drawRoundedRect(fill, barHeight / 2.0, barHeight / 2.0);

  p.setFont(tolv::font(13, QFont::DemiBold, true));
  p.setPen(Palette::bronzeText());
  LaidOutText::draw(p, QRectF(width() - columnWidth, 0, columnWidth, height()),
                    Qt::AlignRight | Qt::AlignVCenter, QString::number(value_));
}

TolvBaseStatsGrid::TolvBaseStatsGrid(const quarn::BaseStats& stats, std::int64_t total,
                                     std::optional<quarn::BaseStats> evYield, bool oneSpecial,
                                     QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  const std::vector<tolv::StatRow> rows = tolv::baseStatRows(stats, oneSpecial);
  for (const tolv::StatRow& row : rows)
    column->addWidget(new TolvStatBar(row.kind, row.value, row.label));

  auto* divider = new QWidget;
  divider->setFixedHeight(1);
  divider->setAutoFillBackground(true);
  QPalette dp = divider->palette();
  dp.setColor(QPalette::Window, withOpacity(Palette::hairline(), 0.5));
  divider->setPalette(dp);
  column->addSpacing(1);
  column->addWidget(divider);
  column->addSpacing(1);

  auto* totalLine = new QHBoxLayout;
  totalLine->addWidget(tolv::label(QStringLiteral("Total"), tolv::font(13, QFont::DemiBold),
                                   withOpacity(Palette::bronzeText(), 0.85)));
  totalLine->addStretch(1);
  auto* totalValue = tolv::label(QString::number(total), tolv::font(14, QFont::Bold, true), Palette::gold());
  totalValue->setObjectName(QStringLiteral("total"));
  totalLine->addWidget(totalValue);
  column->addLayout(totalLine);

  const std::vector<tolv::EVChip> chips = tolv::evChips(rows, evYield);
  if (!chips.empty()) {
    auto* evLine = new QHBoxLayout;
    evLine->setContentsMargins(0, 2, 0, 0);
    evLine->setSpacing(6);
    evLine->addWidget(
        tolv::label(QStringLiteral("EV yield"), tolv::font(12, QFont::Medium), Palette::textSecondary()));
    for (const tolv::EVChip& chip : chips)
      evLine->addWidget(new TagChip(tolv::evChipText(chip), tint(chip.kind)));
    evLine->addStretch(1);
    column->addLayout(evLine);
  }
}

} // namespace ostrel
