#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Dozoduz/DozoduzViewText.h"
#include "OstrelTolv/Services/TolvDetail.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/Progress/SaveState.h"

class QAbstractButton;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class TolvLearnsetCard;
class UserDefaults;

// The middle column: "Entry Overview" over the hero card and the species' cards, or "Select a species". It
// owns nothing but the learnset tab and reads the planning group's open state from the user defaults.
class DozoduzEntryColumn : public QWidget {
  Q_OBJECT
public:
  struct Callbacks {
    std::function<void(const std::string& formKey)> selectForm;
    std::function<void(std::int64_t speciesKey)> selectSpecies;
    std::function<void(const QString& guideID)> openGuide;
    std::function<void(bool shiny)> setShiny;
  };

  DozoduzEntryColumn(UserDefaults& defaults, Callbacks callbacks, QWidget* parent = nullptr);

  // Rebuilds the cards when anything shown changed; keeps the scroll position for the same species.
  void setInputs(const std::optional<TolvDetail>& detail, const std::optional<quarn::SaveState>& saveState,
                 bool shiny, const std::vector<quarn::TolvListItem>& forms);

  bool planningExpanded() const;
  void setPlanningExpanded(bool expanded);

private:
  // Builds the body afresh. The old body is deleted at once unless `fromInsideBody` (a control in it is
  // running the rebuild): then it leaves the tree now and is deleted on the next turn.
  void rebuild(bool fromInsideBody = false);
  QWidget* heroCard();
  QWidget* planningGroup();

  UserDefaults& defaults_;
  Callbacks callbacks_;
  std::optional<TolvDetail> detail_;
  std::optional<quarn::SaveState> saveState_;
  bool shiny_ = false;
  std::vector<quarn::TolvListItem> forms_;
  bool built_ = false;

  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  TolvLearnsetCard* learnset_ = nullptr;
  dozoduz::LearnTab learnTab_ = dozoduz::LearnTab::levelUp;
  std::string learnEntryID_;
  // The species and form, and the shiny state, the hero's shimmer last showed.
  std::string shimmerIdentity_;
  bool shimmerShiny_ = false;
};

} // namespace ostrel
