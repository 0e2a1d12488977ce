#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "OstrelTolv/Design/SheetChrome.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/GameData/LevelUpMove.h"

class QLabel;
class QLineEdit;
class QMenu;

namespace ostrel {

class BronzeStepper;
class BrowserCardButton;
class BrowserStatSlider;
class ChromeButton;
class SaveDocument;
class SymbolView;
class TolvSprite;

// The moves a new Pokémon starts with: the level-up moves learnt at or below `level` in level order (equal
// levels in the store's order), the last four of them, padded with 0.
std::array<std::int64_t, 4> seededMoves(const std::vector<quarn::LevelUpMove>& learnset, std::int64_t level);

// "Generate a Pokémon" for a Generation I save: species, level, nickname, moves, DVs, stat experience and
// original trainer, appended to the party as one undoable edit. Window-modal, 560 × 720; open it with open().
class Gen1CreationSheet : public ModalSheet {
  Q_OBJECT
public:
  Gen1CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  std::int64_t species() const { return dex_; }
  const std::array<std::int64_t, 4>& moves() const { return moves_; }
  QMenu* speciesMenu();
  QMenu* moveMenu(int index);
  // Appends the Pokémon; false (sheet left open, nothing written) when it cannot.
  bool add();

private:
  QString speciesName() const;
  void setSpecies(std::int64_t dex);
  void setLevel(std::int64_t level);
  void seedMoves();
  void refresh();

  SaveDocument& document_;
  quarn::GameVersion version_;
  std::int64_t dex_ = 1;
  std::int64_t level_ = 5;
  std::array<std::int64_t, 4> moves_{};
  std::array<std::int64_t, 4> dvs_{15, 15, 15, 15};
  std::array<std::int64_t, 5> statExp_{};

  TolvSprite* sprite_;
  QLabel* speciesLabel_;
  QMenu* speciesMenu_;
  QLabel* levelLabel_;
  BronzeStepper* levelStepper_;
  QLineEdit* nickname_;
  std::array<QLabel*, 4> moveLabels_{};
  std::array<QMenu*, 4> moveMenus_{};
  std::array<BrowserStatSlider*, 4> dvSliders_{};
  std::array<BrowserStatSlider*, 5> statExpSliders_{};
  QLineEdit* otName_;
  QLineEdit* otID_;
  QLabel* fullWarning_;
  SymbolView* fullIcon_;
  ChromeButton* addButton_;
};

} // namespace ostrel
