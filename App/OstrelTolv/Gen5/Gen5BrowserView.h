#pragma once

#include "OstrelTolv/Gen45/ModernBrowserView.h"

namespace ostrel {

// The pane of an open Generation V save (Black, White, Black 2, White 2): 24 boxes.
class Gen5BrowserView : public ModernBrowserView {
  Q_OBJECT
public:
  Gen5BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr)
      : ModernBrowserView(makeGen5Backend(document, version), parent)
  {
  }
};

} // namespace ostrel
