#include "QuarnKit/Legality/SpeciesPoolPolicy.h"

#include <algorithm>
#include <string>
#include <utility>

#include "QuarnKit/Core/Precondition.h"
#include "QuarnKit/Legality/Gen3EventEncounter.h"
#include "QuarnKit/Legality/Gen3ProvenanceResolver.h"

namespace quarn {

namespace {

using Emphasis = ProvenanceMarker::Emphasis;

constexpr std::string_view frlgDexBlock =
    "FireRed/LeafGreen won't accept a Pokémon outside the Kanto Pokédex until the National Dex is unlocked";
constexpr std::string_view frlgLinkBlock =
    "this save can't link with Ruby/Sapphire/Emerald at all until Celio's network machine is finished on One "
    "Island";

ProvenanceMarker marker(std::string_view key, std::string text, Emphasis emphasis = Emphasis::info)
{
  return ProvenanceMarker{std::string(key), std::move(text), emphasis};
}

std::string str(std::string_view text)
{
  return std::string(text);
}

// Without leading and trailing spaces and tabs.
std::string trimmingHorizontalWhitespace(std::string_view text)
{
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back()))
    text.remove_suffix(1);
  return std::string(text);
}

bool isGen3(GameVersion version)
{
  return generation(version) == 3;
}

// The flags that decide the evolution marker: of these, only evolutionOrBreedingReachable may be set.
constexpr ProvenanceFlags evolutionMarkerMask{std::uint16_t{0x4A}};

} // namespace

std::string_view rawValue(SpeciesPoolPolicy::Mode mode)
{
  return mode == SpeciesPoolPolicy::Mode::permissive ? "permissive" : "strict";
}

std::optional<SpeciesPoolPolicy::Mode> speciesPoolModeFromRawValue(std::string_view text)
{
  for (const auto mode : allSpeciesPoolModes)
    if (rawValue(mode) == text)
      return mode;
  return std::nullopt;
}

SpeciesPoolPolicy::SpeciesPoolPolicy(std::shared_ptr<const GameDataStore> data,
                                     std::shared_ptr<const ProvenanceResolver> resolver)
    : data_(std::move(data)), resolver_(std::move(resolver))
{
  QUARN_PRECONDITION(data_ != nullptr, "a species pool needs a game-data store");
  QUARN_PRECONDITION(resolver_ != nullptr, "a species pool needs a provenance resolver");
}

SpeciesPoolPolicy::SpeciesPoolPolicy(std::shared_ptr<const GameDataStore> data)
    : SpeciesPoolPolicy(data, Gen3ProvenanceResolver::shared(data))
{
}

std::vector<SpeciesPoolPolicy::Entry> SpeciesPoolPolicy::entries(const SpeciesPoolContext& context,
                                                                 Mode mode) const
{
  const GameVersion version = context.version;
  if (!isGen3(version))
    return {};
  const auto map = resolver_->provenanceMap(version);
  std::vector<SpeciesInfo> species = data_->allSpecies(*variant(version));
  std::erase_if(species, [](const SpeciesInfo& s) { return s.nationalDex <= 0; });
  std::stable_sort(species.begin(), species.end(),
                   [](const SpeciesInfo& a, const SpeciesInfo& b) { return a.nationalDex < b.nationalDex; });

  std::vector<Entry> result;
  result.reserve(species.size());
  for (SpeciesInfo& info : species) {
    const auto it = map.find(info.internalID);
    SpeciesProvenance provenance =
        it != map.end() ? it->second : SpeciesProvenance::empty(info.internalID, version);
    if (mode == Mode::strict && !provenance.hasAnyKnownGen3Source())
      continue;
    std::vector<ProvenanceMarker> entryMarkers = markers(provenance, context);
    result.push_back(Entry{std::move(info), std::move(provenance), std::move(entryMarkers)});
  }
  return result;
}

std::set<std::int64_t> SpeciesPoolPolicy::speciesIDs(const SpeciesPoolContext& context, Mode mode) const
{
  std::set<std::int64_t> ids;
  for (const Entry& e : entries(context, mode))
    ids.insert(e.species.internalID);
  return ids;
}

std::optional<SpeciesPoolPolicy::Entry> SpeciesPoolPolicy::entry(std::int64_t speciesInternalID,
                                                                 const SpeciesPoolContext& context) const
{
  auto info = data_->species(speciesInternalID);
  if (!info || info->nationalDex < 1)
    return std::nullopt;
  SpeciesProvenance provenance = resolver_->provenance(speciesInternalID, context.version);
  std::vector<ProvenanceMarker> entryMarkers = markers(provenance, context);
  return Entry{std::move(*info), std::move(provenance), std::move(entryMarkers)};
}

std::vector<ProvenanceMarker> SpeciesPoolPolicy::markers(const SpeciesProvenance& provenance,
                                                         const SpeciesPoolContext& context) const
{
  const std::string versionName = str(displayName(context.version));
  if (provenance.flags.contains(ProvenanceFlags::dataGap)) {
    return {marker("datagap",
                   "Source unknown — Ostrel Tolv's data has no route for this species in " + versionName +
                       ". This is a data problem, not a legality verdict.",
                   Emphasis::warning)};
  }
  std::vector<ProvenanceMarker> result;
  const auto append = [&](std::optional<ProvenanceMarker> m) {
    if (m)
      result.push_back(std::move(*m));
  };
  switch (provenance.primaryLabel()) {
  case PrimaryLabel::obtainableHere:
    if (auto sibling = siblingMarker(provenance, context))
      append(std::move(sibling));
    else
      append(evolutionMarker(provenance));
    break;
  case PrimaryLabel::tradeOnly:
    append(tradeMarker(provenance, context));
    break;
  case PrimaryLabel::eventOnly:
    append(eventMarker(provenance, context));
    append(siblingMarker(provenance, context));
    break;
  case PrimaryLabel::regionalDex:
  case PrimaryLabel::unknownSource:
    result.push_back(marker("no.source", "No known Generation III source in " + versionName + "."));
    break;
  }
  return result;
}

