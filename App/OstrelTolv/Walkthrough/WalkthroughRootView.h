#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Design/ResettablePane.h"
#include "OstrelTolv/Walkthrough/WalkSearchIndex.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace ostrel {

class DozoduzProfile;
class SaveDocument;
class WalkChapterScrubber;
class WalkHeaderRow;
class WalkJourneyBar;
class WalkReadingPane;
class WalkSearchResultsPane;
class WalkTrainerStrip;
class WalkthroughGymsBoard;
class WalkthroughLegendariesBoard;

// What the walkthrough tab asks of the window around it.
struct WalkthroughViewHost {
  // Stores the chosen version as the preferred game.
  std::function<void(quarn::GameVersion)> setPreferredGame;
  std::function<void(int)> openInDozoduz;
  std::function<void(int)> openTrainer;
  std::function<void(int)> openItem;
};

// The walkthrough tab: the unavailable face, the game chooser, or the resolved walkthrough with its header,
// journey bar, chapter scrubber and the reading pane or search results. It shows the model and forwards the
// user's actions to it; it keeps no walkthrough state of its own. Kept while another tab shows, it lets the
// model's reloads wait until it is shown again.
class WalkthroughRootView : public QWidget, public ResettablePane {
  Q_OBJECT
public:
  enum class Face { unavailable, chooser, resolved };

  WalkthroughRootView(WalkthroughModel& model, WalkthroughViewHost host, QWidget* parent = nullptr);
  // The tab of the running application over the document, the profile and the shared walkthrough service.
  static WalkthroughRootView* forDocument(SaveDocument& document, DozoduzProfile& profile,
                                          WalkthroughViewHost host, QWidget* parent = nullptr);

  Face face() const { return face_; }
  WalkReadingPane* readingPane() const { return readingPane_; }
  WalkthroughGymsBoard* gymsBoard() const { return gymsBoard_; }
  WalkthroughLegendariesBoard* legendariesBoard() const { return legendariesBoard_; }
  WalkthroughModel& model() const { return model_; }
  // Re-reads the model; runs on every model change.
  void refreshView();
  void putAway() override;
  void showDefaultState() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QWidget* makeUnavailable();
  QWidget* makeChooser();
  QWidget* makeResolved();
  void refreshResolved();
  void refreshSearch(bool searchActive);
  void presentErrors();

  WalkthroughModel& model_;
  WalkthroughViewHost host_;
  Face face_ = Face::unavailable;
  QStackedWidget* faces_ = nullptr;
  WalkHeaderRow* header_ = nullptr;
  WalkJourneyBar* journey_ = nullptr;
  WalkTrainerStrip* strip_ = nullptr;
  QStackedWidget* lensArea_ = nullptr;
  QWidget* chapterArea_ = nullptr;
  WalkChapterScrubber* scrubber_ = nullptr;
  QStackedWidget* lower_ = nullptr;
  WalkSearchResultsPane* results_ = nullptr;
  WalkReadingPane* readingPane_ = nullptr;
  WalkthroughGymsBoard* gymsBoard_ = nullptr;
  WalkthroughLegendariesBoard* legendariesBoard_ = nullptr;
  QWidget* gymsPanel_ = nullptr;
  QWidget* legendariesPanel_ = nullptr;
  // The folded texts of the shown spine and which spine load they belong to.
  WalkSearchIndex searchIndex_;
  int indexedSpineLoad_ = -1;
  bool alertShowing_ = false;
};

} // namespace ostrel
