#pragma once

#include <array>
#include <optional>

#include <QAbstractListModel>
#include <QString>

#include "OstrelTolv/Document/SlotLocation.h"
#include "OstrelTolv/Gen3/BoxTile.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

class BrowserModel;
class GameDataService;
class SaveDocument;

// The 30 slots of the shown box, for the box board's item view. It reads the document's loaded save and
// refreshes its tiles in place when the save, the shown box or the selection changes. Drags carry the
// slot's SlotTransfer; drops go through the document's move operations.
class BoxSlotModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role {
    // bool: the slot holds a Pokémon.
    OccupiedRole = Qt::UserRole + 1,
    // bool: the slot is the browsing model's selected slot.
    SelectedRole,
    // const BoxTileContent* as quintptr, valid until the next refresh.
    ContentRole,
    // bool: the slot holds a shiny Pokémon.
    ShinyRole,
  };

  BoxSlotModel(SaveDocument& document, BrowserModel& browser, GameDataService& data,
               QObject* parent = nullptr);

  // The box shown; nothing while the party is shown (the model then keeps the last box).
  int box() const { return box_; }
  SlotLocation location(int slot) const { return SlotLocation::box(box_, slot); }
  int occupiedCount() const;
  const std::optional<quarn::Pk3>& record(int slot) const { return records_[static_cast<std::size_t>(slot)]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::DropActions supportedDragActions() const override;
  bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                       const QModelIndex& parent) const override;
  // A drop on slot `parent.row()` (or `row` between items): one document operation; foreign data is ignored.
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

  // Re-reads the slots of the shown box (called on every revision and box change).
  void refresh();

private:
  void refreshSelection();

  SaveDocument& document_;
  BrowserModel& browser_;
  GameDataService& data_;
  int box_ = 0;
  std::array<std::optional<quarn::Pk3>, 30> records_{};
  // A tile's content (its sprite decoded) is made when a view first asks for it: a hidden board costs nothing.
  mutable std::array<std::optional<BoxTileContent>, 30> contents_{};
  std::array<QString, 30> descriptions_{};
  std::array<bool, 30> shiny_{};
  std::optional<int> selectedRow_;
};

} // namespace ostrel
