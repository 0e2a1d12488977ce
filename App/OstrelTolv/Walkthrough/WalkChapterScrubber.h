#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QFont>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

class QLabel;
class QPropertyAnimation;
class QScrollArea;
class QStackedLayout;

namespace ostrel {

// What one stop of the chapter scrubber shows.
struct ScrubberStopLook {
  quarn::WalkthroughChapter chapter;
  int index = 0;
  int count = 1;
  int goldRun = 0;
  int done = 0;
  int total = 0;
  bool hasSave = false;
  bool current = false;
  bool selected = false;
  bool located = false;
  bool dimmed = false;
  bool complete() const { return total > 0 && done == total; }
  bool gym() const { return chapter.kind == "gym"; }
  friend bool operator==(const ScrubberStopLook&, const ScrubberStopLook&) = default;
};

// The gym chapter's node: a metal rim, an ink disc and a rosette, gold once done and grey before. Painted
// once per look into a cached pixmap.
namespace GymMedallion {
QPixmap pixmap(bool done, int size, qreal devicePixelRatio);
void paint(QPainter& painter, const QPointF& centre, bool done, int size);
} // namespace GymMedallion

// The small progress ring around a scrubber node: a hairline circle and the done arc from the top.
namespace ScrubberRing {
void paint(QPainter& painter, const QPointF& centre, double fraction, bool gym, double diameter);
} // namespace ScrubberRing

// One chapter stop: pin, node with connector and ring, glyph and short title. Click or Return selects it.
class WalkScrubberStop : public QWidget {
  Q_OBJECT
public:
  static constexpr int width = 88;
  explicit WalkScrubberStop(QWidget* parent = nullptr);
  void setLook(const ScrubberStopLook& look);
  const ScrubberStopLook& look() const { return look_; }
  // The colour of the glyph and short title.
  QColor labelColor() const;
  // The drawn fraction of the ring, which eases to a new progress.
  const WalkFractionTween& ringFraction() const { return *ringFraction_; }
  // The painted pin and ring have help texts of their own ("… of … steps").
  struct HelpRegion {
    QRectF rect;
    QString help;
  };
  std::vector<HelpRegion> helpRegions() const;
  QString helpAt(const QPoint& point) const;
  // What the "YOU ARE HERE" pin says to accessibility and as help.
  static QString locatedLabel();
  // The short title as painted: at most two lines, each fitting the title's rectangle across.
  QStringList titleLines() const;
  QRectF titleRect() const;
  QFont titleFont() const;

signals:
  void activated(std::int64_t chapterID);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  ScrubberStopLook look_;
  QString shortTitle_;
  WalkFractionTween* ringFraction_;
};

// The horizontal line of chapter stops between the journey bar and the reading pane.
class WalkChapterScrubber : public QWidget {
  Q_OBJECT
public:
  explicit WalkChapterScrubber(QWidget* parent = nullptr);

  // Done and total steps of a chapter; (0, 0) without a save.
  static std::pair<int, int> chapterProgress(const quarn::WalkthroughChapter& chapter,
                                             const WalkthroughSpine* spine, const StepGrader& grader,
                                             bool hasSave);
  // Chapters complete from the start without a break; 0 without a save.
  static int goldRun(const std::vector<std::pair<int, int>>& progress, bool hasSave);

  // `dimmed` tells which chapters a typed search rejects.
  void showState(const std::vector<quarn::WalkthroughChapter>& chapters, const WalkthroughSpine* spine,
                 const StepGrader& grader, bool hasSave, std::optional<std::int64_t> currentChapterID,
                 std::optional<std::int64_t> playerChapterID, std::optional<std::int64_t> selectedChapterID,
                 const std::function<bool(std::int64_t)>& dimmed);
  const std::vector<WalkScrubberStop*>& stops() const { return stops_; }
  QScrollArea* scrollArea() const { return scroll_; }
  // The horizontal scroll value that centres the stop of `chapterID`.
  std::optional<int> centringValue(std::int64_t chapterID) const;
  // Places the shown selection as a new scrubber does, and so the next one shown too.
  void placeAsNew();

signals:
  void chapterSelected(std::int64_t chapterID);

private:
  void centre(std::int64_t chapterID, bool animated);

  QStackedLayout* stack_;
  QLabel* empty_;
  QScrollArea* scroll_;
  QWidget* row_;
  std::vector<WalkScrubberStop*> stops_;
  std::optional<std::int64_t> shownSelection_;
  bool placeNextAsNew_ = false;
  QPropertyAnimation* scrollAnimation_;
};

} // namespace ostrel
