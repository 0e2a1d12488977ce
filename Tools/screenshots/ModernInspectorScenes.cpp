// The Generation IV and V Pokémon inspector on its own, over saves made by the image builders: a Platinum
// party member and a White 2 box Pokémon.
#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen45/ModernInspectorView.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen4/Pk4.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "QuarnKit/Gen5/Pk5.h"
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#endif

namespace ostrel::screenshots {
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

SaveDocument& openDocument(const QString& fileName, const quarn::Bytes& image)
{
  static QTemporaryDir dir;
  auto* document = new SaveDocument;
  const QString path = dir.filePath(fileName);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  document->open(path);
  return *document;
}

quarn::Pk4Template pokemon(std::int64_t species, std::int64_t level, std::vector<std::int64_t> moves)
{
  quarn::Pk4Template t;
  t.species = species;
  t.level = level;
  t.moves = std::move(moves);
  t.pp = {20, 25, 15, 10};
  t.ppUps = {0, 2, 0, 3};
  t.ivs = {31, 28, 24, 30, 31, 19};
  t.evs = {6, 252, 0, 252, 0, 0};
  t.friendship = 220;
  t.heldItem = 0;
  t.otName = "LUCAS";
  t.tid = 24680;
  t.sid = 13579;
  t.genderRatio = 31;
  t.forcedGender = quarn::Gender::male;
  t.pokeball = 4;
  t.metLevel = 5;
  t.language = 2;
  return t;
}

quarn::Bytes platinumSave()
{
  quarn::Gen4Save save(quarn::test::Gen4ImageBuilder(quarn::Gen4SaveFile::Layout::platinum).build());
  quarn::Pk4Template infernape = pokemon(392, 48, {7, 183, 370, 98});
  infernape.nickname = "BLAZE";
  infernape.isNicknamed = true;
  infernape.nature = 3;
  infernape.ability = 66;
  infernape.heldItem = 217;
  infernape.originGame = 12;
  infernape.metLocation = 16;
  infernape.shiny = true;
  save.addToParty(quarn::Pk4::create(infernape, {76, 104, 71, 108, 104, 71}, 3, true));
  save.addToParty(quarn::Pk4::create(pokemon(395, 45, {61, 64, 0, 0}), {84, 86, 88, 60, 111, 101}, 3, true));
  return save.serialized();
}

quarn::Bytes white2Save()
{
  quarn::Gen5Save save(quarn::test::Gen5ImageBuilder(quarn::Gen5SaveFile::Layout::black2White2).build());
  save.addToParty(quarn::Pk5::create(pokemon(501, 12, {33, 39, 0, 0}), {55, 55, 45, 45, 63, 45}, 3, true));
  quarn::Pk4Template zoroark = pokemon(571, 41, {399, 185, 400, 269});
  zoroark.nickname = "ZORO";
  zoroark.isNicknamed = true;
  zoroark.nature = 10;
  zoroark.abilitySlot = 0;
  zoroark.ability = 149;
  zoroark.genderRatio = 31;
  zoroark.originGame = 22;
  zoroark.metLocation = 24;
  zoroark.pokeball = 25;
  save.setBoxPokemon(quarn::Pk5::create(zoroark, {60, 105, 60, 105, 120, 60}, 3, false), 0, 0);
  return save.serialized();
}

} // namespace

OSTREL_SCREENSHOT("gen4-inspector-platinum-party", QSize(440, 2040), [] {
  SaveDocument& document = openDocument(QStringLiteral("Platinum.sav"), platinumSave());
  return new ModernInspectorView(document, quarn::GameVersion::platinum, SaveDocument::Gen4Slot::party(0));
});
OSTREL_SCREENSHOT("gen5-inspector-white2-box", QSize(440, 2040), [] {
  SaveDocument& document = openDocument(QStringLiteral("White2.sav"), white2Save());
  return new ModernInspectorView(document, quarn::GameVersion::white2, SaveDocument::Gen5Slot::boxSlot(0, 0));
});
#endif
} // namespace ostrel::screenshots
