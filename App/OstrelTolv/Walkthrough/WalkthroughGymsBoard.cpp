#include "OstrelTolv/Walkthrough/WalkthroughGymsBoard.h"

#include <algorithm>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/BronzeTile.h"
#include "OstrelTolv/Design/CardScrollArea.h"
#include "OstrelTolv/Design/ClearLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "OstrelTolv/Services/WalkthroughBoards.h"
#include "OstrelTolv/Walkthrough/WalkWidgets.h"

namespace ostrel {

namespace {

// Generation II and IV versions name their species by the encyclopedia entry.
bool namesByEntry(quarn::GameVersion version)
{
  return version >= quarn::GameVersion::gold && version <= quarn::GameVersion::soulSilver;
}

void paintCapsule(QPainter& painter, const QRectF& rect, const QColor& fill, const QColor& border)
{
  const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
  const double radius = inner.height() / 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(inner, radius, radius);
  painter.setPen(QPen(border, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(inner, radius, radius);
}

// The gold "Cleared" capsule.
class ClearedChip : public QWidget {
public:
  ClearedChip()
  {
    setObjectName(QStringLiteral("walkGyms.cleared"));
    setAccessibleName(QStringLiteral("Cleared"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 6, 2);
    row->setSpacing(3);
    row->addWidget(new SymbolView("checkmark.seal.fill"_sym, 11, Palette::gold()));
    row->addWidget(
        tolv::label(QStringLiteral("Cleared"), tolv::font(11, QFont::Black, false, 0.4), Palette::gold()));
  }

protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintCapsule(p, QRectF(rect()), withOpacity(Palette::gold(), 0.14), withOpacity(Palette::gold(), 0.40));
  }
};

// The toggle's backing: surface ink with a hairline edge.
class ToggleFrame : public QWidget {
protected:
  void paintEvent(QPaintEvent*) override
  {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(withOpacity(Palette::surfaceInk(), 0.85));
    p.setPen(QPen(Palette::hairline(), 1));
    p.drawRoundedRect(r, 8, 8);
  }
};

} // namespace

// MARK: Chips

GymToggleChip::GymToggleChip(const QString& label, QWidget* parent) : QAbstractButton(parent)
{
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setFont(tolv::font(12, QFont::Bold));
  setToolTip(
      walkTooltip(label == QStringLiteral("Rematch")
                      ? QStringLiteral("The upgraded team fought on every post-Hall-of-Fame re-challenge")
                      : QStringLiteral("The first-time battle")));
}

void GymToggleChip::setOn(bool on)
{
  on_ = on;
  update();
}

QSize GymToggleChip::sizeHint() const
{
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(text()) + 20, metrics.height() + 8};
}

void GymToggleChip::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (on_) {
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(withOpacity(Palette::bronze(), 0.22));
    p.setPen(QPen(withOpacity(Palette::gold(), 0.60), 1));
    p.drawRoundedRect(r, 8, 8);
  }
  p.setFont(font());
  p.setPen(on_ ? Palette::gold() : Palette::textSecondary());
  LaidOutText::draw(p, rect(), Qt::AlignCenter, text());
}

GymMoveChip::GymMoveChip(const QString& name, const QColor& tint, QWidget* parent)
    : QWidget(parent), name_(name), tint_(tint)
{
  setObjectName(QStringLiteral("walkGyms.move"));
  setAccessibleName(name);
  setFont(tolv::font(11, QFont::DemiBold));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize GymMoveChip::sizeHint() const
{
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(name_) + 10, metrics.height() + 4};
}

QSize GymMoveChip::minimumSizeHint() const
{
  return {24, sizeHint().height()};
}

void GymMoveChip::paintEvent(QPaintEvent*)
{
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintCapsule(p, QRectF(rect()), withOpacity(tint_, 0.16), withOpacity(tint_, 0.40));
  QFont f = font();
  const QRect textRect = rect().adjusted(5, 0, -5, 0);
  // Shrinks to 80 % before the name is cut.
  for (double scale = 1.0; scale >= 0.8; scale -= 0.05) {
    f.setPixelSize(std::max(1, static_cast<int>(11 * scale)));
    if (QFontMetrics(f).horizontalAdvance(name_) <= textRect.width())
      break;
  }
  p.setFont(f);
  p.setPen(withOpacity(Palette::bronzeText(), 0.90));
  LaidOutText::draw(p, textRect, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(f).elidedText(name_, Qt::ElideRight, textRect.width()));
}

// MARK: Board

WalkthroughGymsBoard::WalkthroughGymsBoard(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("walkBoard.gyms"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  header->addWidget(new SymbolView("shield.lefthalf.filled"_sym, 17, Palette::gold()));
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  auto* title = tolv::label(QStringLiteral("Gym Leaders & Elite Four"), tolv::font(21, QFont::DemiBold),
                            Palette::titleText());
  title->setObjectName(QStringLiteral("walkBoard.gyms.title"));
  titles->addWidget(title);
  subtitle_ = tolv::label(QString(), tolv::font(13, QFont::Medium), Palette::textSecondary());
  subtitle_->setObjectName(QStringLiteral("walkGyms.subtitle"));
  titles->addWidget(subtitle_);
  header->addLayout(titles);
  header->addStretch(1);
  column->addLayout(header);

  emptyState_ = tolv::label(QString(), tolv::font(14, QFont::Normal), Palette::textSecondary());
  emptyState_->setObjectName(QStringLiteral("walkGyms.empty"));
  emptyState_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  emptyState_->setContentsMargins(0, 30, 0, 0);
  column->addWidget(emptyState_);

  scroll_ = cardScrollArea(QStringLiteral("walkGyms.scroll"), {0, 0, 12, 6}, 10, &contentLayout_);
  column->addWidget(scroll_, 1);
  column->addStretch(0);
  rebuild();
}

void WalkthroughGymsBoard::setContext(quarn::GameVersion version,
                                      const std::optional<quarn::SaveState>& saveState,
                                      const quarn::DozoduzStore* store,
                                      std::vector<std::int64_t> challengeOrder)
{
  version_ = version;
  saveState_ = saveState;
  store_ = store;
  const bool reordered = challengeOrder != challengeOrder_;
  challengeOrder_ = std::move(challengeOrder);
  if (loadedVersion_ != version || loadedStore_ != store) {
    load();
    rebuild();
  } else if (reordered) {
    rebuild();
  } else {
    refreshCleared();
  }
}

void WalkthroughGymsBoard::setShowRematch(bool on)
{
  if (showRematch_ == on)
    return;
  showRematch_ = on;
  rebuild();
}

void WalkthroughGymsBoard::load()
{
  ++loads_;
  loadedVersion_ = version_;
  loadedStore_ = store_;
  teams_.clear();
  locationNames_.clear();
  if (store_ != nullptr) {
    teams_ = store_->gymTeams(version_);
    locationNames_ = GymRoster::locationNames(store_->locations(version_));
  }
}

void WalkthroughGymsBoard::rebuild()
{
  const QString name = walkVersionName(version_);
  subtitle_->setText(QStringLiteral("Every roster in ") + name +
                     QStringLiteral(", in challenge order — with movesets"));
  emptyState_->setText(QStringLiteral("No gym rosters for ") + name + QStringLiteral("."));
  emptyState_->setVisible(teams_.empty());
  scroll_->setVisible(!teams_.empty());

  clearedChips_.clear();
  clearLayoutLater(contentLayout_);
  if (teams_.empty())
    return;

  const auto leaders = GymRoster::gymLeaders(teams_);
  gymLeaderCount_ = leaders.size();
  contentLayout_->addWidget(sectionHeader(QStringLiteral("Gym Leaders"), nullptr));
  for (const auto& team : leaders)
    contentLayout_->addWidget(card(team));
  BronzeSectionHeader* leagueLabel = nullptr;
  contentLayout_->addWidget(sectionHeader(showRematch_ ? QStringLiteral("Elite Four & Champion — Rematch")
                                                       : QStringLiteral("Elite Four & Champion"),
                                          GymRoster::hasRematch(teams_) ? rematchToggle() : nullptr,
                                          &leagueLabel));
  leagueLabel->setObjectName(QStringLiteral("walkGyms.leagueHeader"));
  for (const auto& team : GymRoster::league(teams_, showRematch_))
    contentLayout_->addWidget(card(team));
  contentLayout_->addStretch(1);
  refreshCleared();
}

void WalkthroughGymsBoard::refreshCleared()
{
  for (auto& [team, chip] : clearedChips_)
    chip->setVisible(GymRoster::isBeaten(team, gymLeaderCount_, saveState_));
}

QWidget* WalkthroughGymsBoard::sectionHeader(const QString& title, QWidget* trailing,
                                             BronzeSectionHeader** label)
{
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 4, 0, 0);
  row->setSpacing(8);
  auto* header = new BronzeSectionHeader(title, Palette::labelMuted(), 10);
  row->addWidget(header);
  row->addStretch(1);
  if (trailing)
    row->addWidget(trailing);
  if (label)
    *label = header;
  return holder;
}

QWidget* WalkthroughGymsBoard::rematchToggle()
{
  auto* frame = new ToggleFrame;
  frame->setObjectName(QStringLiteral("walkGyms.rematchToggle"));
  auto* row = new QHBoxLayout(frame);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  auto* first = new GymToggleChip(QStringLiteral("First Battle"));
  first->setObjectName(QStringLiteral("walkGyms.firstBattle"));
  first->setOn(!showRematch_);
  auto* rematch = new GymToggleChip(QStringLiteral("Rematch"));
  rematch->setObjectName(QStringLiteral("walkGyms.rematch"));
  rematch->setOn(showRematch_);
  // Queued: the toggle itself is replaced by the rebuild.
  connect(
      first, &QAbstractButton::clicked, this, [this] { setShowRematch(false); }, Qt::QueuedConnection);
  connect(
      rematch, &QAbstractButton::clicked, this, [this] { setShowRematch(true); }, Qt::QueuedConnection);
  row->addWidget(first);
  row->addWidget(rematch);
  return frame;
}

QWidget* WalkthroughGymsBoard::card(const quarn::GymTeam& team)
{
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  if (team.locationID)
    if (const auto it = locationNames_.find(*team.locationID); it != locationNames_.end()) {
      auto* place = new QWidget;
      place->setObjectName(QStringLiteral("walkGyms.location"));
      auto* placeRow = new QHBoxLayout(place);
      placeRow->setContentsMargins(0, 0, 0, 0);
      placeRow->setSpacing(4);
      placeRow->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, Palette::textSecondary()));
      auto* name = tolv::label(QString::fromStdString(it->second), tolv::font(13, QFont::Medium),
                               Palette::textSecondary());
      name->setObjectName(QStringLiteral("walkGyms.locationName"));
      placeRow->addWidget(name);
      top->addWidget(place);
    }
  top->addStretch(1);
  auto* cleared = new ClearedChip;
  clearedChips_.emplace_back(team, cleared);
  top->addWidget(cleared);
  column->addLayout(top);

  auto* grid = new QWidget;
  auto* tiles = new AdaptiveGridLayout(220, 8, 8, grid);
  tiles->setUniformRowHeight(true);
  for (const auto& member : team.members)
    tiles->addWidget(memberTile(member));
  column->addWidget(grid);

  auto* result = new TolvCard(QString::fromStdString(team.leader), content);
  result->setObjectName(QStringLiteral("walkGyms.card.%1").arg(team.ord));
  return result;
}

