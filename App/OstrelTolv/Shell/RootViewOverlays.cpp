// The root view's presentations over the window: the error alert, the "Saved" toast, dropped saves and the
// window-wide sheets.
#include <variant>

#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/GuideLinks.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Desktop/Alert.h"
#include "OstrelTolv/Desktop/SavePanels.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/DozoduzProfile.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Dozoduz/DozoduzCompareView.h"
#include "OstrelTolv/Dozoduz/DozoduzEVTrainingView.h"
#include "OstrelTolv/Dozoduz/DozoduzGuidesView.h"
#include "OstrelTolv/Dozoduz/DozoduzRootModel.h"
#include "OstrelTolv/Dozoduz/DozoduzRootView.h"
#include "OstrelTolv/Gen3/SpecialEventsSection.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"
#include "OstrelTolv/ReferenceBrowsers/LocationTolvView.h"
#include "OstrelTolv/ReferenceBrowsers/MoveTolvView.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Shell/AppChangelog.h"
#include "OstrelTolv/Shell/ChangelogView.h"
#include "OstrelTolv/Shell/PanePlaceholder.h"
#include "OstrelTolv/Shell/RootView.h"
#include "OstrelTolv/Shell/SettingsView.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "OstrelTolv/Shell/UpdateSheet.h"
#include "QuarnKit/Gen3/Gen3RivalName.h"

