#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Gen45/ModernInspectorBackend.h"
#include "OstrelTolv/Gen45/ModernInspectorModel.h"
#include "OstrelTolv/PartyBrowser/PartyInspectorBase.h"

class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QToolButton;

namespace ostrel {

class AbilityChoiceField;
class BronzeStepper;
class BrowserCardButton;
class BrowserSection;
class ChoicePicker;
class ChromeButton;
class Gen4EditField;
class InspectorStatSlider;
class InspectorSwitch;
class SymbolView;

// The editor of one Generation IV or V Pokémon, a party member or a box occupant: action row with heal,
// duplicate and the slot menu (copy, paste, .pk4/.pk5 export and import), header, then the Stats, Held Item,
// Moves, IVs, EVs, Ability, Friendship, Traits and Origin sections and the party or box actions. Object
// names start with "gen4." or "gen5.". It is built for one slot and refreshes in place whenever the save
// changes; every edit goes through the document.
class ModernInspectorView : public PartyInspectorBase {
  Q_OBJECT
public:
  ModernInspectorView(SaveDocument& document, quarn::GameVersion version, ModernInspectorBackend::Slot slot,
                      std::function<void()> dismiss = {}, QWidget* parent = nullptr);

  // Reads the slot again; an empty slot leaves the view as it was (the browser drops it).
  void refresh();
  // Shows the Pokémon at `slot` in this view, as a view built for it would: a focused field first hands its
  // draft to the slot it was typed for, and the sections scroll back to the top. The same slot only refreshes
  // (drafts stay). False, with the view unchanged, for an empty slot, another generation or the other
  // container (party and box views differ in their sections).
  bool retarget(const ModernInspectorBackend::Slot& slot);
  const std::optional<modern::Member>& member() const { return member_; }
  const ModernInspectorBackend& backend() const { return backend_; }

  // The menus, filled as when they open (tests trigger their actions).
  QMenu* slotMenu();
  QMenu* natureMenu();
  // The long lists' pickers, filled as when they open.
  ChoicePicker* heldItemPicker();
  ChoicePicker* ballPicker();
  QMenu* languageMenu();

signals:
  // A deposit, withdrawal or release moved the Pokémon out of the slot.
  void dismissed();

private:
  static Hooks hooks(ModernInspectorView* self);
  QString id(const QString& control) const;
  void buildActionRow();
  QWidget* buildBadges();
  QWidget* buildFormLockNote();
  BrowserSection* buildHeldItem();
  QWidget* buildPPUp(int index);
  BrowserSection* buildIVs();
  BrowserSection* buildEVs();
  BrowserSection* buildAbility();
  BrowserSection* buildFriendship();
  BrowserSection* buildTraits();
  BrowserSection* buildOrigin();
  BrowserSection* buildPartyActions();
  BrowserSection* buildBoxActions();
  static void addActionButtons(BrowserSection* section, std::initializer_list<ChromeButton*> buttons);
  void afterMove(bool moved);
  void show(const modern::Member& m);
  // The sections after the IVs, those that are built (see addLaterSections).
  void showLaterSections(const modern::Member& m);
  void showAbility(const modern::Member& m);
  void showTraits(const modern::Member& m);
  void showOrigin(const modern::Member& m);

  struct MenuCard {
    BrowserCardButton* button = nullptr;
    QMenu* menu = nullptr;
    SymbolView* glyph = nullptr;
    QLabel* name = nullptr;
  };
  MenuCard menuCard(const QString& objectName, std::optional<SymbolName> glyph, bool fullWidth);

  ModernInspectorBackend backend_;
  std::function<void()> dismiss_;
  std::optional<modern::Member> member_;
  bool gen5_;

  QToolButton* slotButton_ = nullptr;
  QMenu* slotMenu_ = nullptr;
  QAction* paste_ = nullptr;
  QLabel* formBadge_ = nullptr;
  QLabel* gender_ = nullptr;
  QWidget* shinyChip_ = nullptr;
  QWidget* lockNote_ = nullptr;
  MenuCard heldItem_;
  ChoicePicker* heldItemPicker_ = nullptr;
  // Why the last item picked was refused; hidden until then and after a change of slot.
  QLabel* heldItemRefusal_ = nullptr;
  ChoicePicker* ballPicker_ = nullptr;
  std::array<QWidget*, 4> ppUp_{};
  std::array<QLabel*, 4> ppUpCount_{};
  std::array<BronzeStepper*, 4> ppUpStepper_{};
  BrowserSection* ivSection_ = nullptr;
  BrowserSection* evSection_ = nullptr;
  std::array<InspectorStatSlider*, 6> ivSliders_{};
  std::array<InspectorStatSlider*, 6> evSliders_{};
  QLabel* evTotal_ = nullptr;
  AbilityChoiceField* abilityField_ = nullptr;
  QLabel* abilityLine_ = nullptr;
  QWidget* hiddenLabel_ = nullptr;
  modern::AbilityChoices abilityChoices_;
  QLabel* friendship_ = nullptr;
  BronzeStepper* friendshipStepper_ = nullptr;
  MenuCard nature_;
  QWidget* genderPicker_ = nullptr;
  QAbstractButton* male_ = nullptr;
  QAbstractButton* female_ = nullptr;
  QWidget* genderFixed_ = nullptr;
  QLabel* genderFixedText_ = nullptr;
  InspectorSwitch* shiny_ = nullptr;
  SymbolView* shinySparkles_ = nullptr;
  MenuCard ball_;
  QLabel* metLevel_ = nullptr;
  BronzeStepper* metLevelStepper_ = nullptr;
  Gen4EditField* metLocation_ = nullptr;
  QLabel* metLocationName_ = nullptr;
  QWidget* eggColumn_ = nullptr;
  QLabel* eggName_ = nullptr;
  MenuCard language_;
  Gen4EditField* otName_ = nullptr;
  Gen4EditField* tid_ = nullptr;
  QLabel* sid_ = nullptr;
  ChromeButton* deposit_ = nullptr;
  ChromeButton* withdraw_ = nullptr;
};

} // namespace ostrel
