#include "OstrelTolv/Walkthrough/WalkSearchResultsPane.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkSearchIndex.h"
#include "OstrelTolv/Walkthrough/WalkStepKind.h"

namespace ostrel {

namespace {

constexpr int rowPadX = 10;
constexpr int rowPadY = 8;
constexpr int glyphSize = 14;
constexpr int chevronSize = 11;

QFont titleFont()
{
  return tolv::font(14, QFont::Medium);
}

// The keyboard's handle on a painted row: it draws nothing and lets the mouse through to the list.
class RowButton : public QAbstractButton {
public:
  explicit RowButton(QWidget* parent) : QAbstractButton(parent)
  {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
  }

  // Called when the button takes the focus (Tab): its row becomes the current one.
  std::function<void()> focused;

protected:
  void paintEvent(QPaintEvent*) override {}
  void focusInEvent(QFocusEvent* event) override
  {
    QAbstractButton::focusInEvent(event);
    if (focused)
      focused();
    if (parentWidget())
      parentWidget()->update();
  }
  void focusOutEvent(QFocusEvent* event) override
  {
    QAbstractButton::focusOutEvent(event);
    if (parentWidget())
      parentWidget()->update();
  }
};

} // namespace

WalkSearchResults WalkSearchResults::build(const WalkthroughSpine& spine, const WalkSearchIndex& index,
                                           const QString& query, const StepGrader& grader,
                                           bool incompleteOnly, bool missablesOnly)
{
  WalkSearchResults results;
  for (const auto& chapter : spine.chapters) {
    Group group{chapter, {}, {}};
    for (const auto& step : spine.steps(chapter.id)) {
      if (incompleteOnly && grader.progress.isCompleteForProgress(step.id))
        continue;
      if (missablesOnly && !step.missable)
        continue;
      if (!index.stepMatches(query, step.id))
        continue;
      group.steps.push_back(&step);
      group.kinds.push_back(WalkStepKinds::of(step, spine.stepSignals(step.id)));
    }
    if (group.steps.empty())
      continue;
    results.count += static_cast<int>(group.steps.size());
    results.groups.push_back(std::move(group));
  }
  return results;
}

QString WalkSearchResults::countText(int count)
{
  return QString::asprintf("%lld", static_cast<long long>(count)) +
         (count == 1 ? QStringLiteral(" result") : QStringLiteral(" results"));
}

WalkSearchResultsPane::WalkSearchResultsPane(QWidget* parent) : QAbstractScrollArea(parent)
{
  setObjectName(QStringLiteral("walkSearch.results"));
  setFrameShape(QFrame::NoFrame);
  viewport()->setAutoFillBackground(false);
  viewport()->setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Search results"));
  slimBronzeScrollbar(this);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { syncRowButtons(); });
}

