#include "OstrelTolv/Gen3/BrowserView.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QDialog>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Motion.h"
#include "OstrelTolv/Design/PokemonSprite.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Editors/RefusalNote.h"
#include "OstrelTolv/Gen3/SidebarView.h"
#include "OstrelTolv/Gen3/StorageGridView.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

namespace {
constexpr double panelRadius = 16;

// The inspector comes and goes in 0.2 s, eased in and out: the column slides in from the trailing edge
// while fading in, the card scales up from 98 % while fading in, the backdrop fades.
MotionTiming inspectorTiming()
{
  return MotionTiming::easeInOut(0.2);
}

MotionLook columnHidden()
{
  return {0.0, QPointF(BrowserView::inspectorWidth, 0), 1.0};
}

const MotionLook cardHidden{0.0, {}, 0.98};
const MotionLook backdropHidden{0.0, {}, 1.0};
} // namespace

// MARK: InspectorBackdrop

InspectorBackdrop::InspectorBackdrop(QWidget* parent) : QAbstractButton(parent)
{
  setObjectName(QStringLiteral("inspector.backdrop"));
  setAccessibleName(QStringLiteral("Close Inspector"));
  setFocusPolicy(Qt::NoFocus);
}

void InspectorBackdrop::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), withOpacity(Qt::black, 0.52));
}

// MARK: BrowserView

BrowserView::BrowserView(SaveDocument& document, BrowserModel& browser, Gen3InspectorFactory inspectorFactory,
                         QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser), inspectorFactory_(std::move(inspectorFactory))
{
  // The party's sprites are decoded on the pool while the sidebar and the grid are built.
  if (const auto* save = std::get_if<quarn::GBASave>(&document_.loaded())) {
    std::vector<std::optional<QUrl>> sprites;
    for (const auto& member : save->party())
      sprites.push_back(PartyRow::spriteURL(PokemonPresentation(member, GameDataService::shared())));
    SpriteCache::shared().decodeAhead(sprites);
  }
  sidebar_ = new SidebarView(document_, browser_);
  sidebarPanel_ = new ContentBlock(sidebar_, panelRadius, 0.2, this);
  grid_ = new StorageGridView(document_, browser_);
  gridPanel_ = new ContentBlock(grid_, panelRadius, 0, this);
  backdrop_ = new InspectorBackdrop(this);
  backdrop_->hide();
  connect(backdrop_, &QAbstractButton::clicked, this, &BrowserView::closeInspector);
  // A refused drop or paste (Mail kept out of the boxes) is said over the workbench.
  new RefusalNote(document_, this);

  connect(&browser_, &BrowserModel::inspectorPresentedChanged, this, [this] {
    animateNext_ = true;
    relayout();
    animateNext_ = false;
  });
  connect(&browser_, &BrowserModel::creationPresentedChanged, this, &BrowserView::openCreationIfAsked);
}

QSize BrowserView::overlayCardSize(const QSize& pane)
{
  return QSize(std::min(std::max(pane.width() - 32, 0), 440), std::min(std::max(pane.height() - 32, 0), 700));
}

void BrowserView::closeInspector()
{
  browser_.setInspectorPresented(false);
}

void BrowserView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  const bool compact = width() < compactBelow;
  const bool widened = sized_ && compact_ && !compact;
  compact_ = compact;
  sized_ = true;
  // Widening past the breakpoint with a slot selected brings a closed inspector back as a column.
  if (widened && browser_.selectedSlot())
    browser_.setInspectorPresented(true);
  relayout();
}

void BrowserView::placeInspector()
{
  const int wanted = browser_.inspectorPresented() ? (compact_ ? 2 : 1) : 0;
  if (wanted == placement_)
    return;
  // Only a change of the flag plays a transition; moving between column and card does not.
  const bool animate = animateNext_ && (wanted == 0 || placement_ == 0);
  placement_ = wanted;
  pendingEntrance_ = animate && wanted != 0;
  // Each showing starts a fresh inspector.
  inspector_ = nullptr;
  if (animate) {
    Motion::leave(column_, columnHidden(), inspectorTiming());
    if (card_)
      Motion::leave(backdrop_, backdropHidden, inspectorTiming());
    Motion::leave(card_, cardHidden, inspectorTiming());
  }
  if (column_) {
    column_->hide();
    column_->deleteLater();
    column_ = nullptr;
  }
  if (card_) {
    card_->hide();
    card_->deleteLater();
    card_ = nullptr;
  }
  if (wanted == 0)
    return;
  const auto close = [this] { closeInspector(); };
  if (wanted == 1) {
    auto* block = new ContentBlock(nullptr, panelRadius, 0.2, this);
    inspector_ = inspectorFactory_(document_, browser_, close, block);
    block->setContent(inspector_);
    column_ = block;
  } else {
    auto* frame = new ModalFrame(16, this);
    frame->setProperty("coversBelow", true);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    inspector_ = inspectorFactory_(document_, browser_, close, frame);
    layout->addWidget(inspector_);
    card_ = frame;
  }
}

void BrowserView::relayout()
{
  placeInspector();
  const int w = width();
  const int h = height();
  sidebarPanel_->setGeometry(0, 0, std::min(sidebarWidth, w), h);
  int gridRight = w;
  if (column_) {
    column_->setGeometry(w - inspectorWidth, 0, inspectorWidth, h);
    column_->show();
    gridRight = w - inspectorWidth - spacing;
  }
  const int gridLeft = sidebarWidth + spacing;
  gridPanel_->setGeometry(gridLeft, 0, std::max(0, gridRight - gridLeft), h);
  if (card_) {
    backdrop_->setGeometry(0, 0, w, h);
    backdrop_->show();
    backdrop_->raise();
    const QSize card = overlayCardSize(size());
    card_->setGeometry((w - card.width()) / 2, (h - card.height()) / 2, card.width(), card.height());
    card_->show();
    card_->raise();
  } else {
    backdrop_->hide();
  }
  if (pendingEntrance_) {
    pendingEntrance_ = false;
    if (column_) {
      Motion::enter(column_, columnHidden(), inspectorTiming());
    } else if (card_) {
      Motion::enter(backdrop_, backdropHidden, inspectorTiming());
      Motion::enter(card_, cardHidden, inspectorTiming());
    }
  }
}

BrowserView::~BrowserView()
{
  disconnect(&browser_, nullptr, this, nullptr);
}

void BrowserView::openCreationIfAsked()
{
  if (!browser_.creationPresented() || !creationFactory_)
    return;
  QWidget* sheet = creationFactory_(document_, browser_, this);
  if (!sheet)
    return;
  // Closing the sheet by any means lowers the flag, also when the sheet goes down with this view.
  BrowserModel* browser = &browser_;
  connect(sheet, &QObject::destroyed, browser, [browser] { browser->setCreationPresented(false); });
  if (auto* dialog = qobject_cast<QDialog*>(sheet)) {
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  } else {
    sheet->show();
  }
}

} // namespace ostrel
