#pragma once

#include <functional>

#include <QWidget>

namespace ostrel {

// The first-launch question whether the application may look for updates by itself: a card over the
// dimmed window ("update.optIn") with "Not Now" and "Enable Updates".
class UpdateOptInPrompt : public QWidget {
  Q_OBJECT

public:
  UpdateOptInPrompt(std::function<void()> enable, std::function<void()> decline, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

} // namespace ostrel
