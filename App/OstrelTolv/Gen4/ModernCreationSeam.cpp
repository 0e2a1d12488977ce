#include "OstrelTolv/Gen4/ModernCreationSeam.h"

namespace ostrel {

void openModernCreationSheet(SaveDocument&, quarn::GameVersion, int, QWidget*,
                             std::function<void(ModernCreatedSlot)>)
{
}

} // namespace ostrel
