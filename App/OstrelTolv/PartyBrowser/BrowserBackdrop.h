#pragma once

#include <QAbstractButton>

namespace ostrel {

// The dimming layer behind a floating inspector: black at 52 % over the whole pane; activating it closes the
// inspector ("Close Inspector").
class BrowserBackdrop : public QAbstractButton {
  Q_OBJECT
public:
  explicit BrowserBackdrop(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

} // namespace ostrel
