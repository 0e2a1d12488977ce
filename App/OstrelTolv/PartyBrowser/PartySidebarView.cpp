#include "OstrelTolv/PartyBrowser/PartySidebarView.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/PartyCards.h"

namespace ostrel {

PartySidebarView::PartySidebarView(const QString& prefix, QWidget* trainerCard, QWidget* parent)
    : QWidget(parent), prefix_(prefix)
{
  setObjectName(prefix + QStringLiteral(".sidebar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 18, 16, 18);
  layout->setSpacing(16);
  layout->addWidget(trainerCard);

  auto* party = new QVBoxLayout;
  party->setSpacing(8);
  party->addWidget(new SectionLabel(QStringLiteral("Party")));
  emptyParty_ = tolv::label(QStringLiteral("This save has no Pokémon in its party."),
                            tolv::font(12, QFont::Normal), Palette::textSecondary());
  emptyParty_->setWordWrap(true);
  party->addWidget(emptyParty_);
  rowsArea_ = new QScrollArea;
  rowsArea_->installEventFilter(this);
  rowsArea_->setWidgetResizable(true);
  rowsArea_->setFrameShape(QFrame::NoFrame);
  rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rowsArea_->viewport()->setAutoFillBackground(false);
  slimBronzeScrollbar(rowsArea_);
  auto* rowsHost = new QWidget;
  rowsHost->setAutoFillBackground(false);
  rows_ = new QVBoxLayout(rowsHost);
  rows_->setContentsMargins(0, 0, 0, 0);
  rows_->setSpacing(6);
  rows_->addStretch(1);
  rowsArea_->setWidget(rowsHost);
  party->addWidget(rowsArea_, 1);
  layout->addLayout(party, 1);

  boxJump_ = makeBoxJumpCard(prefix);
  boxLine_ = boxJump_->findChild<QLabel*>(prefix + QStringLiteral(".boxJumpLine"));
  layout->addWidget(boxJump_);
  connect(boxJump_, &BrowserCardButton::clicked, this,
          [this] { emit centerRequested(PartyBrowserCenter::boxAt(boxIndex_)); });
}

QVBoxLayout* PartySidebarView::boxCardText() const
{
  return boxJump_->findChild<QVBoxLayout*>(QStringLiteral("text"));
}

void PartySidebarView::refreshBoxCard(const PartyBrowserCenter& center, std::int64_t count, bool shown)
{
  boxJump_->setVisible(shown);
  boxIndex_ = center.isParty() ? 0 : center.box;
  boxLine_->setText(QStringLiteral("Box %1  ·  %2 stored").arg(boxIndex_ + 1).arg(count));
  boxJump_->setSelected(!center.isParty());
}

void PartySidebarView::refreshParty(const std::vector<PartyRowContent>& rows,
                                    const PartyBrowserCenter& center, std::optional<int> selectedSlot)
{
  emptyParty_->setVisible(rows.empty());
  rowsArea_->setVisible(!rows.empty());
  while (rows_->count() > 1) {
    // A row may be the sender of the click that led here: it goes once control returns to the loop.
    auto* item = rows_->takeAt(0);
    if (auto* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
  int position = 0;
  rowIDs_.clear();
  selectedRow_ = center.isParty() ? selectedSlot : std::nullopt;
  for (const auto& content : rows) {
    rowIDs_.push_back(content.id);
    const bool selected = center.isParty() && selectedSlot == content.id;
    auto* row = makePartyRow(content.nationalDex, content.shiny, content.name, content.level,
                             content.nickname, selected, content.shinySprite);
    row->setObjectName(prefix_ + QStringLiteral(".partyRow.%1").arg(content.id));
    connect(row, &BrowserCardButton::clicked, this, [this, id = content.id] { emit memberChosen(id); });
    row->installEventFilter(this);
    rows_->insertWidget(position++, row);
  }
}

bool PartySidebarView::stepRow(int key)
{
  // Up and Down choose the party member above or below the chosen one (the first when none is).
  if ((key != Qt::Key_Up && key != Qt::Key_Down) || rowIDs_.empty())
    return false;
  const auto at = selectedRow_ ? std::find(rowIDs_.begin(), rowIDs_.end(), *selectedRow_) : rowIDs_.end();
  std::ptrdiff_t next = 0;
  if (at != rowIDs_.end())
    next = std::clamp<std::ptrdiff_t>((at - rowIDs_.begin()) + (key == Qt::Key_Down ? 1 : -1), 0,
                                      static_cast<std::ptrdiff_t>(rowIDs_.size()) - 1);
  const int id = rowIDs_[static_cast<std::size_t>(next)];
  if (selectedRow_ != id)
    emit memberChosen(id);
  return true;
}

void PartySidebarView::keyPressEvent(QKeyEvent* event)
{
  if (stepRow(event->key()))
    event->accept();
  else
    QWidget::keyPressEvent(event);
}

bool PartySidebarView::eventFilter(QObject* watched, QEvent* event)
{
  // The rows' scroll area would take the arrows for scrolling; they choose rows here.
  if (event->type() == QEvent::KeyPress && stepRow(static_cast<QKeyEvent*>(event)->key()))
    return true;
  return QWidget::eventFilter(watched, event);
}

} // namespace ostrel
