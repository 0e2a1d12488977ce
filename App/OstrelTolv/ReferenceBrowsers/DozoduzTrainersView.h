#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QWidget>

#include "OstrelTolv/ReferenceBrowsers/ReferenceListBrowser.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

namespace ostrel {

class GameDataService;

// The trainer rows of the master list: the filtered trainers, each drawn as selected when it is the
// browser's selected trainer.
class TrainerListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { idRole = Qt::UserRole + 1, selectedRole, doubleRole, partySizeRole };

  explicit TrainerListModel(QObject* parent = nullptr);

  // The rows point into a list the browser keeps alive until the next setRows.
  void setRows(std::vector<const quarn::TrainerInfo*> rows);
  void setSelectedID(std::optional<std::int64_t> id);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

private:
  std::vector<const quarn::TrainerInfo*> rows_;
  std::optional<std::int64_t> selectedID_;
};

// One trainer row: the one- or two-person badge, the name (wrapping) over the party size, on the bronze tile.
class TrainerListRowDelegate : public ReferenceRowDelegate {
  Q_OBJECT
public:
  // `rowWidth`: the width of a row before the list is laid out.
  TrainerListRowDelegate(int rowSpacing, int rowWidth, QObject* parent = nullptr);

protected:
  void paintContent(QPainter& painter, const QRectF& content, const QModelIndex& index) const override;
  QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  int rowWidth_;
};

// The selected trainer: name, class and place, the team with each member's moves, and the rematch stages.
class TrainerDetail : public QWidget {
  Q_OBJECT
public:
  TrainerDetail(const quarn::TrainerInfo& trainer, quarn::GameVersion version,
                const quarn::DozoduzStore* store, GameDataService& data, QWidget* parent = nullptr);

  // The place of the trainer's location ID among the version's locations, as stored.
  static std::optional<QString> locationName(const quarn::TrainerInfo& trainer, quarn::GameVersion version,
                                             const quarn::DozoduzStore* store);
};

// The trainer reference browser of one game version.
class DozoduzTrainersView : public QWidget {
  Q_OBJECT
public:
  // `rivalName` is the name the open save gave the rival; the rival's rows carry it where the games let the
  // player name him (FireRed and LeafGreen).
  DozoduzTrainersView(quarn::GameVersion version, std::shared_ptr<const quarn::DozoduzStore> store,
                      std::optional<std::int64_t> initialTrainer, QWidget* parent = nullptr,
                      std::optional<std::string> rivalName = std::nullopt);

  // Rebuilds for another version: reads its trainers and selects the first one the search lists.
  void setVersion(quarn::GameVersion version);

  quarn::GameVersion version() const { return version_; }
  std::optional<std::int64_t> selectedID() const { return selectedID_; }
  // Selects a trainer as a click on its row does.
  void select(std::int64_t id);
  std::vector<std::int64_t> filteredIDs() const;
  ReferenceBrowserFrame* frame() const { return frame_; }

private:
  void reload();
  void applySearch();
  void setSelected(std::optional<std::int64_t> id);
  void selectFirstFiltered();
  void showDetail();
  const quarn::TrainerInfo* find(std::int64_t id) const;

  quarn::GameVersion version_;
  std::shared_ptr<const quarn::DozoduzStore> store_;
  std::optional<std::string> rivalName_;
  std::optional<std::int64_t> selectedID_;
  std::vector<quarn::TrainerInfo> trainers_;
  std::vector<const quarn::TrainerInfo*> filtered_;
  ReferenceBrowserFrame* frame_;
  TrainerListModel* model_;
};

} // namespace ostrel
