#pragma once

#include <functional>
#include <optional>

#include "OstrelTolv/Gen2/Gen2Presentation.h"
#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"

namespace ostrel {

class Gen2InspectorView;
class Gen2SidebarView;
class Gen2StorageBoard;
class SaveDocument;

// The pane of an open Generation II save: sidebar, party board or one of the 14 PC boxes, and the inspector
// of the selected member. It keeps only what the centre shows and which member is selected.
class Gen2BrowserView : public PartyBrowserFrame {
  Q_OBJECT
public:
  Gen2BrowserView(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  const Gen2Center& center() const { return center_; }
  std::optional<int> selectedSlot() const { return selectedSlot_; }
  void setCenter(const Gen2Center& center);
  void setSelectedSlot(std::optional<int> slot);
  // Opens the creation sheet; set by the owner.
  void setCreateAction(std::function<void()> action) { createAction_ = std::move(action); }
  Gen2InspectorView* inspector() const { return inspector_; }

private:
  void refresh();

  SaveDocument& document_;
  quarn::GameVersion version_;
  Gen2Center center_;
  std::optional<int> selectedSlot_;
  std::function<void()> createAction_;

  Gen2SidebarView* sidebar_;
  Gen2StorageBoard* board_;
  Gen2InspectorView* inspector_ = nullptr;
};

} // namespace ostrel
