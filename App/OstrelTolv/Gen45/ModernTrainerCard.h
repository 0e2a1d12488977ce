#pragma once

#include "OstrelTolv/PartyBrowser/PartyTrainerCard.h"

class QLabel;

namespace ostrel {

class BrowserBackend;
class Gen4EditField;

// The trainer card of a Generation IV or V sidebar ("<prefix>.trainerCard"): name (edited with Edit/Save),
// ID, money, badges, play time and Pokédex counts. Money and play time are edited in place: the typed text's
// digits are read as a number, the save clamps it; minutes above 59 become 59.
class ModernTrainerCard : public PartyTrainerCard {
  Q_OBJECT
public:
  ModernTrainerCard(BrowserBackend& backend, QWidget* parent = nullptr);

  // Shows the save's current values.
  void refresh();

private:
  void commitMoney(const QString& text);
  void commitHours(const QString& text);
  void commitMinutes(const QString& text);

  BrowserBackend& backend_;
  QLabel* id_;
  QLabel* badges_;
  QLabel* pokedex_;
  Gen4EditField* money_;
  Gen4EditField* hours_;
  Gen4EditField* minutes_;
};

} // namespace ostrel
