#include <memory>
#include <variant>

#include "OstrelTolv/Gen4/Gen4Catalog.h"
#include "OstrelTolv/Gen45/CreationBackend.h"
#include "OstrelTolv/Services/GameDataService.h"

namespace ostrel {
namespace {

class Gen4CreationBackend final : public CreationBackend {
public:
  int generation() const override { return 4; }
  QString idPrefix() const override { return QStringLiteral("gen4.create."); }
  QString traitsTag() const override { return QStringLiteral("PID"); }
  bool fieldsGrow() const override { return false; }

  std::optional<CreationTrainer> trainer(const SaveDocument& document) const override
  {
    const auto* save = std::get_if<quarn::Gen4Save>(&document.loaded());
    if (!save)
      return std::nullopt;
    return CreationTrainer{QString::fromStdString(save->trainerName()), save->fullTrainerID(),
                           save->trainerGender(), save->partyCount()};
  }

  bool hasFreeBoxSlot(const SaveDocument& document) const override
  {
    return document.firstFreeGen4BoxSlot().has_value();
  }

  std::optional<CreationSpecies> species(const SaveDocument& document, std::int64_t species) const override
  {
    const auto data = document.gen4SpeciesData(species);
    if (!data)
      return std::nullopt;
    return CreationSpecies{data->genderRatio, data->abilities, std::nullopt};
  }

  bool offersHiddenAbility() const override { return false; }

  std::optional<quarn::MoveInfo> move(std::int64_t id) const override
  {
    return GameDataService::shared().gen4Move(id);
  }

  std::int64_t defaultOriginGame() const override { return 12; }

  std::int64_t originGame(quarn::GameVersion version) const override
  {
    using G = quarn::GameVersion;
    switch (version) {
    case G::diamond:
      return 10;
    case G::pearl:
      return 11;
    case G::heartGold:
      return 7;
    case G::soulSilver:
      return 8;
    default:
      return 12;
    }
  }

  QString originGameName(std::int64_t code) const override
  {
    switch (code) {
    case 7:
      return QStringLiteral("HeartGold");
    case 8:
      return QStringLiteral("SoulSilver");
    case 10:
      return QStringLiteral("Diamond");
    case 11:
      return QStringLiteral("Pearl");
    default:
      return QStringLiteral("Platinum");
    }
  }

  std::int64_t metLocation(std::int64_t) const override { return 1; }

  std::vector<ItemChoice> heldItems(quarn::GameVersion version) const override
  {
    return Gen4ItemCatalog::options(version);
  }

  QString heldItemName(std::int64_t item, quarn::GameVersion version) const override
  {
    return Gen4ItemCatalog::name(item, version);
  }

  std::vector<MoveChoice> moveOptions(std::int64_t species, quarn::GameVersion version,
                                      const std::array<std::int64_t, 4>& current) const override
  {
    return Gen4MoveCatalog::options(species, version, {current.begin(), current.end()});
  }

  std::optional<CreatedSlot> add(SaveDocument& document, const quarn::Pk4Template& pokemon,
                                 bool toParty) const override
  {
    if (const auto slot = document.addGen4Pokemon(pokemon, toParty))
      return CreatedSlot(*slot);
    return std::nullopt;
  }
};

} // namespace

std::unique_ptr<CreationBackend> makeGen4CreationBackend()
{
  return std::make_unique<Gen4CreationBackend>();
}

} // namespace ostrel
