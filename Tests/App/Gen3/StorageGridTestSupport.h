#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QWidget>

#include "App/Document/Gen3DocumentFixture.h"

namespace gridfix {

// An Emerald save's contents: the party, boxed records and box names.
inline g3fix::SaveContents saveWith(std::vector<quarn::Pk3> party, std::vector<g3fix::BoxEntry> boxed = {},
                                    std::vector<std::pair<int, std::string>> boxNames = {})
{
  g3fix::SaveContents contents;
  contents.party = std::move(party);
  contents.boxed = std::move(boxed);
  contents.boxNames = std::move(boxNames);
  return contents;
}

// Types `text` into `target`, one key press per character.
inline void typeInto(QWidget* target, const QString& text)
{
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &press);
  }
}

// Delivers a drag of `data` entering `target` at `pos` and dropping there, as the platform's drag does;
// answers whether the drop was accepted.
inline bool dropOn(QWidget* target, const QPoint& pos, const QMimeData* data)
{
  QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(pos), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

inline void pressKey(QWidget* target, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

} // namespace gridfix
