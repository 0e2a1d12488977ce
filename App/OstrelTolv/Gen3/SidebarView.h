#pragma once

#include <optional>
#include <vector>

#include <QPoint>
#include <QWidget>

#include "OstrelTolv/Document/SlotLocation.h"

class QLabel;
class QMimeData;
class QVBoxLayout;

namespace quarn {
class GBASave;
}

namespace ostrel {

class BoxJumpCard;
class BrowserModel;
class PartyRow;
class SaveDocument;
class TrainerCard;

// The save file's card: the family's emblem, its name and "ID: 01234   Time: 7:05".
class SaveFileCard : public QWidget {
  Q_OBJECT
public:
  explicit SaveFileCard(QWidget* parent = nullptr);

  void setSave(const quarn::GBASave& save);
  // "<hours>:<minutes, two digits>".
  static QString timeText(long long hours, long long minutes);
  static QString familyName(const quarn::GBASave& save);
  QString lineText() const;

private:
  QWidget* emblemHolder_ = nullptr;
  QLabel* family_ = nullptr;
  QLabel* line_ = nullptr;
};

// The workbench's left column: the save file card, the trainer card, the party as rows (select, drag and
// drop) and the card that jumps to a box. It reads the document's save on each revision.
class SidebarView : public QWidget {
  Q_OBJECT
public:
  SidebarView(SaveDocument& document, BrowserModel& browser, QWidget* parent = nullptr);

  // The box the jump card names: the shown box, else the save's current box, clamped to 0…13.
  static int shownBoxIndex(const BrowserModel& browser, const quarn::GBASave& save);

  SaveFileCard* saveFileCard() const { return saveFile_; }
  TrainerCard* trainerCard() const { return trainer_; }
  const std::vector<PartyRow*>& partyRows() const { return rows_; }
  BoxJumpCard* boxJumpCard() const { return jump_; }

  // A drop of slot payload `data` on party row `index`; true when accepted.
  bool dropOnRow(int index, const QMimeData* data);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refresh();
  void refreshRows();
  void refreshJumpCard();

  SaveDocument& document_;
  BrowserModel& browser_;
  SaveFileCard* saveFile_ = nullptr;
  TrainerCard* trainer_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::vector<PartyRow*> rows_;
  QVBoxLayout* jumpHolder_ = nullptr;
  BoxJumpCard* jump_ = nullptr;
  std::optional<QPoint> pressPos_;
};

} // namespace ostrel
