// The file panels through their seam: open, Save As, single-Pokémon export and import.
#include <filesystem>
#include <sys/stat.h>

#include <QFile>

#include "OstrelTolv/Desktop/SavePanels.h"
#include "ShellTestSupport.h"
#include "Support/PermissionsEnforced.h"

namespace {

using ostrel::SaveDocument;
namespace SavePanels = ostrel::SavePanels;
using shellfix::Generation;

// Answers every panel with a chosen path (or a cancel) and records what it was asked.
struct PanelRecorder {
  PanelRecorder()
  {
    SavePanels::setPanelsForTesting(
        [this](QWidget*, const QString& caption, const QString& filter) {
          captions.append(caption);
          filters.append(filter);
          return openAnswer;
        },
        [this](QWidget*, const QString& caption, const QString& suggested, const QString& filter) {
          captions.append(caption);
          suggestedNames.append(suggested);
          filters.append(filter);
          return saveAnswer;
        });
  }
  ~PanelRecorder() { SavePanels::setPanelsForTesting({}, {}); }
  PanelRecorder(const PanelRecorder&) = delete;
  PanelRecorder& operator=(const PanelRecorder&) = delete;

  std::optional<QString> openAnswer;
  std::optional<QString> saveAnswer;
  QStringList captions;
  QStringList suggestedNames;
  QStringList filters;
};

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

class FilePanelsTest : public shellfix::ShellTest {
protected:
  QString pathIn(const char* name) const { return docfix::qpath(world.saves() / name); }
  PanelRecorder panels;
  shellfix::AlertRecorder alerts;
};

TEST_F(FilePanelsTest, OpenAsksOnlyForUnsavedEditsAndCancelKeepsTheDocument)
{
  makeApp();
  panels.openAnswer = writeSave(Generation::gen3);
  SavePanels::open(app->document(), app->browser(), nullptr);
  EXPECT_TRUE(alerts.requests.empty()) << "a clean document opens without a question";
  ASSERT_EQ(panels.captions.size(), 1);
  EXPECT_EQ(panels.captions[0],
            "Choose a Pokémon save file (.sav, .srm, .sa1, .dsv) \u2014 Generation I to V.");
  EXPECT_TRUE(panels.filters[0].contains("*.dsv") && panels.filters[0].contains("*.SAV"));
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen3);

  ASSERT_TRUE(app->document().setMoney(1234));
  panels.openAnswer = writeSave(Generation::gen4);
  alerts.answer = 1; // Cancel
  SavePanels::open(app->document(), app->browser(), nullptr);
  ASSERT_EQ(alerts.requests.size(), 1u);
  EXPECT_EQ(alerts.requests[0].title, "Discard unsaved changes?");
  EXPECT_EQ(alerts.requests[0].body,
            "\u201CEmerald.sav\u201D has unsaved edits. Opening another save will discard them. This can't "
            "be undone.");
  EXPECT_EQ(alerts.requests[0].buttons, QStringList({"Discard Changes", "Cancel"}));
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen3);
  EXPECT_TRUE(app->document().isDirty());

  alerts.answer = 0; // Discard Changes
  SavePanels::open(app->document(), app->browser(), nullptr);
  EXPECT_EQ(ostrel::kind(app->document().loaded()), ostrel::LoadedSaveKind::gen4);
}

TEST_F(FilePanelsTest, SaveAsProposesTheFileNameAndWritesTheChosenFile)
{
  makeApp();
  SavePanels::exportSave(app->document(), nullptr);
  EXPECT_TRUE(panels.suggestedNames.isEmpty()) << "nothing loaded, no panel";

  open(Generation::gen3);
  const QString copy = pathIn("copy.sav");
  panels.saveAnswer = copy;
  SavePanels::exportSave(app->document(), nullptr);
  ASSERT_EQ(panels.suggestedNames.size(), 1);
  EXPECT_EQ(panels.suggestedNames[0], "Emerald.sav");
  EXPECT_EQ(app->document().fileURL(), QFileInfo(copy).absoluteFilePath());
  EXPECT_EQ(readAll(copy).size(), readAll(pathIn("Emerald.sav")).size());
}

