/*
 * Draws the sheet that compares two sides and passes the user's choices to a DozoduzCompareModel.
 * The header widgets are built once and write to the model; its signals come back and refresh what
 * is shown. stateChanged rereads the header, catalogChanged refills both pickers, and sidesChanged
 * rebuilds both heroes and the whole card area. The small widgets and column builders in the
 * unnamed namespace hold no model state: they are made from a finished CompareSide and thrown away
 * at the next refresh. Without a store, one notice replaces all of this.
 */
#include "OstrelTolv/Dozoduz/DozoduzCompareView.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvScoreBadge.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/CompareCard.h"
#include "OstrelTolv/Dozoduz/CompareSpeciesPicker.h"
#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

using namespace dozoduz::kit;

namespace {

// Forms the side part of object names, so the left gender glyph becomes "tolvCompare.left.gender".
// Code that finds widgets by name depends on these two words.
QString sideName(bool isLeft)
{
  return isLeft ? QStringLiteral("left") : QStringLiteral("right");
}

// A rounded panel: `fill` inside a one-pixel `outline`.
class Panel : public QWidget {
public:
  // The widget paints its own rounded ground, so the area outside the corners has to stay
  // see-through. The side panels pass an empty colour here and get their real outline from
  // refreshHeader.
  Panel(double fillOpacity, const QColor& outline, QWidget* parent = nullptr)
      : QWidget(parent), fillOpacity_(fillOpacity), outline_(outline)
  {
    setAttribute(Qt::WA_TranslucentBackground);
  }
  void setOutline(const QColor& outline)
  {
    outline_ = outline;
    update();
  }

protected:
  // The fill covers the full rectangle, while the outline is stroked inside it, because a stroke
  // centred on the edge would lose its outer half to the widget's clipping.
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    p.fillPath(ChromePaint::roundedRect(area, 14), withOpacity(Qt::black, fillOpacity_));
    ChromePaint::strokeRoundedRectInside(p, area, 14, outline_, 1);
  }

private:
  double fillOpacity_;
  QColor outline_;
};

// The version menu's face: a hexagon-grid symbol in the accent, the version in gold and the up-down chevron,
// in a field well.
class VersionButton : public QAbstractButton {
public:
  explicit VersionButton(QWidget* parent = nullptr) : QAbstractButton(parent)
  {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  void setAccent(const QColor& accent)
  {
    accent_ = accent;
    update();
  }
  QSize sizeHint() const override
  {
    // The height is one line of the label font plus 16, which leaves 8 above and below the text.
    // The width of 200 is just a wish, since the horizontal policy is Expanding.
    return {200, QFontMetrics(tolv::font(17, QFont::DemiBold)).height() + 16};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FieldWell::paint(p, QRectF(rect()), 10);
    SymbolIcon::paint(p, QRectF(10, (height() - 16) / 2.0, 16, 16), "circle.hexagongrid.fill"_sym, accent_);
    p.setFont(tolv::font(17, QFont::DemiBold));
    p.setPen(Palette::gold());
    // The label starts at 34, which is 10 of margin, 16 of symbol and a gap of 8, and stops 30
    // before the right edge to clear the chevron. In a button 200 wide it runs from 34 to 170, and
    // the chevron starts at 179. Longer names are elided to that width, so changing a symbol's
    // size or place means changing these numbers too.
    const QRectF label(34, 0, width() - 34 - 30, height());
    LaidOutText::draw(
        p, label, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetrics(p.font()).elidedText(text(), Qt::ElideRight, static_cast<int>(label.width())));
    SymbolIcon::paint(p, QRectF(width() - 10 - 11, (height() - 11) / 2.0, 11, 11),
                      "chevron.up.chevron.down"_sym, Palette::textSecondary());
  }

private:
  QColor accent_;
};

// A borderless bronze symbol button in a 30-point square; a checkable one shows a faint gold ground when on.
class IconButton : public QAbstractButton {
public:
  IconButton(SymbolName symbol, const QColor& color, QWidget* parent = nullptr)
      : QAbstractButton(parent), symbol_(symbol), color_(color)
  {
    setFixedSize(30, 30);
    setCursor(Qt::PointingHandCursor);
  }
  void setSymbol(SymbolName symbol)
  {
    symbol_ = symbol;
    update();
  }
  SymbolName symbol() const { return symbol_; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The checked state is the button's own, so the ground appears just for buttons made
    // checkable. Of the buttons built in makeCentreColumn that is the shiny one; the link button
    // shows its state through its symbol instead.
    if (isChecked())
      p.fillPath(ChromePaint::roundedRect(QRectF(rect()), 8), withOpacity(Palette::gold(), 0.16));
    // The symbol loses one point while the button is held down, which is the whole pressed effect.
    const double side = isDown() ? 16 : 17;
    SymbolIcon::paint(p, ChromePaint::centredSquare(QRectF(rect()), side), symbol_, color_);
  }

private:
  SymbolName symbol_;
  QColor color_;
};

// "VS" in gold on a dark disc.
class VersusBadge : public QWidget {
public:
  VersusBadge() { setFixedSize(42, 42); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(Qt::black, 0.3));
    p.drawEllipse(area);
    ChromePaint::strokeCircleInside(p, area, Palette::hairlineStrong(), 1);
    // The letters are drawn as a path so that a gradient can fill them.
    QPainterPath text;
    const QFont font = tolv::font(20, QFont::Bold);
    const QFontMetricsF metrics(font);
    // addText places the baseline, not the top of the text, so the baseline is pushed below the
    // centre by half the difference of ascent and descent. With an ascent of 20 and a descent of 5
    // it lies 7.5 lower, and the line then reaches 12.5 both above and below the centre.
    text.addText(area.center().x() - metrics.horizontalAdvance(QStringLiteral("VS")) / 2,
                 area.center().y() + (metrics.ascent() - metrics.descent()) / 2, font, QStringLiteral("VS"));
    QLinearGradient gold = Palette::goldText();
    // In this mode the gradient's coordinates run from 0 to 1 over the filled shape, so it
    // stretches over the letters and not over the widget.
    gold.setCoordinateMode(QGradient::ObjectBoundingMode);
    p.fillPath(text, gold);
  }
};

