#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen45/ModernCreationSeam.h"
#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Dozoduz/DozoduzModel.h"

class QMimeData;

namespace ostrel {

// A party member (0-based) or a PC box slot of a Generation IV or V save.
struct ModernSlot {
  enum class Kind { party, box };
  Kind kind = Kind::party;
  std::int64_t box = 0;  // box slots only
  std::int64_t slot = 0; // the party index, or the slot in the box
  static ModernSlot party(std::int64_t index) { return {Kind::party, 0, index}; }
  static ModernSlot boxSlot(std::int64_t box, std::int64_t slot) { return {Kind::box, box, slot}; }
  bool isParty() const { return kind == Kind::party; }
  friend bool operator==(const ModernSlot&, const ModernSlot&) = default;
};

// One stored Pokémon ready for display, read afresh from the save; `entry` is the encyclopedia entry of its
// species in the browser's version (form "base"), if the store has one.
struct ModernMember {
  ModernSlot slot;
  std::int64_t species = 0;
  std::int64_t form = 0;
  bool shiny = false;
  std::int64_t level = 0; // the party level, else from experience on the entry's growth rate (0 without)
  QString nickname;
  std::optional<std::int64_t> currentHP;
  std::optional<std::int64_t> maxHP;
  std::optional<quarn::DozoduzEntry> entry;

  // The entry's name, else "Species #<n>".
  QString speciesName() const;
  // The trimmed nickname unless blank or, ignoring case, the species name.
  std::optional<QString> customNickname() const;
};

// The trainer data a trainer card shows.
struct ModernTrainer {
  QString name;
  std::uint32_t fullTrainerID = 0; // trainer ID low 16 bits, secret ID high 16
  std::int64_t money = 0;
  std::int64_t hours = 0;
  std::int64_t minutes = 0;
  std::int64_t seconds = 0;
  std::int64_t badges = 0;
  std::int64_t badgeTotal = 8;
  std::int64_t pokedexCaught = 0;
  std::int64_t pokedexSeen = 0;
};

// What the one Generation IV/V browser needs of its generation: the reads of the document's save and the
// document's operations. Every read goes to the document's loaded save and answers empty when it holds
// another generation.
class BrowserBackend {
public:
  virtual ~BrowserBackend() = default;

  virtual SaveDocument& document() const = 0;
  virtual quarn::GameVersion version() const = 0;
  virtual int generation() const = 0;
  // "gen4" or "gen5": the start of every object name.
  virtual QString prefix() const = 0;
  virtual int boxCount() const = 0;
  static constexpr int slotsPerBox = 30;
  // "pk4" or "pk5".
  virtual QString fileExtension() const = 0;

  virtual bool hasSave() const = 0;
  virtual std::optional<ModernTrainer> trainer() const = 0;
  virtual std::vector<ModernMember> party() const = 0;
  // The Pokémon at `slot`; nothing for an empty or out-of-range slot.
  virtual std::optional<ModernMember> member(const ModernSlot& slot) const = 0;
  // The 30 slots of a box, nothing where empty; empty outside the boxes.
  virtual std::vector<std::optional<ModernMember>> box(int index) const = 0;
  // How many slots of a box hold a Pokémon (no encyclopedia lookups).
  virtual int occupiedCount(int index) const = 0;

  virtual bool setTrainerName(const QString& name) = 0;
  virtual bool setMoney(std::int64_t money) = 0;
  virtual bool setPlayTime(std::int64_t hours, std::int64_t minutes, std::int64_t seconds) = 0;
  // The document's move or swap; false when it refuses.
  virtual bool transfer(const ModernSlot& from, const ModernSlot& to) = 0;

  // The drag data naming `slot`, with the process's drag token.
  virtual std::unique_ptr<QMimeData> dragData(const ModernSlot& slot) const = 0;
  // The source a drop names: nothing for a foreign drag, another payload type or an unreadable payload.
  virtual std::optional<ModernSlot> dropSource(const QMimeData* data) const = 0;

  virtual ModernCreatedSlot documentSlot(const ModernSlot& slot) const = 0;
  static ModernSlot fromDocument(const ModernCreatedSlot& slot);
};

std::unique_ptr<BrowserBackend> makeGen4Backend(SaveDocument& document, quarn::GameVersion version);
std::unique_ptr<BrowserBackend> makeGen5Backend(SaveDocument& document, quarn::GameVersion version);

} // namespace ostrel
