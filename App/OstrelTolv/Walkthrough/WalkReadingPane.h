#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QFrame>
#include <QPointer>
#include <QScrollArea>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkMissReportSheet.h"

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace ostrel {

class AdaptiveGridLayout;
class BronzeSectionHeader;
class WalkProgressRing;
class WalkRoundButton;
class WalkStepCard;
class WalkStepDetailView;

// The note editor of one step: a frameless popup closed by a click outside, which keeps the stored note. The
// editor neither limits nor counts what is typed.
class WalkNotePopover : public QFrame {
  Q_OBJECT
public:
  // Without a save the popover still opens; a line under the editor says that nothing will be kept.
  WalkNotePopover(const QString& text, bool hasSave, QWidget* parent = nullptr);
  QPlainTextEdit* editor() const { return editor_; }

signals:
  void saved(const QString& text);

private:
  QPlainTextEdit* editor_;
};

// The reading surface of the selected chapter: its header with the progress ring, the grid of step cards, the
// selected step's block (note bar, point-of-no-return banner, body and detail) and the Trainer's Desk or the
// jump chip. It reads the model and forwards the user's actions to it; the arrow keys move through chapters
// and steps, Space ticks.
class WalkReadingPane : public QScrollArea {
  Q_OBJECT
public:
  struct Actions {
    std::function<void()> focusSearch;
    std::function<void(int)> openInDozoduz;
    std::function<void(int)> openTrainer;
    std::function<void(int)> openItem;
  };
  WalkReadingPane(WalkthroughModel& model, Actions actions, QWidget* parent = nullptr);
  ~WalkReadingPane() override;

  // Missable steps before `stepID` in walkthrough order that are not complete; empty without a save or spine.
  static std::vector<quarn::WalkthroughStep> unresolvedMissablesBefore(const WalkthroughSpine* spine,
                                                                       const StepGrader& grader, bool hasSave,
                                                                       std::int64_t stepID);
  // "You’re reading ahead of your save" or "… behind …".
  static QString jumpText(bool readingAhead);

  void refresh();
  const std::vector<WalkStepCard*>& cards() const { return cards_; }
  WalkNotePopover* notePopover() const { return notePopover_; }
  WalkMissReportSheet* missReportSheet() const { return missSheet_; }
  void openNotePopover();
  void openMissReport();
  // Closes the note popover and the miss report.
  void closeOverlays();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void refreshHeader(const quarn::WalkthroughChapter& chapter, const std::vector<quarn::WalkthroughStep>& all,
                     bool hasSave);
  void refreshGrid(const std::vector<quarn::WalkthroughStep>& steps, bool hasSave);
  void refreshBlock(const quarn::WalkthroughChapter& chapter, const std::vector<quarn::WalkthroughStep>& all,
                    bool hasSave);
  void refreshDesk(const quarn::WalkthroughChapter& chapter, bool hasSave);

  WalkthroughModel& model_;
  Actions actions_;
  QWidget* content_;
  QWidget* glyph_;
  QLabel* title_;
  QLabel* count_;
  QLabel* kindTag_;
  WalkProgressRing* ring_;
  QWidget* grid_;
  AdaptiveGridLayout* gridLayout_;
  std::vector<WalkStepCard*> cards_;
  QWidget* block_;
  QVBoxLayout* blockLayout_;
  WalkRoundButton* noteButton_;
  // The selected step's detail, shown in place from one selection to the next; out of the tree (and owned
  // here) while no detail shows.
  WalkStepDetailView* detailView_ = nullptr;
  std::unique_ptr<WalkStepDetailView> parkedDetail_;
  QWidget* deskArea_;
  QVBoxLayout* deskLayout_;
  std::vector<std::int64_t> blockKey_;
  std::vector<std::int64_t> deskKey_;
  QAbstractButton* jumpChip_ = nullptr;
  QLabel* jumpText_ = nullptr;
  QPointer<WalkNotePopover> notePopover_;
  QPointer<WalkMissReportSheet> missSheet_;
};

} // namespace ostrel
