#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <QString>

#include "OstrelTolv/Companions/WalkthroughModel.h"

namespace ostrel {

namespace WalkSearchText {
// `text` without whitespace or line breaks at either end.
QString trimWhitespaceAndNewlines(const QString& text);
// Lower case in composed form, the shape both sides of a search comparison take.
QString folded(const QString& text);
// A typed query ready for matching: trimmed, then folded; empty matches everything.
QString query(const QString& typed);
} // namespace WalkSearchText

// The folded texts of one spine, built once per spine load so a keystroke only folds the query.
class WalkSearchIndex {
public:
  WalkSearchIndex() = default;
  explicit WalkSearchIndex(const WalkthroughSpine& spine);

  // `query` is folded (WalkSearchText::query); an empty query matches.
  bool stepMatches(const QString& query, std::int64_t stepID) const;
  bool chapterMatches(const QString& query, std::int64_t chapterID) const;

private:
  struct StepText {
    QString title;
    QString body;
    std::int64_t chapterID = 0;
  };
  std::unordered_map<std::int64_t, QString> chapterTitles_;
  std::unordered_map<std::int64_t, StepText> steps_;
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> stepsByChapter_;
};

} // namespace ostrel
