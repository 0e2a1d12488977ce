#include "OstrelTolv/Gen1/Gen1BrowserView.h"

#include <QVBoxLayout>

#include "OstrelTolv/Browsers/BrowserBackdrop.h"
#include "OstrelTolv/Browsers/BrowserLayout.h"
#include "OstrelTolv/Browsers/ContentBlock.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen1/Gen1InspectorView.h"
#include "OstrelTolv/Gen1/Gen1SidebarView.h"
#include "OstrelTolv/Gen1/Gen1StorageBoard.h"

namespace ostrel {
namespace {

QWidget* plainHost()
{
  auto* host = new QWidget;
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  return host;
}

} // namespace

Gen1BrowserView::Gen1BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : QWidget(parent), document_(document), version_(version)
{
  sidebar_ = new Gen1SidebarView(document, version);
  board_ = new Gen1StorageBoard;
  sidebarBlock_ = contentBlock(sidebar_, 16, 0.2);
  boardBlock_ = contentBlock(board_, 16, 0);
  inspectorBlock_ = contentBlock(plainHost(), 16, 0.2);
  for (auto* block : {sidebarBlock_, boardBlock_, inspectorBlock_})
    block->setParent(this);
  backdrop_ = new BrowserBackdrop(this);
  backdrop_->setObjectName(QStringLiteral("gen1.inspectorBackdrop"));
  floating_ = new ModalFrame(16, this);
  floating_->setObjectName(QStringLiteral("gen1.floatingInspector"));
  auto* floatingLayout = new QVBoxLayout(floating_);
  floatingLayout->setContentsMargins(0, 0, 0, 0);
  backdrop_->hide();
  floating_->hide();
  inspectorBlock_->hide();

  createAction_ = [this] {
    auto* sheet = new Gen1CreationSheet(document_, version_, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
  };
  connect(backdrop_, &BrowserBackdrop::clicked, this, [this] { setSelectedSlot(std::nullopt); });
  const auto choose = [this](int slot) {
    center_ = Gen1Center::party();
    setSelectedSlot(slot);
  };
  connect(sidebar_, &Gen1SidebarView::memberChosen, this, choose);
  connect(board_, &Gen1StorageBoard::memberChosen, this, choose);
  connect(sidebar_, &Gen1SidebarView::centerRequested, this, &Gen1BrowserView::setCenter);
  connect(board_, &Gen1StorageBoard::centerRequested, this, &Gen1BrowserView::setCenter);
  connect(board_, &Gen1StorageBoard::createRequested, this, [this] {
    if (createAction_)
      createAction_();
  });
  connect(&document_, &SaveDocument::loadedChanged, this, &Gen1BrowserView::refresh);

  // On appearing the first member is selected.
  if (const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded()); save && save->partyCount() > 0)
    selectedSlot_ = 0;
  refresh();
}

void Gen1BrowserView::setCenter(const Gen1Center& center)
{
  center_ = center;
  refresh();
}

void Gen1BrowserView::setSelectedSlot(std::optional<int> slot)
{
  selectedSlot_ = slot;
  refresh();
}

bool Gen1BrowserView::isInspectorFloating() const
{
  return inspector_ && floating_->isVisible();
}

void Gen1BrowserView::refresh()
{
  const auto* save = std::get_if<quarn::Gen1Save>(&document_.loaded());
  if (!save)
    return;
  const auto party = gen1Party(*save, version_);
  sidebar_->refresh(*save, party, center_, selectedSlot_);
  board_->refresh(*save, party, center_, selectedSlot_);

  const Gen1PokemonPresentation* selected = nullptr;
  if (center_.isParty() && selectedSlot_)
    for (const auto& member : party)
      if (member.id == *selectedSlot_)
        selected = &member;
  if (!selected) {
    if (inspector_) {
      inspector_->hide();
      inspector_->deleteLater();
      inspector_ = nullptr;
    }
  } else if (inspector_ && inspector_->slot() == selected->id) {
    inspector_->refresh(*selected);
  } else {
    if (inspector_) {
      inspector_->hide();
      inspector_->deleteLater();
    }
    inspector_ = new Gen1InspectorView(document_, *selected, version_);
  }
  placeInspector();
}

void Gen1BrowserView::placeInspector()
{
  const bool wide = browser::isWideBrowser(width());
  if (inspector_) {
    QWidget* host = wide ? inspectorBlock_->content() : static_cast<QWidget*>(floating_);
    if (inspector_->parentWidget() != host) {
      inspector_->setParent(host);
      host->layout()->addWidget(inspector_);
    }
    inspector_->show();
  }
  inspectorBlock_->setVisible(inspector_ && wide);
  backdrop_->setVisible(inspector_ && !wide);
  floating_->setVisible(inspector_ && !wide);
  layoutPanes();
}

void Gen1BrowserView::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  placeInspector();
}

void Gen1BrowserView::layoutPanes()
{
  const QMargins shadow = ContentBlock::shadowMargins();
  const int h = height();
  const int sidebarOuter = browser::sidebarWidth + shadow.left() + shadow.right();
  const int inspectorOuter = browser::inspectorWidth + shadow.left() + shadow.right();
  // Decided from the state, not isVisible(), which stays false until the pane itself is shown.
  const bool column = inspector_ && browser::isWideBrowser(width());
  sidebarBlock_->setGeometry(0, 0, sidebarOuter, h);
  const int boardWidth = std::max(0, width() - sidebarOuter - (column ? inspectorOuter : 0));
  boardBlock_->setGeometry(sidebarOuter, 0, boardWidth, h);
  if (column)
    inspectorBlock_->setGeometry(width() - inspectorOuter, 0, inspectorOuter, h);
  backdrop_->setGeometry(rect());
  const QSizeF size = browser::floatingInspectorSize(QSizeF(this->size()));
  floating_->setGeometry(QRect(QPoint(static_cast<int>((width() - size.width()) / 2),
                                      static_cast<int>((height() - size.height()) / 2)),
                               size.toSize()));
  backdrop_->raise();
  floating_->raise();
}

} // namespace ostrel
