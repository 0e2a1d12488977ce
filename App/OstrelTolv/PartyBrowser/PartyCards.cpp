#include "OstrelTolv/PartyBrowser/PartyCards.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/Art.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/ChromeCache.h"
#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/PartyBrowser/BrowserCardButton.h"

namespace ostrel {
namespace {

class SlotBadge : public QWidget {
public:
  explicit SlotBadge(int number) : number_(number) { setFixedSize(26, 26); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::surfaceInk());
    painter.drawRoundedRect(r, 8, 8);
    ChromePaint::strokeRoundedRectInside(painter, r, 8, Palette::hairline(), 1);
    painter.setPen(QColor(255, 255, 255, 199));
    painter.setFont(tolv::font(16, QFont::Bold));
    LaidOutText::draw(painter, r, Qt::AlignCenter, QString::number(number_));
  }

private:
  int number_;
};

class HPBar : public QWidget {
public:
  HPBar(double fraction, const QColor& accent) : fraction_(fraction), accent_(accent)
  {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 71));
    painter.drawRoundedRect(QRectF(rect()), 3, 3);
    if (fraction_ > 0) {
      painter.setBrush(withOpacity(accent_, 0.9));
      painter.drawRoundedRect(QRectF(0, 0, width() * fraction_, height()), 3, 3);
    }
  }

private:
  double fraction_;
  QColor accent_;
};

// A card button on a panel card of `radius` (selected: ringed in `selectionColor`), drawn on the pool once
// the button's size is known.
BrowserCardButton* panelCardButton(double radius, const QColor& selectionColor)
{
  const auto card = [](const QRectF& rect) {
    const double m = PanelCard::shadowMargin;
    return rect.adjusted(m, m, -m, -m);
  };
  auto* button = new BrowserCardButton(
      [card, radius, selectionColor](QPainter& painter, const QRectF& rect, const BrowserCardButton& b) {
        PanelCard::paint(painter, card(rect), radius, b.isSelected(), selectionColor);
      });
  button->setPrepareBackground([card, radius, selectionColor](const BrowserCardButton& b) {
    PanelCard::prepare(b, ChromeCache::painterHints(true), card(QRectF(b.rect())), radius, b.isSelected(),
                       selectionColor);
  });
  return button;
}

} // namespace

double gen12HPFraction(std::int64_t currentHP, std::int64_t maxHP)
{
  const double fraction = static_cast<double>(std::max<std::int64_t>(currentHP, 0)) /
                          static_cast<double>(std::max<std::int64_t>(maxHP, 1));
  return std::min(1.0, fraction);
}

BrowserCardButton* makePartyOverviewCard(const Gen12PartyCardContent& content, bool selected)
{
  auto* card = panelCardButton(14, Palette::selection());
  card->setSelected(selected);
  card->setAccessibleName(content.name);
  const QColor accent = content.types.empty() ? Palette::bronzeMuted() : tint(content.types.front());
  auto* layout = new QVBoxLayout(card);
  const int m = PanelCard::shadowMargin;
  layout->setContentsMargins(14 + m, 18 + m, 14 + m, 18 + m);
  layout->setSpacing(8);
  auto* top = new QHBoxLayout;
  top->addWidget(new SlotBadge(content.slotNumber));
  top->addStretch(1);
  if (content.shiny) {
    auto* sparkle = new SymbolView("sparkles"_sym, 12, Palette::gold());
    sparkle->setObjectName(QStringLiteral("shiny"));
    top->addWidget(sparkle);
  }
  layout->addLayout(top);
  auto* sprite =
      new TolvSprite(content.nationalDex, content.shiny && content.shinySprite, 72, Palette::bronze());
  sprite->setObjectName(QStringLiteral("sprite"));
  layout->addWidget(sprite, 0, Qt::AlignHCenter);
  auto* name = tolv::label(content.name, tolv::font(19, QFont::DemiBold), QColor(255, 255, 255, 242));
  name->setAlignment(Qt::AlignHCenter);
  name->setObjectName(QStringLiteral("name"));
  layout->addWidget(name);
  auto* level = tolv::label(QStringLiteral("Lv. %1").arg(content.level), tolv::font(13, QFont::Medium, true),
                            Palette::textSecondary());
  level->setAlignment(Qt::AlignHCenter);
  layout->addWidget(level);
  if (content.maxHP >= 1) {
    auto* hp = new QHBoxLayout;
    hp->setSpacing(8);
    hp->addWidget(tolv::label(QStringLiteral("HP"), tolv::font(12, QFont::Bold), Palette::textSecondary()));
    hp->addWidget(new HPBar(gen12HPFraction(content.currentHP, content.maxHP), accent), 1);
    auto* numbers = tolv::label(QStringLiteral("%1/%2").arg(content.currentHP).arg(content.maxHP),
                                tolv::font(12, QFont::DemiBold, true), QColor(255, 255, 255, 204));
    numbers->setObjectName(QStringLiteral("hp"));
    numbers->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    hp->addWidget(numbers);
    layout->addLayout(hp);
  }
  layout->addWidget(new TolvTypeBadges(content.types), 0, Qt::AlignHCenter);
  return card;
}