namespace ostrel {
namespace {

// The "Saved" capsule: a green seal and the word, on ink; clicks pass through it.
class SavedToast : public QWidget {
public:
  explicit SavedToast(QWidget* parent) : QWidget(parent)
  {
    setObjectName(QStringLiteral("root.savedToast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QFontMetrics metrics(tolv::font(14, QFont::DemiBold));
    setFixedSize(14 + 16 + 6 + metrics.horizontalAdvance(QStringLiteral("Saved")) + 14 + 16,
                 std::max(16, metrics.height()) + 14 + 12);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Room for the shadow: 8 px around, 3 px lower.
    const QRectF capsule = QRectF(rect()).adjusted(8, 4, -8, -8);
    const double radius = capsule.height() / 2;
    for (int step = 4; step >= 1; --step) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0, 0, 0, 22));
      painter.drawRoundedRect(capsule.translated(0, 3).adjusted(-step, -step, step, step), radius + step,
                              radius + step);
    }
    painter.setBrush(withOpacity(Palette::surfaceInk(), 0.94));
    painter.drawRoundedRect(capsule, radius, radius);
    ChromePaint::strokeRoundedRectInside(painter, capsule, radius, Palette::hairlineStrong(), 1);
    const QRectF seal(capsule.left() + 14, capsule.center().y() - 8, 16, 16);
    SymbolIcon::paint(painter, seal, "checkmark.seal.fill"_sym, Palette::positive());
    painter.setFont(tolv::font(14, QFont::DemiBold));
    painter.setPen(Palette::titleText());
    LaidOutText::draw(painter, QRectF(seal.right() + 6, capsule.top(), capsule.width(), capsule.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Saved"));
  }
};

// Where the toast comes from and goes to: above the window's top edge, transparent.
MotionLook savedToastHiddenLook()
{
  return {0.0, QPointF(0, -64), 1.0};
}

} // namespace

void RootView::setUpOverlays()
{
  setAcceptDrops(true);
  toast_ = new SavedToast(this);
  toast_->hide();
  toastTimer_.setSingleShot(true);
  toastTimer_.setInterval(savedToastMilliseconds);
  connect(&toastTimer_, &QTimer::timeout, this, [this] {
    // Out to the top edge with a fade, ease-out over 0.3 s (nothing plays under reduce motion).
    Motion::leave(toast_, savedToastHiddenLook(), {300, QEasingCurve::OutQuad});
    toast_->hide();
  });
  connect(&document_, &SaveDocument::saveConfirmationTokenChanged, this, &RootView::showSavedToast);
  // Queued: the alert runs its own loop, never inside the code that set the text.
  connect(&document_, &SaveDocument::errorMessageChanged, this, &RootView::showErrorAlert,
          Qt::QueuedConnection);
  connect(&document_, &SaveDocument::openGenerationChanged, this, [this] {
    damageAlertPending_ = document_.damageWarning().has_value();
    if (damageAlertPending_)
      QTimer::singleShot(0, this, &RootView::showDamageAlert);
  });
  connect(&browser_, &BrowserModel::settingsPresentedChanged, this, &RootView::syncSheets);
  connect(&updates_, &UpdateManager::showSheetChanged, this, &RootView::syncSheets);
  connect(this, &RootView::presentationChanged, this, &RootView::syncSheets);
  connect(&document_, &SaveDocument::loadedChanged, this, &RootView::syncSheets);
  // The install asks the document's question first and quits without a second one.
  updates_.setConfirmQuit([self = QPointer<RootView>(this)] {
    return !self || SavePanels::confirmQuitIfDirty(self->document_, self->window());
  });
}

void RootView::showErrorAlert()
{
  if (alertShowing_ || !isVisible() || !document_.errorMessage())
    return;
  alertShowing_ = true;
  // Every error text of the document shows under this one title; any way of closing the alert clears it.
  while (const auto message = document_.errorMessage()) {
    Alert::ask(window(), {QStringLiteral("Couldn\u2019t Open Save"), *message, {QStringLiteral("OK")}});
    if (document_.errorMessage() == message)
      document_.setErrorMessage(std::nullopt);
  }
  alertShowing_ = false;
  showDamageAlert();
}

void RootView::showDamageAlert()
{
  if (!damageAlertPending_ || alertShowing_ || !isVisible())
    return;
  damageAlertPending_ = false;
  const auto warning = document_.damageWarning();
  if (!warning)
    return;
  const QString name = document_.fileURL() ? QFileInfo(*document_.fileURL()).fileName() : QString();
  alertShowing_ = true;
  Alert::ask(window(), {QStringLiteral("\u201C%1\u201D Is Damaged").arg(name), *warning, {QStringLiteral("OK")}});
  alertShowing_ = false;
}

void RootView::showSavedToast()
{
  placeToast();
  const bool appearing = toast_->isHidden();
  toast_->show();
  toast_->raise();
  // In from the top edge with a fade, on a spring; a toast already up just stays.
  if (appearing)
    Motion::enter(toast_, savedToastHiddenLook(), MotionTiming::spring(0.22, 0.85));
  // A second confirmation restarts the time.
  toastTimer_.start();
}

void RootView::placeToast()
{
  if (toast_)
    toast_->move((width() - toast_->width()) / 2, 64 - 4);
}

std::optional<QUrl> RootView::firstDroppedSave(const QList<QUrl>& urls)
{
  static const QStringList extensions{QStringLiteral("sav"), QStringLiteral("srm"), QStringLiteral("sa1"),
                                      QStringLiteral("dsv")};
  for (const QUrl& url : urls) {
    if (!url.isLocalFile())
      continue;
    const QString name = QFileInfo(url.toLocalFile()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && extensions.contains(name.mid(dot + 1).toLower()))
      return url;
  }
  return std::nullopt;
}

bool RootView::openDroppedSave(const QList<QUrl>& urls)
{
  const auto url = firstDroppedSave(urls);
  if (!url)
    return false;
  // Declining keeps the current save; the drop is still taken.
  SavePanels::openFile(url->toLocalFile(), document_, browser_, window());
  return true;
}

void RootView::dragEnterEvent(QDragEnterEvent* event)
{
  if (event->mimeData()->hasUrls() && firstDroppedSave(event->mimeData()->urls()))
    event->acceptProposedAction();
}

void RootView::dropEvent(QDropEvent* event)
{
  if (event->mimeData()->hasUrls() && openDroppedSave(event->mimeData()->urls()))
    event->acceptProposedAction();
}

QDialog* RootView::sheet(const QString& name) const
{
  const auto it = sheets_.find(name);
  return it == sheets_.end() ? nullptr : it->second.data();
}

void RootView::syncSheet(const QString& name, bool wanted, const std::function<QDialog*()>& make)
{
  QPointer<QDialog>& slot = sheets_[name];
  if (wanted && !slot) {
    slot = make();
    slot->setObjectName(name + QStringLiteral(".dialog"));
    slot->open();
  } else if (!wanted && slot) {
    QDialog* closing = slot;
    slot = nullptr;
    closing->hide();
    closing->deleteLater();
  }
}

void RootView::syncSheets()
{
  const auto close = [this](auto change) { return [this, change] { present(change); }; };
  syncSheet(QStringLiteral("settings"), browser_.settingsPresented(), [this] {
    UserDefaults& defaults = defaults_ ? *defaults_ : UserDefaults::standard();
    auto* content = new SettingsView(defaults, DozoduzProfile::shared(), updates_,
                                     [this] { browser_.setSettingsPresented(false); });
    return sheetAround(content, this);
  });
  syncSheet(QStringLiteral("whatsNew"), presentation_.showWhatsNew, [this, close] {
    auto* content =
        new ChangelogView(AppChangelog::entries(), close([](Presentation& p) { p.showWhatsNew = false; }));
    return sheetAround(content, this);
  });
  syncSheet(QStringLiteral("update.sheet"), updates_.showSheet(), [this] {
    // The sheet's own close buttons dismiss through the manager, which clears the flag.
    return sheetAround(new UpdateSheet(updates_, {}), this);
  });
  syncSheet(QStringLiteral("tolvGuides"), presentation_.showTolvGuides, [this, close] {
    auto* view =
        new DozoduzGuidesView(DozoduzService::shared().mechanics(), presentation_.guidesInitialGuideID);
    return tolvReferenceSheet(this, view, 920, 640, close([](Presentation& p) {
                                p.showTolvGuides = false;
                                p.guidesInitialGuideID.reset();
                              }));
  });
  const quarn::GameVersion version = DozoduzProfile::shared().resolvedVersion(document_);
  syncSheet(QStringLiteral("tolvTrainers"), presentation_.showTolvTrainers, [this, close, version] {
    std::optional<std::string> rivalName;
    if (const auto* save = std::get_if<quarn::GBASave>(&document_.loaded()))
      rivalName = quarn::gen3RivalName(*save);
    trainersView_ = new DozoduzTrainersView(version, DozoduzService::shared().store(),
                                            presentation_.trainersInitialID, nullptr, std::move(rivalName));
    return tolvReferenceSheet(this, trainersView_.data(), 920, 640, close([](Presentation& p) {
                                p.showTolvTrainers = false;
                                p.trainersInitialID.reset();
                              }));
  });
  syncSheet(QStringLiteral("moveDex"), presentation_.showMoveDex, [this, close, version] {
    auto* view =
        new MoveTolvView(version, std::nullopt, DozoduzService::shared().store(), GameDataService::shared());
    return tolvReferenceSheet(this, view, 900, 640, close([](Presentation& p) { p.showMoveDex = false; }));
  });
  syncSheet(QStringLiteral("locationDex"), presentation_.showLocationDex, [this, close, version] {
    auto* view = new LocationTolvView(version, DozoduzService::shared().store());
    return tolvReferenceSheet(this, view, 900, 640,
                              close([](Presentation& p) { p.showLocationDex = false; }));
  });
  syncSheet(QStringLiteral("tolvEVTraining"), presentation_.showTolvEVTraining, [this, close, version] {
    DozoduzService& service = DozoduzService::shared();
    auto* view = new DozoduzEVTrainingView(version, service.saveState(document_, version), service.store());
    return tolvReferenceSheet(this, view, 720, 560,
                              close([](Presentation& p) { p.showTolvEVTraining = false; }));
  });
  // The comparison opens on the Dozoduz's selected species in the resolved game against its partner.
  syncSheet(QStringLiteral("tolvCompare"), presentation_.showTolvCompare, [this, close, version] {
    std::optional<std::int64_t> species;
    if (const auto* dozoduz = qobject_cast<DozoduzRootView*>(pane_))
      if (const auto& selection = dozoduz->model().selection())
        species = selection->speciesKey;
    return tolvReferenceSheet(this,
                              new DozoduzCompareView(species, version, quarn::compareCounterpart(version)),
                              1080, 720, close([](Presentation& p) { p.showTolvCompare = false; }));
  });
  // The open trainer browser follows the save's game.
  if (trainersView_ && trainersView_->version() != version)
    trainersView_->setVersion(version);
  syncSheet(QStringLiteral("specialEvents"), presentation_.showSpecialEvents, [this, close] {
    return specialEventsSheet(&document_, close([](Presentation& p) { p.showSpecialEvents = false; }), this);
  });
  // A sheet closed by the platform (its window closed) clears its flag like its own close button.
  for (auto& [name, dialog] : sheets_) {
    if (!dialog || dialog->property("ostrel.flagLinked").toBool())
      continue;
    dialog->setProperty("ostrel.flagLinked", true);
    connect(dialog, &QDialog::rejected, this, [this, name = name] {
      if (name == QLatin1String("settings"))
        browser_.setSettingsPresented(false);
      else if (name == QLatin1String("update.sheet"))
        updates_.dismissSheet();
      else if (name == QLatin1String("whatsNew"))
        present([](Presentation& p) { p.showWhatsNew = false; });
      else if (name == QLatin1String("tolvGuides"))
        present([](Presentation& p) {
          p.showTolvGuides = false;
          p.guidesInitialGuideID.reset();
        });
      else if (name == QLatin1String("tolvTrainers"))
        present([](Presentation& p) {
          p.showTolvTrainers = false;
          p.trainersInitialID.reset();
        });
      else if (name == QLatin1String("tolvCompare"))
        present([](Presentation& p) { p.showTolvCompare = false; });
      else if (name == QLatin1String("tolvEVTraining"))
        present([](Presentation& p) { p.showTolvEVTraining = false; });
      else if (name == QLatin1String("moveDex"))
        present([](Presentation& p) { p.showMoveDex = false; });
      else if (name == QLatin1String("locationDex"))
        present([](Presentation& p) { p.showLocationDex = false; });
      else if (name == QLatin1String("specialEvents"))
        present([](Presentation& p) { p.showSpecialEvents = false; });
    });
  }
}

} // namespace ostrel
