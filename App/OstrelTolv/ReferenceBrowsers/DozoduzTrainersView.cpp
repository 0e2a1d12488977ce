#include "OstrelTolv/ReferenceBrowsers/DozoduzTrainersView.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "OstrelTolv/Design/BronzeChrome.h"
#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/LaidOutText.h"
#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Design/Tolv/TolvSprite.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Design/TypeStyle.h"
#include "OstrelTolv/Editors/ListKeyboard.h"
#include "OstrelTolv/Presentation/PlaceName.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserFrame.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceBrowserText.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {
namespace {

constexpr int rowPadding = 10;
constexpr int badgeSide = 24;

QString qstr(const std::string& text)
{
  return QString::fromStdString(text);
}

QString partySize(const quarn::TrainerInfo& trainer)
{
  return QString::number(trainer.members.size()) + QStringLiteral(" Pokémon");
}

QFont rowNameFont()
{
  return tolv::font(16, QFont::DemiBold);
}

QFont rowPartyFont()
{
  return tolv::font(13, QFont::Normal);
}

// The width the name wraps in: the row's width as the list lays it out, else the master list's row width.
int rowTextWidth(const QStyleOptionViewItem& option, int rowWidth)
{
  int width = rowWidth;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
    if (view->viewport()->width() > badgeSide * 4)
      width = view->viewport()->width();
  return std::max(40, width - rowPadding * 2 - badgeSide - 10);
}

QLabel* heading(const QString& text, const QString& name, QWidget* parent)
{
  auto* label = tolv::label(text, tolv::font(18, QFont::DemiBold), Palette::gold(), parent);
  label->setObjectName(name);
  return label;
}

} // namespace

// MARK: TrainerListModel

TrainerListModel::TrainerListModel(QObject* parent) : QAbstractListModel(parent) {}

void TrainerListModel::setRows(std::vector<const quarn::TrainerInfo*> rows)
{
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

void TrainerListModel::setSelectedID(std::optional<std::int64_t> id)
{
  if (selectedID_ == id)
    return;
  const auto before = selectedID_;
  selectedID_ = id;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const std::int64_t rowID = rows_[i]->id;
    if ((before && rowID == *before) || (id && rowID == *id)) {
      const QModelIndex changed = index(static_cast<int>(i));
      emit dataChanged(changed, changed, {selectedRole});
    }
  }
}

int TrainerListModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TrainerListModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const quarn::TrainerInfo& trainer = *rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
  case Qt::DisplayRole:
  case Qt::AccessibleTextRole:
    return qstr(trainer.displayName());
  case idRole:
    return QVariant::fromValue<qlonglong>(trainer.id);
  case selectedRole:
    return selectedID_ && *selectedID_ == trainer.id;
  case doubleRole:
    return trainer.isDouble;
  case partySizeRole:
    return partySize(trainer);
  default:
    return {};
  }
}

// MARK: TrainerListRowDelegate

// The base delegate reads the selection through the shared list model's role.
static_assert(static_cast<int>(TrainerListModel::selectedRole) ==
              static_cast<int>(ReferenceListModel::selectedRole));

TrainerListRowDelegate::TrainerListRowDelegate(int rowSpacing, int rowWidth, QObject* parent)
    : ReferenceRowDelegate(rowSpacing, parent), rowWidth_(rowWidth)
{
}

QSize TrainerListRowDelegate::contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
  const int textWidth = rowTextWidth(option, rowWidth_);
  const QFontMetrics name(rowNameFont());
  const QFontMetrics party(rowPartyFont());
  const int nameHeight =
      name.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, index.data().toString()).height();
  return {textWidth + badgeSide + 10, std::max(badgeSide, nameHeight + 2 + party.height())};
}

