#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QDate>

#include "App/Document/Gen45DocumentFixture.h"
#include "OstrelTolv/Gen45/CreationModel.h"
#include "OstrelTolv/Gen5/Gen5CreationBackend.h"
#include "OstrelTolv/Services/DozoduzService.h"
#include "QuarnKit/Gen4/Gen4SaveLayout.h"
#include "QuarnKit/Gen5/Gen5SaveLayout.h"

// Saves, stores and models of the Generation IV and V creation sheet tests.
namespace creation {

using g45::abra;
using g45::nidoranF;
using g45::pikachu;
using g45::unknownSpecies;
using quarn::Bytes;
using quarn::GameVersion;
using L4 = quarn::Gen4SaveFile::Layout;
using L5 = quarn::Gen5SaveFile::Layout;

// Extra species: one male only with a single ability and no hidden one, one genderless. The species list
// also names the species without an entry ("Mew").
constexpr std::int64_t tauros = 128, magnemite = 81;
constexpr std::int64_t female = 1;

// The trainer of a built save.
struct Trainer {
  std::string name = "DAWN";
  std::uint32_t fullID = 123456;
  std::uint8_t gender = 0;
};

inline Bytes gen4Save(L4 layout, int members, Trainer trainer = {}, bool fillBoxes = false)
{
  using K = quarn::Gen4SaveFile::BlockKind;
  namespace O = quarn::Gen4SaveLayout;
  const auto& offsets = layout == L4::platinum              ? O::platinumOffsets
                        : layout == L4::heartGoldSoulSilver ? O::heartGoldSoulSilverOffsets
                                                            : O::diamondPearlOffsets;
  const Bytes blank = quarn::test::Gen4ImageBuilder(layout)
                          .setU32(K::general, offsets.trainerID, trainer.fullID)
                          .setU8(K::general, offsets.gender, trainer.gender)
                          .build();
  quarn::Gen4Save save(g45::storedImage<quarn::Gen4Save, quarn::Pk4>(blank, members, {}, fillBoxes));
  save.setTrainerName(trainer.name);
  return save.serialized();
}

inline Bytes gen5Save(L5 layout, int members, Trainer trainer = {}, bool fillBoxes = false)
{
  namespace O = quarn::Gen5SaveLayout;
  const Bytes blank = quarn::test::Gen5ImageBuilder(layout)
                          .setU32(quarn::Gen5Save::trainerBlock, O::trainerIDOffset, trainer.fullID)
                          .setU8(quarn::Gen5Save::trainerBlock, O::genderOffset, trainer.gender)
                          .build();
  quarn::Gen5Save save(g45::storedImage<quarn::Gen5Save, quarn::Pk5>(blank, members, {}, fillBoxes));
  save.setTrainerName(trainer.name);
  return save.serialized();
}

// The image with every slot of the first `boxes` boxes taken.
template <class Save, class Record> Bytes withFullBoxes(const Bytes& image, std::int64_t boxes)
{
  Save save(image);
  const Record filler = Record::create(g45::pikachuTemplate(), g45::pikachuBase, 0, false);
  for (std::int64_t box = 0; box < boxes; ++box)
    for (std::int64_t slot = 0; slot < Save::monsPerBox; ++slot)
      save.setBoxPokemon(filler, box, slot);
  return save.serialized();
}

// The document fixture with species lists, learnsets and ability names for the sheets, the two backends,
// and models over an injected encyclopedia, day and ability names.
class CreationFixture : public g45::DocumentFixture {
protected:
  CreationFixture()
  {
    for (const GameVersion version :
         {GameVersion::diamond, GameVersion::pearl, GameVersion::black, GameVersion::white}) {
      store->addEntry(g45::entry(version, tauros, "base", "Tauros", {75, 100, 95, 110, 40, 70}, 5, 0, {22}));
      store->addEntry(
          g45::entry(version, magnemite, "base", "Magnemite", {25, 35, 70, 45, 95, 55}, 0, 255, {42, 5}));
      store->speciesLists[version] = {listItem(1, "Bulbasaur"),         listItem(pikachu, "Pikachu"),
                                      listItem(nidoranF, "Nidoran♀"),   listItem(abra, "Abra"),
                                      listItem(magnemite, "Magnemite"), listItem(tauros, "Tauros"),
                                      listItem(unknownSpecies, "Mew")};
      store->levelUpMoveLists[{version, pikachu, "base"}] = {
          {1, g45::thunderShock}, {1, g45::growl}, {8, g45::quickAttack}, {26, g45::thunderbolt}};
    }
    DozoduzService::installShared(std::make_unique<ostrel::DozoduzService>(store));
  }

  static quarn::TolvListItem listItem(std::int64_t key, std::string name)
  {
    quarn::TolvListItem item;
    item.speciesKey = key;
    item.nationalDex = key;
    item.name = std::move(name);
    return item;
  }

  ostrel::CreationModel::Environment environment()
  {
    return {[this] { return std::shared_ptr<const quarn::DozoduzStore>(store); }, [this] { return today; },
            [](std::int64_t id) -> std::optional<std::string> {
              if (id == 9)
                return "Static";
              if (id == 31)
                return "Lightning Rod";
              return std::nullopt;
            }};
  }

  ostrel::CreationModel gen4Model(GameVersion version = GameVersion::diamond)
  {
    return ostrel::CreationModel(document, version, *gen4Backend, environment());
  }
  ostrel::CreationModel gen5Model(GameVersion version = GameVersion::black)
  {
    return ostrel::CreationModel(document, version, *gen5Backend, environment());
  }

  using DozoduzService = ostrel::DozoduzService;
  QDate today{2025, 3, 5};
  std::unique_ptr<ostrel::CreationBackend> gen4Backend = ostrel::makeGen4CreationBackend();
  std::unique_ptr<ostrel::CreationBackend> gen5Backend = ostrel::makeGen5CreationBackend();
};

} // namespace creation
