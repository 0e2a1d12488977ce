#include <string>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Legality/ProvenanceFlags.h"
#include "QuarnKit/Legality/ProvenanceResolver.h"
#include "QuarnKit/Legality/SpeciesProvenance.h"

namespace quarn {
namespace {

using F = ProvenanceFlags;

SpeciesProvenance withFlags(F flags, bool eventOnly = false)
{
  SpeciesProvenance p = SpeciesProvenance::empty(25, GameVersion::emerald);
  p.flags = flags;
  p.localDirectSourceIsEventOnly = eventOnly;
  return p;
}

TEST(ProvenanceLabel, FirstMatchingRuleDecides)
{
  struct Case {
    F flags;
    bool eventOnly;
    PrimaryLabel expected;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{F::dataGap, F::localWild}, false, PrimaryLabel::unknownSource, "data gap wins over wild"},
      {{F::dataGap}, false, PrimaryLabel::unknownSource, "data gap alone"},
      {{F::localWild}, true, PrimaryLabel::obtainableHere, "wild ignores event-only"},
      {{F::siblingWild, F::tradeImportable}, false, PrimaryLabel::obtainableHere, "sibling wild"},
      {{F::evolutionOrBreedingReachable, F::eventDistribution},
       true,
       PrimaryLabel::obtainableHere,
       "reachable"},
      {{F::localStaticOrGift, F::eventDistribution},
       true,
       PrimaryLabel::eventOnly,
       "event-only direct source"},
      {{F::localStaticOrGift, F::eventDistribution},
       false,
       PrimaryLabel::obtainableHere,
       "real direct source"},
      {{F::siblingStatic}, false, PrimaryLabel::obtainableHere, "sibling direct source"},
      {{F::localStaticOrGift, F::tradeImportable},
       true,
       PrimaryLabel::tradeOnly,
       "event-only without event flag"},
      {{F::eventDistribution, F::tradeImportable}, false, PrimaryLabel::eventOnly, "event before trade"},
      {{F::regionalMember, F::tradeImportable}, false, PrimaryLabel::tradeOnly, "trade before regional"},
      {{F::regionalMember}, false, PrimaryLabel::regionalDex, "regional only"},
      {{F::nationalTail}, false, PrimaryLabel::unknownSource, "national tail only"},
      {F(), false, PrimaryLabel::unknownSource, "nothing"},
      {{F::localStaticOrGift},
       true,
       PrimaryLabel::unknownSource,
       "event-only direct source and nothing else"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withFlags(c.flags, c.eventOnly).primaryLabel(), c.expected) << c.what;
}

TEST(ProvenanceFlagsModel, KnownSourceMaskAndNames)
{
  struct Case {
    std::uint16_t raw;
    bool known;
  };
  const std::vector<Case> cases = {
      {0x101, false}, {0x001, false}, {0x100, false}, {0x000, false}, {0x400, false},
      {0x080, true},  {0x002, true},  {0x200, true},  {0x020, true},  {0x2FE, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(withFlags(F(c.raw)).hasAnyKnownGen3Source(), c.known) << std::hex << c.raw;

  EXPECT_EQ(F(0x283).names(),
            (std::vector<std::string>{"regionalMember", "localWild", "dataGap", "tradeImportable"}));
  EXPECT_TRUE(F(0x400).names().empty());
  EXPECT_EQ(F(0xFFFF).names(),
            (std::vector<std::string>{"regionalMember", "localWild", "siblingWild", "localStaticOrGift",
                                      "siblingStatic", "eventDistribution", "evolutionOrBreedingReachable",
                                      "dataGap", "nationalTail", "tradeImportable"}));
}

TEST(ProvenanceFlagsModel, SetOperationsWorkOnRawBits)
{
  EXPECT_EQ(F(0xFC00).rawValue(), 0xFC00); // unnamed bits are kept
  EXPECT_EQ((F{F::localWild, F::dataGap}).rawValue(), 0x82);
  EXPECT_EQ(F::knownSourceMask, F(0x2FE));

  F flags{F::localWild, F::siblingWild};
  flags.insert(F::tradeImportable);
  flags.remove(F::siblingWild);
  EXPECT_EQ(flags.rawValue(), 0x202);
  EXPECT_EQ((flags | F::dataGap).rawValue(), 0x282);
  EXPECT_EQ((flags & F(0x003)).rawValue(), 0x002);
  EXPECT_EQ((flags ^ F(0x003)).rawValue(), 0x201);
  EXPECT_EQ(flags.subtracting(F::localWild).rawValue(), 0x200);
  EXPECT_TRUE(F::localWild.isSubset(flags));
  EXPECT_FALSE(flags.isSubset(F::localWild));
  EXPECT_TRUE(flags.isDisjoint(F::nationalTail));
  EXPECT_TRUE(flags.contains(F::tradeImportable));
  EXPECT_TRUE(F().isEmpty());
  EXPECT_FALSE(flags.isEmpty());
  EXPECT_EQ(std::hash<F>{}(F(0x42)), std::hash<F>{}(F{F::localWild, F::evolutionOrBreedingReachable}));
}

TEST(ProvenanceModel, EmptyProvenanceAndEventEncounter)
{
  const SpeciesProvenance empty = SpeciesProvenance::empty(151, GameVersion::leafGreen);
  EXPECT_EQ(empty.speciesInternalID, 151);
  EXPECT_EQ(empty.version, GameVersion::leafGreen);
  EXPECT_TRUE(empty.flags.isEmpty());
  EXPECT_TRUE(empty.importableFrom.empty());
  EXPECT_EQ(empty.event, std::nullopt);
  EXPECT_TRUE(empty.reachedVia.empty());
  EXPECT_EQ(empty.dataGapReason, std::nullopt);
  EXPECT_FALSE(empty.localDirectSourceIsEventOnly);
  EXPECT_EQ(empty.primaryLabel(), PrimaryLabel::unknownSource);

  const EventProvenance generic{std::nullopt, EventFidelity::genericRecordOnly("Distribution-only."),
                                "Distribution"};
  const EventProvenance verified{DistributionEvent::mysticTicket,
                                 EventFidelity::verifiedTemplate(Gen3EventEncounter::kantoLugia),
                                 "Navel Rock"};
  EXPECT_EQ(generic.verifiedEncounter(), std::nullopt);
  EXPECT_EQ(verified.verifiedEncounter(), Gen3EventEncounter::kantoLugia);

  // Memberwise order: the first seven fields; the event-only mark starts false.
  const SpeciesProvenance full{
      249, GameVersion::fireRed, F{F::eventDistribution}, {GameVersion::emerald}, verified, {}, std::nullopt};
  EXPECT_FALSE(full.localDirectSourceIsEventOnly);
  EXPECT_EQ(full.primaryLabel(), PrimaryLabel::eventOnly);
  SpeciesProvenance marked = full;
  marked.localDirectSourceIsEventOnly = true;
  EXPECT_NE(marked, full);
  const std::unordered_set<SpeciesProvenance> set{full, marked, full};
  EXPECT_EQ(set.size(), 2u);
}

TEST(ProvenanceModel, PrimaryLabelRawValues)
{
  const std::vector<std::string> raws = {"regionalDex", "obtainableHere", "tradeOnly", "eventOnly",
                                         "unknownSource"};
  ASSERT_EQ(raws.size(), allPrimaryLabels.size());
  for (std::size_t i = 0; i < raws.size(); ++i) {
    EXPECT_EQ(rawValue(allPrimaryLabels[i]), raws[i]);
    EXPECT_EQ(primaryLabelFromRawValue(raws[i]), allPrimaryLabels[i]);
  }
  EXPECT_EQ(primaryLabelFromRawValue("EventOnly"), std::nullopt);
}

} // namespace
} // namespace quarn
