#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/PartyBrowser/BrowserBackdrop.h"
#include "OstrelTolv/PartyBrowser/BrowserLayout.h"
#include "OstrelTolv/PartyBrowser/ContentBlock.h"

namespace ostrel {

PartyBrowserCenter steppedBox(const PartyBrowserCenter& center, int delta, int boxCount)
{
  if (boxCount <= 0 || center.isParty())
    return center;
  const int target = center.box + delta;
  return target >= 0 && target < boxCount ? PartyBrowserCenter::boxAt(target) : PartyBrowserCenter::party();
}

PartyBrowserFrame::PartyBrowserFrame(const QString& prefix, double floatingMaxHeight, QWidget* parent,
                                     double floatingMaxWidth)
    : QWidget(parent), floatingMaxHeight_(floatingMaxHeight), floatingMaxWidth_(floatingMaxWidth)
{
  auto* host = new QWidget;
  auto* hostLayout = new QVBoxLayout(host);
  hostLayout->setContentsMargins(0, 0, 0, 0);
  inspectorBlock_ = contentBlock(host, 16, 0.2);
  inspectorBlock_->setParent(this);
  backdrop_ = new BrowserBackdrop(this);
  backdrop_->setObjectName(prefix + QStringLiteral(".inspectorBackdrop"));
  floating_ = new ModalFrame(16, this);
  floating_->setObjectName(prefix + QStringLiteral(".floatingInspector"));
  // The floating card hides what lies beneath it.
  floating_->setProperty("coversBelow", true);
  auto* floatingLayout = new QVBoxLayout(floating_);
  floatingLayout->setContentsMargins(0, 0, 0, 0);
  backdrop_->hide();
  floating_->hide();
  inspectorBlock_->hide();
  connect(backdrop_, &BrowserBackdrop::clicked, this, &PartyBrowserFrame::backdropClicked);
  closeFloating_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  closeFloating_->setContext(Qt::WidgetWithChildrenShortcut);
  closeFloating_->setEnabled(false);
  connect(closeFloating_, &QShortcut::activated, this, &PartyBrowserFrame::backdropClicked);
}

void PartyBrowserFrame::setColumns(QWidget* sidebar, QWidget* board)
{
  sidebarBlock_ = contentBlock(sidebar, 16, 0.2);
  boardBlock_ = contentBlock(board, 16, 0);
  sidebarBlock_->setParent(this);
  boardBlock_->setParent(this);
  sidebarBlock_->lower();
  boardBlock_->lower();
}

bool PartyBrowserFrame::isInspectorFloating() const
{
  return inspector_ && floating_->isVisible();
}

QWidget* PartyBrowserFrame::inspectorHost() const
{
  const bool wide = !sized_ || browser::isWideBrowser(width());
  return wide ? inspectorBlock_->content() : static_cast<QWidget*>(floating_);
}

namespace {

MotionTiming paneTiming()
{
  return MotionTiming::easeInOut(0.2);
}

MotionLook columnHidden()
{
  const QMargins shadow = ContentBlock::shadowMargins();
  return {0.0, QPointF(browser::inspectorWidth + shadow.left() + shadow.right(), 0), 1.0};
}

const MotionLook floatingHidden{0.0, {}, 0.98};
const MotionLook backdropHidden{0.0, {}, 1.0};

} // namespace

void PartyBrowserFrame::playInspectorExit(bool replaced)
{
  if (!inspector_)
    return;
  const bool floating = floating_->isVisible();
  if (replaced) {
    Motion::crossfade(floating ? static_cast<QWidget*>(floating_) : inspectorBlock_, paneTiming());
    return;
  }
  if (floating) {
    Motion::leave(backdrop_, backdropHidden, paneTiming());
    Motion::leave(floating_, floatingHidden, paneTiming());
  } else {
    Motion::leave(inspectorBlock_, columnHidden(), paneTiming());
  }
}

void PartyBrowserFrame::playBoardChange()
{
  if (boardBlock_)
    Motion::crossfade(boardBlock_, paneTiming());
}

void PartyBrowserFrame::placeInspector(QWidget* inspector)
{
  const bool appearing = inspector && !inspector_;
  inspector_ = inspector;
  const bool wide = !sized_ || browser::isWideBrowser(width());
  if (inspector_) {
    QWidget* host = inspectorHost();
    if (inspector_->parentWidget() != host)
      inspector_->setParent(host);
    if (host->layout()->indexOf(inspector_) < 0)
      host->layout()->addWidget(inspector_);
    inspector_->show();
  }
  inspectorBlock_->setVisible(inspector_ && wide);
  backdrop_->setVisible(inspector_ && !wide);
  floating_->setVisible(inspector_ && !wide);
  closeFloating_->setEnabled(inspector_ && !wide);
  // The keyboard goes with the card that floats over everything else, so Escape reaches it at once.
  if (appearing && !wide)
    floating_->setFocus(Qt::OtherFocusReason);
  layoutPanes();
  if (appearing) {
    if (wide) {
      Motion::enter(inspectorBlock_, columnHidden(), paneTiming());
    } else {
      Motion::enter(backdrop_, backdropHidden, paneTiming());
      Motion::enter(floating_, floatingHidden, paneTiming());
    }
  }
}

void PartyBrowserFrame::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  sized_ = true;
  placeInspector(inspector_);
}

void PartyBrowserFrame::layoutPanes()
{
  if (!sidebarBlock_ || !boardBlock_)
    return;
  const QMargins shadow = ContentBlock::shadowMargins();
  const int h = height();
  const int sidebarOuter = browser::sidebarWidth + shadow.left() + shadow.right();
  const int inspectorOuter = browser::inspectorWidth + shadow.left() + shadow.right();
  // Decided from the state, not isVisible(), which stays false until the pane itself is shown.
  const bool column = inspector_ && (!sized_ || browser::isWideBrowser(width()));
  sidebarBlock_->setGeometry(0, 0, sidebarOuter, h);
  const int boardWidth = std::max(0, width() - sidebarOuter - (column ? inspectorOuter : 0));
  boardBlock_->setGeometry(sidebarOuter, 0, boardWidth, h);
  if (column)
    inspectorBlock_->setGeometry(width() - inspectorOuter, 0, inspectorOuter, h);
  backdrop_->setGeometry(rect());
  const QSizeF size =
      browser::floatingInspectorSize(QSizeF(this->size()), floatingMaxHeight_, floatingMaxWidth_);
  floating_->setGeometry(QRect(QPoint(static_cast<int>((width() - size.width()) / 2),
                                      static_cast<int>((height() - size.height()) / 2)),
                               size.toSize()));
  backdrop_->raise();
  floating_->raise();
}

} // namespace ostrel
