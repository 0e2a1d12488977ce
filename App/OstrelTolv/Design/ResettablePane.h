#pragma once

namespace ostrel {

// A tab's pane that the main window keeps while another tab shows: when shown again it returns to the state
// a newly built pane starts in (search, selection, filters, modes), keeping only its widgets.
class ResettablePane {
public:
  virtual ~ResettablePane() = default;
  // The pane was hidden and is kept: it may put off following the document until it is shown again.
  virtual void putAway() {}
  // Called before the kept pane shows again: it catches up with the document and starts over.
  virtual void showDefaultState() = 0;

protected:
  ResettablePane() = default;
  ResettablePane(const ResettablePane&) = default;
  ResettablePane& operator=(const ResettablePane&) = default;
};

} // namespace ostrel
