#include "OstrelTolv/Records/RecordComponents.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/CardScrollArea.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel::records {

using namespace symbol_literals;

QString grouped(std::int64_t value)
{
  return QLocale().toString(static_cast<qlonglong>(value));
}

QString moneyText(std::int64_t amount)
{
  return QStringLiteral("₽") + grouped(amount);
}

QString paddedID(std::int64_t id)
{
  return QString::asprintf("%05lld", static_cast<long long>(id));
}

QString clockText(std::int64_t hours, std::int64_t minutes, std::int64_t seconds)
{
  return QString::asprintf("%lld:%02lld:%02lld", static_cast<long long>(hours),
                           static_cast<long long>(minutes), static_cast<long long>(seconds));
}

QString headerTrainerText(const QString& name, std::int64_t id)
{
  return name.isEmpty() ? QStringLiteral("Trainer ") + QString::number(id) : name;
}

QString headerVersionText(const QString& versionName)
{
  return QStringLiteral("· Pokémon ") + versionName;
}

// --- Surfaces

RecordCard::RecordCard(double radius, QWidget* parent) : QWidget(parent), radius_(radius)
{
  setAttribute(Qt::WA_TranslucentBackground);
}

void RecordCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PanelCard::paint(p, QRectF(rect()), radius_, false, Palette::selection());
}

// --- Text
// ---------------------------------------------------------------------------------------------------

ShrinkingLabel::ShrinkingLabel(const QString& text, const QFont& font, const QColor& color,
                               double minimumScale, QWidget* parent)
    : QWidget(parent), text_(text), font_(font), color_(color), minimumScale_(minimumScale)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

double ShrinkingLabel::fittedPixelSize() const
{
  const double full = font_.pixelSize();
  const double smallest = full * minimumScale_;
  QFont f = font_;
  // Half-pixel steps; the first size that fits, else the smallest (which then elides).
  for (double size = full; size >= smallest - 1e-9; size -= 0.5) {
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    if (QFontMetricsF(f).horizontalAdvance(text_) <= width())
      return f.pixelSize();
  }
  return std::max(1, static_cast<int>(std::lround(smallest)));
}

QSize ShrinkingLabel::sizeHint() const
{
  const QFontMetricsF metrics(font_);
  return QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(text_))),
               static_cast<int>(std::ceil(metrics.height())));
}

QSize ShrinkingLabel::minimumSizeHint() const
{
  return QSize(static_cast<int>(std::ceil(QFontMetricsF(font_).height())), sizeHint().height());
}

void ShrinkingLabel::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  QFont f = font_;
  f.setPixelSize(static_cast<int>(fittedPixelSize()));
  p.setFont(f);
  p.setPen(color_);
  const QString shown = QFontMetricsF(f).elidedText(text_, Qt::ElideRight, width());
  LaidOutText::draw(p, rect(), Qt::AlignRight | Qt::AlignVCenter, shown);
}

QLabel* wrappingLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
{
  QLabel* label = tolv::label(text, font, color, parent);
  label->setWordWrap(true);
  return label;
}

QWidget* glyph(SymbolName name, int size, const QColor& color, int frameWidth, QWidget* parent)
{
  auto* symbol = new SymbolView(name, size, color);
  if (frameWidth <= size) {
    symbol->setParent(parent);
    return symbol;
  }
  auto* frame = new QWidget(parent);
  frame->setAttribute(Qt::WA_TranslucentBackground);
  frame->setFixedWidth(frameWidth);
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(symbol, 0, Qt::AlignCenter);
  return frame;
}

// --- Pips and bars
// --------------------------------------------------------------------------------------------

PipRow::PipRow(std::vector<bool> lit, int diameter, int spacing, QWidget* parent)
    : QWidget(parent), lit_(std::move(lit)), diameter_(diameter), spacing_(spacing)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setFixedSize(sizeHint());
}

QSize PipRow::sizeHint() const
{
  const int n = static_cast<int>(lit_.size());
  return QSize(n == 0 ? 0 : n * diameter_ + (n - 1) * spacing_, diameter_);
}

void PipRow::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (std::size_t i = 0; i < lit_.size(); ++i) {
    const QRectF pip(static_cast<double>(i) * (diameter_ + spacing_), 0, diameter_, diameter_);
    if (lit_[i]) {
      p.setPen(Qt::NoPen);
      p.setBrush(Palette::gold());
      p.drawEllipse(pip);
    } else {
      ChromePaint::strokeCircleInside(p, pip, withOpacity(Palette::bronzeText(), 0.35), 1);
    }
  }
}

