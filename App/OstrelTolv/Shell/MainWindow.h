#pragma once

#include <optional>

#include <QMainWindow>
#include <QRect>
#include <QSize>
#include <QTimer>

namespace ostrel {

class SaveDocument;
class UserDefaults;

// The one main window ("main"): native decorations, the document's edited mark and file, the frame kept
// under "OstrelTolvMainWindow", and a question before unsaved edits are lost by closing it.
class MainWindow : public QMainWindow {
  Q_OBJECT

public:
  // The content size of a first launch on a screen whose available area is `available`.
  static QSize firstContentSize(const QRect& available);
  // The smallest content size, 1100 by 720, never larger than `available`.
  static QSize minimumContentSize(const QRect& available);

  MainWindow(SaveDocument& document, UserDefaults& defaults, QWidget* parent = nullptr);

  // Restores the saved frame, or sizes and centres the window for a first launch on `available` (the
  // window's screen when not given). Also sets the minimum size.
  void configure(std::optional<QRect> available = std::nullopt);
  // Stores the frame under "OstrelTolvMainWindow".
  void saveFrame();
  // Closing without the unsaved-edits question (quitting after the first paint).
  void setConfirmsClose(bool confirms) { confirmsClose_ = confirms; }

protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void followDocument();
  // The frame is stored shortly after the user has moved or resized the window.
  void scheduleFrameSave();

  SaveDocument& document_;
  UserDefaults& defaults_;
  bool confirmsClose_ = true;
  bool configured_ = false;
  QTimer frameSave_;
};

} // namespace ostrel
