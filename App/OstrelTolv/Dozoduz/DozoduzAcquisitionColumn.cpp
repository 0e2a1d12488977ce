/*
 * Shows how to obtain the selected species: a header, a tab strip, the chosen tab's content and,
 * on the path tab, a footer with the create button. `setInputs()` stores a new state and
 * `rebuild()` brings the widgets in line with it, or swaps them for a placeholder when there is no
 * detail. The species body and the path tab are kept and updated in place, whereas the other tabs
 * are built anew on each pass. One map widget is shared across all of this, so it must be moved
 * back to the column before the tree around it is discarded. Clicks go out through callbacks, and
 * a tab change takes effect when new inputs arrive.
 */
#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStatusMarks.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Dozoduz/DozoduzEntryCards.h"
#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Dozoduz/DozoduzWidgetKit.h"
#include "OstrelTolv/Dozoduz/TolvCompetitiveCard.h"
#include "OstrelTolv/Dozoduz/TolvMiniMap.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Engines/CatchBand.h"

namespace ostrel {

using dozoduz::kit::box;
using dozoduz::kit::text;
using dozoduz::kit::vbox;

namespace {

// A panel on the recessed ground: black at 20 % with a hairline border.
class RecessedPanel : public QWidget {
public:
  RecessedPanel(double radius, int padding, int spacing, QWidget* parent = nullptr)
      : QWidget(parent), radius_(radius)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    // Installed on the widget at construction, so the panel owns it; callers add their content
    // through `column()`.
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(padding, padding, padding, padding);
    layout_->setSpacing(spacing);
  }
  QVBoxLayout* column() const { return layout_; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // An alpha of 51 out of 255 is the 20 %.
    p.setBrush(QColor(0, 0, 0, 51));
    p.setPen(QPen(Palette::hairline(), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  }

private:
  double radius_;
  QVBoxLayout* layout_;
};

QWidget* hairline(double opacity)
{
  auto* line = new QWidget;
  line->setFixedHeight(1);
  // A plain widget paints no background by itself; auto-fill makes it use the Window colour set
  // below. The line has no parent until a caller's layout adopts it.
  line->setAutoFillBackground(true);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, withOpacity(Palette::hairline(), opacity));
  line->setPalette(palette);
  return line;
}

// The verdict capsule: the text blended towards white on the verdict colour.
class VerdictPill : public QWidget {
public:
  explicit VerdictPill(const dozoduz::Verdict& verdict, QWidget* parent = nullptr)
      : QWidget(parent), verdict_(verdict)
  {
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("dozoduz.acq.verdict"));
    setAccessibleName(verdict.text);
    // Fixed both ways, so a row cannot stretch the capsule beyond its size hint.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QString text() const { return verdict_.text; }
  QSize sizeHint() const override
  {
    // Must use the same font as `paintEvent()`, or the text would be measured at one size and
    // drawn at another. A text 40 by 12 gives a capsule 53 by 16.
    const QFontMetrics metrics(tolv::font(10, QFont::Black, false, 0.4));
    return {metrics.horizontalAdvance(verdict_.text) + 13, metrics.height() + 4};
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(withOpacity(verdict_.color, 0.16));
    p.setPen(QPen(withOpacity(verdict_.color, 0.5), 1));
    // Half the height as radius turns the short sides into half circles; for a capsule 16 high the
    // inset outline is 15 high and the radius 7.5.
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(tolv::font(10, QFont::Black, false, 0.4));
    p.setPen(mix(verdict_.color, Qt::white, 0.55));
    LaidOutText::draw(p, rect(), Qt::AlignCenter, verdict_.text);
  }

private:
  dozoduz::Verdict verdict_;
};

QWidget* emptyPanel(SymbolName icon, const QString& title, const QString& message)
{
  auto* panel = new RecessedPanel(14, 12, 8);
  panel->setObjectName(QStringLiteral("dozoduz.acq.empty"));
  // `box()` returns the container and hands back its layout through the last argument, a pattern
  // used throughout this code. The containers start without a parent and are owned once a layout
  // takes them.
  QBoxLayout* head = nullptr;
  QWidget* headWidget = box(QBoxLayout::LeftToRight, 10, &head);
  head->addWidget(new SymbolView(icon, 17, Palette::textSecondary()));
  head->addWidget(text(title, 14, QFont::DemiBold, Palette::bronzeText()));
  head->addStretch();
  panel->column()->addWidget(headWidget);
  panel->column()->addWidget(text(message, 13, QFont::Normal, Palette::textSecondary(), true));
  return panel;
}

QWidget* tipRow(const dozoduz::Tip& tip)
{
  auto* panel = new RecessedPanel(10, 10, 0);
  panel->setObjectName(QStringLiteral("dozoduz.acq.tip"));
  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 8, &row);
  auto* icon = new SymbolView(tip.icon, 13, Palette::gold());
  icon->setFixedWidth(16);
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* label = text(tip.text, 13, QFont::Normal, Palette::textSecondary(), true);
  // The length is passed along with the data, so the conversion does not depend on a terminating
  // zero.
  label->setToolTip(QString::fromUtf8(quarn::catchBandOddsHelp.data(),
                                      static_cast<qsizetype>(quarn::catchBandOddsHelp.size())));
  row->addWidget(label, 1);
  panel->column()->addWidget(rowWidget);
  return panel;
}

QLabel* chip(const QString& label, const QString& help)
{
  auto* tag =
      new dozoduz::kit::PillLabel(label, tolv::font(11, QFont::DemiBold), Palette::textSecondary(),
                                  withOpacity(Palette::textSecondary(), 0.12), -1, QMargins(5, 1, 5, 1));
  // Method rows create their chips with empty text and help and fill both in later, when a line is
  // assigned.
  tag->setToolTip(help);
  return tag;
}

// Opens a just-built block with a short spring: its height grows from nothing to its natural height.
void springOpen(QWidget* widget)
{
  // A block without a natural height returns untouched; otherwise it would be left capped at zero.
  const int target = widget->sizeHint().height();
  if (target <= 0)
    return;
  widget->setMaximumHeight(0);
  // Parented to the block it animates, so discarding the block in mid-animation also ends the
  // animation.
  auto* spring = new QPropertyAnimation(widget, "maximumHeight", widget);
  spring->setDuration(220);
  QEasingCurve curve(QEasingCurve::OutBack);
  // A smaller overshoot than the curve's default, which keeps the movement past the target slight.
  curve.setOvershoot(0.6);
  spring->setEasingCurve(curve);
  spring->setStartValue(0);
  spring->setEndValue(target);
  // The cap has to go once the block is open. The target was measured at the hinted width, and
  // wrapped text in a narrower column needs more height than that.
  QObject::connect(spring, &QPropertyAnimation::finished, widget,
                   [widget] { widget->setMaximumHeight(QWIDGETSIZE_MAX); });
  spring->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

QWidget* acquisitionMarkerRow(const QString& message, quarn::ProvenanceMarker::Emphasis emphasis)
{
  // Two looks only: any emphasis other than warning gets the gold information symbol.
  const bool warning = emphasis == quarn::ProvenanceMarker::Emphasis::warning;
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 8, &row);
  auto* icon = new SymbolView(warning ? "exclamationmark.triangle.fill"_sym : "info.circle"_sym, 13,
                              warning ? legalityToneColor(LegalityTone::warning) : Palette::gold());
  // A fixed column of 16 around the 13-point symbol lines up the texts of stacked rows, whichever
  // symbol they carry.
  icon->setFixedWidth(16);
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addWidget(text(message, 13, QFont::Normal, Palette::textSecondary(), true), 1);
  return widget;
}

QWidget* legalityModeChip(bool strict)
{
  QBoxLayout* row = nullptr;
  QWidget* chip = box(QBoxLayout::LeftToRight, 4, &row);
  chip->setObjectName(QStringLiteral("dozoduz.acq.legalityChip"));
  row->addWidget(new SymbolView(strict ? "checkmark.shield.fill"_sym : "exclamationmark.triangle.fill"_sym,
                                10, strict ? tolv::statusGreen() : legalityToneColor(LegalityTone::warning)));
  row->addWidget(text(strict ? QStringLiteral("Strict") : QStringLiteral("Permissive"), 11, QFont::DemiBold,
                      Palette::textSecondary()));
  chip->setToolTip(
      strict ? QStringLiteral("Legality default: Strict \u2014 only species with a known Generation III "
                              "route can be created. Change it in Settings (Ctrl+,).")
             : QStringLiteral("Legality default: Permissive \u2014 every real species can be created, "
                              "legal here or not. Change it in Settings (Ctrl+,)."));
  chip->setAccessibleName(strict ? QStringLiteral("Strict legality") : QStringLiteral("Permissive legality"));
  // Keeps the chip at its natural size in the rows that hold it, where a stretchable neighbour
  // takes the free space.
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return chip;
}

namespace {

// The parts of a method line: the glyph and label lead, the chips follow them and the levels and the chance
// close the line at its right edge. Where the chips do not fit between, they move to a line of their own
// under the label (wrapping there if they must), so the row never asks for more than the lead and the close.
class MethodRowLayout : public QLayout {
public:
  enum class Part { lead, chip, close };

