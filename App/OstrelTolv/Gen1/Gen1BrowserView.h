#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "OstrelTolv/Gen1/Gen1Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"

namespace ostrel {

class Gen1InspectorView;
class Gen1SidebarView;
class Gen1StorageBoard;
class SaveDocument;

// The pane of an open Generation I save: sidebar, party board or one PC box, and the inspector of the
// selected member. It keeps only what the centre shows and which member is selected; everything else
// follows the document.
class Gen1BrowserView : public PartyBrowserFrame {
  Q_OBJECT
public:
  Gen1BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  const Gen1Center& center() const { return center_; }
  std::optional<int> selectedSlot() const { return selectedSlot_; }
  void setCenter(const Gen1Center& center);
  void setSelectedSlot(std::optional<int> slot);
  // Opens the creation sheet; set by the owner.
  void setCreateAction(std::function<void()> action) { createAction_ = std::move(action); }
  Gen1InspectorView* inspector() const { return inspector_; }

private:
  void refresh();

  SaveDocument& document_;
  quarn::GameVersion version_;
  Gen1Center center_;
  std::optional<int> selectedSlot_;
  std::function<void()> createAction_;

  Gen1SidebarView* sidebar_;
  Gen1StorageBoard* board_;
  Gen1InspectorView* inspector_ = nullptr;
};

} // namespace ostrel
