#include "OstrelTolv/Gen1/Gen1StorageBoard.h"

#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

Gen1StorageBoard::Gen1StorageBoard(QWidget* parent) : PartyStorageBoard(QStringLiteral("gen1"), parent) {}

void Gen1StorageBoard::refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
                               const Gen1Center& center, std::optional<int> selectedSlot)
{
  std::vector<Gen12PartyCardContent> cards;
  for (const auto& member : party) {
    Gen12PartyCardContent content;
    content.slotNumber = member.id + 1;
    content.nationalDex = member.nationalDex;
    content.name = member.cardName();
    content.level = member.pk.level;
    content.currentHP = member.pk.currentHP;
    content.maxHP = member.pk.maxHP;
    content.types = member.types();
    cards.push_back(std::move(content));
  }
  const auto boxes = save.boxes();
  PartyStorageBoard::refresh(cards, save.partyCount() <= 5, center, selectedSlot,
                             static_cast<int>(boxes.size()), [&boxes](int index) {
                               std::vector<BoxCellContent> cells;
                               const auto& store = DozoduzService::shared().store();
                               for (const auto& member : boxes[static_cast<std::size_t>(index)]) {
                                 BoxCellContent cell{std::nullopt, member.level, gen1BoxMemberHelp(member)};
                                 if (store)
                                   cell.nationalDex = store->gen1NationalDex(member.internalSpecies);
                                 cells.push_back(std::move(cell));
                               }
                               return cells;
                             });
}

} // namespace ostrel
