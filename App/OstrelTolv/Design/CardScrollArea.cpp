/*
 * Assembles a scroll area whose layers are all left unfilled, and hands back both the area and the
 * column to fill.
 */
#include "OstrelTolv/Design/CardScrollArea.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "OstrelTolv/Design/SlimScrollbar.h"

namespace ostrel {

// The area has no parent yet, so the caller must place or own it; it in turn owns the content and
// column. The column pointer is written unconditionally and must not be null.
QScrollArea* cardScrollArea(const QString& objectName, const QMargins& margins, int spacing,
                            QVBoxLayout** column)
{
  auto* scroll = new QScrollArea;
  scroll->setObjectName(objectName);
  scroll->setFrameShape(QFrame::NoFrame);
  // Makes the content follow the viewport's width.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->viewport()->setAttribute(Qt::WA_TranslucentBackground);
  slimBronzeScrollbar(scroll);
  auto* content = new QWidget;
  content->setAttribute(Qt::WA_TranslucentBackground);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  scroll->setWidget(content);
  // setWidget turns the background fill on; the card shows through instead.
  content->setAutoFillBackground(false);
  *column = layout;
  return scroll;
}

} // namespace ostrel