PipRow* pipGroup(std::uint8_t badges, QWidget* parent)
{
  std::vector<bool> lit;
  for (int bit = 0; bit < 8; ++bit)
    lit.push_back(((badges >> bit) & 1) != 0);
  return new PipRow(std::move(lit), 8, 3, parent);
}

namespace {

// The capsule bar under a progress bar's label.
class ProgressTrack : public QWidget {
public:
  explicit ProgressTrack(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction)
  {
    setFixedHeight(6);
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    p.fillPath(ChromePaint::capsule(track), withOpacity(Qt::black, 0.28));
    if (fraction_ > 0) {
      const QRectF fill(track.left(), track.top(), track.width() * fraction_, track.height());
      p.fillPath(ChromePaint::capsule(fill), withOpacity(Palette::gold(), 0.85));
    }
  }

private:
  double fraction_;
};

QHBoxLayout* bareRow(QWidget* owner, int spacing)
{
  auto* row = new QHBoxLayout(owner);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QWidget* transparentWidget(QWidget* parent)
{
  auto* w = new QWidget(parent);
  w->setAttribute(Qt::WA_TranslucentBackground);
  return w;
}

} // namespace

RecordProgressBar::RecordProgressBar(const QString& label, std::int64_t value, std::int64_t total,
                                     QWidget* parent)
    : QWidget(parent), value_(value), total_(total)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  head->addWidget(tolv::label(label, tolv::font(13, QFont::Medium), Palette::textSecondary()));
  head->addStretch(1);
  QLabel* count = tolv::label(countText(), tolv::font(13, QFont::DemiBold, true), Palette::bronzeText());
  count->setObjectName(QStringLiteral("count"));
  head->addWidget(count);
  column->addLayout(head);
  column->addWidget(new ProgressTrack(fraction(), this));
}

double RecordProgressBar::fraction() const
{
  if (total_ <= 0)
    return 0;
  return static_cast<double>(std::clamp<std::int64_t>(value_, 0, total_)) / static_cast<double>(total_);
}

QString RecordProgressBar::countText() const
{
  return QString::number(value_) + QStringLiteral(" / ") + QString::number(total_);
}

// --- Rows and cards
// -------------------------------------------------------------------------------------------

QWidget* statRow(SymbolName icon, const QString& label, const QString& value, ValueFit fit, QWidget* parent)
{
  QWidget* row = transparentWidget(parent);
  row->setObjectName(QStringLiteral("statRow"));
  QHBoxLayout* layout = bareRow(row, 8);
  layout->addWidget(glyph(icon, 13, Palette::bronzeMuted(), 18));
  QLabel* name = tolv::label(label, tolv::font(13, QFont::Medium), Palette::textSecondary());
  name->setObjectName(QStringLiteral("label"));
  layout->addWidget(name);
  layout->addSpacing(8);
  const QFont valueFont = tolv::font(14, QFont::DemiBold, true);
  if (fit == ValueFit::shrink) {
    auto* shown = new ShrinkingLabel(value, valueFont, Palette::bronzeText(), 0.7);
    shown->setObjectName(QStringLiteral("value"));
    layout->addWidget(shown, 1);
  } else {
    QLabel* shown = wrappingLabel(value, valueFont, Palette::bronzeText());
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    shown->setObjectName(QStringLiteral("value"));
    layout->addWidget(shown, 1);
  }
  return row;
}

QWidget* badgePips(std::uint8_t first, std::optional<std::uint8_t> second, QWidget* parent)
{
  QWidget* row = transparentWidget(parent);
  row->setObjectName(QStringLiteral("badgePips"));
  QHBoxLayout* layout = bareRow(row, 8);
  layout->addWidget(glyph("checkmark.seal"_sym, 13, Palette::bronzeMuted(), 18));
  PipRow* firstGroup = pipGroup(first);
  firstGroup->setObjectName(QStringLiteral("pips0"));
  layout->addWidget(firstGroup);
  if (second) {
    auto* hairline = new QWidget;
    hairline->setFixedSize(1, 12);
    hairline->setAutoFillBackground(true);
    QPalette palette = hairline->palette();
    palette.setColor(QPalette::Window, Palette::hairline());
    hairline->setPalette(palette);
    layout->addWidget(hairline);
    PipRow* secondGroup = pipGroup(*second);
    secondGroup->setObjectName(QStringLiteral("pips1"));
    layout->addWidget(secondGroup);
  }
  layout->addStretch(1);
  if (second) {
    QLabel* caption = tolv::label(QStringLiteral("Johto + Kanto"), tolv::font(10, QFont::DemiBold),
                                  Palette::textTertiary());
    caption->setObjectName(QStringLiteral("caption"));
    layout->addWidget(caption);
  }
  return row;
}

