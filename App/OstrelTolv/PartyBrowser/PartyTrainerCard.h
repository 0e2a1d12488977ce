#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ostrel {

class ChromeButton;
struct SymbolName;
class SaveDocument;

// The trainer card of a Generation I, II, IV or V sidebar ("<prefix>.trainerCard"): version and the editable
// trainer name; subclasses add their statistics lines. The name commits on Return or Save only; an unchanged
// name writes nothing, nor does a blank one unless the card writes blank names (Generations IV and V, where
// the card then shows "—"). The field takes any length: the save keeps what its name field holds.
class PartyTrainerCard : public QWidget {
  Q_OBJECT
public:
  bool isEditingName() const { return editing_; }

protected:
  // `writeName` stores a trimmed, changed name; with `writesBlankName` an all-blank name too.
  PartyTrainerCard(SaveDocument& document, quarn::GameVersion version, const QString& prefix,
                   bool writesBlankName, std::function<void(const QString&)> writeName,
                   QWidget* parent = nullptr);

  // Shows the stored name; an open name editor keeps its draft.
  void setStoredName(const QString& name);
  // A statistics line: icon, label, and the value label it returns ("<prefix>.trainerCard.<id>").
  QLabel* statRow(SymbolName icon, const QString& label, const QString& id);
  // The leading part of a statistics line, icon and label, stretched to take the value at its end.
  static QHBoxLayout* iconRow(SymbolName icon, const QString& label);
  QVBoxLayout* cardLayout() const { return layout_; }

private:
  void toggleEditing();
  void commitName();
  void showEditor(bool editing);

  SaveDocument& document_;
  QString prefix_;
  std::function<void(const QString&)> writeName_;
  bool writesBlankName_;
  QString storedName_;
  bool editing_ = false;
  QLabel* nameLabel_;
  QLineEdit* nameField_;
  ChromeButton* editButton_;
  QVBoxLayout* layout_;
};

} // namespace ostrel
