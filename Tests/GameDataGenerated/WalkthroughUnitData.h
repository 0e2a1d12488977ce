#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDataGenerated/GeneratedDatabase.h"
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

  // The badge numbers in the order the version's steps signal them.
  std::vector<std::string> badgesInReadingOrder(const std::string& version) const
  {
    return column("SELECT g.param FROM walkthrough_step_signal g JOIN (" + stepsOf(version) +
                  ") st ON st.id = g.step_id WHERE g.version = '" + version +
                  "' AND g.kind = 'badge' ORDER BY st.chapter_ord, st.step_ord");
  }
};

} // namespace quarn::test
