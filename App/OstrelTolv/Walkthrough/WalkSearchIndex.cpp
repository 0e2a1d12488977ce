#include "OstrelTolv/Walkthrough/WalkSearchIndex.h"

namespace ostrel {

QString WalkSearchText::trimWhitespaceAndNewlines(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).isSpace())
    ++begin;
  while (end > begin && text.at(end - 1).isSpace())
    --end;
  return text.mid(begin, end - begin);
}

QString WalkSearchText::folded(const QString& text)
{
  return text.normalized(QString::NormalizationForm_C).toLower().normalized(QString::NormalizationForm_C);
}

QString WalkSearchText::query(const QString& typed)
{
  return folded(trimWhitespaceAndNewlines(typed));
}

WalkSearchIndex::WalkSearchIndex(const WalkthroughSpine& spine)
{
  for (const auto& chapter : spine.chapters) {
    chapterTitles_[chapter.id] = WalkSearchText::folded(QString::fromStdString(chapter.title));
    auto& ids = stepsByChapter_[chapter.id];
    for (const auto& step : spine.steps(chapter.id)) {
      steps_[step.id] = StepText{WalkSearchText::folded(QString::fromStdString(step.title)),
                                 WalkSearchText::folded(QString::fromStdString(step.body)), chapter.id};
      ids.push_back(step.id);
    }
  }
}

bool WalkSearchIndex::stepMatches(const QString& query, std::int64_t stepID) const
{
  if (query.isEmpty())
    return true;
  const auto it = steps_.find(stepID);
  if (it == steps_.end())
    return false;
  if (it->second.title.contains(query) || it->second.body.contains(query))
    return true;
  const auto chapter = chapterTitles_.find(it->second.chapterID);
  return chapter != chapterTitles_.end() && chapter->second.contains(query);
}

bool WalkSearchIndex::chapterMatches(const QString& query, std::int64_t chapterID) const
{
  if (query.isEmpty())
    return true;
  const auto title = chapterTitles_.find(chapterID);
  if (title != chapterTitles_.end() && title->second.contains(query))
    return true;
  const auto ids = stepsByChapter_.find(chapterID);
  if (ids == stepsByChapter_.end())
    return false;
  for (std::int64_t id : ids->second) {
    const auto& text = steps_.at(id);
    if (text.title.contains(query) || text.body.contains(query))
      return true;
  }
  return false;
}

} // namespace ostrel
