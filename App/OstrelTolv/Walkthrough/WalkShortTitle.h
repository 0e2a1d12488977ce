#pragma once

#include <QString>

namespace ostrel::WalkShortTitle {

// Spaces, tabs and the other Unicode space separators trimmed from both ends; line breaks stay.
QString trimSpaces(const QString& text);
// Number of user-perceived characters.
qsizetype graphemeCount(const QString& text);
// A compact title: the head before the first "—", ":" or " - " that leaves one, else the title itself when
// shorter than 23 characters, else its first 20 characters with "…".
QString of(const QString& title);

} // namespace ostrel::WalkShortTitle
