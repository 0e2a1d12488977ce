#include "OstrelTolv/Gen1/Gen1CreationSheet.h"

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {

Gen1CreationSheet::Gen1CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyCreationSheet(document, version,
                         {.prefix = QStringLiteral("gen1"),
                          .height = 720,
                          .species = 1,
                          .otNameLength = quarn::Gen1Save::maxTrainerNameLength},
                         parent)
{
  // First appearance: the OT of the open save and the moves of species 1 at level 5.
  const auto* save = std::get_if<quarn::Gen1Save>(&document.loaded());
  start(save ? QString::fromStdString(save->trainerName()) : QString(), save ? save->trainerID() : 0);
}

std::vector<quarn::TolvListItem> Gen1CreationSheet::speciesOptions() const
{
  if (const auto& store = DozoduzService::shared().store())
    return store->speciesList(version());
  return {};
}

std::vector<MoveChoice> Gen1CreationSheet::moveOptions() const
{
  return Gen1MoveCatalog::options(species(), version(), moves());
}

std::int64_t Gen1CreationSheet::partyCount() const
{
  const auto* save = std::get_if<quarn::Gen1Save>(&document().loaded());
  return save ? save->partyCount() : -1;
}

bool Gen1CreationSheet::commit()
{
  const auto& store = DozoduzService::shared().store();
  if (!store)
    return false;
  const auto index = store->gen1InternalIndex(species());
  if (!index)
    return false;
  const auto data = document().gen1Species(*index);
  const auto dex = store->gen1NationalDex(*index);
  const auto header = dex ? store->gen1SpeciesHeader(*dex) : std::nullopt;
  if (!data || !header)
    return false;

  quarn::Gen1Save::NewPartyMember member;
  member.internalSpecies = *index;
  member.level = level();
  member.base = data->base;
  member.growthRate = data->growth;
  member.type1 = header->type1;
  member.type2 = header->type2;
  member.catchRate = header->catchRate;
  const auto& gameData = GameDataService::shared().store();
  for (const std::int64_t move : moves()) {
    member.moves.push_back(move);
    const auto info = move != 0 && gameData ? gameData->move(move, quarn::GameVersion::red) : std::nullopt;
    member.pp.push_back(info ? info->pp : 0);
  }
  member.dvAttack = dvs()[0];
  member.dvDefense = dvs()[1];
  member.dvSpeed = dvs()[2];
  member.dvSpecial = dvs()[3];
  member.statExp.assign(statExp().begin(), statExp().end());
  member.nickname = nicknameToWrite();
  member.otName = otNameToWrite();
  member.otID = otID();
  return document().addGen1PartyMember(member);
}

} // namespace ostrel
