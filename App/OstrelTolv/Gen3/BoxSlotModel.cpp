#include "OstrelTolv/Gen3/BoxSlotModel.h"

#include <QMimeData>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotTransfer.h"
#include "OstrelTolv/Gen3/StorageGridLogic.h"
#include "QuarnKit/Gen3/GBASave.h"

namespace ostrel {

BoxSlotModel::BoxSlotModel(SaveDocument& document, BrowserModel& browser, GameDataService& data,
                           QObject* parent)
    : QAbstractListModel(parent), document_(document), browser_(browser), data_(data)
{
  connect(&document_, &SaveDocument::saveGenerationChanged, this, &BoxSlotModel::refresh);
  connect(&browser_, &BrowserModel::selectionChanged, this, &BoxSlotModel::refresh);
  connect(&browser_, &BrowserModel::selectedSlotChanged, this, &BoxSlotModel::refreshSelection);
  refresh();
}

int BoxSlotModel::occupiedCount() const
{
  int count = 0;
  for (const auto& record : records_)
    count += record ? 1 : 0;
  return count;
}

void BoxSlotModel::refresh()
{
  if (const auto box = browser_.selection().boxIndex())
    box_ = *box;
  const auto* save = std::get_if<quarn::GBASave>(&document_.loaded());
  std::array<std::optional<quarn::Pk3>, 30> boxSlots{};
  if (save)
    boxSlots = save->box(box_);
  for (int s = 0; s < 30; ++s) {
    const auto& pk = boxSlots[static_cast<std::size_t>(s)];
    records_[static_cast<std::size_t>(s)] = pk;
    contents_[static_cast<std::size_t>(s)].reset();
    if (pk) {
      const PokemonPresentation presentation(*pk, data_);
      descriptions_[static_cast<std::size_t>(s)] = StorageGridLogic::describe(presentation);
      shiny_[static_cast<std::size_t>(s)] = presentation.decoded().isShiny;
    } else {
      descriptions_[static_cast<std::size_t>(s)] = StorageGridLogic::emptySlotDescription(location(s));
      shiny_[static_cast<std::size_t>(s)] = false;
    }
  }
  const auto selected = browser_.selectedSlot();
  selectedRow_.reset();
  if (selected && selected->container == SlotLocation::Container::box(box_))
    selectedRow_ = selected->slot;
  emit dataChanged(index(0), index(29));
}

void BoxSlotModel::refreshSelection()
{
  const auto selected = browser_.selectedSlot();
  std::optional<int> row;
  if (selected && selected->container == SlotLocation::Container::box(box_))
    row = selected->slot;
  if (row == selectedRow_)
    return;
  const auto old = selectedRow_;
  selectedRow_ = row;
  for (const auto& r : {old, row})
    if (r && *r >= 0 && *r < 30)
      emit dataChanged(index(*r), index(*r), {SelectedRole});
}

int BoxSlotModel::rowCount(const QModelIndex& parent) const
{
  return parent.isValid() ? 0 : quarn::GBASave::slotsPerBox;
}

QVariant BoxSlotModel::data(const QModelIndex& index, int role) const
{
  if (!index.isValid() || index.row() < 0 || index.row() >= 30)
    return {};
  const auto row = static_cast<std::size_t>(index.row());
  switch (role) {
  case Qt::AccessibleTextRole:
  case Qt::ToolTipRole:
    return descriptions_[row];
  case OccupiedRole:
    return records_[row].has_value();
  case SelectedRole:
    return selectedRow_ == index.row();
  case ShinyRole:
    return shiny_[row];
  case ContentRole: {
    std::optional<BoxTileContent>& content = contents_[row];
    if (!content)
      content = records_[row] ? BoxTileContent::make(*records_[row], data_) : BoxTileContent{};
    return QVariant::fromValue(reinterpret_cast<quintptr>(&*content));
  }
  default:
    return {};
  }
}

Qt::ItemFlags BoxSlotModel::flags(const QModelIndex& index) const
{
  if (!index.isValid())
    return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
  if (records_[static_cast<std::size_t>(index.row())])
    flags |= Qt::ItemIsDragEnabled;
  return flags;
}

QStringList BoxSlotModel::mimeTypes() const
{
  return {SlotTransfer::contentType.mimeTypeName()};
}

QMimeData* BoxSlotModel::mimeData(const QModelIndexList& indexes) const
{
  if (indexes.isEmpty() || !records_[static_cast<std::size_t>(indexes.front().row())])
    return nullptr;
  return SlotTransfer::from(location(indexes.front().row())).mimeData().release();
}

Qt::DropActions BoxSlotModel::supportedDropActions() const
{
  return Qt::MoveAction | Qt::CopyAction;
}

Qt::DropActions BoxSlotModel::supportedDragActions() const
{
  return Qt::MoveAction;
}

bool BoxSlotModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int, const QModelIndex&) const
{
  return SlotTransfer::accepts(data);
}

bool BoxSlotModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                const QModelIndex& parent)
{
  const int slot = parent.isValid() ? parent.row() : row;
  if (slot < 0 || slot >= 30 || !SlotTransfer::accepts(data))
    return false;
  return SlotTransfer::drop(data, location(slot), document_);
}

} // namespace ostrel
