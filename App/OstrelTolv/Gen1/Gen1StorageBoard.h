#pragma once

#include <optional>
#include <vector>

#include "OstrelTolv/Gen1/Gen1Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"

namespace ostrel {

// The centre of the Generation I browser ("gen1.board"), fed from a Generation I save.
class Gen1StorageBoard : public PartyStorageBoard {
  Q_OBJECT
public:
  explicit Gen1StorageBoard(QWidget* parent = nullptr);

  void refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
               const Gen1Center& center, std::optional<int> selectedSlot);
};

} // namespace ostrel
