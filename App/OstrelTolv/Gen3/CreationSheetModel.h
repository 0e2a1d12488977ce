#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SlotLocation.h"
#include "OstrelTolv/Gen3/PokemonDraft.h"
#include "OstrelTolv/Services/SpeciesRowProvenance.h"
#include "QuarnKit/GameData/CompetitiveSet.h"
#include "QuarnKit/GameData/MoveInfo.h"
#include "QuarnKit/GameData/SpeciesInfo.h"
#include "QuarnKit/Gen3/Gen3Name.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"
#include "QuarnKit/Legality/LegalityReport.h"

namespace quarn {
class GBASave;
}

namespace ostrel {

class BrowserModel;
class GameDataService;
class SaveDocument;
class UserDefaults;

// The creation sheet's tabs in tab-bar order; the raw value is the title.
enum class CreationTab { basics, stats, moves, origin };
inline constexpr CreationTab allCreationTabs[] = {CreationTab::basics, CreationTab::stats, CreationTab::moves,
                                                  CreationTab::origin};
// "Basics", "Stats", "Moves", "Origin".
QString rawValue(CreationTab tab);
// Exactly those four texts, case-sensitive.
std::optional<CreationTab> creationTab(const QString& rawValue);

// The gender segments of the Basics tab, in order.
enum class GenderSeg { male, female, genderless };

// The creation sheet's logic without widgets: the draft, the species list, the clamped bindings, the record
// template, the legality preview, the verified event record and the destination with the Add action. Every
// value is derived afresh from the draft, the document and the game data on each call. Main thread only.
class CreationSheetModel {
public:
  CreationSheetModel(SaveDocument& document, BrowserModel& browser, GameDataService& data,
                     UserDefaults& defaults);

  PokemonDraft& draft() { return *draft_; }
  const PokemonDraft& draft() const { return *draft_; }
  SaveDocument& document() { return document_; }
  GameDataService& data() { return data_; }
  // The open Generation III save; null when another generation (or nothing) is loaded.
  const quarn::GBASave* save() const;
  // The version the profile resolves for the open save, read afresh each time.
  quarn::GameVersion version() const;

  // --- Hero ----------------------------------------------------------------------------------------------

  std::optional<quarn::SpeciesInfo> speciesRecord() const;
  // The species is known and its gender ratio lies in 1–253.
  bool genderIsChoosable() const;
  // "♀"/"♂" for a choosable gender, else "♂" (ratio 0), "♀" (254) or "⚲"; nothing for an unknown species.
  std::optional<QString> heroGenderSymbol() const;

  // --- Species scope and options -------------------------------------------------------------------------

  // True only when "creationSpeciesScope" holds exactly "national".
  bool scopeIsNational() const;
  void setScopeNational(bool national);
  // The pool of the mode (or the variant's fallback), filtered to the regional Pokédex unless national.
  std::vector<quarn::SpeciesInfo> speciesOptions() const;
  // The options, with the current species inserted at its dex position when it is missing from them.
  std::vector<quarn::SpeciesInfo> speciesPickerOptions(const std::vector<quarn::SpeciesInfo>& offered) const;
  // Seeds the draft once with the first species option and the resolved version.
  void seed();

  // --- Basics, Stats, Moves and Origin tabs ---------------------------------------------------------------

  // The picker captions of the mode, plus the current species' own caption when the options lack it.
  std::map<std::int64_t, SpeciesRowProvenance> speciesRowProvenance() const;
  // Cut to the first 10 user-perceived characters, then stored.
  void setNickname(const QString& text);
  // "Default names are English-only — on a Japanese cartridge this counts as a nickname."; nothing for 2.
  std::optional<QString> nicknameCaption() const;
  // The segment shown active: the request for a choosable gender, else what the species allows.
  GenderSeg activeGenderSeg() const;
  // Male and Female store their request when the gender is choosable; Genderless never writes.
  void chooseGender(GenderSeg segment);
  // The species' abilities in slot order (rules engine, else store); empty without either.
  std::vector<std::int64_t> abilityIDs() const;
  // The variant's items without Mail.
  std::vector<std::int64_t> heldItemOptions() const;
  std::int64_t evTotal() const;
  // The sum of the species' base stats; nothing for an unknown species.
  std::optional<std::int64_t> baseStatTotal() const;
  // Strict: the species' legal moves in the resolved version; Permissive: every move.
  std::vector<quarn::MoveInfo> movePool() const;
  // The species' suggested sets for the variant in rank order; empty without a rules engine.
  std::vector<quarn::CompetitiveSet> suggestedSets() const;
  // The note under the move slots for the draft's mode.
  QString moveModeNote() const;
  // The met level lies above the level (Add will clamp it).
  bool metLevelAboveLevel() const;
  // The note under the origin card: the clamp warning, else the defaults line.
  QString originNote() const;
  // "Ruby / Sapphire", "Emerald", "FireRed / LeafGreen".
  QString familyName() const;

  // --- Bindings (clamped) --------------------------------------------------------------------------------

  void setLevel(std::int64_t level);
  void setFriendship(double value);
  void setMetLocation(std::int64_t location);
  void setIV(StatField stat, std::int64_t value);
  void setEV(StatField stat, std::int64_t value);
  void setMove(int index, std::int64_t moveID);

  // --- Record --------------------------------------------------------------------------------------------

  std::vector<std::uint8_t> movePPs() const;
  quarn::Gen3Name effectiveNickname() const;
  quarn::Pk3::Template makeTemplate() const;
  quarn::Pk3 buildPokemon(bool party) const;
  // The report of the record the draft would make; empty without a rules engine.
  quarn::LegalityReport legality() const;
  // "No issues detected." when legal, else the first issue's message.
  static QString legalitySummary(const quarn::LegalityReport& report);

  // --- Verified event record -----------------------------------------------------------------------------

  std::optional<quarn::Gen3EventEncounter> eventEncounter() const;
  // "Birth Island · Lv 30 · Aurora Ticket".
  static QString eventSubtitle(quarn::Gen3EventEncounter encounter);
  QString eventHelp(quarn::Gen3EventEncounter encounter) const;
  void applyVerifiedEventRecord(quarn::Gen3EventEncounter encounter);

  // --- Destination and Add -------------------------------------------------------------------------------

  QString boxShortLabel(int box) const;
  // The box name, "  (", its occupied count, "/30)".
  QString boxDestinationLabel(int box) const;
  // The box (clamped to 0–13) at its first empty slot, else slot 0.
  void selectBox(int box);
  // "Box": from the party lands on box 1's first empty slot; on a box nothing changes.
  void chooseBoxDestination();
  void choosePartyDestination();
  // The slot number 1–30 (1 for the party), and its writer (clamped; the party becomes box 1).
  int slotStep() const;
  void setSlotStep(int value);
  int partyCount() const;

  bool destinationIsFull() const;
  std::optional<QString> strictCommitBlock() const;
  std::optional<QString> bottomWarning() const;
  bool canAdd() const;
  // Writes the Pokémon as one undoable edit and sends the workbench there; nothing without a result.
  std::optional<SlotLocation> addPokemon();

private:
  SaveDocument& document_;
  BrowserModel& browser_;
  GameDataService& data_;
  UserDefaults& defaults_;
  std::unique_ptr<PokemonDraft> draft_;
};

} // namespace ostrel