// The hero sprite over a soft glow of the accent.
class HeroSprite : public QWidget {
public:
  // The sprite is a child placed by hand, with no layout: 60 points at an offset of 6 leave an
  // equal rim of 6 within the fixed 72. The glow is painted by this widget and therefore lies
  // behind the sprite.
  HeroSprite(std::optional<std::int64_t> dex, bool shiny, const QColor& accent) : accent_(accent)
  {
    setFixedSize(72, 72);
    auto* sprite = new TolvSprite(dex, shiny, 60, accent, this);
    sprite->setGeometry(6, 6, 60, 60);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The radius of 46 is larger than the half side of 36, so the glow is cut by the widget's
    // edges before it has faded out. After a flat core of 4 points it falls evenly, which leaves
    // an opacity of about 0.1 at the middle of an edge and nothing in the corners, about 51 from
    // the centre.
    QRadialGradient glow(centre, 46);
    glow.setColorAt(0, withOpacity(accent_, 0.4));
    glow.setColorAt(4.0 / 46.0, withOpacity(accent_, 0.4));
    glow.setColorAt(1, Qt::transparent);
    p.fillRect(rect(), glow);
  }

private:
  QColor accent_;
};

// A one-line name that shrinks to 60 % of its size before it is cut.
class ShrinkingName : public QWidget {
public:
  // The height is fixed for the full 22-point font, so the row does not jump when the text is
  // painted smaller. The full name also goes to assistive tools, even when the painted one is cut.
  explicit ShrinkingName(const QString& text) : text_(text)
  {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(QFontMetrics(tolv::font(22, QFont::DemiBold)).height());
    setAccessibleName(text);
  }
  QSize sizeHint() const override
  {
    return {QFontMetrics(tolv::font(22, QFont::DemiBold)).horizontalAdvance(text_) + 2, height()};
  }
  // A small minimum lets the layout squeeze the widget below its text width. Without it the name
  // would keep its full width and the shrinking in paintEvent would not come into play.
  QSize minimumSizeHint() const override { return {20, height()}; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    double size = 22;
    // The size falls in steps of 0.5 until the text fits or the size is no longer above 13.2. The
    // last size to pass that test is 13.5, so the smallest font used is 13; a name still too wide
    // at that size is elided below. The fit is worked out at every paint, so a resize needs no
    // extra handling.
    while (size > 22 * 0.6 &&
           QFontMetricsF(tolv::font(size, QFont::DemiBold)).horizontalAdvance(text_) > width())
      size -= 0.5;
    p.setFont(tolv::font(size, QFont::DemiBold));
    p.setPen(Palette::gold());
    LaidOutText::draw(p, QRectF(rect()), Qt::AlignVCenter | Qt::AlignLeft,
                      QFontMetrics(p.font()).elidedText(text_, Qt::ElideRight, width()));
  }

private:
  QString text_;
};

// The new layout is handed back through the pointer, so the caller can fill it while holding the
// widget that carries it.
QWidget* column(int spacing, QVBoxLayout** layout)
{
  return dozoduz::kit::vbox(spacing, layout);
}

// Picks between a placeholder and real content for one side of a card. The builder runs just when
// both the item and the entry are present, so no column is built for a side that has nothing to
// show. Both placeholder branches dereference placeholderText without a test, which relies on it
// returning a text whenever the item or the entry is missing; keep the conditions in the two
// places in step.
QWidget* sideContent(const CompareSide& side, const std::function<QWidget*()>& content)
{
  if (!side.item)
    return placeholderCell("questionmark.square.dashed"_sym, *compare::placeholderText(side));
  if (!side.entry)
    return placeholderCell("square.dashed"_sym, *compare::placeholderText(side));
  return content();
}

QLabel* sentence(const QString& content)
{
  return text(content, 13, QFont::Normal, Palette::textSecondary(), true);
}

// --- Availability, encounters, entry ---------------------------------------------------------------------

QWidget* availabilityColumn(const CompareSide& side)
{
  // The chip and the block below it test the same thing, since isObtainable is defined as having a
  // bestPath. They therefore agree: a green chip comes with a route, a red one with the sentence.
  QVBoxLayout* layout = nullptr;
  QWidget* widget = column(8, &layout);
  if (side.isObtainable())
    layout->addWidget(
        new TagChip(QStringLiteral("Obtainable"), tolv::statusGreen(), "checkmark.seal.fill"_sym), 0,
        Qt::AlignLeft);
  else
    layout->addWidget(new TagChip(QStringLiteral("Not Obtainable"), tolv::statusRed(), "xmark.seal.fill"_sym),
                      0, Qt::AlignLeft);
  if (side.bestPath) {
    QBoxLayout* row = nullptr;
    QWidget* rowWidget = box(QBoxLayout::LeftToRight, 8, &row);
    auto* symbol = new SymbolView(dozoduz::methodSymbol(side.bestPath->method), 14, Palette::gold());
    // Symbols differ in width, so a fixed 18 points makes the texts beside them start at the same
    // place on both sides.
    symbol->setFixedWidth(18);
    row->addWidget(symbol, 0, Qt::AlignTop);
    QVBoxLayout* lines = nullptr;
    QWidget* linesWidget = column(2, &lines);
    lines->addWidget(text(QString::fromStdString(side.bestPath->summary), 14, QFont::DemiBold,
                          Palette::bronzeText(), true));
    lines->addWidget(
        text(compare::methodName(side.bestPath->method), 12, QFont::Normal, Palette::textSecondary()));
    row->addWidget(linesWidget, 1);
    layout->addWidget(rowWidget);
    // A single route is already described by the lines above, and routesText returns nothing below
    // 2. A count of 1 adds no line, while 3 adds "3 routes in total".
    if (const auto routes = compare::routesText(side.pathCount))
      layout->addWidget(text(*routes, 12, QFont::Normal, Palette::textTertiary()));
  } else {
    layout->addWidget(sentence(compare::notObtainableText(side.version)));
  }
  return widget;
}