bool WalkSearchResultsPane::focusWithin() const
{
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void WalkSearchResultsPane::syncRowButtons()
{
  const int offset = verticalScrollBar()->value();
  const int bottom = offset + viewport()->height();
  // Rows no longer visible give their buttons back (the focused one too: the focus moves on).
  for (auto it = rowButtons_.begin(); it != rowButtons_.end();) {
    const int index = it->first;
    const bool visible =
        index < static_cast<int>(rows_.size()) &&
        rows_[static_cast<std::size_t>(index)].kind == Row::Kind::step &&
        rows_[static_cast<std::size_t>(index)].top + rows_[static_cast<std::size_t>(index)].height > offset &&
        rows_[static_cast<std::size_t>(index)].top < bottom;
    if (visible) {
      ++it;
      continue;
    }
    it->second->hide();
    it->second->setObjectName(QString());
    spareButtons_.push_back(it->second);
    it = rowButtons_.erase(it);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    if (row.kind != Row::Kind::step || row.top + row.height <= offset || row.top >= bottom)
      continue;
    const int index = static_cast<int>(i);
    QAbstractButton*& button = rowButtons_[index];
    if (!button) {
      if (!spareButtons_.empty()) {
        button = spareButtons_.back();
        spareButtons_.pop_back();
      } else {
        auto* made = new RowButton(viewport());
        const auto rowOf = [this, made]() -> int {
          for (const auto& [at, shown] : rowButtons_)
            if (shown == made)
              return at;
          return -1;
        };
        made->focused = [this, rowOf] {
          if (const int at = rowOf(); at >= 0 && at != current_)
            setCurrent(at);
        };
        connect(made, &QAbstractButton::clicked, this, [this, rowOf] {
          if (const int at = rowOf(); at >= 0) {
            const Row& chosen = rows_[static_cast<std::size_t>(at)];
            emit stepChosen(chosen.chapterID, chosen.step->id);
          }
        });
        button = made;
      }
    }
    button->setObjectName(resultName(*row.step));
    button->setAccessibleName(QString::fromStdString(row.step->title));
    button->setGeometry(0, row.top - offset, viewport()->width(), row.height);
    button->show();
  }
}

QString WalkSearchResultsPane::resultName(const quarn::WalkthroughStep& step)
{
  return QStringLiteral("walkSearch.result.") + QString::fromStdString(step.key);
}

QStringList WalkSearchResultsPane::resultNames() const
{
  QStringList names;
  for (const Row& row : rows_)
    if (row.kind == Row::Kind::step)
      names << resultName(*row.step);
  return names;
}

QString WalkSearchResultsPane::currentResultName() const
{
  return current_ >= 0 ? resultName(*rows_[static_cast<std::size_t>(current_)].step) : QString();
}

void WalkSearchResultsPane::setCurrent(int index)
{
  current_ = index;
  if (index >= 0) {
    const Row& row = rows_[static_cast<std::size_t>(index)];
    QScrollBar* bar = verticalScrollBar();
    if (row.top < bar->value())
      bar->setValue(row.top);
    else if (row.top + row.height > bar->value() + viewport()->height())
      bar->setValue(row.top + row.height - viewport()->height());
    syncRowButtons();
    if (focusWithin())
      if (const auto it = rowButtons_.find(index); it != rowButtons_.end() && !it->second->hasFocus())
        it->second->setFocus(Qt::OtherFocusReason);
  }
  viewport()->update();
}

void WalkSearchResultsPane::keyPressEvent(QKeyEvent* event)
{
  std::vector<int> steps;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].kind == Row::Kind::step)
      steps.push_back(static_cast<int>(i));
  if (steps.empty()) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  const auto at = std::find(steps.begin(), steps.end(), current_);
  const int position = at == steps.end() ? -1 : static_cast<int>(at - steps.begin());
  const int last = static_cast<int>(steps.size()) - 1;
  switch (event->key()) {
  case Qt::Key_Down:
    setCurrent(steps[static_cast<std::size_t>(std::min(position + 1, last))]);
    break;
  case Qt::Key_Up:
    setCurrent(steps[static_cast<std::size_t>(std::max(position - 1, 0))]);
    break;
  case Qt::Key_Home:
    setCurrent(steps.front());
    break;
  case Qt::Key_End:
    setCurrent(steps.back());
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    if (current_ >= 0) {
      const Row& row = rows_[static_cast<std::size_t>(current_)];
      emit stepChosen(row.chapterID, row.step->id);
    }
    break;
  default:
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void WalkSearchResultsPane::focusInEvent(QFocusEvent* event)
{
  QAbstractScrollArea::focusInEvent(event);
  // The list itself hands the focus to the current row's button (the first row at first).
  int index = current_;
  if (index < 0)
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].kind == Row::Kind::step) {
        index = static_cast<int>(i);
        break;
      }
  if (index >= 0)
    setCurrent(index);
  viewport()->update();
}

void WalkSearchResultsPane::focusOutEvent(QFocusEvent* event)
{
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

void WalkSearchResultsPane::showResults(WalkSearchResults results)
{
  results_ = std::move(results);
  hovered_ = -1;
  current_ = -1;
  const bool focused = focusWithin();
  // Every row may now be another step: the buttons are placed afresh.
  for (const auto& [index, button] : rowButtons_) {
    button->hide();
    button->setObjectName(QString());
    spareButtons_.push_back(button);
  }
  rowButtons_.clear();
  layoutRows();
  syncRowButtons();
  if (focused) {
    setFocus(Qt::OtherFocusReason);
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].kind == Row::Kind::step) {
        setCurrent(static_cast<int>(i));
        break;
      }
  }
  viewport()->update();
}

int WalkSearchResultsPane::stepTextHeight(const quarn::WalkthroughStep& step, int width)
{
  if (width != measuredWidth_) {
    textHeights_.clear();
    measuredWidth_ = width;
  }
  const auto it = textHeights_.find(step.id);
  if (it != textHeights_.end())
    return it->second;
  const QFontMetrics metrics(titleFont());
  const int height = metrics
                         .boundingRect(QRect(0, 0, std::max(1, width), 10000), Qt::TextWordWrap,
                                       QString::fromStdString(step.title))
                         .height();
  textHeights_[step.id] = height;
  return height;
}

