#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/Progress/SaveState.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class BronzeSectionHeader;

// A two-way chip of the rematch toggle.
class GymToggleChip : public QAbstractButton {
  Q_OBJECT
public:
  GymToggleChip(const QString& label, QWidget* parent = nullptr);
  void setOn(bool on);
  bool isOn() const { return on_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool on_ = false;
};

// A move's name on a capsule tinted by its type.
class GymMoveChip : public QWidget {
  Q_OBJECT
public:
  GymMoveChip(const QString& name, const QColor& tint, QWidget* parent = nullptr);
  const QString& text() const { return name_; }
  const QColor& tint() const { return tint_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString name_;
  QColor tint_;
};

// The gyms lens: every gym leader and the league of a game, in challenge order, with "Cleared" marks from the
// save state and a First Battle / Rematch toggle where the league has rematches. The rosters and place names
// load when the version (or store) changes; a new save state only re-evaluates the marks.
class WalkthroughGymsBoard : public QWidget {
  Q_OBJECT
public:
  explicit WalkthroughGymsBoard(QWidget* parent = nullptr);

  // `store` may be null (no encyclopedia): the board shows its empty state.
  // `challengeOrder`: badge numbers in the order the walkthrough fights the gyms (empty: badge order).
  void setContext(quarn::GameVersion version, const std::optional<quarn::SaveState>& saveState,
                  const quarn::DozoduzStore* store, std::vector<std::int64_t> challengeOrder = {});
  bool showRematch() const { return showRematch_; }
  void setShowRematch(bool on);
  int loads() const { return loads_; }

private:
  void load();
  void rebuild();
  void refreshCleared();
  QWidget* card(const quarn::GymTeam& team);
  QWidget* memberTile(const quarn::TeamMember& member);
  QWidget* sectionHeader(const QString& title, QWidget* trailing, BronzeSectionHeader** label = nullptr);
  QWidget* rematchToggle();
  QString speciesName(std::int64_t key) const;

  std::optional<quarn::GameVersion> loadedVersion_;
  const quarn::DozoduzStore* loadedStore_ = nullptr;
  quarn::GameVersion version_ = quarn::GameVersion::emerald;
  std::optional<quarn::SaveState> saveState_;
  const quarn::DozoduzStore* store_ = nullptr;
  std::vector<quarn::GymTeam> teams_;
  std::vector<std::int64_t> challengeOrder_;
  std::map<std::int64_t, std::string> locationNames_;
  std::size_t gymLeaderCount_ = 0;
  bool showRematch_ = false;
  int loads_ = 0;

  QLabel* subtitle_ = nullptr;
  QLabel* emptyState_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* contentLayout_ = nullptr;
  std::vector<std::pair<quarn::GymTeam, QWidget*>> clearedChips_;
};

} // namespace ostrel