// One place of a side: gold when the other side lacks it.
class EncounterRow : public QWidget {
public:
  // The unique flag is decided by encountersColumn and drives the text colours, the ground and the
  // object name alike. All texts are set here once; a changed side gets new rows, not an update of
  // these.
  EncounterRow(const CompareEncRow& row, bool unique) : unique_(unique)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(unique ? QStringLiteral("compare.encounter.unique") : QStringLiteral("compare.encounter"));
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 5, 8, 5);
    lines->setSpacing(2);
    const QColor strong = unique ? Palette::gold() : Palette::bronzeText();
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    first->addWidget(
        new SymbolView("mappin.circle.fill"_sym, 12, unique ? Palette::gold() : Palette::textSecondary()));
    first->addWidget(text(row.location, 14, QFont::DemiBold, strong), 1);
    QLabel* rate = text(QString::number(row.rate) + QLatin1Char('%'), 13, QFont::Bold,
                        unique ? Palette::gold() : withOpacity(Palette::bronzeText(), 0.85));
    rate->setFont(tolv::font(13, QFont::Bold, true));
    first->addWidget(rate);
    lines->addLayout(first);
    auto* second = new QHBoxLayout;
    second->setSpacing(6);
    second->addWidget(text(row.methods, 12, QFont::Normal, Palette::textSecondary()), 1);
    QLabel* levels = text(row.levels, 12, QFont::Normal, Palette::textTertiary());
    levels->setFont(tolv::font(12, QFont::Normal, true));
    second->addWidget(levels);
    lines->addLayout(second);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(ChromePaint::roundedRect(QRectF(rect()), 8),
               unique_ ? withOpacity(Palette::gold(), 0.10) : withOpacity(Qt::black, 0.12));
  }

private:
  bool unique_;
};

// A row is unique when its place name is missing from the other side's set; methods, levels and
// rate play no part. The same place at 20% on one side and 10% on the other stays plain on both.
// As the test is on the shown name, two places that both read "Unknown Area" count as shared, and
// an empty set turns every row gold.
QWidget* encountersColumn(const CompareSide& side, const std::set<QString>& other)
{
  if (side.encounters.empty())
    return sentence(compare::noEncountersText(side.version));
  QVBoxLayout* layout = nullptr;
  QWidget* widget = column(6, &layout);
  for (const CompareEncRow& row : side.encounters)
    layout->addWidget(new EncounterRow(row, !other.contains(row.location)));
  return widget;
}

// A missing text and an empty one are treated alike, and both give the explanatory sentence in
// place of a blank cell.
QWidget* flavorColumn(const CompareSide& side)
{
  const auto flavor = compare::flavorText(side);
  if (flavor && !flavor->empty())
    return text(QString::fromStdString(*flavor), 14.5, QFont::DemiBold, Palette::bronzeText(), true);
  return sentence(compare::noFlavorText(side.version));
}

// --- Learnset, score, stats ------------------------------------------------------------------------------

