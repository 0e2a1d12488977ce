#include "OstrelTolv/Gen45/ModernSidebarView.h"

#include "OstrelTolv/Gen45/ModernTrainerCard.h"

namespace ostrel {

ModernSidebarView::ModernSidebarView(BrowserBackend& backend, QWidget* parent)
    : PartySidebarView(backend.prefix(), new ModernTrainerCard(backend), parent), backend_(backend)
{
  card_ = findChild<ModernTrainerCard*>();
}

void ModernSidebarView::refresh(const std::vector<ModernMember>& party, const PartyBrowserCenter& center,
                                const std::optional<ModernSlot>& selected)
{
  card_->refresh();
  std::vector<PartyRowContent> rows;
  for (const auto& member : party) {
    PartyRowContent row;
    row.id = static_cast<int>(member.slot.slot);
    if (member.species > 0)
      row.nationalDex = member.species;
    row.shiny = member.shiny;
    row.shinySprite = true;
    row.name = member.speciesName();
    row.level = member.level;
    row.nickname = member.customNickname();
    rows.push_back(std::move(row));
  }
  std::optional<int> selectedParty;
  if (selected && selected->isParty())
    selectedParty = static_cast<int>(selected->slot);
  refreshParty(rows, center, selectedParty);
  const int index = center.isParty() ? 0 : center.box;
  refreshBoxCard(center, backend_.occupiedCount(index), true);
}

} // namespace ostrel
