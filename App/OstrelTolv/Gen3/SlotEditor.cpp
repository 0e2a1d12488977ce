#include "OstrelTolv/Gen3/SlotEditor.h"

#include <algorithm>

#include "OstrelTolv/Document/BrowserModel.h"
#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Legality/RulesEngine.h"

namespace ostrel {

SlotEditor::SlotEditor(SaveDocument& document, BrowserModel& browser, SlotLocation location,
                       quarn::GameVariant variant, quarn::GameVersion version, GameDataService& data)
    : document_(&document), browser_(&browser), location_(location), variant_(variant), version_(version),
      data_(&data)
{
}

std::optional<quarn::Pk3> SlotEditor::record() const
{
  const auto* save = std::get_if<quarn::GBASave>(&document_->loaded());
  if (!save)
    return std::nullopt;
  return BrowserModel::pokemon(location_, *save);
}

quarn::DecodedPk3 SlotEditor::decoded() const
{
  const auto pk = record();
  return pk ? pk->decoded() : quarn::DecodedPk3{};
}

std::int64_t SlotEditor::genderRatio() const
{
  const auto species = data_->species(decoded().species);
  return species ? species->genderRatio : 255;
}

std::optional<quarn::BaseStats> SlotEditor::baseStats() const
{
  const auto species = data_->species(decoded().species, version_);
  if (!species)
    return std::nullopt;
  return species->baseStats;
}

std::vector<std::int64_t> SlotEditor::abilities(std::int64_t speciesInternalID) const
{
  if (data_->rules())
    return data_->rules()->abilities(speciesInternalID);
  if (data_->store()) {
    if (const auto species = data_->species(speciesInternalID))
      return species->abilityIDs;
  }
  return {};
}

bool SlotEditor::write(const std::function<void(quarn::Pk3&)>& change) const
{
  return document_->edit(location_, change);
}

bool SlotEditor::writeStat(const std::function<void(quarn::Pk3&)>& change) const
{
  const auto base = baseStats();
  return document_->edit(location_, [&](quarn::Pk3& pk) {
    change(pk);
    if (base)
      pk.recomputeBattleStats(*base);
  });
}

bool SlotEditor::applyPIDDerived(const std::function<void(quarn::Pk3&, std::int64_t)>& change) const
{
  const std::int64_t ratio = genderRatio();
  const auto base = baseStats();
  return document_->edit(location_, [&](quarn::Pk3& pk) {
    change(pk, ratio);
    if (base)
      pk.recomputeBattleStats(*base);
  });
}

bool SlotEditor::applyPreset(const quarn::CompetitiveSet& set) const
{
  const std::int64_t ratio = genderRatio();
  const auto base = baseStats();
  const auto count = static_cast<std::int64_t>(abilities(decoded().species).size());
  const std::int64_t slot =
      std::min(std::max<std::int64_t>(set.abilitySlot, 0), std::max<std::int64_t>(count - 1, 0));
  // Move rows are looked up before the edit; the mutation itself only writes.
  std::array<std::optional<std::int64_t>, 4> basePP{};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t m = i < set.moves.size() ? set.moves[i] : 0;
    if (m != 0)
      if (const auto move = data_->move(m))
        basePP[i] = std::clamp<std::int64_t>(move->pp, 0, 255);
  }
  // The held item goes through the document's held-item path, which keeps a party member's letter.
  const std::int64_t item = std::clamp<std::int64_t>(set.item, 0, 65535);
  return document_->edit(
      location_,
      [&](quarn::Pk3& pk) {
        for (std::size_t i = 0; i < 4; ++i) {
          const std::int64_t m = i < set.moves.size() ? set.moves[i] : 0;
          const auto index = static_cast<std::int64_t>(i);
          pk.setMove(index, static_cast<std::uint16_t>(std::clamp<std::int64_t>(m, 0, 65535)));
          pk.setPPUps(index, 0);
          if (m == 0)
            pk.setPP(index, 0);
          else if (basePP[i])
            pk.setPP(index, static_cast<std::uint8_t>(*basePP[i]));
        }
        pk.setEVs(set.evs);
        pk.setIVs(set.ivs);
        pk.setNature(set.nature, ratio);
        pk.setAbilitySlot(slot, ratio);
        if (base)
          pk.recomputeBattleStats(*base);
      },
      item);
}

} // namespace ostrel
