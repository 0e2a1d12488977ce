#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Services/WalkthroughModel.h"

namespace ostrel {

class AdaptiveGridLayout;
class TolvMiniMap;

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
// verdicts and the species not caught yet grouped by what meeting them needs.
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
  // Marks the player's current place on the where card's map.
  void setPlayerLocationID(std::optional<std::int64_t> locationID);

private:
  TolvMiniMap* map_ = nullptr;
};

} // namespace ostrel
