#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "QuarnKit/Engines/InGameScoreEngine.h"

namespace ostrel {

// The factor list of a score: grade, caption and figure, then one row per factor with its signed points.
class TolvScoreBreakdown : public QWidget {
  Q_OBJECT
public:
  TolvScoreBreakdown(const QString& caption, const quarn::InGameScore& score, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;
};

// One in-game score: a caption, a ring gauge with the score and its letter, and the grade's word. A click
// opens a popup under the badge with the breakdown; a score without factors disables the badge.
class TolvScoreBadge : public QWidget {
  Q_OBJECT
public:
  TolvScoreBadge(const QString& caption, const quarn::InGameScore& score, QWidget* parent = nullptr);

  void setScore(const quarn::InGameScore& score);
  const quarn::InGameScore& score() const { return score_; }
  // The open popup, or null.
  QWidget* breakdownPopup() const { return popup_; }
  bool isBreakdownShown() const { return popup_ && popup_->isVisible(); }
  void toggleBreakdown();

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void refresh();
  void openBreakdown();
  QRectF gaugeRect() const;

  QString caption_;
  quarn::InGameScore score_;
  QPointer<QWidget> popup_;
};

} // namespace ostrel
