#pragma once

#include "OstrelTolv/PartyBrowser/PartyCreationSheet.h"

namespace ostrel {

// "Generate a Pokémon" for a Generation I save: species, level, nickname, moves, DVs, stat experience and
// original trainer, appended to the party as one undoable edit. Window-modal, 560 × 720; open it with open().
class Gen1CreationSheet : public PartyCreationSheet {
  Q_OBJECT
public:
  Gen1CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

protected:
  std::vector<quarn::TolvListItem> speciesOptions() const override;
  std::vector<MoveChoice> moveOptions() const override;
  std::int64_t partyCount() const override;
  bool commit() override;
};

} // namespace ostrel
