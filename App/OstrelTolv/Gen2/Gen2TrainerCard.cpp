#include "OstrelTolv/Gen2/Gen2TrainerCard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1Presentation.h"

namespace ostrel {

// Eight 9 px pips, 3 px apart: gold when earned, else a thin bronze ring.
class Gen2BadgeRow::PipGroup : public QWidget {
public:
  PipGroup() { setFixedSize(8 * 9 + 7 * 3, 9); }
  void setByte(std::uint8_t bits)
  {
    bits_ = bits;
    setProperty("earned", static_cast<int>(bits)); // the bits drawn gold, for tests
    update();
  }
  std::uint8_t bits() const { return bits_; }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 8; ++i) {
      const QRectF pip(i * 12, 0, 9, 9);
      if (bits_ & (1u << i)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Palette::gold());
        painter.drawEllipse(pip);
      } else {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(withOpacity(Palette::bronzeText(), 0.35), 1));
        painter.drawEllipse(pip.adjusted(0.5, 0.5, -0.5, -0.5));
      }
    }
  }

private:
  std::uint8_t bits_ = 0;
};

Gen2BadgeRow::Gen2BadgeRow(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("gen2.badges"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 0);
  row->setSpacing(8);
  auto* icon = new SymbolView("rosette"_sym, 13, Palette::bronzeMuted());
  icon->setFixedWidth(18);
  row->addWidget(icon);
  auto* column = new QVBoxLayout;
  column->setSpacing(4);
  auto* pips = new QHBoxLayout;
  pips->setSpacing(6);
  johto_ = new PipGroup;
  johto_->setObjectName(QStringLiteral("gen2.badges.johto"));
  kanto_ = new PipGroup;
  kanto_->setObjectName(QStringLiteral("gen2.badges.kanto"));
  auto* divider = new QWidget;
  divider->setFixedSize(1, 12);
  divider->setAutoFillBackground(true);
  QPalette palette = divider->palette();
  palette.setColor(QPalette::Window, Palette::hairline());
  divider->setPalette(palette);
  pips->addWidget(johto_);
  pips->addWidget(divider);
  pips->addWidget(kanto_);
  pips->addStretch(1);
  column->addLayout(pips);
  caption_ = tolv::label(QString(), tolv::font(10, QFont::DemiBold), Palette::textTertiary());
  caption_->setObjectName(QStringLiteral("gen2.badges.caption"));
  column->addWidget(caption_);
  row->addLayout(column);
  row->addStretch(1);
  // One element for assistive technology: the children are not read separately.
  for (QWidget* child : {static_cast<QWidget*>(icon), static_cast<QWidget*>(johto_), divider,
                         static_cast<QWidget*>(kanto_), static_cast<QWidget*>(caption_)})
    child->setAccessibleName(QString());
  setFocusPolicy(Qt::NoFocus);
}

void Gen2BadgeRow::setBadges(std::uint8_t johto, std::uint8_t kanto, std::int64_t count)
{
  johto_->setByte(johto);
  kanto_->setByte(kanto);
  caption_->setText(QStringLiteral("%1 / 16 badges  ·  Johto + Kanto").arg(count));
  setAccessibleName(QStringLiteral("%1 of 16 badges earned").arg(count));
}

Gen2TrainerCard::Gen2TrainerCard(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyTrainerCard(
          document, version, QStringLiteral("gen2"), false,
          [&document](const QString& name) { document.setGen2TrainerName(name); }, parent)
{
  id_ = statRow("number"_sym, QStringLiteral("ID"), QStringLiteral("id"));
  money_ = statRow("yensign.circle"_sym, QStringLiteral("Money"), QStringLiteral("money"));
  playTime_ = statRow("clock"_sym, QStringLiteral("Play time"), QStringLiteral("playTime"));
  dex_ = statRow("book.closed"_sym, QStringLiteral("Pokédex"), QStringLiteral("pokedex"));
  badges_ = new Gen2BadgeRow;
  cardLayout()->addWidget(badges_);
}

void Gen2TrainerCard::setSave(const quarn::Gen2Save& save)
{
  setStoredName(QString::fromStdString(save.trainerName()));
  id_->setText(QStringLiteral("%1").arg(save.trainerID(), 5, 10, QLatin1Char('0')));
  money_->setText(moneyText(save.money()));
  const auto time = save.playTime();
  playTime_->setText(gen12PlayTimeText(time.hours, time.minutes));
  dex_->setText(QStringLiteral("%1 · %2 seen").arg(save.pokedexCaughtCount()).arg(save.pokedexSeenCount()));
  badges_->setBadges(save.johtoBadges(), save.kantoBadges(), save.badgeCount());
}

} // namespace ostrel
