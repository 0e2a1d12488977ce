#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "OstrelTolv/Design/SheetChrome.h"
#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/LevelUpMove.h"

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ostrel {

class BronzeStepper;
class BrowserStatSlider;
class ChoicePicker;
class ChromeButton;
class SaveDocument;
class SymbolView;
class TolvSprite;

// The frame the "Generate a Pokémon" sheets of every generation share: the one-pixel hairline between the
// title bar, the scrolling cards and the bottom bar, and the title bar's content (margins, the 40 px sprite
// of `species`, the title over `subtitle`) laid out in `title`, which returns the sprite.
QFrame* creationHairline();
TolvSprite* fillCreationTitle(QHBoxLayout* title, std::int64_t species, const QString& subtitle);

// The moves a new Pokémon starts with: the level-up moves learnt at or below `level` in level order (equal
// levels in the store's order), the last four of them, padded with 0.
std::array<std::int64_t, 4> seededMoves(const std::vector<quarn::LevelUpMove>& learnset, std::int64_t level);

// The frame the Generation I and II "Generate a Pokémon" sheets share: title bar, the Basics, Moves, DVs,
// Stat Experience and Original Trainer cards, and the bottom bar. It keeps the species, level, moves, DVs and
// stat experience and re-seeds the moves on species and level changes; a generation supplies its species and
// move choices, its party count and the write. Add appends the Pokémon and closes the sheet.
// Window-modal with a fixed size, or as much of it as the window holds; open it with open().
class PartyCreationSheet : public ModalSheet {
  Q_OBJECT
public:
  std::int64_t species() const { return species_; }
  std::int64_t level() const { return level_; }
  const std::array<std::int64_t, 4>& moves() const { return moves_; }
  // The pickers, filled as when they open.
  ChoicePicker* speciesPicker();
  ChoicePicker* movePicker(int index);
  // Appends the Pokémon; false (sheet left open, nothing written) when it cannot.
  bool add();

protected:
  struct Setup {
    QString prefix;           // "gen1", "gen2": object names are "<prefix>.create.<control>"
    int height = 720;         // the width is 560
    std::int64_t species = 1; // the species the sheet opens with
  };
  PartyCreationSheet(SaveDocument& document, quarn::GameVersion version, const Setup& setup, QWidget* parent);

  // The last step of a generation's constructor: the OT of the open save (when it is this generation's)
  // and the seeded moves.
  void start(const QString& otName, std::int64_t otID);

  // The species choices, one row per species; the species name and the picker come from them.
  virtual std::vector<quarn::TolvListItem> speciesOptions() const = 0;
  virtual std::vector<MoveChoice> moveOptions() const = 0;
  // The open save's party count, or -1 when it is not this generation's save.
  virtual std::int64_t partyCount() const = 0;
  // Writes the Pokémon as one undoable edit; the party has room when called.
  virtual bool commit() = 0;
  // Updates the generation's own controls.
  virtual void refreshOwn() {}

  SaveDocument& document() const { return document_; }
  quarn::GameVersion version() const { return version_; }
  QString objectNameFor(const QString& control) const;
  QString speciesName() const;
  const std::array<std::int64_t, 4>& dvs() const { return dvs_; }
  const std::array<std::int64_t, 5>& statExp() const { return statExp_; }
  // The trimmed nickname, the upper-cased species name when that is empty.
  std::string nicknameToWrite() const;
  std::string otNameToWrite() const;
  // The ID field's whole number, clamped to 0…65,535; text that reads as none leaves the last one it held.
  std::int64_t otID() const;
  // The full PP of each move as `ppVersion` lists it; 0 for an empty slot or an unknown move.
  std::vector<std::int64_t> fullPP(quarn::GameVersion ppVersion) const;
  // Fills what a new party member of either generation takes from the sheet: the level, the base stats and
  // growth rate of `data`, the moves with their full PP in `ppVersion`, the DVs, the stat experience, the
  // nickname and the original trainer.
  template <typename Member, typename SpeciesData>
  void fillMember(Member& member, const SpeciesData& data, quarn::GameVersion ppVersion) const
  {
    member.level = level_;
    member.base = data.base;
    member.growthRate = data.growth;
    member.moves.assign(moves_.begin(), moves_.end());
    member.pp = fullPP(ppVersion);
    member.dvAttack = dvs_[0];
    member.dvDefense = dvs_[1];
    member.dvSpeed = dvs_[2];
    member.dvSpecial = dvs_[3];
    member.statExp.assign(statExp_.begin(), statExp_.end());
    member.nickname = nicknameToWrite();
    member.otName = otNameToWrite();
    member.otID = otID();
  }

  // The rows of the Basics card (Species, Level, Nickname) and the foot row of the DVs card (spacer, Max).
  QBoxLayout* basicsLayout() const { return basics_; }
  QHBoxLayout* dvFooter() const { return dvFooter_; }
  // A Basics row: the label, a spacer and `control`.
  static QHBoxLayout* basicsRow(const QString& label, QWidget* control);
  // A plain picker button: `label` then the up-down chevron.
  static QToolButton* pickerButton(const QString& objectName, QLabel* label);
  void refresh();

private:
  // The field's text as a whole number in the user's locale, else the value the field last held.
  std::int64_t otIDRead() const;
  void setSpecies(std::int64_t species);
  void setLevel(std::int64_t level);
  void seedMoves();

  SaveDocument& document_;
  quarn::GameVersion version_;
  QString prefix_;
  std::int64_t species_;
  std::int64_t level_ = 5;
  std::array<std::int64_t, 4> moves_{};
  std::array<std::int64_t, 4> dvs_{15, 15, 15, 15};
  std::array<std::int64_t, 5> statExp_{};

  TolvSprite* sprite_;
  QBoxLayout* basics_;
  QHBoxLayout* dvFooter_;
  QLabel* speciesLabel_;
  ChoicePicker* speciesPicker_;
  QLabel* levelLabel_;
  BronzeStepper* levelStepper_;
  QLineEdit* nickname_;
  std::array<QLabel*, 4> moveLabels_{};
  std::array<SymbolView*, 4> moveGlyphs_{};
  std::array<ChoicePicker*, 4> movePickers_{};
  std::array<BrowserStatSlider*, 4> dvSliders_{};
  std::array<BrowserStatSlider*, 5> statExpSliders_{};
  QLineEdit* otName_;
  QLineEdit* otID_;
  // The value the ID field last held: the save's ID, then what each edit ending in it read.
  std::int64_t otIDValue_ = 0;
  QLabel* fullWarning_;
  SymbolView* fullIcon_;
  ChromeButton* addButton_;
};

} // namespace ostrel
