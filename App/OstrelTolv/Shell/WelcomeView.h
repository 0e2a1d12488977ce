#pragma once

#include <functional>

#include <QWidget>

namespace ostrel {

// The card that invites the user to open a save while none is open.
class WelcomeView : public QWidget {
  Q_OBJECT

public:
  explicit WelcomeView(std::function<void()> openAction, QWidget* parent = nullptr);

  static QString subtitle();
};

} // namespace ostrel
