#pragma once

#include "OstrelTolv/Gen1/Gen1Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyInspectorBase.h"

namespace ostrel {

class Gen1EditField;
class SaveDocument;

// The editor of one Generation I party member: heal and duplicate, species menu, nickname, level stepper,
// types, then the Stats, Moves, DVs, Stat Experience and Original Trainer sections. It is built for one party
// slot and refreshed in place on every change of the save; every edit goes through the document.
class Gen1InspectorView : public PartyInspectorBase {
  Q_OBJECT
public:
  Gen1InspectorView(SaveDocument& document, const Gen1PokemonPresentation& member, quarn::GameVersion version,
                    QWidget* parent = nullptr);

  void refresh(const Gen1PokemonPresentation& member);

private:
  static Hooks hooks(Gen1InspectorView* self);

  SaveDocument& document_;
  Gen1PokemonPresentation member_;
  Gen1EditField* nickname_;
  Gen1EditField* otName_;
  Gen1EditField* otID_;
};

} // namespace ostrel
