// The Generation IV and V save browsers in the main window, with saves made by the image builders.
#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Gen45/ModernBrowserView.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "QuarnKit/Gen4/Gen4Save.h"
#include "QuarnKit/Gen5/Gen5Save.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen4ImageBuilder.h"
#include "Support/Gen5ImageBuilder.h"
#endif

namespace ostrel::screenshots {
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

struct ModernWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  UpdateManager updates{defaults};
};

ModernWorld& modernWorld()
{
  static ModernWorld instance;
  return instance;
}

// The main window with the save open; `box` switches the board to that box.
QWidget* windowWithSave(const QString& fileName, const quarn::Bytes& image, std::optional<int> box)
{
  const QString path = modernWorld().dir.filePath(fileName);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, modernWorld().defaults, modernWorld().updates);
  app->openFile(path);
  if (box)
    if (auto* pane = app->window().findChild<ModernBrowserView*>())
      pane->setCenter(PartyBrowserCenter::boxAt(*box));
  return &app->window();
}

quarn::Pk4Template mon(std::int64_t species, std::int64_t level, std::string nickname, bool shiny = false)
{
  quarn::Pk4Template t;
  t.species = species;
  t.level = level;
  t.nature = static_cast<std::int64_t>(species % 25);
  t.ivs = quarn::IVSpread::all(24);
  t.moves = {33, 45, 0, 0};
  t.pp = {35, 40};
  t.friendship = 120;
  t.nickname = std::move(nickname);
  t.isNicknamed = true;
  t.otName = "LUCAS";
  t.tid = 4711;
  t.sid = 815;
  t.shiny = shiny;
  t.genderRatio = 127;
  t.metLevel = 5;
  t.metLocation = 16;
  t.originGame = 12;
  return t;
}

template <class Save, class Record> quarn::Bytes filled(const quarn::Bytes& blank, std::int64_t offset)
{
  constexpr quarn::BaseStats base{70, 80, 70, 80, 70, 70};
  Save save(blank);
  save.setTrainerName("LUCAS");
  save.setMoney(123456);
  save.setPlayTime(48, 17, 3);
  const std::vector<quarn::Pk4Template> party{mon(offset + 3, 42, "BLOOM"), mon(offset + 6, 45, "", true),
                                              mon(25, 38, "SPARKY"), mon(offset + 9, 40, "")};
  for (const auto& t : party)
    save.addToParty(Record::create(t, base, 0, true));
  for (std::int64_t slot = 0; slot < 17; ++slot)
    save.setBoxPokemon(Record::create(mon(offset + 1 + (slot * 5) % 100, 5 + slot, ""), base, 0, false), 0,
                       slot == 16 ? 27 : slot);
  return save.serialized();
}

quarn::Bytes gen4Save(quarn::Gen4SaveFile::Layout layout)
{
  return filled<quarn::Gen4Save, quarn::Pk4>(
      quarn::test::Gen4ImageBuilder(layout).build(),
      layout == quarn::Gen4SaveFile::Layout::heartGoldSoulSilver ? 152 : 387);
}

quarn::Bytes gen5Save(quarn::Gen5SaveFile::Layout layout = quarn::Gen5SaveFile::Layout::black2White2)
{
  return filled<quarn::Gen5Save, quarn::Pk5>(quarn::test::Gen5ImageBuilder(layout).build(), 495);
}

} // namespace

OSTREL_SAMPLE_SAVE("Platinum.sav", [] { return gen4Save(quarn::Gen4SaveFile::Layout::platinum); });
OSTREL_SAMPLE_SAVE("HeartGold.sav", [] { return gen4Save(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver); });
OSTREL_SAMPLE_SAVE("Black.sav", [] { return gen5Save(quarn::Gen5SaveFile::Layout::blackWhite); });
OSTREL_SAMPLE_SAVE("Black2.sav", [] { return gen5Save(); });

OSTREL_SCREENSHOT("gen4-browser-platinum", QSize(1440, 900), [] {
  return windowWithSave(QStringLiteral("Platinum.sav"), gen4Save(quarn::Gen4SaveFile::Layout::platinum),
                        std::nullopt);
});
OSTREL_SCREENSHOT("gen4-browser-platinum-box", QSize(1440, 900), [] {
  return windowWithSave(QStringLiteral("PlatinumBox.sav"), gen4Save(quarn::Gen4SaveFile::Layout::platinum),
                        0);
});
OSTREL_SCREENSHOT("gen4-browser-heartgold", QSize(1440, 900), [] {
  return windowWithSave(QStringLiteral("HeartGold.sav"),
                        gen4Save(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver), std::nullopt);
});
OSTREL_SCREENSHOT("gen4-browser-heartgold-box", QSize(1180, 860), [] {
  return windowWithSave(QStringLiteral("HeartGoldBox.sav"),
                        gen4Save(quarn::Gen4SaveFile::Layout::heartGoldSoulSilver), 0);
});
OSTREL_SCREENSHOT("gen5-browser-black2", QSize(1440, 900),
                  [] { return windowWithSave(QStringLiteral("Black2.sav"), gen5Save(), std::nullopt); });
OSTREL_SCREENSHOT("gen5-browser-black2-box", QSize(1440, 900),
                  [] { return windowWithSave(QStringLiteral("Black2Box.sav"), gen5Save(), 0); });
#endif
} // namespace ostrel::screenshots
