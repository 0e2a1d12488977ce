#pragma once

#include <optional>
#include <vector>

#include "OstrelTolv/Gen1/Gen1Presentation.h"
#include "OstrelTolv/PartyBrowser/PartySidebarView.h"

class QLabel;

namespace ostrel {

class Gen1TrainerCard;
class SaveDocument;

// The sidebar of the Generation I browser; the box card also warns of box banks whose checksum fails.
class Gen1SidebarView : public PartySidebarView {
  Q_OBJECT
public:
  Gen1SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  void refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
               const Gen1Center& center, std::optional<int> selectedSlot);

private:
  Gen1TrainerCard* trainerCard_;
  QLabel* bankWarning_;
};

} // namespace ostrel
