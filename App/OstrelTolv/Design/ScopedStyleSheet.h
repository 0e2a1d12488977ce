#pragma once

#include <functional>

#include <QHash>
#include <QObject>
#include <QString>

class QApplication;
class QWidget;

namespace ostrel {

// Gives a style sheet to the widgets its rules select instead of to the whole application. Under an
// application style sheet every widget is styled through the sheet and restyled, with its whole subtree,
// each time it is put into a parent, which costs more than building the rest of a large view. Here a
// selected widget carries the sheet in front of its own (its own rules come later, so they win at equal
// specificity) and its descendants inherit it as they would from the application; a selected widget inside
// one that carries the sheet inherits it too. A widget given a sheet of its own later keeps the rules.
class ScopedStyleSheet : public QObject {
  Q_OBJECT

public:
  using Selects = std::function<bool(const QWidget&)>;

  // Installs the sheet on the application. A widget `selects` accepts gets it when it is polished; one
  // `wraps` accepts gets it as its first child is added, so the parts it builds in its constructor are
  // built and laid out under it, as under an application style sheet. Only a widget whose style change
  // handling does not need those parts may be wrapped. Later calls do nothing.
  static void install(QApplication& app, QString sheet, Selects selects, Selects wraps);
  // The whole sheet a widget carries because of this (the rules, then its own), or an empty string.
  static QString carried(const QWidget& widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  ScopedStyleSheet(QString sheet, Selects selects, Selects wraps, QObject* parent);
  bool insideCarrier(const QWidget& widget) const;
  void apply(QWidget& widget);

  QString sheet_;
  Selects selects_;
  Selects wraps_;
  // The widgets that carry the sheet, with the whole sheet each was given.
  QHash<const QObject*, QString> carriers_;
};

} // namespace ostrel