TEST(FilePanels, RecordNamesReplaceSlashesAndStandInForAnEmptyNickname)
{
  struct Case {
    const char* nickname;
    const char* species;
    const char* extension;
    const char* expected;
  };
  for (const Case& c :
       {Case{"A/B", "Zubat", "pk3", "A-B-Zubat.pk3"}, Case{"", "Bidoof", "pk4", "pokemon-Bidoof.pk4"},
        Case{"Sparky", "Mr./Mime", "pk5", "Sparky-Mr.-Mime.pk5"}})
    EXPECT_EQ(SavePanels::recordFileName(c.nickname, c.species, c.extension), c.expected) << c.nickname;
}

TEST_F(FilePanelsTest, Gen3ExportNamesTheRecordAndImportRevealsTheInspector)
{
  open(Generation::gen3);
  const auto boxed = ostrel::SlotLocation::box(0, 3);
  const QString target = pathIn("exported.pk3");
  panels.saveAnswer = target;
  SavePanels::exportPk3(boxed, app->document(), nullptr);
  SavePanels::exportPk3(boxed, app->document(), nullptr, nullptr, &app->browser());
  ASSERT_EQ(panels.suggestedNames.size(), 2);
  EXPECT_EQ(panels.suggestedNames[0], "pokemon-species.pk3");
  EXPECT_EQ(panels.suggestedNames[1], "MAGNEMITE-Magnemite.pk3");
  EXPECT_EQ(readAll(target).size(), 80);

  // An empty slot exports nothing.
  SavePanels::exportPk3(ostrel::SlotLocation::box(1, 0), app->document(), nullptr);
  EXPECT_EQ(panels.suggestedNames.size(), 2);

  panels.openAnswer = target;
  app->browser().setInspectorPresented(false);
  SavePanels::importPk3(ostrel::SlotLocation::box(2, 0), app->document(), nullptr, &app->browser());
  EXPECT_TRUE(app->browser().inspectorPresented());
  EXPECT_TRUE(app->document().isBoxSlotOccupied(2, 0));
  EXPECT_FALSE(app->document().errorMessage());
}

TEST_F(FilePanelsTest, RefusedImportsSetTheirOwnTexts)
{
  const QString junk = pathIn("junk.bin");
  writeBytes(junk, QByteArray(136, '\x5a'));
  struct Case {
    Generation generation;
    std::function<void()> import;
    QString expected;
  };
  const std::vector<Case> cases{
      {Generation::gen3,
       [&] {
         SavePanels::importPk3(ostrel::SlotLocation::box(0, 0), app->document(), nullptr, &app->browser());
       },
       "Couldn't import \u201Cjunk.bin\u201D \u2014 invalid .pk3 or not a box slot."},
      {Generation::gen4,
       [&] { SavePanels::importPk4(SaveDocument::Gen4Slot::boxSlot(0, 0), app->document(), nullptr); },
       "Couldn't import \u201Cjunk.bin\u201D \u2014 not a valid 136-byte .pk4 file."},
      {Generation::gen5,
       [&] { SavePanels::importPk5(SaveDocument::Gen5Slot::boxSlot(0, 0), app->document(), nullptr); },
       "Couldn't import \u201Cjunk.bin\u201D \u2014 not a valid 136-byte .pk5 file."},
  };
  for (const Case& c : cases) {
    open(c.generation);
    panels.openAnswer = junk;
    c.import();
    EXPECT_EQ(app->document().errorMessage().value_or(QString()), c.expected);
    EXPECT_FALSE(app->document().isDirty());
    app->document().setErrorMessage(std::nullopt);
    // A file that can't be read is dropped silently, at once when a FIFO took its place after the check.
    panels.openAnswer = pathIn("missing.bin");
    c.import();
    EXPECT_FALSE(app->document().errorMessage());
    const auto swapped = world.saves() / "swapped.bin";
    writeBytes(docfix::qpath(swapped), QByteArray(136, '\x5a'));
    {
      docfix::FifoSwapAtOpen swap(swapped);
      quarn::test::FifoWatchdog watchdog(swapped);
      panels.openAnswer = docfix::qpath(swapped);
      c.import();
      EXPECT_TRUE(watchdog.stop()) << "the import waited for a writer";
      EXPECT_TRUE(swap.swapped());
    }
    std::filesystem::remove(swapped);
    EXPECT_FALSE(app->document().errorMessage());
    EXPECT_FALSE(app->document().isDirty());
  }
}

