#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "OstrelTolv/Services/SpeciesRowProvenance.h"

namespace {

using ostrel::SpeciesRowProvenance;
using quarn::GameVersion;
using quarn::ProvenanceMarker;

// An entry whose primary label comes out as `label` for `version`.
quarn::SpeciesPoolPolicy::Entry entryWith(quarn::PrimaryLabel label, GameVersion version,
                                          std::vector<ProvenanceMarker> markers)
{
  quarn::SpeciesPoolPolicy::Entry entry;
  entry.species.internalID = 25;
  entry.species.nationalDex = 25;
  entry.provenance = quarn::SpeciesProvenance::empty(25, version);
  switch (label) {
  case quarn::PrimaryLabel::obtainableHere:
    entry.provenance.flags.insert(quarn::ProvenanceFlags::localWild);
    break;
  case quarn::PrimaryLabel::tradeOnly:
    entry.provenance.flags.insert(quarn::ProvenanceFlags::tradeImportable);
    break;
  case quarn::PrimaryLabel::eventOnly:
    entry.provenance.flags.insert(quarn::ProvenanceFlags::eventDistribution);
    break;
  case quarn::PrimaryLabel::regionalDex:
    entry.provenance.flags.insert(quarn::ProvenanceFlags::regionalMember);
    break;
  case quarn::PrimaryLabel::unknownSource:
    break;
  }
  entry.markers = std::move(markers);
  EXPECT_EQ(entry.label(), label);
  return entry;
}

ProvenanceMarker marker(const std::string& key, const std::string& text)
{
  return ProvenanceMarker{key, text, ProvenanceMarker::Emphasis::info};
}

TEST(SpeciesRowProvenance, CaptionFollowsTheLabel)
{
  using L = quarn::PrimaryLabel;
  using T = SpeciesRowProvenance::Tone;
  struct Case {
    L label;
    QString caption;
    T tone;
  };
  const Case cases[] = {
      {L::tradeOnly, QStringLiteral("trade-only"), T::route},
      {L::eventOnly, QStringLiteral("event-only"), T::route},
      {L::unknownSource, QStringLiteral("source unknown"), T::diagnostic},
      {L::regionalDex, QStringLiteral("no known source"), T::diagnostic},
  };
  for (const auto& c : cases) {
    const auto row = SpeciesRowProvenance::make(entryWith(c.label, GameVersion::emerald, {}));
    ASSERT_TRUE(row) << static_cast<int>(c.label);
    EXPECT_EQ(row->caption, c.caption);
    EXPECT_EQ(row->tone, c.tone);
    EXPECT_TRUE(row->detail.isEmpty());
  }
  // Obtainable here without a sibling marker: no caption ("siblingX" and "siblingwild" lack the dot).
  EXPECT_FALSE(SpeciesRowProvenance::make(
      entryWith(L::obtainableHere, GameVersion::fireRed,
                {marker("evolution.levelUp", "a"), marker("siblingX", "b"), marker("siblingwild", "c")})));
}

TEST(SpeciesRowProvenance, SiblingCaptionNamesTheOtherVersionOfTheFamily)
{
  using L = quarn::PrimaryLabel;
  struct Case {
    GameVersion version;
    const char* key;
    QString caption;
  };
  const Case cases[] = {
      {GameVersion::fireRed, "sibling.wild", QStringLiteral("LeafGreen only")},
      {GameVersion::fireRed, "sibling.static", QStringLiteral("LeafGreen exclusive")},
      {GameVersion::sapphire, "sibling.static", QStringLiteral("Ruby exclusive")},
      {GameVersion::ruby, "sibling.trade", QStringLiteral("Sapphire only")},
      {GameVersion::emerald, "sibling.wild", QStringLiteral("sibling only")},
      {GameVersion::emerald, "sibling.static", QStringLiteral("sibling exclusive")},
  };
  for (const auto& c : cases) {
    const auto row = SpeciesRowProvenance::make(
        entryWith(L::obtainableHere, c.version, {marker("note", "First."), marker(c.key, "Second.")}));
    ASSERT_TRUE(row) << c.key;
    EXPECT_EQ(row->caption, c.caption) << c.key;
    EXPECT_EQ(row->tone, SpeciesRowProvenance::Tone::route);
    EXPECT_EQ(row->detail, QStringLiteral("First.\nSecond."));
  }
  // Only the first sibling marker decides.
  const auto first = SpeciesRowProvenance::make(entryWith(
      L::obtainableHere, GameVersion::fireRed, {marker("sibling.wild", "w"), marker("sibling.static", "s")}));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->caption, QStringLiteral("LeafGreen only"));
  EXPECT_EQ(first->detail, QStringLiteral("w\ns"));
}

} // namespace
