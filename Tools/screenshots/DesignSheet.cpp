// The design sheet: tokens, gradients, tiles, type and stat styling, symbols, sprites and slim scroll bars.
#include <algorithm>
#include <utility>
#include <vector>

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "ScreenshotRegistry.h"

namespace ostrel::screenshots {
namespace {

QLabel* caption(const QString& text, int pixelSize = 12, const QColor& color = Palette::labelMuted())
{
  auto* label = new QLabel(text);
  QFont f = label->font();
  f.setPixelSize(pixelSize);
  f.setWeight(QFont::DemiBold);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, color);
  label->setPalette(p);
  return label;
}

// A heading filled with the gold text gradient.
class GoldHeading : public QWidget {
public:
  explicit GoldHeading(QString text) : text_(std::move(text)) { setFixedHeight(40); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(28);
    f.setWeight(QFont::Bold);
    QPainterPath path;
    path.addText(0, 30, f, text_);
    QLinearGradient g = Palette::goldText();
    g.setCoordinateMode(QGradient::LogicalMode);
    g.setStart(0, path.boundingRect().top());
    g.setFinalStop(0, path.boundingRect().bottom());
    p.fillPath(path, g);
  }

private:
  QString text_;
};

// Named colour swatches.
class Swatches : public QWidget {
public:
  Swatches()
  {
    const std::pair<const char*, const QColor& (*)()> members[] = {
        {"inkTop", Palette::inkTop},
        {"inkBottom", Palette::inkBottom},
        {"surface", Palette::surface},
        {"surfaceRaised", Palette::surfaceRaised},
        {"surfaceInk", Palette::surfaceInk},
        {"gold", Palette::gold},
        {"goldBright", Palette::goldBright},
        {"goldDeep", Palette::goldDeep},
        {"selection", Palette::selection},
        {"bronze", Palette::bronze},
        {"bronzeHighlight", Palette::bronzeHighlight},
        {"bronzeShadow", Palette::bronzeShadow},
        {"bronzeMuted", Palette::bronzeMuted},
        {"bronzeText", Palette::bronzeText},
        {"hairline", Palette::hairline},
        {"hairlineStrong", Palette::hairlineStrong},
        {"titleText", Palette::titleText},
        {"labelMuted", Palette::labelMuted},
        {"textSecondary", Palette::textSecondary},
        {"textTertiary", Palette::textTertiary},
        {"textDisabled", Palette::textDisabled},
        {"onGold", Palette::onGold},
        {"positive", Palette::positive},
        {"negative", Palette::negative},
        {"iv", Palette::iv},
        {"femalePink", Palette::femalePink},
        {"maleBlue", Palette::maleBlue},
        {"playerHere", Palette::playerHere},
        {"canvasDark", Palette::canvasDark},
        {"panelDark", Palette::panelDark},
        {"panelRaisedDark", Palette::panelRaisedDark},
        {"canvasLight", Palette::canvasLight},
        {"panelLight", Palette::panelLight},
    };
    for (const auto& [name, color] : members)
      swatches_.push_back({QString::fromLatin1(name), color()});
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }

