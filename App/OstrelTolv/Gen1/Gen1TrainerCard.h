#pragma once

#include "OstrelTolv/PartyBrowser/PartyTrainerCard.h"
#include "QuarnKit/Gen1/Gen1Save.h"

namespace ostrel {

// The trainer card of the Generation I sidebar: the name, ID, badges, money, play time and Pokédex counts.
class Gen1TrainerCard : public PartyTrainerCard {
  Q_OBJECT
public:
  Gen1TrainerCard(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  // Shows `save`; an open name editor keeps its draft.
  void setSave(const quarn::Gen1Save& save);

private:
  QLabel* id_;
  QLabel* badges_;
  QLabel* money_;
  QLabel* playTime_;
  QLabel* dex_;
};

} // namespace ostrel
