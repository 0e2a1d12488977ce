#include "OstrelTolv/Browsers/PartyStorageBoard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "OstrelTolv/Browsers/BrowserCardButton.h"
#include "OstrelTolv/Browsers/BrowserInspectorParts.h"
#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {
namespace {

QScrollArea* scrollArea(QWidget* content)
{
  auto* area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->viewport()->setAutoFillBackground(false);
  content->setAutoFillBackground(false);
  area->setWidget(content);
  slimBronzeScrollbar(area);
  return area;
}

void clearLayout(QLayout* layout)
{
  while (auto* item = layout->takeAt(0)) {
    if (auto* widget = item->widget()) {
      widget->hide();
      widget->deleteLater();
    }
    delete item;
  }
}

// One read-only box member: sprite over its level, hover text naming it.
class BoxCell : public QWidget {
public:
  explicit BoxCell(const BoxCellContent& member)
  {
    setToolTip(member.help);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(1);
    layout->addWidget(new TolvSprite(member.nationalDex, false, 46, Palette::bronze()), 0, Qt::AlignHCenter);
    auto* level =
        tolv::label(QStringLiteral("Lv %1").arg(member.level), tolv::font(10, QFont::DemiBold, true),
                    withOpacity(Palette::bronzeText(), 0.85));
    level->setAlignment(Qt::AlignHCenter);
    layout->addWidget(level);
    setMinimumWidth(64);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(Palette::surfaceInk(), 0.7));
    painter.drawRoundedRect(r, 10, 10);
    ChromePaint::strokeRoundedRectInside(painter, r, 10, withOpacity(Palette::hairline(), 0.6), 1);
  }
};

} // namespace

PartyStorageBoard::PartyStorageBoard(const QString& prefix, QWidget* parent)
    : QWidget(parent), prefix_(prefix)
{
  setObjectName(prefix + QStringLiteral(".board"));
  pages_ = new QStackedLayout(this);
  pages_->addWidget(buildPartyPage());
  pages_->addWidget(buildBoxPage());
}

QWidget* PartyStorageBoard::buildPartyPage()
{
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(16);
  layout->addSpacing(4);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(3);
  heading->addWidget(new PaneTitleLabel(QStringLiteral("Party Overview")), 0, Qt::AlignHCenter);
  auto* hint = tolv::label(QStringLiteral("Tap a Pokémon to edit it on the right."),
                           tolv::font(13, QFont::Normal), Palette::textSecondary());
  hint->setAlignment(Qt::AlignHCenter);
  heading->addWidget(hint);
  layout->addLayout(heading);
  partyGrid_ = new QGridLayout;
  partyGrid_->setHorizontalSpacing(14 - 8); // the cards leave their shadow margins
  partyGrid_->setVerticalSpacing(14 - 8);
  for (int column = 0; column < 3; ++column)
    partyGrid_->setColumnStretch(column, 1);
  layout->addLayout(partyGrid_);
  layout->addSpacing(6);
  addZone_ = new BrowserAddZone;
  addZone_->setObjectName(prefix_ + QStringLiteral(".addZone"));
  connect(addZone_, &BrowserAddZone::activated, this, &PartyStorageBoard::createRequested);
  layout->addWidget(addZone_);
  layout->addStretch(1);
  return scrollArea(content);
}

