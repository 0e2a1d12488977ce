#include "OstrelTolv/Walkthrough/WalkCoachCard.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Presentation/PlaceName.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

QString text(const std::string& value)
{
  return QString::fromStdString(value);
}

// A button without chrome around the caller's layout.
class PlainButton : public QAbstractButton {
public:
  PlainButton() { setCursor(Qt::PointingHandCursor); }
  QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }

protected:
  void paintEvent(QPaintEvent*) override
  {
    if (!hasFocus())
      return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withOpacity(Palette::gold(), 0.6), 1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
  }
};

QWidget* caption(const QString& title, SymbolName icon)
{
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(5);
  layout->addWidget(new SymbolView(icon, 11, withOpacity(Palette::gold(), 0.90)));
  auto* label = tolv::label(title, tolv::font(11, QFont::Black, false, 0.8), Palette::textSecondary());
  label->setObjectName(QStringLiteral("walkCoach.caption"));
  layout->addWidget(label);
  layout->addStretch(1);
  return row;
}

QWidget* sectionDivider()
{
  auto* divider = new QWidget;
  divider->setObjectName(QStringLiteral("walkCoach.divider"));
  divider->setFixedWidth(1);
  divider->setAutoFillBackground(true);
  QPalette pal = divider->palette();
  pal.setColor(QPalette::Window, Palette::hairline());
  divider->setPalette(pal);
  divider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return divider;
}

QWidget* section(const QString& name, int width = 0)
{
  auto* holder = new QWidget;
  holder->setObjectName(name);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(12, 0, 12, 0);
  column->setSpacing(6);
  if (width > 0)
    holder->setFixedWidth(width);
  else
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return holder;
}

QLabel* wrapping(const QString& value, const QFont& font, const QColor& color, const QString& name = {})
{
  auto* label = tolv::label(value, font, color);
  label->setWordWrap(true);
  if (!name.isEmpty())
    label->setObjectName(name);
  return label;
}

} // namespace

QColor coachOrange()
{
  return QColor(255, 159, 10);
}

QColor threatColor(const MatchupThreat& threat)
{
  return threat.severity >= 4 ? tolv::statusRed() : coachOrange();
}

QColor levelLineColor(std::int64_t average, std::int64_t peak)
{
  return mix(average < peak ? coachOrange() : tolv::statusGreen(), Qt::white, 0.35);
}

// MARK: Coach card

