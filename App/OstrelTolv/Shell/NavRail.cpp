#include "OstrelTolv/Shell/NavRail.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "QuarnKit/Dozoduz/DozoduzSQLiteStore.h"

namespace ostrel {
namespace {

constexpr int tileSize = 44;
constexpr int railWidth = 60;

struct TileRow {
  AppTab tab;
  const char* art;
  SymbolName fallbackSymbol;
  const char* help;
};

// The five navigation tiles are always drawn, so their "square" fallback is never shown.
constexpr SymbolName square{"square"};
constexpr std::array<TileRow, 5> tileRows{{
    {AppTab::workbench, "nav-workbench", square, "Save Browser"},
    {AppTab::dozoduz, "nav-dozoduz", square, "Dozoduz"},
    {AppTab::walkthrough, "nav-walkthrough", square, "Walkthrough"},
    {AppTab::itemTolv, "nav-itemtolv", "bag"_sym, "Item Tolv"},
    {AppTab::records, "nav-records", "trophy"_sym, "Records"},
}};

// The rounded panel behind the tiles.
class RailPanel : public QWidget {
public:
  using QWidget::QWidget;

protected:
  // As tall as the window: drawn on the pool whenever the window's height changes, and blitted.
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChromeCache::draw(painter, QRectF(rect()), ChromeCache::Key("railPanel"), paintPanel);
  }

  void resizeEvent(QResizeEvent*) override
  {
    ChromeCache::prepareFor(*this, QRectF(rect()), ChromeCache::painterHints(true),
                            ChromeCache::Key("railPanel"), paintPanel);
  }

private:
  static void paintPanel(QPainter& painter, const QRectF& bounds)
  {
    painter.setBrush(QColor(0, 0, 0, 51));
    painter.setPen(QPen(Palette::hairline(), 1));
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
  }
};

// The "info.circle" mark; not clickable.
class ProvenanceMark : public QWidget {
public:
  explicit ProvenanceMark(QWidget* parent) : QWidget(parent)
  {
    setObjectName(QStringLiteral("nav.provenance"));
    setFixedSize(22, 22);
    setToolTip(NavRail::provenanceText());
    setAccessibleName(QStringLiteral("Game-data provenance"));
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    SymbolIcon::paint(painter, QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), "info.circle"_sym,
                      Palette::textTertiary());
  }
};

} // namespace

RailButton::RailButton(QString art, SymbolName fallbackSymbol, const QString& help, QWidget* parent)
    : QAbstractButton(parent), art_(std::move(art)), fallbackSymbol_(fallbackSymbol)
{
  setObjectName(QStringLiteral("nav.") + help);
  setAccessibleName(help);
  setToolTip(help);
  setCheckable(true);
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

QSize RailButton::sizeHint() const
{
  // Room for the glow around the tile.
  return {tileSize + 12, tileSize + 12};
}

namespace {

QRectF railTile()
{
  return {QPointF(6, 6), QSizeF(tileSize, tileSize)};
}

} // namespace

void RailButton::resizeEvent(QResizeEvent*)
{
  BronzeIconTile::prepare(*this, railTile(), art_, fallbackSymbol_, ChromeCache::painterHints(true));
}

void RailButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile = railTile();
  if (isChecked()) {
    QRadialGradient glow(tile.center(), tileSize / 2.0 + 6);
    QColor gold = Palette::gold();
    gold.setAlphaF(0.28f);
    glow.setColorAt(0.75, gold);
    glow.setColorAt(1, Qt::transparent);
    painter.fillRect(rect(), glow);
  }
  painter.setOpacity(!isEnabled() ? 0.4 : (isDown() ? 0.82 : 1.0));
  if (isDown()) {
    painter.translate(tile.center());
    painter.scale(0.94, 0.94);
    painter.translate(-tile.center());
  }
  BronzeIconTile::paint(painter, tile, art_, fallbackSymbol_);
  if (hasFocus()) {
    painter.setOpacity(1);
    painter.setPen(QPen(Palette::selection(), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tile.adjusted(-2, -2, 2, 2), 11, 11);
  }
}

QString NavRail::provenanceText()
{
  return QStringLiteral("Validated against the game decompilations \u00B7 Game data schema v%1")
      .arg(quarn::DozoduzSQLiteStore::expectedSchemaVersion);
}

NavRail::NavRail(QWidget* parent) : QWidget(parent)
{
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 0, 0, 16);
  auto* panel = new RailPanel(this);
  panel->setFixedWidth(railWidth);
  outer->addWidget(panel);

  auto* stack = new QVBoxLayout(panel);
  stack->setContentsMargins(0, 16, 0, 16);
  stack->setSpacing(14 - 12); // the buttons carry 12 points of glow room
  for (std::size_t i = 0; i < tileRows.size(); ++i) {
    const TileRow& row = tileRows[i];
    auto* button =
        new RailButton(QString::fromLatin1(row.art), row.fallbackSymbol, QString::fromUtf8(row.help), panel);
    buttons_[i] = button;
    stack->addWidget(button, 0, Qt::AlignHCenter);
    const AppTab tab = row.tab;
    connect(button, &QAbstractButton::clicked, this, [this, tab] { select(tab); });
  }
  stack->addStretch(1);
  provenanceMark_ = new ProvenanceMark(panel);
  stack->addWidget(provenanceMark_, 0, Qt::AlignHCenter);
  setTab(AppTab::workbench);
}

void NavRail::setTab(AppTab tab)
{
  tab_ = tab;
  for (std::size_t i = 0; i < tileRows.size(); ++i)
    buttons_[i]->setActive(tileRows[i].tab == tab);
  provenanceMark_->setVisible(tab == AppTab::dozoduz || tab == AppTab::itemTolv);
}

void NavRail::select(AppTab tab)
{
  // A click toggles a checkable button; the rail decides what is checked.
  setTab(tab_);
  emit tabSelected(tab);
}

} // namespace ostrel
