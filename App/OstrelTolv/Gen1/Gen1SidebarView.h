#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Gen1/Gen1Presentation.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

class BrowserCardButton;
class Gen1TrainerCard;
class SaveDocument;

// The left column of the Generation I browser: the trainer card, the party rows ("gen1.partyRow.<i>") and
// the "PC Boxes" card ("gen1.boxJump"). It keeps no state: the browser hands it what to show and it asks
// for a new centre or selection by signal.
class Gen1SidebarView : public QWidget {
  Q_OBJECT
public:
  Gen1SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  void refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
               const Gen1Center& center, std::optional<int> selectedSlot);

signals:
  void centerRequested(const ostrel::Gen1Center& center);
  void memberChosen(int slot);

private:
  void rebuildRows(const std::vector<Gen1PokemonPresentation>& party, const Gen1Center& center,
                   std::optional<int> selectedSlot);

  Gen1TrainerCard* trainerCard_;
  QLabel* emptyParty_;
  QScrollArea* rowsArea_;
  QVBoxLayout* rows_;
  BrowserCardButton* boxJump_;
  QLabel* boxLine_;
  QLabel* bankWarning_;
  int boxIndex_ = 0;
};

// A party row: sprite, name, level and custom nickname, selected with the gold tint and bronze ring.
BrowserCardButton* makeGen12PartyRow(std::optional<std::int64_t> nationalDex, bool shiny, const QString& name,
                                     std::int64_t level, const std::optional<QString>& nickname,
                                     bool selected);

} // namespace ostrel
