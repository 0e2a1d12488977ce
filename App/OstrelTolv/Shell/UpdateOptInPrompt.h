#pragma once

#include <functional>

#include <QWidget>

namespace ostrel {

// The first-launch question whether the application may look for updates by itself: a card over the
// window dimmed to black at 72 % ("update.optIn"), naming the release server `host`, with "Not Now" and
// "Enable Updates". It takes all input over its parent and follows its size.
class UpdateOptInPrompt : public QWidget {
  Q_OBJECT

public:
  UpdateOptInPrompt(std::function<void()> enable, std::function<void()> decline, const QString& host,
                    QWidget* parent = nullptr);

  // "Ostrel Tolv can quietly check <host> for new releases, download them, and ask before installing."
  static QString sentence(const QString& host);

protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace ostrel
