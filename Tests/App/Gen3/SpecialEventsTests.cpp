/*
 * Checks how Gen 3 distribution events are offered to the user, first as pure logic and then
 * through the widget section on real documents. The logic test feeds status and prerequisite pairs
 * straight to the free functions that choose an affordance and word the confirmation. The fixture
 * tests build a save image with chosen bag slots and flags, write it to disk, open it in the
 * shared document, and only then construct a section whose rows are inspected. The last test also
 * drives a row's button and dialog, then follows the change into the document, the save and the
 * undo stack.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "App/Document/Gen3DocumentFixture.h"
#include "OstrelTolv/Gen3/SpecialEventsSection.h"

using namespace ostrel;
using namespace g3fix;
using quarn::DistributionEvent;
using Status = quarn::DistributionEventStatus;
using Prereq = quarn::EventPrerequisite;

namespace {

constexpr int keyItemsPocket = 1;
constexpr std::int64_t auroraTicket = 371;
// Flag numbers depend on the game family, so a constant must be paired with a builder of the
// matching variant. The Hall of Fame flag, for instance, is 0x864 for Emerald but 0x804 for
// Ruby/Sapphire.
constexpr std::size_t emeraldAuroraFlag = 0x8D5;
constexpr std::size_t emeraldHallOfFame = 0x864;
constexpr std::size_t rubySapphireHallOfFame = 0x804;
constexpr std::size_t southernIslandRoamer = 0xCE;

class SpecialEventsTest : public Gen3DocumentTest {
protected:
  // Goes through a file on disk so that the document loads the image the way it loads any save.
  // The ASSERT stops only this helper, not the calling test, and it needs the void return type.
  // Call it before building a section that should show the image.
  void openImage(const quarn::test::Gen3ImageBuilder& builder, const std::string& name)
  {
    docfix::writeFile(world.save(name), builder.build());
    document.open(docfix::qpath(world.save(name)));
    ASSERT_EQ(kind(document.loaded()), LoadedSaveKind::gen3);
  }

  // Finds a row by its event, not its position, so tests don't depend on row order. A missing row
  // records a non-fatal failure and yields null.
  EventRow* row(SpecialEventsSection& section, DistributionEvent event)
  {
    for (EventRow* r : section.rows())
      if (r->distributionEvent() == event)
        return r;
    ADD_FAILURE() << "no row for " << quarn::rawValue(event);
    return nullptr;
  }
};

TEST(SpecialEventsLogic, AffordanceAndTexts)
{
  const Status partial = Status::partial({"ticket present but destination not enabled"});
  const Prereq unmet = Prereq::unmet("Requires entering the Hall of Fame.");
  struct Case {
    Status status;
    Prereq prereq;
    EventAffordance expected;
  };
  // An active status wins over an unmet prerequisite, while available and partial both turn into a
  // lock when it is unmet. With the prerequisite met, the status alone decides: available gives
  // enable, partial gives repair.
  const std::vector<Case> cases = {
      {Status::active(), unmet, EventAffordance::activeBadge},
      {Status::active(), Prereq::met(), EventAffordance::activeBadge},
      {Status::available(), Prereq::met(), EventAffordance::enableButton},
      {partial, Prereq::met(), EventAffordance::repairButton},
      {partial, unmet, EventAffordance::lockedBadge},
      {Status::available(), unmet, EventAffordance::lockedBadge},
      // Outside the family the write is refused, so nothing is offered.
      {Status::notApplicable(), Prereq::met(), EventAffordance::none},
  };
  // The index is streamed so a failure names its case: 4 means partial with an unmet prerequisite.
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(eventAffordance(cases[i].status, cases[i].prereq), cases[i].expected) << i;

  EXPECT_EQ(eventConfirmTitle(DistributionEvent::eonTicket, Status::available()),
            QStringLiteral("Enable Eon Ticket?"));
  EXPECT_EQ(eventConfirmMessage(DistributionEvent::eonTicket, Status::available()),
            QStringLiteral(
                "This adds the Eon Ticket to your Key Items and enables Southern Island \u2014 Latias or "
                "Latios \u2014 exactly what the official event distribution did, and nothing else."));
  EXPECT_EQ(eventConfirmTitle(DistributionEvent::auroraTicket, partial),
            QStringLiteral("Repair Aurora Ticket?"));
  // Only the start is compared: the repair explanation comes first, then a blank line, then text
  // opening with the same "This adds" as the enable message.
  EXPECT_TRUE(
      eventConfirmMessage(DistributionEvent::auroraTicket, partial)
          .startsWith(QStringLiteral("Part of this event is already present. Re-applying restores the "
                                     "rest, so both the ticket and its destination are set.\n\nThis adds")));
}

TEST_F(SpecialEventsTest, EachFamilyListsItsEventsInOrder)
{
  const struct {
    quarn::GameVariant variant;
    std::vector<DistributionEvent> events;
  } cases[] = {
      {quarn::GameVariant::rubySapphire, {DistributionEvent::eonTicket}},
      {quarn::GameVariant::fireRedLeafGreen,
       {DistributionEvent::mysticTicket, DistributionEvent::auroraTicket}},
      {quarn::GameVariant::emerald,
       {DistributionEvent::eonTicket, DistributionEvent::mysticTicket, DistributionEvent::auroraTicket,
        DistributionEvent::oldSeaMap}},
  };
  for (const auto& c : cases) {
    // Tags failures with the variant, including those raised inside openImage.
    SCOPED_TRACE(std::string(quarn::rawValue(c.variant)));
    openImage(quarn::test::Gen3ImageBuilder(c.variant), std::string(quarn::rawValue(c.variant)) + ".sav");
    SpecialEventsSection section(&document);
    std::vector<DistributionEvent> shown;
    for (EventRow* r : section.rows())
      shown.push_back(r->distributionEvent());
    // Comparing whole vectors catches a wrong order, a missing row and an extra row alike.
    EXPECT_EQ(shown, c.events);
    // isHidden() is used because the section is never shown here: isVisible() would be false for
    // every child, whereas isHidden() tells whether the label itself was hidden.
    EXPECT_TRUE(section.emptyLabel()->isHidden());
  }

  // A null document is accepted and gives no rows, just the prompt to open a save.
  SpecialEventsSection nothing(nullptr);
  EXPECT_TRUE(nothing.rows().empty());
  EXPECT_FALSE(nothing.emptyLabel()->isHidden());
  EXPECT_EQ(nothing.emptyLabel()->text(),
            QStringLiteral("Open a save file to manage its distribution events."));
}

TEST_F(SpecialEventsTest, RowsShowStatusLinesAndNotes)
{
  // Emerald after the Hall of Fame, holding the Aurora Ticket without its flag.
  quarn::test::Gen3ImageBuilder partial(quarn::GameVariant::emerald);
  // Item 371 is in the bag but flag 0x8D5 is unset, so the event is partial; flag 0x864 meets the
  // prerequisite, so the row offers a repair. The roamer flag is set to prove that Emerald ignores
  // it.
  partial.bagSlot(keyItemsPocket, 0, auroraTicket, 1).flag(emeraldHallOfFame).flag(southernIslandRoamer);
  openImage(partial, "Partial.sav");
  {
    SpecialEventsSection section(&document);
    EventRow* aurora = row(section, DistributionEvent::auroraTicket);
    ASSERT_NE(aurora, nullptr);
    EXPECT_EQ(aurora->affordance(), EventAffordance::repairButton);
    EXPECT_EQ(aurora->actionButton()->text(), QStringLiteral("Repair"));
    EXPECT_EQ(aurora->detailLines(),
              QStringList{QStringLiteral("ticket present but destination not enabled")});
    // Emerald never shows the Southern Island note.
    EXPECT_TRUE(row(section, DistributionEvent::eonTicket)->detailLines().isEmpty());
  }

  // Before the Hall of Fame: the partial event is locked and shows only the lock line; the active one its
  // badge.
  quarn::test::Gen3ImageBuilder early(quarn::GameVariant::emerald);
  // Same ticket without the Hall of Fame flag: still partial, but now locked, and the lock line
  // replaces the partial detail.
  early.bagSlot(keyItemsPocket, 0, auroraTicket, 1);
  openImage(early, "Early.sav");
  {
    SpecialEventsSection section(&document);
    EventRow* aurora = row(section, DistributionEvent::auroraTicket);
    EXPECT_EQ(aurora->affordance(), EventAffordance::lockedBadge);
    EXPECT_FALSE(aurora->lockedBadge()->isHidden());
    EXPECT_TRUE(aurora->actionButton()->isHidden());
    EXPECT_EQ(aurora->detailLines(), QStringList{QStringLiteral("Requires entering the Hall of Fame.")});
  }
  quarn::test::Gen3ImageBuilder active(quarn::GameVariant::emerald);
  // Ticket and destination flag together make the event active. The Hall of Fame flag is left out
  // on purpose, since an active event keeps its badge even with the prerequisite unmet.
  active.bagSlot(keyItemsPocket, 0, auroraTicket, 1).flag(emeraldAuroraFlag);
  openImage(active, "Active.sav");
  {
    SpecialEventsSection section(&document);
    EventRow* aurora = row(section, DistributionEvent::auroraTicket);
    EXPECT_EQ(aurora->affordance(), EventAffordance::activeBadge);
    EXPECT_FALSE(aurora->activeBadge()->isHidden());
    EXPECT_TRUE(aurora->detailLines().isEmpty());
  }

  // Ruby/Sapphire where the roamer was met carries the note on the Eon Ticket.
  quarn::test::Gen3ImageBuilder visited(quarn::GameVariant::rubySapphire);
  visited.flag(rubySapphireHallOfFame).flag(southernIslandRoamer);
  openImage(visited, "Ruby.sav");
  SpecialEventsSection section(&document);
  EXPECT_EQ(row(section, DistributionEvent::eonTicket)->detailLines(),
            QStringList{QStringLiteral("Southern Island has already been visited on this save.")});
}

TEST_F(SpecialEventsTest, ConfirmingAppliesOnceAndCancelChangesNothing)
{
  quarn::test::Gen3ImageBuilder ready(quarn::GameVariant::emerald);
  ready.flag(emeraldHallOfFame);
  openImage(ready, "Ready.sav");
  SpecialEventsSection section(&document);
  section.show();
  EventRow* eon = row(section, DistributionEvent::eonTicket);
  ASSERT_NE(eon, nullptr);
  EXPECT_EQ(eon->affordance(), EventAffordance::enableButton);
  // Taken before the first click, so it serves as the baseline for both the cancelled and the
  // confirmed run.
  const DocumentState before = stateOf(document);

  // The click returns while the dialog is still open, which lets the test reach it through
  // confirmation() and answer it from code.
  eon->actionButton()->click();
  ASSERT_NE(eon->confirmation(), nullptr);
  EXPECT_EQ(eon->confirmation()->text(), QStringLiteral("Enable Eon Ticket?"));
  eon->confirmation()->reject();
  // No event loop runs in the test, so deferred deletions are flushed by hand before the row is
  // used again.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(stateOf(document), before);

  eon->actionButton()->click();
  ASSERT_NE(eon->confirmation(), nullptr);
  eon->confirmation()->findChild<QPushButton*>(QStringLiteral("event.confirm.apply"))->click();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Exactly one undo step for the whole event, counted from before the cancelled attempt, so a
  // step left by cancelling would fail here too.
  EXPECT_EQ(undoCount(), before.undos + 1);
  // Looked up again so the checks don't rely on the old row pointer outliving the change.
  EventRow* after = row(section, DistributionEvent::eonTicket);
  EXPECT_EQ(after->affordance(), EventAffordance::activeBadge);
  EXPECT_EQ(quarn::eventStatus(save(), DistributionEvent::eonTicket), Status::active());

  // Undo shows the row ready again.
  document.undo();
  // The same section is queried after the undo, so it must follow document changes without being
  // rebuilt by its owner.
  EXPECT_EQ(row(section, DistributionEvent::eonTicket)->affordance(), EventAffordance::enableButton);
}

} // namespace
