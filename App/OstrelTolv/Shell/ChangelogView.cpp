#include "OstrelTolv/Shell/ChangelogView.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeInsignia.h"
#include "OstrelTolv/Design/TypeStyle.h"

namespace ostrel {
namespace {

// A 4 × 4 dot beside the first line of a change.
class ChangeDot : public QWidget {
public:
  ChangeDot(const QColor& color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(4, 10); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    painter.drawEllipse(QRectF(0, 6, 4, 4));
  }

private:
  QColor color_;
};

// A version heading filled from gold to bronze.
class GradientText : public QWidget {
public:
  GradientText(QString text, double pixelSize, QWidget* parent)
      : QWidget(parent), text_(std::move(text)), font_(tolv::font(pixelSize, QFont::DemiBold))
  {
    const QFontMetrics metrics(font_);
    setFixedSize(metrics.horizontalAdvance(text_) + 2, metrics.height());
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, Palette::gold());
    gradient.setColorAt(1, Palette::bronze());
    QPainterPath path;
    path.addText(0, QFontMetrics(font_).ascent(), font_, text_);
    painter.fillPath(path, gradient);
  }

private:
  QString text_;
  QFont font_;
};

QWidget* starBadge(QWidget* parent)
{
  if (!Art::image(QStringLiteral("status-whatsnew"), QStringLiteral("Art")).isNull()) {
    auto* art = new ArtImage(QStringLiteral("status-whatsnew"), QStringLiteral("Art"), parent);
    art->setFixedSize(34, 34);
    auto* shadow = new QGraphicsDropShadowEffect(art);
    shadow->setColor(QColor(0, 0, 0, 102));
    shadow->setBlurRadius(6);
    shadow->setOffset(0, 1);
    art->setGraphicsEffect(shadow);
    return art;
  }
  auto* star = new SymbolView("star.fill"_sym, 19, Palette::gold(), parent);
  star->setObjectName(QStringLiteral("whatsNew.star"));
  auto* glow = new QGraphicsDropShadowEffect(star);
  glow->setColor(withOpacity(Palette::gold(), 0.5));
  glow->setBlurRadius(8);
  glow->setOffset(0, 0);
  star->setGraphicsEffect(glow);
  return star;
}

QWidget* categorySection(const AppChangelog::Section& section, QWidget* parent)
{
  auto* lines = new QWidget(parent);
  auto* column = new QVBoxLayout(lines);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  const QColor dot = withOpacity(tint(AppChangelog::orbType(section.key)), 0.85);
  for (const QString& line : section.lines) {
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new ChangeDot(dot, lines), 0, Qt::AlignTop);
    auto* text =
        tolv::label(line, tolv::font(14, QFont::Normal), withOpacity(Palette::bronzeText(), 0.92), lines);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    column->addLayout(row);
  }
  auto* result = new CodexSection(section.label, Palette::labelMuted(), lines,
                                  new GemOrb(AppChangelog::orbType(section.key), 20, parent), parent);
  result->setObjectName(QStringLiteral("whatsNew.section.") + section.key);
  return result;
}

QWidget* entryBlock(const ChangelogEntry& entry, QWidget* parent)
{
  auto* card = new PanelCard(12, false, Palette::selection(), parent);
  card->setObjectName(QStringLiteral("whatsNew.entry"));
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin,
                             16 + PanelCard::shadowMargin, 16 + PanelCard::shadowMargin);
  column->setSpacing(12);
  auto* header = new QHBoxLayout;
  header->setSpacing(8);
  header->addWidget(new GradientText(entry.version, 18, card), 0, Qt::AlignBottom);
  auto* date = tolv::label(entry.date, tolv::font(13, QFont::Normal, true), Palette::textSecondary(), card);
  date->setObjectName(QStringLiteral("whatsNew.date"));
  header->addWidget(date, 0, Qt::AlignBottom);
  header->addStretch(1);
  column->addLayout(header);
  bool first = true;
  for (const auto& section : AppChangelog::sections(entry)) {
    if (!first)
      column->addWidget(new CodexDivider(card));
    first = false;
    column->addWidget(categorySection(section, card));
  }
  return card;
}

QWidget* emptyState(QWidget* parent)
{
  auto* empty = new QWidget(parent);
  empty->setObjectName(QStringLiteral("whatsNew.empty"));
  auto* column = new QVBoxLayout(empty);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(8);
  column->addStretch(1);
  column->addWidget(new SymbolView("doc.text"_sym, 34, Palette::bronzeMuted(), empty), 0, Qt::AlignHCenter);
  column->addWidget(tolv::label(QStringLiteral("No release notes"), tolv::font(15, QFont::DemiBold),
                                Palette::bronzeText(), empty),
                    0, Qt::AlignHCenter);
  auto* detail = tolv::label(QStringLiteral("The changelog wasn't bundled with this build."),
                             tolv::font(14, QFont::Normal), Palette::textSecondary(), empty);
  detail->setAlignment(Qt::AlignHCenter);
  detail->setWordWrap(true);
  column->addWidget(detail);
  column->addStretch(1);
  return empty;
}

} // namespace

ChangelogView::ChangelogView(const std::vector<ChangelogEntry>& entries, std::function<void()> onClose,
                             QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("whatsNew"));
  setFixedSize(sheetSize);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new ModalHeader(QStringLiteral("What's New"), AppChangelog::latestSubtitle(entries),
                                    starBadge(this), onClose, this));
  if (entries.empty()) {
    column->addWidget(emptyState(this), 1);
  } else {
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget(scroll);
    list->setAutoFillBackground(false);
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(20, 4, 20, 18);
    cards->setSpacing(14);
    for (const ChangelogEntry& entry : entries)
      cards->addWidget(entryBlock(entry, list));
    cards->addStretch(1);
    scroll->setWidget(list);
    slimBronzeScrollbar(scroll);
    column->addWidget(scroll, 1);
  }
  auto* footer = new QHBoxLayout;
  footer->setContentsMargins(20, 14, 20, 14);
  footer->addStretch(1);
  auto* close = new ChromeButton(ChromeButtonStyle::ghostBronzeProminent, QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("whatsNew.close"));
  connect(close, &QAbstractButton::clicked, this, [onClose] {
    if (onClose)
      onClose();
  });
  footer->addWidget(close);
  footer->addStretch(1);
  column->addLayout(footer);
}

} // namespace ostrel
