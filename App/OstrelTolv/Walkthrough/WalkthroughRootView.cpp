#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Walkthrough/WalkChapterScrubber.h"
#include "OstrelTolv/Walkthrough/WalkHeaderRow.h"
#include "OstrelTolv/Walkthrough/WalkJourneyBar.h"
#include "OstrelTolv/Walkthrough/WalkReadingPane.h"
#include "OstrelTolv/Walkthrough/WalkSearchResultsPane.h"
#include "OstrelTolv/Walkthrough/WalkTrainerStrip.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"
#include "OstrelTolv/Walkthrough/WalkthroughGymsBoard.h"
#include "OstrelTolv/Walkthrough/WalkthroughLegendariesBoard.h"

namespace ostrel {

namespace {

QLabel* centredLabel(const QString& text, const QFont& font, const QColor& color)
{
  auto* label = tolv::label(text, font, color);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// A board lens on its card.
QWidget* boardPanel(QWidget* board)
{
  auto* card = new PanelCard(12);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(20, 18, 8, 12);
  column->addWidget(board);
  return card;
}

} // namespace

WalkthroughRootView::WalkthroughRootView(WalkthroughModel& model, WalkthroughViewHost host, QWidget* parent)
    : QWidget(parent), model_(model), host_(std::move(host))
{
  setObjectName(QStringLiteral("pane.walkthrough"));
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 0, 16, 16);
  faces_ = new QStackedWidget;
  faces_->addWidget(makeUnavailable());
  faces_->addWidget(makeChooser());
  faces_->addWidget(makeResolved());
  outer->addWidget(faces_);
  connect(&model_, &WalkthroughModel::changed, this, &WalkthroughRootView::refreshView);
  refreshView();
}

WalkthroughRootView* WalkthroughRootView::forDocument(SaveDocument& document, DozoduzProfile& profile,
                                                      WalkthroughViewHost host, QWidget* parent)
{
  if (!host.setPreferredGame)
    host.setPreferredGame = [&profile](quarn::GameVersion version) { profile.setPreferredGame(version); };
  auto* holder = new QObject;
  WalkthroughModel* model = WalkthroughModel::forDocument(document, profile, holder);
  auto* view = new WalkthroughRootView(*model, std::move(host), parent);
  holder->setParent(view);
  // The first refresh runs before the pane is shown, so it never appears empty.
  model->refresh();
  return view;
}

QWidget* WalkthroughRootView::makeUnavailable()
{
  auto* face = new QWidget;
  face->setObjectName(QStringLiteral("walkUnavailable"));
  auto* column = new QVBoxLayout(face);
  column->setSpacing(14);
  column->addStretch(1);
  auto* symbol = new SymbolView("exclamationmark.icloud"_sym, 42, Palette::textTertiary());
  column->addWidget(symbol, 0, Qt::AlignHCenter);
  column->addWidget(centredLabel(QStringLiteral("Walkthrough Unavailable"), tolv::font(22, QFont::DemiBold),
                                 Palette::titleText()));
  column->addWidget(centredLabel(QStringLiteral("The bundled game-data library couldn’t be opened."),
                                 tolv::font(12, QFont::Normal), Palette::textSecondary()));
  column->addStretch(1);
  return face;
}

QWidget* WalkthroughRootView::makeChooser()
{
  auto* face = new QWidget;
  face->setObjectName(QStringLiteral("walkChooser"));
  auto* outer = new QVBoxLayout(face);
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(scroll);
  auto* canvas = new QWidget;
  canvas->setAttribute(Qt::WA_TranslucentBackground);
  auto* centring = new QHBoxLayout(canvas);
  auto* card = new PanelCard(22);
  card->setMaximumWidth(520);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(40, 40, 40, 40);
  column->setSpacing(22);
  auto* head = new QVBoxLayout;
  head->setSpacing(10);
  head->addWidget(new SymbolView("gamecontroller"_sym, 42, Palette::textTertiary()), 0, Qt::AlignHCenter);
  head->addWidget(centredLabel(QStringLiteral("Choose Your Game"), tolv::font(24, QFont::DemiBold),
                               Palette::titleText()));
  auto* blurb = centredLabel(
      QStringLiteral(
          "The Walkthrough is version-exact — every chapter, step and reward is tuned to one specific "
          "game. Pick the one you’re playing, or just open a save file and it’s detected for you."),
      tolv::font(12, QFont::Normal), Palette::textSecondary());
  blurb->setFixedWidth(430);
  // A wrapped label in a centred column keeps its full height only when asked.
  blurb->setMinimumHeight(blurb->heightForWidth(430));
  head->addWidget(blurb, 0, Qt::AlignHCenter);
  column->addLayout(head);
  auto* rows = new QVBoxLayout;
  rows->setSpacing(10);
  for (quarn::GameVersion version : quarn::allGameVersions) {
    const QString name = walkVersionName(version);
    auto* button = new ChromeButton(ChromeButtonStyle::ghostBronzeProminent, QString());
    button->setObjectName(QStringLiteral("walkChoose.") + QString::fromUtf8(quarn::rawValue(version)));
    button->setToolTip(QStringLiteral("Open the Walkthrough for Pokémon ") + name);
    button->setAccessibleName(name);
    button->setMinimumWidth(300);
    button->setMaximumWidth(300);
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(14, 8, 14, 8);
    line->setSpacing(10);
    line->addWidget(new SymbolView("cartridge.fill"_sym, 14, withOpacity(Palette::gold(), 0.85)));
    auto* title = tolv::label(name, tolv::font(16, QFont::DemiBold), Palette::bronzeText());
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(title);
    line->addStretch(1);
    auto* region = tolv::label(QString::fromUtf8(quarn::region(version)), tolv::font(12, QFont::Medium),
                               Palette::textSecondary());
    region->setObjectName(button->objectName() + QStringLiteral(".region"));
    region->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(region);
    button->setMinimumHeight(38);
    connect(button, &QAbstractButton::clicked, this, [this, version] {
      if (host_.setPreferredGame)
        host_.setPreferredGame(version);
      model_.scheduleRefresh();
      refreshView();
    });
    rows->addWidget(button, 0, Qt::AlignHCenter);
  }
  column->addLayout(rows);
  centring->addStretch(1);
  centring->addWidget(card, 0, Qt::AlignVCenter);
  centring->addStretch(1);
  scroll->setWidget(canvas);
  canvas->setAutoFillBackground(false);
  outer->addWidget(scroll);
  return face;
}

QWidget* WalkthroughRootView::makeResolved()
{
  auto* block = new WalkContentBlock(16);
  block->setObjectName(QStringLiteral("walkResolved"));
  auto* column = new QVBoxLayout(block);
  column->setContentsMargins(18 + 6, 18 + 2, 18 + 6, 18 + 10);
  column->setSpacing(12);

  header_ = new WalkHeaderRow;
  connect(header_, &WalkHeaderRow::versionChosen, this, [this](quarn::GameVersion version) {
    if (host_.setPreferredGame)
      host_.setPreferredGame(version);
    model_.scheduleRefresh();
  });
  connect(header_->search(), &WalkSearchField::textEdited, this,
          [this](const QString& text) { model_.setSearchText(text); });
  connect(header_->search(), &WalkSearchField::expandedToggled, this,
          [this](bool expanded) { model_.setSearchExpanded(expanded); });
  column->addWidget(header_);

  journey_ = new WalkJourneyBar;
  connect(journey_, &WalkJourneyBar::phaseSelected, this,
          [this](WalkPhase phase) { model_.selectPhase(phase); });
  connect(journey_, &WalkJourneyBar::lensToggled, this, [this](WalkLens lens) { model_.toggleLens(lens); });
  connect(journey_->chips(), &WalkFilterChips::incompleteToggled, this,
          [this](bool on) { model_.setFilterIncomplete(on); });
  connect(journey_->chips(), &WalkFilterChips::missablesToggled, this,
          [this](bool on) { model_.setFilterMissables(on); });
  column->addWidget(journey_);
  strip_ = new WalkTrainerStrip;
  column->addWidget(strip_);

  lensArea_ = new QStackedWidget;
  chapterArea_ = new QWidget;
  auto* chapterColumn = new QVBoxLayout(chapterArea_);
  chapterColumn->setContentsMargins(0, 0, 0, 0);
  chapterColumn->setSpacing(12);
  scrubber_ = new WalkChapterScrubber;
  connect(scrubber_, &WalkChapterScrubber::chapterSelected, this,
          [this](std::int64_t chapterID) { model_.selectChapter(chapterID); });
  chapterColumn->addWidget(scrubber_);
  lower_ = new QStackedWidget;
  results_ = new WalkSearchResultsPane;
  connect(
      results_, &WalkSearchResultsPane::stepChosen, this,
      [this](std::int64_t chapterID, std::int64_t stepID) { model_.selectSearchResult(chapterID, stepID); });
  readingPane_ = new WalkReadingPane(model_, {.focusSearch =
                                                  [this] {
                                                    model_.setSearchExpanded(true);
                                                    header_->search()->focusField();
                                                  },
                                              .openInDozoduz = host_.openInDozoduz,
                                              .openTrainer = host_.openTrainer,
                                              .openItem = host_.openItem});
  lower_->addWidget(readingPane_);
  lower_->addWidget(results_);
  chapterColumn->addWidget(lower_, 1);
  lensArea_->addWidget(chapterArea_);
  gymsBoard_ = new WalkthroughGymsBoard;
  legendariesBoard_ = new WalkthroughLegendariesBoard([this](int nationalDex) {
    if (host_.openInDozoduz)
      host_.openInDozoduz(nationalDex);
  });
  gymsPanel_ = boardPanel(gymsBoard_);
  legendariesPanel_ = boardPanel(legendariesBoard_);
  lensArea_->addWidget(gymsPanel_);
  lensArea_->addWidget(legendariesPanel_);
  column->addWidget(lensArea_, 1);
  return block;
}

void WalkthroughRootView::refreshView()
{
  if (!model_.sources().walkthroughStore()) {
    face_ = Face::unavailable;
  } else if (model_.isUnresolved()) {
    face_ = Face::chooser;
  } else {
    face_ = Face::resolved;
    refreshResolved();
  }
  faces_->setCurrentIndex(static_cast<int>(face_));
  presentErrors();
}

void WalkthroughRootView::refreshResolved()
{
  const LoadedSave& save = model_.sources().loaded();
  const bool hasSave = !std::holds_alternative<std::monostate>(save);
  const quarn::GameVersion version = model_.version();
  header_->showState(save, version, DozoduzProfile::choosableVersions(save));
  header_->search()->showState(model_.searchText(), model_.searchExpanded());

  const int badges = model_.milestones() ? static_cast<int>(model_.milestones()->badgeCount) : 0;
  journey_->showState(model_.phaseSummaries(), model_.selectedPhase(), model_.lens(), hasSave, badges,
                      version, model_.filterIncomplete(), model_.filterMissables());

  const auto lens = model_.lens();
  const bool showStrip = hasSave && model_.milestones() && lens != WalkLens::legendaries;
  if (showStrip)
    strip_->showMilestones(*model_.milestones());
  strip_->setVisible(showStrip);
  lensArea_->setCurrentWidget(!lens                     ? chapterArea_
                              : *lens == WalkLens::gyms ? gymsPanel_
                                                        : legendariesPanel_);
  // A board picked anew starts at the first battles.
  if (lens != WalkLens::gyms)
    gymsBoard_->setShowRematch(false);
  if (lens == WalkLens::gyms)
    gymsBoard_->setContext(version, model_.saveState(), model_.sources().encyclopedia(),
                           model_.spine() ? model_.spine()->badgeOrder() : std::vector<std::int64_t>{});
  else if (lens == WalkLens::legendaries)
    legendariesBoard_->setRows(version, model_.legendaryRows(), hasSave);
  if (lens)
    return;
  const auto& spine = model_.spine();
  if (spine && indexedSpineLoad_ != model_.spineLoads()) {
    searchIndex_ = WalkSearchIndex(*spine);
    indexedSpineLoad_ = model_.spineLoads();
  }
  const QString query = WalkSearchText::query(model_.searchText());
  const bool searching = !query.isEmpty();
  std::function<bool(std::int64_t)> dimmed;
  if (searching && spine)
    dimmed = [this, &query](std::int64_t chapterID) {
      return !searchIndex_.chapterMatches(query, chapterID);
    };
  scrubber_->showState(model_.scrubberChapters(), spine ? &*spine : nullptr, model_.grader(), hasSave,
                       model_.currentChapterID(), model_.playerChapterID(), model_.selectedChapterID(),
                       dimmed);
  refreshSearch(searching);
}

void WalkthroughRootView::refreshSearch(bool searchActive)
{
  const auto& spine = model_.spine();
  if (searchActive && spine) {
    results_->showResults(
        WalkSearchResults::build(*spine, searchIndex_, WalkSearchText::query(model_.searchText()),
                                 model_.grader(), model_.filterIncomplete(), model_.filterMissables()));
    lower_->setCurrentWidget(results_);
  } else {
    lower_->setCurrentWidget(readingPane_);
    readingPane_->refresh();
  }
}

void WalkthroughRootView::putAway()
{
  model_.setAway(true);
}

void WalkthroughRootView::showDefaultState()
{
  readingPane_->closeOverlays();
  // Every list and board starts at its top; the scrubber places its selection as a new one does.
  for (auto* area : findChildren<QAbstractScrollArea*>()) {
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->minimum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
  }
  scrubber_->placeAsNew();
  model_.showDefaultState();
}

void WalkthroughRootView::presentErrors()
{
  if (alertShowing_ || (!model_.tickError() && !model_.noteError()))
    return;
  alertShowing_ = true;
  // Shown once the current change has settled, never from inside it.
  QTimer::singleShot(0, this, [this] {
    if (const auto tick = model_.tickError()) {
      Alert::ask(this, {QStringLiteral("Couldn’t Save Progress"), *tick, {QStringLiteral("OK")}});
      model_.clearTickError();
    }
    if (const auto note = model_.noteError()) {
      Alert::ask(this, {QStringLiteral("Couldn’t Save Note"), *note, {QStringLiteral("OK")}});
      model_.clearNoteError();
    }
    alertShowing_ = false;
  });
}

void WalkthroughRootView::keyPressEvent(QKeyEvent* event)
{
  if (face_ == Face::resolved && event->matches(QKeySequence::Find)) {
    model_.setSearchExpanded(true);
    header_->search()->focusField();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

} // namespace ostrel
