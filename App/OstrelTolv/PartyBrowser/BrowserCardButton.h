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
  // Called with the button whenever its size changes, to start drawing its background on the pool.
  void setPrepareBackground(std::function<void(const BrowserCardButton&)> prepare);

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  Painter paint_;
  std::function<void(const BrowserCardButton&)> prepare_;
  bool selected_ = false;
};

} // namespace ostrel
