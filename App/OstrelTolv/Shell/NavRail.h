#pragma once

#include <array>

#include <QAbstractButton>
#include <QWidget>

#include "OstrelTolv/Design/SymbolIcon.h"
#include "OstrelTolv/Shell/AppTab.h"

namespace ostrel {

// One art tile of the navigation rail: the feature's tile, a gold glow when it is the selected one. Its
// object name is "nav." followed by the feature's name, which is also its tooltip and accessible name.
class RailButton : public QAbstractButton {
  Q_OBJECT

public:
  RailButton(QString art, SymbolName fallbackSymbol, const QString& help, QWidget* parent = nullptr);

  bool isActive() const { return isChecked(); }
  void setActive(bool active) { setChecked(active); }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QString art_;
  SymbolName fallbackSymbol_;
};

// The narrow strip of five feature tiles on the leading side of the main window, with the game-data
// provenance mark under them while the Dozoduz or the Item Tolv is shown.
class NavRail : public QWidget {
  Q_OBJECT

public:
  // The tooltip of the provenance mark.
  static QString provenanceText();

  explicit NavRail(QWidget* parent = nullptr);

  AppTab tab() const { return tab_; }
  // Shows `tab` as the selected one; emits nothing.
  void setTab(AppTab tab);
  // A tile's action: asks for the tab, also when it is the selected one.
  void select(AppTab tab);

signals:
  void tabSelected(AppTab tab);

private:
  AppTab tab_ = AppTab::workbench;
  std::array<RailButton*, 5> buttons_{};
  QWidget* provenanceMark_ = nullptr;
};

} // namespace ostrel
