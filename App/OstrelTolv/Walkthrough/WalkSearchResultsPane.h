#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QString>
#include <QStringList>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkStepKind.h"

namespace ostrel {

class WalkSearchIndex;

// The steps a search and the two filters keep, grouped by chapter in spine order.
struct WalkSearchResults {
  struct Group {
    quarn::WalkthroughChapter chapter;
    std::vector<const quarn::WalkthroughStep*> steps;
    std::vector<WalkStepKind> kinds;
  };
  std::vector<Group> groups;
  int count = 0;

  // `query` is folded; the steps point into `spine`, which must outlive the result.
  static WalkSearchResults build(const WalkthroughSpine& spine, const WalkSearchIndex& index,
                                 const QString& query, const StepGrader& grader, bool incompleteOnly,
                                 bool missablesOnly);
  // "0 results", "1 result", "7 results".
  static QString countText(int count);
};

// The list that replaces the reading pane while a search is typed: the count line, then each chapter with
// matches and its step rows. Rows are painted (only the visible ones, so typing stays quick); each visible
// step row also has a focusable button over it, "walkSearch.result." and the step's key, which the mouse
// passes through. Tab reaches the rows, the arrows, Home and End move between them (scrolling the current one
// into view), and Return or Space chooses it.
class WalkSearchResultsPane : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit WalkSearchResultsPane(QWidget* parent = nullptr);

  void showResults(WalkSearchResults results);
  const WalkSearchResults& results() const { return results_; }
  // The row rectangle of a step in viewport coordinates at the current scroll; empty when not listed.
  QRect stepRect(std::int64_t stepID) const;
  // "walkSearch.result." followed by the step's key, for every listed step in order.
  QStringList resultNames() const;
  // The name of the current (keyboard) row; empty when there is none.
  QString currentResultName() const;

signals:
  void stepChosen(std::int64_t chapterID, std::int64_t stepID);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  struct Row {
    enum class Kind { count, chapter, step } kind = Kind::count;
    int top = 0;
    int height = 0;
    std::int64_t chapterID = 0;
    const quarn::WalkthroughStep* step = nullptr;
    QString text;
    WalkStepKind kindOfStep = WalkStepKind::story;
  };
  void layoutRows();
  int stepTextHeight(const quarn::WalkthroughStep& step, int width);
  // Makes the step row at `index` of rows_ current, scrolled into view, its button focused when the list
  // has the focus.
  void setCurrent(int index);
  static QString resultName(const quarn::WalkthroughStep& step);
  // Puts a row button over each visible step row, keeping the button of a row that stays visible.
  void syncRowButtons();
  bool focusWithin() const;

  WalkSearchResults results_;
  std::vector<Row> rows_;
  int contentHeight_ = 0;
  int hovered_ = -1;
  int current_ = -1;
  // The row buttons by index into rows_; spare ones wait hidden for the next rows that scroll into view.
  std::unordered_map<int, QAbstractButton*> rowButtons_;
  std::vector<QAbstractButton*> spareButtons_;
  int measuredWidth_ = -1;
  std::unordered_map<std::int64_t, int> textHeights_;
};

} // namespace ostrel