CoachNextUpCard::CoachNextUpCard(const CoachSummary& summary, std::function<void(int)> openInDozoduz,
                                 QWidget* parent)
    : QWidget(parent), openInDozoduz_(std::move(openInDozoduz))
{
  setObjectName(QStringLiteral("walkCoach"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(14 - 12, 12, 14 - 12, 12);
  row->setSpacing(0);
  if (summary.objective)
    row->addWidget(objectiveSection(*summary.objective), 1, Qt::AlignTop);
  if (summary.challenge) {
    row->addWidget(sectionDivider());
    row->addWidget(challengeSection(*summary.challenge), 1, Qt::AlignTop);
  }
  if (!summary.topPicks.empty()) {
    row->addWidget(sectionDivider());
    row->addWidget(catchSection(summary.topPicks), 0, Qt::AlignTop);
  }
  if (!summary.objective && !summary.challenge)
    row->addStretch(1);
}

void CoachNextUpCard::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  PanelCard::paint(p, QRectF(rect()), 14, false, Palette::selection());
}

QWidget* CoachNextUpCard::objectiveSection(const WalkthroughNextObjective& objective)
{
  QWidget* holder = section(QStringLiteral("walkCoach.objective"));
  auto* column = static_cast<QVBoxLayout*>(holder->layout());
  column->addWidget(caption(QStringLiteral("NEXT OBJECTIVE"), "flag.checkered"_sym));
  column->addWidget(wrapping(text(objective.stepTitle), tolv::font(16, QFont::DemiBold), Palette::titleText(),
                             QStringLiteral("walkCoach.stepTitle")));
  auto* chapter =
      tolv::label(text(objective.chapterTitle), tolv::font(13, QFont::Medium), Palette::textSecondary());
  chapter->setObjectName(QStringLiteral("walkCoach.chapterTitle"));
  column->addWidget(chapter);
  return holder;
}

QWidget* CoachNextUpCard::challengeSection(const CoachChallenge& challenge)
{
  QWidget* holder = section(QStringLiteral("walkCoach.challenge"));
  auto* column = static_cast<QVBoxLayout*>(holder->layout());
  column->addWidget(caption(text(challenge.label).toUpper(),
                            challenge.label == "Elite Four" ? "crown.fill"_sym : "rosette"_sym));
  auto* leaderRow = new QHBoxLayout;
  leaderRow->setSpacing(6);
  leaderRow->addWidget(new SymbolView("person.fill"_sym, 13, withOpacity(Palette::gold(), 0.85)));
  auto* leader = tolv::label(text(challenge.leader), tolv::font(16, QFont::DemiBold), Palette::titleText());
  leader->setObjectName(QStringLiteral("walkCoach.leader"));
  leaderRow->addWidget(leader);
  leaderRow->addStretch(1);
  column->addLayout(leaderRow);
  column->addWidget(matchupVerdict(challenge));
  if (challenge.partyAvgLevel && challenge.opponentPeakLevel > 0) {
    const QString line = QStringLiteral("Party averages Lv %1 · %2 peaks at Lv %3")
                             .arg(*challenge.partyAvgLevel)
                             .arg(text(challenge.leader))
                             .arg(challenge.opponentPeakLevel);
    column->addWidget(wrapping(line, tolv::font(13, QFont::Medium),
                               levelLineColor(*challenge.partyAvgLevel, challenge.opponentPeakLevel),
                               QStringLiteral("walkCoach.levelLine")));
  }
  return holder;
}

QWidget* CoachNextUpCard::matchupVerdict(const CoachChallenge& challenge)
{
  auto* holder = new QWidget;
  holder->setObjectName(QStringLiteral("walkCoach.verdict"));
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);
  if (const auto& threat = challenge.headline) {
    const QColor color = threatColor(*threat);
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    auto* icon = new SymbolView("exclamationmark.triangle.fill"_sym, 12, color);
    icon->setObjectName(QStringLiteral("walkCoach.threatIcon"));
    icon->setContentsMargins(0, 1, 0, 0);
    row->addWidget(icon, 0, Qt::AlignTop);
    const QString sentence =
        QStringLiteral("<span style=\"color:%1\">Your %2 </span><span style=\"color:%3\">is weak to </span>"
                       "<span style=\"color:%4\">%5’s %6</span>")
            .arg(Palette::bronzeText().name(), text(threat->partyName).toHtmlEscaped(),
                 Palette::textSecondary().name(), mix(color, Qt::white, 0.5).name(),
                 text(threat->opponentName).toHtmlEscaped(), tolv::typeName(threat->type));
    auto* label = tolv::label(sentence, tolv::font(13, QFont::Medium), Palette::bronzeText());
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setObjectName(QStringLiteral("walkCoach.threat"));
    row->addWidget(label, 1);
    column->addLayout(row);
    if (challenge.extraThreatCount >= 1) {
      const QString more = QStringLiteral("+%1 more weak matchup").arg(challenge.extraThreatCount) +
                           (challenge.extraThreatCount == 1 ? QString() : QStringLiteral("s"));
      auto* extra = tolv::label(more, tolv::font(12, QFont::Medium), Palette::textTertiary());
      extra->setObjectName(QStringLiteral("walkCoach.moreThreats"));
      column->addWidget(extra);
    }
  } else if (challenge.partyCount < 1) {
    column->addWidget(wrapping(QStringLiteral("Bring a party to compare type matchups."),
                               tolv::font(13, QFont::Medium), Palette::textTertiary(),
                               QStringLiteral("walkCoach.noParty")));
  } else {
    auto* row = new QHBoxLayout;
    row->setSpacing(5);
    row->addWidget(new SymbolView("checkmark.shield.fill"_sym, 12, tolv::statusGreen()), 0, Qt::AlignTop);
    row->addWidget(wrapping(QStringLiteral("Your team isn’t weak to ") + text(challenge.leader) +
                                QStringLiteral("’s types."),
                            tolv::font(13, QFont::Medium), withOpacity(Palette::bronzeText(), 0.85),
                            QStringLiteral("walkCoach.noWeakness")),
                   1);
    column->addLayout(row);
  }
  return holder;
}