  explicit MethodRowLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); }
  // A layout owns its items but not the widgets in them: deleting a `QWidgetItem` leaves the
  // widget to its parent.
  ~MethodRowLayout() override
  {
    for (const auto& [item, part] : items_)
      delete item;
  }

  void add(QWidget* widget, Part part)
  {
    // Gives the widget to the layout's parent widget; a custom layout has to do this itself, as it
    // does not happen through the item.
    addChildWidget(widget);
    items_.emplace_back(new QWidgetItem(widget), part);
    // Drops cached geometry, so that the new part is counted in the next size request.
    invalidate();
  }

  // Required by `QLayout` for items added without a part; they count as lead parts.
  void addItem(QLayoutItem* item) override { items_.emplace_back(item, Part::lead); }
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override
  {
    return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].first : nullptr;
  }
  QLayoutItem* takeAt(int index) override
  {
    // Null past the end is part of the `QLayout` contract, which lets callers take items until
    // none is left. A taken item belongs to the caller.
    if (index < 0 || index >= count())
      return nullptr;
    QLayoutItem* item = items_[static_cast<std::size_t>(index)].first;
    items_.erase(items_.begin() + index);
    return item;
  }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return arrange(width, nullptr); }
  // Asks for the width at which everything fits on one line, and the height that goes with it.
  // Narrower widths are answered by `heightForWidth()`.
  QSize sizeHint() const override
  {
    const int width = oneLineWidth();
    return {width, arrange(width, nullptr)};
  }
  QSize minimumSize() const override
  {
    // The smallest width drops the chips from the first line. With a lead of 84 and a close of 82
    // it is 84 + 14 + 82 = 180, unless a single chip with its indent is wider still.
    int width = partWidth(Part::lead) + minGap + partWidth(Part::close);
    for (const QSize& chip : sizes(Part::chip))
      width = std::max(width, chipIndent() + chip.width());
    return {width, arrange(width, nullptr)};
  }
  void setGeometry(const QRect& rect) override
  {
    // The base class records the rectangle, which `geometry()` returns later; the placing itself
    // is done by `arrange()`.
    QLayout::setGeometry(rect);
    arrange(rect.width(), &rect);
  }

