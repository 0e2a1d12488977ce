#include "OstrelTolv/Walkthrough/WalkMissReportSheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

namespace {

SymbolName rowSymbol(WalkMissReportRow::Kind kind)
{
  switch (kind) {
  case WalkMissReportRow::Kind::missableStep:
    return "exclamationmark.triangle.fill"_sym;
  case WalkMissReportRow::Kind::versionExclusive:
    return "flag.fill"_sym;
  case WalkMissReportRow::Kind::unclaimedReward:
    return "gift.fill"_sym;
  }
  return "flag.fill"_sym;
}

// One row: the kind's symbol, the title and the subtitle on a bronze tile; the whole tile is the button.
class MissRowButton : public QAbstractButton {
public:
  explicit MissRowButton(const WalkMissReportRow& row) : kind_(row.kind)
  {
    setObjectName(QStringLiteral("walkMissReport.row.") + QString::fromStdString(row.id));
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(10 + 16 + 8, 8, 10, 8);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* title = tolv::label(QString::fromStdString(row.title), tolv::font(14, QFont::DemiBold),
                              Palette::bronzeText());
    title->setWordWrap(true);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    if (!row.subtitle.empty()) {
      auto* subtitle = tolv::label(QString::fromStdString(row.subtitle), tolv::font(12, QFont::Normal),
                                   Palette::textSecondary());
      subtitle->setWordWrap(true);
      subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
      column->addWidget(subtitle);
    }
    line->addLayout(column, 1);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(ChromePaint::roundedRect(tile, 10), withOpacity(Qt::black, underMouse() ? 0.24 : 0.16));
    ChromePaint::strokeRoundedRectInside(painter, tile, 10, Palette::hairline(), 1);
    SymbolIcon::paint(painter, QRectF(10 + 1.5, 9, 13, 13), rowSymbol(kind_),
                      withOpacity(Palette::gold(), 0.85));
  }
  void enterEvent(QEnterEvent* event) override
  {
    QAbstractButton::enterEvent(event);
    update();
  }
  void leaveEvent(QEvent* event) override
  {
    QAbstractButton::leaveEvent(event);
    update();
  }

private:
  WalkMissReportRow::Kind kind_;
};

} // namespace

WalkMissReportSheet::WalkMissReportSheet(const WalkMissReport& report,
                                         std::function<void(std::int64_t, std::int64_t)> onSelectStep,
                                         std::function<void(std::int64_t)> onSelectSpecies, QWidget* parent)
    : ModalSheet(parent), onSelectStep_(std::move(onSelectStep)), onSelectSpecies_(std::move(onSelectSpecies))
{
  setObjectName(QStringLiteral("walkMissReport"));
  fitSheetToWindow(this, QSize(480, 420));
  auto* column = new QVBoxLayout(frame());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(18, 16, 18, 10);
  header->addWidget(
      tolv::label(QStringLiteral("What did I miss?"), tolv::font(20, QFont::DemiBold), Palette::titleText()));
  header->addStretch(1);
  auto* done = new ChromeButton(ChromeButtonStyle::bronze, QStringLiteral("Done"));
  done->setObjectName(QStringLiteral("walkMissReport.done"));
  connect(done, &QAbstractButton::clicked, this, &QDialog::accept);
  header->addWidget(done);
  column->addLayout(header);

  const bool empty =
      report.missableSteps.empty() && report.versionExclusives.empty() && report.unclaimedRewards.empty();
  if (empty) {
    auto* text = tolv::label(
        QStringLiteral(
            "Nothing flagged — your save looks caught up on missables, exclusives, and one-off rewards."),
        tolv::font(14, QFont::Normal), Palette::textSecondary());
    text->setObjectName(QStringLiteral("walkMissReport.empty"));
    text->setWordWrap(true);
    text->setContentsMargins(18, 18, 18, 18);
    column->addWidget(text);
    column->addStretch(1);
    return;
  }
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll);
  auto* content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* sections = new QVBoxLayout(content);
  sections->setContentsMargins(18, 0, 18, 16);
  sections->setSpacing(16);
  const auto addSection = [this, sections](const QString& title, const std::vector<WalkMissReportRow>& rows,
                                           const QString& id) {
    if (rows.empty())
      return;
    auto* section = new QWidget;
    section->setObjectName(id);
    auto* list = new QVBoxLayout(section);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(8);
    list->addWidget(
        tolv::label(title.toUpper(), tolv::font(11, QFont::Black, false, 0.8), Palette::textTertiary()));
    for (const auto& row : rows) {
      auto* button = new MissRowButton(row);
      connect(button, &QAbstractButton::clicked, this, [this, row] { choose(row); });
      list->addWidget(button);
    }
    sections->addWidget(section);
  };
  addSection(QStringLiteral("Missable steps not verified"), report.missableSteps,
             QStringLiteral("walkMissReport.missable"));
  addSection(QStringLiteral("Uncaught version exclusives"), report.versionExclusives,
             QStringLiteral("walkMissReport.exclusives"));
  addSection(QStringLiteral("Unclaimed one-off rewards"), report.unclaimedRewards,
             QStringLiteral("walkMissReport.rewards"));
  sections->addStretch(1);
  scroll->setWidget(content);
  content->setAutoFillBackground(false);
  column->addWidget(scroll, 1);
}

void WalkMissReportSheet::choose(const WalkMissReportRow& row)
{
  if (row.chapterID && row.stepID) {
    if (onSelectStep_)
      onSelectStep_(*row.chapterID, *row.stepID);
  } else if (row.speciesKey) {
    if (onSelectSpecies_)
      onSelectSpecies_(*row.speciesKey);
  }
  accept();
}

} // namespace ostrel