void TrainerListRowDelegate::paintContent(QPainter& painter, const QRectF& content,
                                          const QModelIndex& index) const
{
  const QRectF badge(content.topLeft(), QSizeF(badgeSide, badgeSide));
  painter.setPen(Qt::NoPen);
  painter.setBrush(withOpacity(Palette::gold(), 0.12));
  painter.drawEllipse(badge);
  const bool isDouble = index.data(TrainerListModel::doubleRole).toBool();
  SymbolIcon::paint(painter, QRectF(badge.center() - QPointF(7, 7), QSizeF(14, 14)),
                    isDouble ? "person.2.fill"_sym : "person.fill"_sym, Palette::gold());

  const double textLeft = badge.right() + 10;
  const QRectF textArea(textLeft, content.top(), content.right() - textLeft, content.height());
  painter.setFont(rowNameFont());
  painter.setPen(Palette::bronzeText());
  QRectF nameRect;
  painter.drawText(textArea, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, index.data().toString(),
                   &nameRect);
  painter.setFont(rowPartyFont());
  painter.setPen(Palette::textSecondary());
  LaidOutText::draw(
      painter,
      QRectF(textLeft, nameRect.bottom() + 2, textArea.width(), QFontMetrics(rowPartyFont()).height()),
      Qt::AlignLeft | Qt::AlignTop, index.data(TrainerListModel::partySizeRole).toString());
}

// MARK: TrainerDetail

std::optional<QString> TrainerDetail::locationName(const quarn::TrainerInfo& trainer,
                                                   quarn::GameVersion version,
                                                   const quarn::DozoduzStore* store)
{
  if (!trainer.locationID || !store)
    return std::nullopt;
  for (const quarn::TolvLocation& location : store->locations(version))
    if (location.locationID == *trainer.locationID)
      return qstr(location.name);
  return std::nullopt;
}