private:
  static constexpr int spacing = 8;
  static constexpr int minGap = 14; // the row's spacing and at least 6 points of free space
  static constexpr int lineGap = 4;

  // Hidden widgets report their item as empty, so a chip switched off by `MethodRow` takes neither
  // width nor spacing. `sizes()` goes through the same filter in the same order, which keeps
  // indices of the two lists interchangeable.
  std::vector<QLayoutItem*> shown(Part part) const
  {
    std::vector<QLayoutItem*> out;
    for (const auto& [item, itemPart] : items_)
      if (itemPart == part && !item->isEmpty())
        out.push_back(item);
    return out;
  }
  std::vector<QSize> sizes(Part part) const
  {
    std::vector<QSize> out;
    for (QLayoutItem* item : shown(part))
      out.push_back(item->sizeHint());
    return out;
  }
  int partWidth(Part part) const
  {
    const auto all = sizes(part);
    int width = 0;
    for (const QSize& size : all)
      width += size.width();
    // Spacing goes between parts, so there is one less than there are parts; an empty group must
    // be 0 and not minus 8.
    return all.empty() ? 0 : width + spacing * (static_cast<int>(all.size()) - 1);
  }
  int oneLineWidth() const
  {
    const int chips = partWidth(Part::chip);
    // Chips bring their own leading gap only when there are some. For a lead of 84, chips of 98
    // and a close of 82 the line needs 84 + 8 + 98 + 14 + 82 = 286.
    return partWidth(Part::lead) + (chips > 0 ? spacing + chips : 0) + minGap + partWidth(Part::close);
  }
  // Where the chips' own line starts: under the label, past the glyph.
  int chipIndent() const
  {
    // With a 16-wide glyph and a label the indent is 16 + 8 = 24. With a single lead part there is
    // no glyph to step past, so the chips start at the left edge.
    const auto lead = sizes(Part::lead);
    return lead.size() > 1 ? lead.front().width() + spacing : 0;
  }
  static int lineHeight(const std::vector<QSize>& all)
  {
    int height = 0;
    for (const QSize& size : all)
      height = std::max(height, size.height());
    return height;
  }

  // Places the parts in `rect` (only measures without one); returns the height used at `width`.
  int arrange(int width, const QRect* rect) const
  {
    // Taking the line that needs 286: at width 286 the chips stay between lead and close, at 285
    // they move below. Without chips there is nothing to move, so one line is used whatever the
    // width.
    const bool oneLine = sizes(Part::chip).empty() || oneLineWidth() <= width;
    std::vector<QLayoutItem*> first = shown(Part::lead);
    std::vector<QLayoutItem*> chips = shown(Part::chip);
    if (oneLine)
      first.insert(first.end(), chips.begin(), chips.end());
    const std::vector<QLayoutItem*> close = shown(Part::close);
    std::vector<QSize> firstSizes;
    for (QLayoutItem* item : first)
      firstSizes.push_back(item->sizeHint());
    std::vector<QSize> closeSizes;
    for (QLayoutItem* item : close)
      closeSizes.push_back(item->sizeHint());
    const int height = std::max(lineHeight(firstSizes), lineHeight(closeSizes));
    const auto place = [rect, height](QLayoutItem* item, QSize size, int x) {
      if (rect)
        item->setGeometry(
            QRect(rect->left() + x, rect->top() + (height - size.height()) / 2, size.width(), size.height()));
    };
    int x = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
      place(first[i], firstSizes[i], x);
      x += firstSizes[i].width() + spacing;
    }
    // The closing group is placed from its total width, so its right edge meets the row's: at
    // width 285 a group of 82 starts at 203.
    x = width - partWidth(Part::close);
    for (std::size_t i = 0; i < close.size(); ++i) {
      place(close[i], closeSizes[i], x);
      x += closeSizes[i].width() + spacing;
    }
    if (oneLine)
      return height;
    const int indent = chipIndent();
    const std::vector<QSize> chipSizes = sizes(Part::chip);
    // Chips on their own line are 6 apart, and further lines are 4 below. The available width
    // excludes the indent and is held at zero or more, as a very small width may be asked for.
    const auto flow = dozoduz::flowLayout(chipSizes, spacing - 2, lineGap, std::max(0, width - indent));
    if (rect)
      for (std::size_t i = 0; i < chips.size(); ++i)
        chips[i]->setGeometry(
            QRect(rect->topLeft() + QPoint(indent, height + lineGap) + flow.positions[i], chipSizes[i]));
    // For a first line of 18 and a chip block of 16 the row is 18 + 4 + 16 = 38 high.
    return height + lineGap + flow.size.height();
  }

  std::vector<std::pair<QLayoutItem*, Part>> items_;
};

// One method line of a place, updated in place: glyph, label, time and season chips, levels and the chance.
class MethodRow : public QWidget {
public:
  // Creates each part once, whether or not the first line needs it; `setLine()` then fills and
  // hides parts. The order of the calls is the order from left to right within a group.
  MethodRow()
  {
    using Part = MethodRowLayout::Part;
    auto* row = new MethodRowLayout(this);
    glyph_ = new SymbolView("circle"_sym, 12, Palette::textSecondary());
    glyph_->setFixedWidth(16);
    row->add(glyph_, Part::lead);
    label_ = text(QString(), 13, QFont::Medium, Palette::bronzeText());
    row->add(label_, Part::lead);
    area_ = chip(QString(), QString());
    area_->setObjectName(QStringLiteral("dozoduz.acq.area"));
    row->add(area_, Part::chip);
    band_ = chip(QString(), QString());
    row->add(band_, Part::chip);
    season_ = chip(QString(), QString());
    row->add(season_, Part::chip);
    levels_ = text(QString(), 12, QFont::Normal, Palette::textSecondary());
    levels_->setFont(tolv::font(12, QFont::Normal, true));
    row->add(levels_, Part::close);
    rarity_ = text(QString(), 12, QFont::DemiBold, Palette::textSecondary());
    row->add(rarity_, Part::close);
    percent_ = text(QString(), 13, QFont::Bold, Palette::gold());
    percent_->setFont(tolv::font(13, QFont::Bold, true));
    percent_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A fixed width with right-aligned text keeps the percentages of stacked rows in one column,
    // whatever their number of digits.
    percent_->setFixedWidth(34);
    row->add(percent_, Part::close);
    special_ = text(QString(), 12, QFont::DemiBold, Palette::gold());
    row->add(special_, Part::close);
  }

  // May be called again and again with different lines, so each optional part has its visibility
  // set both ways. A hidden chip keeps its old text, which does no harm because the layout skips
  // it.
  void setLine(const dozoduz::MethodLine& line, quarn::GameVersion version)
  {
    setObjectName(QStringLiteral("dozoduz.acq.method.") + line.id());
    glyph_->setSymbol(dozoduz::methodGlyph(line.method));
    label_->setText(dozoduz::methodLabel(line.method));
    area_->setVisible(line.area.has_value());
    if (line.area) {
      area_->setText(QString::fromStdString(*line.area));
      area_->setToolTip(
          QStringLiteral("This part of the place has its own wild table \u2014 the chance holds in ") +
          QString::fromStdString(*line.area) + QStringLiteral(" only."));
    }
    const auto band = dozoduz::timeBandLabel(line.timeOfDay);
    band_->setVisible(band.has_value());
    if (band) {
      band_->setText(*band);
      band_->setToolTip(
          QStringLiteral("Grass encounters differ by time of day \u2014 this slot appears in the ") +
          band->toLower() + QStringLiteral("."));
    }
    const auto season = dozoduz::seasonLabel(line.season);
    season_->setVisible(season.has_value());
    if (season) {
      season_->setText(*season);
      season_->setToolTip(
          QStringLiteral("Generation V wild tables differ by season \u2014 this slot appears in ") + *season +
          QStringLiteral("."));
    }
    levels_->setText(dozoduz::levelsText(line.minLevel, line.maxLevel));
    // A rate of 0 stands for a line without a percentage: the special label then takes the place
    // of the rarity word and the percentage. A rate of 20 shows the word and "20%".
    const bool rated = line.rate != 0;
    rarity_->setVisible(rated);
    percent_->setVisible(rated);
    special_->setVisible(!rated);
    if (rated) {
      rarity_->setText(dozoduz::rarityWord(line.rate));
      percent_->setText(QString::number(line.rate) + QStringLiteral("%"));
    } else {
      special_->setText(dozoduz::specialRateLabel(line.method, version));
      special_->setToolTip(dozoduz::specialRateHelp(line.method, version));
    }
  }

private:
  SymbolView* glyph_;
  QLabel* label_;
  QLabel* area_;
  QLabel* band_;
  QLabel* season_;
  QLabel* levels_;
  QLabel* rarity_;
  QLabel* percent_;
  QLabel* special_;
};

