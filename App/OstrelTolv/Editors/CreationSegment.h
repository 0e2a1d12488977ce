#pragma once

#include <QAbstractButton>
#include <QString>

#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

// One half of a two-way switch or one tab: symbol and title on a gold gradient when selected. It acts when a
// press ends, also when the pointer left it meanwhile.
class CreationSegment : public QAbstractButton {
  Q_OBJECT
public:
  CreationSegment(const QString& title, SymbolName symbol, int fontSize, int radius,
                  QWidget* parent = nullptr);
  void setOn(bool on);
  bool isOn() const { return on_; }
  // A text glyph ("♂") drawn bold at 16 px in its own colour where the symbol would be.
  void setGlyph(const QString& glyph);
  QSize sizeHint() const override;

protected:
  bool hitButton(const QPoint&) const override { return true; }
  void paintEvent(QPaintEvent* event) override;

private:
  SymbolName symbol_;
  QString glyph_;
  int fontSize_;
  int radius_;
  bool on_ = false;
};

} // namespace ostrel
