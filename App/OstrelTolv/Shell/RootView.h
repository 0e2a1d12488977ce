#pragma once

#include <functional>
#include <map>
#include <optional>
#include <tuple>

#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include "OstrelTolv/Services/LoadedSave.h"
#include "OstrelTolv/Shell/AppTab.h"
#include "QuarnKit/Core/GameVersion.h"

class QDialog;
class QVBoxLayout;

namespace ostrel {

class BrowserModel;
class DozoduzTrainersView;
class NavRail;
class OrnateHeaderBar;
class SaveDocument;
class UpdateManager;
class UserDefaults;

// Which tiles the main window's header offers.
struct HeaderFlags {
  bool showsSaveActions = false;
  bool showsAdd = false;
  bool showsGuides = false;
  bool showsMoveDex = false;
  bool showsLocationDex = false;
  bool showsTrainers = false;
  bool showsEvents = false;
  bool showsCompare = false;
  bool showsEVTraining = false;
  friend bool operator==(const HeaderFlags&, const HeaderFlags&) = default;
};

// The one content view of the main window: header bar, navigation rail and the pane of the shown feature,
// and the update opt-in layer over everything. It owns the window-wide interface state: the shown tab,
// which window-wide sheet is asked for, where a cross-feature jump lands and the other generations'
// creation flags.
class RootView : public QWidget {
  Q_OBJECT

public:
  // What the root view asks the sheets and feature views to show.
  struct Presentation {
    bool showWhatsNew = false;
    bool showTolvGuides = false;
    bool showTolvCompare = false;
    bool showTolvTrainers = false;
    bool showTolvEVTraining = false;
    bool showMoveDex = false;
    bool showLocationDex = false;
    bool showSpecialEvents = false;
    std::optional<int> dozoduzJumpTarget;
    bool gen1CreatePresented = false;
    bool gen2CreatePresented = false;
    bool gen4CreatePresented = false;
    bool gen5CreatePresented = false;
    std::optional<int> trainersInitialID;
    std::optional<int> itemTolvJumpTarget;
    std::optional<QString> guidesInitialGuideID;
    friend bool operator==(const Presentation&, const Presentation&) = default;
  };

  // Answers whether the resolved game has trainers or effort-value training spots; asked only on the tab
  // that needs it.
  using VersionQuery = std::function<bool()>;
  // The header tiles of a tab and a loaded save.
  static HeaderFlags headerFlags(AppTab tab, LoadedSaveKind loaded, const VersionQuery& hasTrainers,
                                 const VersionQuery& hasEVTraining);

  // The start tab is given by the caller (StartTab::initialTab at start).
  RootView(SaveDocument& document, BrowserModel& browser, UpdateManager& updates, AppTab initialTab,
           QWidget* parent = nullptr);
  ~RootView() override;

  AppTab tab() const { return tab_; }
  // Switches the shown feature, fading the pane unless reduce motion is on.
  void setTab(AppTab tab);
  const Presentation& presentation() const { return presentation_; }
  // The view of the current pane.
  QWidget* pane() const { return pane_; }
  // Builds the pane for the tab and the open save, unless the one showing is it already. While the save
  // named at launch is read, the workbench shows an empty pane rather than the welcome view.
  void refreshPane();

  // The header's "Add Pokémon" (and the menu's): the generation's creation sheet; nothing without a save.
  void addPokemon();
  // Cross-navigation of the features: the jump target is set first, then the tab switches.
  void openInDozoduz(int species);
  void openInItemTolv(int item);
  void openTrainer(int trainerID);
  void openTolvGuide(const QString& guideID);

  // Starts drawing the backdrop for the size the window's layout gives the view, before the window shows
  // (the start sizes the window first, so the drawing runs while a save opens).
  void prepareBackdrop();