// One place of the where-to-catch list: its name over its method lines, whose rows are reused.
class PlaceCard : public RecessedPanel {
public:
  PlaceCard() : RecessedPanel(10, 10, 6)
  {
    QBoxLayout* head = nullptr;
    QWidget* headWidget = box(QBoxLayout::LeftToRight, 8, &head);
    head->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, Palette::gold()));
    name_ = text(QString(), 14, QFont::DemiBold, Palette::bronzeText());
    head->addWidget(name_, 1);
    column()->addWidget(headWidget);
  }

  void setGroup(const dozoduz::LocationGroup& group, quarn::GameVersion version)
  {
    name_->setText(group.name);
    // The pool of rows grows to the largest group seen and does not shrink. After five methods, a
    // group of two fills rows 0 and 1 and hides rows 2 to 4.
    while (rows_.size() < group.methods.size()) {
      rows_.push_back(new MethodRow);
      column()->addWidget(rows_.back());
    }
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool used = i < group.methods.size();
      if (used)
        rows_[i]->setLine(group.methods[i], version);
      rows_[i]->setVisible(used);
    }
  }

private:
  QLabel* name_;
  std::vector<MethodRow*> rows_;
};

// Out of the tree at once (a click inside it may be running), deleted on the next turn.
template <typename W> void discard(W*& widget)
{
  // Everything inside the widget is deleted with it, so callers must first move out what should
  // survive, namely the map, and clear their other pointers into it. A null pointer is accepted,
  // which spares callers a check.
  if (!widget)
    return;
  widget->hide();
  // Losing its parent also takes the widget out of the parent's layout at once, so a replacement
  // can be inserted at the same index straight away.
  widget->setParent(nullptr);
  widget->deleteLater();
  widget = nullptr;
}

} // namespace

DozoduzAcquisitionColumn::DozoduzAcquisitionColumn(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks))
{
  setObjectName(QStringLiteral("dozoduz.acquisitionColumn"));
  setAttribute(Qt::WA_TranslucentBackground);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 16, 16, 16);
  layout_->setSpacing(12);
  layout_->addWidget(new BronzeSectionHeader(QStringLiteral("Acquisition"), Palette::labelMuted(), 12));
  // Has to exist before `rebuild()`, since both the placeholder and the path tab handle the map.
  // It starts as a hidden child of the column, its resting place whenever no path tab holds it.
  miniMap_ = new TolvMiniMap(this);
  miniMap_->hide();
  rebuild();
}

void DozoduzAcquisitionColumn::setInputs(Inputs inputs)
{
  inputs_ = std::move(inputs);
  rebuild();
}

void DozoduzAcquisitionColumn::setShowAllPaths(bool shown)
{
  if (shown == showAllPaths_)
    return;
  // Set before the rebuild, because `rebuildBestBlock()` reads it for the toggle's label and the
  // list of other routes. New inputs leave it as it is, so the choice carries over to another
  // species.
  showAllPaths_ = shown;
  // With the path tab up, just the best block is replaced and the routes spring open; passing
  // `shown` means there is no animation when they are being hidden.
  if (inputs_.detail && bestBlock_ && contentTab_ == TolvAcqTab::path)
    rebuildBestBlock(*inputs_.detail, shown);
  else
    rebuild();
}

void DozoduzAcquisitionColumn::rebuild()
{
  if (!inputs_.detail) {
    showPlaceholder();
    return;
  }
  discard(placeholder_);
  const TolvDetail& detail = *inputs_.detail;
  const QString species = QString::fromStdString(detail.entry.id());
  // Compared before `contentSpecies_` is updated below; the order matters, as it decides whether
  // the scroll position is kept.
  const bool sameSpecies = species_ && contentSpecies_ == species;
  if (!species_)
    buildSpecies();
  updateHeader(detail.entry);
  // The buttons were added in the order of `allTolvAcqTabs`, so the same index names the same tab
  // in both.
  for (std::size_t i = 0; i < tabButtons_.size(); ++i)
    tabButtons_[i]->setSelected(allTolvAcqTabs[i] == inputs_.tab);
  // Read before the content changes and put back at the end, so a refresh of the same species does
  // not jump. Another species, or a newly built body, starts at the top.
  const int scrollValue = sameSpecies ? scroll_->verticalScrollBar()->value() : 0;
  updateTabContent(detail);
  contentSpecies_ = species;
  updateFooter();
  scroll_->verticalScrollBar()->setValue(scrollValue);
}

void DozoduzAcquisitionColumn::showPlaceholder()
{
  // The map outlives the species body: it reloads only for another version.
  miniMap_->hide();
  miniMap_->setParent(this);
  discard(species_);
  // The pointers below refer to widgets inside the discarded body. Those that later code tests for
  // null must be cleared here; the remaining ones, such as `name_` and `scroll_`, are assigned
  // again by `buildSpecies()` before use.
  tabContent_ = nullptr;
  types_ = nullptr;
  shownTypes_.clear();
  bestBlock_ = notes_ = mapSection_ = places_ = nullptr;
  placeCards_.clear();
  footerBlock_ = nullptr;
  footerChip_ = nullptr;
  // `tabStrip()` appends to this list, so leftovers would shift the pairing with `allTolvAcqTabs`.
  tabButtons_.clear();
  contentSpecies_.clear();
  // Repeated calls without a species keep the placeholder that is already up instead of adding a
  // second one.
  if (placeholder_)
    return;
  QBoxLayout* column = nullptr;
  placeholder_ = box(QBoxLayout::TopToBottom, 8, &column);
  placeholder_->setObjectName(QStringLiteral("dozoduz.acq.placeholder"));
  column->setContentsMargins(0, 40, 0, 40);
  column->addStretch();
  column->addWidget(new SymbolView("scope"_sym, 34, withOpacity(Palette::bronzeText(), 0.45)), 0,
                    Qt::AlignHCenter);
  column->addSpacing(10);
  auto* message = text(QStringLiteral("Select a species to plan its acquisition"), 14, QFont::Normal,
                       Palette::textSecondary(), true);
  message->setAlignment(Qt::AlignHCenter);
  column->addWidget(message);
  column->addStretch();
  layout_->addWidget(placeholder_, 1);
}

namespace {
// Where the tab's content sits in the scrolling column: after the header, the tab strip and the hairline.
constexpr int tabContentIndex = 3;
} // namespace