void WalkSearchResultsPane::layoutRows()
{
  rows_.clear();
  const int width = viewport()->width();
  const int textWidth = width - 2 * rowPadX - glyphSize - 8 - 8 - chevronSize;
  int y = 4;
  const QFontMetrics countMetrics(tolv::font(12, QFont::Black));
  rows_.push_back(
      {Row::Kind::count, y, countMetrics.height(), 0, nullptr, WalkSearchResults::countText(results_.count)});
  y += countMetrics.height() + 12;
  const int chapterHeight = QFontMetrics(tolv::font(14, QFont::Black)).height();
  for (const auto& group : results_.groups) {
    rows_.push_back({Row::Kind::chapter, y, chapterHeight, group.chapter.id, nullptr,
                     QString::fromStdString(group.chapter.title)});
    y += chapterHeight + 6;
    for (std::size_t i = 0; i < group.steps.size(); ++i) {
      const quarn::WalkthroughStep* step = group.steps[i];
      const int height = std::max(glyphSize, stepTextHeight(*step, textWidth)) + 2 * rowPadY;
      rows_.push_back({Row::Kind::step, y, height, group.chapter.id, step, {}, group.kinds[i]});
      y += height + 6;
    }
    y += 6;
  }
  contentHeight_ = y + 4;
  verticalScrollBar()->setRange(0, std::max(0, contentHeight_ - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(24);
}

QRect WalkSearchResultsPane::stepRect(std::int64_t stepID) const
{
  const int offset = verticalScrollBar()->value();
  for (const Row& row : rows_)
    if (row.kind == Row::Kind::step && row.step->id == stepID)
      return {0, row.top - offset, viewport()->width(), row.height};
  return {};
}

void WalkSearchResultsPane::paintEvent(QPaintEvent*)
{
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  const int offset = verticalScrollBar()->value();
  const int width = viewport()->width();
  const int visibleBottom = offset + viewport()->height();
  // Rows are in ascending order: skip to the first visible one.
  auto it = std::lower_bound(rows_.begin(), rows_.end(), offset,
                             [](const Row& row, int top) { return row.top + row.height < top; });
  for (; it != rows_.end() && it->top <= visibleBottom; ++it) {
    const Row& row = *it;
    const QRectF box(0, row.top - offset, width, row.height);
    switch (row.kind) {
    case Row::Kind::count:
      painter.setFont(tolv::font(12, QFont::Black, false, 0.4));
      painter.setPen(Palette::textSecondary());
      LaidOutText::draw(painter, box, Qt::AlignLeft | Qt::AlignVCenter, row.text);
      break;
    case Row::Kind::chapter:
      painter.setFont(tolv::font(14, QFont::Black));
      painter.setPen(withOpacity(Palette::gold(), 0.9));
      LaidOutText::draw(painter, box, Qt::AlignLeft | Qt::AlignVCenter, row.text);
      break;
    case Row::Kind::step: {
      const int index = static_cast<int>(it - rows_.begin());
      const bool hovered = index == hovered_;
      painter.fillPath(ChromePaint::roundedRect(box, 10), withOpacity(Qt::black, hovered ? 0.22 : 0.14));
      if (index == current_ && focusWithin())
        ChromePaint::strokeRoundedRectInside(painter, box, 10, withOpacity(Palette::selection(), 0.7), 1.5);
      const QRectF content = box.adjusted(rowPadX, rowPadY, -rowPadX, -rowPadY);
      const QRectF glyph(content.left(), content.center().y() - glyphSize / 2.0, glyphSize, glyphSize);
      WalkStepKinds::paintGlyph(painter, glyph, row.kindOfStep);
      const QRectF text(glyph.right() + 8, content.top(), content.width() - glyphSize - 16 - chevronSize,
                        content.height());
      painter.setFont(titleFont());
      painter.setPen(Palette::bronzeText());
      LaidOutText::draw(painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                        QString::fromStdString(row.step->title));
      SymbolIcon::paint(painter,
                        QRectF(content.right() - chevronSize, content.center().y() - chevronSize / 2.0,
                               chevronSize, chevronSize),
                        "chevron.right"_sym, withOpacity(Palette::bronzeText(), 0.4));
      break;
    }
    }
  }
}

void WalkSearchResultsPane::resizeEvent(QResizeEvent* event)
{
  QAbstractScrollArea::resizeEvent(event);
  layoutRows();
  syncRowButtons();
}

void WalkSearchResultsPane::mouseReleaseEvent(QMouseEvent* event)
{
  const int y = event->position().toPoint().y() + verticalScrollBar()->value();
  for (const Row& row : rows_)
    if (row.kind == Row::Kind::step && y >= row.top && y < row.top + row.height) {
      emit stepChosen(row.chapterID, row.step->id);
      return;
    }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void WalkSearchResultsPane::mouseMoveEvent(QMouseEvent* event)
{
  const int y = event->position().toPoint().y() + verticalScrollBar()->value();
  int hovered = -1;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].kind == Row::Kind::step && y >= rows_[i].top && y < rows_[i].top + rows_[i].height)
      hovered = static_cast<int>(i);
  if (hovered != hovered_) {
    hovered_ = hovered;
    viewport()->setCursor(hovered >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void WalkSearchResultsPane::leaveEvent(QEvent* event)
{
  hovered_ = -1;
  viewport()->update();
  QAbstractScrollArea::leaveEvent(event);
}

} // namespace ostrel
