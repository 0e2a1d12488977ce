#pragma once

#include <QColor>
#include <QFrame>
#include <QPainter>
#include <QLabel>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPainter;
class QToolButton;

namespace ostrel {

// A search field: a magnifying glass, the text and, while there is text, a clear button ("Clear search").
class BronzeSearchField : public QWidget {
  Q_OBJECT
public:
  explicit BronzeSearchField(const QString& placeholder, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  QLineEdit* lineEdit() const { return edit_; }
  QToolButton* clearButton() const { return clear_; }

signals:
  void textChanged(const QString& text);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QLineEdit* edit_;
  QToolButton* clear_;
};

// A card background: the content padded 14 on a dark rounded card with a hairline border (2 px with increased
// contrast; an opaque panel with reduce transparency). Put the content in its layout.
class BronzeInspectorCard : public QFrame {
  Q_OBJECT
public:
  explicit BronzeInspectorCard(QWidget* parent = nullptr);
  static void paint(QPainter& painter, const QRectF& rect, bool reduceTransparency, bool increasedContrast);
  // Starts drawing on the pool what `paint` will draw in `widget`'s paint with `hints`, once its size is known.
  static void prepare(const QWidget& widget, QPainter::RenderHints hints, const QRectF& rect,
                      bool reduceTransparency, bool increasedContrast);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The ground of a browser pane: the canvas colour with a faint raised veil (the plain canvas with reduce
// transparency).
class BronzePanel : public QWidget {
  Q_OBJECT
public:
  explicit BronzePanel(QWidget* parent = nullptr);
  static void paint(QPainter& painter, const QRectF& rect, bool reduceTransparency);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// An upper-case, letter-spaced section heading in `tint`.
class BronzeSectionHeader : public QLabel {
  Q_OBJECT
public:
  BronzeSectionHeader(const QString& title, const QColor& tint, double size, QWidget* parent = nullptr);

  void setTitle(const QString& title);
};

// The selection ring of tiles (radius 10) and compact rows (radius 8): a 1.5 px inside border inset by 1.5,
// bronze highlight when selected, clear otherwise.
void paintBronzeSelectionRing(QPainter& painter, const QRectF& rect, bool isSelected, double cornerRadius);

} // namespace ostrel
