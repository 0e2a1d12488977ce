#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/ReferenceBrowsers/ReferenceListBrowser.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/ContestMoveInfo.h"
#include "QuarnKit/GameData/DamageClass.h"
#include "QuarnKit/GameData/MoveInfo.h"

namespace ostrel {

class GameDataService;

// One move row: the name over its damage class, and its type chip, on the bronze tile.
class MoveRowDelegate : public ReferenceRowDelegate {
  Q_OBJECT
public:
  explicit MoveRowDelegate(int rowSpacing, QObject* parent = nullptr);

protected:
  void paintContent(QPainter& painter, const QRectF& content, const QModelIndex& index) const override;
  QSize contentSize(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  const QPixmap& typeChip(int type, qreal devicePixelRatio) const;

  mutable QHash<int, QPixmap> typeChips_;
};

// Everything known of one move in one version: name, type and class, battle data, effect, contest data and
// the species that learn it by each way.
class MoveDetail : public QWidget {
  Q_OBJECT
public:
  struct Chip {
    QString text;
    QColor color;
    friend bool operator==(const Chip&, const Chip&) = default;
  };

  MoveDetail(const quarn::MoveInfo& move, quarn::GameVersion version, const quarn::DozoduzStore* store,
             GameDataService& data, QWidget* parent = nullptr);

  static std::vector<Chip> battleChips(const quarn::MoveInfo& move);
  static std::vector<Chip> contestChips(const quarn::ContestMoveInfo& contest);
  // "Contest" in Generation III, "Super Contest" in Generation IV; none where the games had no contests.
  static std::optional<QString> contestTitle(quarn::GameVersion version);
  // The move's contest row in the version's generation; none without contests, a store or a row.
  static std::optional<quarn::ContestMoveInfo> contest(const quarn::MoveInfo& move,
                                                       quarn::GameVersion version, GameDataService& data);
};

// The move reference browser of one game version; the list is read once, when the window is built.
class MoveTolvView : public ReferenceListBrowser {
  Q_OBJECT
public:
  MoveTolvView(quarn::GameVersion version, std::optional<std::int64_t> initialMoveID,
               std::shared_ptr<const quarn::DozoduzStore> store, GameDataService& data,
               QWidget* parent = nullptr);

protected:
  std::vector<ReferenceRow> matchingRows(const QString& query) const override;
  QWidget* makeDetail(std::int64_t id) const override;

private:
  GameDataService& data_;
  std::vector<quarn::MoveInfo> moves_;
  std::vector<QString> lowerNames_;
  std::vector<QString> lowerTypes_;
};

} // namespace ostrel
