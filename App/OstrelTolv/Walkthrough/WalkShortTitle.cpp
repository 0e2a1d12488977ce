/*
 * Shortens titles by cutting at a separator or after a number of graphemes, so that a letter with
 * its combining marks is not split.
 */
#include "OstrelTolv/Walkthrough/WalkShortTitle.h"

#include <QTextBoundaryFinder>

namespace ostrel::WalkShortTitle {

namespace {

bool isSpace(QChar c)
{
  return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

// The offset after the first `count` graphemes.
qsizetype graphemeOffset(const QString& text, qsizetype count)
{
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype seen = 0;
  while (seen < count && finder.toNextBoundary() >= 0)
    ++seen;
  // position() is -1 once the finder has run past the last boundary, so a text with fewer
  // graphemes than asked for gives its whole length.
  return finder.position() < 0 ? text.size() : finder.position();
}

} // namespace

QString trimSpaces(const QString& text)
{
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isSpace(text.at(begin)))
    ++begin;
  while (end > begin && isSpace(text.at(end - 1)))
    --end;
  return text.mid(begin, end - begin);
}

qsizetype graphemeCount(const QString& text)
{
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype count = 0;
  while (finder.toNextBoundary() >= 0)
    ++count;
  return count;
}

QString of(const QString& title)
{
  // The separators are tried in this order, not by where they stand, so "A: B — C" gives "A: B".
  // An empty head moves on to the next separator.
  for (const QString& separator : {QStringLiteral("—"), QStringLiteral(":"), QStringLiteral(" - ")}) {
    const qsizetype at = title.indexOf(separator);
    if (at < 0)
      continue;
    const QString head = trimSpaces(title.left(at));
    if (!head.isEmpty())
      return head;
  }
  // 22 graphemes stay whole; 23 become 20 and the ellipsis.
  if (graphemeCount(title) < 23)
    return title;
  return trimSpaces(title.left(graphemeOffset(title, 20))) + QStringLiteral("…");
}

} // namespace ostrel::WalkShortTitle
