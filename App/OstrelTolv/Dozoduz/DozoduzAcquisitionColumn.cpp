#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/Insignia.h"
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

namespace {

// A panel on the recessed ground: black at 20 % with a hairline border.
class RecessedPanel : public QWidget {
public:
  RecessedPanel(double radius, int padding, int spacing, QWidget* parent = nullptr)
      : QWidget(parent), radius_(radius)
  {
    setAttribute(Qt::WA_TranslucentBackground);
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
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  QString text() const { return verdict_.text; }
  QSize sizeHint() const override
  {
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
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p.setFont(tolv::font(10, QFont::Black, false, 0.4));
    p.setPen(mix(verdict_.color, Qt::white, 0.55));
    p.drawText(rect(), Qt::AlignCenter, verdict_.text);
  }

private:
  dozoduz::Verdict verdict_;
};

QWidget* emptyPanel(SymbolName icon, const QString& title, const QString& message)
{
  auto* panel = new RecessedPanel(14, 12, 8);
  panel->setObjectName(QStringLiteral("dozoduz.acq.empty"));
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
  tag->setToolTip(help);
  return tag;
}

// One method line of a place: glyph, label, time and season chips, levels and the chance.
QWidget* methodRow(const dozoduz::MethodLine& line, quarn::GameVersion version)
{
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 8, &row);
  widget->setObjectName(QStringLiteral("dozoduz.acq.method.") + line.id());
  auto* glyph = new SymbolView(dozoduz::methodGlyph(line.method), 12, Palette::textSecondary());
  glyph->setFixedWidth(16);
  row->addWidget(glyph);
  row->addWidget(text(dozoduz::methodLabel(line.method), 13, QFont::Medium, Palette::bronzeText()));
  if (const auto band = dozoduz::timeBandLabel(line.timeOfDay))
    row->addWidget(chip(
        *band, QStringLiteral("Grass encounters differ by time of day \u2014 this slot appears in the ") +
                   band->toLower() + QStringLiteral(".")));
  if (const auto season = dozoduz::seasonLabel(line.season))
    row->addWidget(chip(
        *season, QStringLiteral("Generation V wild tables differ by season \u2014 this slot appears in ") +
                     *season + QStringLiteral(".")));
  row->addStretch();
  row->addSpacing(6);
  auto* levels =
      text(dozoduz::levelsText(line.minLevel, line.maxLevel), 12, QFont::Normal, Palette::textSecondary());
  levels->setFont(tolv::font(12, QFont::Normal, true));
  row->addWidget(levels);
  if (line.rate != 0) {
    row->addWidget(text(dozoduz::rarityWord(line.rate), 12, QFont::DemiBold, Palette::textSecondary()));
    auto* percent = text(QString::number(line.rate) + QStringLiteral("%"), 13, QFont::Bold, Palette::gold());
    percent->setFont(tolv::font(13, QFont::Bold, true));
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    percent->setFixedWidth(34);
    row->addWidget(percent);
  } else {
    auto* special =
        text(dozoduz::specialRateLabel(line.method, version), 12, QFont::DemiBold, Palette::gold());
    special->setToolTip(dozoduz::specialRateHelp(line.method, version));
    row->addWidget(special);
  }
  return widget;
}

} // namespace

QWidget* acquisitionMarkerRow(const QString& message, quarn::ProvenanceMarker::Emphasis emphasis)
{
  const bool warning = emphasis == quarn::ProvenanceMarker::Emphasis::warning;
  QBoxLayout* row = nullptr;
  QWidget* widget = box(QBoxLayout::LeftToRight, 8, &row);
  auto* icon = new SymbolView(warning ? "exclamationmark.triangle.fill"_sym : "info.circle"_sym, 13,
                              warning ? legalityToneColor(LegalityTone::warning) : Palette::gold());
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
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return chip;
}

DozoduzAcquisitionColumn::DozoduzAcquisitionColumn(Callbacks callbacks, QWidget* parent)
    : QWidget(parent), callbacks_(std::move(callbacks))
{
  setObjectName(QStringLiteral("dozoduz.acquisitionColumn"));
  setAttribute(Qt::WA_TranslucentBackground);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(16, 16, 16, 16);
  layout_->setSpacing(12);
  layout_->addWidget(new BronzeSectionHeader(QStringLiteral("Acquisition"), Palette::labelMuted(), 12));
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
  showAllPaths_ = shown;
  rebuild();
}

