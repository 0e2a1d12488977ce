#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QLabel>
#include <QLocale>
#include <QStringList>
#include <QWidget>

#include "OstrelTolv/Records/RecordComponents.h"

// Reading the records views back in tests: texts of labels by object name, in creation order.
namespace recfix {

// English (United States) grouping for every records test.
class EnglishLocale : public ::testing::Environment {
public:
  void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};
inline ::testing::Environment* const englishLocale = ::testing::AddGlobalTestEnvironment(new EnglishLocale);

// The text of a label or a shrinking label.
inline QString textOf(const QWidget* widget)
{
  if (const auto* label = qobject_cast<const QLabel*>(widget))
    return label->text();
  if (const auto* shrinking = qobject_cast<const ostrel::records::ShrinkingLabel*>(widget))
    return shrinking->text();
  return {};
}

// Texts of the descendants named `name`, in creation order.
inline QStringList texts(const QWidget* root, const QString& name)
{
  QStringList out;
  for (const QWidget* child : root->findChildren<QWidget*>(name))
    out << textOf(child);
  return out;
}

// Every label text under `root`, in creation order.
inline QStringList allTexts(const QWidget* root)
{
  QStringList out;
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    const QString t = textOf(child);
    if (!t.isEmpty())
      out << t;
  }
  return out;
}

// Object names of the direct-or-deeper descendants whose name starts with `prefix`, in creation order.
inline QStringList namesStartingWith(const QWidget* root, const QString& prefix)
{
  QStringList out;
  for (const QWidget* child : root->findChildren<QWidget*>()) {
    if (child->objectName().startsWith(prefix))
      out << child->objectName();
  }
  return out;
}

// The (label, value) texts of the stat rows under `root`.
inline std::vector<std::pair<QString, QString>> statRows(const QWidget* root)
{
  std::vector<std::pair<QString, QString>> out;
  for (const QWidget* row : root->findChildren<QWidget*>(QStringLiteral("statRow")))
    out.emplace_back(texts(row, QStringLiteral("label")).value(0),
                     texts(row, QStringLiteral("value")).value(0));
  return out;
}

inline std::string str(const QString& s)
{
  return s.toStdString();
}

} // namespace recfix
