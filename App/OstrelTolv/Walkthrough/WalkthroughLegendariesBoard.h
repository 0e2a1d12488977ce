#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Services/WalkthroughBoards.h"
#include "QuarnKit/Core/GameVersion.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace ostrel {

// A verdict's pill text and colour: "2 UNMET" red, "1 UNKNOWN" bronze text, "READY" green.
struct LegendaryVerdictDisplay {
  QString text;
  QColor color;
};
LegendaryVerdictDisplay displayOf(const LegendaryVerdict& verdict);

// One legendary's tile: sprite, name and number, the hint and event lines, and at the right the verdict pill
// and caught mark (with a save) or the route text. A click, Return and the default action call `onTap`.
class LegendaryRowView : public QAbstractButton {
  Q_OBJECT
public:
  LegendaryRowView(const LegendaryRow& row, bool hasSave, std::function<void()> onTap,
                   QWidget* parent = nullptr);
  const LegendaryRow& row() const { return row_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  QWidget* trailing();

  LegendaryRow row_;
  bool hasSave_;
  std::function<void()> onTap_;
};

// The legendaries lens: a header counting what the save caught and one tile per row. A pure view of its
// inputs; `openInDozoduz` receives the species' national number.
class WalkthroughLegendariesBoard : public QWidget {
  Q_OBJECT
public:
  explicit WalkthroughLegendariesBoard(std::function<void(int)> openInDozoduz, QWidget* parent = nullptr);

  // Rebuilds the tiles unless the same rows are already shown.
  void setRows(quarn::GameVersion version, const std::vector<LegendaryRow>& rows, bool hasSave);
  QString subtitle() const;

private:
  std::function<void(int)> openInDozoduz_;
  std::optional<quarn::GameVersion> version_;
  std::vector<LegendaryRow> rows_;
  bool hasSave_ = false;
  bool built_ = false;
  QLabel* subtitle_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* list_ = nullptr;
};

} // namespace ostrel
