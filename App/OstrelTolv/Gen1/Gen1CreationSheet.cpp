#include "OstrelTolv/Gen1/Gen1CreationSheet.h"

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

Gen1CreationSheet::Gen1CreationSheet(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartyCreationSheet(document, version, {.prefix = QStringLiteral("gen1"), .height = 720, .species = 1},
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
  member.type1 = header->type1;
  member.type2 = header->type2;
  member.catchRate = header->catchRate;
  fillMember(member, *data, quarn::GameVersion::red);
  return document().addGen1PartyMember(member);
}

} // namespace ostrel