QWidget* CoachNextUpCard::catchSection(const std::vector<CatchPick>& picks)
{
  QWidget* holder = section(QStringLiteral("walkCoach.catch"), 300);
  auto* column = static_cast<QVBoxLayout*>(holder->layout());
  column->addWidget(caption(QStringLiteral("WORTH CATCHING FIRST"), "sparkle.magnifyingglass"_sym));
  auto* rows = new QVBoxLayout;
  rows->setSpacing(5);
  for (const auto& pick : picks) {
    auto* button = new PlainButton;
    button->setObjectName(QStringLiteral("walkCoach.pick"));
    button->setToolTip(
        walkTooltip(QStringLiteral("View ") + text(pick.name) + QStringLiteral(" in the Dozoduz")));
    button->setAccessibleName(text(pick.name));
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new TolvSprite(pick.speciesKey, false, 30, Palette::bronze()));
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(tolv::label(text(pick.name), tolv::font(14, QFont::DemiBold), Palette::bronzeText()));
    auto* place = new QHBoxLayout;
    place->setSpacing(3);
    place->addWidget(new SymbolView("mappin.and.ellipse"_sym, 10, Palette::textTertiary()));
    place->addWidget(tolv::label(prettifiedPlaceName(text(pick.locationName)), tolv::font(12, QFont::Medium),
                                 Palette::textSecondary()));
    place->addStretch(1);
    names->addLayout(place);
    row->addLayout(names, 1);
    const auto key = static_cast<int>(pick.speciesKey);
    connect(button, &QAbstractButton::clicked, this, [this, key] {
      if (openInDozoduz_)
        openInDozoduz_(key);
    });
    rows->addWidget(button);
  }
  column->addLayout(rows);
  return holder;
}

// MARK: Routes footer

WalkthroughRoutesFooter::WalkthroughRoutesFooter(const std::vector<MissedRoute>& routes,
                                                 std::function<void(int)> openInDozoduz, int spriteCap,
                                                 QWidget* parent)
    : QWidget(parent), openInDozoduz_(std::move(openInDozoduz)), spriteCap_(spriteCap)
{
  setObjectName(QStringLiteral("walkRoutes"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  header->addWidget(new SymbolView("map.circle.fill"_sym, 14, withOpacity(Palette::gold(), 0.85)));
  header->addWidget(tolv::label(QStringLiteral("Routes to Revisit"), tolv::font(13, QFont::Black, false, 0.8),
                                Palette::textSecondary()));
  header->addStretch(1);
  auto* count =
      tolv::label(QString::number(routes.size()), tolv::font(12, QFont::Bold, true), Palette::textTertiary());
  count->setObjectName(QStringLiteral("walkRoutes.count"));
  header->addWidget(count);
  column->addLayout(header);
  auto* grid = new QWidget;
  auto* tiles = new AdaptiveGridLayout(220, 8, 8, grid);
  for (const auto& route : routes)
    tiles->addWidget(routeRow(route));
  column->addWidget(grid);
}

QWidget* WalkthroughRoutesFooter::routeRow(const MissedRoute& route)
{
  auto* tile = new BronzeTile(false, 10);
  tile->setObjectName(QStringLiteral("walkRoutes.route"));
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(4);
  column->addWidget(tolv::label(prettifiedPlaceName(text(route.locationName)),
                                tolv::font(13, QFont::DemiBold), Palette::bronzeText()));
  auto* sprites = new QHBoxLayout;
  sprites->setSpacing(5);
  const auto cap = static_cast<std::size_t>(std::max(0, spriteCap_));
  for (std::size_t i = 0; i < route.species.size() && i < cap; ++i) {
    const std::int64_t key = route.species[i];
    auto* button = new PlainButton;
    button->setObjectName(QStringLiteral("walkRoutes.sprite"));
    button->setToolTip(
        walkTooltip(QStringLiteral("View ") + tolv::dexNumberText(key) + QStringLiteral(" in the Dozoduz")));
    auto* inner = new QHBoxLayout(button);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(new TolvSprite(key, false, 26, Palette::bronze()));
    connect(button, &QAbstractButton::clicked, this, [this, key] {
      if (openInDozoduz_)
        openInDozoduz_(static_cast<int>(key));
    });
    sprites->addWidget(button);
  }
  if (route.species.size() > cap) {
    auto* more = tolv::label(QStringLiteral("+%1").arg(route.species.size() - cap),
                             tolv::font(12, QFont::Bold, true), Palette::textTertiary());
    more->setObjectName(QStringLiteral("walkRoutes.more"));
    sprites->addWidget(more);
  }
  sprites->addStretch(1);
  column->addLayout(sprites);
  return tile;
}

} // namespace ostrel
