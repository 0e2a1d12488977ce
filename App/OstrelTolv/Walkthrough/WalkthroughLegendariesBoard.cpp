#include "OstrelTolv/Walkthrough/WalkthroughLegendariesBoard.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/CardScrollArea.h"
#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

// The verdict capsule: the colour at 16 % behind, a 1 px edge at 50 %, the text 55 % toward white.
class VerdictPill : public QLabel {
public:
  VerdictPill(const LegendaryVerdictDisplay& display) : QLabel(display.text), color_(display.color)
  {
    setObjectName(QStringLiteral("walkLegend.verdict"));
    setFont(tolv::font(10, QFont::Black, false, 0.4));
    tolv::setLabelColor(this, mix(color_, Qt::white, 0.55));
    setContentsMargins(6, 2, 6, 2);
  }
  const QColor& color() const { return color_; }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
      p.setBrush(withOpacity(color_, 0.16));
      p.setPen(QPen(withOpacity(color_, 0.50), 1));
      p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
    QLabel::paintEvent(event);
  }

private:
  QColor color_;
};

// A symbol beside wrapping text, top-aligned.
QWidget* symbolLine(SymbolName symbol, const QColor& symbolColor, const QString& text, const QFont& font,
                    const QString& name)
{
  auto* line = new QWidget;
  line->setObjectName(name);
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(5);
  auto* icon = new SymbolView(symbol, 11, symbolColor);
  icon->setFixedWidth(12);
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* label = tolv::label(text, font, Palette::textSecondary());
  label->setObjectName(name + QStringLiteral(".text"));
  label->setWordWrap(true);
  row->addWidget(label, 1);
  return line;
}

} // namespace

LegendaryVerdictDisplay displayOf(const LegendaryVerdict& verdict)
{
  switch (verdict.kind) {
  case LegendaryVerdict::Kind::unmet:
    return {QString::number(verdict.count) + QStringLiteral(" UNMET"), tolv::statusRed()};
  case LegendaryVerdict::Kind::unknown:
    return {QString::number(verdict.count) + QStringLiteral(" UNKNOWN"), Palette::bronzeText()};
  case LegendaryVerdict::Kind::ready:
    break;
  }
  return {QStringLiteral("READY"), tolv::statusGreen()};
}

// MARK: Tile

LegendaryRowView::LegendaryRowView(const LegendaryRow& row, bool hasSave, std::function<void()> onTap,
                                   QWidget* parent)
    : QAbstractButton(parent), row_(row), hasSave_(hasSave), onTap_(std::move(onTap))
{
  setObjectName(QStringLiteral("walkLegend.row.%1").arg(row.id()));
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  const QString name = QString::fromStdString(row.name);
  setText(name);
  setAccessibleName(name);
  setToolTip(walkTooltip(row.isRoamer ? QStringLiteral("Open this save's roaming beast in the Dozoduz")
                                      : QStringLiteral("Open ") + name +
                                            QStringLiteral("'s full acquisition plan in the Dozoduz")));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (onTap_)
      onTap_();
  });

  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(10, 10, 10, 10);
  outer->setSpacing(12);
  outer->addWidget(new TolvSprite(row.nationalDex, false, 44, Palette::bronze()), 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(3);
  auto* first = new QHBoxLayout;
  first->setSpacing(6);
  auto* title = tolv::label(name, tolv::font(16, QFont::DemiBold), Palette::bronzeText());
  title->setObjectName(QStringLiteral("walkLegend.name"));
  first->addWidget(title);
  first->addWidget(tolv::label(tolv::dexNumberText(row.nationalDex), tolv::font(12, QFont::Medium, true),
                               Palette::textTertiary()));
  first->addStretch(1);
  first->addSpacing(6);
  if (QWidget* right = trailing())
    first->addWidget(right);
  column->addLayout(first);
  if (row.locationHint && !row.locationHint->empty())
    column->addWidget(symbolLine("mappin.and.ellipse"_sym, Palette::textTertiary(),
                                 QString::fromStdString(*row.locationHint), tolv::font(13, QFont::Normal),
                                 QStringLiteral("walkLegend.hint")));
  if (row.isEvent)
    column->addWidget(symbolLine("star.circle.fill"_sym, withOpacity(Palette::gold(), 0.80),
                                 QStringLiteral("Official event — open Special Events from the toolbar."),
                                 tolv::font(12, QFont::Medium), QStringLiteral("walkLegend.event")));
  outer->addLayout(column, 1);
}

