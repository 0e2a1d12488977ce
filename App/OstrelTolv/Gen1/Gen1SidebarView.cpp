#include "OstrelTolv/Gen1/Gen1SidebarView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Browsers/BrowserCardButton.h"
#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SlimScrollbar.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Gen1/Gen1TrainerCard.h"

namespace ostrel {

BrowserCardButton* makeGen12PartyRow(std::optional<std::int64_t> nationalDex, bool shiny, const QString& name,
                                     std::int64_t level, const std::optional<QString>& nickname,
                                     bool selected)
{
  auto* row =
      new BrowserCardButton([](QPainter& painter, const QRectF& rect, const BrowserCardButton& button) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(button.isSelected() ? withOpacity(Palette::gold(), 0.1) : QColor(0, 0, 0, 51));
        painter.drawRoundedRect(rect, 10, 10);
        paintBronzeSelectionRing(painter, rect, button.isSelected(), 10);
      });
  row->setSelected(selected);
  row->setAccessibleName(name);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(8, 7, 8, 7);
  layout->setSpacing(10);
  layout->addWidget(new TolvSprite(nationalDex, shiny, 34, Palette::bronze()));
  auto* text = new QVBoxLayout;
  text->setSpacing(3);
  auto* nameLabel = tolv::label(name, tolv::font(16, QFont::DemiBold), Palette::bronzeText());
  text->addWidget(nameLabel);
  auto* line = new QHBoxLayout;
  line->setSpacing(6);
  line->addWidget(tolv::label(QStringLiteral("Lv %1").arg(level), tolv::font(12, QFont::Bold, true),
                              withOpacity(Palette::gold(), 0.9)));
  if (nickname)
    line->addWidget(tolv::label(QStringLiteral("“%1”").arg(*nickname), tolv::font(12, QFont::Normal),
                                Palette::textTertiary()));
  line->addStretch(1);
  text->addLayout(line);
  layout->addLayout(text, 1);
  return row;
}

Gen1SidebarView::Gen1SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("gen1.sidebar"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 18, 16, 18);
  layout->setSpacing(16);
  trainerCard_ = new Gen1TrainerCard(document, version);
  layout->addWidget(trainerCard_);

  auto* party = new QVBoxLayout;
  party->setSpacing(8);
  party->addWidget(new SectionLabel(QStringLiteral("Party")));
  emptyParty_ = tolv::label(QStringLiteral("This save has no Pokémon in its party."),
                            tolv::font(12, QFont::Normal), Palette::textSecondary());
  emptyParty_->setWordWrap(true);
  party->addWidget(emptyParty_);
  rowsArea_ = new QScrollArea;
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

  boxJump_ =
      new BrowserCardButton([](QPainter& painter, const QRectF& rect, const BrowserCardButton& button) {
        PanelCard::paint(painter,
                         rect.adjusted(PanelCard::shadowMargin, PanelCard::shadowMargin,
                                       -PanelCard::shadowMargin, -PanelCard::shadowMargin),
                         10, button.isSelected(), Palette::gold());
      });
  boxJump_->setObjectName(QStringLiteral("gen1.boxJump"));
  boxJump_->setAccessibleName(QStringLiteral("PC Boxes"));
  auto* card = new QHBoxLayout(boxJump_);
  const int m = 14 + PanelCard::shadowMargin;
  card->setContentsMargins(m, m, m, m);
  card->setSpacing(12);
  card->addWidget(new BronzeIconTile(QStringLiteral("nav-box"), 26, "shippingbox.fill"_sym));
  auto* text = new QVBoxLayout;
  text->setSpacing(1);
  text->addWidget(
      tolv::label(QStringLiteral("PC Boxes"), tolv::font(16, QFont::DemiBold), QColor(255, 255, 255, 235)));
  boxLine_ = tolv::label(QString(), tolv::font(12, QFont::Medium, true), Palette::textSecondary());
  boxLine_->setObjectName(QStringLiteral("gen1.boxJumpLine"));
  text->addWidget(boxLine_);
  bankWarning_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::negative());
  bankWarning_->setObjectName(QStringLiteral("gen1.boxBankWarning"));
  bankWarning_->setWordWrap(true);
  text->addWidget(bankWarning_);
  card->addLayout(text, 1);
  card->addWidget(new SymbolView("chevron.right"_sym, 13, Palette::bronzeMuted()));
  layout->addWidget(boxJump_);
  connect(boxJump_, &BrowserCardButton::clicked, this,
          [this] { emit centerRequested(Gen1Center::boxAt(boxIndex_)); });
}

void Gen1SidebarView::refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
                              const Gen1Center& center, std::optional<int> selectedSlot)
{
  trainerCard_->setSave(save);
  emptyParty_->setVisible(party.empty());
  rowsArea_->setVisible(!party.empty());
  rebuildRows(party, center, selectedSlot);

  const auto boxes = save.boxes();
  boxJump_->setVisible(!boxes.empty());
  boxIndex_ = center.isParty() ? 0 : center.box;
  const std::size_t count =
      boxIndex_ >= 0 && static_cast<std::size_t>(boxIndex_) < boxes.size() ? boxes[boxIndex_].size() : 0;
  boxLine_->setText(QStringLiteral("Box %1  ·  %2 stored").arg(boxIndex_ + 1).arg(count));
  boxJump_->setSelected(!center.isParty());
  QStringList warnings;
  for (const auto& warning : save.boxBankWarnings())
    warnings << QStringLiteral("Boxes %1–%2: bank checksum does not match")
                    .arg(warning.bank * 6 + 1)
                    .arg(warning.bank * 6 + 6);
  bankWarning_->setText(warnings.join(QLatin1Char('\n')));
  bankWarning_->setVisible(!warnings.isEmpty());
}

void Gen1SidebarView::rebuildRows(const std::vector<Gen1PokemonPresentation>& party, const Gen1Center& center,
                                  std::optional<int> selectedSlot)
{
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
  for (const auto& member : party) {
    const bool selected = center.isParty() && selectedSlot == member.id;
    auto* row = makeGen12PartyRow(member.nationalDex, false, member.speciesName(), member.pk.level,
                                  member.customNickname(), selected);
    row->setObjectName(QStringLiteral("gen1.partyRow.%1").arg(member.id));
    connect(row, &BrowserCardButton::clicked, this, [this, id = member.id] { emit memberChosen(id); });
    rows_->insertWidget(position++, row);
  }
}

} // namespace ostrel
