#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "OstrelTolv/Editors/ChoicePicker.h"
#include "OstrelTolv/Editors/PickerPopup.h"

namespace ostrel::test {

// The titles a choice picker offers, in order.
inline QStringList pickerTitles(const ChoicePicker* picker)
{
  QStringList titles;
  for (const auto& choice : picker->choices())
    titles << choice.title;
  return titles;
}

// Chooses the first row titled `title`, as a click on it does; false when no row has that title.
inline bool pickTitled(ChoicePicker* picker, const QString& title)
{
  for (const auto& choice : picker->choices())
    if (choice.title == title) {
      picker->pick(choice.id);
      return true;
    }
  return false;
}

// Types `query` into the open picker's search field and presses Return, as a player does.
inline void typeAndReturn(ChoicePicker* picker, const QString& query)
{
  QLineEdit* field = picker->popup()->searchField();
  QTest::keyClicks(field, query);
  QTest::keyClick(field, Qt::Key_Return);
}

} // namespace ostrel::test