QWidget* milestoneRow(const QString& title, bool done, const QString& detail, QWidget* parent)
{
  QWidget* row = transparentWidget(parent);
  row->setObjectName(done ? QStringLiteral("milestone.done") : QStringLiteral("milestone.open"));
  QHBoxLayout* layout = bareRow(row, 10);
  layout->addWidget(done ? glyph("checkmark.seal.fill"_sym, 14, Palette::gold())
                         : glyph("seal"_sym, 14, Palette::textTertiary()));
  QLabel* name = tolv::label(title, tolv::font(14, QFont::Medium),
                             done ? Palette::titleText() : Palette::textSecondary());
  name->setObjectName(QStringLiteral("title"));
  layout->addWidget(name);
  layout->addStretch(1);
  layout->addSpacing(8);
  QLabel* info = tolv::label(detail, tolv::font(13, QFont::Normal), Palette::textTertiary());
  info->setObjectName(QStringLiteral("detail"));
  layout->addWidget(info);
  return row;
}

QWidget* recordsCard(const QString& title, const std::vector<QWidget*>& rows, QWidget* parent)
{
  auto* card = new RecordCard(14, parent);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(10);
  column->addWidget(new BronzeSectionHeader(title, Palette::labelMuted(), 12));
  for (QWidget* row : rows)
    column->addWidget(row);
  return card;
}

QWidget* recordsHeader(const std::optional<QString>& trainerText, const std::optional<QString>& versionText,
                       QWidget* parent)
{
  QWidget* header = transparentWidget(parent);
  header->setObjectName(QStringLiteral("records.header"));
  QHBoxLayout* layout = bareRow(header, 12);
  auto* title = new QHBoxLayout;
  title->setSpacing(10);
  title->addWidget(glyph("trophy.fill"_sym, 17, Palette::gold()));
  title->addWidget(
      tolv::label(QStringLiteral("Records"), tolv::font(22, QFont::DemiBold), Palette::titleText()));
  layout->addLayout(title);
  layout->addStretch(1);
  layout->addSpacing(8);
  if (trainerText) {
    QLabel* trainer = tolv::label(*trainerText, tolv::font(14, QFont::DemiBold), Palette::bronzeText());
    trainer->setObjectName(QStringLiteral("records.header.trainer"));
    layout->addWidget(trainer);
  }
  if (versionText) {
    QLabel* version = tolv::label(*versionText, tolv::font(13, QFont::Medium), Palette::textSecondary());
    version->setObjectName(QStringLiteral("records.header.version"));
    layout->addWidget(version);
  }
  return header;
}

RecordsPage::RecordsPage(QWidget* header, const std::vector<QWidget*>& cards, QWidget* parent)
    : QWidget(parent)
{
  setAttribute(Qt::WA_TranslucentBackground);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(18, 18, 18, 18);
  outer->setSpacing(12);
  outer->addWidget(header);
  QVBoxLayout* column = nullptr;
  scroll_ = cardScrollArea(QStringLiteral("records.scroll"), {0, 0, 0, 6}, 14, &column);
  for (QWidget* card : cards)
    column->addWidget(card);
  column->addStretch(1);
  outer->addWidget(scroll_, 1);
}

void RecordsPage::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PanelCard::paint(p, QRectF(rect()), 16, false, Palette::selection());
}

QWidget* messageState(SymbolName icon, const QString& title, const QString& line,
                      const std::optional<QString>& detail, QWidget* parent)
{
  QWidget* state = transparentWidget(parent);
  auto* column = new QVBoxLayout(state);
  column->setSpacing(14);
  column->addStretch(1);
  column->addWidget(glyph(icon, 42, Palette::textTertiary()), 0, Qt::AlignHCenter);
  QLabel* heading = tolv::label(title, tolv::font(22, QFont::DemiBold), Palette::titleText());
  heading->setObjectName(QStringLiteral("title"));
  column->addWidget(heading, 0, Qt::AlignHCenter);
  // Wrapping text at most 420 wide, centred: a fixed width between stretches keeps its height for width.
  const auto addCentred = [column](QLabel* label) {
    label->setAlignment(Qt::AlignHCenter);
    label->setFixedWidth(420);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(label);
    row->addStretch(1);
    column->addLayout(row);
  };
  QLabel* sentence = wrappingLabel(line, tolv::font(12, QFont::Normal), Palette::textSecondary());
  sentence->setObjectName(QStringLiteral("line"));
  addCentred(sentence);
  if (detail) {
    QLabel* extra = wrappingLabel(*detail, tolv::font(11, QFont::Normal), Palette::textTertiary());
    extra->setObjectName(QStringLiteral("detail"));
    addCentred(extra);
  }
  column->addStretch(1);
  return state;
}

} // namespace ostrel::records
