#pragma once

#include <QWidget>

namespace ostrel {

// The pane of a feature whose views are not part of the application yet: a card naming it.
class PanePlaceholder : public QWidget {
  Q_OBJECT

public:
  PanePlaceholder(const QString& title, QWidget* parent = nullptr);

  const QString& title() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString title_;
};

} // namespace ostrel