// Builds the frame with empty texts; `updateHeader()` and `updateTabContent()` fill it right
// afterwards and on later passes. It runs when `species_` is null, which is the first species or
// the first after a placeholder.
void DozoduzAcquisitionColumn::buildSpecies()
{
  species_ = vbox(8, &speciesLayout_);

  QBoxLayout* headerColumn = nullptr;
  QWidget* header = box(QBoxLayout::TopToBottom, 8, &headerColumn);
  header->setObjectName(QStringLiteral("dozoduz.acq.header"));
  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 10, &row);
  sprite_ = new TolvSprite(std::nullopt, inputs_.shiny, 40, Palette::bronze());
  row->addWidget(sprite_);
  QWidget* identityWidget = vbox(3, &identity_);
  QBoxLayout* nameRow = nullptr;
  QWidget* nameWidget = box(QBoxLayout::LeftToRight, 6, &nameRow);
  name_ = text(QString(), 17, QFont::DemiBold, Palette::titleText());
  nameRow->addWidget(name_);
  number_ = text(QString(), 12, QFont::Medium, Palette::textSecondary());
  number_->setFont(tolv::font(12, QFont::Medium, true));
  number_->setObjectName(QStringLiteral("dozoduz.acq.number"));
  nameRow->addWidget(number_);
  nameRow->addStretch();
  identity_->addWidget(nameWidget);
  row->addWidget(identityWidget, 1);
  headerColumn->addWidget(rowWidget);
  QBoxLayout* flavor = nullptr;
  flavor_ = box(QBoxLayout::TopToBottom, 2, &flavor);
  flavor_->setObjectName(QStringLiteral("dozoduz.acq.flavor"));
  flavorCategory_ = text(QString(), 13, QFont::DemiBold, Palette::textSecondary());
  flavor->addWidget(flavorCategory_);
  flavorText_ = text(QString(), 14, QFont::Medium, Palette::textSecondary(), true);
  flavor->addWidget(flavorText_);
  headerColumn->addWidget(flavor_);
  // The header and the tab strip scroll with the tab's content: in a short column (below the entry at the
  // minimum window size) they give way to it instead of being squeezed over one another.
  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  holderLayout_ = new QVBoxLayout(holder);
  holderLayout_->setContentsMargins(0, 0, 10, 4);
  holderLayout_->setSpacing(8);
  // Header, tab strip and hairline take positions 0 to 2. `tabContentIndex` depends on this, so a
  // widget added before the stretch must change that constant too.
  holderLayout_->addWidget(header);
  holderLayout_->addWidget(tabStrip());
  holderLayout_->addWidget(hairline(0.5));
  // The stretch starts at position 3, and tab content inserted there pushes it down. It takes up
  // the spare height below short content, which therefore stays at the top.
  holderLayout_->addStretch();
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("dozoduz.acq.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The holder follows the viewport's width, and with the horizontal bar off the texts have to
  // wrap to it. The scroll area owns the holder from the next line on.
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(holder);
  dozoduz::kit::clearScrollGround(scroll_);
  slimBronzeScrollbar(scroll_);
  // The scroll area takes the free height. The footer is added after it to the same layout, so it
  // stays in view below the scrolling part.
  speciesLayout_->addWidget(scroll_, 1);
  layout_->addWidget(species_, 1);
}

void DozoduzAcquisitionColumn::updateHeader(const quarn::DozoduzEntry& entry)
{
  sprite_->setTint(entry.types.empty() ? Palette::bronze() : tint(entry.types.front()));
  sprite_->setNationalDex(entry.nationalDex);
  sprite_->setShiny(inputs_.shiny);
  name_->setText(QString::fromStdString(entry.name));
  number_->setText(tolv::dexNumberText(entry.nationalDex));
  // The badges are replaced only when the types differ, so a refresh of the same species keeps
  // them. On the first pass the pointer is null, and deleting null has no effect.
  if (!types_ || entry.types != shownTypes_) {
    shownTypes_ = entry.types;
    delete types_;
    types_ = new TolvTypeBadges(entry.types);
    identity_->addWidget(types_, 0, Qt::AlignLeft);
  }
  // An entry without a flavor, or with an empty text, hides the whole block, its category
  // included.
  const bool hasFlavor = entry.flavor && !entry.flavor->text.empty();
  flavor_->setVisible(hasFlavor);
  if (hasFlavor) {
    // The category is hidden on its own when empty, since the suffix alone would remain. A
    // category "Seed" reads "Seed Pokémon".
    flavorCategory_->setVisible(!entry.flavor->category.empty());
    flavorCategory_->setText(QString::fromStdString(entry.flavor->category) +
                             QStringLiteral(" Pok\u00E9mon"));
    flavorText_->setText(QString::fromStdString(entry.flavor->text));
  }
}

void DozoduzAcquisitionColumn::updateTabContent(const TolvDetail& detail)
{
  if (inputs_.tab == TolvAcqTab::path) {
    // Staying on the path tab keeps its widgets and just updates them. Coming from another tab, or
    // from none, the old content is discarded and the path tab built.
    if (!tabContent_ || contentTab_ != TolvAcqTab::path) {
      // The map outlives the path tab: it reloads only for another version.
      miniMap_->hide();
      miniMap_->setParent(this);
      discard(tabContent_);
      buildPathTab();
    }
    contentTab_ = TolvAcqTab::path;
    updatePathTab(detail);
    return;
  }
  // Rescue the map before discarding: if the old content is the path tab, the map is a child of it
  // and would be deleted with it.
  miniMap_->hide();
  miniMap_->setParent(this);
  discard(tabContent_);
  // These were children of the path tab. `bestBlock_` and `notes_` are later passed to
  // `discard()`, and `setShowAllPaths()` tests `bestBlock_`, so stale values would reach deleted
  // widgets.
  bestBlock_ = notes_ = mapSection_ = places_ = nullptr;
  placeCards_.clear();
  contentTab_ = inputs_.tab;
  // The other tabs are built from scratch on each rebuild, so what they capture, such as the
  // create action, matches the inputs of that pass.
  tabContent_ = inputs_.tab == TolvAcqTab::actions ? actionsTab(detail) : competitiveTab(detail);
  holderLayout_->insertWidget(tabContentIndex, tabContent_);
}

void DozoduzAcquisitionColumn::buildPathTab()
{
  tabContent_ = vbox(12, &pathLayout_);
  tabContent_->setObjectName(QStringLiteral("dozoduz.acq.pathTab"));
  QBoxLayout* map = nullptr;
  mapSection_ = box(QBoxLayout::TopToBottom, 6, &map);
  mapSection_->setObjectName(QStringLiteral("dozoduz.acq.map"));
  map->addWidget(new BronzeSectionHeader(QStringLiteral("On the Map"), Palette::labelMuted(), 12));
  miniMap_->setFixedHeight(150);
  map->addWidget(miniMap_);
  // The map was hidden explicitly while parked on the column, and moving it into a layout does not
  // undo that. From here on its visibility follows the map section.
  miniMap_->show();
  // The map and the places are the fixed part of the tab. The best block and the notes are
  // inserted in front of them, at 0 and 1, each time they are rebuilt.
  pathLayout_->addWidget(mapSection_);
  places_ = vbox(8, &placesLayout_);
  places_->setObjectName(QStringLiteral("dozoduz.acq.places"));
  placesLayout_->addWidget(
      new BronzeSectionHeader(QStringLiteral("Where to Catch"), Palette::labelMuted(), 12));
  pathLayout_->addWidget(places_);
  holderLayout_->insertWidget(tabContentIndex, tabContent_);
}

