#include "OstrelTolv/Shell/Alert.h"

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

int askWithMessageBox(QWidget* parent, const AlertRequest& request, AlertDismissal* dismissal)
{
  QMessageBox box(QMessageBox::Warning, request.title, request.body, QMessageBox::NoButton, parent);
  box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  std::vector<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < request.buttons.size(); ++i) {
    const bool last = i + 1 == request.buttons.size();
    auto* button = box.addButton(request.buttons[i],
                                 i == 0 ? QMessageBox::AcceptRole
                                        : (last ? QMessageBox::RejectRole : QMessageBox::ActionRole));
    buttons.push_back(button);
  }
  if (!buttons.empty()) {
    box.setDefaultButton(qobject_cast<QPushButton*>(buttons.front()));
    box.setEscapeButton(buttons.back());
  }
  if (dismissal)
    QObject::connect(dismissal, &AlertDismissal::dismissed, &box, [&box] { box.done(-1); });
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i])
      return static_cast<int>(i);
  return -1;
}

} // namespace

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
