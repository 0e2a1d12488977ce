#include "OstrelTolv/Gen5/Gen5CreationBackend.h"

#include <variant>

#include "OstrelTolv/Gen5/Gen5Catalog.h"
#include "OstrelTolv/Services/GameDataService.h"
#include "QuarnKit/Gen5/Gen5Save.h"

namespace ostrel {
namespace {

class Gen5CreationBackend final : public CreationBackend {
public:
  int generation() const override { return 5; }
  QString idPrefix() const override { return QStringLiteral("gen5.create."); }
  QString traitsTag() const override { return QStringLiteral("GEN V"); }
  bool fieldsGrow() const override { return true; }

  std::optional<CreationTrainer> trainer(const SaveDocument& document) const override
  {
    const auto* save = std::get_if<quarn::Gen5Save>(&document.loaded());
    if (!save)
      return std::nullopt;
    return CreationTrainer{QString::fromStdString(save->trainerName()), save->fullTrainerID(),
                           save->trainerGender(), save->partyCount()};
  }

  bool hasFreeBoxSlot(const SaveDocument& document) const override
  {
    return document.firstFreeGen5BoxSlot().has_value();
  }

  std::optional<CreationSpecies> species(const SaveDocument& document, std::int64_t species) const override
  {
    const auto data = document.gen5SpeciesData(species);
    if (!data)
      return std::nullopt;
    return CreationSpecies{data->genderRatio, data->abilities, data->hiddenAbilityID};
  }

  bool offersHiddenAbility() const override { return true; }

  std::optional<quarn::MoveInfo> move(std::int64_t id) const override
  {
    return GameDataService::shared().gen5Move(id);
  }

  std::int64_t defaultOriginGame() const override { return 21; }

  std::int64_t originGame(quarn::GameVersion version) const override
  {
    using G = quarn::GameVersion;
    switch (version) {
    case G::white:
      return 20;
    case G::black2:
      return 23;
    case G::white2:
      return 22;
    default:
      return 21;
    }
  }

  QString originGameName(std::int64_t code) const override
  {
    switch (code) {
    case 20:
      return QStringLiteral("White");
    case 21:
      return QStringLiteral("Black");
    case 22:
      return QStringLiteral("White 2");
    case 23:
      return QStringLiteral("Black 2");
    default:
      return QStringLiteral("Game #%1").arg(code);
    }
  }

  // Black 2 and White 2 place a new Pokémon's meeting elsewhere than Black and White.
  std::int64_t metLocation(std::int64_t originGame) const override
  {
    return originGame == 22 || originGame == 23 ? 117 : 4;
  }

  std::vector<ItemChoice> heldItems(quarn::GameVersion version) const override
  {
    return Gen5ItemCatalog::options(version);
  }

  QString heldItemName(std::int64_t item, quarn::GameVersion version) const override
  {
    return Gen5ItemCatalog::name(item, version);
  }

  std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                      const std::array<std::int64_t, 4>& current) const override
  {
    return Gen5MoveCatalog::options(species, version, {current.begin(), current.end()});
  }

  std::optional<CreatedSlot> add(SaveDocument& document, const quarn::Pk4Template& pokemon,
                                 bool toParty) const override
  {
    if (const auto slot = document.addGen5Pokemon(pokemon, toParty))
      return CreatedSlot(*slot);
    return std::nullopt;
  }
};

} // namespace

std::unique_ptr<CreationBackend> makeGen5CreationBackend()
{
  return std::make_unique<Gen5CreationBackend>();
}

} // namespace ostrel