  // The start task: warms the game data and runs the update manager's launch step. Run once, on the event
  // loop's next turn after the view first paints (its first frame is on screen), or once the view has been
  // shown for `startTaskWaitMilliseconds` without a paint (a window started minimized or covered).
  void runStartTask();
  static constexpr int startTaskWaitMilliseconds = 1000;

  // The settings the Settings sheet shows (the standard defaults unless set).
  void setDefaults(UserDefaults& defaults) { defaults_ = &defaults; }
  // The first dropped file whose extension is sav, srm, sa1 or dsv (any case).
  static std::optional<QUrl> firstDroppedSave(const QList<QUrl>& urls);
  // The drop handler: opens that save after the unsaved-edits question. False when no save was dropped.
  bool openDroppedSave(const QList<QUrl>& urls);
  // The "Saved" capsule ("root.savedToast").
  QWidget* savedToast() const { return toast_; }
  // Shown for this long after the last save confirmation.
  static constexpr int savedToastMilliseconds = 1600;
  // The open sheet named `name` ("settings", "whatsNew", "update.sheet", "tolvGuides", "tolvTrainers",
  // "tolvEVTraining", "tolvCompare", "moveDex", "locationDex", "specialEvents"); nothing when it is not open.
  QDialog* sheet(const QString& name) const;

signals:
  void tabChanged(AppTab tab);
  void presentationChanged();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  void refreshHeader();
  void refreshOptIn();
  // Runs the start task on the next turn if it still waits for the first frame.
  void scheduleStartTask();
  template <class Change> void present(Change change)
  {
    const Presentation before = presentation_;
    change(presentation_);
    if (!(before == presentation_))
      emit presentationChanged();
  }
  QWidget* makePane();
  // Drops the kept panes once another save opened or the resolved game moved on; they follow the edits of the
  // open save themselves.
  void dropStaleKeptPanes();
  // The alert, the toast, the drop target and the sheets (RootViewOverlays.cpp).
  void setUpOverlays();
  void showErrorAlert();
  // The warning of a just-opened save the game would refuse, once per open, while the window shows.
  void showDamageAlert();
  void showSavedToast();
  void placeToast();
  void syncSheets();
  void syncSheet(const QString& name, bool wanted, const std::function<QDialog*()>& make);

  SaveDocument& document_;
  BrowserModel& browser_;
  UpdateManager& updates_;
  AppTab tab_;
  Presentation presentation_;
  OrnateHeaderBar* header_ = nullptr;
  NavRail* rail_ = nullptr;
  QWidget* background_ = nullptr;
  QVBoxLayout* paneHolder_ = nullptr;
  QWidget* pane_ = nullptr;
  // What the current pane was built for: the tab, the kind of save and, for a save editor, the game version
  // resolved for it (the editors take their catalogs from it).
  struct PaneKey {
    AppTab tab;
    LoadedSaveKind loaded;
    std::optional<quarn::GameVersion> version;
    bool opening = false;
    friend bool operator==(const PaneKey&, const PaneKey&) = default;
  };
  std::optional<PaneKey> paneKey_;
  // The companion panes switched away from, hidden, by tab: shown again at once on a switch
  // back, in their starting state, as long as the save (kind and open) and the resolved game are those they
  // were built for. The save editors are not kept: their fields commit on losing focus.
  std::map<AppTab, QWidget*> keptPanes_;
  std::optional<std::tuple<LoadedSaveKind, qint64, quarn::GameVersion>> keptFor_;
  QWidget* optIn_ = nullptr;
  bool startTaskScheduled_ = false;
  bool startTaskWaitsForPaint_ = false;
  // Whether the view has painted since it was built: its panes are on screen.
  bool painted_ = false;
  UserDefaults* defaults_ = nullptr;
  QWidget* toast_ = nullptr;
  QTimer toastTimer_;
  bool alertShowing_ = false;
  bool damageAlertPending_ = false;
  std::map<QString, QPointer<QDialog>> sheets_;
  QPointer<DozoduzTrainersView> trainersView_;
};

} // namespace ostrel
