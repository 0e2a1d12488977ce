#pragma once

#include <functional>

#include <QObject>
#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

namespace ostrel {

// A question put to the user: a warning with a title, a body and buttons, the first being the default.
struct AlertRequest {
  QString title;
  QString body;
  QStringList buttons;
};

// Closes an alert from outside, as if it had been dismissed: for a question that a newer request replaced.
class AlertDismissal : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;
  void dismiss() { emit dismissed(); }

signals:
  void dismissed();
};

// Every alert of the shell goes through here, so tests can answer them.
namespace Alert {

// Answers the request with the index of the chosen button, or -1 when it was dismissed.
using Presenter = std::function<int(QWidget* parent, const AlertRequest& request)>;

// Asks the user (a window-modal message box, Escape choosing the last button); the test presenter when set.
int ask(QWidget* parent, const AlertRequest& request);
// The same, closed as dismissed (-1) when `dismissal` is told to while the alert is up.
int ask(QWidget* parent, const AlertRequest& request, AlertDismissal* dismissal);
// The message box `ask` shows for the request (the test presenter aside), not yet shown.
QMessageBox* messageBox(QWidget* parent, const AlertRequest& request);
// Replaces the message box; an empty presenter restores it.
void setPresenterForTesting(Presenter presenter);

} // namespace Alert
} // namespace ostrel
