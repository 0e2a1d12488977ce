#include "OstrelTolv/Document/PokemonPresentation.h"

#include <algorithm>
#include <utility>

#include "OstrelTolv/Document/SaveDocumentRecordSupport.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {

PokemonPresentation::PokemonPresentation(quarn::Pk3 pk, quarn::DecodedPk3 decoded, GameDataService& data)
    : pk_(std::move(pk)), decoded_(std::move(decoded)), data_(&data)
{
}

PokemonPresentation::PokemonPresentation(const quarn::Pk3& pk, GameDataService& data)
    : PokemonPresentation(pk, pk.decoded(), data)
{
}

QString PokemonPresentation::speciesName() const
{
  if (decoded_.species == 0)
    return QStringLiteral("\u2014");
  if (const auto info = data_->species(decoded_.species))
    return QString::fromStdString(info->name);
  return QStringLiteral("#") + QString::number(decoded_.species);
}

QString PokemonPresentation::nickname() const
{
  const QString trimmed = recordsupport::trimmedOfSpacesAndTabs(QString::fromStdString(decoded_.nickname));
  return trimmed.isEmpty() ? speciesName() : trimmed;
}

QString PokemonPresentation::displayName() const
{
  return decoded_.isEgg ? QStringLiteral("Egg") : nickname();
}

std::optional<QString> PokemonPresentation::genderSymbol() const
{
  const auto info = data_->species(decoded_.species);
  if (!info)
    return std::nullopt;
  switch (info->genderRatio) {
  case 0:
    return QStringLiteral("\u2642");
  case 254:
    return QStringLiteral("\u2640");
  case 255:
    return QStringLiteral("\u26B2");
  default:
    return static_cast<std::int64_t>(decoded_.pid & 0xFFu) < info->genderRatio ? QStringLiteral("\u2640")
                                                                               : QStringLiteral("\u2642");
  }
}

QString PokemonPresentation::abilityName() const
{
  const auto info = data_->species(decoded_.species);
  if (!info || info->abilityIDs.empty())
    return QStringLiteral("\u2014");
  const auto last = static_cast<std::int64_t>(info->abilityIDs.size()) - 1;
  const std::int64_t position = std::clamp<std::int64_t>(decoded_.abilitySlot, 0, last);
  const std::int64_t id = info->abilityIDs[static_cast<std::size_t>(position)];
  if (const auto& store = data_->store())
    if (const auto name = store->abilityName(id))
      return QString::fromStdString(*name);
  return QStringLiteral("Ability #") + QString::number(id);
}

QString PokemonPresentation::heldItemName() const
{
  if (decoded_.heldItem == 0)
    return QStringLiteral("None");
  if (const auto& store = data_->store())
    if (const auto name = store->itemName(decoded_.heldItem))
      return QString::fromStdString(*name);
  return QStringLiteral("Item #") + QString::number(decoded_.heldItem);
}

std::array<PokemonPresentation::MoveSlot, 4> PokemonPresentation::moves() const
{
  std::array<MoveSlot, 4> rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    MoveSlot& row = rows[i];
    row.index = static_cast<int>(i);
    row.id = decoded_.moves[i];
    row.info = data_->move(row.id);
    row.name = data_->moveName(row.id);
    row.ppUps = decoded_.ppUps[i];
    row.currentPP = decoded_.pp[i];
    row.maxPP = row.info ? quarn::Pk3::maxPP(row.info->pp, row.ppUps) : 0;
  }
  return rows;
}

} // namespace ostrel
