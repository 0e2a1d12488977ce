#pragma once

#include <functional>
#include <variant>

#include "OstrelTolv/Document/SaveDocument.h"
#include "QuarnKit/Core/GameVersion.h"

class QWidget;

namespace ostrel {

class ModernCreationSheet;

using ModernCreatedSlot = std::variant<SaveDocument::Gen4Slot, SaveDocument::Gen5Slot>;

// Presents the Generation IV or V creation sheet (`generation` 4 or 5) over `window`; `onCreate` receives
// the slot of the Pokémon the sheet added.
void openModernCreationSheet(SaveDocument& document, quarn::GameVersion version, int generation,
                             QWidget* window, std::function<void(ModernCreatedSlot)> onCreate);

// Each generation's creation sheet over `window`, not yet open; its own folder defines it, so the shared code
// includes neither generation.
ModernCreationSheet* makeGen4CreationSheet(SaveDocument& document, quarn::GameVersion version,
                                           std::function<void(ModernCreatedSlot)> onCreate, QWidget* window);
ModernCreationSheet* makeGen5CreationSheet(SaveDocument& document, quarn::GameVersion version,
                                           std::function<void(ModernCreatedSlot)> onCreate, QWidget* window);

} // namespace ostrel
