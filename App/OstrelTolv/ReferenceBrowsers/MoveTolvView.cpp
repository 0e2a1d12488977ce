#include "OstrelTolv/ReferenceBrowsers/MoveTolvView.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/AdaptiveGridLayout.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/Tolv/TolvText.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/SQLiteGameDataStore.h"

namespace ostrel {
namespace {

QString moveText(const std::string& text)
{
  return QString::fromStdString(text);
}

QFont nameFont()
{
  return tolv::font(16, QFont::DemiBold);
}

QFont classFont()
{
  return tolv::font(13, QFont::Normal);
}

QLabel* sectionTitle(const QString& text, QWidget* parent)
{
  auto* label = tolv::label(text, tolv::font(18, QFont::DemiBold), Palette::gold(), parent);
  label->setObjectName(QStringLiteral("moves.sectionTitle"));
  return label;
}

// The chips of a list in adaptive columns at least 96 wide, each left-aligned in its cell.
QWidget* flowChips(const std::vector<MoveDetail::Chip>& chips, const QString& name, QWidget* parent)
{
  auto* holder = new QWidget(parent);
  holder->setObjectName(name);
  std::vector<TagChip*> made;
  int widest = 96;
  for (const MoveDetail::Chip& chip : chips) {
    made.push_back(new TagChip(chip.text, chip.color));
    widest = std::max(widest, made.back()->sizeHint().width());
  }
  // Columns at least 96 wide, and wide enough that no chip is cut.
  auto* grid = new AdaptiveGridLayout(widest, 6, 6, holder);
  grid->setContentsMargins(0, 0, 0, 0);
  for (TagChip* chip : made)
    grid->addWidget(chip);
  return holder;
}

QWidget* learnerGroup(const QString& title, const std::vector<std::int64_t>& keys, QWidget* parent)
{
  auto* group = new QWidget(parent);
  group->setObjectName(QStringLiteral("moves.learnerGroup"));
  auto* column = new QVBoxLayout(group);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(5);
  auto* heading = tolv::label(title + QStringLiteral(" · ") + QString::number(keys.size()),
                              tolv::font(13, QFont::DemiBold), Palette::textSecondary(), group);
  heading->setObjectName(QStringLiteral("moves.learnerTitle"));
  column->addWidget(heading);
  auto* sprites = new QWidget(group);
  auto* grid = new AdaptiveGridLayout(30, 4, 4, sprites);
  grid->setContentsMargins(0, 0, 0, 0);
  for (const std::int64_t key : keys) {
    auto* sprite = new TolvSprite(key, false, 28, Palette::bronze(), sprites);
    sprite->setObjectName(QStringLiteral("moves.learner"));
    sprite->setToolTip(QStringLiteral("#%1").arg(key, 3, 10, QLatin1Char('0')));
    grid->addWidget(sprite);
  }
  column->addWidget(sprites);
  return group;
}

} // namespace

// MARK: MoveRowDelegate

MoveRowDelegate::MoveRowDelegate(int rowSpacing, QObject* parent) : ReferenceRowDelegate(rowSpacing, parent)
{
}

// Rows ask for 200 wide; the list stretches them to its width.
QSize MoveRowDelegate::contentSize(const QStyleOptionViewItem&, const QModelIndex&) const
{
  return {180, QFontMetrics(nameFont()).height() + 2 + QFontMetrics(classFont()).height()};
}

const QPixmap& MoveRowDelegate::typeChip(int type, qreal devicePixelRatio) const
{
  const int key = type * 8 + static_cast<int>(devicePixelRatio * 2);
  auto it = typeChips_.find(key);
  if (it == typeChips_.end()) {
    const auto moveType = static_cast<quarn::MoveType>(type);
    TagChip chip(tolv::typeName(moveType), tint(moveType), glyph(moveType));
    chip.resize(chip.sizeHint());
    QPixmap pixmap(chip.size() * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    chip.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    it = typeChips_.insert(key, pixmap);
  }
  return *it;
}

void MoveRowDelegate::paintContent(QPainter& painter, const QRectF& content, const QModelIndex& index) const
{
  const QPixmap& chip =
      typeChip(index.data(ReferenceListModel::tagRole).toInt(), painter.device()->devicePixelRatioF());
  const QSizeF chipSize = chip.deviceIndependentSize();
  const QPointF chipAt(content.right() - chipSize.width(), content.center().y() - chipSize.height() / 2);
  painter.drawPixmap(chipAt, chip);
  const double textWidth = std::max(0.0, chipAt.x() - 4 - content.left());
  const QFontMetrics name(nameFont());
  painter.setFont(nameFont());
  painter.setPen(Palette::bronzeText());
  LaidOutText::draw(painter, QRectF(content.left(), content.top(), textWidth, name.height()),
                    Qt::AlignLeft | Qt::AlignTop,
                    name.elidedText(index.data().toString(), Qt::ElideRight, static_cast<int>(textWidth)));
  painter.setFont(classFont());
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(painter,
                    QRectF(content.left(), content.top() + name.height() + 2, textWidth,
                           QFontMetrics(classFont()).height()),
                    Qt::AlignLeft | Qt::AlignTop, index.data(ReferenceListModel::subtitleRole).toString());
}

// MARK: MoveDetail

std::vector<MoveDetail::Chip> MoveDetail::battleChips(const quarn::MoveInfo& move)
{
  const QColor bronze = Palette::bronze();
  std::vector<Chip> chips;
  chips.push_back(
      {move.power >= 1 ? QStringLiteral("Power ") + QString::number(move.power) : QStringLiteral("No power"),
       bronze});
  chips.push_back({move.accuracy >= 1 ? QStringLiteral("Acc ") + QString::number(move.accuracy) + u'%'
                                      : QStringLiteral("Never misses"),
                   bronze});
  chips.push_back({QStringLiteral("PP ") + QString::number(move.pp), bronze});
  chips.push_back({QStringLiteral("Target: ") + moveText(move.targetLabel()), bronze});
  if (move.priority != 0)
    chips.push_back(
        {QStringLiteral("Priority ") + (move.priority > 0 ? QStringLiteral("+") : QString()) +
             QString::number(move.priority),
         move.priority > 0 ? QColor::fromRgbF(0.66F, 0.48F, 0.85F) : QColor::fromRgbF(0.75F, 0.27F, 0.22F)});
  if (move.secondaryChance >= 1)
    chips.push_back({QString::number(move.secondaryChance) + QStringLiteral("% secondary"), Palette::gold()});
  chips.push_back(
      {(move.flagsRaw & 0x1) != 0 ? QStringLiteral("Makes contact") : QStringLiteral("No contact"), bronze});
  for (const std::string& label : move.flagLabels())
    chips.push_back({moveText(label), bronze});
  return chips;
}

std::vector<MoveDetail::Chip> MoveDetail::contestChips(const quarn::ContestMoveInfo& contest)
{
  std::vector<Chip> chips{{moveText(contest.categoryName()), Palette::gold()}};
  if (contest.appeal >= 1)
    chips.push_back({QStringLiteral("Appeal ") + QString::number(contest.appeal), Palette::bronze()});
  if (contest.jam >= 1)
    chips.push_back({QStringLiteral("Jam ") + QString::number(contest.jam), Palette::bronze()});
  return chips;
}

std::optional<QString> MoveDetail::contestTitle(quarn::GameVersion version)
{
  switch (quarn::generation(version)) {
  case 3:
    return QStringLiteral("Contest");
  case 4:
    return QStringLiteral("Super Contest");
  default:
    return std::nullopt;
  }
}

std::optional<quarn::ContestMoveInfo> MoveDetail::contest(const quarn::MoveInfo& move,
                                                          quarn::GameVersion version, GameDataService& data)
{
  const quarn::SQLiteGameDataStore* store = data.sqliteStore();
  if (move.id == 0 || !store || !contestTitle(version))
    return std::nullopt;
  return quarn::generation(version) == 4 ? store->gen4ContestMove(move.id) : store->contestMove(move.id);
}

MoveDetail::MoveDetail(const quarn::MoveInfo& move, quarn::GameVersion version,
                       const quarn::DozoduzStore* store, GameDataService& data, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("moves.detail"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  auto* header = new QVBoxLayout;
  header->setSpacing(8);
  auto* name = tolv::label(moveText(move.name), tolv::font(26, QFont::Bold), Palette::titleText(), this);
  name->setObjectName(QStringLiteral("moves.detailName"));
  header->addWidget(name);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  auto* typeChip = new TagChip(tolv::typeName(move.type), tint(move.type), glyph(move.type));
  typeChip->setObjectName(QStringLiteral("moves.typeChip"));
  chips->addWidget(typeChip);
  const quarn::DamageClass damageClass = move.damageClass();
  auto* classChip = new TagChip(damageClassName(damageClass), damageClassColor(damageClass),
                                damageClassSymbol(damageClass));
  classChip->setObjectName(QStringLiteral("moves.classChip"));
  chips->addWidget(classChip);
  chips->addStretch(1);
  header->addLayout(chips);
  column->addLayout(header);
  column->addWidget(new CodexDivider(this));
  column->addWidget(sectionTitle(QStringLiteral("Battle"), this));
  column->addWidget(flowChips(battleChips(move), QStringLiteral("moves.battleChips"), this));
  if (!move.effect.empty()) {
    auto* effect = tolv::label(moveText(move.effect), tolv::font(14, QFont::Normal),
                               withOpacity(Palette::bronzeText(), 0.85), this);
    effect->setObjectName(QStringLiteral("moves.effect"));
    effect->setWordWrap(true);
    column->addWidget(effect);
  }
  if (const auto row = contest(move, version, data)) {
    column->addWidget(new CodexDivider(this));
    column->addWidget(sectionTitle(*contestTitle(version), this));
    column->addWidget(flowChips(contestChips(*row), QStringLiteral("moves.contestChips"), this));
  }
  const quarn::MoveLearners learners = store ? store->moveLearners(version, move.id) : quarn::MoveLearners{};
  if (!learners.isEmpty()) {
    column->addWidget(new CodexDivider(this));
    column->addWidget(sectionTitle(QStringLiteral("Learned By — ") +
                                       QString::number(learners.totalSpecies()) + QStringLiteral(" species"),
                                   this));
    const std::pair<QString, const std::vector<std::int64_t>*> groups[] = {
        {QStringLiteral("By Level"), &learners.levelUp},
        {QStringLiteral("TM / HM"), &learners.machine},
        {QStringLiteral("Tutor"), &learners.tutor},
        {QStringLiteral("Egg"), &learners.egg},
    };
    for (const auto& [title, keys] : groups)
      if (!keys->empty())
        column->addWidget(learnerGroup(title, *keys, this));
  }
  column->addStretch(1);
}

// MARK: MoveTolvView

MoveTolvView::MoveTolvView(quarn::GameVersion version, std::optional<std::int64_t> initialMoveID,
                           std::shared_ptr<const quarn::DozoduzStore> store, GameDataService& data,
                           QWidget* parent)
    : ReferenceListBrowser(dexLook(QStringLiteral("moves"), "bolt.fill"_sym, QStringLiteral("Move Dex"),
                                   QStringLiteral("Find a move by name"), "bolt.circle"_sym,
                                   QStringLiteral("Select a move to inspect it.")),
                           QStringLiteral("moves"), version, std::move(store), initialMoveID, parent),
      data_(data)
{
  frame()->masterList()->setItemDelegate(new MoveRowDelegate(dexRowSpacing, this));
  moves_ = data_.allMoves(version_);
  lowerNames_.reserve(moves_.size());
  lowerTypes_.reserve(moves_.size());
  for (const quarn::MoveInfo& move : moves_) {
    lowerNames_.push_back(moveText(move.name).toLower());
    lowerTypes_.push_back(tolv::typeName(move.type).toLower());
  }
  const bool known =
      initialMoveID && std::any_of(moves_.begin(), moves_.end(),
                                   [&](const quarn::MoveInfo& move) { return move.id == *initialMoveID; });
  showList(moves_.size(), known);
}

std::vector<ReferenceRow> MoveTolvView::matchingRows(const QString& query) const
{
  std::vector<ReferenceRow> rows;
  for (std::size_t i = 0; i < moves_.size(); ++i) {
    if (!query.isEmpty() && !lowerNames_[i].contains(query) && !lowerTypes_[i].contains(query))
      continue;
    const quarn::MoveInfo& move = moves_[i];
    rows.push_back(
        {move.id, moveText(move.name), damageClassName(move.damageClass()), static_cast<int>(move.type)});
  }
  return rows;
}

QWidget* MoveTolvView::makeDetail(std::int64_t id) const
{
  const auto it =
      std::find_if(moves_.begin(), moves_.end(), [id](const quarn::MoveInfo& move) { return move.id == id; });
  return it != moves_.end() ? new MoveDetail(*it, version_, store_.get(), data_) : nullptr;
}

} // namespace ostrel
