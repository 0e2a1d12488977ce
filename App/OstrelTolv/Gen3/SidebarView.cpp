#include "OstrelTolv/Gen3/SidebarView.h"

#include <algorithm>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Insignia.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Editors/PartyRows.h"
#include "OstrelTolv/Gen3/DragPreview.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "OstrelTolv/Gen3/StorageGridPainting.h"
#include "OstrelTolv/Gen3/TrainerCard.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {

namespace {

const quarn::GBASave* gen3Save(const SaveDocument& document)
{
  return std::get_if<quarn::GBASave>(&document.loaded());
}

QWidget* section(const QString& title, QWidget* content)
{
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addWidget(new SectionLabel(title));
  column->addWidget(content);
  return box;
}

constexpr const char* rowIndexProperty = "partySlot";

} // namespace

// MARK: SaveFileCard

SaveFileCard::SaveFileCard(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("saveFileCard"));
  auto* card = new PanelCard(10, false, Palette::selection());
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(card);
  auto* row = new QHBoxLayout(card);
  const int m = 12 + PanelCard::shadowMargin;
  row->setContentsMargins(m, m, m, m);
  row->setSpacing(12);
  emblemHolder_ = new QWidget;
  emblemHolder_->setFixedSize(34, 34);
  new QHBoxLayout(emblemHolder_);
  emblemHolder_->layout()->setContentsMargins(0, 0, 0, 0);
  row->addWidget(emblemHolder_);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  family_ = new QLabel;
  family_->setFont(StorageGridPainting::uiFont(16, QFont::DemiBold));
  QPalette familyPalette = family_->palette();
  familyPalette.setColor(QPalette::WindowText, withOpacity(Qt::white, 0.94));
  family_->setPalette(familyPalette);
  line_ = new QLabel;
  line_->setFont(StorageGridPainting::monoFont(12, QFont::Medium));
  QPalette linePalette = line_->palette();
  linePalette.setColor(QPalette::WindowText, Palette::textSecondary());
  line_->setPalette(linePalette);
  texts->addWidget(family_);
  texts->addWidget(line_);
  row->addLayout(texts, 1);
}

