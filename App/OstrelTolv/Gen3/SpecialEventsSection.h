#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "QuarnKit/Legality/DistributionEvent.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace ostrel {

class ModalSheet;
class SaveDocument;

// What stands at the right of an event row.
enum class EventAffordance { activeBadge, enableButton, repairButton, lockedBadge, none };

// Active shows the badge; a met prerequisite offers "Repair" for a partial event and "Enable" for an
// available one; an unmet prerequisite shows the lock; an event outside the family offers nothing.
EventAffordance eventAffordance(const quarn::DistributionEventStatus& status,
                                const quarn::EventPrerequisite& prereq);

// "Repair" for a partial event, else "Enable".
QString eventVerb(const quarn::DistributionEventStatus& status);
// "Enable Eon Ticket?".
QString eventConfirmTitle(quarn::DistributionEvent event, const quarn::DistributionEventStatus& status);
QString eventConfirmMessage(quarn::DistributionEvent event, const quarn::DistributionEventStatus& status);

// The events the open save's family could receive, in declaration order; none without a Generation III save.
std::vector<quarn::DistributionEvent> listedEvents(const SaveDocument* document);

// One event: name, what it unlocks, its badge or button, and the lock, repair and note lines.
class EventRow : public QWidget {
  Q_OBJECT
public:
  EventRow(quarn::DistributionEvent event, SaveDocument& document, QWidget* parent = nullptr);
  void refresh();

  quarn::DistributionEvent distributionEvent() const { return event_; }
  EventAffordance affordance() const { return affordance_; }
  // The Enable or Repair button; hidden when the row offers none.
  QAbstractButton* actionButton() const { return button_; }
  QWidget* activeBadge() const { return active_; }
  QWidget* lockedBadge() const { return locked_; }
  // The lock, wrench and note lines shown now.
  QStringList detailLines() const;
  // The open confirmation, while it is shown.
  QMessageBox* confirmation() const { return confirmation_; }

private:
  void confirm();

  quarn::DistributionEvent event_;
  SaveDocument& document_;
  EventAffordance affordance_ = EventAffordance::none;
  QAbstractButton* button_;
  QWidget* active_;
  QWidget* locked_;
  QVBoxLayout* lines_;
  QPointer<QMessageBox> confirmation_;
};

// The Special Events section: the introduction with its guide button and one row per event of the open
// save's family, rebuilt from the loaded save whenever it changes (undo and redo included).
class SpecialEventsSection : public QWidget {
  Q_OBJECT
public:
  explicit SpecialEventsSection(SaveDocument* document, QWidget* parent = nullptr);

  std::vector<EventRow*> rows() const { return rows_; }
  QLabel* emptyLabel() const { return empty_; }
  QAbstractButton* guideButton() const { return guide_; }

private:
  void rebuild();
  void openGuide();

  SaveDocument* document_;
  QAbstractButton* guide_;
  QVBoxLayout* list_;
  QLabel* empty_;
  std::vector<EventRow*> rows_;
  std::vector<quarn::DistributionEvent> listed_;
};

// The "Special Events" sheet on `parent`, 560 × 620: its header, whose close button and Escape run `onClose`,
// over the section, which scrolls. Open it with open().
ModalSheet* specialEventsSheet(SaveDocument* document, std::function<void()> onClose, QWidget* parent);

} // namespace ostrel
