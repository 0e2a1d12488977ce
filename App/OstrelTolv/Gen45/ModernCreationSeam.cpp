#include "OstrelTolv/Gen45/ModernCreationSeam.h"

#include <utility>

#include "OstrelTolv/Gen45/ModernCreationSheet.h"

namespace ostrel {

void openModernCreationSheet(SaveDocument& document, quarn::GameVersion version, int generation,
                             QWidget* window, std::function<void(ModernCreatedSlot)> onCreate)
{
  ModernCreationSheet* sheet = nullptr;
  if (generation == 4)
    sheet = makeGen4CreationSheet(document, version, std::move(onCreate), window);
  else if (generation == 5)
    sheet = makeGen5CreationSheet(document, version, std::move(onCreate), window);
  if (!sheet)
    return;
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->open();
}

} // namespace ostrel
