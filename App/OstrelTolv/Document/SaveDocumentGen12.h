#pragma once

// The Generation I and II party operations of SaveDocument, written once for both generations. Included
// only by SaveDocumentGen1.cpp and SaveDocumentGen2.cpp, which instantiate it with their generation's traits:
//
//   Save, SpeciesData                  the generation's save model and species data
//   moveVersion                        the game whose move data gives a move's PP
//   speciesData(document, species)     the document's species data for the generation
//   memberSpecies(save, slot)          the species (as speciesData takes it) of a party member
//   memberMoves(save, slot)            a party member's moves; nothing when the member cannot be read

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {

template <class Gen> class Gen12Operations {
public:
  using Save = typename Gen::Save;
  using SpeciesData = typename Gen::SpeciesData;

  // Commits `change`, given the member's index, on a copy of the save; refused unless `slot` names a member
  // of the party.
  static bool editMember(SaveDocument& document, std::int64_t slot,
                         const std::function<bool(Save&, int)>& change)
  {
    return document.template editSave<Save>([&](Save& save) {
      if (slot < 0 || slot >= save.partyCount())
        return false;
      return change(save, static_cast<int>(slot));
    });
  }

  // Likewise with the member's species data; refused without it.
  static bool editMemberWithData(SaveDocument& document, std::int64_t slot,
                                 const std::function<bool(Save&, int, const SpeciesData&)>& change)
  {
    return editMember(document, slot, [&](Save& save, int member) {
      const auto data = Gen::speciesData(document, Gen::memberSpecies(save, member));
      if (!data)
        return false;
      return change(save, member, *data);
    });
  }

  // The PP of a move; 0 for move 0, an unknown move or no game data.
  static std::int64_t basePP(std::int64_t moveID)
  {
    if (moveID == 0)
      return 0;
    const auto info = GameDataService::shared().move(moveID, Gen::moveVersion);
    return info && info->pp > 0 ? info->pp : 0;
  }

  static bool setTrainerName(SaveDocument& document, const QString& name)
  {
    const std::string text = name.toStdString();
    return document.template editSave<Save>([&](Save& save) {
      save.setTrainerName(text);
      return true;
    });
  }

  static bool heal(SaveDocument& document, std::int64_t slot)
  {
    return editMemberWithData(document, slot, [](Save& save, int member, const SpeciesData& data) {
      const auto moves = Gen::memberMoves(save, member);
      if (!moves)
        return false;
      std::vector<std::int64_t> maxPP;
      for (const auto move : *moves)
        maxPP.push_back(basePP(move));
      save.healParty(member, data.base, maxPP);
      return true;
    });
  }

  // Appends a copy of the member; refused with a full party.
  static bool duplicatePartyMember(SaveDocument& document, std::int64_t slot)
  {
    return editMember(document, slot, [](Save& save, int member) {
      const std::int64_t count = save.partyCount();
      if (count > Save::maxParty - 1)
        return false;
      return save.copyPartyMember(member, static_cast<int>(count));
    });
  }

  static bool setNickname(SaveDocument& document, std::int64_t slot, const QString& name)
  {
    const std::string text = name.toStdString();
    return editMember(document, slot, [&](Save& save, int member) {
      save.setPartyNickname(member, text);
      return true;
    });
  }

  static bool setLevel(SaveDocument& document, std::int64_t slot, std::int64_t level)
  {
    return editMemberWithData(document, slot, [&](Save& save, int member, const SpeciesData& data) {
      save.setPartyLevel(member, level, data.base, data.growth);
      return true;
    });
  }

  // Writes the move with its base PP and no PP Ups, also when the slot already holds it.
  static bool setMove(SaveDocument& document, std::int64_t slot, std::int64_t index, std::int64_t moveID)
  {
    if (index < 0 || index > 3)
      return false;
    return editMember(document, slot, [&](Save& save, int member) {
      save.setPartyMove(member, static_cast<int>(index), moveID, basePP(moveID));
      // The save model leaves a move list the games could not read (an empty first slot, a gap) unchanged.
      const auto moves = Gen::memberMoves(save, member);
      return moves && (*moves)[static_cast<std::size_t>(index)] == moveID;
    });
  }

  static bool setStatExp(SaveDocument& document, std::int64_t slot, std::int64_t index, std::int64_t value)
  {
    if (index < 0 || index > 4)
      return false;
    return editMemberWithData(document, slot, [&](Save& save, int member, const SpeciesData& data) {
      save.setPartyStatExp(member, static_cast<int>(index), value, data.base);
      return true;
    });
  }

  static bool setOTName(SaveDocument& document, std::int64_t slot, const QString& name)
  {
    const std::string text = name.toStdString();
    return editMember(document, slot, [&](Save& save, int member) {
      save.setPartyOTName(member, text);
      return true;
    });
  }

  static bool setOTID(SaveDocument& document, std::int64_t slot, std::int64_t id)
  {
    return editMember(document, slot, [&](Save& save, int member) {
      save.setPartyOTID(member, id);
      return true;
    });
  }

  // The stats are recomputed from the member's species.
  static bool setDVs(SaveDocument& document, std::int64_t slot, std::int64_t attack, std::int64_t defense,
                     std::int64_t speed, std::int64_t special)
  {
    return editMemberWithData(document, slot, [&](Save& save, int member, const SpeciesData& data) {
      save.setPartyDVs(member, attack, defense, speed, special, data.base);
      return true;
    });
  }
};

} // namespace ostrel
