#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "OstrelTolv/Gen45/BrowserBackend.h"
#include "OstrelTolv/PartyBrowser/PartyBrowserFrame.h"
#include "OstrelTolv/PartyBrowser/PartyStorageBoard.h"

class QGridLayout;
class QMimeData;
class QStackedLayout;

namespace ostrel {

// The centre of a Generation IV or V browser: the party overview ("<prefix>.partyCard.<i>" for members,
// "<prefix>.createCard.<n>" (1-based) for free slots) or one PC box ("<prefix>.boxCell.<b>.<s>") with arrows
// that step through the boxes and leave to the party at either end. Clicking a box cell, occupied or free,
// selects its slot. Every occupied cell can be dragged onto any cell on screen; the document moves or swaps.
class ModernStorageBoard : public QWidget {
  Q_OBJECT
public:
  explicit ModernStorageBoard(BrowserBackend& backend, QWidget* parent = nullptr);

  void refresh(const std::vector<ModernMember>& party, const PartyBrowserCenter& center,
               const std::optional<ModernSlot>& selected);

  // A drop of `data` on `target`: accepted only for this process's payload naming another occupied slot,
  // and only when the document carries the transfer out.
  bool drop(const QMimeData* data, const ModernSlot& target);

signals:
  void centerRequested(const ostrel::PartyBrowserCenter& center);
  void slotChosen(const ostrel::ModernSlot& slot);
  void createRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildPartyPage();
  void refreshParty(const std::vector<ModernMember>& party, const std::optional<ModernSlot>& selected);
  void refreshBox(int index, const std::optional<ModernSlot>& selected);
  void step(int delta);
  // The occupied slot an arrow key moves to from `from` on the page shown, if any.
  std::optional<ModernSlot> arrowTarget(const ModernSlot& from, int key) const;
  // Gives the keyboard focus to the cell of `slot` on the page shown.
  void focusCell(const ModernSlot& slot);
  // Makes `cell` a drop target for `slot` and, when `draggable`, a drag source.
  void wire(QWidget* cell, const ModernSlot& slot, bool draggable);

  BrowserBackend& backend_;
  QString prefix_;
  QStackedLayout* pages_;
  QGridLayout* partyGrid_;
  BoxPageParts box_;
  PartyBrowserCenter center_;
  QPoint pressPosition_;
};

} // namespace ostrel