// One level-up move; gold when the other side does not learn it at that level.
class LearnRow : public QWidget {
public:
  // The move's name and type are looked up for this side's own version, so one move ID can read
  // differently on the two sides. When the lookup of the move finds nothing, the row simply has no
  // type chip.
  LearnRow(const quarn::LevelUpMove& move, bool unique, quarn::GameVersion version) : unique_(unique)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(unique ? QStringLiteral("compare.learn.unique") : QStringLiteral("compare.learn"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(8);
    const QColor ink = unique ? Palette::gold() : Palette::bronzeText();
    QLabel* level = text(QStringLiteral("Lv ") + QString::number(move.level), 12, QFont::Bold, ink);
    level->setFont(tolv::font(12, QFont::Bold, true));
    // A fixed width lines up the move names, whether the level has one digit or three.
    level->setFixedWidth(38);
    row->addWidget(level);
    GameDataService& data = GameDataService::shared();
    QLabel* name = text(data.moveName(move.moveID, version), 14, QFont::Medium, ink);
    // The name's own width is ignored in the layout, so a long move name cannot widen the column
    // and push the other side. The stretch of 1 gives it whatever the level and the chip leave
    // over.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(name, 1);
    if (const auto info = data.move(move.moveID, version))
      row->addWidget(new TagChip(tolv::typeName(info->type), tint(info->type), glyph(info->type)));
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    // Shared moves get no ground at all, unlike shared encounter rows, which have a faint dark
    // one.
    if (!unique_)
      return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(ChromePaint::roundedRect(QRectF(rect()), 8), withOpacity(Palette::gold(), 0.10));
  }

private:
  bool unique_;
};

// A row is matched by level and move together. A move with ID 33 learned at level 15 on one side
// and 17 on the other has the keys "15-33" and "17-33", so it is gold on both sides although each
// side learns it.
QWidget* learnsetColumn(const CompareSide& side, const std::set<QString>& other)
{
  if (side.levelUpMoves.empty())
    return sentence(QStringLiteral("No level-up moves."));
  QVBoxLayout* layout = nullptr;
  QWidget* widget = column(3, &layout);
  for (const quarn::LevelUpMove& move : side.levelUpMoves)
    layout->addWidget(new LearnRow(move, !other.contains(compare::learnsetKey(move)), side.version));
  return widget;
}

// An entry can be loaded without a score, so the missing score is handled here and not by the
// placeholders of sideContent.
QWidget* scoreColumn(const CompareSide& side)
{
  if (!side.score)
    return sentence(compare::noScoreText(side.version));
  return new TolvScoreBadge(compare::versionName(side.version), *side.score);
}

// Sits between the two score columns. The equals sign stands for equal figures and also for a
// score missing on either side, because scoreDelta reports both as not shown. The difference is
// given without a side of its own, and the arrow tells which side is higher.
QWidget* scoreDeltaCell(const CompareSide& left, const CompareSide& right)
{
  QVBoxLayout* layout = nullptr;
  QWidget* cell = column(2, &layout);
  cell->setObjectName(QStringLiteral("compare.scoreDelta"));
  // The same width for the equals sign and for the arrow keeps the two score columns in place when
  // the species or the versions change.
  cell->setFixedWidth(44);
  const compare::ScoreDelta delta = compare::scoreDelta(left, right);
  if (!delta.shown) {
    QLabel* equal = text(QStringLiteral("="), 17, QFont::DemiBold, withOpacity(Palette::bronzeText(), 0.4));
    equal->setAlignment(Qt::AlignCenter);
    layout->addWidget(equal);
    return cell;
  }
  auto* arrow = new SymbolView(
      delta.leftHigher ? "arrowtriangle.left.fill"_sym : "arrowtriangle.right.fill"_sym, 13, Palette::gold());
  arrow->setObjectName(delta.leftHigher ? QStringLiteral("compare.scoreDelta.left")
                                        : QStringLiteral("compare.scoreDelta.right"));
  layout->addWidget(arrow, 0, Qt::AlignHCenter);
  QLabel* figure = text(delta.text, 14, QFont::Bold, Palette::gold());
  figure->setObjectName(QStringLiteral("compare.scoreDelta.text"));
  figure->setFont(tolv::font(14, QFont::Bold, true));
  figure->setAlignment(Qt::AlignCenter);
  layout->addWidget(figure);
  return cell;
}

// The stats card does not go through sideContent, so a side without an entry does arrive here and
// has to be handled. An entry with an empty type list gives the same dash.
QWidget* typeBadgesOrDash(const CompareSide& side)
{
  if (side.entry && !side.entry->types.empty())
    return new TolvTypeBadges(side.entry->types);
  return text(QStringLiteral("\u2014"), 13, QFont::Normal, withOpacity(Palette::bronzeText(), 0.4));
}

// One stat of both sides: the values, bars growing outwards from the centre label in each side's accent.
class StatCompareRow : public QWidget {
public:
  StatCompareRow(compare::StatLine line, const QColor& leftTint, const QColor& rightTint)
      : line_(std::move(line)), leftTint_(leftTint), rightTint_(rightTint)
  {
    // The row height follows the font of the values plus 2, so the text is not clipped if that
    // font changes. The bars are 7 high and centred within it.
    setFixedHeight(QFontMetrics(tolv::font(13, QFont::DemiBold, true)).height() + 2);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(line_.label);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The two optionals are compared as a whole: two missing values count as the same and stay
    // plain, while a value against a missing one is drawn in gold.
    const bool same = line_.same();
    const QColor valueInk = same ? Palette::bronzeText() : Palette::gold();
    const QFont valueFont = tolv::font(13, QFont::DemiBold, true);
    const double h = height();
    // What is left after two value fields of 30, the label of 34 and four gaps of 8 is shared by
    // the two bars. At a width of 400 each bar gets (400 - 94 - 32) / 2 = 137, which puts the left
    // bar at 38 to 175, the label at 183 to 217, the right bar at 225 to 362 and the right value
    // at 370 to 400. Below a width of 126 the bars stay at 0 instead of turning negative. A change
    // to a field width has to be made here and in its rectangle below.
    const double barWidth = std::max(0.0, (width() - 30 - 34 - 30 - 4 * 8) / 2.0);
    const QRectF leftValue(0, 0, 30, h);
    const QRectF leftBar(leftValue.right() + 8, (h - 7) / 2, barWidth, 7);
    const QRectF label(leftBar.right() + 8, 0, 34, h);
    const QRectF rightBar(label.right() + 8, (h - 7) / 2, barWidth, 7);
    const QRectF rightValue(rightBar.right() + 8, 0, 30, h);
    const auto valueText = [](const std::optional<std::int64_t>& v) {
      return v ? QString::number(*v) : QStringLiteral("\u2014");
    };
    p.setFont(valueFont);
    p.setPen(valueInk);
    LaidOutText::draw(p, leftValue, Qt::AlignRight | Qt::AlignVCenter, valueText(line_.left));
    LaidOutText::draw(p, rightValue, Qt::AlignLeft | Qt::AlignVCenter, valueText(line_.right));
    p.setFont(tolv::font(12, QFont::DemiBold, true));
    p.setPen(same ? withOpacity(Palette::bronzeText(), 0.85) : Palette::gold());
    LaidOutText::draw(p, label, Qt::AlignCenter, line_.label);
    // A missing value is drawn as 0, and statBarWidth still gives that a short stub; the dash in
    // the value field is what tells it apart from a real figure.
    paintBar(p, leftBar, line_.left.value_or(0), leftTint_, true);
    paintBar(p, rightBar, line_.right.value_or(0), rightTint_, false);
  }

private:
  static void paintBar(QPainter& p, const QRectF& track, std::int64_t value, const QColor& tintColour,
                       bool trailing)
  {
    p.fillPath(ChromePaint::capsule(track), withOpacity(Qt::black, 0.25));
    const double width = compare::statBarWidth(track.width(), value);
    // The left side's bar is anchored at its right end, so both bars grow away from the label.
    // With a track from 38 to 175 and a value of 100, the fill is 68.5 wide and starts at 106.5.
    const QRectF fill(trailing ? track.right() - width : track.left(), track.top(), width, track.height());
    p.fillPath(ChromePaint::capsule(fill), tolv::colourGradient(tintColour, fill));
  }