  // As many columns as the width holds, so no name runs off the edge.
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return rows(columnsFor(width)) * rowHeight; }
  QSize sizeHint() const override { return {columns * cellWidth, heightForWidth(columns * cellWidth)}; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    const int across = columnsFor(width());
    for (int i = 0; i < static_cast<int>(swatches_.size()); ++i) {
      const QRectF cell((i % across) * cellWidth, (i / across) * rowHeight, cellWidth - 8, rowHeight - 6);
      const QRectF chip(cell.left(), cell.top(), 34, cell.height());
      p.setPen(QPen(Palette::hairlineStrong(), 1));
      p.setBrush(swatches_[i].second);
      p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
      p.setPen(Palette::bronzeText());
      p.drawText(cell.adjusted(42, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, swatches_[i].first);
    }
  }

private:
  static constexpr int columns = 7;
  static constexpr int cellWidth = 196;
  static constexpr int rowHeight = 30;
  static int columnsFor(int width) { return std::clamp(width / cellWidth, 1, columns); }
  int rows(int across) const { return (static_cast<int>(swatches_.size()) + across - 1) / across; }
  std::vector<std::pair<QString, QColor>> swatches_;
};

// The three gradients and the colour operations.
class GradientStrip : public QWidget {
public:
  GradientStrip() { setFixedHeight(70); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::goldText());
    p.drawRoundedRect(QRectF(0, 4, 160, 60), 8, 8);
    p.setBrush(Palette::ringMetal());
    p.drawEllipse(QRectF(180, 4, 60, 60));
    p.setBrush(Palette::surface());
    p.drawEllipse(QRectF(192, 16, 36, 36));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(Palette::bronzeStrokeGradient()), 2));
    p.drawRoundedRect(QRectF(260, 14, 140, 40), 10, 10);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(Palette::bronzeText());
    p.drawText(QRectF(260, 14, 140, 40), Qt::AlignCenter, QStringLiteral("Bronze button"));
    // mix, legibleForeground and desaturated on the type tints.
    qreal x = 430;
    for (quarn::MoveType type :
         {quarn::MoveType::fire, quarn::MoveType::water, quarn::MoveType::electric, quarn::MoveType::ghost}) {
      const QColor base = tint(type);
      const QColor fills[] = {base, mix(base, Qt::white, 0.7), desaturated(base, 0.5)};
      for (const QColor& fill : fills) {
        const QRectF cell(x, 14, 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(cell, 6, 6);
        p.setPen(legibleForeground(fill));
        p.drawText(cell, Qt::AlignCenter, QStringLiteral("Aa"));
        x += 46;
      }
      x += 14;
    }
  }
};

QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 12)
{
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* child : widgets)
    layout->addWidget(child, 0, Qt::AlignVCenter);
  layout->addStretch();
  return w;
}

QWidget* tiles(int size)
{
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  const std::pair<const char*, SymbolName> names[] = {
      {"nav-workbench", "folder"_sym},     {"nav-dozoduz", "book.closed.fill"_sym},
      {"nav-walkthrough", "map"_sym},      {"nav-itemtolv", "bag.fill"_sym},
      {"nav-records", "trophy.fill"_sym},  {"act-settings", "gearshape.fill"_sym},
      {"nav-box", "shippingbox.fill"_sym}, {"nav-unknown", "questionmark.circle"_sym},
  };
  for (const auto& [name, symbol] : names) {
    auto* cell = new QWidget;
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(new BronzeIconTile(QString::fromLatin1(name), size, symbol), 0, Qt::AlignHCenter);
    if (size >= 48)
      v->addWidget(caption(QString::fromLatin1(name), 10), 0, Qt::AlignHCenter);
    layout->addWidget(cell);
  }
  layout->addStretch();
  return w;
}

QWidget* typeChips()
{
  auto* w = new QWidget;
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(8);
  int i = 0;
  for (quarn::MoveType type : quarn::allMoveTypes) {
    QString name = QString::fromUtf8(quarn::rawValue(type).data());
    name[0] = name[0].toUpper();
    grid->addWidget(new TagChip(name, tint(type), glyph(type)), i / 9, i % 9, Qt::AlignLeft);
    ++i;
  }
  const std::pair<const char*, StatKind> stats[] = {{"HP", StatKind::hp},         {"Atk", StatKind::attack},
                                                    {"Def", StatKind::defense},   {"SpA", StatKind::spAttack},
                                                    {"SpD", StatKind::spDefense}, {"Spe", StatKind::speed}};
  int column = 0;
  for (const auto& [label, stat] : stats)
    grid->addWidget(new TagChip(QString::fromLatin1(label), tint(stat), std::nullopt, 40), 2, column++,
                    Qt::AlignLeft);
  return w;
}