std::optional<ProvenanceMarker> SpeciesPoolPolicy::siblingMarker(const SpeciesProvenance& provenance,
                                                                 const SpeciesPoolContext& context) const
{
  std::optional<GameVersion> sibling;
  for (const GameVersion member : familyVersions(context.version)) {
    if (member != context.version) {
      sibling = member;
      break;
    }
  }
  if (!sibling)
    return std::nullopt;
  const std::string siblingName = str(displayName(*sibling));
  const std::string versionName = str(displayName(context.version));
  if (provenance.flags.contains(ProvenanceFlags::siblingWild))
    return marker("sibling.wild",
                  "Wild in " + siblingName + " only — on " + versionName + " it has to be traded across.");
  if (provenance.flags.contains(ProvenanceFlags::siblingStatic))
    return marker("sibling.static", siblingName + " exclusive — " + versionName + " gets the other one.");
  return std::nullopt;
}

std::optional<ProvenanceMarker> SpeciesPoolPolicy::evolutionMarker(const SpeciesProvenance& provenance) const
{
  if (provenance.flags.intersection(evolutionMarkerMask) != ProvenanceFlags::evolutionOrBreedingReachable)
    return std::nullopt;
  if (provenance.reachedVia.empty())
    return std::nullopt;
  const auto base = data_->species(provenance.reachedVia.front());
  if (!base)
    return std::nullopt;
  return marker("evolution.only", "Not caught directly — evolve or breed " + base->name + ".");
}

std::optional<ProvenanceMarker> SpeciesPoolPolicy::eventMarker(const SpeciesProvenance& provenance,
                                                               const SpeciesPoolContext& context) const
{
  if (!provenance.event) {
    return marker("event.generic",
                  "Distribution-only. The original record lived on the distribution cartridge, so this is a "
                  "generic record — not a real distribution.",
                  Emphasis::warning);
  }
  const EventFidelity& fidelity = provenance.event->fidelity;
  if (fidelity.kind == EventFidelity::Kind::genericRecordOnly || !fidelity.encounter)
    return marker("event.generic", fidelity.reason, Emphasis::warning);
  const Gen3EventEncounter encounter = *fidelity.encounter;
  const DistributionEvent event = ticket(encounter);
  std::string text = "Event encounter — " + str(routeName(encounter)) + " via the " +
                     str(displayName(event)) + ". Ostrel Tolv can build the real record.";
  if (context.activeEvents.contains(event))
    return marker("event.verified", std::move(text));
  return marker("event.verified.locked",
                text +
                    " This save hasn't enabled that route yet, so the Pokémon is being added, not caught.");
}

std::optional<ProvenanceMarker> SpeciesPoolPolicy::tradeMarker(const SpeciesProvenance& provenance,
                                                               const SpeciesPoolContext& context) const
{
  std::string importList;
  for (const GameVersion version : GameVersions::gen3Versions()) {
    if (!provenance.importableFrom.contains(version))
      continue;
    if (!importList.empty())
      importList += ", ";
    importList += displayName(version);
  }
  const auto plain = [&] {
    return marker("trade.plain", importList.empty() ? str("Trade-only here.")
                                                    : "Trade-only here — obtainable in " + importList + ".");
  };
  const bool regional = provenance.flags.contains(ProvenanceFlags::regionalMember);

  switch (context.version) {
  case GameVersion::emerald:
    if (!regional && !context.nationalDexUnlocked) {
      std::string text =
          "Trade-only here, and not yet: Emerald refuses to accept a Pokémon outside the Hoenn "
          "Pokédex until the National Dex is unlocked. ";
      if (!importList.empty())
        text += "Obtainable in " + importList + ".";
      return marker("trade.blocked.emerald.dex", trimmingHorizontalWhitespace(text));
    }
    return plain();
  case GameVersion::fireRed:
  case GameVersion::leafGreen: {
    if (regional)
      return plain();
    const bool fromKanto = provenance.importableFrom.contains(GameVersion::fireRed) ||
                           provenance.importableFrom.contains(GameVersion::leafGreen);
    const bool linkBlocked = !fromKanto && context.canLinkWithRSE == false;
    if (context.nationalDexUnlocked) {
      if (linkBlocked)
        return marker("trade.blocked.frlg.sevii",
                      "Trade-only here, and not yet: " + str(frlgLinkBlock) + ".");
      return plain();
    }
    if (linkBlocked) {
      return marker("trade.blocked.frlg.both", "Trade-only here, and blocked twice over: " +
                                                   str(frlgDexBlock) + ", and " + str(frlgLinkBlock) + ".");
    }
    return marker("trade.blocked.frlg.dex", "Trade-only here, and not yet: " + str(frlgDexBlock) +
                                                " — until then only a Hoenn-dex species can arrive, from an "
                                                "Emerald or Ruby/Sapphire partner.");
  }
  default:
    return plain();
  }
}

} // namespace quarn