  compare::StatLine line_;
  QColor leftTint_;
  QColor rightTint_;
};

// A hairline across the stats block.
class Rule : public QWidget {
public:
  Rule() { setFixedHeight(1); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    // The painter is a temporary that ends with this statement, so it is finished before
    // paintEvent returns.
    QPainter(this).fillRect(rect(), withOpacity(Palette::hairline(), 0.5));
  }
};

// Takes both sides at once because each stat row draws the two of them. It is passed to its card
// without sideContent, so a side that has no entry shows dashes here while the other cards show
// its placeholder.
QWidget* statsBlock(const CompareSide& left, const CompareSide& right)
{
  QVBoxLayout* layout = nullptr;
  QWidget* block = column(8, &layout);

  QBoxLayout* types = nullptr;
  QWidget* typesRow = box(QBoxLayout::LeftToRight, 8, &types);
  QWidget* leftTypes = typeBadgesOrDash(left);
  QWidget* rightTypes = typeBadgesOrDash(right);
  // Both badge cells have the same stretch and the caption has a fixed width, which holds the
  // caption in the middle even when one side has two types and the other has one.
  types->addWidget(leftTypes, 1, Qt::AlignLeft | Qt::AlignVCenter);
  QLabel* caption =
      tolv::label(QStringLiteral("TYPES"), DisplayType::chromeLabel(),
                  compare::typesDiffer(left, right) ? Palette::gold() : Palette::textSecondary());
  caption->setObjectName(QStringLiteral("compare.typesLabel"));
  caption->setFixedWidth(56);
  caption->setAlignment(Qt::AlignCenter);
  types->addWidget(caption);
  types->addWidget(rightTypes, 1, Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(typesRow);
  layout->addWidget(new Rule);
  for (compare::StatLine& line : compare::statLines(left, right)) {
    auto* row = new StatCompareRow(line, accent(left.version), accent(right.version));
    row->setObjectName(QStringLiteral("compare.stat.") + line.label);
    layout->addWidget(row);
  }
  layout->addWidget(new Rule);

  QBoxLayout* totals = nullptr;
  QWidget* totalRow = box(QBoxLayout::LeftToRight, 0, &totals);
  const bool differs = compare::totalsDiffer(left, right);
  // Both totals share one colour, worked out once from the pair, so they turn gold together. The
  // fixed width on each side and the equal stretches around "Total" keep the word centred.
  const auto total = [differs](const CompareSide& side, Qt::Alignment alignment) {
    QLabel* label = text(side.entry ? QString::number(side.entry->bst) : QStringLiteral("\u2014"), 14,
                         QFont::Bold, differs ? Palette::gold() : Palette::bronzeText());
    label->setFont(tolv::font(14, QFont::Bold, true));
    label->setFixedWidth(38);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
  };
  totals->addWidget(total(left, Qt::AlignLeft));
  totals->addStretch(1);
  totals->addWidget(
      text(QStringLiteral("Total"), 13, QFont::DemiBold, withOpacity(Palette::bronzeText(), 0.85)));
  totals->addStretch(1);
  totals->addWidget(total(right, Qt::AlignRight));
  layout->addWidget(totalRow);
  return block;
}

// The key becomes part of the object names: "learnset" gives "tolvCompare.card.learnset" and, for
// its badge, "tolvCompare.card.learnset.badge". It is read as Latin-1, so keep keys to plain
// ASCII.
CompareCard* card(const char* key, const QString& title, bool differs,
                  const std::optional<CompareBanner>& banner, const std::optional<QString>& footnote,
                  QWidget* content)
{
  auto* made = new CompareCard(title, differs, banner, footnote, content);
  made->setObjectName(QStringLiteral("tolvCompare.card.") + QLatin1String(key));
  made->badge()->setObjectName(made->objectName() + QStringLiteral(".badge"));
  return made;
}

} // namespace

// refreshComparison takes the titles by position, so the order here has to match the order in
// which it builds the cards; moving one entry would put a title over the wrong content. The
// strings hold UTF-8 bytes and are turned into QString with fromUtf8, which the accented letter
// needs.
const std::array<const char*, 6>& DozoduzCompareView::cardTitles()
{
  static const std::array<const char*, 6> titles = {"Availability", "Wild Encounters", "Pok\u00e9dex Entry",
                                                    "Learnset",     "Intrinsic Score", "Base Stats & Types"};
  return titles;
}

// The model is created first, since the header widgets read versions from it while they are being
// built. It gets no QObject parent, so the unique_ptr is its single owner.
DozoduzCompareView::DozoduzCompareView(DozoduzCompareModel::Sources sources,
                                       std::optional<std::int64_t> initialSpeciesKey,
                                       quarn::GameVersion leftVersion, quarn::GameVersion rightVersion,
                                       Gen3GenderRatio gen3GenderRatio, QWidget* parent)
    : QWidget(parent), model_(std::make_unique<DozoduzCompareModel>(std::move(sources), initialSpeciesKey,
                                                                    leftVersion, rightVersion)),
      gen3GenderRatio_(std::move(gen3GenderRatio))
{
  setObjectName(QStringLiteral("tolvCompare"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(12);

  // The early return leaves out the header, the scroll area and the connections. refreshHeader and
  // refreshComparison each begin with a test for this state, and a new method that touches those
  // widgets needs one as well.
  if (!model_->hasStore()) {
    QVBoxLayout* centre = nullptr;
    QWidget* unavailable = column(14, &centre);
    unavailable->setObjectName(QStringLiteral("tolvCompare.unavailable"));
    centre->addWidget(new SymbolView("exclamationmark.icloud"_sym, 42, Palette::textTertiary()), 0,
                      Qt::AlignHCenter);
    centre->addWidget(
        text(QStringLiteral("Dozoduz Data Unavailable"), 22, QFont::DemiBold, Palette::titleText()), 0,
        Qt::AlignHCenter);
    centre->addWidget(text(QStringLiteral("The bundled game-data library couldn\u2019t be opened."), 12,
                           QFont::Normal, Palette::textSecondary()),
                      0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(unavailable, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return;
  }

  layout->addWidget(
      new BronzeSectionHeader(QStringLiteral("Dozoduz \u00b7 Compare"), Palette::labelMuted(), 12));
  layout->addWidget(makeHeader());
  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("tolvCompare.comparison"));
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  // The holder gets its layout before setWidget, the order QScrollArea expects. The holder then
  // stays for the life of the view, and refreshComparison swaps the content inside it.
  comparisonLayout_ = new QVBoxLayout(holder);
  comparisonLayout_->setContentsMargins(0, 0, 0, 0);
  scroll_->setWidget(holder);
  clearScrollGround(scroll_);
  slimBronzeScrollbar(scroll_);
  layout->addWidget(scroll_, 1);

  // Connected after the widgets exist, because the slots write to them. The model has already
  // scheduled its first settle, but that one is queued, so its signals arrive once these
  // connections are in place.
  connect(model_.get(), &DozoduzCompareModel::stateChanged, this, &DozoduzCompareView::refreshHeader);
  connect(model_.get(), &DozoduzCompareModel::catalogChanged, this, [this] {
    for (CompareSpeciesPicker* picker : pickers_)
      picker->setCatalog(model_->catalog());
  });
  // The heroes are refreshed here too, since the gender ratio prefers the loaded entry, which may
  // have just arrived or changed.
  connect(model_.get(), &DozoduzCompareModel::sidesChanged, this, [this] {
    refreshHero(true);
    refreshHero(false);
    refreshComparison();
  });
  // Fills the header with the starting versions before any load has run. No side is loaded yet at
  // this point, so the second call puts up the prompt to pick a species.
  refreshHeader();
  refreshComparison();
}

// Ties the view to the shared services and delegates the rest, so the other constructor can be
// used with different sources. The lookup returns nothing for an ID it does not know, and
// heroGenderRatio then goes on to its own fallback.
DozoduzCompareView::DozoduzCompareView(std::optional<std::int64_t> initialSpeciesKey,
                                       quarn::GameVersion leftVersion, quarn::GameVersion rightVersion,
                                       QWidget* parent)
    : DozoduzCompareView(
          DozoduzCompareModel::Sources::from(DozoduzService::shared()), initialSpeciesKey, leftVersion,
          rightVersion,
          [](std::int64_t internalID) -> std::optional<int> {
            if (const auto species = GameDataService::shared().species(internalID))
              return static_cast<int>(species->genderRatio);
            return std::nullopt;
          },
          parent)
{
}

// The side panels share the spare width equally and the centre column keeps its own. All three are
// aligned to the top, so a taller panel on one side does not move the others.
QWidget* DozoduzCompareView::makeHeader()
{
  auto* band = new Panel(0.18, Palette::hairline(), this);
  band->setObjectName(QStringLiteral("tolvCompare.header"));
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(12, 12, 12, 12);
  row->setSpacing(12);
  row->addWidget(makeSidePanel(true), 1, Qt::AlignTop);
  row->addWidget(makeCentreColumn(), 0, Qt::AlignTop);
  row->addWidget(makeSidePanel(false), 1, Qt::AlignTop);
  return band;
}

// Builds one side and stores its widgets under index 0 for left and 1 for right, the numbering
// that the refresh methods also use. Nothing here sets the version text, the chosen species or the
// hero; refreshHeader does that and has to run afterwards.
QWidget* DozoduzCompareView::makeSidePanel(bool isLeft)
{
  const int index = isLeft ? 0 : 1;
  const QString prefix = QStringLiteral("tolvCompare.") + sideName(isLeft);
  auto* panel = new Panel(0.22, QColor(), this);
  panel->setObjectName(prefix);
  panels_[index] = panel;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(10);

  auto* version = new VersionButton(panel);
  version->setObjectName(prefix + QStringLiteral(".version"));
  versionButtons_[index] = version;
  menus_[index] = new QMenu(version);
  menus_[index]->setObjectName(prefix + QStringLiteral(".versionMenu"));
  // One action is added per version, in the order of allGameVersions. checkMenu finds the action
  // of a version by this position, so a separator or an extra entry would shift the check marks.
  for (const quarn::GameVersion choice : quarn::allGameVersions) {
    QAction* action = menus_[index]->addAction(compare::versionName(choice));
    action->setCheckable(true);
    // triggered reports a choice by the user and is not sent by setChecked. With toggled, the
    // marks set in checkMenu would come back here as new choices.
    connect(action, &QAction::triggered, this, [this, isLeft, choice] {
      model_->setVersion(isLeft, choice);
      // Choosing the shown version changes nothing, but the action unchecked itself.
      checkMenu(isLeft);
    });
  }
  connect(version, &QAbstractButton::clicked, this, [this, index, version] {
    // popup returns at once, unlike exec, so no nested event loop runs while the menu is open. The
    // menu appears with its corner at the button's lower left.
    menus_[index]->popup(version->mapToGlobal(QPoint(0, version->height())));
  });
  layout->addWidget(version);

  QBoxLayout* heroLayout = nullptr;
  // This holder is permanent and keeps the hero's place above the picker; refreshHero replaces
  // what is inside it.
  heroHolders_[index] = box(QBoxLayout::TopToBottom, 0, &heroLayout, panel);
  heroHolders_[index]->setObjectName(prefix + QStringLiteral(".hero"));
  layout->addWidget(heroHolders_[index]);

  auto* picker = new CompareSpeciesPicker(accent(model_->version(isLeft)), panel);
  picker->setObjectName(prefix + QStringLiteral(".picker"));
  picker->popup()->setObjectName(prefix + QStringLiteral(".picker.popup"));
  picker->searchField()->setObjectName(prefix + QStringLiteral(".picker.search"));
  picker->list()->setObjectName(prefix + QStringLiteral(".picker.list"));
  pickers_[index] = picker;
  // The two sides differ in effect: a choice on the right also switches the link off in the model.
  // The header then follows through stateChanged.
  connect(picker, &CompareSpeciesPicker::selected, this, [this, isLeft](const quarn::TolvListItem& item) {
    if (isLeft)
      model_->selectLeft(item);
    else
      model_->selectRight(item);
  });
  layout->addWidget(picker);
  return panel;
}

// Each button sends its action to the model and changes nothing else itself. What the link button
// shows is set by refreshHeader, so it is right after a change from elsewhere too, such as a
// choice on the right side.
QWidget* DozoduzCompareView::makeCentreColumn()
{
  QVBoxLayout* layout = nullptr;
  QWidget* centre = column(12, &layout);
  centre->setObjectName(QStringLiteral("tolvCompare.centre"));
  centre->setFixedWidth(52);
  layout->setContentsMargins(0, 30, 0, 0);

  auto* shiny = new IconButton("sparkles"_sym, Palette::gold(), centre);
  shiny->setObjectName(QStringLiteral("tolvCompare.shiny"));
  shiny->setCheckable(true);
  shiny->setToolTip(QStringLiteral("Shiny sprites"));
  shiny->setAccessibleName(QStringLiteral("Shiny sprites"));
  connect(shiny, &QAbstractButton::toggled, this, [this](bool on) { model_->setShiny(on); });
  shiny_ = shiny;
  layout->addWidget(shiny, 0, Qt::AlignHCenter);
  layout->addWidget(new VersusBadge, 0, Qt::AlignHCenter);

  auto* link = new IconButton("link"_sym, Palette::bronzeText(), centre);
  link->setObjectName(QStringLiteral("tolvCompare.link"));
  // The button is not checkable, so the current state is read from the model at the time of the
  // click and its opposite is sent.
  connect(link, &QAbstractButton::clicked, this, [this] { model_->setLinked(!model_->linked()); });
  link_ = link;
  layout->addWidget(link, 0, Qt::AlignHCenter);

  auto* swap = new IconButton("arrow.left.arrow.right"_sym, Palette::bronzeText(), centre);
  swap->setObjectName(QStringLiteral("tolvCompare.swap"));
  swap->setToolTip(QStringLiteral("Swap the two sides"));
  swap->setAccessibleName(QStringLiteral("Swap the two sides"));
  connect(swap, &QAbstractButton::clicked, this, [this] { model_->swap(); });
  swap_ = swap;
  layout->addWidget(swap, 0, Qt::AlignHCenter);
  return centre;
}

void DozoduzCompareView::checkMenu(bool isLeft)
{
  // The actions are made once: a choice is handled while its action is still emitting, so the menu is never
  // rebuilt under it.
  const quarn::GameVersion current = model_->version(isLeft);
  const auto actions = menus_[isLeft ? 0 : 1]->actions();
  // Actions and versions are paired by position, and the loop ends with the shorter of the two
  // lists. Each mark is written, set or cleared, because the actions are not in an exclusive group
  // that would clear the old one.
  for (std::size_t i = 0; i < quarn::allGameVersions.size() && i < static_cast<std::size_t>(actions.size());
       ++i)
    actions[static_cast<qsizetype>(i)]->setChecked(quarn::allGameVersions[i] == current);
}

// Rereads the whole header from the model instead of tracking what changed, so it may be called at
// any time and gives the same result when repeated. Setting a version on one side can move the
// other one as well, which is why both are refreshed each time.
void DozoduzCompareView::refreshHeader()
{
  if (!model_->hasStore())
    return;
  for (const bool isLeft : {true, false}) {
    const int index = isLeft ? 0 : 1;
    const QColor sideAccent = accent(model_->version(isLeft));
    // The arrays hold plain base pointers, and the casts rely on makeSidePanel having stored a
    // Panel and a VersionButton in them. Storing another type there would break this without a
    // compile error.
    static_cast<Panel*>(panels_[index])->setOutline(withOpacity(sideAccent, 0.38));
    auto* version = static_cast<VersionButton*>(versionButtons_[index]);
    version->setText(compare::versionName(model_->version(isLeft)));
    version->setAccessibleName(version->text());
    version->setAccent(sideAccent);
    checkMenu(isLeft);
    CompareSpeciesPicker* picker = pickers_[index];
    picker->setAccent(sideAccent);
    picker->setCurrent(model_->item(isLeft));
    // While linked, the right side follows the left one, so its picker is disabled and shows a
    // hint instead. The left picker stays usable in both states.
    picker->setEnabled(isLeft || !model_->linked());
    picker->setLinkedHint(!isLeft && model_->linked());
    refreshHero(isLeft);
  }
  const bool linked = model_->linked();
  static_cast<IconButton*>(link_)->setSymbol(linked ? "link"_sym : "link.slash"_sym);
  const QString help =
      linked ? QStringLiteral("Species linked \u2014 both sides show the same species. Click to compare two "
                              "different species.")
             : QStringLiteral("Species unlinked \u2014 pick a different species per side. Click to re-link.");
  link_->setToolTip(help);
  link_->setAccessibleName(help);
  {
    // setChecked would emit toggled and call setShiny again from inside the model's own change
    // signal. The blocker lasts to the end of this small scope, so later clicks are reported as
    // usual.
    const QSignalBlocker blocker(shiny_);
    shiny_->setChecked(model_->shiny());
  }
}

// Rebuilds the hero from nothing, which spares every widget in it an update method. It is called
// for each state change and again when the sides are loaded, so widgets inside the hero must not
// be kept anywhere else.
void DozoduzCompareView::refreshHero(bool isLeft)
{
  QWidget* holder = heroHolders_[isLeft ? 0 : 1];
  if (!holder)
    return;
  QLayout* holderLayout = holder->layout();
  // takeAt hands over the layout item but not its widget, so both have to be deleted. They go at
  // once and not through deleteLater, so the old hero is gone before the new one is added; this
  // also means that no hero widget may call this method from its own event.
  while (QLayoutItem* old = holderLayout->takeAt(0)) {
    delete old->widget();
    delete old;
  }
  const auto& item = model_->item(isLeft);
  const QColor sideAccent = accent(model_->version(isLeft));
  QBoxLayout* row = nullptr;
  QWidget* hero = box(QBoxLayout::LeftToRight, 12, &row);
  // With no species chosen the sprite still gets built, without a number, so the hero keeps its
  // shape and the prompt text takes the place of the name.
  row->addWidget(
      new HeroSprite(item ? std::optional(item->nationalDex) : std::nullopt, model_->shiny(), sideAccent));
  if (item) {
    QVBoxLayout* lines = nullptr;
    QWidget* linesWidget = column(5, &lines);
    QBoxLayout* nameRow = nullptr;
    QWidget* nameWidget = box(QBoxLayout::LeftToRight, 6, &nameRow);
    nameRow->addWidget(new ShrinkingName(QString::fromStdString(item->name)));
    const auto& side = isLeft ? model_->leftSide() : model_->rightSide();
    // Before the side is loaded the ratio comes from the fallbacks of heroGenderRatio; the later
    // sidesChanged builds the hero again with the entry's own figure. No result, as in Generation
    // I, means no glyph at all.
    if (const auto ratio = compare::heroGenderRatio(model_->version(isLeft), side, item, gen3GenderRatio_)) {
      auto* glyph = new TolvGenderGlyph(*ratio, 14);
      glyph->setObjectName(QStringLiteral("tolvCompare.") + sideName(isLeft) + QStringLiteral(".gender"));
      nameRow->addWidget(glyph);
    }
    nameRow->addStretch(1);
    lines->addWidget(nameWidget);
    lines->addWidget(new DozoDuzNumber(item->nationalDex), 0, Qt::AlignLeft);
    lines->addWidget(new TolvTypeBadges(item->types), 0, Qt::AlignLeft);
    row->addWidget(linesWidget, 1);
  } else {
    row->addWidget(text(QStringLiteral("Pick a species"), 16, QFont::DemiBold, Palette::textSecondary()), 1);
  }
  holderLayout->addWidget(hero);
}

// Rebuilds the card area from the two loaded sides. There is no partial update: the old content
// goes with all its cards, and the new one is stored in comparison_, where cards() looks for it.
void DozoduzCompareView::refreshComparison()
{
  if (!comparisonLayout_)
    return;
  // Deleting a widget also takes it out of its layout, so comparisonLayout_ holds one content at a
  // time.
  if (comparison_)
    delete comparison_.data();
  const auto& left = model_->leftSide();
  const auto& right = model_->rightSide();
  QVBoxLayout* layout = nullptr;
  QWidget* content = column(12, &layout);
  // The prompt stands for sides that are not loaded. A side that is loaded but lacks its item or
  // entry gets past this test and is shown through the placeholders in the cards.
  if (!left || !right) {
    content->setObjectName(QStringLiteral("tolvCompare.prompt"));
    layout->addStretch(1);
    layout->addWidget(
        new SymbolView("rectangle.on.rectangle.angled"_sym, 34, withOpacity(Palette::bronzeText(), 0.45)), 0,
        Qt::AlignHCenter);
    layout->addWidget(
        text(QStringLiteral("Pick a species to compare"), 18, QFont::DemiBold, Palette::titleText()), 0,
        Qt::AlignHCenter);
    layout->addStretch(1);
  } else {
    const CompareSide& l = *left;
    const CompareSide& r = *right;
    const auto& titles = cardTitles();
    // Each column gets its own side first and the other second, so the second call passes the pair
    // reversed; that is how both sides mark what the other one lacks. The lambdas capture by
    // reference, which holds because sideContent calls them before it returns.
    const auto split = [&](const std::function<QWidget*(const CompareSide&, const CompareSide&)>& columnOf) {
      return splitBody(sideContent(l, [&] { return columnOf(l, r); }),
                       sideContent(r, [&] { return columnOf(r, l); }));
    };
    std::optional<CompareBanner> banner;
    // The banner belongs to the availability card alone and stays empty unless exclusivityText has
    // something to say.
    if (const auto exclusive = compare::exclusivityText(l, r))
      banner = CompareBanner{"flag.fill"_sym, *exclusive, Palette::gold()};
    layout->addWidget(card("availability", QString::fromUtf8(titles[0]), compare::availabilityDiffers(l, r),
                           banner, std::nullopt, split([](const CompareSide& side, const CompareSide&) {
                             return availabilityColumn(side);
                           })));
    layout->addWidget(card("encounters", QString::fromUtf8(titles[1]), compare::encountersDiffer(l, r),
                           std::nullopt, std::nullopt,
                           split([](const CompareSide& side, const CompareSide& other) {
                             return encountersColumn(side, compare::locationSet(other));
                           })));
    layout->addWidget(
        card("flavor", QString::fromUtf8(titles[2]), compare::flavorDiffers(l, r), std::nullopt, std::nullopt,
             split([](const CompareSide& side, const CompareSide&) { return flavorColumn(side); })));
    // Worked out once for both the badge and the footnote, so the note about gold rows appears
    // exactly when the card is marked as different.
    const bool learnDiffers = compare::learnsetDiffers(l, r);
    layout->addWidget(
        card("learnset", QString::fromUtf8(titles[3]), learnDiffers, std::nullopt,
             learnDiffers ? std::optional(QString::fromUtf8(compare::learnsetFootnote)) : std::nullopt,
             split([](const CompareSide& side, const CompareSide& other) {
               return learnsetColumn(side, compare::learnsetKeys(other));
             })));
    // This card is put together by hand because the delta cell sits between the columns, which
    // split has no room for. The delta is shown even if one side is a placeholder, and is then an
    // equals sign as long as that side has no score.
    QBoxLayout* scoreRow = nullptr;
    QWidget* scoreBody = box(QBoxLayout::LeftToRight, 12, &scoreRow);
    scoreRow->addWidget(sideContent(l, [&] { return scoreColumn(l); }), 1, Qt::AlignLeft | Qt::AlignVCenter);
    scoreRow->addWidget(scoreDeltaCell(l, r), 0, Qt::AlignVCenter);
    scoreRow->addWidget(sideContent(r, [&] { return scoreColumn(r); }), 1, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(card("score", QString::fromUtf8(titles[4]), compare::scoreDiffers(l, r), std::nullopt,
                           std::nullopt, scoreBody));
    layout->addWidget(card("stats", QString::fromUtf8(titles[5]), compare::statsDiffer(l, r), std::nullopt,
                           std::nullopt, statsBlock(l, r)));
    layout->addSpacing(8);
    layout->addStretch(1);
  }
  comparison_ = content;
  comparisonLayout_->addWidget(content);
}

// Picks the cards out of the content's direct children, which also include its layout. The result
// is empty while the prompt is showing or when there is no content yet. The pointers are not owned
// by the caller and are good until the next refreshComparison, which deletes the cards.
std::vector<CompareCard*> DozoduzCompareView::cards() const
{
  std::vector<CompareCard*> found;
  if (!comparison_)
    return found;
  for (QObject* child : comparison_->children())
    if (auto* made = qobject_cast<CompareCard*>(child))
      found.push_back(made);
  return found;
}

} // namespace ostrel
