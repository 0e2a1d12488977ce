#pragma once

#include <QString>
#include <QWidget>

#include "QuarnKit/Core/GameVersion.h"
#include "QuarnKit/Gen1/Gen1Save.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace ostrel {

class ChromeButton;
struct SymbolName;
class SaveDocument;

// The trainer card of the Generation I sidebar: version, the editable trainer name, ID, badges, money, play
// time and Pokédex counts. The name commits on Return or Save only; a blank or unchanged name writes nothing.
class Gen1TrainerCard : public QWidget {
  Q_OBJECT
public:
  Gen1TrainerCard(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  // Shows `save`; an open name editor keeps its draft.
  void setSave(const quarn::Gen1Save& save);
  bool isEditingName() const { return editing_; }

private:
  void toggleEditing();
  void commitName();
  void showEditor(bool editing);
  QLabel* statRow(SymbolName icon, const QString& label, const QString& id);

  SaveDocument& document_;
  QString storedName_;
  bool editing_ = false;
  QLabel* nameLabel_;
  QLineEdit* nameField_;
  QLabel* nameLimit_;
  ChromeButton* editButton_;
  QLabel* id_;
  QLabel* badges_;
  QLabel* money_;
  QLabel* playTime_;
  QLabel* dex_;
  QVBoxLayout* layout_;
};

} // namespace ostrel
