#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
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

inline void pressKey(QWidget* target, int key)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
}

} // namespace gridfix
