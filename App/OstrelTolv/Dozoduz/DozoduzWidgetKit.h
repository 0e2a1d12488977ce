#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QWidget>

#include "OstrelTolv/Design/Tolv/TolvStyle.h"

// Small builders the Dozoduz views share: transparent boxes and labels.
namespace ostrel::dozoduz::kit {

// A transparent widget holding `layout` with `spacing` and no margins.
template <class Layout> QWidget* boxWith(Layout* layout, int spacing, QWidget* widget)
{
  widget->setAttribute(Qt::WA_TranslucentBackground);
  widget->setLayout(layout);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  return widget;
}

// A transparent widget with a vertical box (a QVBoxLayout) of `spacing` and no margins.
inline QWidget* vbox(int spacing, QVBoxLayout** layout, QWidget* parent = nullptr)
{
  *layout = new QVBoxLayout;
  return boxWith(*layout, spacing, new QWidget(parent));
}

// A transparent widget with a horizontal box (a QHBoxLayout) of `spacing` and no margins.
inline QWidget* hbox(int spacing, QHBoxLayout** layout, QWidget* parent = nullptr)
{
  *layout = new QHBoxLayout;
  return boxWith(*layout, spacing, new QWidget(parent));
}

// A transparent box in `direction`: a QVBoxLayout top to bottom, a QHBoxLayout left to right, so the layout
// is of the class its direction names.
inline QWidget* box(QBoxLayout::Direction direction, int spacing, QBoxLayout** layout,
                    QWidget* parent = nullptr)
{
  if (direction == QBoxLayout::TopToBottom)
    *layout = new QVBoxLayout;
  else if (direction == QBoxLayout::LeftToRight)
    *layout = new QHBoxLayout;
  else
    *layout = new QBoxLayout(direction);
  return boxWith(*layout, spacing, new QWidget(parent));
}

// A plain-text label; `wrap` lets it take as many lines as it needs.
inline QLabel* text(const QString& content, double size, QFont::Weight weight, const QColor& color,
                    bool wrap = false)
{
  QLabel* label = tolv::label(content, tolv::font(size, weight), color);
  label->setWordWrap(wrap);
  if (wrap) {
    // A new size policy replaces the height for width that word wrapping set.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    label->setSizePolicy(policy);
  }
  return label;
}

// Lets the column's ground show through a scroll area and its content.
inline void clearScrollGround(QScrollArea* area)
{
  area->setFrameShape(QFrame::NoFrame);
  for (QWidget* w : {static_cast<QWidget*>(area), area->viewport(), area->widget()}) {
    if (!w)
      continue;
    w->setAutoFillBackground(false);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Base, Qt::transparent);
    w->setPalette(palette);
  }
}

// A label on a filled rounded rectangle (pills, tags and badges).
class PillLabel : public QLabel {
public:
  PillLabel(const QString& content, const QFont& font, const QColor& ink, const QColor& fill, double radius,
            QMargins padding)
      : fill_(fill), radius_(radius)
  {
    setText(content);
    setTextFormat(Qt::PlainText);
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(padding);
    tolv::setLabelColor(this, ink);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

protected:
  void paintEvent(QPaintEvent* event) override
  {
    {
      QPainter p(this);
      p.setRenderHint(QPainter::Antialiasing);
      p.setPen(Qt::NoPen);
      p.setBrush(fill_);
      const double r = radius_ < 0 ? height() / 2.0 : radius_;
      p.drawRoundedRect(QRectF(rect()), r, r);
    }
    QLabel::paintEvent(event);
  }

private:
  QColor fill_;
  double radius_;
};

} // namespace ostrel::dozoduz::kit
