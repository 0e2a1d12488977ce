#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "OstrelTolv/PartyBrowser/Gen1MoveCatalog.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"
#include "QuarnKit/GameData/MoveType.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace ostrel {

class BronzeStepper;
class BrowserCardButton;
class BrowserSection;
class BrowserStatBar;
class BrowserStatSlider;
class ChoicePicker;
class CommitLineEdit;
class SymbolView;
class TolvSprite;

// The accent of a member: its first type's colour, else gold.
QColor gen12Accent(const std::vector<quarn::MoveType>& types);

// The frame of a Generation I or II party-member inspector ("<prefix>.inspector"): title bar with heal and
// duplicate, header with sprite, species menu, nickname field, level stepper and types, then the section
// cards in a scroll area. Subclasses add their sections with the builders below and route every control to
// their document operations; programmatic updates never write.
class PartyInspectorBase : public QWidget {
  Q_OBJECT
public:
  int slot() const { return slot_; }

  // The pickers, filled as when they open.
  ChoicePicker* speciesPicker();
  ChoicePicker* movePicker(int index);

protected:
  struct Hooks {
    std::function<void()> heal;
    std::function<void()> duplicate;
    std::function<void(std::int64_t)> setLevel;
    // The species offered (keyed by national number) and the write of a chosen one.
    std::function<std::vector<quarn::TolvListItem>()> speciesOptions;
    std::function<void(std::int64_t)> setSpecies;
    std::function<std::vector<MoveChoice>()> moveChoices;
    std::function<void(int, std::int64_t)> setMove;
    std::function<void(const std::array<std::int64_t, 4>&)> setDVs;
    std::function<void(int, std::int64_t)> setStatExp;
    // The name of a move the game data lacks; without it such a move shows as an empty slot.
    std::function<QString(std::int64_t)> unknownMoveName;
  };

  PartyInspectorBase(const QString& prefix, int slot, quarn::GameVersion version, Hooks hooks,
                     CommitLineEdit* nickname, QWidget* parent = nullptr);

  const QString& prefix() const { return prefix_; }
  quarn::GameVersion version() const { return version_; }
  // For a subclass that shows another slot in the same frame.
  void setSlot(int slot) { slot_ = slot; }
  // Scrolls the sections back to their top.
  void scrollToTop();
  // The level row after the stepper, for trailing badges.
  QHBoxLayout* levelRow() const { return levelRow_; }
  // The title row (title, stretch, heal, duplicate) for further controls at its end.
  QHBoxLayout* titleRow() const { return titleRow_; }
  QToolButton* healButton() const { return heal_; }
  QToolButton* duplicateButton() const { return duplicate_; }
  void setTitle(const QString& title);
  // The species row (name, chevron, stretch): a badge may follow the name at index 1.
  QHBoxLayout* speciesRow() const { return speciesRow_; }
  BronzeStepper* levelStepper() const { return levelStepper_; }
  TolvSprite* sprite() const { return sprite_; }
  // Sections are added here, top to bottom.
  void addSection(QWidget* section);

  void addStatsSection(const std::vector<QString>& labels, const std::vector<QColor>& tints);
  // `tag` goes to the section's title; `trailing` builds a control after each move row (null for none).
  void addMovesSection(const std::optional<QString>& tag = std::nullopt,
                       const std::function<QWidget*(int)>& trailing = {});
  // "<prefix>.dvMax" is the DVs' "Max" button.
  BrowserSection* addDVSection(const QColor& accent);
  BrowserSection* addStatExpSection(const QColor& accent);
  BrowserSection* addOriginSection(CommitLineEdit* name, CommitLineEdit* id);
  // Sections end; the rest of the scroll area stays empty. Sections added later go before that end.
  void finishSections();
  // The sections after those added so far, each a function that adds one. They are added now; while the
  // window's first frame at launch is pending, only as many as that frame shows, and the others one by one
  // after it. `added` runs after each section added later, to fill it in.
  void addLaterSections(std::vector<std::function<void()>> sections, std::function<void()> added);
  // Adds the later sections not added yet (for what reaches into them).
  void addAllLaterSections();

  // Header and section values; `moves`/`pp` per slot, `dvs` Atk/Def/Spe/Spc.
  void showHeader(std::optional<std::int64_t> nationalDex, const QString& speciesName, std::int64_t level,
                  const std::vector<quarn::MoveType>& types, bool duplicateAllowed);
  void showStats(const std::vector<std::int64_t>& values);
  void showMoves(const std::array<std::int64_t, 4>& moves, const std::array<std::int64_t, 4>& pp);
  void showDVs(const std::array<std::int64_t, 4>& dvs, const QString& hpLine);
  void showStatExp(const std::array<std::int64_t, 5>& statExp);

  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildHeader(CommitLineEdit* nickname);
  void addLaterSection();
  // Adds later sections until the ones shown reach the bottom of the scroll area.
  void fillVisibleArea();
  void fillMovePicker(int index);

  QString prefix_;
  int slot_;
  quarn::GameVersion version_;
  Hooks hooks_;
  std::array<std::int64_t, 4> moves_{};
  std::array<std::int64_t, 4> dvs_{};

  QScrollArea* sectionArea_ = nullptr;
  QVBoxLayout* sections_ = nullptr;
  bool sectionsFinished_ = false;
  std::deque<std::function<void()>> laterSections_;
  std::function<void()> laterAdded_;
  QHBoxLayout* titleRow_ = nullptr;
  QWidget* title_ = nullptr;
  QHBoxLayout* speciesRow_ = nullptr;
  QToolButton* heal_ = nullptr;
  QToolButton* duplicate_ = nullptr;
  TolvSprite* sprite_ = nullptr;
  QToolButton* speciesButton_ = nullptr;
  ChoicePicker* speciesPicker_ = nullptr;
  std::optional<std::int64_t> species_;
  QLabel* level_ = nullptr;
  BronzeStepper* levelStepper_ = nullptr;
  QHBoxLayout* levelRow_ = nullptr;
  QHBoxLayout* types_ = nullptr;
  std::vector<BrowserStatBar*> statBars_;
  std::vector<QLabel*> statValues_;
  std::array<BrowserCardButton*, 4> moveRows_{};
  std::array<ChoicePicker*, 4> movePickers_{};
  struct MoveRowParts {
    SymbolView* glyph = nullptr;
    QLabel* name = nullptr;
    QLabel* pp = nullptr;
  };
  std::array<MoveRowParts, 4> moveParts_{};
  std::array<BrowserStatSlider*, 4> dvSliders_{};
  QLabel* hpDV_ = nullptr;
  std::array<BrowserStatSlider*, 5> statExpSliders_{};
};

} // namespace ostrel
