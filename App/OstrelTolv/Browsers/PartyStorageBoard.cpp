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
  return boardScrollArea(content);
}

QScrollArea* boardScrollArea(QWidget* content)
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

BoxPageParts buildBoxPage(const QString& prefix, const QString& emptyHint)
{
  BoxPageParts parts;
  parts.page = new QWidget;
  auto* layout = new QVBoxLayout(parts.page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(20, 18, 20, 8);
  header->setSpacing(10);
  parts.back = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.left"_sym);
  parts.back->setSquareSize(38);
  parts.back->setObjectName(prefix + QStringLiteral(".boxBack"));
  parts.back->setAccessibleName(QStringLiteral("Previous box"));
  parts.forward = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.right"_sym);
  parts.forward->setSquareSize(38);
  parts.forward->setObjectName(prefix + QStringLiteral(".boxForward"));
  parts.forward->setAccessibleName(QStringLiteral("Next box"));
  auto* well = new FieldWell(10);
  auto* wellLayout = new QHBoxLayout(well);
  wellLayout->setContentsMargins(8, 10, 8, 10);
  parts.title = tolv::label(QString(), tolv::font(19, QFont::DemiBold), Palette::titleText());
  parts.title->setObjectName(prefix + QStringLiteral(".boxTitle"));
  parts.title->setAlignment(Qt::AlignCenter);
  wellLayout->addWidget(parts.title);
  header->addWidget(parts.back);
  header->addWidget(well, 1);
  header->addWidget(parts.forward);
  layout->addLayout(header);

  parts.emptyBox = new QWidget;
  parts.emptyBox->setObjectName(prefix + QStringLiteral(".boxEmptyNotice"));
  auto* empty = new QVBoxLayout(parts.emptyBox);
  empty->setSpacing(8);
  empty->addStretch(1);
  empty->addWidget(new SymbolView("tray"_sym, 42, Palette::textTertiary()), 0, Qt::AlignHCenter);
  parts.emptyText = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::textSecondary());
  parts.emptyText->setObjectName(prefix + QStringLiteral(".boxEmpty"));
  parts.emptyText->setAlignment(Qt::AlignHCenter);
  empty->addWidget(parts.emptyText);
  if (!emptyHint.isEmpty()) {
    auto* hint = tolv::label(emptyHint, tolv::font(13, QFont::Normal), Palette::textTertiary());
    hint->setAlignment(Qt::AlignHCenter);
    empty->addWidget(hint);
  }
  empty->addStretch(1);
  layout->addWidget(parts.emptyBox, 1);

  auto* gridHost = new QWidget;
  auto* gridOuter = new QVBoxLayout(gridHost);
  gridOuter->setContentsMargins(20, 18, 20, 18);
  parts.grid = new QGridLayout;
  parts.grid->setHorizontalSpacing(10);
  parts.grid->setVerticalSpacing(10);
  for (int column = 0; column < 6; ++column)
    parts.grid->setColumnStretch(column, 1);
  gridOuter->addLayout(parts.grid);
  gridOuter->addStretch(1);
  parts.area = boardScrollArea(gridHost);
  parts.area->setObjectName(prefix + QStringLiteral(".boxGrid"));
  layout->addWidget(parts.area, 1);

  parts.footer = tolv::label(QString(), tolv::font(13, QFont::Medium, true), Palette::textSecondary());
  parts.footer->setObjectName(prefix + QStringLiteral(".boxFooter"));
  parts.footer->setAlignment(Qt::AlignHCenter);
  parts.footer->setContentsMargins(0, 12, 0, 12);
  layout->addWidget(parts.footer);
  return parts;
}

QWidget* PartyStorageBoard::buildBoxPage()
{
  const BoxPageParts parts = ostrel::buildBoxPage(prefix_);
  boxTitle_ = parts.title;
  emptyBox_ = parts.emptyBox;
  emptyBoxText_ = parts.emptyText;
  boxGrid_ = parts.grid;
  boxArea_ = parts.area;
  footer_ = parts.footer;
  connect(parts.back, &ChromeButton::clicked, this, [this] { step(-1); });
  connect(parts.forward, &ChromeButton::clicked, this, [this] { step(1); });
  return parts.page;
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
