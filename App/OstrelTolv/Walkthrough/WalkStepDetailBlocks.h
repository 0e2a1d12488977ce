#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/Tolv/TolvCards.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

class QHBoxLayout;
class QVBoxLayout;

namespace ostrel {

class AdaptiveGridLayout;
class SymbolView;
class TagChip;

// A plain button whose face is the widgets laid out inside it.
class WalkRowButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit WalkRowButton(QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void focusInEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The focus ring shows only for focus reached by the keyboard.
  bool keyboardFocus_ = false;
};

// A word-wrapped plain label in one font and colour that remembers its height for the last widths asked: the
// nested layouts above it ask for the same width many times per pass, and each answer lays the text out anew.
// It has no meta-object of its own, so style sheets and lookups treat it as any label.
class WalkWrapLabel : public QLabel {
public:
  WalkWrapLabel(const QFont& font, const QColor& color, QWidget* parent = nullptr);
  int heightForWidth(int width) const override;

protected:
  void changeEvent(QEvent* event) override;

private:
  mutable QString measured_;
  mutable tolv::HeightsForWidths heights_;
};

// Names and types of a species in a version: the encyclopedia entry outside Generation III, the game data
// of its internal number in Generation III; "#025" and no types when unknown.
namespace WalkSpecies {
QString name(quarn::GameVersion version, std::int64_t speciesKey);
std::vector<quarn::MoveType> types(quarn::GameVersion version, std::int64_t speciesKey);
} // namespace WalkSpecies

// The blocks below are kept from one step's detail to the next: each `set…` replaces what they show and
// reuses their rows (surplus rows are hidden, new ones made only when more are needed). A hidden row loses
// its object names and those of the widgets inside it, so lookups by name find only what shows.
namespace WalkReuse {
// Shows `widget` under `name`, giving its children back their names, or hides it and clears its names.
void show(QWidget* widget, bool shown, const QString& name);
// Hides the rows of `pool` from `count` on.
template <typename Row> void hideFrom(const std::vector<Row*>& pool, std::size_t count)
{
  for (std::size_t i = count; i < pool.size(); ++i)
    show(pool[i], false, QString());
}
} // namespace WalkReuse

// One card per opposing team: the level to aim for, the party's average and each member's weaknesses.
class WalkBattleCard : public TolvCard {
  Q_OBJECT
public:
  explicit WalkBattleCard(QWidget* parent = nullptr);
  void setTeam(const quarn::GymTeam& team, quarn::GameVersion version,
               const std::vector<std::int64_t>& partyLevels);

private:
  class MemberTile;
  TagChip* aim_;
  TagChip* party_;
  QWidget* members_;
  AdaptiveGridLayout* grid_;
  std::vector<MemberTile*> tiles_;
};

// "Items Here": each find opens its item.
class WalkItemsCard : public TolvCard {
  Q_OBJECT
public:
  explicit WalkItemsCard(QWidget* parent = nullptr);
  void setFinds(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                std::function<void(int)> openItem);

private:
  class Row;
  QVBoxLayout* layout_;
  std::vector<Row*> rows_;
  std::function<void(int)> openItem_;
};

// "Trainers Here — b/n beaten": each trainer opens in the trainer browser. Without the save's record of
// defeated trainers (no save, or a game whose save is not read for them) each trainer's state is unknown.
class WalkTrainersCard : public TolvCard {
  Q_OBJECT
public:
  explicit WalkTrainersCard(QWidget* parent = nullptr);
  void setTrainers(const std::vector<quarn::TrainerInfo>& trainers,
                   const std::optional<std::set<std::int64_t>>& defeatedIDs, quarn::GameVersion version,
                   std::function<void(int)> openTrainer);

private:
  class Row;
  QVBoxLayout* layout_;
  std::vector<Row*> rows_;
  std::function<void(int)> openTrainer_;
};

// One catch group: its tool line and a chip per species opening it in the Dozoduz.
class WalkCatchCard : public TolvCard {
  Q_OBJECT
public:
  explicit WalkCatchCard(QWidget* parent = nullptr);
  void setGroup(const WalkStepRules::CatchGroup& group, bool hasSave, std::function<void(int)> openInDozoduz);

private:
  class Cell;
  QWidget* toolLine_;
  SymbolView* toolSymbol_;
  QLabel* toolText_;
  AdaptiveGridLayout* grid_;
  std::vector<Cell*> cells_;
  std::function<void(int)> openInDozoduz_;
};

// The places of the step's route line between chevrons.
class WalkRouteLineBlock : public QWidget {
  Q_OBJECT
public:
  explicit WalkRouteLineBlock(QWidget* parent = nullptr);
  void setRouteLine(const QString& routeLine);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QHBoxLayout* line_;
  std::vector<SymbolView*> chevrons_;
  std::vector<TagChip*> hops_;
};

QWidget* makeWalkBattleCard(const quarn::GymTeam& team, quarn::GameVersion version,
                            const std::vector<std::int64_t>& partyLevels);
QWidget* makeWalkItemsBlock(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                            const std::function<void(int)>& openItem);
QWidget* makeWalkTrainersBlock(const std::vector<quarn::TrainerInfo>& trainers,
                               const std::optional<std::set<std::int64_t>>& defeatedIDs,
                               quarn::GameVersion version, const std::function<void(int)>& openTrainer);
QWidget* makeWalkRouteLineBlock(const QString& routeLine);
// The glitch's tier, releases, patch and sources on a tint of the tier.
QWidget* makeWalkGlitchBlock(const quarn::WalkthroughStep& step);
QWidget* makeWalkCatchCard(const WalkStepRules::CatchGroup& group, bool hasSave,
                           const std::function<void(int)>& openInDozoduz);

} // namespace ostrel
