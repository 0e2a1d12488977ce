#include "OstrelTolv/Gen45/ModernInspectorSeam.h"

#include "OstrelTolv/Gen45/ModernInspectorView.h"

namespace ostrel {

QWidget* makeModernInspector(const ModernInspectorContext& context, QWidget* parent)
{
  // The generation is the slot's; an empty slot has no inspector.
  if (!ModernInspectorBackend(context.document, context.version, context.slot).read())
    return nullptr;
  return new ModernInspectorView(context.document, context.version, context.slot, context.dismiss, parent);
}

bool retargetModernInspector(QWidget* inspector, const ModernInspectorContext& context)
{
  auto* view = qobject_cast<ModernInspectorView*>(inspector);
  return view && &view->backend().document() == &context.document &&
         view->backend().version() == context.version && view->retarget(context.slot);
}

} // namespace ostrel
