#pragma once

#include <memory>
#include <optional>

#include "OstrelTolv/Gen45/BrowserBackend.h"
#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"

namespace ostrel {

class ModernSidebarView;
class ModernStorageBoard;

// The pane of an open Generation IV or V save: sidebar, party board or one PC box, and the inspector of the
// selected slot. It keeps only the centre and the selection; both survive edits, undo and another save of
// the same generation, and a selection whose slot no longer holds a Pokémon shows no inspector.
class ModernBrowserView : public PartyBrowserFrame {
  Q_OBJECT
public:
  ModernBrowserView(std::unique_ptr<BrowserBackend> backend, QWidget* parent = nullptr);
  ~ModernBrowserView() override;

  BrowserBackend& backend() const { return *backend_; }
  const PartyBrowserCenter& center() const { return center_; }
  const std::optional<ModernSlot>& selectedSlot() const { return selected_; }
  void setCenter(const PartyBrowserCenter& center);
  void setSelectedSlot(const std::optional<ModernSlot>& slot);
  // Presents the creation sheet; the Pokémon it adds is shown in its container and selected.
  void presentCreation();
  // The inspector shown, if any.
  QWidget* inspector() const { return inspector_; }
  ModernStorageBoard* board() const { return board_; }

private:
  void refresh();
  // Shows `party` (read once by the caller) and the centre, then the inspector.
  void showParty(const std::vector<ModernMember>& party);
  void syncInspector();

  std::unique_ptr<BrowserBackend> backend_;
  PartyBrowserCenter center_;
  std::optional<ModernSlot> selected_;
  ModernSidebarView* sidebar_;
  ModernStorageBoard* board_;
  QWidget* inspector_ = nullptr;
  // The slot the inspector was built for.
  std::optional<ModernSlot> inspectedSlot_;
};

} // namespace ostrel
