#include "OstrelTolv/Dozoduz/CompareCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

namespace {

QFont badgeFont()
{
  return tolv::font(11, QFont::Black, false, 0.4);
}

// A rounded panel filled and outlined in the given colours.
class TintedPanel : public QWidget {
public:
  TintedPanel(double radius, const QColor& fill, const QColor& outline, QWidget* parent = nullptr)
      : QWidget(parent), radius_(radius), fill_(fill), outline_(outline)
  {
    setAttribute(Qt::WA_TranslucentBackground);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    p.fillPath(ChromePaint::roundedRect(area, radius_), fill_);
    ChromePaint::strokeRoundedRectInside(p, area, radius_, outline_, 1);
  }

private:
  double radius_;
  QColor fill_;
  QColor outline_;
};

// A one-pixel vertical hairline.
class Divider : public QWidget {
public:
  Divider() { setFixedWidth(1); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter(this).fillRect(rect(), withOpacity(Palette::hairline(), 0.5));
  }
};

QWidget* bannerStrip(const CompareBanner& banner)
{
  auto* strip = new TintedPanel(10, withOpacity(banner.tint, 0.12), withOpacity(banner.tint, 0.5));
  strip->setObjectName(QStringLiteral("compare.banner"));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(10, 8, 10, 8);
  row->setSpacing(8);
  row->addWidget(new SymbolView(banner.icon, 13, banner.tint, strip), 0, Qt::AlignVCenter);
  QLabel* text = tolv::label(banner.text, tolv::font(13, QFont::DemiBold), Palette::bronzeText(), strip);
  text->setWordWrap(true);
  row->addWidget(text, 1);
  return strip;
}

} // namespace

DiffBadge::DiffBadge(bool differs, QWidget* parent) : QWidget(parent), differs_(differs)
{
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text());
}

QString DiffBadge::text() const
{
  return differs_ ? QStringLiteral("DIFFERS") : QStringLiteral("IDENTICAL");
}

QSize DiffBadge::sizeHint() const
{
  const QFontMetrics metrics(badgeFont());
  return {metrics.horizontalAdvance(text()) + 16, metrics.height() + 4};
}

void DiffBadge::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area(rect());
  const QPainterPath capsule = ChromePaint::capsule(area);
  if (differs_) {
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, Palette::goldBright());
    fill.setColorAt(1, Palette::bronze());
    p.fillPath(capsule, fill);
  } else {
    p.fillPath(capsule, withOpacity(Qt::black, 0.2));
    p.setPen(QPen(Palette::hairline(), 1));
    p.drawPath(ChromePaint::capsule(area.adjusted(0.5, 0.5, -0.5, -0.5)));
  }
  p.setFont(badgeFont());
  p.setPen(differs_ ? Palette::onGold() : Palette::textSecondary());
  LaidOutText::draw(p, area, Qt::AlignCenter, text());
}

CompareCard::CompareCard(const QString& title, bool differs, const std::optional<CompareBanner>& banner,
                         const std::optional<QString>& footnote, QWidget* content, QWidget* parent)
    : QWidget(parent), differs_(differs)
{
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(title);
  auto* column = new QVBoxLayout(this);
  const int inset = 16 + glowMargin;
  column->setContentsMargins(inset, inset, inset, inset);
  column->setSpacing(10);

  auto* heading = new QHBoxLayout;
  heading->setSpacing(8);
  heading->addWidget(new BronzeSectionHeader(title, Palette::labelMuted(), 12, this));
  heading->addStretch(1);
  badge_ = new DiffBadge(differs, this);
  heading->addWidget(badge_);
  column->addLayout(heading);
  if (banner)
    column->addWidget(bannerStrip(*banner));
  column->addWidget(content);
  if (footnote) {
    QLabel* note = tolv::label(*footnote, tolv::font(12, QFont::Normal), Palette::textTertiary(), this);
    note->setObjectName(QStringLiteral("compare.footnote"));
    note->setWordWrap(true);
    column->addWidget(note);
  }
}

void CompareCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF panel = QRectF(rect()).adjusted(glowMargin, glowMargin, -glowMargin, -glowMargin);
  const QPainterPath shape = ChromePaint::roundedRect(panel, 14);
  if (differs_)
    ChromePaint::softShadow(p, shape, withOpacity(Palette::gold(), 0.10), 8, QPointF());
  p.fillPath(shape, withOpacity(Qt::black, 0.2));
  ChromePaint::strokeRoundedRectInside(
      p, panel, 14, differs_ ? withOpacity(Palette::gold(), 0.55) : Palette::hairline(), 1);
}

QWidget* splitBody(QWidget* leading, QWidget* trailing)
{
  auto* body = new QWidget;
  body->setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(body);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  // Only the horizontal policy changes: a wrapped label keeps its height for width.
  for (QWidget* half : {leading, trailing}) {
    QSizePolicy policy = half->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    half->setSizePolicy(policy);
  }
  row->addWidget(leading, 1, Qt::AlignTop);
  row->addWidget(new Divider);
  row->addWidget(trailing, 1, Qt::AlignTop);
  return body;
}

QWidget* placeholderCell(SymbolName icon, const QString& text)
{
  auto* cell = new QWidget;
  cell->setObjectName(QStringLiteral("compare.placeholder"));
  cell->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(cell);
  column->setContentsMargins(0, 12, 0, 12);
  column->setSpacing(6);
  column->addWidget(new SymbolView(icon, 22, withOpacity(Palette::bronzeText(), 0.4), cell), 0,
                    Qt::AlignHCenter);
  QLabel* label = tolv::label(text, tolv::font(13, QFont::Medium), Palette::textSecondary(), cell);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  column->addWidget(label);
  return cell;
}

} // namespace ostrel
