#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QAbstractItemView;

namespace ostrel {

// Up and Down in `view` choose the row above or below the chosen one (the first row when none is chosen,
// Home and End the first and the last) through `choose`, which does what a click on the row does; the row
// is scrolled into view. For lists that keep their choice outside the view's own selection.
void chooseRowsWithArrows(QAbstractItemView* view, std::function<std::optional<int>()> chosenRow,
                          std::function<void(int row)> choose);

// The same for a list whose rows carry an ID under `idRole` in the view's model: the chosen row is the one
// holding `chosenID()`, and `choose` gets the ID of the row the arrow reaches.
void chooseIDsWithArrows(QAbstractItemView* view, int idRole,
                         std::function<std::optional<std::int64_t>()> chosenID,
                         std::function<void(std::int64_t id)> choose);

} // namespace ostrel
