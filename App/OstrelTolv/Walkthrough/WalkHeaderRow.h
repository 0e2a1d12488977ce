#pragma once

#include <functional>
#include <vector>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "OstrelTolv/Services/LoadedSave.h"
#include "QuarnKit/Core/GameVersion.h"

class QHBoxLayout;
class QLineEdit;
class QMenu;

namespace ostrel {

class WalkRoundButton;

// The collapsible search of the header row: the field and its clear button while open or holding text, and
// the magnifier toggle. It edits the text and the open flag through its callbacks and shows what it is given.
class WalkSearchField : public QWidget {
  Q_OBJECT
public:
  explicit WalkSearchField(QWidget* parent = nullptr);

  // Shows the text and the open flag without reporting them back.
  void showState(const QString& text, bool expanded);
  QLineEdit* field() const { return field_; }
  void focusField();

signals:
  void textEdited(const QString& text);
  void expandedToggled(bool expanded);

private:
  QLineEdit* field_;
  WalkRoundButton* clear_;
  WalkRoundButton* toggle_;
  bool expanded_ = false;
};

// The version menu's face: map symbol, version label and, when there is a choice, the up-down chevron.
class WalkVersionButton : public QAbstractButton {
  Q_OBJECT
public:
  explicit WalkVersionButton(QWidget* parent = nullptr);
  void setFace(const QString& label, bool ambiguous);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool ambiguous_ = false;
};

// The first row of the walkthrough: title, search, version menu and the open save's trainer summary.
class WalkHeaderRow : public QWidget {
  Q_OBJECT
public:
  explicit WalkHeaderRow(QWidget* parent = nullptr);

  // The face label: both names of a two-version choice, else the resolved version's name.
  static QString versionLabel(quarn::GameVersion version, const std::vector<quarn::GameVersion>& candidates);

  void showState(const LoadedSave& save, quarn::GameVersion version,
                 const std::vector<quarn::GameVersion>& candidates);
  WalkSearchField* search() const { return search_; }
  WalkVersionButton* versionButton() const { return versionButton_; }
  QMenu* versionMenu() const { return menu_; }

signals:
  void versionChosen(quarn::GameVersion version);

private:
  void showSummary(const LoadedSave& save);

  WalkSearchField* search_;
  WalkVersionButton* versionButton_;
  QMenu* menu_;
  QWidget* summary_;
  QHBoxLayout* summaryLayout_;
  QString summaryKey_;
};

} // namespace ostrel
