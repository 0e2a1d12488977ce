#include "OstrelTolv/Gen1/Gen1StorageBoard.h"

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
#include "OstrelTolv/Gen1/Gen1PartyCards.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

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
  explicit BoxCell(const quarn::Gen1Save::BoxMember& member)
  {
    std::optional<std::int64_t> dex;
    if (const auto& store = DozoduzService::shared().store())
      dex = store->gen1NationalDex(member.internalSpecies);
    setToolTip(gen1BoxMemberHelp(member));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 8, 4, 8);
    layout->setSpacing(1);
    layout->addWidget(new TolvSprite(dex, false, 46, Palette::bronze()), 0, Qt::AlignHCenter);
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

Gen1StorageBoard::Gen1StorageBoard(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("gen1.board"));
  pages_ = new QStackedLayout(this);
  pages_->addWidget(buildPartyPage());
  pages_->addWidget(buildBoxPage());
}

QWidget* Gen1StorageBoard::buildPartyPage()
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
  addZone_->setObjectName(QStringLiteral("gen1.addZone"));
  connect(addZone_, &BrowserAddZone::activated, this, &Gen1StorageBoard::createRequested);
  layout->addWidget(addZone_);
  layout->addStretch(1);
  return scrollArea(content);
}

QWidget* Gen1StorageBoard::buildBoxPage()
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
  back->setObjectName(QStringLiteral("gen1.boxBack"));
  back->setAccessibleName(QStringLiteral("Previous box"));
  auto* forward = new ChromeButton(ChromeButtonStyle::squareIcon, "chevron.right"_sym);
  forward->setSquareSize(38);
  forward->setObjectName(QStringLiteral("gen1.boxForward"));
  forward->setAccessibleName(QStringLiteral("Next box"));
  auto* well = new FieldWell(10);
  auto* wellLayout = new QHBoxLayout(well);
  wellLayout->setContentsMargins(8, 10, 8, 10);
  boxTitle_ = tolv::label(QString(), tolv::font(19, QFont::DemiBold), Palette::titleText());
  boxTitle_->setObjectName(QStringLiteral("gen1.boxTitle"));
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
  emptyBoxText_->setObjectName(QStringLiteral("gen1.boxEmpty"));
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
  footer_->setObjectName(QStringLiteral("gen1.boxFooter"));
  footer_->setAlignment(Qt::AlignHCenter);
  footer_->setContentsMargins(0, 12, 0, 12);
  layout->addWidget(footer_);
  return page;
}

void Gen1StorageBoard::refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
                               const Gen1Center& center, std::optional<int> selectedSlot)
{
  center_ = center;
  boxCount_ = static_cast<int>(save.boxes().size());
  if (center.isParty()) {
    refreshParty(party, selectedSlot, save.partyCount());
    pages_->setCurrentIndex(0);
  } else {
    refreshBox(save, center.box);
    pages_->setCurrentIndex(1);
  }
}

void Gen1StorageBoard::refreshParty(const std::vector<Gen1PokemonPresentation>& party,
                                    std::optional<int> selectedSlot, std::int64_t partyCount)
{
  clearLayout(partyGrid_);
  for (int slot = 0; slot < 6; ++slot) {
    const auto member = std::find_if(party.begin(), party.end(),
                                     [slot](const Gen1PokemonPresentation& m) { return m.id == slot; });
    BrowserCardButton* cell = nullptr;
    if (member != party.end()) {
      Gen12PartyCardContent content;
      content.slotNumber = slot + 1;
      content.nationalDex = member->nationalDex;
      content.name = member->cardName();
      content.level = member->pk.level;
      content.currentHP = member->pk.currentHP;
      content.maxHP = member->pk.maxHP;
      content.types = member->types();
      cell = makeGen1PartyOverviewCard(content, selectedSlot == slot);
      cell->setObjectName(QStringLiteral("gen1.partyCard.%1").arg(slot));
      connect(cell, &BrowserCardButton::clicked, this, [this, slot] { emit memberChosen(slot); });
    } else {
      cell = makeGen1EmptyPartyCard(slot + 1);
      connect(cell, &BrowserCardButton::clicked, this, &Gen1StorageBoard::createRequested);
    }
    partyGrid_->addWidget(cell, slot / 3, slot % 3);
  }
  addZone_->setVisible(partyCount <= 5);
}

void Gen1StorageBoard::refreshBox(const quarn::Gen1Save& save, int index)
{
  const auto boxes = save.boxes();
  const std::vector<quarn::Gen1Save::BoxMember> members =
      index >= 0 && static_cast<std::size_t>(index) < boxes.size()
          ? boxes[index]
          : std::vector<quarn::Gen1Save::BoxMember>{};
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
      QStringLiteral("%1 stored  ·  Box %2 of %3").arg(members.size()).arg(index + 1).arg(boxes.size()));
}

void Gen1StorageBoard::step(int delta)
{
  const Gen1Center target = steppedBox(center_, delta, boxCount_);
  if (!(target == center_))
    emit centerRequested(target);
}

} // namespace ostrel
