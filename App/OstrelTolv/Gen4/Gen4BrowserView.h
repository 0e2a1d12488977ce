#pragma once

#include "OstrelTolv/Gen45/ModernBrowserView.h"

namespace ostrel {

// The pane of an open Generation IV save (Diamond, Pearl, Platinum, HeartGold, SoulSilver): 18 boxes.
class Gen4BrowserView : public ModernBrowserView {
  Q_OBJECT
public:
  Gen4BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr)
      : ModernBrowserView(makeGen4Backend(document, version), parent)
  {
  }
};

} // namespace ostrel
