#include "OstrelTolv/Desktop/Alert.h"

#include <memory>
#include <vector>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace ostrel::Alert {
namespace {

Presenter& testPresenter()
{
  static Presenter presenter;
  return presenter;
}

// The index of a message box button in its request.
constexpr const char* buttonIndex = "ostrel.alertButton";

int askWithMessageBox(QWidget* parent, const AlertRequest& request, AlertDismissal* dismissal)
{
  const std::unique_ptr<QMessageBox> box(messageBox(parent, request));
  if (dismissal)
    QObject::connect(dismissal, &AlertDismissal::dismissed, box.get(), [&box] { box->done(-1); });
  box->exec();
  const QAbstractButton* clicked = box->clickedButton();
  return clicked && clicked->property(buttonIndex).isValid() ? clicked->property(buttonIndex).toInt() : -1;
}

} // namespace

QMessageBox* messageBox(QWidget* parent, const AlertRequest& request)
{
  auto* box =
      new QMessageBox(QMessageBox::Warning, request.title, request.body, QMessageBox::NoButton, parent);
  box->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  std::vector<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < request.buttons.size(); ++i) {
    const bool last = i + 1 == request.buttons.size();
    auto* button = box->addButton(request.buttons[i],
                                  i == 0 ? QMessageBox::AcceptRole
                                         : (last ? QMessageBox::RejectRole : QMessageBox::ActionRole));
    button->setProperty(buttonIndex, static_cast<int>(i));
    buttons.push_back(button);
  }
  if (!buttons.empty()) {
    box->setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box->setEscapeButton(buttons.back());
  }
  return box;
}

int ask(QWidget* parent, const AlertRequest& request)
{
  return ask(parent, request, nullptr);
}

int ask(QWidget* parent, const AlertRequest& request, AlertDismissal* dismissal)
{
  if (testPresenter())
    return testPresenter()(parent, request);
  return askWithMessageBox(parent, request, dismissal);
}

void setPresenterForTesting(Presenter presenter)
{
  testPresenter() = std::move(presenter);
}

} // namespace ostrel::Alert
