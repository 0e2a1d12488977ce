#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "OstrelTolv/Gen1/Gen1Presentation.h"

class QLabel;
class QMenu;
class QToolButton;
class QHBoxLayout;

namespace ostrel {

class BronzeStepper;
class BrowserCardButton;
class BrowserStatBar;
class BrowserStatSlider;
class ChromeButton;
class Gen1EditField;
class SaveDocument;
class SymbolView;
class TolvSprite;

// The editor of one Generation I party member: heal and duplicate, species menu, nickname, level stepper,
// types, then the Stats, Moves, DVs, Stat Experience and Original Trainer sections. It is built for one party
// slot and refreshed in place on every change of the save (programmatic updates never write); every edit
// goes through the document.
class Gen1InspectorView : public QWidget {
  Q_OBJECT
public:
  Gen1InspectorView(SaveDocument& document, const Gen1PokemonPresentation& member, quarn::GameVersion version,
                    QWidget* parent = nullptr);

  int slot() const { return slot_; }
  void refresh(const Gen1PokemonPresentation& member);

  // The menus, filled as when they open (tests trigger their actions).
  QMenu* speciesMenu();
  QMenu* moveMenu(int index);

private:
  QWidget* buildHeader();
  QWidget* buildSections();
  void fillMoveMenu(int index);
  void chooseMove(int index, std::int64_t moveID);
  void setDV(int index, std::int64_t value);

  SaveDocument& document_;
  quarn::GameVersion version_;
  int slot_;
  Gen1PokemonPresentation member_;

  QToolButton* heal_ = nullptr;
  QToolButton* duplicate_ = nullptr;
  TolvSprite* sprite_ = nullptr;
  QToolButton* speciesButton_ = nullptr;
  QMenu* speciesMenu_ = nullptr;
  Gen1EditField* nickname_ = nullptr;
  QLabel* level_ = nullptr;
  BronzeStepper* levelStepper_ = nullptr;
  QHBoxLayout* types_ = nullptr;
  std::array<BrowserStatBar*, 5> statBars_{};
  std::array<QLabel*, 5> statValues_{};
  std::array<BrowserCardButton*, 4> moveRows_{};
  std::array<QMenu*, 4> moveMenus_{};
  struct MoveRowParts {
    SymbolView* glyph = nullptr;
    QLabel* name = nullptr;
    QLabel* pp = nullptr;
  };
  std::array<MoveRowParts, 4> moveParts_{};
  std::array<BrowserStatSlider*, 4> dvSliders_{};
  QLabel* hpDV_ = nullptr;
  std::array<BrowserStatSlider*, 5> statExpSliders_{};
  Gen1EditField* otName_ = nullptr;
  Gen1EditField* otID_ = nullptr;
};

// The accent of a member: its first type's colour, else gold.
QColor gen12Accent(const std::vector<quarn::MoveType>& types);

} // namespace ostrel
