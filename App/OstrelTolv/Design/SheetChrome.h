#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QPainter>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/BronzeChrome.h"

class QPainter;
class QShortcut;

namespace ostrel {

class ChromeButton;

// Runs `onClose` when Escape is pressed anywhere in `owner`'s window (the sheet's cancel action).
QShortcut* installEscapeClose(QWidget* owner, std::function<void()> onClose);

// Gives `sheet` the fixed size `size`, or as much of it as the shown window of its parent holds, so that no
// part of a sheet lies beyond the window it covers; what does not fit is the content's to scroll. The bound
// follows the window as it is shown or resized and the sheet as it changes parent.
void fitSheetToWindow(QDialog* sheet, QSize size);

// The card every sheet is drawn on: the ink gradient with a faint bronze glow at the top (none with reduce
// transparency), clipped to a rounded rectangle with a strong hairline. Children are laid out in it.
class ModalFrame : public QWidget {
  Q_OBJECT
public:
  explicit ModalFrame(double radius = 18, QWidget* parent = nullptr);

  double radius() const { return radius_; }
  static void paint(QPainter& painter, const QRectF& rect, double radius, bool reduceTransparency);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  double radius_;
};

// A window-modal sheet whose whole surface is a `ModalFrame`; put the content in `frame()`'s layout and open
// it with `open()`.
class ModalSheet : public QDialog {
  Q_OBJECT
public:
  explicit ModalSheet(QWidget* parent, double radius = 18);

  ModalFrame* frame() const { return frame_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ModalFrame* frame_;
};

// A window-modal sheet on `parent` whose card holds `content` at the content's size, or as much of it as the
// window holds; open it with `open()`.
ModalSheet* sheetAround(QWidget* content, QWidget* parent, double radius = 16);

// The head of a sheet: an optional leading view, the gold title with an optional subtitle, and the close
// button
// ("Close"), which Escape also presses.
class ModalHeader : public QWidget {
  Q_OBJECT
public:
  ModalHeader(const QString& title, const std::optional<QString>& subtitle, QWidget* leading,
              std::function<void()> onClose, QWidget* parent = nullptr);

  ChromeButton* closeButton() const { return close_; }

private:
  std::function<void()> onClose_;
  ChromeButton* close_;
};

// A titled card of lists and inspectors: black at 20 % with a hairline border, or the selection colour's
// border and glow when selected. The card is drawn 4 px inside the widget to leave its shadow room.
class PanelCard : public QFrame {
  Q_OBJECT
public:
  explicit PanelCard(double radius = 12, bool selected = false, const QColor& selectionColor = QColor(),
                     QWidget* parent = nullptr);

  void setSelected(bool selected);
  static constexpr int shadowMargin = 4;
  static void paint(QPainter& painter, const QRectF& card, double radius, bool selected,
                    const QColor& selectionColor);
  // Starts drawing on the pool what `paint` will draw in `widget`'s paint with `hints`, once its size is known.
  static void prepare(const QWidget& widget, QPainter::RenderHints hints, const QRectF& card, double radius,
                      bool selected, const QColor& selectionColor);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QRectF cardRect() const;

  double radius_;
  bool selected_;
  QColor selectionColor_;
};

// The recessed ground of text fields and menus.
class FieldWell : public QFrame {
  Q_OBJECT
public:
  explicit FieldWell(double radius = 8, QWidget* parent = nullptr);
  static void paint(QPainter& painter, const QRectF& rect, double radius);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  double radius_;
};

// The tinted halo and floor shadow under a sprite occupying `content`.
void paintSpritePedestal(QPainter& painter, const QRectF& content, const QColor& tint);

// A sprite slot with its pedestal: paints the pedestal behind its children when enabled, nothing otherwise.
class SpritePedestal : public QWidget {
  Q_OBJECT
public:
  SpritePedestal(const QColor& tint, bool enabled, QWidget* parent = nullptr);

  void setTint(const QColor& tint);
  void setPedestalEnabled(bool enabled);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor tint_;
  bool enabled_;
};

// A titled section: an optional accessory, the section heading, then the content at full width.
class CodexSection : public QWidget {
  Q_OBJECT
public:
  CodexSection(const QString& title, const QColor& tint, QWidget* content, QWidget* accessory = nullptr,
               QWidget* parent = nullptr);
};

// A one-pixel hairline between sections.
class CodexDivider : public QWidget {
  Q_OBJECT
public:
  explicit CodexDivider(QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// A pane's caption with an optional upper-cased suffix.
class PaneTitleLabel : public QWidget {
  Q_OBJECT
public:
  PaneTitleLabel(const QString& text, const std::optional<QString>& suffix = std::nullopt,
                 QWidget* parent = nullptr);
};

// A muted section caption.
class SectionLabel : public BronzeSectionHeader {
  Q_OBJECT
public:
  explicit SectionLabel(const QString& text, QWidget* parent = nullptr);
};

} // namespace ostrel
