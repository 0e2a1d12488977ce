#include "LayoutCheck.h"

#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>

namespace ostrel::screenshots {

namespace {

// Overlaps and shortfalls up to this many pixels are anti-aliasing and rounding, not faults.
constexpr int slack = 2;

struct TextWidget {
  QWidget* widget;
  QRect visible;  // in the root's coordinates
  QWidget* cover; // the nearest ancestor marked "coversBelow", or null
};

QString nameOf(const QWidget* widget)
{
  QString name = widget->objectName();
  if (name.isEmpty())
    name = QString::fromLatin1(widget->metaObject()->className());
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    text = label->text();
  else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    text = button->text();
  else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
    text = edit->text().isEmpty() ? edit->placeholderText() : edit->text();
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (text.size() > 40)
    text = text.left(39) + QChar(0x2026);
  return name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

QString textOf(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return label->pixmap().isNull() ? label->text() : QString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
    return button->text();
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
    return edit->text().isEmpty() ? edit->placeholderText() : edit->text();
  return {};
}

// The part of `widget` that can be seen, in `root`'s coordinates; nullopt when nothing is.
std::optional<QRect> visibleRect(QWidget* widget, QWidget* root)
{
  if (!widget->isVisibleTo(root) || widget->width() <= 0 || widget->height() <= 0)
    return std::nullopt;
  QRect rect(widget->mapTo(root, QPoint(0, 0)), widget->size());
  for (QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
    rect &= QRect(up->mapTo(root, QPoint(0, 0)), up->size());
  rect &= root->rect();
  if (rect.width() <= slack || rect.height() <= slack)
    return std::nullopt;
  return rect;
}

QWidget* coverOf(QWidget* widget, QWidget* root)
{
  for (QWidget* up = widget; up && up != root; up = up->parentWidget())
    if (up->property("coversBelow").toBool())
      return up;
  return nullptr;
}

// Whether the text needs more room than the widget has. Labels that wrap need their height for the width;
// the others their text's width (and a line's height).
std::optional<QString> shortfall(QWidget* widget)
{
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
      return std::nullopt;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(label->width());
      if (needed > label->height() + slack)
        return QStringLiteral("needs %1 px of height, has %2").arg(needed).arg(label->height());
      return std::nullopt;
    }
    const QSize needed = label->minimumSizeHint();
    if (needed.width() > label->width() + slack)
      return QStringLiteral("needs %1 px of width, has %2").arg(needed.width()).arg(label->width());
    const int lineHeight = label->fontMetrics().height();
    if (room.height() + slack < lineHeight)
      return QStringLiteral("needs %1 px of height, has %2").arg(lineHeight).arg(room.height());
    return std::nullopt;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    // A button that shows its text through child labels is checked through those labels.
    if (button->text().isEmpty() || !button->findChildren<QLabel*>().isEmpty())
      return std::nullopt;
    const int needed = button->fontMetrics().horizontalAdvance(button->text());
    if (needed > button->width() + slack)
      return QStringLiteral("text needs %1 px, button has %2").arg(needed).arg(button->width());
  }
  return std::nullopt;
}

bool related(const QWidget* a, const QWidget* b)
{
  return a->isAncestorOf(b) || b->isAncestorOf(a);
}

} // namespace

QStringList layoutFaults(QWidget* root)
{
  std::vector<TextWidget> texts;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (!qobject_cast<QLabel*>(widget) && !qobject_cast<QAbstractButton*>(widget) &&
        !qobject_cast<QLineEdit*>(widget))
      continue;
    if (textOf(widget).trimmed().isEmpty())
      continue;
    if (const auto rect = visibleRect(widget, root))
      texts.push_back({widget, *rect, coverOf(widget, root)});
  }
  QStringList faults;
  for (const TextWidget& t : texts)
    if (const auto why = shortfall(t.widget))
      faults << QStringLiteral("clipped: %1 (%2)").arg(nameOf(t.widget), *why);
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const TextWidget& a = texts[i];
      const TextWidget& b = texts[j];
      if (related(a.widget, b.widget) || a.cover != b.cover)
        continue;
      const QRect both = a.visible & b.visible;
      if (both.width() > slack && both.height() > slack)
        faults << QStringLiteral("overlap: %1 and %2").arg(nameOf(a.widget), nameOf(b.widget));
    }
  return faults;
}

} // namespace ostrel::screenshots