TEST_F(FilePanelsTest, Gen4RecordsGoOutAndComeBackAsOneUndoableEdit)
{
  open(Generation::gen4);
  const QString record = pathIn("record.pk4");
  panels.saveAnswer = record;
  SavePanels::exportPk4(SaveDocument::Gen4Slot::party(0), "Bidoof", "", app->document(), nullptr);
  ASSERT_EQ(panels.suggestedNames.value(0), "pokemon-Bidoof.pk4");
  EXPECT_EQ(readAll(record).size(), 136);

  panels.openAnswer = record;
  SavePanels::importPk4(SaveDocument::Gen4Slot::boxSlot(3, 7), app->document(), nullptr);
  EXPECT_FALSE(app->document().errorMessage());
  EXPECT_TRUE(app->document().exportPk4(SaveDocument::Gen4Slot::boxSlot(3, 7)).has_value());
  app->document().undo();
  EXPECT_FALSE(app->document().exportPk4(SaveDocument::Gen4Slot::boxSlot(3, 7)).has_value());
}

TEST_F(FilePanelsTest, ExportsAreWrittenWholeOrNotAtAll)
{
  open(Generation::gen5);
  // Over an existing, longer file: replaced whole.
  const QString existing = pathIn("old.pk5");
  writeBytes(existing, QByteArray(400, 'x'));
  panels.saveAnswer = existing;
  SavePanels::exportPk5(SaveDocument::Gen5Slot::party(0), "Snivy", "Leafy", app->document(), nullptr);
  EXPECT_EQ(panels.suggestedNames.value(0), "Leafy-Snivy.pk5");
  const QByteArray written = readAll(existing);
  EXPECT_EQ(written.size(), 136);
  EXPECT_FALSE(written.contains('x'));

  // A folder that can't take the file: a plain file in its place, and a read-only folder.
  writeBytes(pathIn("plain"), "x");
  panels.saveAnswer = pathIn("plain") + "/new.pk5";
  SavePanels::exportPk5(SaveDocument::Gen5Slot::party(0), "Snivy", "Leafy", app->document(), nullptr);
  EXPECT_TRUE(
      app->document().errorMessage().value_or(QString()).startsWith("Couldn't export \u201Cnew.pk5\u201D: "));
  EXPECT_EQ(readAll(pathIn("plain")), "x");
  app->document().setErrorMessage(std::nullopt);
  const auto locked = world.saves() / "locked";
  std::filesystem::create_directory(locked);
  std::filesystem::permissions(locked,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  panels.saveAnswer = docfix::qpath(locked / "new.pk5");
  {
    quarn::test::PermissionsEnforced enforced;
    if (!enforced.binding())
      std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
    QUARN_SKIP_UNLESS_BINDING(enforced);
    SavePanels::exportPk5(SaveDocument::Gen5Slot::party(0), "Snivy", "Leafy", app->document(), nullptr);
  }
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_empty(locked));
  EXPECT_TRUE(
      app->document().errorMessage().value_or(QString()).startsWith("Couldn't export \u201Cnew.pk5\u201D: "));
}

} // namespace