QWidget* symbols()
{
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(14);
  for (SymbolName name : {"sparkles"_sym, "checkmark.seal.fill"_sym, "exclamationmark.triangle.fill"_sym,
                          "magnifyingglass"_sym, "heart.fill"_sym, "star.fill"_sym, "trash"_sym, "map"_sym,
                          "person.fill"_sym, "gift.fill"_sym, "lock.fill"_sym, "no.such.symbol"_sym})
    layout->addWidget(new SymbolView(name, 22, Palette::gold()));
  auto* text = caption(QStringLiteral("♂ ♀ ⚲ ⚥ × · — −   Inter 13 px: Quick brown Pidgey 0123456789"), 13,
                       Palette::titleText());
  text->setFont(QApplication::font());
  layout->addSpacing(20);
  layout->addWidget(text);
  layout->addStretch();
  return w;
}

QWidget* sprites(int size)
{
  auto* w = new QWidget;
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(10);
  const std::pair<int, bool> entries[] = {{1, false},   {4, false},   {7, false},   {25, false},
                                          {25, true},   {133, false}, {150, false}, {249, false},
                                          {386, false}, {493, false}, {649, false}, {0, false}};
  for (const auto& [dex, shiny] : entries) {
    auto* sprite = new PokemonSprite(GameDataService::spriteURL(dex, shiny), Palette::negative());
    sprite->setFixedSize(size, size);
    layout->addWidget(sprite);
  }
  layout->addStretch();
  return w;
}

QWidget* scrollers()
{
  auto* vertical = new QScrollArea;
  auto* list = new QWidget;
  auto* listLayout = new QVBoxLayout(list);
  for (int i = 1; i <= 30; ++i)
    listLayout->addWidget(caption(QStringLiteral("Row %1").arg(i), 12, Palette::bronzeText()));
  vertical->setWidget(list);
  vertical->setFixedSize(220, 120);
  slimBronzeScrollbar(vertical);

  auto* strip = new QScrollArea;
  auto* content = new QWidget;
  auto* stripLayout = new QHBoxLayout(content);
  for (int i = 1; i <= 20; ++i)
    stripLayout->addWidget(caption(QStringLiteral("Chapter %1").arg(i), 12, Palette::bronzeText()));
  strip->setWidget(content);
  strip->setFixedSize(420, 60);
  slimBronzeScrollbarHorizontal(strip);
  return row({vertical, strip}, 24);
}

// The sheet scrolls where the window is shorter than its content.
class DesignSheet : public QScrollArea {
public:
  DesignSheet()
  {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    setWidget(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(28, 20, 28, 20);
    layout->setSpacing(10);
    layout->addWidget(new GoldHeading(QStringLiteral("Ostrel Tolv design sheet")));
    layout->addWidget(caption(QStringLiteral("PALETTE")));
    layout->addWidget(new Swatches);
    layout->addWidget(caption(QStringLiteral("GRADIENTS AND COLOUR OPERATIONS")));
    layout->addWidget(new GradientStrip);
    layout->addWidget(caption(QStringLiteral("ICON TILES")));
    layout->addWidget(tiles(64));
    layout->addWidget(tiles(36));
    layout->addWidget(caption(QStringLiteral("MOVE TYPES AND STATS")));
    layout->addWidget(typeChips());
    layout->addWidget(caption(QStringLiteral("SYMBOLS AND TEXT GLYPHS")));
    layout->addWidget(symbols());
    layout->addWidget(caption(QStringLiteral("SPRITES (72 AND 34 PX; THE LAST HAS NO PICTURE)")));
    layout->addWidget(sprites(72));
    layout->addWidget(sprites(34));
    layout->addWidget(caption(QStringLiteral("SLIM SCROLL BARS")));
    layout->addWidget(scrollers());
    layout->addStretch();
  }
};

OSTREL_SCREENSHOT("design-sheet", QSize(1440, 1120), [] { return new DesignSheet; });

// The icon tiles enlarged, to judge the drawn glyphs' geometry and strokes.
OSTREL_SCREENSHOT("design-tiles", QSize(1440, 260), [] {
  auto* sheet = new QWidget;
  sheet->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(28, 20, 28, 20);
  layout->addWidget(tiles(128));
  layout->addWidget(tiles(20));
  layout->addStretch();
  return sheet;
});

} // namespace
} // namespace ostrel::screenshots