QWidget* PartyStorageBoard::buildBoxPage()
{
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 18, 20, 8);
  header->setSpacing(10);
  auto* back = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.left"_sym);
  back->setSquareSize(38);
  back->setObjectName(prefix_ + QStringLiteral(".boxBack"));
  back->setAccessibleName(QStringLiteral("Previous box"));
  auto* forward = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.right"_sym);
  forward->setSquareSize(38);
  forward->setObjectName(prefix_ + QStringLiteral(".boxForward"));
  forward->setAccessibleName(QStringLiteral("Next box"));
  auto* well = new FieldWell(10);
  auto* wellLayout = new QHBoxLayout(well);
  wellLayout->setContentsMargins(8, 10, 8, 10);
  boxTitle_ = tolv::label(QString(), tolv::font(19, QFont::DemiBold), Palette::titleText());
  boxTitle_->setObjectName(prefix_ + QStringLiteral(".boxTitle"));
  boxTitle_->setAlignment(Qt::AlignCenter);
  wellLayout->addWidget(boxTitle_);
  header->addWidget(back);
  header->addWidget(well, 1);
  header->addWidget(forward);
  layout->addLayout(header);
  connect(back, &ChromeButton::clicked, this, [this] { step(-1); });
  connect(forward, &ChromeButton::clicked, this, [this] { step(1); });

  emptyBox_ = new QWidget;
  auto* empty = new QVBoxLayout(emptyBox_);
  empty->setSpacing(8);
  empty->addStretch(1);
  empty->addWidget(new SymbolView("tray"_sym, 42, Palette::textTertiary()), 0, Qt::AlignHCenter);
  emptyBoxText_ = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::textSecondary());
  emptyBoxText_->setObjectName(prefix_ + QStringLiteral(".boxEmpty"));
  emptyBoxText_->setAlignment(Qt::AlignHCenter);
  empty->addWidget(emptyBoxText_);
  empty->addStretch(1);
  layout->addWidget(emptyBox_, 1);

  auto* gridHost = new QWidget;
  auto* gridOuter = new QVBoxLayout(gridHost);
  gridOuter->setContentsMargins(20, 18, 20, 18);
  boxGrid_ = new QGridLayout;
  boxGrid_->setHorizontalSpacing(10);
  boxGrid_->setVerticalSpacing(10);
  for (int column = 0; column < 6; ++column)
    boxGrid_->setColumnStretch(column, 1);
  gridOuter->addLayout(boxGrid_);
  gridOuter->addStretch(1);
  boxArea_ = scrollArea(gridHost);
  layout->addWidget(boxArea_, 1);

  footer_ = tolv::label(QString(), tolv::font(13, QFont::Medium, true), Palette::textSecondary());
  footer_->setObjectName(prefix_ + QStringLiteral(".boxFooter"));
  footer_->setAlignment(Qt::AlignHCenter);
  footer_->setContentsMargins(0, 12, 0, 12);
  layout->addWidget(footer_);
  return page;
}

void PartyStorageBoard::refresh(const std::vector<Gen12PartyCardContent>& cards, bool showAddZone,
                                const PartyBrowserCenter& center, std::optional<int> selectedSlot,
                                int boxCount,
                                const std::function<std::vector<BoxCellContent>(int)>& boxMembers)
{
  center_ = center;
  boxCount_ = boxCount;
  if (center.isParty()) {
    refreshParty(cards, selectedSlot, showAddZone);
    pages_->setCurrentIndex(0);
  } else {
    refreshBox(center.box >= 0 && center.box < boxCount ? boxMembers(center.box)
                                                        : std::vector<BoxCellContent>{},
               center.box);
    pages_->setCurrentIndex(1);
  }
}

void PartyStorageBoard::refreshParty(const std::vector<Gen12PartyCardContent>& cards,
                                     std::optional<int> selectedSlot, bool showAddZone)
{
  clearLayout(partyGrid_);
  for (int slot = 0; slot < 6; ++slot) {
    const auto card = std::find_if(cards.begin(), cards.end(), [slot](const Gen12PartyCardContent& c) {
      return c.slotNumber == slot + 1;
    });
    BrowserCardButton* cell = nullptr;
    if (card != cards.end()) {
      cell = makePartyOverviewCard(*card, selectedSlot == slot);
      cell->setObjectName(prefix_ + QStringLiteral(".partyCard.%1").arg(slot));
      connect(cell, &BrowserCardButton::clicked, this, [this, slot] { emit memberChosen(slot); });
    } else {
      cell = makeEmptyPartyCard(slot + 1);
      connect(cell, &BrowserCardButton::clicked, this, &PartyStorageBoard::createRequested);
    }
    partyGrid_->addWidget(cell, slot / 3, slot % 3);
  }
  addZone_->setVisible(showAddZone);
}

void PartyStorageBoard::refreshBox(const std::vector<BoxCellContent>& members, int index)
{
  boxTitle_->setText(QStringLiteral("Box %1").arg(index + 1));
  emptyBoxText_->setText(QStringLiteral("Box %1 is empty").arg(index + 1));
  emptyBox_->setVisible(members.empty());
  boxArea_->setVisible(!members.empty());
  clearLayout(boxGrid_);
  int position = 0;
  for (const auto& member : members) {
    boxGrid_->addWidget(new BoxCell(member), position / 6, position % 6);
    ++position;
  }
  footer_->setText(
      QStringLiteral("%1 stored  ·  Box %2 of %3").arg(members.size()).arg(index + 1).arg(boxCount_));
}

void PartyStorageBoard::step(int delta)
{
  const PartyBrowserCenter target = steppedBox(center_, delta, boxCount_);
  if (!(target == center_))
    emit centerRequested(target);
}

} // namespace ostrel
