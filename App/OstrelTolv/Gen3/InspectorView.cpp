/*
 * Follows the selected slot and shows its Pokémon in four tabs, or a hint when there is none. A
 * change of the loaded document, the selection or the preferred game leads to refresh, which
 * rebuilds the presentation, editor and legality report from the save. It then marks the pages
 * stale and fills the current one; a hidden page is filled when its tab is next shown. Pages other
 * than the summary are built on first use through ensureTab. refreshTab is the one place that
 * hands data to a page, and it does nothing without a presentation.
 */
#include "OstrelTolv/Gen3/InspectorView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/ShinyShimmer.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Gen3/InfoTab.h"
#include "OstrelTolv/Gen3/InspectorHeader.h"
#include "OstrelTolv/Gen3/MovesTab.h"
#include "OstrelTolv/Gen3/StatsTab.h"
#include "OstrelTolv/Gen3/SummaryDossier.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Legality/RulesEngine.h"

namespace ostrel {

std::optional<quarn::LegalityReport> InspectorView::legality(const quarn::Pk3& pokemon,
                                                             const quarn::GBASave& save,
                                                             quarn::GameVersion version,
                                                             GameDataService& data)
{
  return data.legality(pokemon.decoded(), save, version);
}

// The strict setting is read once from the stored preference; after that the Info tab's signal
// keeps strict_ current. The signals are connected and the first tab set after the widgets exist,
// since refresh and setTab touch the badge, header, picker and pages.
InspectorView::InspectorView(SaveDocument& document, BrowserModel& browser, std::function<void()> closeAction,
                             QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser), closeAction_(std::move(closeAction)),
      strict_(DozoduzRootModel::persistedLegalityStrict())
{
  setObjectName(QStringLiteral("inspector"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* title = new QHBoxLayout;
  title->setContentsMargins(14, 14, 14, 6);
  title->setSpacing(8);
  title->addWidget(new PaneTitleLabel(QStringLiteral("Inspector"), std::nullopt, this));
  title->addStretch(1);
  export_ = new QToolButton(this);
  export_->setObjectName(QStringLiteral("inspector.exportPk3"));
  export_->setAutoRaise(true);
  export_->setIcon(SymbolIcon::icon("square.and.arrow.up"_sym, withOpacity(Palette::bronzeText(), 0.85)));
  export_->setIconSize(QSize(16, 16));
  export_->setToolTip(QStringLiteral("Export this Pok\u00e9mon as an 80-byte .pk3 file (standard format)"));
  export_->setAccessibleName(QStringLiteral("Export .pk3"));
  title->addWidget(export_);
  badge_ = new HeaderLegalityBadge(this);
  title->addWidget(badge_);
  // Without a close action there is neither a button nor an Escape handler, as calling an empty
  // std::function throws.
  if (closeAction_) {
    close_ = new ChromeButton(ChromeButtonStyle::squareIcon, "xmark"_sym, this);
    close_->setSquareSize(30);
    close_->setObjectName(QStringLiteral("inspector.close"));
    close_->setToolTip(QStringLiteral("Close Inspector"));
    close_->setAccessibleName(QStringLiteral("Close Inspector"));
    connect(close_, &QAbstractButton::clicked, this, [this] { closeAction_(); });
    installEscapeClose(this, [this] { closeAction_(); });
    title->addWidget(close_);
  }
  column->addLayout(title);

  full_ = new QWidget(this);
  auto* full = new QVBoxLayout(full_);
  full->setContentsMargins(0, 0, 0, 0);
  full->setSpacing(0);
  header_ = new InspectorHeader(full_);
  connect(header_, &InspectorHeader::nicknameActivated, this, [this] {
    // The nickname is edited in the Origin tab's field: open it there, focused and selected.
    setTab(InspectorTab::info);
    // info() returns a page that is built and filled, so the field can be looked up even if the
    // tab was never opened before. If no field has that name, the view just stays on the tab.
    if (auto* field = info()->findChild<QLineEdit*>(QStringLiteral("inspector.nickname"))) {
      scroll_->ensureWidgetVisible(field);
      field->setFocus(Qt::OtherFocusReason);
      field->selectAll();
    }
  });
  auto* headerBox = new QHBoxLayout;
  headerBox->setContentsMargins(14, 0, 14, 0);
  headerBox->addWidget(header_);
  full->addLayout(headerBox);
  picker_ = new InspectorSectionPicker(tab_, full_);
  auto* pickerBox = new QHBoxLayout;
  pickerBox->setContentsMargins(14, 8, 14, 8);
  pickerBox->addWidget(picker_);
  full->addLayout(pickerBox);
  scroll_ = new QScrollArea(full_);
  scroll_->setObjectName(QStringLiteral("inspector.scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  slimBronzeScrollbar(scroll_);
  // Made without a parent because setWidget below passes it to the scroll area, which then owns
  // it.
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("inspectorContent"));
  // The pane's card shows through the scroll area.
  scroll_->setStyleSheet(
      QStringLiteral("QScrollArea, QWidget#inspectorContent { background: transparent; }"));
  pages_ = new QVBoxLayout(content_);
  pages_->setContentsMargins(22, 14, 22, 8);
  pages_->setSpacing(0);
  // Only the first tab is built now; the others when first shown.
  summary_ = new SummaryDossier(content_);
  pages_->addWidget(summary_);
  pages_->addStretch(1);
  scroll_->setWidget(content_);
  scroll_->viewport()->setAutoFillBackground(false);
  full->addWidget(scroll_, 1);
  column->addWidget(full_, 1);

  empty_ = new QWidget(this);
  empty_->setObjectName(QStringLiteral("inspector.empty"));
  auto* emptyColumn = new QVBoxLayout(empty_);
  emptyColumn->addStretch(1);
  emptyColumn->addWidget(new SymbolView("hand.tap"_sym, 40, Palette::textTertiary(), empty_), 0,
                         Qt::AlignHCenter);
  QLabel* emptyTitle = tolv::label(QStringLiteral("No Pok\u00e9mon Selected"),
                                   tolv::font(17, QFont::DemiBold), Palette::titleText(), empty_);
  emptyTitle->setObjectName(QStringLiteral("inspector.empty.title"));
  emptyColumn->addWidget(emptyTitle, 0, Qt::AlignHCenter);
  emptyColumn->addWidget(tolv::label(QStringLiteral("Select a slot to inspect its Pok\u00e9mon."),
                                     tolv::font(13, QFont::Normal), Palette::textSecondary(), empty_),
                         0, Qt::AlignHCenter);
  emptyColumn->addStretch(1);
  column->addWidget(empty_, 1);

  connect(export_, &QToolButton::clicked, this, [this] {
    // The button is hidden in the empty state, and this test covers a click that arrives without a
    // presentation. The pointer refers to the view's own member, which the next refresh replaces.
    if (location_ && presentation_)
      SavePanels::exportPk3(*location_, document_, this, &*presentation_);
  });
  connect(picker_, &InspectorSectionPicker::tabChosen, this, &InspectorView::setTab);
  connect(&document_, &SaveDocument::loadedChanged, this, &InspectorView::refresh);
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &InspectorView::refresh);
  connect(&DozoduzProfile::shared(), &DozoduzProfile::preferredGameChanged, this, &InspectorView::refresh);
  // No presentation exists yet, so this call settles the picker and page visibility without
  // filling anything. refresh then loads the data and fills the page.
  setTab(tab_);
  refresh();
}

bool InspectorView::showsEmptyState() const
{
  return !presentation_.has_value();
}

StatsTab* InspectorView::stats()
{
  ensureTab(InspectorTab::stats);
  return stats_;
}

MovesTab* InspectorView::moves()
{
  ensureTab(InspectorTab::moves);
  return moves_;
}

InfoTab* InspectorView::info()
{
  ensureTab(InspectorTab::info);
  return info_;
}

// Returns null for a tab not built yet and does not build it, unlike stats(), moves() and info().
QWidget* InspectorView::page(InspectorTab tab) const
{
  switch (tab) {
  case InspectorTab::summary:
    return summary_;
  case InspectorTab::stats:
    return stats_;
  case InspectorTab::moves:
    return moves_;
  case InspectorTab::info:
    return info_;
  }
  return nullptr;
}

// Builds a page the first time it is asked for and fills it at once if a Pokémon is shown, so
// callers such as info() get a page ready for use even while another tab is in front.
void InspectorView::ensureTab(InspectorTab tab)
{
  if (page(tab))
    return;
  QWidget* built = nullptr;
  switch (tab) {
  case InspectorTab::summary:
    return;
  case InspectorTab::stats:
    built = stats_ = new StatsTab(content_);
    break;
  case InspectorTab::moves:
    built = moves_ = new MovesTab(content_);
    break;
  case InspectorTab::info:
    built = info_ = new InfoTab(strict_, content_);
    connect(info_, &InfoTab::strictChanged, this, [this](bool strict) {
      strict_ = strict;
      // The Moves page takes the strict setting as well, so the pages are marked stale together;
      // the visible one is refilled now and the rest when shown.
      stale_.fill(true);
      refreshTab(tab_);
    });
    break;
  }
  // The pages keep the tab order, before the closing stretch.
  int position = 0;
  // Counts the pages already built that come before this one. With Summary and Info present, Moves
  // gets position 1: Summary counts, the missing Stats does not, and the loop stops at Moves,
  // placing it between the two.
  for (const InspectorTab earlier :
       {InspectorTab::summary, InspectorTab::stats, InspectorTab::moves, InspectorTab::info}) {
    if (earlier == tab)
      break;
    position += page(earlier) ? 1 : 0;
  }
  built->setVisible(tab == tab_);
  pages_->insertWidget(position, built);
  stale_[static_cast<std::size_t>(tab)] = true;
  refreshTab(tab);
}

void InspectorView::setTab(InspectorTab tab)
{
  // Has to be set before ensureTab, which compares it with the tab to decide whether a new page
  // starts visible.
  tab_ = tab;
  picker_->setTab(tab);
  ensureTab(tab);
  for (const InspectorTab each :
       {InspectorTab::summary, InspectorTab::stats, InspectorTab::moves, InspectorTab::info})
    if (QWidget* shown = page(each))
      shown->setVisible(each == tab);
  refreshTab(tab);
}

void InspectorView::refresh()
{
  location_ = browser_.selectedSlot();
  // Everything drawn from the old slot is dropped before the new one is looked up. If no save is
  // loaded, no slot selected or the slot has no record, presentation_ stays empty, which is what
  // showsEmptyState reports and what stops refreshTab.
  presentation_.reset();
  editor_.reset();
  report_.reset();
  const auto* save = std::get_if<quarn::GBASave>(&document_.loaded());
  std::optional<quarn::Pk3> record;
  if (save && location_)
    record = BrowserModel::pokemon(*location_, *save);
  if (!record) {
    full_->hide();
    export_->hide();
    badge_->hide();
    empty_->show();
    return;
  }
  GameDataService& data = GameDataService::shared();
  const quarn::GameVersion version = DozoduzProfile::shared().resolvedVersion(save);
  presentation_.emplace(*record, data);
  editor_.emplace(document_, browser_, *location_, save->variant(), version, data);
  report_ = legality(*record, *save, version, data);

  // The Pokémon's accent reaches every control of the tabs through the palette.
  QPalette tinted = palette();
  // Starts from the view's own palette and tints full_ alone, so accents do not build up from one
  // Pokémon to the next and the title row keeps its colours.
  tinted.setColor(QPalette::Highlight, accentColor(*presentation_));
  full_->setPalette(tinted);

  empty_->hide();
  full_->show();
  export_->show();
  badge_->show();
  badge_->setReport(report_);
  header_->setPresentation(*presentation_, *location_);
  stale_.fill(true);
  refreshTab(tab_);
}

void InspectorView::refreshTab(InspectorTab tab)
{
  const auto index = static_cast<std::size_t>(tab);
  // Leaving early keeps the stale mark, so a page that could not be filled yet gets its data on a
  // later call. The tab's enum value is its index into stale_, so the values must stay within that
  // array.
  if (!presentation_ || !editor_ || !stale_[index] || !page(tab))
    return;
  stale_[index] = false;
  switch (tab) {
  case InspectorTab::summary:
    summary_->setPresentation(*presentation_, report_);
    break;
  case InspectorTab::stats:
    stats_->setEditor(*editor_, *presentation_);
    break;
  case InspectorTab::moves:
    moves_->setEditor(*editor_, *presentation_, strict_);
    break;
  case InspectorTab::info:
    info_->setEditor(*editor_, *presentation_, strict_);
    break;
  }
  // Tab goes from the tab bar into the page, whenever its parts were built.
  placeTabStopsAfter(picker_->cell(InspectorTab::info), page(tab));
}

} // namespace ostrel
