#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Core/StatTypes.h"
#include "QuarnKit/Gen3/Pk3.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"
#include "QuarnKit/Legality/ProvenanceMarker.h"

namespace ostrel {

// Where a record built by Create Legal One comes from.
struct TolvCreateSource {
  enum class Kind { verifiedEvent, importedFrom, ordinary, genericDistribution };

  Kind kind = Kind::ordinary;
  std::optional<quarn::Gen3EventEncounter> encounter; // verifiedEvent
  std::optional<quarn::GameVersion> origin;           // importedFrom

  static TolvCreateSource verifiedEvent(quarn::Gen3EventEncounter e) { return {Kind::verifiedEvent, e, {}}; }
  static TolvCreateSource importedFrom(quarn::GameVersion v) { return {Kind::importedFrom, {}, v}; }
  static TolvCreateSource ordinary() { return {Kind::ordinary, {}, {}}; }
  static TolvCreateSource genericDistribution() { return {Kind::genericDistribution, {}, {}}; }

  friend bool operator==(const TolvCreateSource&, const TolvCreateSource&) = default;
};

// A new record of the selected species for the open save, before it is written.
struct TolvCreateRecord {
  TolvCreateSource source;
  quarn::Pk3::Template recordTemplate;
  quarn::BaseStats baseStats;
  std::int64_t growth = 0;

  friend bool operator==(const TolvCreateRecord&, const TolvCreateRecord&) = default;
};

// The record of the selection with its legality verdict, rebuilt on every context reload.
struct TolvCreatePreflight {
  using Source = TolvCreateSource;

  Source source;
  quarn::Pk3::Template recordTemplate;
  quarn::BaseStats baseStats;
  std::int64_t growthRate = 0;
  QString description;
  std::vector<quarn::ProvenanceMarker> markers;
  QStringList errors;
  // The species has a known Generation III source (true without a verdict).
  bool inStrictPool = true;

  friend bool operator==(const TolvCreatePreflight&, const TolvCreatePreflight&) = default;
};

// What the "Create Legal One" card shows for the current selection.
struct TolvCreateAvailability {
  QString description;
  std::vector<quarn::ProvenanceMarker> markers;
  QStringList errors;
  // Absent exactly when the action is enabled.
  std::optional<QString> disabledReason;
  bool strict = true;
  std::optional<QString> strictBlockReason;
  // Runs the create; does nothing while no preflight exists.
  std::function<void()> action;

  bool enabled() const { return !disabledReason; }
};

// What the "Evolve As If Traded" card shows.
struct TradeEvoAvailability {
  bool enabled = false;
  std::optional<QString> helper;
  std::function<void()> action;
};

// The party member that a trade evolves into the selected species.
struct TradeEvoMatch {
  int partySlot = 0;
  QString preEvoDefaultName;
  bool consumesHeldItem = false;
  // The item the evolution takes (Generation III item ID); only that item is removed.
  std::int64_t requiredItem = 0;

  friend bool operator==(const TradeEvoMatch&, const TradeEvoMatch&) = default;
};

} // namespace ostrel
