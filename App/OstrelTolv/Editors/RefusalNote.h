#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace ostrel {

class SaveDocument;

// The words of an operation the document refused (its refused signal), said over the bottom of the view the
// player acted in while that view shows: a capsule that goes at the next change of the save, or after a
// while. A child of `host`, which it follows as it resizes.
class RefusalNote : public QWidget {
  Q_OBJECT
public:
  RefusalNote(SaveDocument& document, QWidget* host);

  QString text() const;
  static constexpr int shownMilliseconds = 8000;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  void say(const QString& reason);
  void place();

  QWidget* host_;
  QLabel* label_;
  QTimer timer_;
};

} // namespace ostrel