void DozoduzAcquisitionColumn::rebuild()
{
  const bool sameSpecies =
      body_ && inputs_.detail &&
      property("dozoduz.acq.species").toString() == QString::fromStdString(inputs_.detail->entry.id());
  const int scrollValue = sameSpecies && scroll_ ? scroll_->verticalScrollBar()->value() : 0;
  // The map outlives the rebuilds: it reloads only for another version.
  miniMap_->hide();
  miniMap_->setParent(this);
  if (body_) {
    // Out of the tree at once (a click inside it may be running), deleted on the next turn.
    layout_->removeWidget(body_);
    body_->hide();
    body_->setParent(nullptr);
    body_->deleteLater();
  }
  scroll_ = nullptr;
  QBoxLayout* column = nullptr;
  body_ = box(QBoxLayout::TopToBottom, 8, &column);
  layout_->addWidget(body_, 1);
  if (!inputs_.detail) {
    setProperty("dozoduz.acq.species", QString());
    body_->setObjectName(QStringLiteral("dozoduz.acq.placeholder"));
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
    return;
  }
  const TolvDetail& detail = *inputs_.detail;
  setProperty("dozoduz.acq.species", QString::fromStdString(detail.entry.id()));
  column->addWidget(speciesHeader(detail.entry));
  column->addWidget(tabStrip());
  column->addWidget(hairline(0.5));
  QWidget* content = nullptr;
  switch (inputs_.tab) {
  case TolvAcqTab::path:
    content = pathTab(detail);
    break;
  case TolvAcqTab::actions:
    content = actionsTab(detail);
    break;
  case TolvAcqTab::competitive:
    content = competitiveTab(detail);
    break;
  }
  auto* holder = new QWidget;
  holder->setAttribute(Qt::WA_TranslucentBackground);
  auto* holderLayout = new QVBoxLayout(holder);
  holderLayout->setContentsMargins(0, 0, 10, 4);
  holderLayout->addWidget(content);
  holderLayout->addStretch();
  scroll_ = new QScrollArea;
  scroll_->setObjectName(QStringLiteral("dozoduz.acq.scroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(holder);
  dozoduz::kit::clearScrollGround(scroll_);
  slimBronzeScrollbar(scroll_);
  column->addWidget(scroll_, 1);
  scroll_->verticalScrollBar()->setValue(scrollValue);
  if (inputs_.tab == TolvAcqTab::path) {
    column->addSpacing(4);
    column->addWidget(hairline(0.5));
    column->addWidget(footer());
  }
}

QWidget* DozoduzAcquisitionColumn::speciesHeader(const quarn::DozoduzEntry& entry) const
{
  QBoxLayout* column = nullptr;
  QWidget* header = box(QBoxLayout::TopToBottom, 8, &column);
  header->setObjectName(QStringLiteral("dozoduz.acq.header"));
  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 10, &row);
  row->addWidget(new TolvSprite(entry.nationalDex, inputs_.shiny, 40,
                                entry.types.empty() ? Palette::bronze() : tint(entry.types.front())));
  QBoxLayout* identity = nullptr;
  QWidget* identityWidget = box(QBoxLayout::TopToBottom, 3, &identity);
  QBoxLayout* nameRow = nullptr;
  QWidget* nameWidget = box(QBoxLayout::LeftToRight, 6, &nameRow);
  nameRow->addWidget(text(QString::fromStdString(entry.name), 17, QFont::DemiBold, Palette::titleText()));
  auto* number = text(tolv::dexNumberText(entry.nationalDex), 12, QFont::Medium, Palette::textSecondary());
  number->setFont(tolv::font(12, QFont::Medium, true));
  number->setObjectName(QStringLiteral("dozoduz.acq.number"));
  nameRow->addWidget(number);
  nameRow->addStretch();
  identity->addWidget(nameWidget);
  identity->addWidget(new TolvTypeBadges(entry.types), 0, Qt::AlignLeft);
  row->addWidget(identityWidget, 1);
  column->addWidget(rowWidget);
  if (entry.flavor && !entry.flavor->text.empty()) {
    QBoxLayout* flavor = nullptr;
    QWidget* flavorWidget = box(QBoxLayout::TopToBottom, 2, &flavor);
    flavorWidget->setObjectName(QStringLiteral("dozoduz.acq.flavor"));
    if (!entry.flavor->category.empty())
      flavor->addWidget(text(QString::fromStdString(entry.flavor->category) + QStringLiteral(" Pok\u00E9mon"),
                             13, QFont::DemiBold, Palette::textSecondary()));
    flavor->addWidget(
        text(QString::fromStdString(entry.flavor->text), 14, QFont::Medium, Palette::textSecondary(), true));
    column->addWidget(flavorWidget);
  }
  return header;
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
  for (const TolvAcqTab tab : allTolvAcqTabs) {
    auto* button = new TolvTabButton(rawValue(tab), 13);
    button->setObjectName(QStringLiteral("dozoduz.acq.tab.") + rawValue(tab));
    button->setSelected(tab == inputs_.tab);
    connect(button, &QAbstractButton::clicked, this, [this, tab] {
      if (tab != inputs_.tab && callbacks_.setTab)
        callbacks_.setTab(tab);
    });
    row->addWidget(button, 1);
  }
  return strip;
}

QWidget* DozoduzAcquisitionColumn::statusPill(const quarn::AcquisitionPath& path) const
{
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
    if (!first)
      column->addWidget(hairline(dividerOpacity));
    first = false;
    auto* row = new TolvStepRow(tolv::display(step), inputs_.hasSave);
    if (step.requirement && step.requirement->kind == quarn::RequirementKind::event) {
      QBoxLayout* line = nullptr;
      QWidget* lineWidget = box(QBoxLayout::LeftToRight, 6, &line);
      line->addWidget(row, 1);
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

QWidget* DozoduzAcquisitionColumn::pathTab(const TolvDetail& detail)
{
  QBoxLayout* column = nullptr;
  QWidget* tab = box(QBoxLayout::TopToBottom, 12, &column);
  tab->setObjectName(QStringLiteral("dozoduz.acq.pathTab"));
  const auto& paths = detail.plan.paths;
  if (paths.empty()) {
    column->addWidget(emptyPanel("questionmark.circle"_sym, QStringLiteral("No Modeled In-Game Route"),
                                 dozoduz::pathEmptyMessage(detail.entry)));
  } else {
    const auto& best = paths.front();
    QBoxLayout* block = nullptr;
    QWidget* blockWidget = box(QBoxLayout::TopToBottom, 10, &block);
    QBoxLayout* header = nullptr;
    QWidget* headerWidget = box(QBoxLayout::TopToBottom, 5, &header);
    QBoxLayout* titleRow = nullptr;
    QWidget* titleWidget = box(QBoxLayout::LeftToRight, 6, &titleRow);
    titleRow->addWidget(new BronzeSectionHeader(QStringLiteral("Best Path"), Palette::labelMuted(), 12));
    titleRow->addStretch();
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
      auto* toggle = new TolvTabButton(showAllPaths_ ? QStringLiteral("Hide other routes")
                                                     : dozoduz::otherRoutesText(paths.size() - 1),
                                       13);
      toggle->setObjectName(QStringLiteral("dozoduz.acq.otherRoutes"));
      connect(toggle, &QAbstractButton::clicked, this, [this] { setShowAllPaths(!showAllPaths_); });
      more->addWidget(toggle);
      if (showAllPaths_) {
        for (std::size_t i = 1; i < paths.size(); ++i) {
          const auto& path = paths[i];
          auto* card = new RecessedPanel(10, 10, 4);
          card->setObjectName(QStringLiteral("dozoduz.acq.altPath"));
          QBoxLayout* row = nullptr;
          QWidget* rowWidget = box(QBoxLayout::LeftToRight, 6, &row);
          row->addWidget(new SymbolView(dozoduz::methodSymbol(path.method), 12, Palette::gold()), 0,
                         Qt::AlignTop);
          row->addWidget(
              text(QString::fromStdString(path.summary), 13, QFont::DemiBold, Palette::bronzeText(), true),
              1);
          if (QWidget* pill = statusPill(path))
            row->addWidget(pill, 0, Qt::AlignTop);
          card->column()->addWidget(rowWidget);
          card->column()->addWidget(stepList(path, 0.35));
          more->addWidget(card);
        }
      }
      block->addWidget(moreWidget);
    }
    column->addWidget(blockWidget);
  }
  if (!inputs_.create.markers.empty()) {
    QBoxLayout* notes = nullptr;
    QWidget* notesWidget = box(QBoxLayout::TopToBottom, 6, &notes);
    notesWidget->setObjectName(QStringLiteral("dozoduz.acq.routeNotes"));
    notes->addWidget(
        new BronzeSectionHeader(QStringLiteral("How You\u2019d Get It"), Palette::labelMuted(), 12));
    auto* panel = new RecessedPanel(10, 10, 8);
    for (const auto& marker : inputs_.create.markers)
      panel->column()->addWidget(acquisitionMarkerRow(QString::fromStdString(marker.text), marker.emphasis));
    notes->addWidget(panel);
    column->addWidget(notesWidget);
  }
  if (!dozoduz::pinnedLocationIDs(detail).empty()) {
    QBoxLayout* map = nullptr;
    QWidget* mapWidget = box(QBoxLayout::TopToBottom, 6, &map);
    mapWidget->setObjectName(QStringLiteral("dozoduz.acq.map"));
    map->addWidget(new BronzeSectionHeader(QStringLiteral("On the Map"), Palette::labelMuted(), 12));
    miniMap_->setVersion(detail.entry.version);
    miniMap_->setPinnedLocationIDs(dozoduz::pinnedLocationIDs(detail));
    miniMap_->setFixedHeight(150);
    miniMap_->show();
    map->addWidget(miniMap_);
    column->addWidget(mapWidget);
  }
  const auto groups = dozoduz::locationGroups(detail.encounters, detail.encounterLocations);
  if (!groups.empty()) {
    const auto version = detail.entry.version;
    QBoxLayout* places = nullptr;
    QWidget* placesWidget = box(QBoxLayout::TopToBottom, 8, &places);
    placesWidget->setObjectName(QStringLiteral("dozoduz.acq.places"));
    places->addWidget(new BronzeSectionHeader(QStringLiteral("Where to Catch"), Palette::labelMuted(), 12));
    for (const auto& group : groups) {
      auto* card = new RecessedPanel(10, 10, 6);
      QBoxLayout* head = nullptr;
      QWidget* headWidget = box(QBoxLayout::LeftToRight, 8, &head);
      head->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, Palette::gold()));
      head->addWidget(text(group.name, 14, QFont::DemiBold, Palette::bronzeText()), 1);
      card->column()->addWidget(headWidget);
      for (const auto& line : group.methods)
        card->column()->addWidget(methodRow(line, version));
      places->addWidget(card);
    }
    column->addWidget(placesWidget);
  }
  return tab;
}

