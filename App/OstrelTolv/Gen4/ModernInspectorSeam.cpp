#include "OstrelTolv/Gen4/ModernInspectorSeam.h"

namespace ostrel {

QWidget* makeModernInspector(const ModernInspectorContext&, QWidget*)
{
  return nullptr;
}

} // namespace ostrel
