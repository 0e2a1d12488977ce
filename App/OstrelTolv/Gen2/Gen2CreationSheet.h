#pragma once

#include "OstrelTolv/PartyBrowser/PartyCreationSheet.h"

namespace ostrel {

// "Generate a Pokémon" for a Generation II save: the Generation I sheet plus a held item and friendship,
// with the species, move and item choices of the Generation II catalogs. Window-modal, 560 × 740; open it
// with open().
class Gen2CreationSheet : public PartyCreationSheet {
  Q_OBJECT
public:
  Gen2CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent = nullptr);

  std::int64_t heldItem() const { return heldItem_; }
  std::int64_t friendship() const { return friendship_; }
  // The held-item picker, filled as when it opens.
  ChoicePicker* heldItemPicker();

protected:
  std::vector<quarn::TolvListItem> speciesOptions() const override;
  std::vector<MoveChoice> moveOptions() const override;
  std::int64_t partyCount() const override;
  bool commit() override;
  void refreshOwn() override;

private:
  std::int64_t heldItem_ = 0;
  std::int64_t friendship_ = 70;

  QLabel* heldItemLabel_;
  ChoicePicker* heldItemPicker_ = nullptr;
  QLabel* friendshipLabel_;
  BronzeStepper* friendshipStepper_;
};

} // namespace ostrel