void DozoduzAcquisitionColumn::updatePathTab(const TolvDetail& detail)
{
  // Comes before `updateNotes()`, which inserts at position 1 and needs the best block at 0. An
  // ordinary refresh does not animate the other routes, even if they are showing.
  rebuildBestBlock(detail, false);
  updateNotes();
  const auto pinned = dozoduz::pinnedLocationIDs(detail);
  // Without locations the section disappears and the map is left as it was; it gets the version
  // and pins again when there is something to show.
  mapSection_->setVisible(!pinned.empty());
  if (!pinned.empty()) {
    miniMap_->setVersion(detail.entry.version);
    miniMap_->setPinnedLocationIDs(pinned);
  }
  updatePlaces(detail);
}

void DozoduzAcquisitionColumn::rebuildBestBlock(const TolvDetail& detail, bool animateRoutes)
{
  // This may run inside a click on the toggle that lives in the block being replaced, so the block
  // is discarded with a deferred deletion and not deleted directly.
  discard(bestBlock_);
  QBoxLayout* block = nullptr;
  const auto& paths = detail.plan.paths;
  if (paths.empty()) {
    bestBlock_ = emptyPanel("questionmark.circle"_sym, QStringLiteral("No Modeled In-Game Route"),
                            dozoduz::pathEmptyMessage(detail.entry));
    pathLayout_->insertWidget(0, bestBlock_);
    return;
  }
  // The plan's first path is taken as the best one; nothing is sorted here, and the rest are
  // listed in the plan's order.
  const auto& best = paths.front();
  bestBlock_ = box(QBoxLayout::TopToBottom, 10, &block);
  QBoxLayout* header = nullptr;
  QWidget* headerWidget = box(QBoxLayout::TopToBottom, 5, &header);
  QBoxLayout* titleRow = nullptr;
  QWidget* titleWidget = box(QBoxLayout::LeftToRight, 6, &titleRow);
  titleRow->addWidget(new BronzeSectionHeader(QStringLiteral("Best Path"), Palette::labelMuted(), 12));
  titleRow->addStretch();
  // No pill comes back when there is no save, so the result is tested before it is added.
  if (QWidget* pill = statusPill(best))
    titleRow->addWidget(pill);
  header->addWidget(titleWidget);
  QBoxLayout* summaryRow = nullptr;
  QWidget* summaryWidget = box(QBoxLayout::LeftToRight, 8, &summaryRow);
  summaryRow->addWidget(new SymbolView(dozoduz::methodSymbol(best.method), 13, Palette::gold()), 0,
                        Qt::AlignTop);
  auto* summary = text(QString::fromStdString(best.summary), 14, QFont::DemiBold, Palette::gold(), true);
  summary->setObjectName(QStringLiteral("dozoduz.acq.summary"));
  summaryRow->addWidget(summary, 1);
  header->addWidget(summaryWidget);
  block->addWidget(headerWidget);
  block->addWidget(stepList(best, 0.4));
  if (const auto tip = dozoduz::contextualTip(detail, best))
    block->addWidget(tipRow(*tip));
  if (paths.size() > 1) {
    QBoxLayout* more = nullptr;
    QWidget* moreWidget = box(QBoxLayout::TopToBottom, 8, &more);
    moreWidget->setContentsMargins(0, 2, 0, 0);
    // The count leaves out the best path: with three paths the closed toggle announces two others,
    // and the loop below starts at index 1 to match.
    auto* toggle = new TolvTabButton(
        showAllPaths_ ? QStringLiteral("Hide other routes") : dozoduz::otherRoutesText(paths.size() - 1), 13);
    toggle->setObjectName(QStringLiteral("dozoduz.acq.otherRoutes"));
    // Reads `showAllPaths_` at the time of the click. `setShowAllPaths()` then replaces this
    // block, toggle included, with the new label.
    connect(toggle, &QAbstractButton::clicked, this, [this] { setShowAllPaths(!showAllPaths_); });
    more->addWidget(toggle);
    if (showAllPaths_) {
      QBoxLayout* cards = nullptr;
      QWidget* cardsWidget = box(QBoxLayout::TopToBottom, 8, &cards);
      cardsWidget->setObjectName(QStringLiteral("dozoduz.acq.altPaths"));
      for (std::size_t i = 1; i < paths.size(); ++i) {
        const auto& path = paths[i];
        auto* card = new RecessedPanel(10, 10, 4);
        card->setObjectName(QStringLiteral("dozoduz.acq.altPath"));
        QBoxLayout* row = nullptr;
        QWidget* rowWidget = box(QBoxLayout::LeftToRight, 6, &row);
        row->addWidget(new SymbolView(dozoduz::methodSymbol(path.method), 12, Palette::gold()), 0,
                       Qt::AlignTop);
        row->addWidget(
            text(QString::fromStdString(path.summary), 13, QFont::DemiBold, Palette::bronzeText(), true), 1);
        if (QWidget* pill = statusPill(path))
          row->addWidget(pill, 0, Qt::AlignTop);
        card->column()->addWidget(rowWidget);
        card->column()->addWidget(stepList(path, 0.35));
        cards->addWidget(card);
      }
      more->addWidget(cardsWidget);
      // Animated just for a request to open the routes, and not when the user prefers reduced
      // motion; the routes then appear at full height.
      if (animateRoutes && !AccessibilityPrefs::shared().reduceMotion())
        springOpen(cardsWidget);
    }
    block->addWidget(moreWidget);
  }
  // Inserting at 0 puts the block above whatever the tab holds, so notes that were kept move back
  // to position 1.
  pathLayout_->insertWidget(0, bestBlock_);
}

void DozoduzAcquisitionColumn::updateNotes()
{
  discard(notes_);
  // Leaves `notes_` null and no gap in the column when there is nothing to say about the route.
  if (inputs_.create.markers.empty())
    return;
  QBoxLayout* notes = nullptr;
  notes_ = box(QBoxLayout::TopToBottom, 6, &notes);
  notes_->setObjectName(QStringLiteral("dozoduz.acq.routeNotes"));
  notes->addWidget(
      new BronzeSectionHeader(QStringLiteral("How You\u2019d Get It"), Palette::labelMuted(), 12));
  auto* panel = new RecessedPanel(10, 10, 8);
  for (const auto& marker : inputs_.create.markers)
    panel->column()->addWidget(acquisitionMarkerRow(QString::fromStdString(marker.text), marker.emphasis));
  notes->addWidget(panel);
  // Position 1 is directly under the best block, which `updatePathTab()` has already put in place.
  pathLayout_->insertWidget(1, notes_);
}

