#include "OstrelTolv/Shell/RootView.h"

#include <functional>
#include <variant>

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AccessibilityPrefs.h"
#include "OstrelTolv/Design/FirstFrame.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/OrnateHeaderBar.h"
#include "OstrelTolv/Design/ResettablePane.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"
#include "OstrelTolv/Gen1/Gen1BrowserView.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2BrowserView.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Gen3/BrowserView.h"
#include "OstrelTolv/Gen3/CreationSheet.h"
#include "OstrelTolv/Gen4/Gen4BrowserView.h"
#include "OstrelTolv/Gen5/Gen5BrowserView.h"
#include "OstrelTolv/ItemTolv/ItemTolvRootView.h"
#include "OstrelTolv/Records/RecordsRootView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/NavRail.h"
#include "OstrelTolv/Shell/PanePlaceholder.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Shell/UpdateOptInPrompt.h"
#include "OstrelTolv/Shell/WelcomeView.h"
#include "OstrelTolv/Walkthrough/WalkthroughRootView.h"

namespace ostrel {
namespace {

// The pane-swap fade: ease-in-out over 0.28 s.
constexpr int paneSwapMilliseconds = 280;

bool isSaveEditor(AppTab tab, LoadedSaveKind loaded)
{
  return tab == AppTab::workbench && loaded != LoadedSaveKind::none;
}

void openCreationSheet(QDialog* sheet)
{
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
}

} // namespace

HeaderFlags RootView::headerFlags(AppTab tab, LoadedSaveKind loaded, const VersionQuery& hasTrainers,
                                  const VersionQuery& hasEVTraining)
{
  HeaderFlags flags;
  flags.showsSaveActions = isSaveEditor(tab, loaded);
  flags.showsAdd = true;
  flags.showsGuides = true;
  flags.showsMoveDex = tab == AppTab::dozoduz;
  flags.showsLocationDex = tab == AppTab::walkthrough;
  flags.showsTrainers = tab == AppTab::walkthrough && hasTrainers && hasTrainers();
  flags.showsEvents =
      (tab == AppTab::walkthrough || tab == AppTab::itemTolv) && loaded == LoadedSaveKind::gen3;
  flags.showsCompare = tab == AppTab::dozoduz;
  flags.showsEVTraining = tab == AppTab::dozoduz && hasEVTraining && hasEVTraining();
  return flags;
}

namespace {

// The root's column, which starts the backdrop at a new size before it lays out the children: a resize
// reaches the layout before the root's own resize event, and each child it resizes starts its chrome on the
// painting threads. The backdrop is what a frame paints first, and the largest, so it goes ahead of them.
class BackdropFirstColumn : public QVBoxLayout {
public:
  BackdropFirstColumn(QWidget* parent, std::function<void(const QRect&)> before)
      : QVBoxLayout(parent), before_(std::move(before))
  {
  }
  void setGeometry(const QRect& area) override
  {
    before_(area);
    QVBoxLayout::setGeometry(area);
  }

private:
  std::function<void(const QRect&)> before_;
};

} // namespace

RootView::RootView(SaveDocument& document, BrowserModel& browser, UpdateManager& updates, AppTab initialTab,
                   QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser), updates_(updates), tab_(initialTab)
{
  setObjectName(QStringLiteral("root"));
  setMinimumSize(1100, 720);
  background_ = new SuedeBackground(this);
  background_->lower();
  auto* column = new BackdropFirstColumn(this, [this](const QRect& area) {
    static_cast<SuedeBackground*>(background_)->prepareFor(area.size(), mapTo(window(), QPoint()));
  });
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  header_ = new OrnateHeaderBar({}, this);
  column->addWidget(header_);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  rail_ = new NavRail(this);
  rail_->setTab(tab_);
  row->addWidget(rail_);
  paneHolder_ = new QVBoxLayout;
  paneHolder_->setSpacing(0);
  row->addLayout(paneHolder_, 1);
  column->addLayout(row, 1);

  connect(rail_, &NavRail::tabSelected, this, &RootView::setTab);
  // The open save's game is one the player owns, whichever tab is showing; so is the game it resolves to
  // once the player chooses the other version of its pair.
  connect(&document_, &SaveDocument::loadedChanged, this, [this] {
    DozoduzProfile::shared().noteOpened(document_);
    refreshHeader();
    refreshPane();
  });
  // A change of the preferred game can change the resolved version, and with it the editor and the tiles.
  connect(&DozoduzProfile::shared(), &DozoduzProfile::preferredGameChanged, this, [this] {
    DozoduzProfile::shared().noteOpened(document_);
    refreshHeader();
    refreshPane();
  });
  connect(&updates_, &UpdateManager::showOptInPromptChanged, this, &RootView::refreshOptIn);

  // Everything inside the window, sheets included, opens guides through the root view.
  setOpenTolvGuide(this, [this](const QString& guideID) { openTolvGuide(guideID); });

  refreshHeader();
  refreshPane();
  refreshOptIn();
  setUpOverlays();
}

RootView::~RootView() = default;

void RootView::setTab(AppTab tab)
{
  if (tab == tab_) {
    rail_->setTab(tab);
    return;
  }
  tab_ = tab;
  rail_->setTab(tab);
  refreshHeader();
  refreshPane();
  emit tabChanged(tab);
}

void RootView::refreshHeader()
{
  const LoadedSaveKind loaded = kind(document_.loaded());
  const auto resolved = [this] { return DozoduzProfile::shared().resolvedVersion(document_); };
  const HeaderFlags flags = headerFlags(
      tab_, loaded, [&] { return DozoduzService::shared().hasTrainers(resolved()); },
      [&] { return DozoduzService::shared().hasEVTraining(resolved()); });
  HeaderBarConfig actions;
  actions.addAction = [this] { addPokemon(); };
  actions.exportAction = [this] { SavePanels::exportSave(document_, window()); };
  actions.settingsAction = [this] { browser_.setSettingsPresented(true); };
  actions.infoAction = [this] { present([](Presentation& p) { p.showWhatsNew = true; }); };
  actions.guidesAction = [this] {
    present([](Presentation& p) {
      p.guidesInitialGuideID.reset();
      p.showTolvGuides = true;
    });
  };
  actions.compareAction = [this] { present([](Presentation& p) { p.showTolvCompare = true; }); };
  actions.trainersAction = [this] { present([](Presentation& p) { p.showTolvTrainers = true; }); };
  actions.eventsAction = [this] { present([](Presentation& p) { p.showSpecialEvents = true; }); };
  actions.evTrainingAction = [this] { present([](Presentation& p) { p.showTolvEVTraining = true; }); };
  actions.moveDexAction = [this] { present([](Presentation& p) { p.showMoveDex = true; }); };
  actions.locationDexAction = [this] { present([](Presentation& p) { p.showLocationDex = true; }); };
  actions.showsSaveActions = flags.showsSaveActions;
  actions.showsAdd = flags.showsAdd;
  actions.showsGuides = flags.showsGuides;
  actions.showsMoveDex = flags.showsMoveDex;
  actions.showsLocationDex = flags.showsLocationDex;
  actions.showsTrainers = flags.showsTrainers;
  actions.showsEvents = flags.showsEvents;
  actions.showsCompare = flags.showsCompare;
  actions.showsEVTraining = flags.showsEVTraining;
  header_->setConfiguration(std::move(actions));
}

void RootView::addPokemon()
{
  switch (kind(document_.loaded())) {
  case LoadedSaveKind::gen3:
    browser_.presentCreation(std::nullopt, std::get_if<quarn::GBASave>(&document_.loaded()));
    break;
  case LoadedSaveKind::gen1:
    present([](Presentation& p) { p.gen1CreatePresented = true; });
    openCreationSheet(
        new Gen1CreationSheet(document_, DozoduzProfile::shared().resolvedVersion(document_), window()));
    break;
  case LoadedSaveKind::gen2:
    present([](Presentation& p) { p.gen2CreatePresented = true; });
    openCreationSheet(
        new Gen2CreationSheet(document_, DozoduzProfile::shared().resolvedVersion(document_), window()));
    break;
  case LoadedSaveKind::gen4:
    present([](Presentation& p) { p.gen4CreatePresented = true; });
    if (auto* pane = qobject_cast<ModernBrowserView*>(pane_))
      pane->presentCreation();
    break;
  case LoadedSaveKind::gen5:
    present([](Presentation& p) { p.gen5CreatePresented = true; });
    if (auto* pane = qobject_cast<ModernBrowserView*>(pane_))
      pane->presentCreation();
    break;
  case LoadedSaveKind::none:
    break;
  }
}

void RootView::openInDozoduz(int species)
{
  present([species](Presentation& p) { p.dozoduzJumpTarget = species; });
  const bool reused = tab_ == AppTab::dozoduz || keptPanes_.count(AppTab::dozoduz) > 0;
  setTab(AppTab::dozoduz);
  // A view shown or kept takes the jump now; a new one took it when built.
  if (auto* view = qobject_cast<DozoduzRootView*>(pane_); view && reused)
    view->model().setJumpTarget(species);
}

void RootView::openInItemTolv(int item)
{
  present([item](Presentation& p) { p.itemTolvJumpTarget = item; });
  const bool shown = tab_ == AppTab::itemTolv;
  const auto kept = keptPanes_.find(AppTab::itemTolv);
  const QWidget* keptView = kept == keptPanes_.end() ? nullptr : kept->second;
  setTab(AppTab::itemTolv);
  if (auto* view = qobject_cast<ItemTolvRootView*>(pane_); view && (shown || view == keptView))
    view->openItem(item);
}

void RootView::openTrainer(int trainerID)
{
  present([trainerID](Presentation& p) {
    p.trainersInitialID = trainerID;
    p.showTolvTrainers = true;
  });
}

void RootView::openTolvGuide(const QString& guideID)
{
  present([&guideID](Presentation& p) {
    p.guidesInitialGuideID = guideID;
    p.showTolvGuides = true;
  });
}

QWidget* RootView::makePane()
{
  const LoadedSaveKind loaded = kind(document_.loaded());
  const auto placeholder = [this](const QString& title, const QString& id) {
    auto* pane = new PanePlaceholder(title, tab_ != AppTab::workbench);
    pane->setObjectName(QStringLiteral("pane.") + id);
    return pane;
  };
  switch (tab_) {
  case AppTab::workbench:
    switch (loaded) {
    case LoadedSaveKind::gen3: {
      // The workbench opens on its inspector's legality report: the tables the report reads are read on a
      // worker while the workbench is built.
      GameDataService::shared().warmUpLegality(DozoduzProfile::shared().resolvedVersion(document_));
      auto* workbench = new BrowserView(document_, browser_, makeGen3Inspector, this);
      workbench->setObjectName(QStringLiteral("pane.gen3"));
      workbench->setCreationSheetFactory(
          [this](SaveDocument& document, BrowserModel& browser, QWidget* parent) -> QWidget* {
            if (defaults_)
              return new CreationSheet(document, browser, *defaults_, parent->window());
            return new CreationSheet(document, browser, parent->window());
          });
      return workbench;
    }
    case LoadedSaveKind::gen1: {
      auto* pane = new Gen1BrowserView(document_, DozoduzProfile::shared().resolvedVersion(document_), this);
      pane->setObjectName(QStringLiteral("pane.gen1"));
      return pane;
    }
    case LoadedSaveKind::gen2: {
      auto* pane = new Gen2BrowserView(document_, DozoduzProfile::shared().resolvedVersion(document_), this);
      pane->setObjectName(QStringLiteral("pane.gen2"));
      return pane;
    }
    case LoadedSaveKind::gen4:
      return new Gen4BrowserView(document_, DozoduzProfile::shared().resolvedVersion(document_), this);
    case LoadedSaveKind::gen5:
      return new Gen5BrowserView(document_, DozoduzProfile::shared().resolvedVersion(document_), this);
    case LoadedSaveKind::none: {
      // The save being read replaces it before the first frame: the welcome view would be built and laid
      // out for nothing.
      if (paneKey_ && paneKey_->opening) {
        auto* opening = new QWidget;
        opening->setObjectName(QStringLiteral("pane.opening"));
        return opening;
      }
      auto* welcome = new WelcomeView([this] { SavePanels::open(document_, browser_, window()); });
      welcome->setObjectName(QStringLiteral("pane.welcome"));
      return welcome;
    }
    }
    break;
  case AppTab::dozoduz: {
    auto* view = new DozoduzRootView(document_, [this](const QString& guideID) { openTolvGuide(guideID); });
    // The target is used once: cleared when the Dozoduz has jumped to it.
    connect(&view->model(), &DozoduzRootModel::jumpTargetChanged, this, [this, view] {
      if (!view->model().jumpTarget())
        present([](Presentation& p) { p.dozoduzJumpTarget.reset(); });
    });
    if (presentation_.dozoduzJumpTarget)
      view->model().setJumpTarget(*presentation_.dozoduzJumpTarget);
    return view;
  }
  case AppTab::walkthrough:
    return WalkthroughRootView::forDocument(document_, DozoduzProfile::shared(),
                                            {.setPreferredGame = {},
                                             .openInDozoduz = [this](int species) { openInDozoduz(species); },
                                             .openTrainer = [this](int trainer) { openTrainer(trainer); },
                                             .openItem = [this](int item) { openInItemTolv(item); }});
  case AppTab::itemTolv: {
    auto* view = new ItemTolvRootView(
        document_, [this] { present([](Presentation& p) { p.showSpecialEvents = true; }); },
        presentation_.itemTolvJumpTarget, DozoduzService::shared(), DozoduzProfile::shared(),
        GameDataService::shared());
    view->setObjectName(QStringLiteral("pane.itemTolv"));
    connect(&view->model(), &ItemTolvModel::jumpTargetChanged, this, [this, view] {
      if (!view->model().jumpTarget())
        present([](Presentation& p) { p.itemTolvJumpTarget.reset(); });
    });
    return view;
  }
  case AppTab::records: {
    auto* records = new RecordsRootView(document_, DozoduzProfile::shared());
    records->setObjectName(QStringLiteral("pane.records"));
    return records;
  }
  }
  return placeholder(QString(), QStringLiteral("none"));
}

void RootView::dropStaleKeptPanes()
{
  const std::tuple key{kind(document_.loaded()), document_.openGeneration(),
                       DozoduzProfile::shared().resolvedVersion(document_)};
  if (keptFor_ == key)
    return;
  keptFor_ = key;
  for (auto& [tab, pane] : keptPanes_) {
    paneHolder_->removeWidget(pane);
    pane->deleteLater();
  }
  keptPanes_.clear();
}

void RootView::refreshPane()
{
  PaneKey key{tab_, kind(document_.loaded()), std::nullopt};
  if (isSaveEditor(key.tab, key.loaded))
    key.version = DozoduzProfile::shared().resolvedVersion(document_);
  key.opening = key.tab == AppTab::workbench && key.loaded == LoadedSaveKind::none && document_.readsAhead();
  dropStaleKeptPanes();
  if (paneKey_ == key)
    return;
  // Only a change the user sees fades: not the first pane, nor one built before the window's first frame.
  const bool animate =
      paneKey_.has_value() && isVisible() && painted_ && !AccessibilityPrefs::shared().reduceMotion();
  // Only a pane that can return to its starting state is kept; the others are built afresh.
  const bool keepOld = paneKey_ && paneKey_->loaded == key.loaded &&
                       !isSaveEditor(paneKey_->tab, key.loaded) &&
                       dynamic_cast<ResettablePane*>(pane_) != nullptr;
  if (pane_ && keepOld) {
    pane_->hide();
    dynamic_cast<ResettablePane*>(pane_)->putAway();
    keptPanes_[paneKey_->tab] = pane_;
  } else if (pane_) {
    paneHolder_->removeWidget(pane_);
    pane_->hide();
    pane_->deleteLater();
  }
  paneKey_ = key;
  // The save editors are inset on the sides and at the bottom; the companions and the welcome view are not.
  const bool inset = isSaveEditor(tab_, key.loaded);
  paneHolder_->setContentsMargins(inset ? 16 : 0, 0, inset ? 16 : 0, inset ? 16 : 0);
  if (const auto kept = keptPanes_.find(tab_); kept != keptPanes_.end()) {
    pane_ = kept->second;
    keptPanes_.erase(kept);
    // A kept pane shows as a newly built one would.
    if (auto* resettable = dynamic_cast<ResettablePane*>(pane_))
      resettable->showDefaultState();
    pane_->show();
  } else {
    pane_ = makePane();
    paneHolder_->addWidget(pane_);
  }
  if (animate) {
    auto* effect = new QGraphicsOpacityEffect(pane_);
    effect->setOpacity(0);
    pane_->setGraphicsEffect(effect);
    auto* fade = new QPropertyAnimation(effect, "opacity", pane_);
    fade->setDuration(paneSwapMilliseconds);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    QWidget* faded = pane_;
    connect(fade, &QPropertyAnimation::finished, faded, [faded] { faded->setGraphicsEffect(nullptr); });
    fade->start(QAbstractAnimation::DeleteWhenStopped);
  }
}

void RootView::refreshOptIn()
{
  if (updates_.showOptInPrompt() && !optIn_) {
    optIn_ = new UpdateOptInPrompt([this] { updates_.enableAutoUpdates(); },
                                   [this] { updates_.declineAutoUpdates(); }, updates_.feedHost(), this);
    optIn_->show();
    optIn_->raise();
    optIn_->setFocus();
  } else if (!updates_.showOptInPrompt() && optIn_) {
    optIn_->hide();
    optIn_->deleteLater();
    optIn_ = nullptr;
  }
}

void RootView::prepareBackdrop()
{
  if (QWidget* top = window(); top->layout())
    top->layout()->activate();
  static_cast<SuedeBackground*>(background_)->prepareFor(size(), mapTo(window(), QPoint()));
}

void RootView::runStartTask()
{
  // Warms the database and the species cache; a missing database answers nothing and the launch goes on.
  (void)GameDataService::shared().species(1);
  updates_.onLaunch();
  // What the views left out of the first frame is built from the next turn on, one piece per turn.
  FirstFrame::release();
}

void RootView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  background_->setGeometry(rect());
  placeToast();
}

void RootView::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // An error set before the window showed is shown now.
  QTimer::singleShot(0, this, &RootView::showErrorAlert);
  QTimer::singleShot(0, this, &RootView::showDamageAlert);
  // The start task waits for the first frame: it opens the database and may raise the update prompt, neither
  // of which that frame needs. A window that is not exposed (started minimized or covered) is not painted,
  // so it waits a bounded time: neither it nor the work staged after the frame depends on the exposure.
  startTaskWaitsForPaint_ = !startTaskScheduled_;
  if (startTaskWaitsForPaint_)
    QTimer::singleShot(startTaskWaitMilliseconds, this, &RootView::scheduleStartTask);
}

void RootView::paintEvent(QPaintEvent* event)
{
  QWidget::paintEvent(event);
  painted_ = true;
  FirstFrame::painted();
  scheduleStartTask();
}

void RootView::scheduleStartTask()
{
  if (!startTaskWaitsForPaint_)
    return;
  startTaskWaitsForPaint_ = false;
  startTaskScheduled_ = true;
  QTimer::singleShot(0, this, &RootView::runStartTask);
}

} // namespace ostrel