QWidget* LegendaryRowView::trailing()
{
  if (!hasSave_) {
    if (row_.routeText.empty())
      return nullptr;
    auto* route = tolv::label(QString::fromStdString(row_.routeText).toUpper(),
                              tolv::font(10, QFont::Black, false, 0.4), Palette::textSecondary());
    route->setObjectName(QStringLiteral("walkLegend.route"));
    return route;
  }
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  if (row_.verdict)
    row->addWidget(new VerdictPill(displayOf(*row_.verdict)));
  // Without a save state for this game nothing is known about the catch: no mark.
  if (!row_.caught)
    return holder;
  const bool caught = *row_.caught;
  auto* mark = caught ? new SymbolView("checkmark.circle.fill"_sym, 17, Palette::gold())
                      : new SymbolView("xmark.circle"_sym, 17, withOpacity(Palette::bronzeText(), 0.35));
  mark->setObjectName(caught ? QStringLiteral("walkLegend.caught") : QStringLiteral("walkLegend.notCaught"));
  mark->setFixedWidth(20);
  mark->setToolTip(walkTooltip(caught ? QStringLiteral("Caught in your save")
                                      : QStringLiteral("Not yet caught in your save")));
  row->addWidget(mark);
  return holder;
}

void LegendaryRowView::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintBronzeTile(p, QRectF(rect()), false, 10);
  if (hasFocus())
    paintBronzeSelectionRing(p, QRectF(rect()), true, 10);
}

void LegendaryRowView::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

// MARK: Board

WalkthroughLegendariesBoard::WalkthroughLegendariesBoard(std::function<void(int)> openInDozoduz,
                                                         QWidget* parent)
    : QWidget(parent), openInDozoduz_(std::move(openInDozoduz))
{
  setObjectName(QStringLiteral("walkBoard.legendaries"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* header = new QVBoxLayout;
  header->setSpacing(5);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(new SymbolView("crown.fill"_sym, 17, Palette::gold()));
  auto* title =
      tolv::label(QStringLiteral("Legendary Board"), tolv::font(22, QFont::DemiBold), Palette::titleText());
  title->setObjectName(QStringLiteral("walkBoard.legendaries.title"));
  titleRow->addWidget(title);
  titleRow->addStretch(1);
  header->addLayout(titleRow);
  subtitle_ = tolv::label(QString(), tolv::font(13, QFont::Normal), Palette::textSecondary());
  subtitle_->setObjectName(QStringLiteral("walkLegend.subtitle"));
  subtitle_->setWordWrap(true);
  header->addWidget(subtitle_);
  column->addLayout(header);

  scroll_ = cardScrollArea(QStringLiteral("walkLegend.scroll"), {0, 4, 12, 4}, 4, &list_);
  column->addWidget(scroll_, 1);
}

QString WalkthroughLegendariesBoard::subtitle() const
{
  const QString name = version_ ? walkVersionName(*version_) : QString();
  if (rows_.empty())
    return QStringLiteral("No legendaries are obtainable in Pokémon ") + name + QStringLiteral(".");
  const auto total = QString::number(rows_.size());
  if (hasSave_) {
    const auto caught = std::count_if(rows_.begin(), rows_.end(),
                                      [](const LegendaryRow& row) { return row.caught.value_or(false); });
    return QString::number(caught) + QStringLiteral(" of ") + total + QStringLiteral(" caught in Pokémon ") +
           name + QStringLiteral(".");
  }
  return total + QStringLiteral(" legendaries to catch in Pokémon ") + name +
         QStringLiteral(". Open your save to track what you've caught.");
}

void WalkthroughLegendariesBoard::setRows(quarn::GameVersion version, const std::vector<LegendaryRow>& rows,
                                          bool hasSave)
{
  if (built_ && version_ == version && hasSave_ == hasSave && rows_ == rows)
    return;
  built_ = true;
  version_ = version;
  rows_ = rows;
  hasSave_ = hasSave;
  subtitle_->setText(subtitle());

  clearLayoutLater(list_);
  for (const LegendaryRow& row : rows_) {
    const auto dex = static_cast<int>(row.nationalDex);
    list_->addWidget(new LegendaryRowView(row, hasSave_, [this, dex] {
      if (openInDozoduz_)
        openInDozoduz_(dex);
    }));
  }
  if (rows_.empty()) {
    auto* empty = tolv::label(QStringLiteral("No legendaries are obtainable in this game."),
                              tolv::font(14, QFont::Normal), Palette::textTertiary());
    empty->setObjectName(QStringLiteral("walkLegend.empty"));
    empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    empty->setContentsMargins(0, 28, 0, 0);
    list_->addWidget(empty);
  }
  list_->addStretch(1);
}

} // namespace ostrel
