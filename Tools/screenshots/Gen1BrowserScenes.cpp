// The Generation I and II save browsers in the main window, with saves made by the image builders.
#include <QFile>
#include <QTemporaryDir>

#include "OstrelTolv/Document/SaveDocument.h"
#include "OstrelTolv/Gen1/Gen1CreationSheet.h"
#include "OstrelTolv/Gen2/Gen2CreationSheet.h"
#include "OstrelTolv/Platform/UserDefaults.h"
#include "OstrelTolv/Shell/MainWindow.h"
#include "OstrelTolv/Shell/OstrelTolvApp.h"
#include "OstrelTolv/Shell/UpdateManager.h"
#include "ScreenshotRegistry.h"
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
#include "Support/Gen1ImageBuilder.h"
#include "Support/Gen2ImageBuilder.h"
#endif

namespace ostrel::screenshots {
#ifdef OSTREL_SCREENSHOTS_WITH_BUILDERS
namespace {

struct BrowserWorld {
  QTemporaryDir dir;
  UserDefaults defaults{dir.filePath(QStringLiteral("settings.ini"))};
  UpdateManager updates{defaults};
};

BrowserWorld& browserWorld()
{
  static BrowserWorld instance;
  return instance;
}

QWidget* windowWithSave(const QString& fileName, const quarn::Bytes& image)
{
  const QString path = browserWorld().dir.filePath(fileName);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  auto* app = new OstrelTolvApp({QStringLiteral("OstrelTolv")}, browserWorld().defaults, browserWorld().updates);
  app->openFile(path);
  return &app->window();
}

quarn::test::Gen1Mon gen1Mon(std::uint8_t species, std::uint8_t level, std::string_view nickname,
                             std::array<std::uint8_t, 4> moves, std::uint16_t hp, std::uint16_t maxHP)
{
  quarn::test::Gen1Mon mon;
  mon.species = species;
  mon.level = level;
  mon.nickname = nickname;
  mon.moves = moves;
  mon.pp = {15, 20, 10, 5};
  mon.currentHP = hp;
  mon.maxHP = maxHP;
  mon.attack = static_cast<std::uint16_t>(level * 2 + 20);
  mon.defense = static_cast<std::uint16_t>(level * 2 + 10);
  mon.speed = static_cast<std::uint16_t>(level * 2 + 30);
  mon.special = static_cast<std::uint16_t>(level * 2 + 15);
  mon.statExp = {12000, 8000, 500, 30000, 0};
  return mon;
}

quarn::Bytes gen1Save(int members)
{
  const std::vector<quarn::test::Gen1Mon> party = {
      gen1Mon(0x54, 42, "SPARKY", {85, 98, 86, 87}, 80, 112),
      gen1Mon(0xB4, 55, "CHARIZARD", {53, 163, 19, 14}, 170, 170),
      gen1Mon(0x1C, 51, "BLASTOISE", {57, 58, 56, 70}, 40, 160),
      gen1Mon(0x84, 48, "SNORLAX", {34, 156, 173, 89}, 240, 240),
      gen1Mon(0x9A, 50, "VENUSAUR", {76, 79, 77, 75}, 150, 155),
      gen1Mon(0x83, 70, "MEWTWO", {94, 105, 59, 133}, 220, 220),
  };
  std::vector<quarn::test::Gen1Mon> members_(party.begin(), party.begin() + members);
  std::vector<quarn::test::Gen1Mon> boxed;
  for (int i = 0; i < 14; ++i)
    boxed.push_back(gen1Mon(static_cast<std::uint8_t>(0x54 + (i % 3) * 0x30),
                            static_cast<std::uint8_t>(10 + i), "", {33, 0, 0, 0}, 30, 30));
  return quarn::test::Gen1ImageBuilder()
      .trainerName("RED")
      .trainerID(42)
      .moneyBytes(0x01, 0x23, 0x45)
      .badges(0b0011'1111)
      .playTime(36, 7, 0, false)
      .dexOwned({1, 4, 6, 7, 9, 25, 26, 143, 150})
      .dexSeen({1, 4, 6, 7, 9, 16, 19, 25, 26, 41, 143, 150})
      .selectedBoxByte(0x80)
      .currentBox(boxed)
      .bankBox(0, boxed)
      .party(members_)
      .build();
}

quarn::test::Gen2Mon gen2Mon(std::uint8_t species, std::uint8_t level, std::string_view nickname,
                             std::array<std::uint8_t, 4> moves, std::uint8_t heldItem, bool shiny)
{
  quarn::test::Gen2Mon mon;
  mon.species = species;
  mon.level = level;
  mon.nickname = nickname;
  mon.moves = moves;
  mon.heldItem = heldItem;
  mon.pp = {15, 20, 10, 5};
  mon.maxHP = static_cast<std::uint16_t>(level * 3 + 20);
  mon.currentHP = static_cast<std::uint16_t>(mon.maxHP * 3 / 4);
  mon.attack = static_cast<std::uint16_t>(level * 2 + 20);
  mon.defense = static_cast<std::uint16_t>(level * 2 + 10);
  mon.speed = static_cast<std::uint16_t>(level * 2 + 30);
  mon.spAttack = static_cast<std::uint16_t>(level * 2 + 15);
  mon.spDefense = static_cast<std::uint16_t>(level * 2 + 12);
  mon.friendship = 180;
  if (shiny) {
    mon.dvAttackDefense = 0xAA;
    mon.dvSpeedSpecial = 0xAA;
  }
  return mon;
}

quarn::Bytes gen2Save(quarn::Gen2SaveFile::Family family)
{
  const std::vector<quarn::test::Gen2Mon> party = {
      gen2Mon(157, 45, "BLAZE", {53, 98, 108, 52}, 0, false),
      gen2Mon(181, 40, "", {84, 86, 35, 0}, 0, true),
      gen2Mon(130, 42, "", {57, 82, 44, 43}, 0, false),
      gen2Mon(197, 38, "SHADE", {44, 28, 109, 0}, 0, false),
      gen2Mon(249, 50, "", {177, 56, 94, 105}, 0, false),
  };
  std::vector<quarn::test::Gen2Mon> boxed;
  for (int i = 0; i < 11; ++i)
    boxed.push_back(gen2Mon(static_cast<std::uint8_t>(152 + (i * 7) % 99), static_cast<std::uint8_t>(8 + i),
                            "", {33, 0, 0, 0}, 0, false));
  return quarn::test::Gen2ImageBuilder(family)
      .trainerName("KRIS")
      .trainerID(4711)
      .money(123456)
      .badges(0b0111'1111, 0b0000'0011)
      .playTime(52, 9, 0, false)
      .dexOwned({152, 155, 158, 25, 181, 249})
      .dexSeen({152, 155, 158, 25, 181, 249, 16, 19, 161})
      .box(0, boxed)
      .party(party)
      .build();
}

} // namespace

OSTREL_SAMPLE_SAVE("Red.sav", [] { return gen1Save(5); });
OSTREL_SAMPLE_SAVE("Crystal.sav", [] { return gen2Save(quarn::Gen2SaveFile::Family::crystal); });
OSTREL_SAMPLE_SAVE("Gold.sav", [] { return gen2Save(quarn::Gen2SaveFile::Family::goldSilver); });

OSTREL_SCREENSHOT("gen2-browser-crystal", QSize(1440, 900), [] {
  return windowWithSave(QStringLiteral("Crystal.sav"), gen2Save(quarn::Gen2SaveFile::Family::crystal));
});
OSTREL_SCREENSHOT("gen2-browser-gold-narrow", QSize(1180, 860), [] {
  return windowWithSave(QStringLiteral("Gold.sav"), gen2Save(quarn::Gen2SaveFile::Family::goldSilver));
});
OSTREL_SCREENSHOT("gen1-browser-red", QSize(1440, 900),
                  [] { return windowWithSave(QStringLiteral("Red.sav"), gen1Save(5)); });
OSTREL_SCREENSHOT("gen1-browser-yellow-narrow", QSize(1180, 820),
                  [] { return windowWithSave(QStringLiteral("Yellow.sav"), gen1Save(6)); });
OSTREL_SCREENSHOT("gen1-create", QSize(560, 720), [] {
  static SaveDocument document;
  const QString path = browserWorld().dir.filePath(QStringLiteral("Create.sav"));
  const quarn::Bytes image = gen1Save(5);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  document.open(path);
  return new Gen1CreationSheet(document, quarn::GameVersion::red);
});
OSTREL_SCREENSHOT("gen2-create", QSize(560, 740), [] {
  static SaveDocument document;
  const QString path = browserWorld().dir.filePath(QStringLiteral("CreateCrystal.sav"));
  const quarn::Bytes image = gen2Save(quarn::Gen2SaveFile::Family::crystal);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly))
    file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  document.open(path);
  return new Gen2CreationSheet(document, quarn::GameVersion::crystal);
});
#endif
} // namespace ostrel::screenshots