BrowserCardButton* makeEmptyPartyCard(int slotNumber)
{
  auto* card = new BrowserCardButton([](QPainter& painter, const QRectF& rect, const BrowserCardButton&) {
    const QRectF r = rect.adjusted(4.5, 4.5, -4.5, -4.5);
    painter.setBrush(withOpacity(Palette::surface(), 0.35));
    QPen pen(Palette::hairline(), 1);
    pen.setDashPattern({5, 5});
    painter.setPen(pen);
    painter.drawRoundedRect(r, 14, 14);
  });
  const QString text = QStringLiteral("Empty Slot %1").arg(slotNumber);
  card->setAccessibleName(text);
  card->setFixedHeight(210 + 8);
  auto* layout = new QVBoxLayout(card);
  layout->setSpacing(8);
  layout->addStretch(1);
  layout->addWidget(new SymbolView("plus.circle"_sym, 22, withOpacity(Palette::bronzeMuted(), 0.7)), 0,
                    Qt::AlignHCenter);
  auto* label = tolv::label(text, tolv::font(14, QFont::Medium), Palette::textSecondary());
  label->setAlignment(Qt::AlignHCenter);
  layout->addWidget(label);
  layout->addStretch(1);
  return card;
}

BrowserCardButton* makePartyRow(std::optional<std::int64_t> nationalDex, bool shiny, const QString& name,
                                std::int64_t level, const std::optional<QString>& nickname, bool selected,
                                bool shinySprite)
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
  auto* sprite = new TolvSprite(nationalDex, shiny && shinySprite, 34, Palette::bronze());
  sprite->setObjectName(QStringLiteral("sprite"));
  layout->addWidget(sprite);
  auto* text = new QVBoxLayout;
  text->setSpacing(3);
  auto* first = new QHBoxLayout;
  first->setSpacing(5);
  first->addWidget(tolv::label(name, tolv::font(16, QFont::DemiBold), Palette::bronzeText()));
  if (shiny) {
    auto* sparkle = new SymbolView("sparkles"_sym, 10, Palette::gold());
    sparkle->setObjectName(QStringLiteral("shiny"));
    first->addWidget(sparkle);
  }
  first->addStretch(1);
  text->addLayout(first);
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

BrowserCardButton* makeBoxJumpCard(const QString& prefix)
{
  auto* boxJump = panelCardButton(10, Palette::gold());
  boxJump->setObjectName(prefix + QStringLiteral(".boxJump"));
  boxJump->setAccessibleName(QStringLiteral("PC Boxes"));
  auto* card = new QHBoxLayout(boxJump);
  const int m = 14 + PanelCard::shadowMargin;
  card->setContentsMargins(m, m, m, m);
  card->setSpacing(12);
  card->addWidget(new BronzeIconTile(QStringLiteral("nav-box"), 26, "shippingbox.fill"_sym));
  auto* text = new QVBoxLayout;
  text->setObjectName(QStringLiteral("text"));
  text->setSpacing(1);
  text->addWidget(
      tolv::label(QStringLiteral("PC Boxes"), tolv::font(16, QFont::DemiBold), QColor(255, 255, 255, 235)));
  auto* line = tolv::label(QString(), tolv::font(12, QFont::Medium, true), Palette::textSecondary());
  line->setObjectName(prefix + QStringLiteral(".boxJumpLine"));
  text->addWidget(line);
  card->addLayout(text, 1);
  card->addWidget(new SymbolView("chevron.right"_sym, 13, Palette::bronzeMuted()));
  return boxJump;
}

} // namespace ostrel
