#include "OstrelTolv/Walkthrough/WalkTrainerStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/ChromePainting.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"

namespace ostrel {

namespace {

// A badge pip: gold when earned, an empty ring otherwise.
class Pip : public QWidget {
public:
  explicit Pip(bool earned) : earned_(earned) { setFixedSize(8, 8); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (earned_) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(Palette::gold());
      painter.drawEllipse(QRectF(rect()));
    } else {
      ChromePaint::strokeCircleInside(painter, QRectF(rect()), withOpacity(Palette::bronzeText(), 0.35), 1);
    }
  }

private:
  bool earned_;
};

// A Sevii chip: gold once reached.
class SeviiChip : public QLabel {
public:
  SeviiChip(const QString& text, bool reached) : QLabel(text), reached_(reached)
  {
    setFont(tolv::font(11, QFont::Bold));
    setContentsMargins(5, 2, 5, 2);
    tolv::setLabelColor(this, reached ? Palette::gold() : Palette::textTertiary());
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.fillPath(ChromePaint::capsule(box),
                     reached_ ? withOpacity(Palette::gold(), 0.15) : withOpacity(Qt::black, 0.18));
    ChromePaint::strokeRoundedRectInside(painter, box, box.height() / 2,
                                         reached_ ? withOpacity(Palette::gold(), 0.45) : Palette::hairline(),
                                         1);
    painter.end();
    QLabel::paintEvent(event);
  }

private:
  bool reached_;
};

QLabel* value(const QString& text, const QString& id)
{
  auto* label = tolv::label(text, tolv::font(13, QFont::DemiBold, true), Palette::bronzeText());
  label->setObjectName(id);
  return label;
}

QWidget* group(const QString& title, const QString& id, QLayout* content)
{
  auto* box = new QWidget;
  box->setObjectName(id);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  auto* heading =
      tolv::label(title.toUpper(), tolv::font(10, QFont::Black, false, 0.8), Palette::textTertiary());
  heading->setObjectName(id + QStringLiteral(".title"));
  column->addWidget(heading);
  column->addLayout(content);
  return box;
}

QHBoxLayout* line(int spacing)
{
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  return row;
}

QWidget* divider()
{
  auto* rule = new QWidget;
  rule->setFixedSize(1, 26);
  rule->setAutoFillBackground(true);
  QPalette palette = rule->palette();
  palette.setColor(QPalette::Window, Palette::hairline());
  rule->setPalette(palette);
  return rule;
}

} // namespace

WalkTrainerStrip::WalkTrainerStrip(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkStrip"));
  setAttribute(Qt::WA_TranslucentBackground);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(14, 8, 14, 8);
  row_->setSpacing(14);
}

QString WalkTrainerStrip::moneyText(std::int64_t money)
{
  return QStringLiteral("₽") + QLocale().toString(static_cast<qlonglong>(money));
}

void WalkTrainerStrip::showMilestones(const WalkthroughMilestones& m)
{
  if (shown_ == m)
    return;
  shown_ = m;
  while (QLayoutItem* item = row_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  std::vector<QWidget*> groups;

  auto* badges = line(5);
  auto* pips = line(3);
  for (bool earned : m.badges)
    pips->addWidget(new Pip(earned));
  badges->addLayout(pips);
  badges->addWidget(value(QStringLiteral("%1/%2").arg(m.badgeCount).arg(m.badges.size()),
                          QStringLiteral("walkStrip.badges.value")));
  groups.push_back(group(QStringLiteral("Badges"), QStringLiteral("walkStrip.badges"), badges));

  auto* dex = line(4);
  const auto caught = m.nationalDexUnlocked ? m.nationalCaught : m.kantoCaught;
  const auto seen = m.nationalDexUnlocked ? m.nationalSeen : m.kantoSeen;
  auto* caughtLabel =
      tolv::label(QString::number(caught), tolv::font(14, QFont::Bold, true), Palette::gold());
  caughtLabel->setObjectName(QStringLiteral("walkStrip.dex.caught"));
  dex->addWidget(caughtLabel);
  auto* seenLabel = tolv::label(QStringLiteral("caught · %1 seen").arg(seen), tolv::font(12, QFont::Medium),
                                Palette::textSecondary());
  seenLabel->setObjectName(QStringLiteral("walkStrip.dex.seen"));
  dex->addWidget(seenLabel);
  groups.push_back(group(m.nationalDexUnlocked ? QStringLiteral("National Dex") : QStringLiteral("Kanto Dex"),
                         QStringLiteral("walkStrip.dex"), dex));

  auto* league = line(4);
  league->addWidget(value(m.leagueCleared ? QStringLiteral("Cleared") : QStringLiteral("Not yet"),
                          QStringLiteral("walkStrip.league.value")));
  if (m.hallOfFameCount >= 1) {
    auto* times = tolv::label(QStringLiteral("×%1").arg(m.hallOfFameCount), tolv::font(13, QFont::Bold, true),
                              Palette::gold());
    times->setObjectName(QStringLiteral("walkStrip.league.count"));
    times->setToolTip(QStringLiteral("Pokémon League beaten %1 time%2")
                          .arg(m.hallOfFameCount)
                          .arg(m.hallOfFameCount == 1 ? QString() : QStringLiteral("s")));
    league->addWidget(times);
  }
  groups.push_back(group(QStringLiteral("League"), QStringLiteral("walkStrip.league"), league));

  auto* time = line(0);
  time->addWidget(
      value(QString::asprintf("%d:%02d", static_cast<int>(m.playHours), static_cast<int>(m.playMinutes)),
            QStringLiteral("walkStrip.time.value")));
  groups.push_back(group(QStringLiteral("Play Time"), QStringLiteral("walkStrip.time"), time));

  auto* money = line(0);
  money->addWidget(value(moneyText(m.money), QStringLiteral("walkStrip.money.value")));
  groups.push_back(group(QStringLiteral("Money"), QStringLiteral("walkStrip.money"), money));

  auto* roster = line(0);
  roster->addWidget(value(QStringLiteral("Party %1/6 · PC %2").arg(m.partyCount).arg(m.storedCount),
                          QStringLiteral("walkStrip.roster.value")));
  groups.push_back(group(QStringLiteral("Roster"), QStringLiteral("walkStrip.roster"), roster));

  if (m.sevii) {
    auto* chips = line(3);
    chips->addWidget(new SeviiChip(QStringLiteral("1–3"), m.sevii->isles123));
    chips->addWidget(new SeviiChip(QStringLiteral("4–7"), m.sevii->isles4567));
    chips->addWidget(new SeviiChip(QStringLiteral("Tanoby"), m.sevii->tanoby));
    groups.push_back(group(QStringLiteral("Sevii"), QStringLiteral("walkStrip.sevii"), chips));
  }
  if (m.shinyCount > 0) {
    auto* shiny = line(3);
    shiny->addWidget(new SymbolView("sparkles"_sym, 11, Palette::gold()));
    shiny->addWidget(
        tolv::label(QString::number(m.shinyCount), tolv::font(13, QFont::Bold, true), Palette::gold()));
    groups.push_back(group(QStringLiteral("Shiny"), QStringLiteral("walkStrip.shiny"), shiny));
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (i > 0)
      row_->addWidget(divider());
    row_->addWidget(groups[i]);
  }
  row_->addStretch(1);
}

void WalkTrainerStrip::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF tile = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.fillPath(ChromePaint::roundedRect(tile, 10), withOpacity(Qt::black, 0.16));
  ChromePaint::strokeRoundedRectInside(painter, tile, 10, Palette::hairline(), 1);
}

} // namespace ostrel
