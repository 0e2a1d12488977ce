#include "OstrelTolv/Gen1/Gen1Presentation.h"

#include <QLocale>

#include "OstrelTolv/PartyBrowser/BrowserText.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Dozoduz/DozoduzStore.h"
#include "QuarnKit/GameData/GameDataStore.h"

namespace ostrel {

QString Gen1PokemonPresentation::speciesName() const
{
  if (entry)
    return QString::fromStdString(entry->name);
  return QStringLiteral("Species #%1").arg(pk.internalSpecies);
}

std::optional<QString> Gen1PokemonPresentation::customNickname() const
{
  return browser::customNickname(QString::fromStdString(pk.nickname), speciesName());
}

QString Gen1PokemonPresentation::cardName() const
{
  return customNickname().value_or(speciesName());
}

std::vector<quarn::MoveType> Gen1PokemonPresentation::types() const
{
  return entry ? entry->types : std::vector<quarn::MoveType>{};
}

std::optional<std::int64_t> gen1NationalDex(std::int64_t internalIndex)
{
  const auto& store = GameDataService::shared().store();
  if (!store)
    return std::nullopt;
  return store->gen1NationalDex(internalIndex);
}

std::vector<Gen1PokemonPresentation> gen1Party(const quarn::Gen1Save& save, quarn::GameVersion version)
{
  std::vector<Gen1PokemonPresentation> party;
  const auto& encyclopedia = DozoduzService::shared().store();
  int index = 0;
  for (const quarn::Pk1& pk : save.partyPokemon()) {
    Gen1PokemonPresentation member{index++, pk, gen1NationalDex(pk.internalSpecies), std::nullopt};
    if (member.nationalDex && encyclopedia)
      member.entry = encyclopedia->entry(version, *member.nationalDex, "");
    party.push_back(std::move(member));
  }
  return party;
}

QString gen1BoxMemberHelp(const quarn::Gen1Save::BoxMember& member)
{
  if (!member.nickname.empty())
    return QString::fromStdString(member.nickname);
  const auto& store = DozoduzService::shared().store();
  if (store) {
    if (const auto dex = store->gen1NationalDex(member.internalSpecies))
      if (const auto entry = store->entry(quarn::GameVersion::red, *dex, ""))
        return QString::fromStdString(entry->name);
  }
  return QStringLiteral("#%1").arg(member.internalSpecies);
}

QString gen12PlayTimeText(std::int64_t hours, std::int64_t minutes)
{
  return QStringLiteral("%1:%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0'));
}

QString moneyText(std::int64_t money)
{
  return QStringLiteral("₽") + QLocale().toString(static_cast<qlonglong>(money));
}

} // namespace ostrel
