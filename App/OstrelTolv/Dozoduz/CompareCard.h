#pragma once

#include <optional>

#include <QColor>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"

namespace ostrel {

// A tinted strip under a compare card's heading.
struct CompareBanner {
  SymbolName icon;
  QString text;
  QColor tint;
};

// "DIFFERS" on a gold capsule, or "IDENTICAL" on a dark one with a hairline.
class DiffBadge : public QWidget {
  Q_OBJECT
public:
  explicit DiffBadge(bool differs, QWidget* parent = nullptr);

  bool differs() const { return differs_; }
  QString text() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool differs_;
};

// One section of the compare sheet: the heading with its difference badge, an optional banner, the content
// and an optional footnote, on a dark panel outlined in gold with a faint gold glow when the sides differ.
class CompareCard : public QWidget {
  Q_OBJECT
public:
  CompareCard(const QString& title, bool differs, const std::optional<CompareBanner>& banner,
              const std::optional<QString>& footnote, QWidget* content, QWidget* parent = nullptr);

  bool differs() const { return differs_; }
  DiffBadge* badge() const { return badge_; }
  // Room left around the panel for its glow.
  static constexpr int glowMargin = 6;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool differs_;
  DiffBadge* badge_;
};

// The two halves of a card body: equal widths, both starting at the top, a hairline between them.
QWidget* splitBody(QWidget* leading, QWidget* trailing);
// The quiet placeholder of a side column: a light symbol above a centred line.
QWidget* placeholderCell(SymbolName icon, const QString& text);

} // namespace ostrel