QString SaveFileCard::timeText(long long hours, long long minutes)
{
  return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString SaveFileCard::familyName(const quarn::GBASave& save)
{
  switch (save.variant()) {
  case quarn::GameVariant::rubySapphire:
    return QStringLiteral("Ruby / Sapphire");
  case quarn::GameVariant::emerald:
    return QStringLiteral("Emerald");
  case quarn::GameVariant::fireRedLeafGreen:
    return QStringLiteral("FireRed / LeafGreen");
  }
  return QString();
}

QString SaveFileCard::lineText() const
{
  return line_->text();
}

void SaveFileCard::setSave(const quarn::GBASave& save)
{
  QLayout* holder = emblemHolder_->layout();
  while (QLayoutItem* item = holder->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  holder->addWidget(new GameEmblem(save.variant(), 34));
  family_->setText(familyName(save));
  line_->setText(QStringLiteral("ID: %1   Time: %2")
                     .arg(save.trainerID(), 5, 10, QLatin1Char('0'))
                     .arg(timeText(save.playTimeHours(), save.playTimeMinutes())));
}

// MARK: SidebarView

SidebarView::SidebarView(SaveDocument& document, BrowserModel& browser, QWidget* parent)
    : QWidget(parent), document_(document), browser_(browser)
{
  setObjectName(QStringLiteral("sidebar"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 18, 16, 18);
  column->setSpacing(16);
  saveFile_ = new SaveFileCard;
  column->addWidget(section(QStringLiteral("Save File"), saveFile_));
  trainer_ = new TrainerCard(document_);
  column->addWidget(section(QStringLiteral("Trainer"), trainer_));

  auto* partyGroup = new QWidget;
  auto* partyColumn = new QVBoxLayout(partyGroup);
  partyColumn->setContentsMargins(0, 0, 0, 0);
  partyColumn->setSpacing(8);
  partyColumn->addWidget(new SectionLabel(QStringLiteral("Party")));
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  slimBronzeScrollbar(scroll);
  auto* rowsHost = new QWidget;
  rowsHost->setAttribute(Qt::WA_TranslucentBackground);
  rowsLayout_ = new QVBoxLayout(rowsHost);
  rowsLayout_->setContentsMargins(0, 0, 2, 0);
  rowsLayout_->setSpacing(6);
  rowsLayout_->addStretch();
  scroll->setWidget(rowsHost);
  partyColumn->addWidget(scroll, 1);
  column->addWidget(partyGroup, 1);

  jumpHolder_ = new QVBoxLayout;
  jumpHolder_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(jumpHolder_);

  connect(&document_, &SaveDocument::saveGenerationChanged, this, &SidebarView::refresh);
  connect(&browser_, &BrowserModel::selectionChanged, this, &SidebarView::refreshJumpCard);
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &SidebarView::refreshRows);
  refresh();
}

int SidebarView::shownBoxIndex(const BrowserModel& browser, const quarn::GBASave& save)
{
  const int index = browser.selection().boxIndex().value_or(save.currentBox());
  return std::clamp(index, 0, quarn::GBASave::boxCount - 1);
}

void SidebarView::refresh()
{
  if (const quarn::GBASave* save = gen3Save(document_))
    saveFile_->setSave(*save);
  refreshRows();
  refreshJumpCard();
}

void SidebarView::refreshRows()
{
  for (PartyRow* row : rows_) {
    rowsLayout_->removeWidget(row);
    // Hidden at once: a drop handler may still be running on it.
    row->hide();
    row->deleteLater();
  }
  rows_.clear();
  const quarn::GBASave* save = gen3Save(document_);
  if (!save)
    return;
  const auto party = save->party();
  const auto& selected = browser_.selectedSlot();
  for (int i = 0; i < static_cast<int>(party.size()); ++i) {
    PokemonPresentation presentation(party[static_cast<std::size_t>(i)], GameDataService::shared());
    const bool isSelected = selected && *selected == SlotLocation::party(i);
    auto* row = new PartyRow(std::move(presentation), isSelected, [this, i] {
      browser_.setSelection(StorageSelection::party());
      browser_.setSelectedSlot(SlotLocation::party(i));
      browser_.setInspectorPresented(true);
    });
    row->setProperty(rowIndexProperty, i);
    row->setAcceptDrops(true);
    row->installEventFilter(this);
    rowsLayout_->insertWidget(i, row);
    rows_.push_back(row);
  }
}

void SidebarView::refreshJumpCard()
{
  if (jump_) {
    jumpHolder_->removeWidget(jump_);
    jump_->hide();
    jump_->deleteLater();
    jump_ = nullptr;
  }
  const quarn::GBASave* save = gen3Save(document_);
  if (!save)
    return;
  const int index = shownBoxIndex(browser_, *save);
  jump_ = new BoxJumpCard(StorageGridLogic::boxDisplayName(*save, index), index,
                          !browser_.selection().isParty(), [this] {
                            if (const quarn::GBASave* current = gen3Save(document_))
                              browser_.setSelection(StorageSelection::box(shownBoxIndex(browser_, *current)));
                          });
  jumpHolder_->addWidget(jump_);
}

bool SidebarView::dropOnRow(int index, const QMimeData* data)
{
  const auto payload = SlotTransfer::fromMimeData(data);
  if (!payload)
    return false;
  const SlotLocation target = SlotLocation::party(index);
  const SlotLocation source = payload->location();
  if (source.container.isParty()) {
    // Accepted in every case; the document ignores a swap with itself.
    document_.swapPartyPokemon(source, target);
    return true;
  }
  return document_.transferAcrossContainers(source, target);
}

bool SidebarView::eventFilter(QObject* watched, QEvent* event)
{
  auto* row = qobject_cast<PartyRow*>(watched);
  if (!row || !row->property(rowIndexProperty).isValid())
    return QWidget::eventFilter(watched, event);
  const int index = row->property(rowIndexProperty).toInt();
  switch (event->type()) {
  case QEvent::KeyPress: {
    // Up and Down choose the party member above or below this row.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down)
      return false;
    const int next = index + (key == Qt::Key_Down ? 1 : -1);
    if (next >= 0 && next < static_cast<int>(rows_.size())) {
      browser_.setSelection(StorageSelection::party());
      browser_.setSelectedSlot(SlotLocation::party(next));
      browser_.setInspectorPresented(true);
      if (next < static_cast<int>(rows_.size()))
        rows_[static_cast<std::size_t>(next)]->setFocus(Qt::TabFocusReason);
    }
    return true;
  }
  case QEvent::MouseButtonPress:
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
      pressPos_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    return false;
  case QEvent::MouseMove: {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (pressPos_ &&
        (mouse->position().toPoint() - *pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
      pressPos_.reset();
      const quarn::GBASave* save = gen3Save(document_);
      if (save && index < save->partyCount()) {
        row->setDown(false);
        startSlotDrag(
            row, SlotLocation::party(index),
            PokemonPresentation(save->party()[static_cast<std::size_t>(index)], GameDataService::shared()));
        return true;
      }
    }
    return false;
  }
  case QEvent::MouseButtonRelease:
    pressPos_.reset();
    return false;
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    auto* drag = static_cast<QDropEvent*>(event);
    if (SlotTransfer::accepts(drag->mimeData()))
      drag->acceptProposedAction();
    else
      drag->ignore();
    return true;
  }
  case QEvent::Drop: {
    auto* drop = static_cast<QDropEvent*>(event);
    if (!SlotTransfer::accepts(drop->mimeData())) {
      drop->ignore();
      return true;
    }
    // The rows are rebuilt by the revision the drop makes; the event is answered first.
    const bool accepted = dropOnRow(index, drop->mimeData());
    if (accepted)
      drop->acceptProposedAction();
    else
      drop->ignore();
    return true;
  }
  default:
    return QWidget::eventFilter(watched, event);
  }
}

} // namespace ostrel
