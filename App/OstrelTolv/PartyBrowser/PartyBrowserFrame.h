#pragma once

#include <optional>
#include <vector>

#include <QWidget>

class QShortcut;

namespace ostrel {

class BrowserBackdrop;
class ContentBlock;
class ModalFrame;

// What the centre of a Generation I or II browser shows: the party overview or one PC box (0-based).
struct PartyBrowserCenter {
  enum class Kind { party, box };
  Kind kind = Kind::party;
  int box = 0;

  static PartyBrowserCenter party() { return {}; }
  static PartyBrowserCenter boxAt(int index) { return {Kind::box, index}; }
  bool isParty() const { return kind == Kind::party; }
  friend bool operator==(const PartyBrowserCenter& a, const PartyBrowserCenter& b)
  {
    return a.kind == b.kind && (a.kind == Kind::party || a.box == b.box);
  }
};

// The centre after stepping `delta` boxes from `center` among `boxCount` boxes: the party outside the range
// (never wrapping), unchanged on the party or without boxes.
PartyBrowserCenter steppedBox(const PartyBrowserCenter& center, int delta, int boxCount);

// The three columns of a Generation I or II browser: the sidebar, the board and the inspector — a column from
// 1,250 px wide, below that a floating card over a backdrop that closes it. Subclasses hand over the sidebar
// and board once and the current inspector (or none) whenever it changes.
class PartyBrowserFrame : public QWidget {
  Q_OBJECT
public:
  // `prefix` names the backdrop and floating card ("<prefix>.inspectorBackdrop"); the floating card is at
  // most `floatingMaxWidth` × `floatingMaxHeight`.
  PartyBrowserFrame(const QString& prefix, double floatingMaxHeight, QWidget* parent = nullptr,
                    double floatingMaxWidth = 460);

  bool isInspectorFloating() const;

signals:
  void backdropClicked();

protected:
  // The inspector for the member of `party` at `selectedSlot` while the party shows: `current` refreshed in
  // place when it edits that slot, else a new one from `make` (the old one goes); nullptr for none.
  template <class Inspector, class Member, class Make>
  Inspector* syncInspector(Inspector* current, const std::vector<Member>& party,
                           const PartyBrowserCenter& center, std::optional<int> selectedSlot, Make make)
  {
    const Member* selected = nullptr;
    if (center.isParty() && selectedSlot)
      for (const auto& member : party)
        if (member.id == *selectedSlot)
          selected = &member;
    if (current && selected && current->slot() == selected->id) {
      current->refresh(*selected);
      return current;
    }
    if (current) {
      playInspectorExit(selected != nullptr);
      current->hide();
      current->deleteLater();
    }
    return selected ? make(*selected) : nullptr;
  }

  void setColumns(QWidget* sidebar, QWidget* board);
  // Where a new inspector is built: the column, or the floating card below the breakpoint. Building it
  // there spares moving a whole built tree between parents.
  QWidget* inspectorHost() const;
  // Shows `inspector` (owned by the frame from now on) in the column or the floating card; nullptr hides
  // both. An inspector appearing where none was moves in from the trailing edge with a fade (the column) or
  // fades in with a scale from 0.98 over a fading backdrop (the floating card), ease-in-out over 0.2 s.
  void placeInspector(QWidget* inspector);
  // Called while the inspector shown is still in place, just before it goes: it leaves the way it came, or,
  // when `replaced` by another member's, fades into the new one. Nothing plays under reduce motion.
  void playInspectorExit(bool replaced);
  // Called before the board shows another centre (party or a box): the old content fades into the new.
  void playBoardChange();
  void resizeEvent(QResizeEvent* event) override;

private:
  void layoutPanes();

  double floatingMaxHeight_;
  double floatingMaxWidth_;
  ContentBlock* sidebarBlock_ = nullptr;
  ContentBlock* boardBlock_ = nullptr;
  ContentBlock* inspectorBlock_;
  BrowserBackdrop* backdrop_;
  ModalFrame* floating_;
  // Escape closes the floating inspector as a click on the backdrop does; off while nothing floats.
  QShortcut* closeFloating_;
  QWidget* inspector_ = nullptr;
  // Until the first resize the width is unknown; the inspector is then taken to be a column.
  bool sized_ = false;
};

} // namespace ostrel