QWidget* WalkthroughGymsBoard::memberTile(const quarn::TeamMember& member)
{
  auto* tile = new BronzeTile(false, 10);
  tile->setObjectName(QStringLiteral("walkGyms.member"));
  auto* column = new QVBoxLayout(tile);
  column->setContentsMargins(8, 8, 8, 8);
  column->setSpacing(5);

  auto* top = new QHBoxLayout;
  top->setSpacing(8);
  top->addWidget(new TolvSprite(member.speciesKey, false, 34, Palette::bronze()));
  auto* names = new QVBoxLayout;
  names->setSpacing(1);
  auto* name =
      tolv::label(speciesName(member.speciesKey), tolv::font(14, QFont::DemiBold), Palette::bronzeText());
  name->setObjectName(QStringLiteral("walkGyms.memberName"));
  names->addWidget(name);
  auto* level = tolv::label(QStringLiteral("Lv %1").arg(member.level), tolv::font(12, QFont::Bold, true),
                            withOpacity(Palette::gold(), 0.90));
  level->setObjectName(QStringLiteral("walkGyms.memberLevel"));
  names->addWidget(level);
  top->addLayout(names);
  top->addStretch(1);
  column->addLayout(top);

  if (!member.moves.empty()) {
    auto* moves = new QWidget;
    auto* chips = new AdaptiveGridLayout(78, 4, 4, moves);
    GameDataService& data = GameDataService::shared();
    for (const std::int64_t id : member.moves) {
      const auto move = data.move(id, version_);
      chips->addWidget(
          new GymMoveChip(data.moveName(id, version_), tint(move ? move->type : quarn::MoveType::normal)));
    }
    column->addWidget(moves);
  }
  column->addStretch(1);
  return tile;
}

QString WalkthroughGymsBoard::speciesName(std::int64_t key) const
{
  if (store_ != nullptr) {
    if (namesByEntry(version_)) {
      if (const auto entry = store_->entry(version_, key, "base"))
        return QString::fromStdString(entry->name);
    } else if (const auto internal = store_->internalID(version_, key, "base")) {
      return GameDataService::shared().speciesName(*internal);
    } else if (const auto entry = store_->entry(version_, key, "base")) {
      // Generations I and V have no internal numbering of their own here: the entry names the species.
      return QString::fromStdString(entry->name);
    }
  }
  return QStringLiteral("#%1").arg(key);
}

} // namespace ostrel
