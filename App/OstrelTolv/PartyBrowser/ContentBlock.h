#pragma once

#include <QWidget>

namespace ostrel {

// One pane of a save browser or workbench framed as a content block: the content (may be null) clipped to a
// rounded rectangle, black at `fillOpacity` behind it, a 1 px hairline inside its edge above it and a soft
// drop shadow below. The shadow is painted by the block itself in its margins (no graphics effect), so the
// block is larger than its card by `shadowMargins()`.
class ContentBlock : public QWidget {
  Q_OBJECT
public:
  ContentBlock(QWidget* content, double radius, double fillOpacity, QWidget* parent = nullptr);

  QWidget* content() const { return content_; }
  // Replaces the content (the old one is deleted); null leaves the block empty.
  void setContent(QWidget* content);
  // The card's rectangle inside the widget.
  QRect cardRect() const;
  static QMargins shadowMargins() { return {6, 4, 6, 10}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  class Border;
  void maskContent();
  // Starts drawing the chrome for the block's size (see ChromeCache::prepare).
  void prepareChrome();
  QWidget* content_;
  Border* border_;
  double radius_;
  double fillOpacity_;
};

// The frame of a content block around `content`, as every browser applies it to its panes.
ContentBlock* contentBlock(QWidget* content, double radius, double fillOpacity);

} // namespace ostrel
