#pragma once

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QWidget>

#include "QuarnKit/GameData/MoveType.h"

class QLabel;

namespace ostrel {

// A capsule toggle for one option of a row of options: gold when active, 40 % opacity when disabled.
class TolvFilterPill : public QAbstractButton {
  Q_OBJECT
public:
  TolvFilterPill(const QString& title, bool active, bool enabled, QWidget* parent = nullptr);

  void setActive(bool active);
  bool isActive() const { return active_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool active_;
};

// A titled grid of type gems that restricts a list to one type. A click on a gem selects its type, a click on
// the lit gem or on the header's clear button clears the filter. The gems fill as many 28 px columns as the
// width allows. Each gem is named "dozoduz.typeFilter.<raw value>", the clear button
// "dozoduz.typeFilter.clear".
class TolvTypeFilterStrip : public QWidget {
  Q_OBJECT
public:
  TolvTypeFilterStrip(std::vector<quarn::MoveType> types, std::optional<quarn::MoveType> selection,
                      QWidget* parent = nullptr);

  std::optional<quarn::MoveType> selection() const { return selection_; }
  void setSelection(std::optional<quarn::MoveType> selection);
  int columnCount() const { return columns_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  void selectionChanged(std::optional<quarn::MoveType> selection);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void choose(std::optional<quarn::MoveType> selection);
  void refresh();
  void layoutGems();
  int headerHeight() const;

  std::vector<quarn::MoveType> types_;
  std::optional<quarn::MoveType> selection_;
  QWidget* header_ = nullptr;
  QLabel* all_ = nullptr;
  QAbstractButton* clear_ = nullptr;
  std::vector<QAbstractButton*> gems_;
  int columns_ = 1;
};

} // namespace ostrel
