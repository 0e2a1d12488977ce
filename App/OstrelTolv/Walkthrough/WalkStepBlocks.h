#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Companions/WalkthroughModel.h"
#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Walkthrough/WalkStepRules.h"

class QLabel;
class QVBoxLayout;

namespace ostrel {

class AdaptiveGridLayout;
class TolvCard;
class TolvMiniMap;
class WalkBattleCard;
class WalkCatchCard;
class WalkItemsCard;
class WalkRouteLineBlock;
class WalkTrainersCard;

// The texts and symbols of a step's rewards and requirements.
namespace WalkStepText {
using ItemName = std::function<QString(std::int64_t)>;
// "version_exclusive" → "Version Exclusive".
QString capitalisedWords(const std::string& kind);
QString requirementText(const quarn::Requirement& requirement, const ItemName& itemName);
SymbolName requirementGlyph(quarn::RequirementKind kind);
// The reward's own label, else one made from its kind and reference.
QString rewardLabel(const quarn::WalkthroughReward& reward, const ItemName& itemName);
QString rewardKindLabel(const std::string& kind);
SymbolName rewardSymbol(const std::string& kind);
} // namespace WalkStepText

// The detail under the selected step: its glitch notes and route line, then as cards in an adaptive grid the
// battles, where it happens, the items and trainers there, its rewards, its requirements with the save's
// verdicts and the species not caught yet grouped by what meeting them needs. A new detail is shown in place:
// the cards and their rows are kept, hidden while unused, and only added to when a detail needs more.
class WalkStepDetailView : public QWidget {
  Q_OBJECT
public:
  struct Actions {
    std::function<void(int)> openInDozoduz;
    std::function<void(int)> openTrainer;
    std::function<void(int)> openItem;
  };
  WalkStepDetailView(const WalkthroughStepDetail& detail, const std::optional<quarn::SaveState>& saveState,
                     quarn::GameVersion version, Actions actions = {}, QWidget* parent = nullptr);
  // Shows another detail (or the same one against another save state).
  void setDetail(const WalkthroughStepDetail& detail, const std::optional<quarn::SaveState>& saveState,
                 quarn::GameVersion version);
  // Marks the player's current place on the where card's map.
  void setPlayerLocationID(std::optional<std::int64_t> locationID);

private:
  class RewardsCard;
  class RequirementsCard;
  // Puts a card made on demand at its place among the cards: battles, where, items, trainers, rewards,
  // requirements, then the catch groups.
  void place(QWidget* card, int rank);
  void setWhere(const WalkthroughStepDetail& detail, quarn::GameVersion version);

  Actions actions_;
  QVBoxLayout* outer_;
  QWidget* glitch_ = nullptr;
  WalkRouteLineBlock* routeLine_ = nullptr;
  AdaptiveGridLayout* grid_;
  std::vector<int> ranks_;
  std::vector<WalkBattleCard*> battles_;
  TolvCard* where_ = nullptr;
  QWidget* whereName_ = nullptr;
  QLabel* whereText_ = nullptr;
  TolvMiniMap* map_ = nullptr;
  WalkItemsCard* items_ = nullptr;
  WalkTrainersCard* trainers_ = nullptr;
  RewardsCard* rewards_ = nullptr;
  RequirementsCard* requirements_ = nullptr;
  std::array<WalkCatchCard*, WalkStepRules::catchBucketCount> catches_{};
};

} // namespace ostrel
