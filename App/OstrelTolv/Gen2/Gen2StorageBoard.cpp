#include "OstrelTolv/Gen2/Gen2StorageBoard.h"

namespace ostrel {

Gen2StorageBoard::Gen2StorageBoard(quarn::GameVersion version, QWidget* parent)
    : PartyStorageBoard(QStringLiteral("gen2"), parent), version_(version)
{
}

void Gen2StorageBoard::refresh(const quarn::Gen2Save& save, const std::vector<Gen2PokemonPresentation>& party,
                               const Gen2Center& center, std::optional<int> selectedSlot)
{
  std::vector<Gen12PartyCardContent> cards;
  for (const auto& member : party) {
    Gen12PartyCardContent content;
    content.slotNumber = member.id + 1;
    content.nationalDex = member.pk.species;
    content.shiny = member.pk.isShiny();
    content.name = member.cardName();
    content.level = member.pk.level;
    content.currentHP = member.pk.currentHP.value_or(0);
    content.maxHP = member.pk.maxHP.value_or(0);
    content.types = member.types();
    cards.push_back(std::move(content));
  }
  PartyStorageBoard::refresh(cards, save.partyCount() <= 5, center, selectedSlot, quarn::Gen2Save::boxCount,
                             [this, &save](int index) {
                               std::vector<BoxCellContent> cells;
                               for (const quarn::Pk2& pk : save.box(index))
                                 cells.push_back({pk.species, pk.level, gen2BoxMemberHelp(pk, version_)});
                               return cells;
                             });
}

} // namespace ostrel
