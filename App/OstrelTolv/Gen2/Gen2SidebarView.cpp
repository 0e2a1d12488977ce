#include "OstrelTolv/Gen2/Gen2SidebarView.h"

#include "OstrelTolv/Gen2/Gen2TrainerCard.h"

namespace ostrel {

Gen2SidebarView::Gen2SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartySidebarView(QStringLiteral("gen2"), new Gen2TrainerCard(document, version), parent)
{
  trainerCard_ = findChild<Gen2TrainerCard*>();
}

void Gen2SidebarView::refresh(const quarn::Gen2Save& save, const std::vector<Gen2PokemonPresentation>& party,
                              const Gen2Center& center, std::optional<int> selectedSlot)
{
  trainerCard_->setSave(save);
  std::vector<PartyRowContent> rows;
  for (const auto& member : party)
    rows.push_back({member.id, member.pk.species, member.pk.isShiny(), member.speciesName(), member.pk.level,
                    member.customNickname()});
  refreshParty(rows, center, selectedSlot);
  const int index =
      center.isParty() || center.box < 0 || center.box >= quarn::Gen2Save::boxCount ? 0 : center.box;
  refreshBoxCard(center, save.boxPopulation(index), true);
}

} // namespace ostrel
