#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/TypeStyle.h"
#include "QuarnKit/Core/StatTypes.h"

namespace ostrel {

// One stat: its label, a capsule bar in the stat's tint (full at 200) and the value.
class TolvStatBar : public QWidget {
  Q_OBJECT
public:
  TolvStatBar(StatKind kind, std::int64_t value, std::optional<QString> labelOverride = std::nullopt,
              QWidget* parent = nullptr);

  QString labelText() const;
  // The bar's track inside the widget.
  QRectF trackRect() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  StatKind kind_;
  std::int64_t value_;
  std::optional<QString> labelOverride_;
};

// A species' base stats: a bar per stat (one "Spc" bar in the one-special layout), the total as given, and
// the effort-value yield as chips when it has any.
class TolvBaseStatsGrid : public QWidget {
  Q_OBJECT
public:
  TolvBaseStatsGrid(const quarn::BaseStats& stats, std::int64_t total,
                    std::optional<quarn::BaseStats> evYield = std::nullopt, bool oneSpecial = false,
                    QWidget* parent = nullptr);
};

} // namespace ostrel
