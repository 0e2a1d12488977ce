#pragma once

#include <functional>

#include <QAbstractButton>
#include <QDialog>
#include <QString>

class QWidget;

namespace ostrel {

class ChromeButton;

// Opens a mechanics guide by its id ("breeding-basics").
using OpenTolvGuide = std::function<void(const QString& guideID)>;

// Installs the guide-opening action for `root` and everything inside it, including sheets opened on it.
void setOpenTolvGuide(QWidget* root, OpenTolvGuide action);
// The action installed nearest above `widget` (the widget itself, its parents, the windows it was opened on);
// an action that does nothing when none is installed.
OpenTolvGuide openTolvGuide(const QWidget* widget);

// A question-mark button beside a heading that hands its guide id to `action`, or, without one, to the
// guide-opening action installed above it. `help` is its tooltip and accessible name.
class GuideHelpButton : public QAbstractButton {
  Q_OBJECT
public:
  GuideHelpButton(QString guideID, OpenTolvGuide action, const QString& help, QWidget* parent = nullptr);

  QString guideID() const { return guideID_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString guideID_;
  OpenTolvGuide action_;
};

// A reference sheet (guides, trainer, move and location browsers): the content at a fixed size on the sheet
// card, with a close button 12 px from the top-right corner over it; Escape and the button run `onClose`.
class ReferenceSheet : public QDialog {
  Q_OBJECT
public:
  ReferenceSheet(QWidget* parent, QWidget* content, int width, int height, std::function<void()> onClose);

  ChromeButton* closeButton() const { return close_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeCloseButton();

  std::function<void()> onClose_;
  ChromeButton* close_;
};

// A window-modal reference sheet of `width` × `height` on `parent`; open it with `open()`.
ReferenceSheet* tolvReferenceSheet(QWidget* parent, QWidget* content, int width, int height,
                                   std::function<void()> onClose);

} // namespace ostrel
