#pragma once

#include <optional>
#include <vector>

#include "OstrelTolv/Gen45/BrowserBackend.h"
#include "OstrelTolv/PartyBrowser/PartySidebarView.h"

namespace ostrel {

class ModernTrainerCard;

// The left column of a Generation IV or V browser: trainer card, party rows ("<prefix>.partyRow.<i>") and
// the "PC Boxes" card ("<prefix>.boxJump") of the shown box (box 1 on the party).
class ModernSidebarView : public PartySidebarView {
  Q_OBJECT
public:
  ModernSidebarView(BrowserBackend& backend, QWidget* parent = nullptr);

  void refresh(const std::vector<ModernMember>& party, const PartyBrowserCenter& center,
               const std::optional<ModernSlot>& selected);

private:
  BrowserBackend& backend_;
  ModernTrainerCard* card_;
};

} // namespace ostrel