TrainerDetail::TrainerDetail(const quarn::TrainerInfo& trainer, quarn::GameVersion version,
                             const quarn::DozoduzStore* store, GameDataService& data, QWidget* parent)
    : QWidget(parent)
{
  setObjectName(QStringLiteral("trainers.detail"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);

  // Identity
  auto* identity = new QVBoxLayout;
  identity->setSpacing(8);
  auto* name =
      tolv::label(qstr(trainer.displayName()), tolv::font(26, QFont::Bold), Palette::titleText(), this);
  name->setObjectName(QStringLiteral("trainers.detailName"));
  name->setWordWrap(true);
  identity->addWidget(name);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(8);
  chips->addWidget(new TagChip(qstr(trainer.trainerClass), Palette::bronze(), "person.fill"_sym));
  if (trainer.isDouble) {
    auto* chip = new TagChip(QStringLiteral("Double"), Palette::gold(), "person.2.fill"_sym);
    chip->setObjectName(QStringLiteral("trainers.doubleChip"));
    chips->addWidget(chip);
  }
  chips->addStretch(1);
  identity->addLayout(chips);
  if (const auto place = locationName(trainer, version, store)) {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new SymbolView("mappin.and.ellipse"_sym, 13, withOpacity(Palette::gold(), 0.85), this));
    auto* label = tolv::label(prettifiedPlaceName(*place), tolv::font(14, QFont::Medium),
                              withOpacity(Palette::bronzeText(), 0.85), this);
    label->setObjectName(QStringLiteral("trainers.location"));
    row->addWidget(label);
    row->addStretch(1);
    identity->addLayout(row);
  }
  column->addLayout(identity);
  column->addWidget(new CodexDivider(this));
  column->addWidget(heading(QStringLiteral("Team"), QStringLiteral("trainers.teamHeading"), this));

  // Team
  auto* party = new QVBoxLayout;
  party->setSpacing(12);
  for (const quarn::TeamMember& member : trainer.members) {
    auto* block = new QVBoxLayout;
    block->setSpacing(5);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(new TolvSprite(member.speciesKey, false, 28, Palette::bronze(), this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* species = tolv::label(referenceSpeciesName(store, data, version, member.speciesKey),
                                tolv::font(14, QFont::DemiBold), Palette::bronzeText(), this);
    species->setObjectName(QStringLiteral("trainers.memberSpecies"));
    texts->addWidget(species);
    texts->addWidget(tolv::label(QStringLiteral("Lv ") + QString::number(member.level),
                                 tolv::font(12, QFont::Bold, true), withOpacity(Palette::gold(), 0.9), this));
    row->addLayout(texts);
    row->addStretch(1);
    block->addLayout(row);
    if (!member.moves.empty()) {
      auto* grid = new QGridLayout;
      grid->setContentsMargins(37, 0, 0, 0);
      grid->setHorizontalSpacing(6);
      grid->setVerticalSpacing(4);
      grid->setColumnStretch(0, 1);
      grid->setColumnStretch(1, 1);
      int i = 0;
      for (const std::int64_t moveID : member.moves) {
        const auto move = data.move(moveID, version);
        auto* chip = new TagChip(data.moveName(moveID, version), move ? tint(move->type) : Palette::bronze());
        chip->setObjectName(QStringLiteral("trainers.moveChip"));
        grid->addWidget(chip, i / 2, i % 2, Qt::AlignLeft);
        ++i;
      }
      block->addLayout(grid);
    }
    party->addLayout(block);
  }
  column->addLayout(party);

  // Rematches
  if (store) {
    const auto stages = store->trainerRematches(version, trainer.id);
    if (!stages.empty()) {
      column->addWidget(new CodexDivider(this));
      column->addWidget(
          heading(QStringLiteral("VS Seeker rematches"), QStringLiteral("trainers.rematchHeading"), this));
      auto* lines = new QVBoxLayout;
      lines->setSpacing(6);
      for (const quarn::TrainerRematchStage& stage : stages) {
        const auto rematch = store->trainer(stage.trainerID, version);
        if (!rematch)
          continue;
        auto* line =
            tolv::label(QStringLiteral("Stage %1: %2 · %3")
                            .arg(stage.stage)
                            .arg(qstr(rematch->displayName()), partySize(*rematch)),
                        tolv::font(14, QFont::Normal), withOpacity(Palette::bronzeText(), 0.9), this);
        line->setObjectName(QStringLiteral("trainers.rematchLine"));
        lines->addWidget(line);
      }
      column->addLayout(lines);
    }
  }
  column->addStretch(1);
}

// MARK: DozoduzTrainersView

DozoduzTrainersView::DozoduzTrainersView(quarn::GameVersion version,
                                         std::shared_ptr<const quarn::DozoduzStore> store,
                                         std::optional<std::int64_t> initialTrainer, QWidget* parent,
                                         std::optional<std::string> rivalName)
    : QWidget(parent), version_(version), store_(std::move(store)), rivalName_(std::move(rivalName)),
      selectedID_(initialTrainer)
{
  const ReferenceBrowserLook look =
      bronzeBrowserLook(QStringLiteral("trainers"), "person.2.fill"_sym, QStringLiteral("Trainers"),
                        QStringLiteral("Find a trainer by name"), "person.crop.circle"_sym,
                        QStringLiteral("Select a trainer to inspect their team."), 288, 6);
  frame_ = fillWithReferenceBrowser(this, look);
  model_ = new TrainerListModel(this);
  frame_->masterList()->setModel(model_);
  frame_->masterList()->setItemDelegate(
      new TrainerListRowDelegate(look.rowSpacing, look.masterWidth - 40, this));
  connect(frame_->masterList(), &QAbstractItemView::clicked, this,
          [this](const QModelIndex& index) { select(index.data(TrainerListModel::idRole).toLongLong()); });
  connect(frame_, &ReferenceBrowserFrame::searchChanged, this, [this] { applySearch(); });
  chooseIDsWithArrows(
      frame_->masterList(), TrainerListModel::idRole, [this] { return selectedID_; },
      [this](std::int64_t id) { select(id); });

  reload();
  // The initial selection: the opener's trainer when the version has it, else the first listed.
  if (!selectedID_ || !find(*selectedID_))
    selectFirstFiltered();
  else
    showDetail();
}

void DozoduzTrainersView::setVersion(quarn::GameVersion version)
{
  version_ = version;
  reload();
  selectFirstFiltered();
}

void DozoduzTrainersView::reload()
{
  trainers_ = store_ ? store_->trainers(version_) : std::vector<quarn::TrainerInfo>{};
  // The rival (and Champion) the player named in FireRed or LeafGreen goes by that name.
  if (rivalName_ && (version_ == quarn::GameVersion::fireRed || version_ == quarn::GameVersion::leafGreen))
    for (quarn::TrainerInfo& trainer : trainers_)
      if (trainer.name.empty() && (trainer.trainerClass == "Rival" || trainer.trainerClass == "Champion"))
        trainer.name = *rivalName_;
  const QString versionName = QString::fromUtf8(quarn::displayName(version_));
  frame_->setCountLine(versionName + QStringLiteral(" · ") + QString::number(trainers_.size()) +
                       QStringLiteral(" routable trainers"));
  if (!store_)
    frame_->showUnavailable("exclamationmark.triangle"_sym, Palette::textTertiary(),
                            QStringLiteral("Trainer data unavailable"));
  else if (trainers_.empty())
    frame_->showEmpty(QStringLiteral("No trainer data for ") + versionName + QStringLiteral(" yet."));
  else
    frame_->showSplit();
  applySearch();
}

void DozoduzTrainersView::applySearch()
{
  const QString search = frame_->searchText();
  const QString query = referenceSearchQuery(search);
  filtered_.clear();
  filtered_.reserve(trainers_.size());
  for (const quarn::TrainerInfo& trainer : trainers_) {
    if (query.isEmpty() || qstr(trainer.displayName()).toLower().contains(query) ||
        qstr(trainer.trainerClass).toLower().contains(query) || qstr(trainer.name).toLower().contains(query))
      filtered_.push_back(&trainer);
  }
  model_->setRows(filtered_);
  model_->setSelectedID(selectedID_);
  frame_->setNoMatchText(filtered_.empty() ? std::optional<QString>(QStringLiteral("No trainers match “") +
                                                                    search + QStringLiteral("”."))
                                           : std::nullopt);
}

const quarn::TrainerInfo* DozoduzTrainersView::find(std::int64_t id) const
{
  const auto it = std::find_if(trainers_.begin(), trainers_.end(),
                               [id](const quarn::TrainerInfo& trainer) { return trainer.id == id; });
  return it == trainers_.end() ? nullptr : &*it;
}

void DozoduzTrainersView::select(std::int64_t id)
{
  setSelected(id);
}

std::vector<std::int64_t> DozoduzTrainersView::filteredIDs() const
{
  std::vector<std::int64_t> ids;
  ids.reserve(filtered_.size());
  for (const quarn::TrainerInfo* trainer : filtered_)
    ids.push_back(trainer->id);
  return ids;
}

void DozoduzTrainersView::selectFirstFiltered()
{
  const auto first = filtered_.empty() ? std::nullopt : std::optional<std::int64_t>(filtered_.front()->id);
  if (first == selectedID_)
    showDetail();
  else
    setSelected(first);
}

void DozoduzTrainersView::setSelected(std::optional<std::int64_t> id)
{
  if (selectedID_ == id)
    return;
  selectedID_ = id;
  model_->setSelectedID(id);
  showDetail();
}

void DozoduzTrainersView::showDetail()
{
  model_->setSelectedID(selectedID_);
  const quarn::TrainerInfo* trainer = selectedID_ ? find(*selectedID_) : nullptr;
  frame_->setDetail(trainer ? new TrainerDetail(*trainer, version_, store_.get(), GameDataService::shared())
                            : nullptr);
}

} // namespace ostrel
