#include "OstrelTolv/Presentation/PlaceName.h"

#include <QList>
#include <QTextBoundaryFinder>

namespace ostrel {

namespace {

// A character (grapheme cluster) is numeric when its first code point has a Unicode numeric value.
bool isNumeric(const QString& cluster)
{
  const char32_t cp = cluster.toUcs4().value(0);
  return QChar::isDigit(cp) || QChar::digitValue(cp) >= 0 || QChar::category(cp) == QChar::Number_Letter ||
         QChar::category(cp) == QChar::Number_Other || QChar::category(cp) == QChar::Number_DecimalDigit;
}

// Lowercase: one code point with the Lowercase property, or a cased character that lowercasing leaves
// unchanged.
bool countsAsLowercase(const QString& cluster)
{
  const QList<uint> cps = cluster.toUcs4();
  if (cps.size() == 1 && QChar::isLower(cps[0]))
    return true;
  const bool cased =
      (cps.size() == 1 && (QChar::isLower(cps[0]) || QChar::isUpper(cps[0]) || QChar::isTitleCase(cps[0]))) ||
      cluster.toUpper() != cluster;
  return cased && cluster.toLower() == cluster;
}

} // namespace

QString prettifiedPlaceName(const QString& text)
{
  QString result;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype start = 0;
  QString previous;
  bool first = true;
  while (finder.toNextBoundary() != -1) {
    const qsizetype end = finder.position();
    const QString cluster = text.mid(start, end - start);
    if (!first && isNumeric(cluster) && countsAsLowercase(previous))
      result += QLatin1Char(' ');
    result += cluster;
    previous = cluster;
    first = false;
    start = end;
  }
  return result;
}

} // namespace ostrel
