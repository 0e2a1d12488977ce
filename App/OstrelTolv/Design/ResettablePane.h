#pragma once

namespace ostrel {

// A tab's pane that the main window keeps while another tab shows: when shown again it returns to the state
// a newly built pane starts in (search, selection, filters, modes), keeping only its widgets.
class ResettablePane {
public:
  virtual ~ResettablePane() = default;
  virtual void showDefaultState() = 0;

protected:
  ResettablePane() = default;
  ResettablePane(const ResettablePane&) = default;
  ResettablePane& operator=(const ResettablePane&) = default;
};

} // namespace ostrel
