#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Walkthrough/WalkStepRules.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Walkthrough/WalkthroughModels.h"

namespace ostrel {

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

// Names and types of a species in a version: the encyclopedia entry outside Generation III, the game data
// of its internal number in Generation III; "#025" and no types when unknown.
namespace WalkSpecies {
QString name(quarn::GameVersion version, std::int64_t speciesKey);
std::vector<quarn::MoveType> types(quarn::GameVersion version, std::int64_t speciesKey);
} // namespace WalkSpecies

// One card per opposing team: the level to aim for, the party's average and each member's weaknesses.
QWidget* makeWalkBattleCard(const quarn::GymTeam& team, quarn::GameVersion version,
                            const std::vector<std::int64_t>& partyLevels);
// "Items Here": each find opens its item.
QWidget* makeWalkItemsBlock(const std::vector<quarn::LocatedItemFind>& finds, quarn::GameVersion version,
                            const std::function<void(int)>& openItem);
// "Trainers Here — b/n beaten": each trainer opens in the trainer browser.
QWidget* makeWalkTrainersBlock(const std::vector<quarn::TrainerInfo>& trainers,
                               const std::set<std::int64_t>& defeatedIDs, quarn::GameVersion version,
                               const std::function<void(int)>& openTrainer);
// The places of the step's route line between chevrons.
QWidget* makeWalkRouteLineBlock(const QString& routeLine);
// The glitch's tier, releases, patch and sources on a tint of the tier.
QWidget* makeWalkGlitchBlock(const quarn::WalkthroughStep& step);
// One catch group: its tool line and a chip per species opening it in the Dozoduz.
QWidget* makeWalkCatchCard(const WalkStepRules::CatchGroup& group, bool hasSave,
                           const std::function<void(int)>& openInDozoduz);

} // namespace ostrel