namespace {

struct ActionCardSpec {
  SymbolName icon;
  QString title;
  QString description;
  bool prominent = false;
  bool enabled = false;
  std::optional<QString> disabledReason;
  std::vector<quarn::ProvenanceMarker> markers;
  QStringList warnings;
  std::optional<bool> legalityMode;
  std::function<void()> action;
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
  if (!spec.markers.empty() || !spec.warnings.isEmpty()) {
    QBoxLayout* notes = nullptr;
    QWidget* notesWidget = box(QBoxLayout::TopToBottom, 8, &notes);
    notesWidget->setObjectName(spec.objectName + QStringLiteral(".notes"));
    for (const auto& marker : spec.markers)
      notes->addWidget(acquisitionMarkerRow(QString::fromStdString(marker.text), marker.emphasis));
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
  const bool createEnabled = !create.disabledReason;
  column->addWidget(actionCard({"wand.and.stars"_sym, QStringLiteral("Create Legal One"), create.description,
                                true, createEnabled, create.disabledReason,
                                createEnabled ? create.markers : std::vector<quarn::ProvenanceMarker>{},
                                createEnabled ? create.errors : QStringList{}, create.strict, create.action,
                                QStringLiteral("dozoduz.acq.create")}));
  const auto& trade = inputs_.tradeEvo;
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
  card.loadBlockReason = inputs_.create.disabledReason;
  card.onLoadSet = callbacks_.loadSet;
  return new TolvCompetitiveCard(std::move(card), GameDataService::shared());
}

QWidget* DozoduzAcquisitionColumn::footer()
{
  const auto& create = inputs_.create;
  QBoxLayout* column = nullptr;
  QWidget* footer = box(QBoxLayout::TopToBottom, 6, &column);
  footer->setObjectName(QStringLiteral("dozoduz.acq.footer"));
  auto* button = new ChromeButton(ChromeButtonStyle::primaryAction, QStringLiteral("Create Legal One"));
  button->setObjectName(QStringLiteral("dozoduz.acq.footer.create"));
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button->setEnabled(!create.disabledReason);
  button->setToolTip(create.disabledReason.value_or(create.description));
  const auto action = create.action;
  connect(button, &QAbstractButton::clicked, this, [action] {
    if (action)
      action();
  });
  column->addWidget(button);
  QBoxLayout* row = nullptr;
  QWidget* rowWidget = box(QBoxLayout::LeftToRight, 6, &row);
  auto* note = text(create.disabledReason.value_or(QStringLiteral("More save edits in the Actions tab.")), 12,
                    QFont::Normal, Palette::textSecondary(), true);
  note->setObjectName(QStringLiteral("dozoduz.acq.footer.note"));
  row->addWidget(note, 1);
  if (!create.disabledReason)
    row->addWidget(legalityModeChip(create.strict), 0, Qt::AlignTop);
  column->addWidget(rowWidget);
  return footer;
}

} // namespace ostrel
