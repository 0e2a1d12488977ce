#pragma once

#include <QString>

namespace ostrel {

// The display form of a place identifier: a space before a number that follows a lowercase character
// ("Route101" → "Route 101"); everything else unchanged. Works on user-perceived characters.
QString prettifiedPlaceName(const QString& text);

} // namespace ostrel
