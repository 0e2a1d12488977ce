#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QObject>
#include <QString>

#include "OstrelTolv/Document/PokemonPresentation.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Document/SlotLocation.h"
#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/Pk3.h"

namespace ostrel {

// The container the storage grid shows: the party or one box (0–13). It carries no slot.
class StorageSelection {
public:
  static StorageSelection party() { return StorageSelection(std::nullopt); }
  static StorageSelection box(int index) { return StorageSelection(index); }

  bool isParty() const { return !box_.has_value(); }
  // The box index; nothing for the party.
  std::optional<int> boxIndex() const { return box_; }

  bool operator==(const StorageSelection&) const = default;

private:
  explicit StorageSelection(std::optional<int> box) : box_(box) {}
  std::optional<int> box_;
};

// One hit of the storage search; its identity is its location.
struct SearchResult {
  SlotLocation location;
  PokemonPresentation presentation;
  // "Party", the box's name without surrounding spaces and tabs, or "Box " and the 1-based number when
  // the name is blank.
  QString containerLabel;
};

// The Generation III workbench's shared browsing state: the container the grid shows, the selected slot,
// which sheets are open, where a new Pokémon goes and the storage search. It never changes the save: it
// reads the GBASave handed to it. One instance lives beside the one document. Main thread only; each
// property notifies only when its value changes.
class BrowserModel : public QObject {
  Q_OBJECT

public:
  explicit BrowserModel(QObject* parent = nullptr);

  // The record at the location of `save`: a party member, or a box record of box 0–13. Nothing for an
  // empty slot, a negative index, an index at or beyond the container's length or a box outside 0–13.
  static std::optional<quarn::Pk3> pokemon(const SlotLocation& location, const quarn::GBASave& save);

  // --- State ---------------------------------------------------------------------------------------------

  const StorageSelection& selection() const { return selection_; }
  // Refused (false, nothing changes) for a box outside 0–13.
  bool setSelection(const StorageSelection& selection);
  const std::optional<SlotLocation>& selectedSlot() const { return selectedSlot_; }
  // Refused for a slot no Generation III save has (party 0–5, box 0–13 slot 0–29).
  bool setSelectedSlot(const std::optional<SlotLocation>& slot);
  bool inspectorPresented() const { return inspectorPresented_; }
  void setInspectorPresented(bool presented);
  bool settingsPresented() const { return settingsPresented_; }
  void setSettingsPresented(bool presented);
  const QString& searchText() const { return searchText_; }
  void setSearchText(const QString& text);
  bool creationPresented() const { return creationPresented_; }
  void setCreationPresented(bool presented);
  const SaveDocument::CreateDestination& creationDestination() const { return creationDestination_; }

  // --- Operations ----------------------------------------------------------------------------------------

  // Shows the location's container, selects the location and opens the inspector. Refused for a slot no
  // Generation III save has.
  bool navigate(const SlotLocation& location);
  // After every open attempt, with the Generation III save then loaded (or nullptr): clears the search,
  // shows the party and selects party slot 0, else the first Pokémon of the first non-empty box, else
  // nothing; the inspector shows exactly when something is selected.
  void resetSelection(const quarn::GBASave* save);
  // Opens the creation sheet for `destination`, or for smartDefaultDestination(save) when none is given.
  // Refused for a box destination outside box 0–13, slot 0–29.
  bool presentCreation(const std::optional<SaveDocument::CreateDestination>& destination,
                       const quarn::GBASave* save);
  // Where a new Pokémon goes by default: the shown box's first empty slot, else the party while it has
  // room, else the first empty box slot; when everything is full, the party or slot 0 of the shown box.
  SaveDocument::CreateDestination smartDefaultDestination(const quarn::GBASave* save) const;
  // The hits of searchText in `save`, party first, then boxes 1 to 14, slots ascending. `generation` is the
  // document's saveGeneration: the index of prepared entries is rebuilt once per revision.
  std::vector<SearchResult> searchResults(const quarn::GBASave& save, qint64 generation);

  // How many records index rebuilds have decoded since creation (tests).
  std::int64_t recordsDecodedForTesting() const { return recordsDecoded_; }

signals:
  void selectionChanged();
  void selectedSlotChanged();
  void inspectorPresentedChanged(bool presented);
  void settingsPresentedChanged(bool presented);
  void searchTextChanged();
  void creationPresentedChanged(bool presented);
  void creationDestinationChanged();

private:
  // A result with its two names prepared once for matching.
  struct IndexEntry {
    SearchResult result;
    QString speciesName;
    QString nickname;
  };

  void rebuildIndex(const quarn::GBASave& save, qint64 generation);
  void setCreationDestination(const SaveDocument::CreateDestination& destination);

  StorageSelection selection_ = StorageSelection::party();
  std::optional<SlotLocation> selectedSlot_;
  bool inspectorPresented_ = false;
  bool settingsPresented_ = false;
  QString searchText_;
  std::optional<qint64> searchIndexGeneration_;
  std::vector<IndexEntry> searchIndex_;
  bool creationPresented_ = false;
  SaveDocument::CreateDestination creationDestination_ = SaveDocument::CreateDestination::toParty();
  std::int64_t recordsDecoded_ = 0;
};

} // namespace ostrel
