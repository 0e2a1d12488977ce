#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QuarnKit/Gen3/GBASave.h"
#include "QuarnKit/Gen3/GBASaveFile.h"
#include "QuarnKit/Gen3/Gen3SaveLayout.h"
#include "QuarnKit/Legality/DistributionEvent.h"
#include "Support/ByteDiff.h"
#include "Support/Gen3ImageBuilder.h"

namespace quarn {
namespace {

using test::ByteRange;
using test::gen3FieldOffsets;
using test::Gen3ImageBuilder;

constexpr int keyItemsPocket = 1;

GBASave loadSave(const Gen3ImageBuilder& builder)
{
  return GBASave(builder.build());
}

bool holdsKeyItem(const GBASave& save, std::int64_t item)
{
  const auto slots = save.bagSlots(GBASave::BagPocket::keyItems);
  return std::any_of(slots.begin(), slots.end(), [&](const GBASave::BagSlot& s) { return s.itemID == item; });
}

// Absolute offset of the footer checksum of the active slot's section that holds an absolute offset.
ByteRange checksumOf(const Gen3ImageBuilder& builder, std::size_t absolute)
{
  for (int id = 0; id < 14; ++id) {
    const std::size_t start = builder.sectionOffset(GBASaveFile::Slot::a, id);
    if (absolute >= start && absolute < start + Gen3SaveLayout::sectionSize)
      return {start + Gen3SaveLayout::footerChecksumOffset, 2};
  }
  ADD_FAILURE() << "offset outside slot A: " << absolute;
  return {};
}

// The bytes an application of the write set may change: the key-items pocket, the flag bytes and the
// checksums of the sections holding them.
std::vector<ByteRange> allowedChanges(const Gen3ImageBuilder& builder, const EventWriteSet& set)
{
  const auto& f = gen3FieldOffsets(builder.variant());
  std::vector<ByteRange> allowed;
  const std::size_t pocket = builder.block1Offset(GBASaveFile::Slot::a, f.pocketStart[keyItemsPocket]);
  allowed.push_back({pocket, 4 * f.pocketSlots[keyItemsPocket]});
  allowed.push_back(checksumOf(builder, pocket));
  std::vector<std::int64_t> flags = set.extraFlags;
  flags.push_back(set.eventFlag);
  for (const std::int64_t flag : flags) {
    const std::size_t at =
        builder.block1Offset(GBASaveFile::Slot::a, f.flags + static_cast<std::size_t>(flag / 8));
    allowed.push_back({at, 1});
    allowed.push_back(checksumOf(builder, at));
  }
  return allowed;
}

TEST(DistributionEventModel, NamesAndTicketsAndRawValues)
{
  struct Case {
    DistributionEvent event;
    std::string raw, name, unlocks;
    std::int64_t ticket;
  };
  const std::vector<Case> cases = {
      {DistributionEvent::eonTicket, "eonTicket", "Eon Ticket", "Southern Island — Latias or Latios", 275},
      {DistributionEvent::mysticTicket, "mysticTicket", "Mystic Ticket", "Navel Rock — Ho-Oh & Lugia", 370},
      {DistributionEvent::auroraTicket, "auroraTicket", "Aurora Ticket", "Birth Island — Deoxys", 371},
      {DistributionEvent::oldSeaMap, "oldSeaMap", "Old Sea Map", "Faraway Island — Mew", 376},
  };
  ASSERT_EQ(cases.size(), allDistributionEvents.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(allDistributionEvents[i], c.event);
    EXPECT_EQ(rawValue(c.event), c.raw);
    EXPECT_EQ(distributionEventFromRawValue(c.raw), c.event);
    EXPECT_EQ(displayName(c.event), c.name);
    EXPECT_EQ(unlocks(c.event), c.unlocks);
    EXPECT_EQ(ticketItemID(c.event), c.ticket);
  }
  EXPECT_EQ(distributionEventFromRawValue("EonTicket"), std::nullopt);
  EXPECT_EQ(distributionEventFromRawValue(""), std::nullopt);
}

TEST(DistributionEventModel, WriteSetsAndAvailabilityPerFamily)
{
  using E = DistributionEvent;
  using V = GameVariant;
  struct Case {
    E event;
    V variant;
    std::optional<EventWriteSet> expected;
  };
  const std::vector<Case> cases = {
      {E::eonTicket, V::rubySapphire, EventWriteSet{275, 0x853, {}}},
      {E::eonTicket, V::emerald, EventWriteSet{275, 0x8B3, {}}},
      {E::eonTicket, V::fireRedLeafGreen, std::nullopt},
      {E::mysticTicket, V::rubySapphire, std::nullopt},
      {E::mysticTicket, V::emerald, EventWriteSet{370, 0x8E0, {0x13B}}},
      {E::mysticTicket, V::fireRedLeafGreen, EventWriteSet{370, 0x84A, {0x2A8}}},
      {E::auroraTicket, V::rubySapphire, std::nullopt},
      {E::auroraTicket, V::emerald, EventWriteSet{371, 0x8D5, {0x13A}}},
      {E::auroraTicket, V::fireRedLeafGreen, EventWriteSet{371, 0x84B, {0x2A7}}},
      {E::oldSeaMap, V::rubySapphire, std::nullopt},
      {E::oldSeaMap, V::emerald, EventWriteSet{376, 0x8D6, {0x13C}}},
      {E::oldSeaMap, V::fireRedLeafGreen, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(rawValue(c.event)) + " / " + std::string(rawValue(c.variant)));
    EXPECT_EQ(writeSet(c.event, c.variant), c.expected);
    EXPECT_EQ(availability(c.event, c.variant), c.expected.has_value());
  }
}

TEST(DistributionEventModel, DistributingFindsOnlyTicketsOfTheFamily)
{
  using V = GameVariant;
  EXPECT_EQ(DistributionEvents::distributing(275, V::fireRedLeafGreen), std::nullopt);
  EXPECT_EQ(DistributionEvents::distributing(275, V::rubySapphire), DistributionEvent::eonTicket);
  EXPECT_EQ(DistributionEvents::distributing(376, V::emerald), DistributionEvent::oldSeaMap);
  EXPECT_EQ(DistributionEvents::distributing(376, V::fireRedLeafGreen), std::nullopt);
  EXPECT_EQ(DistributionEvents::distributing(371, V::fireRedLeafGreen), DistributionEvent::auroraTicket);
  EXPECT_EQ(DistributionEvents::distributing(13, V::emerald), std::nullopt);
}

TEST(DistributionEventStatus, ReadsTicketAndRouteFlag)
{
  const auto aurora = DistributionEvent::auroraTicket;
  struct Case {
    bool ticket;
    bool flag;
    DistributionEventStatus expected;
  };
  const std::vector<Case> cases = {
      {false, false, DistributionEventStatus::available()},
      {true, false, DistributionEventStatus::partial({"ticket present but destination not enabled"})},
      {false, true, DistributionEventStatus::partial({"destination enabled but ticket missing"})},
      {true, true, DistributionEventStatus::active()},
  };
  for (const Case& c : cases) {
    Gen3ImageBuilder builder(GameVariant::emerald);
    builder.bagSlot(0, 0, 13, 5); // an unrelated item first
    if (c.ticket)
      builder.bagSlot(keyItemsPocket, 3, 371, 1);
    if (c.flag)
      builder.flag(0x8D5);
    builder.flag(0x13A); // the extra flag is not consulted
    EXPECT_EQ(eventStatus(loadSave(builder), aurora), c.expected) << c.ticket << c.flag;
  }

  // A ticket in another pocket still counts as held.
  Gen3ImageBuilder elsewhere(GameVariant::emerald);
  elsewhere.bagSlot(0, 2, 371, 1).flag(0x8D5);
  EXPECT_EQ(eventStatus(loadSave(elsewhere), aurora), DistributionEventStatus::active());

  // Events outside the family are not applicable whatever the save holds.
  Gen3ImageBuilder kanto(GameVariant::fireRedLeafGreen);
  kanto.bagSlot(keyItemsPocket, 0, 275, 1).bagSlot(keyItemsPocket, 1, 376, 1);
  const GBASave kantoSave = loadSave(kanto);
  EXPECT_EQ(eventStatus(kantoSave, DistributionEvent::eonTicket), DistributionEventStatus::notApplicable());
  EXPECT_EQ(eventStatus(kantoSave, DistributionEvent::oldSeaMap), DistributionEventStatus::notApplicable());
  EXPECT_NE(DistributionEventStatus::partial({"a"}), DistributionEventStatus::partial({"b"}));
}

TEST(DistributionEventApply, WritesTicketAndFlagsInEveryFamily)
{
  for (const GameVariant variant : allGameVariants) {
    for (const DistributionEvent event : allDistributionEvents) {
      const auto set = writeSet(event, variant);
      if (!set)
        continue;
      SCOPED_TRACE(std::string(rawValue(event)) + " / " + std::string(rawValue(variant)));
      Gen3ImageBuilder builder(variant);
      builder.bagSlot(keyItemsPocket, 0, 259, 1); // another key item already held
      GBASave save = loadSave(builder);
      const Bytes before = save.raw();
      ASSERT_EQ(eventStatus(save, event), DistributionEventStatus::available());

      applyDistributionEvent(save, event);

      EXPECT_EQ(eventStatus(save, event), DistributionEventStatus::active());
      EXPECT_TRUE(holdsKeyItem(save, set->ticketItemID));
      EXPECT_TRUE(holdsKeyItem(save, 259));
      EXPECT_TRUE(save.eventFlag(set->eventFlag));
      for (const std::int64_t flag : set->extraFlags)
        EXPECT_TRUE(save.eventFlag(flag)) << flag;
      EXPECT_NO_THROW(GBASaveFile{save.serialized()}); // every section checksum is valid
      const auto stray = test::changesOutside(before, save.raw(), allowedChanges(builder, *set));
      EXPECT_TRUE(stray.empty()) << test::describe(stray);
      // At most: the new 4-byte bag slot, one byte per flag, two checksum bytes per block 1 section.
      EXPECT_LE(test::changedByteCount(before, save.raw()), 4 + (set->extraFlags.size() + 1) + 2 * 4);
    }
  }
}

TEST(DistributionEventApply, FireRedMysticTicket)
{
  Gen3ImageBuilder builder(GameVariant::fireRedLeafGreen);
  GBASave save = loadSave(builder);
  EXPECT_FALSE(save.eventFlag(0x84A));
  EXPECT_FALSE(save.eventFlag(0x2A8));

  applyDistributionEvent(save, DistributionEvent::mysticTicket);

  EXPECT_EQ(save.bagSlots(GBASave::BagPocket::keyItems), (std::vector<GBASave::BagSlot>{{370, 1}}));
  EXPECT_TRUE(save.eventFlag(0x84A));
  EXPECT_TRUE(save.eventFlag(0x2A8));
  EXPECT_EQ(eventStatus(save, DistributionEvent::mysticTicket), DistributionEventStatus::active());
  const GBASave reloaded(save.serialized());
  EXPECT_EQ(reloaded.raw(), save.raw());

  // Applying again keeps one ticket entry and the same flags.
  const Bytes once = save.raw();
  applyDistributionEvent(save, DistributionEvent::mysticTicket);
  EXPECT_EQ(save.raw(), once);
}

TEST(DistributionEventApply, RefusalLeavesTheBytesIdentical)
{
  // Not in the family.
  for (const DistributionEvent event : {DistributionEvent::eonTicket, DistributionEvent::oldSeaMap}) {
    GBASave save = loadSave(Gen3ImageBuilder(GameVariant::fireRedLeafGreen));
    const Bytes before = save.serialized();
    try {
      applyDistributionEvent(save, event);
      ADD_FAILURE() << "no error for " << rawValue(event);
    } catch (const DistributionEventError& error) {
      EXPECT_EQ(error, DistributionEventError::notApplicable());
    }
    EXPECT_EQ(save.serialized(), before);
  }

  // A full key-items pocket: the bag error passes through and no flag is set.
  for (const GameVariant variant : {GameVariant::emerald, GameVariant::fireRedLeafGreen}) {
    Gen3ImageBuilder builder(variant);
    const auto& f = gen3FieldOffsets(variant);
    for (std::size_t slot = 0; slot < f.pocketSlots[keyItemsPocket]; ++slot)
      builder.bagSlot(keyItemsPocket, static_cast<int>(slot), static_cast<std::uint16_t>(260 + slot), 1);
    GBASave save = loadSave(builder);
    const Bytes before = save.serialized();
    try {
      applyDistributionEvent(save, DistributionEvent::auroraTicket);
      ADD_FAILURE() << "no error in " << rawValue(variant);
    } catch (const GBASave::BagWriteError& error) {
      EXPECT_EQ(error, GBASave::BagWriteError::pocketFull());
    }
    EXPECT_EQ(save.serialized(), before);
    EXPECT_FALSE(save.eventFlag(writeSet(DistributionEvent::auroraTicket, variant)->eventFlag));
  }
}

TEST(DistributionEventPrerequisite, StoryFlagsPerFamily)
{
  const auto hallOfFame = EventPrerequisite::unmet("Requires entering the Hall of Fame.");
  const auto rainbowPass =
      EventPrerequisite::unmet("Requires the Sevii Islands ferry network — obtain the Rainbow Pass first.");
  struct Case {
    GameVariant variant;
    std::size_t storyFlag;
    EventPrerequisite before;
  };
  const std::vector<Case> cases = {
      {GameVariant::rubySapphire, 0x804, hallOfFame},
      {GameVariant::emerald, 0x864, hallOfFame},
      {GameVariant::fireRedLeafGreen, 0x846, rainbowPass},
  };
  for (const Case& c : cases) {
    const GBASave fresh = loadSave(Gen3ImageBuilder(c.variant));
    Gen3ImageBuilder done(c.variant);
    done.flag(c.storyFlag);
    const GBASave progressed = loadSave(done);
    for (const DistributionEvent event : allDistributionEvents) {
      SCOPED_TRACE(std::string(rawValue(event)) + " / " + std::string(rawValue(c.variant)));
      const bool exists = availability(event, c.variant);
      EXPECT_EQ(prerequisitesMet(event, fresh), exists ? c.before : EventPrerequisite::met());
      EXPECT_EQ(prerequisitesMet(event, progressed), EventPrerequisite::met());
    }
  }
}

TEST(DistributionEventRoamer, OnlyRubySapphireReadTheFlag)
{
  for (const GameVariant variant : allGameVariants) {
    Gen3ImageBuilder met(variant);
    met.flag(0xCE);
    EXPECT_EQ(southernIslandRoamerEncountered(loadSave(met)), variant == GameVariant::rubySapphire)
        << rawValue(variant);
    EXPECT_FALSE(southernIslandRoamerEncountered(loadSave(Gen3ImageBuilder(variant)))) << rawValue(variant);
  }
}

} // namespace
} // namespace quarn
