#pragma once

#include <cstdint>

#include <QWidget>

#include "OstrelTolv/PartyBrowser/PartyTrainerCard.h"
#include "QuarnKit/Gen2/Gen2Save.h"

namespace ostrel {

// Sixteen badge pips, eight Johto ("gen2.badges.johto") then eight Kanto ("gen2.badges.kanto"), bit 0 first,
// over the caption "<n> / 16 badges  ·  Johto + Kanto"; one accessible element "<n> of 16 badges earned".
class Gen2BadgeRow : public QWidget {
  Q_OBJECT
public:
  explicit Gen2BadgeRow(QWidget* parent = nullptr);
  void setBadges(std::uint8_t johto, std::uint8_t kanto, std::int64_t count);

private:
  class PipGroup;
  PipGroup* johto_;
  PipGroup* kanto_;
  QLabel* caption_;
};

// The trainer card of the Generation II sidebar: the name, ID, money, play time, Pokédex counts and the badge
// row.
class Gen2TrainerCard : public PartyTrainerCard {
  Q_OBJECT
public:
  Gen2TrainerCard(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  // Shows `save`; an open name editor keeps its draft.
  void setSave(const quarn::Gen2Save& save);

private:
  QLabel* id_;
  QLabel* money_;
  QLabel* playTime_;
  QLabel* dex_;
  Gen2BadgeRow* badges_;
};

} // namespace ostrel
