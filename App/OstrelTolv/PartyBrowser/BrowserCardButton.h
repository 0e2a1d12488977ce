#pragma once

#include <functional>

#include <QAbstractButton>

class QPainter;

namespace ostrel {

// A button whose label is a whole laid-out card: child widgets in its layout, a background painted by
// `paintBackground` under them. Child labels and sprites pass clicks on to the button.
class BrowserCardButton : public QAbstractButton {
  Q_OBJECT
public:
  using Painter = std::function<void(QPainter&, const QRectF&, const BrowserCardButton&)>;
  explicit BrowserCardButton(Painter paintBackground, QWidget* parent = nullptr);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Painter paint_;
  bool selected_ = false;
};

} // namespace ostrel