void DozoduzAcquisitionColumn::updatePlaces(const TolvDetail& detail)
{
  const auto groups = dozoduz::locationGroups(detail.encounters, detail.encounterLocations);
  places_->setVisible(!groups.empty());
  // Cards are reused as `PlaceCard` reuses its rows: the list grows as needed, and cards beyond
  // the current groups are hidden. It is emptied when the tab that owns the cards is discarded.
  while (placeCards_.size() < groups.size()) {
    placeCards_.push_back(new PlaceCard);
    placesLayout_->addWidget(placeCards_.back());
  }
  for (std::size_t i = 0; i < placeCards_.size(); ++i) {
    // The downcast holds because the loop above is the one place that fills the list, and it adds
    // nothing but `PlaceCard` objects.
    auto* card = static_cast<PlaceCard*>(placeCards_[i]);
    const bool used = i < groups.size();
    if (used)
      card->setGroup(groups[i], detail.entry.version);
    card->setVisible(used);
  }
}

void DozoduzAcquisitionColumn::updateFooter()
{
  if (inputs_.tab != TolvAcqTab::path) {
    // The chip sits inside the footer and goes with it, hence the pointer cleared next. The
    // button, note and row pointers are assigned again when the footer is next built.
    discard(footerBlock_);
    footerChip_ = nullptr;
    return;
  }
  const auto& create = inputs_.create;
  if (!footerBlock_) {
    QBoxLayout* outer = nullptr;
    footerBlock_ = box(QBoxLayout::TopToBottom, 8, &outer);
    footerBlock_->setContentsMargins(0, 4, 0, 0);
    outer->addWidget(hairline(0.5));
    QBoxLayout* column = nullptr;
    QWidget* footer = box(QBoxLayout::TopToBottom, 6, &column);
    footer->setObjectName(QStringLiteral("dozoduz.acq.footer"));
    auto* button = new ChromeButton(ChromeButtonStyle::primaryAction, QStringLiteral("Create Legal One"));
    button->setObjectName(QStringLiteral("dozoduz.acq.footer.create"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Connected once, while the footer lives through many updates, so the handler looks up the
    // action in `inputs_` at the click. A copy made here would go on using the first species'
    // action.
    connect(button, &QAbstractButton::clicked, this, [this] {
      if (inputs_.create.action && !inputs_.create.disabledReason)
        inputs_.create.action();
    });
    footerButton_ = button;
    column->addWidget(button);
    QWidget* rowWidget = box(QBoxLayout::LeftToRight, 6, &footerRow_);
    footerNote_ = text(QString(), 12, QFont::Normal, Palette::textSecondary(), true);
    footerNote_->setObjectName(QStringLiteral("dozoduz.acq.footer.note"));
    footerRow_->addWidget(footerNote_, 1);
    column->addWidget(rowWidget);
    outer->addWidget(footer);
    speciesLayout_->addWidget(footerBlock_);
  }
  // One optional drives the whole footer: a reason disables the button and replaces both the
  // tooltip and the note. Without one, the tooltip describes the action and the note points to the
  // Actions tab.
  footerButton_->setEnabled(!create.disabledReason);
  footerButton_->setToolTip(create.disabledReason.value_or(create.description));
  footerNote_->setText(create.disabledReason.value_or(QStringLiteral("More save edits in the Actions tab.")));
  // The chip is replaced on each update because it is built for one mode. It is left out while
  // creation is disabled, and the note then has the row to itself.
  discard(footerChip_);
  if (!create.disabledReason) {
    footerChip_ = legalityModeChip(create.strict);
    footerRow_->addWidget(footerChip_, 0, Qt::AlignTop);
  }
}

namespace {

// The tab strip's ground: ink at 85 % in a rounded rectangle with a hairline.
class StripGround : public QWidget {
public:
  StripGround() { setAttribute(Qt::WA_TranslucentBackground); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(withOpacity(Palette::surfaceInk(), 0.85));
    p.setPen(QPen(Palette::hairline(), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  }
};

} // namespace

QWidget* DozoduzAcquisitionColumn::tabStrip()
{
  auto* strip = new StripGround;
  strip->setObjectName(QStringLiteral("dozoduz.acq.tabs"));
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(3, 3, 3, 3);
  row->setSpacing(3);
  // The order here is what `rebuild()` relies on when it marks the selected button by index.
  for (const TolvAcqTab tab : allTolvAcqTabs) {
    auto* button = new TolvTabButton(rawValue(tab), 13);
    button->setObjectName(QStringLiteral("dozoduz.acq.tab.") + rawValue(tab));
    button->setSelected(tab == inputs_.tab);
    tabButtons_.push_back(button);
    connect(button, &QAbstractButton::clicked, this, [this, tab] {
      // A click changes nothing in the column itself: it asks for the tab, and the strip updates
      // when `setInputs()` brings it back. A click on the selected tab is dropped.
      if (tab != inputs_.tab && callbacks_.setTab)
        callbacks_.setTab(tab);
    });
    // Equal stretch shares the strip's width out among the tabs.
    row->addWidget(button, 1);
  }
  return strip;
}

QWidget* DozoduzAcquisitionColumn::statusPill(const quarn::AcquisitionPath& path) const
{
  // A verdict is shown only with a save; callers have to expect null.
  if (!inputs_.hasSave)
    return nullptr;
  return new VerdictPill(dozoduz::pathVerdict(path));
}

QWidget* DozoduzAcquisitionColumn::stepList(const quarn::AcquisitionPath& path, double dividerOpacity) const
{
  QBoxLayout* column = nullptr;
  QWidget* list = box(QBoxLayout::TopToBottom, 0, &column);
  bool first = true;
  for (const auto& step : path.steps) {
    // A divider goes in front of each step but the first, so three steps get two lines and none
    // hangs at either end.
    if (!first)
      column->addWidget(hairline(dividerOpacity));
    first = false;
    auto* row = new TolvStepRow(tolv::display(step), inputs_.hasSave);
    // Steps that depend on an in-game event share their line with a help button. The step row
    // takes the stretch, which keeps the button at the right edge.
    if (step.requirement && step.requirement->kind == quarn::RequirementKind::event) {
      QBoxLayout* line = nullptr;
      QWidget* lineWidget = box(QBoxLayout::LeftToRight, 6, &line);
      line->addWidget(row, 1);
      // A copy goes into the button's handler, so it does not reach back into the column; an unset
      // callback makes the click do nothing.
      const auto openGuide = callbacks_.openGuide;
      auto* help = new GuideHelpButton(
          QStringLiteral("event-types"),
          [openGuide](const QString& id) {
            if (openGuide)
              openGuide(id);
          },
          QStringLiteral("About in-game events"));
      help->setObjectName(QStringLiteral("dozoduz.acq.eventGuide"));
      line->addWidget(help, 0, Qt::AlignTop);
      lineWidget->setContentsMargins(0, 0, 0, 0);
      column->addWidget(lineWidget);
    } else {
      column->addWidget(row);
    }
  }
  return list;
}

namespace {

// Filled by position in `actionsTab()`, so the order of the fields is part of the interface:
// inserting or moving one shifts the values given after it.
struct ActionCardSpec {
  SymbolName icon;
  QString title;
  QString description;
  bool prominent = false;
  bool enabled = false;
  // Shown under the button whenever it is set, whatever `enabled` says; the caller must leave it
  // empty for an enabled card.
  std::optional<QString> disabledReason;
  std::vector<quarn::ProvenanceMarker> markers;
  QStringList warnings;
  // Three states: strict, permissive, or unset for a card to which the mode does not apply and
  // which then gets no chip.
  std::optional<bool> legalityMode;
  std::function<void()> action;
  // Also the stem for the names of the parts: ".notes", ".button" and ".reason" are appended to
  // it.
  QString objectName;
};

QWidget* actionCard(const ActionCardSpec& spec)
{
  auto* card = new RecessedPanel(14, 12, 10);
  card->setObjectName(spec.objectName);
  QBoxLayout* head = nullptr;
  QWidget* headWidget = box(QBoxLayout::LeftToRight, 10, &head);
  auto* icon = new SymbolView(spec.icon, 17, Palette::gold());
  icon->setFixedSize(26, 26);
  head->addWidget(icon);
  head->addWidget(text(spec.title, 16, QFont::DemiBold, Palette::gold()));
  head->addStretch();
  if (spec.legalityMode)
    head->addWidget(legalityModeChip(*spec.legalityMode));
  card->column()->addWidget(headWidget);
  card->column()->addWidget(text(spec.description, 13, QFont::Normal, Palette::textSecondary(), true));
  // The notes container is created when there is something to put in it, so an empty one does not
  // add spacing to the card.
  if (!spec.markers.empty() || !spec.warnings.isEmpty()) {
    QBoxLayout* notes = nullptr;
    QWidget* notesWidget = box(QBoxLayout::TopToBottom, 8, &notes);
    notesWidget->setObjectName(spec.objectName + QStringLiteral(".notes"));
    for (const auto& marker : spec.markers)
      notes->addWidget(acquisitionMarkerRow(QString::fromStdString(marker.text), marker.emphasis));
    // Plain warnings have no emphasis of their own, so they are shown with the warning symbol,
    // after the markers.
    for (const auto& warning : spec.warnings)
      notes->addWidget(acquisitionMarkerRow(warning, quarn::ProvenanceMarker::Emphasis::warning));
    card->column()->addWidget(notesWidget);
  }
  auto* button = new ChromeButton(spec.prominent ? ChromeButtonStyle::primaryAction
                                                 : ChromeButtonStyle::ghostBronzeProminent,
                                  spec.title);
  button->setObjectName(spec.objectName + QStringLiteral(".button"));
  button->setEnabled(spec.enabled);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Copied because the spec is a temporary of the caller and is gone by the time the button is
  // clicked.
  const auto action = spec.action;
  QObject::connect(button, &QAbstractButton::clicked, button, [action] {
    if (action)
      action();
  });
  card->column()->addWidget(button);
  if (spec.disabledReason) {
    auto* reason = text(*spec.disabledReason, 12, QFont::Normal, Palette::textSecondary(), true);
    reason->setObjectName(spec.objectName + QStringLiteral(".reason"));
    card->column()->addWidget(reason);
  }
  return card;
}

} // namespace

QWidget* DozoduzAcquisitionColumn::actionsTab(const TolvDetail& detail)
{
  QBoxLayout* column = nullptr;
  QWidget* tab = box(QBoxLayout::TopToBottom, 10, &column);
  tab->setObjectName(QStringLiteral("dozoduz.acq.actionsTab"));
  const auto& create = inputs_.create;
  // The absence of a reason is what enables creation, the same rule as in the footer, so both
  // buttons agree.
  const bool createEnabled = !create.disabledReason;
  // Markers and errors go along only while creation is enabled; a disabled card shows its reason
  // alone. The errors are passed as warnings, so they inform but do not block the button.
  column->addWidget(actionCard({"wand.and.stars"_sym, QStringLiteral("Create Legal One"), create.description,
                                true, createEnabled, create.disabledReason,
                                createEnabled ? create.markers : std::vector<quarn::ProvenanceMarker>{},
                                createEnabled ? create.errors : QStringList{}, create.strict, create.action,
                                QStringLiteral("dozoduz.acq.create")}));
  const auto& trade = inputs_.tradeEvo;
  // This card has its own enabled flag, separate from creation. Its helper text serves as the
  // reason and is dropped once the card is enabled, since `actionCard()` would otherwise print it.
  column->addWidget(actionCard({"arrow.left.arrow.right"_sym,
                                QStringLiteral("Evolve As If Traded"),
                                dozoduz::tradeCardDescription(detail.entry),
                                false,
                                trade.enabled,
                                trade.enabled ? std::nullopt : trade.helper,
                                {},
                                {},
                                std::nullopt,
                                trade.action,
                                QStringLiteral("dozoduz.acq.trade")}));
  auto* note =
      text(QStringLiteral("Edits are undoable and your save is backed up before the first write. Nothing is "
                          "written to disk until you explicitly save."),
           12, QFont::Normal, Palette::textTertiary(), true);
  note->setContentsMargins(0, 2, 0, 0);
  column->addWidget(note);
  return tab;
}

QWidget* DozoduzAcquisitionColumn::competitiveTab(const TolvDetail& detail) const
{
  TolvCompetitiveCard::Inputs card;
  card.entry = detail.entry;
  card.hasSaveState = inputs_.hasSaveState;
  card.maxSets = 2;
  // The reason that blocks creation is handed on as the reason for blocking a load, so the two
  // cannot disagree within one rebuild.
  card.loadBlockReason = inputs_.create.disabledReason;
  card.loadRefusal = inputs_.loadRefusal;
  card.onLoadSet = callbacks_.loadSet;
  // Returned without a parent; `updateTabContent()` inserts it into the holder, which then owns
  // it.
  return new TolvCompetitiveCard(std::move(card), GameDataService::shared());
}

} // namespace ostrel
