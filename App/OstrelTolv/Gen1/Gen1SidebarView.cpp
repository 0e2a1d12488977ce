#include "OstrelTolv/Gen1/Gen1SidebarView.h"

#include <QLabel>
#include <QVBoxLayout>

#include "OstrelTolv/Design/DesignTokens.h"
#include "OstrelTolv/Design/Tolv/TolvStyle.h"
#include "OstrelTolv/Gen1/Gen1TrainerCard.h"

namespace ostrel {

Gen1SidebarView::Gen1SidebarView(SaveDocument& document, quarn::GameVersion version, QWidget* parent)
    : PartySidebarView(QStringLiteral("gen1"), new Gen1TrainerCard(document, version), parent)
{
  trainerCard_ = findChild<Gen1TrainerCard*>();
  bankWarning_ = tolv::label(QString(), tolv::font(11, QFont::Normal), Palette::negative());
  bankWarning_->setObjectName(QStringLiteral("gen1.boxBankWarning"));
  bankWarning_->setWordWrap(true);
  boxCardText()->addWidget(bankWarning_);
}

void Gen1SidebarView::refresh(const quarn::Gen1Save& save, const std::vector<Gen1PokemonPresentation>& party,
                              const Gen1Center& center, std::optional<int> selectedSlot)
{
  trainerCard_->setSave(save);
  std::vector<PartyRowContent> rows;
  for (const auto& member : party)
    rows.push_back({member.id, member.nationalDex, false, member.speciesName(), member.pk.level,
                    member.customNickname()});
  refreshParty(rows, center, selectedSlot);

  const auto boxes = save.boxes();
  const int index = center.isParty() ? 0 : center.box;
  const std::size_t count = index >= 0 && static_cast<std::size_t>(index) < boxes.size()
                                ? boxes[static_cast<std::size_t>(index)].size()
                                : 0;
  refreshBoxCard(center, static_cast<std::int64_t>(count), !boxes.empty());
  QStringList warnings;
  for (const auto& warning : save.boxBankWarnings())
    warnings << QStringLiteral("Boxes %1–%2: bank checksum does not match")
                    .arg(warning.bank * 6 + 1)
                    .arg(warning.bank * 6 + 6);
  bankWarning_->setText(warnings.join(QLatin1Char('\n')));
  bankWarning_->setVisible(!warnings.isEmpty());
}

} // namespace ostrel
