#include "OstrelTolv/Gen2/Gen2Presentation.h"

#include <algorithm>

#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"

namespace ostrel {

QString Gen2PokemonPresentation::speciesName() const
{
  if (entry)
    return QString::fromStdString(entry->name);
  return QStringLiteral("Species #%1").arg(pk.species);
}

std::optional<QString> Gen2PokemonPresentation::customNickname() const
{
  return browser::customNickname(QString::fromStdString(pk.nickname), speciesName());
}

QString Gen2PokemonPresentation::cardName() const
{
  return customNickname().value_or(speciesName());
}

std::vector<quarn::MoveType> Gen2PokemonPresentation::types() const
{
  return entry ? entry->types : std::vector<quarn::MoveType>{};
}

std::uint8_t Gen2PokemonPresentation::genderRatio() const
{
  if (!entry)
    return 255;
  return static_cast<std::uint8_t>(std::clamp<std::int64_t>(entry->genderRatio, 0, 255));
}

std::vector<Gen2PokemonPresentation> gen2Party(const quarn::Gen2Save& save, quarn::GameVersion version)
{
  std::vector<Gen2PokemonPresentation> party;
  const auto& store = DozoduzService::shared().store();
  int index = 0;
  for (const quarn::Pk2& pk : save.party()) {
    Gen2PokemonPresentation member{index++, pk, std::nullopt};
    if (store)
      member.entry = store->entry(version, pk.species, "base");
    party.push_back(std::move(member));
  }
  return party;
}

QString gen2BoxMemberHelp(const quarn::Pk2& pk, quarn::GameVersion version)
{
  if (!pk.nickname.empty())
    return QString::fromStdString(pk.nickname);
  if (const auto& store = DozoduzService::shared().store())
    if (const auto entry = store->entry(version, pk.species, "base"))
      return QString::fromStdString(entry->name);
  return QStringLiteral("#%1").arg(pk.species);
}

QString gen2GenderSymbol(quarn::Pk2::Gender gender)
{
  switch (gender) {
  case quarn::Pk2::Gender::male:
    return QStringLiteral("♂");
  case quarn::Pk2::Gender::female:
    return QStringLiteral("♀");
  case quarn::Pk2::Gender::genderless:
    break;
  }
  return QStringLiteral("—");
}

} // namespace ostrel
