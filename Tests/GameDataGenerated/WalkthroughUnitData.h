#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
#include "QuarnKit/Progress/SaveState.h"
#include "QuarnKit/Walkthrough/WalkthroughProgress.h"
#include "QuarnKit/Walkthrough/WalkthroughSQLiteStore.h"

namespace quarn::test {

// A step as the walkthrough store reads it, with its chapter and signals.
struct LoadedStep {
  WalkthroughStep step;
  std::string chapterKey;
  std::string chapterKind;
  std::vector<WalkthroughSignal> signals;
};

// Queries over one version's generated walkthrough: its steps with their chapters, and the gym badges.
class WalkthroughUnitData : public GeneratedDatabaseTest {
protected:
  std::string count(const std::string& sql) const { return firstValue(sql).value_or("NULL"); }

  // Every step of the version in reading order, through the walkthrough store.
  std::vector<LoadedStep> load(GameVersion version) const
  {
    const WalkthroughSQLiteStore store(path_.string());
    std::vector<LoadedStep> out;
    for (const WalkthroughChapter& chapter : store.chapters(version))
      for (const WalkthroughStep& step : store.steps(version, chapter.id))
        out.push_back({step, chapter.key, chapter.kind, store.stepSignals(version, step.id)});
    return out;
  }

  // A subquery of a version's steps with their chapter's kind, title and reading position.
  static std::string stepsOf(const std::string& version)
  {
    return "SELECT s.id, s.key, s.title, s.missable, c.kind, c.title AS chapter_title, c.ord AS chapter_ord, "
           "s.ord AS step_ord, c.ord * 1000 + s.ord AS pos FROM walkthrough_step s JOIN walkthrough_chapter "
           "c "
           "ON c.id = s.chapter_id WHERE c.version = '" +
           version + "'";
  }

  // Every species signal of the version names a species the same step rewards.
  void expectSpeciesSignalsRewarded(const std::string& version) const
  {
    EXPECT_EQ(count("SELECT COUNT(*) FROM walkthrough_step_signal g WHERE g.version = '" + version +
                    "' AND g.kind = 'species_caught' AND NOT EXISTS (SELECT 1 FROM walkthrough_step_reward w "
                    "WHERE w.version = g.version AND w.step_id = g.step_id AND w.kind = 'species' AND "
                    "w.ref = g.param)"),
              "0")
        << version;
  }

  // The version has `badges` gym chapters, and badge n is signalled by exactly one step, in a gym chapter
  // whose title starts with the name of the roster's leader of badge n and a colon.
  void expectEachBadgeInItsLeadersGymChapter(const std::string& version, std::size_t badges) const
  {
    EXPECT_EQ(
        count("SELECT COUNT(*) FROM walkthrough_chapter WHERE version = '" + version + "' AND kind = 'gym'"),
        std::to_string(badges))
        << version;
    const auto rowsByBadge =
        rows("SELECT g.param, COUNT(*), MIN(st.kind), MIN(st.chapter_title), MIN(r.leader_name) "
             "FROM walkthrough_step_signal g JOIN (" +
             stepsOf(version) +
             ") st ON st.id = g.step_id LEFT JOIN gym_roster r ON r.version = g.version AND "
             "IFNULL(r.bracket, 'gym') = 'gym' AND r.rematch = 0 AND r.ord = g.param WHERE g.version = '" +
             version + "' AND g.kind = 'badge' GROUP BY g.param ORDER BY g.param");
    ASSERT_EQ(rowsByBadge.size(), badges) << version;
    for (std::size_t i = 0; i < rowsByBadge.size(); ++i) {
      const std::string& row = rowsByBadge[i];
      const std::string prefix = std::to_string(i + 1) + "|1|gym|";
      ASSERT_EQ(row.rfind(prefix, 0), 0u) << version << ": " << row;
      const std::string rest = row.substr(prefix.size());
      const auto bar = rest.find('|');
      ASSERT_NE(bar, std::string::npos) << version << ": " << row;
      EXPECT_EQ(rest.substr(0, bar).rfind(rest.substr(bar + 1) + ":", 0), 0u)
          << version << " badge " << i + 1 << ": " << row;
    }
  }

  // A story beat of which the save keeps no fact the program reads: it carries no signal, comes after `proven`
  // and before `later` in reading order, is still open for a save whose furthest proof is `proven`'s step and is
  // presumed once a save proves `later`.
  void expectBeatPresumedOnceALaterStepIsProven(GameVersion version, const std::string& beat,
                                                const std::string& proven, const std::string& later,
                                                const SaveState& atProven, const SaveState& atLater) const
  {
    SCOPED_TRACE(beat);
    const auto steps = load(version);
    std::vector<WalkthroughProgress::Item> items;
    for (const LoadedStep& s : steps)
      items.push_back({s.step.id, s.step.key, s.step.missable, s.signals});
    const auto indexOf = [&](const std::string& key) {
      return static_cast<std::int64_t>(
          std::find_if(items.begin(), items.end(), [&](const auto& i) { return i.key == key; }) - items.begin());
    };
    const auto at = indexOf(beat);
    ASSERT_LT(static_cast<std::size_t>(at), items.size());
    EXPECT_TRUE(items[static_cast<std::size_t>(at)].stepSignals.empty());
    EXPECT_LT(indexOf(proven), at);
    EXPECT_LT(at, indexOf(later));
    ASSERT_LT(static_cast<std::size_t>(indexOf(later)), items.size());

    const WalkthroughProgress before(items, atProven, {});
    EXPECT_EQ(before.frontierIndex(), indexOf(proven));
    EXPECT_EQ(before.state(items[static_cast<std::size_t>(at)].id), WalkthroughStepState::open);
    const WalkthroughProgress after(items, atLater, {});
    EXPECT_GE(after.frontierIndex(), indexOf(later));
    EXPECT_EQ(after.state(items[static_cast<std::size_t>(at)].id), WalkthroughStepState::presumed);
  }

  // The badge numbers in the order the version's steps signal them.
  std::vector<std::string> badgesInReadingOrder(const std::string& version) const
  {
    return column("SELECT g.param FROM walkthrough_step_signal g JOIN (" + stepsOf(version) +
                  ") st ON st.id = g.step_id WHERE g.version = '" + version +
                  "' AND g.kind = 'badge' ORDER BY st.chapter_ord, st.step_ord");
  }
};

} // namespace quarn::test
