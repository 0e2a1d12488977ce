#pragma once

#include "OstrelTolv/Gen2/Gen2Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyInspectorBase.h"

class QLabel;

namespace ostrel {

class BronzeStepper;
class BrowserCardButton;
class ChoicePicker;
class Gen2EditField;
class SaveDocument;
class SymbolView;

// The editor of one Generation II party member: the Generation I frame with gender and shiny badges that
// follow the DVs, and the Stats, Held Item, Moves, DVs, Stat Experience, Friendship and Original Trainer
// sections. Every edit goes through the document.
class Gen2InspectorView : public PartyInspectorBase {
  Q_OBJECT
public:
  Gen2InspectorView(SaveDocument& document, const Gen2PokemonPresentation& member, quarn::GameVersion version,
                    QWidget* parent = nullptr);

  void refresh(const Gen2PokemonPresentation& member);
  // The held-item picker, filled as when it opens.
  ChoicePicker* heldItemPicker();

private:
  static Hooks hooks(Gen2InspectorView* self);
  QWidget* buildGenderShiny();
  QWidget* buildHeldItem();
  QWidget* buildFriendship();

  SaveDocument& document_;
  Gen2PokemonPresentation member_;
  Gen2EditField* nickname_;
  QLabel* gender_ = nullptr;
  QWidget* shinyChip_ = nullptr;
  BrowserCardButton* heldItem_ = nullptr;
  ChoicePicker* heldItemPicker_ = nullptr;
  // Why the last item picked was refused; hidden until then.
  QLabel* heldItemRefusal_ = nullptr;
  SymbolView* heldGlyph_ = nullptr;
  QLabel* heldName_ = nullptr;
  QLabel* friendship_ = nullptr;
  BronzeStepper* friendshipStepper_ = nullptr;
  Gen2EditField* otName_ = nullptr;
  Gen2EditField* otID_ = nullptr;
};

} // namespace ostrel
