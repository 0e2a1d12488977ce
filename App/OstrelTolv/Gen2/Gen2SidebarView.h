#pragma once

#include <optional>
#include <vector>

#include "OstrelTolv/Gen2/Gen2Presentation.h"
#include "OstrelTolv/PartyBrowser/PartySidebarView.h"

namespace ostrel {

class Gen2TrainerCard;
class SaveDocument;

// The sidebar of the Generation II browser: trainer card with badge row, party rows with a sparkle for shiny
// members, and the box card of the 14 boxes.
class Gen2SidebarView : public PartySidebarView {
  Q_OBJECT
public:
  Gen2SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  void refresh(const quarn::Gen2Save& save, const std::vector<Gen2PokemonPresentation>& party,
               const Gen2Center& center, std::optional<int> selectedSlot);

private:
  Gen2TrainerCard* trainerCard_;
};

} // namespace ostrel
