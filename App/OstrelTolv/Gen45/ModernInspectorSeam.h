#pragma once

#include <functional>
#include <variant>

#include "OstrelTolv/Document/SaveDocument.h"
#include "QuarnKit/Core/GameVersion.h"

class QWidget;

namespace ostrel {

// What the Generation IV and V browsers hand their inspector: the document, the browser's game version,
// the generation (4 or 5) and the selected slot, which holds a Pokémon when the inspector is asked for.
struct ModernInspectorContext {
  SaveDocument& document;
  quarn::GameVersion version;
  int generation;
  std::variant<SaveDocument::Gen4Slot, SaveDocument::Gen5Slot> slot;
  // Called after a deposit, withdrawal or release moved the Pokémon out of the slot: the browser clears its
  // selection.
  std::function<void()> dismiss = {};
};

// The inspector of the context's slot, parented to `parent`; nullptr leaves the browser's inspector column
// empty. The browser builds one for a first selection, keeps it while the selection stays and hands it
// another occupied slot with `retargetModernInspector`; the inspector follows the document's changes to its
// slot itself.
QWidget* makeModernInspector(const ModernInspectorContext& context, QWidget* parent);

// Shows the context's slot in `inspector`, one `makeModernInspector` built (its dismiss action stays); false
// when it cannot (an empty slot, another generation or container): the browser then builds a new one.
bool retargetModernInspector(QWidget* inspector, const ModernInspectorContext& context);

} // namespace ostrel
