#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QWidget>

#include "OstrelTolv/Design/ResettablePane.h"
#include "OstrelTolv/Dozoduz/DozoduzAcquisitionColumn.h"

class QStackedLayout;

namespace ostrel {

class DozoduzAcquisitionColumn;
class DozoduzBrowserColumn;
class DozoduzEntryColumn;
class DozoduzProfile;
class DozoduzRootModel;
class DozoduzService;
class GameDataService;
class SaveDocument;
class UserDefaults;

// The Dozoduz tab: "Dozoduz Data Unavailable" without an encyclopedia store, the game chooser while no save
// and no preferred game resolve a version, otherwise the browser, entry and acquisition columns over one
// root model created with the view.
class DozoduzRootView : public QWidget, public ResettablePane {
  Q_OBJECT
public:
  using OpenGuide = std::function<void(const QString& guideID)>;

  DozoduzRootView(SaveDocument& document, DozoduzService& service, DozoduzProfile& profile,
                  GameDataService& data, UserDefaults& defaults, OpenGuide openGuide,
                  QWidget* parent = nullptr);
  // Over the shared services and the standard user defaults.
  DozoduzRootView(SaveDocument& document, OpenGuide openGuide, QWidget* parent = nullptr);
  ~DozoduzRootView() override;

  DozoduzRootModel& model() const { return *model_; }
  DozoduzBrowserColumn* browserColumn() const { return browser_; }
  DozoduzEntryColumn* entryColumn() const { return entry_; }
  DozoduzAcquisitionColumn* acquisitionColumn() const { return acquisition_; }
  // "unavailable", "chooser" or "columns".
  QString state() const;

  // Lays the columns out for `size`: side by side from 1250 px, else entry above acquisition.
  static bool columnsSideBySide(int width) { return width >= 1250; }

  // Shows what the model's current state asks for; model changes schedule it once per event-loop turn.
  void refresh();
  void showDefaultState() override;

private:
  void scheduleRefresh();
  void refreshColumns();
  QWidget* makeUnavailable();
  QWidget* makeChooser();
  QWidget* makeColumns();

  SaveDocument& document_;
  DozoduzService& service_;
  DozoduzProfile& profile_;
  UserDefaults& defaults_;
  OpenGuide openGuide_;
  std::unique_ptr<DozoduzRootModel> model_;
  QStackedLayout* stack_ = nullptr;
  QWidget* unavailable_ = nullptr;
  QWidget* chooser_ = nullptr;
  QWidget* columns_ = nullptr;
  DozoduzBrowserColumn* browser_ = nullptr;
  DozoduzEntryColumn* entry_ = nullptr;
  DozoduzAcquisitionColumn* acquisition_ = nullptr;
  bool refreshScheduled_ = false;
  // What the acquisition column was last given, and the save's revision then (open, edit): a refresh that
  // would show the same is not handed on, so the column is not rebuilt and repainted for it.
  std::optional<DozoduzAcquisitionColumn::Inputs> acquisitionShown_;
  std::pair<qint64, qint64> acquisitionRevision_;
};

} // namespace ostrel
