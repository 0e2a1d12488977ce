#pragma once

#include <QWidget>

namespace ostrel {

// The pane of a feature whose views are not part of the application yet: a card naming it.
class PanePlaceholder : public QWidget {
  Q_OBJECT

public:
  // `ownMargins`: keep clear of the window's edges, for panes the root view does not inset.
  PanePlaceholder(const QString& title, bool ownMargins, QWidget* parent = nullptr);

  const QString& title() const { return title_; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString title_;
  bool ownMargins_;
};

} // namespace ostrel
