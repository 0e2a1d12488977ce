#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {

namespace {

constexpr std::array<std::string_view, 5> labelRawValues = {"regionalDex", "obtainableHere", "tradeOnly",
                                                            "eventOnly", "unknownSource"};

// Wild here, wild in the sibling version, or reached by evolution or breeding.
constexpr ProvenanceFlags wildOrReachable{ProvenanceFlags::localWild, ProvenanceFlags::siblingWild,
                                          ProvenanceFlags::evolutionOrBreedingReachable};
// A direct acquisition here or in the sibling version.
constexpr ProvenanceFlags directAcquisition{ProvenanceFlags::localStaticOrGift,
                                            ProvenanceFlags::siblingStatic};

static_assert(wildOrReachable.rawValue() == 0x46);
static_assert(directAcquisition.rawValue() == 0x18);

} // namespace

std::string_view rawValue(PrimaryLabel label)
{
  return labelRawValues[static_cast<std::size_t>(label)];
}

std::optional<PrimaryLabel> primaryLabelFromRawValue(std::string_view text)
{
  for (PrimaryLabel label : allPrimaryLabels)
    if (rawValue(label) == text)
      return label;
  return std::nullopt;
}

std::optional<Gen3EventEncounter> EventProvenance::verifiedEncounter() const
{
  if (fidelity.kind != EventFidelity::Kind::verifiedTemplate)
    return std::nullopt;
  return fidelity.encounter;
}

SpeciesProvenance SpeciesProvenance::empty(std::int64_t speciesInternalID, GameVersion version)
{
  SpeciesProvenance provenance;
  provenance.speciesInternalID = speciesInternalID;
  provenance.version = version;
  return provenance;
}

PrimaryLabel SpeciesProvenance::primaryLabel() const
{
  if (flags.contains(ProvenanceFlags::dataGap))
    return PrimaryLabel::unknownSource;
  if (flags.intersects(wildOrReachable))
    return PrimaryLabel::obtainableHere;
  if (flags.intersects(directAcquisition) && !localDirectSourceIsEventOnly)
    return PrimaryLabel::obtainableHere;
  if (flags.contains(ProvenanceFlags::eventDistribution))
    return PrimaryLabel::eventOnly;
  if (flags.contains(ProvenanceFlags::tradeImportable))
    return PrimaryLabel::tradeOnly;
  if (flags.contains(ProvenanceFlags::regionalMember))
    return PrimaryLabel::regionalDex;
  return PrimaryLabel::unknownSource;
}

bool SpeciesProvenance::hasAnyKnownGen3Source() const
{
  return flags.intersects(ProvenanceFlags::knownSourceMask);
}

} // namespace quarn
