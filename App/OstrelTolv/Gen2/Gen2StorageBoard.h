#pragma once

#include <optional>
#include <vector>

#include "OstrelTolv/Gen2/Gen2Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"

namespace ostrel {

// The centre of the Generation II browser ("gen2.board"): party cards with a sparkle for shiny members, and
// the 14 PC boxes named for `version`.
class Gen2StorageBoard : public PartyStorageBoard {
  Q_OBJECT
public:
  explicit Gen2StorageBoard(quarn::GameVersion version, QWidget* parent = nullptr);

  void refresh(const quarn::Gen2Save& save, const std::vector<Gen2PokemonPresentation>& party,
               const Gen2Center& center, std::optional<int> selectedSlot);

private:
  quarn::GameVersion version_;
};

} // namespace ostrel
