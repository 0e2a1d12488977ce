#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

#include "OstrelTolv/Design/Tolv/TolvStyle.h"

// Small builders the Dozoduz views share: transparent boxes and labels.
namespace ostrel::dozoduz::kit {

// A transparent widget with a vertical (or horizontal) box of `spacing` and no margins.
inline QWidget* box(QBoxLayout::Direction direction, int spacing, QBoxLayout** layout,
                    QWidget* parent = nullptr)
{
  auto* widget = new QWidget(parent);
  widget->setAttribute(Qt::WA_TranslucentBackground);
  auto* l = new QBoxLayout(direction, widget);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(spacing);
  *layout = l;
  return widget;
}

// A plain-text label; `wrap` lets it take as many lines as it needs.
inline QLabel* text(const QString& content, double size, QFont::Weight weight, const QColor& color,
                    bool wrap = false)
{
  QLabel* label = tolv::label(content, tolv::font(size, weight), color);
  label->setWordWrap(wrap);
  if (wrap)
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  return label;
}

} // namespace ostrel::dozoduz::kit
