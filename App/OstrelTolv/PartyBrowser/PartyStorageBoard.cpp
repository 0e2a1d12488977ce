#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromeButton.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Editors/InspectorBlocks.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"
#include "OstrelTolv/PartyBrowser/BrowserInspectorParts.h"

namespace ostrel {
namespace {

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
  box_ = buildBoxPage(prefix_);
  connect(box_.back, &ChromeButton::clicked, this, [this] { step(-1); });
  connect(box_.forward, &ChromeButton::clicked, this, [this] { step(1); });
  pages_->addWidget(box_.page);
}

PartyPageParts buildPartyOverviewPage()
{
  PartyPageParts parts;
  parts.content = new QWidget;
  parts.layout = new QVBoxLayout(parts.content);
  parts.layout->setContentsMargins(20, 20, 20, 20);
  parts.layout->setSpacing(16);
  parts.layout->addSpacing(4);
  auto* heading = new QVBoxLayout;
  heading->setSpacing(3);
  heading->addWidget(new PaneTitleLabel(QStringLiteral("Party Overview")), 0, Qt::AlignHCenter);
  auto* hint = tolv::label(QStringLiteral("Tap a Pokémon to edit it on the right."),
                           tolv::font(13, QFont::Normal), Palette::textSecondary());
  hint->setAlignment(Qt::AlignHCenter);
  heading->addWidget(hint);
  parts.layout->addLayout(heading);
  parts.grid = new QGridLayout;
  parts.grid->setHorizontalSpacing(14 - 8); // the cards leave their shadow margins
  parts.grid->setVerticalSpacing(14 - 8);
  for (int column = 0; column < 3; ++column)
    parts.grid->setColumnStretch(column, 1);
  parts.layout->addLayout(parts.grid);
  return parts;
}

QWidget* PartyStorageBoard::buildPartyPage()
{
  const PartyPageParts parts = buildPartyOverviewPage();
  partyGrid_ = parts.grid;
  parts.layout->addSpacing(6);
  addZone_ = new BrowserAddZone;
  addZone_->setObjectName(prefix_ + QStringLiteral(".addZone"));
  connect(addZone_, &BrowserAddZone::activated, this, &PartyStorageBoard::createRequested);
  parts.layout->addWidget(addZone_);
  parts.layout->addStretch(1);
  return boardScrollArea(parts.content);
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

void labelBoxPage(const BoxPageParts& parts, int index, qsizetype stored, int boxCount)
{
  parts.title->setText(QStringLiteral("Box %1").arg(index + 1));
  parts.emptyText->setText(QStringLiteral("Box %1 is empty").arg(index + 1));
  parts.emptyBox->setVisible(stored == 0);
  parts.area->setVisible(stored != 0);
  parts.footer->setText(
      QStringLiteral("%1 stored  ·  Box %2 of %3").arg(stored).arg(index + 1).arg(boxCount));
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
  clearInspectorLayout(partyGrid_);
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
  labelBoxPage(box_, index, static_cast<qsizetype>(members.size()), boxCount_);
  clearInspectorLayout(box_.grid);
  int position = 0;
  for (const auto& member : members) {
    box_.grid->addWidget(new BoxCell(member), position / 6, position % 6);
    ++position;
  }
}

void PartyStorageBoard::step(int delta)
{
  const PartyBrowserCenter target = steppedBox(center_, delta, boxCount_);
  if (!(target == center_))
    emit centerRequested(target);
}

} // namespace ostrel
